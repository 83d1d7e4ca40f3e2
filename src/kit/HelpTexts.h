#pragma once

#include <QString>
#include <QStringList>

// Help texts shown in the help window. Paragraphs are separated by an empty line (CR LF CR LF).
namespace HelpTexts {
inline const QString kParagraphSeparator = QStringLiteral("\r\n\r\n");
}

// The start window's help ("Uno sguardo a Corvalda"): nineteen paragraphs. The ticket editor
// shows paragraphs 6 to 15 of it as its own help.
QStringList startHelpParagraphs();
QString startHelpText();

// The event catalogue's help ("Gestione eventi"), shared by the event creation and event
// selection windows.
QStringList catalogueHelpParagraphs();
QString catalogueHelpText();
