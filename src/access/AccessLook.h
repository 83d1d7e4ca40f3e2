#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLineEdit;
namespace Look {
class Backdrop;
}

// What the two password windows share: the padlock header drawn from its texts, and the
// yellow rectangle behind a field that is visible only while the field has the focus.
namespace AccessLook {

QPixmap padlockHeader(const QString& title, const QStringList& lines, const QSize& size);

// Styles eff as the highlight of field and shows it exactly while field has the focus.
void attachHighlight(QLineEdit* field, Look::Backdrop* eff);

// A masked password field in Verdana 14 bold.
void setupPasswordField(QLineEdit* field);

} // namespace AccessLook
