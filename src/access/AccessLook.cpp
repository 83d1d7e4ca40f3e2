#include "access/AccessLook.h"

#include "kit/Look.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

namespace AccessLook {

QPixmap padlockHeader(const QString& title, const QStringList& lines, const QSize& size)
{
    return Look::paintPicture(size, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Look::kTranslucentWhite);
        p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 6, 6);
        const int icon = 56;
        p.drawPixmap(8, 8, Look::art(QStringLiteral("padlock.svg"), QSize(icon, icon)));
        QFont titleFont(QStringLiteral("Arial"), 20);
        titleFont.setBold(true);
        p.setFont(titleFont);
        p.setPen(Look::kTitleNavy);
        p.drawText(
            QRect(icon + 18, 8, size.width() - icon - 26, icon), Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setFont(Look::verdana(8, true));
        p.setPen(Look::kNearBlack);
        p.drawText(QRect(10, icon + 16, size.width() - 20, size.height() - icon - 20),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines.join(u'\n'));
    });
}

namespace {

// The highlight stays while the field is its window's focus field, also while another window
// (a message box) is active: the field gets its focus back when that window closes.
class HighlightFollower : public QObject {
public:
    HighlightFollower(QLineEdit* field, Look::Backdrop* eff)
        : QObject(field)
        , m_field(field)
        , m_eff(eff)
    {
        field->installEventFilter(this);
        // Focus moved while the window is inactive reaches the fields only as the window
        // becomes active again.
        field->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            m_eff->setVisible(m_field->window()->focusWidget() == m_field && m_field->isVisible());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit* m_field;
    Look::Backdrop* m_eff;
};

} // namespace

void attachHighlight(QLineEdit* field, Look::Backdrop* eff)
{
    eff->setFill(Look::kYellow);
    eff->setBorder(Look::kPasswordFocusEdge, 2);
    eff->hide();
    eff->stackUnder(field);
    new HighlightFollower(field, eff);
}

void setupPasswordField(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setFont(Look::verdana(14, true));
}

} // namespace AccessLook
