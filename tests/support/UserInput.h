#pragma once

#include <QTest>

// Types text into a widget key by key, as a user would; characters beyond ASCII (which QTest's
// key tables lack) arrive as key events carrying their text.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 32 && c.unicode() < 127)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
