#pragma once

// Stands in for the program's message boxes and its opener while it lives: records every box
// (style and text) and every link or file handed to the opener, answers each box as scripted,
// and gives the real boxes and opener back when it goes out of scope. One lives at a time.
// It needs nothing of QtTest, so the benchmarks and the guide's picture taker use it too.

#include "kit/MessageBox.h"
#include "kit/OpenURL.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct Message {
    MsgStyle style;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};

class ScriptedBoxes {
public:
    ScriptedBoxes()
    {
        scriptBoxes();
        TMisc::setHandler([this](const QString& command) { opened.append(command); });
    }
    ~ScriptedBoxes()
    {
        Msg::setHandler({});
        TMisc::setHandler({});
    }
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // The boxes shown, in order.
    QList<Message> shown;
    // What the opener was asked to open, in order.
    QStringList opened;

    // Answers for the next boxes, taken one a box in order. When none is left, a confirmation
    // gets `confirmation` and any other box OK, as closing a real box answers it.
    QList<MsgAnswer> answers;
    MsgAnswer confirmation = MsgAnswer::Yes;
    // Texts answered as usual but not recorded: notes that are not what a test looks at.
    QStringList unrecorded;
    // Runs while each box is up, before it is answered: what a user sees behind the box.
    std::function<void(const Message&)> whileShown;

    // The texts of the boxes shown, in order.
    QStringList texts() const
    {
        QStringList result;
        for (const Message& m : shown)
            result << m.text;
        return result;
    }

    // Forgets the boxes and openings recorded and the answers scripted.
    void clear()
    {
        shown.clear();
        opened.clear();
        answers.clear();
        confirmation = MsgAnswer::Yes;
        unrecorded.clear();
        whileShown = {};
    }

    // While it lives the real boxes come up again, for a person or a picture to see; the
    // opener stays scripted.
    class RealBoxes {
    public:
        explicit RealBoxes(ScriptedBoxes& boxes)
            : m_boxes(boxes)
        {
            Msg::setHandler({});
        }
        ~RealBoxes() { m_boxes.scriptBoxes(); }
        RealBoxes(const RealBoxes&) = delete;
        RealBoxes& operator=(const RealBoxes&) = delete;

    private:
        ScriptedBoxes& m_boxes;
    };

private:
    void scriptBoxes()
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
    }
};
