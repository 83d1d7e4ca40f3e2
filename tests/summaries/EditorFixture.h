#pragma once

// A program folder with one event open in a ticket editor whose commands open their windows as
// in the program, for the summary window tests, and a recorder for the message boxes the
// windows show.

#include "app/EditorWiring.h"
#include "editor/Biglietti.h"
#include "kit/MessageBox.h"

#include <QLabel>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

struct EditorFixture {
    QTemporaryDir dir;
    QString programFolder; // with its trailing separator
    std::unique_ptr<TfrmBiglietti> editor;
    QList<QPair<MsgStyle, QString>> messages;

    explicit EditorFixture(const QString& eventName = QStringLiteral("Concerto"))
    {
        programFolder = dir.path() + QLatin1Char('/');
        editor = std::make_unique<TfrmBiglietti>(programFolder);
        editor->openEvent(archivePath(eventName), eventName);
        EditorWiring::connectCommands(editor.get());
        Msg::setHandler([this](MsgStyle style, const QString& text) {
            messages.append({ style, text });
            return MsgAnswer::Ok;
        });
    }
    ~EditorFixture() { Msg::setHandler({}); }

    QString archivePath(const QString& eventName = QStringLiteral("Concerto")) const
    {
        return programFolder + eventName + QStringLiteral(".eve");
    }
};

// Types text as keystrokes; QTest::keyClicks takes ASCII only, so accented letters are sent
// as key events carrying their text.
inline void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}
