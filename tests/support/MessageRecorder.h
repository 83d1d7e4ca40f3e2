#pragma once

// Stands in for the program's message boxes and its opener while it lives: records every box
// (style and text) and every link or file handed to the opener, answers each box as scripted,
// and gives the real boxes and opener back when it goes out of scope. One lives at a time.

#include "kit/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct Message {
    MsgStyle style;
    QString text;
    friend bool operator==(const Message&, const Message&) = default;
};

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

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
    QStringList texts() const;
    // Forgets the boxes and openings recorded and the answers scripted.
    void clear();
    // Checks that exactly one box was shown, of this style and text, and forgets it.
    void expectOne(MsgStyle style, const QString& text);
};
