#pragma once

#include <QString>
#include <functional>

class QWidget;

// The one place that shows the program's five message-box styles. Tests install a handler
// that records the style and text and returns a scripted answer, so no test waits on a box.
enum class MsgStyle { Plain, Warning, Error, Information, Confirmation };
enum class MsgAnswer { Ok, Cancel, Yes, No };

namespace Msg {

// Shows a modal box of the style with the text; returns the button pressed.
MsgAnswer show(QWidget* parent, MsgStyle style, const QString& text);

// A confirmation: false only when the user answers No; any other answer carries on.
bool confirm(QWidget* parent, const QString& text);

// Texts given in two pieces with a blank line between them.
QString twoPieces(const QString& first, const QString& second);

// The archive failure message, joined by LF CR LF CR as the archive's callers show it.
QString archiveFailure();

using Handler = std::function<MsgAnswer(MsgStyle, const QString&)>;
// Replaces the real boxes; an empty handler restores them.
void setHandler(Handler handler);

} // namespace Msg
