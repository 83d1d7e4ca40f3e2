#include "support/MessageRecorder.h"

#include "kit/OpenURL.h"

#include <QTest>

MessageRecorder::MessageRecorder()
{
    Msg::setHandler([this](MsgStyle style, const QString& text) {
        if (!unrecorded.contains(text))
            shown.append({ style, text });
        if (whileShown)
            whileShown({ style, text });
        if (!answers.isEmpty())
            return answers.takeFirst();
        return style == MsgStyle::Confirmation ? confirmation : MsgAnswer::Ok;
    });
    TMisc::setHandler([this](const QString& command) { opened.append(command); });
}

MessageRecorder::~MessageRecorder()
{
    Msg::setHandler({});
    TMisc::setHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const Message& m : shown)
        result << m.text;
    return result;
}

void MessageRecorder::clear()
{
    shown.clear();
    opened.clear();
    answers.clear();
    confirmation = MsgAnswer::Yes;
    unrecorded.clear();
    whileShown = {};
}

void MessageRecorder::expectOne(MsgStyle style, const QString& text)
{
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].style, style);
    QCOMPARE(shown[0].text, text);
    shown.clear();
}
