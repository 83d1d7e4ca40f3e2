/*
 * Checks that the single recorded box matches the style and text, then forgets it.
 */
#include "support/MessageRecorder.h"

#include <QTest>

void MessageRecorder::expectOne(MsgStyle style, const QString& text)
{
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].style, style);
    QCOMPARE(shown[0].text, text);
    shown.clear();
}
