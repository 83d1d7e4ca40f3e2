/*
 * The look shared by the two event windows: window set-up, backdrop colours, the header with its
 * help command, the help itself, and two pictures painted from text, the instruction banner and
 * the command bar. Each picture is drawn at the exact size of the widget it is set on.
 */
#include "catalogue/CatalogueLook.h"

#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"

#include <QPainter>

namespace CatalogueLook {

QWidget* setupWindow(QWidget* window, const QString& caption)
{
    return Look::setupWorkingWindow(window, caption, QSize(995, 692), Look::kDarkSteelBlue);
}

void colourBackdrops(Look::Backdrop* frame, std::initializer_list<Look::Backdrop*> whiteBackdrops)
{
    frame->setFill(Look::kSteelBlue);
    frame->setBorder(Qt::white);
    // Only the listed backdrops turn white; the frame keeps the steel-blue fill and white border
    // set just above.
    for (Look::Backdrop* b : whiteBackdrops)
        b->setFill(Qt::white);
}

void setupHeader(QLabel* icon, QLabel* instructions, Look::PictureButton* help, const QString& title,
    const QStringList& lines)
{
    icon->setPixmap(Look::art(QStringLiteral("program.svg"), icon->size()));
    instructions->setPixmap(instructionBanner(title, lines, instructions->size()));
    help->setPixmap(Look::art(QStringLiteral("help.svg"), help->size()));
    help->setAccessibleName(QStringLiteral("Guida"));
}

void showHelp(QWidget* owner, const QString& programFolder)
{
    TfrmGuida::showHelp(owner, programFolder, QStringLiteral("Gestione eventi"), catalogueHelpText());
}

QPixmap instructionBanner(const QString& title, const QStringList& lines, const QSize& size)
{
    return Look::paintPicture(size, [&](QPainter& p) {
        QFont titleFont(QStringLiteral("Arial"), 22);
        titleFont.setBold(true);
        p.setFont(titleFont);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size.width(), 40), Qt::AlignLeft | Qt::AlignVCenter, title);

        QFont lineFont = Look::verdana(9, true);
        for (const QString& line : lines)
            lineFont = Look::fitFont(lineFont, line, size.width());
        p.setFont(lineFont);
        p.setPen(Look::kCornsilk);
        // The rest of the height below the 44-pixel title band is split evenly. A 105-high banner
        // with three lines gives (105 − 44) / 3 = 20 pixels per line. The max keeps an empty list
        // from dividing by zero.
        const int lineHeight = (size.height() - 44) / std::max<qsizetype>(1, lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            p.drawText(QRect(0, 44 + int(i) * lineHeight, size.width(), lineHeight),
                Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
    });
}

QPixmap commandBar(const QString& text, const QSize& size)
{
    return Look::textBar(
        text, size, Look::kCommandOrange, Look::kCommandRed, Qt::white, Look::verdana(14, true));
}

} // namespace CatalogueLook
