/*
 * Builds the pieces the ticket print windows share from Look's helpers. makeCard returns both
 * backdrops and the picture together as a Card, makeNotice returns the hidden crimson wait label,
 * and setUpCommands restyles buttons that already exist.
 */
#include "printing/PrintFace.h"

#include "kit/Look.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace PrintFace {

Card makeCard(QDialog* window, QWidget* panel, const QSize& clientArea, const QRect& cardPlace,
    const char* pictureName, const QRect& picturePlace, const QString& pictureFile)
{
    Card card;
    card.bkgSfondo = Look::make<Look::Backdrop>(window, "bkgSfondo", QRect(QPoint(0, 0), clientArea));
    card.shpSfondo = Look::make<Look::Backdrop>(panel, "shpSfondo", cardPlace);
    card.picture = Look::make<QLabel>(panel, pictureName, picturePlace);

    card.bkgSfondo->setGradient(Look::kSteelBlue, Qt::white);
    // The backdrop is made after the panel, so it would cover it; lower() puts it beneath every
    // sibling, the panel included.
    card.bkgSfondo->lower();
    card.shpSfondo->setFill(Qt::white);
    card.shpSfondo->setBorder(Qt::white);
    card.picture->setPixmap(Look::art(pictureFile, picturePlace.size()));
    return card;
}

QLabel* makeNotice(QWidget* panel, const QRect& place)
{
    auto* notice = Look::make<QLabel>(panel, "lblAttendere", place);
    QFont font = Look::verdana(8);
    font.setItalic(true);
    notice->setFont(font);
    notice->setStyleSheet(QStringLiteral("color: %1;").arg(Look::kCrimson.name()));
    notice->setText(QStringLiteral("Elaborazione in corso. Attendere..."));
    notice->setVisible(false);
    return notice;
}

void setUpCommands(std::initializer_list<QPushButton*> commands)
{
    for (QPushButton* button : commands) {
        button->setFont(Look::verdana(8));
        button->setCursor(Qt::PointingHandCursor);
        // QDialog makes its push buttons auto-default, so Enter would otherwise fall to one of
        // them.
        button->setAutoDefault(false);
    }
}

} // namespace PrintFace
