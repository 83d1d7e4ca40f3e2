#pragma once

// The scripted boxes and opener as the tests use them, with the check most tests make.

#include "support/ScriptedBoxes.h"

class MessageRecorder : public ScriptedBoxes {
public:
    // Checks that exactly one box was shown, of this style and text, and forgets it.
    void expectOne(MsgStyle style, const QString& text);
};
