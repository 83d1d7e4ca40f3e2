/*
 * Tests the Text helpers (trimming, ASCII-only case folding, folded comparison and search) and the
 * Cp1252 mapping between bytes and characters. Each *_data slot adds named columns and rows, and
 * the slot of the same name fetches those columns by name and checks one call per row. kHighBytes
 * is the expected character for each byte 80 to 9F, and u16 builds strings from raw UTF-16 code
 * units. QTEST_APPLESS_MAIN runs the slots without creating any application object.
 */
#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <QTest>

// The Windows-1252 characters of bytes 80 to 9F as the code page defines them; the five
// bytes it leaves undefined stand for the C1 controls of the same value.
static const char16_t kHighBytes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Appends each code unit as it is, so a row can hold NUL, a lone surrogate or a C1 control by its
// number where a literal would be awkward or impossible.
static QString u16(std::initializer_list<char16_t> codes)
{
    QString s;
    for (char16_t c : codes)
        s.append(QChar(c));
    return s;
}

class TestText : public QObject {
    Q_OBJECT

private slots:
    // The rows pin the rule for Text::trimmed: code units 0 to 32 go from both ends only, while
    // 33, DEL (127), the no-break space (A0) and anything inside the text stay.
    void trimmed_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks") << QStringLiteral("  Rossi  ") << QStringLiteral("Rossi");
        // Units 0, 1, 9, 10, 13, 31 and 32 before 'a' and 0, 32 and 27 after 'b' are all at most
        // 32, so they are removed; the blank between the letters is inside and stays, giving "a
        // b".
        QTest::newRow("controls 0 to 32")
            << u16({ 0, 1, 9, 10, 13, 31, 32, u'a', u' ', u'b', 0, 32, 27 }) << QStringLiteral("a b");
        QTest::newRow("inside kept") << QStringLiteral("\tVia  Roma\t 1 ") << QStringLiteral("Via  Roma\t 1");
        QTest::newRow("33 kept") << QStringLiteral(" !x! ") << QStringLiteral("!x!");
        QTest::newRow("no-break space kept") << u16({ 0xA0, u'x', 0xA0 }) << u16({ 0xA0, u'x', 0xA0 });
        QTest::newRow("DEL kept") << u16({ 127, u'x' }) << u16({ 127, u'x' });
        QTest::newRow("only blanks") << QStringLiteral(" \t\r\n ") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void trimmed()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(Text::trimmed(input), expected);
    }

    // upperAZ and lowerAZ change only the 26 ASCII letters; accented letters and ß keep their
    // case, unlike QString::toUpper and toLower.
    void folding_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("ascii") << QStringLiteral("Rossi, Via Po 12") << QStringLiteral("ROSSI, VIA PO 12")
                               << QStringLiteral("rossi, via po 12");
        QTest::newRow("accents keep their case")
            << QString::fromUtf8("città È è ÿ ß") << QString::fromUtf8("CITTà È è ÿ ß")
            << QString::fromUtf8("città È è ÿ ß");
        // '@' and '[' sit just before 'A' and just after 'Z', '`' and '{' just around 'a' and 'z';
        // none of them may move when folded.
        QTest::newRow("edges of the alphabet")
            << QStringLiteral("@AZ[`az{") << QStringLiteral("@AZ[`AZ{") << QStringLiteral("@az[`az{");
    }
    void folding()
    {
        QFETCH(QString, input);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QCOMPARE(Text::upperAZ(input), upper);
        QCOMPARE(Text::lowerAZ(input), lower);
    }

    // The sign column is -1, 0 or 1. Accents are not folded, so "è" (E8) and "È" (C8) compare as
    // different code units and "è" sorts after.
    void compareFolded_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("case only") << QStringLiteral("rossi") << QStringLiteral("ROSSI") << 0;
        QTest::newRow("accent differs") << QString::fromUtf8("è") << QString::fromUtf8("È") << 1;
        QTest::newRow("prefix first") << QStringLiteral("Ros") << QStringLiteral("rossi") << -1;
        // '_' (5F) lies between 'Z' and 'a': folded, "a" is "A" and comes before it.
        QTest::newRow("folded before underscore") << QStringLiteral("a") << QStringLiteral("_") << -1;
        QTest::newRow("empty") << QString() << QString() << 0;
    }
    void compareFolded()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int result = Text::compareFolded(a, b);
        // Reduces any result to its sign, so compareFolded may return any magnitude: a result of
        // 32 becomes 1, and -5 becomes -1.
        QCOMPARE((result > 0) - (result < 0), sign);
        // Swapping the arguments must flip the sign, and an equal pair must give 0 both ways.
        const int reverse = Text::compareFolded(b, a);
        QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    }

    // An empty needle is found in any haystack, while a longer needle or an empty haystack is
    // never matched; accented letters must match exactly.
    void containsFolded_data()
    {
        QTest::addColumn<QString>("haystack");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("found");
        QTest::newRow("folded") << QStringLiteral("Mario Rossi") << QStringLiteral("ROSS") << true;
        QTest::newRow("accent not folded")
            << QString::fromUtf8("Città") << QString::fromUtf8("CITTÀ") << false;
        QTest::newRow("at the end") << QStringLiteral("abc") << QStringLiteral("BC") << true;
        QTest::newRow("longer needle") << QStringLiteral("ab") << QStringLiteral("abc") << false;
        QTest::newRow("empty needle") << QStringLiteral("x") << QString() << true;
        QTest::newRow("empty haystack") << QString() << QStringLiteral("a") << false;
    }
    void containsFolded()
    {
        QFETCH(QString, haystack);
        QFETCH(QString, needle);
        QFETCH(bool, found);
        QCOMPARE(Text::containsFolded(haystack, needle), found);
    }

    // Decodes all 256 bytes in one call, then checks each character against the table, the
    // one-byte toUnicode against the same value, and finally that encoding the result gives the
    // same 256 bytes back, the five undefined bytes included.
    void everyByteRoundTrips()
    {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = Cp1252::decode(all);
        // One character per byte: no byte, NUL included, may be dropped or merged.
        QCOMPARE(decoded.size(), 256);
        for (int b = 0; b < 256; ++b) {
            const char16_t expected = (b >= 0x80 && b < 0xA0) ? kHighBytes[b - 0x80] : char16_t(b);
            QVERIFY2(
                decoded.at(b).unicode() == expected, qPrintable(QStringLiteral("byte %1").arg(b, 2, 16)));
            QCOMPARE(Cp1252::toUnicode(uchar(b)), expected);
        }
        QCOMPARE(Cp1252::encode(decoded), all);
    }

    void decodingFindsHighBytesAnywhere_data()
    {
        // Long texts are checked several bytes at a time: one byte of 80-9F must be found
        // at any place, in the blocks and in the rest after them.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("byte");
        // Lengths just below, at and above 8 and 16 put the high byte at the start, inside, at the
        // edge and in the tail of each block; positions past the end are skipped.
        for (int length : { 1, 7, 8, 9, 16, 23, 250 }) {
            for (int at : { 0, 1, 7, 8, 15, 16, 17, length - 1 }) {
                if (at >= length)
                    continue;
                // The first, one inner and the last byte of the range 80 to 9F.
                for (int byte : { 0x80, 0x8A, 0x9F }) {
                    QTest::addRow("length %d, at %d, %02X", length, at, byte) << length << at << byte;
                }
            }
        }
    }
    void decodingFindsHighBytesAnywhere()
    {
        QFETCH(int, length);
        QFETCH(int, at);
        QFETCH(int, byte);
        QByteArray bytes(length, '\0');
        QString expected;
        for (int i = 0; i < length; ++i) {
            // Neighbours of the range (7F, A0, E0) around it must decode as themselves.
            const uchar plain = "a\x7F\xA0\xE0 Z"[i % 6];
            bytes[i] = char(i == at ? byte : plain);
            // Bytes outside 80 to 9F must decode to the code point of the same number.
            expected.append(QChar(i == at ? kHighBytes[byte - 0x80] : char16_t(plain)));
        }
        QCOMPARE(Cp1252::decode(bytes), expected);
    }

    // A character with no byte in the code page becomes one '?'; a surrogate pair counts as one
    // character and a lone surrogate also gives one '?'.
    void encoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("euro") << QString::fromUtf8("€ 12,50") << QByteArray("\x80 12,50");
        QTest::newRow("italian") << QString::fromUtf8("Sì, città") << QByteArray("S\xEC, citt\xE0");
        QTest::newRow("undefined bytes")
            << u16({ 0x81, 0x8D, 0x8F, 0x90, 0x9D }) << QByteArray("\x81\x8D\x8F\x90\x9D");
        QTest::newRow("cyrillic") << QString::fromUtf8("Жa") << QByteArray("?a");
        QTest::newRow("chinese") << QString::fromUtf8("中") << QByteArray("?");
        QTest::newRow("emoji is one character") << QString::fromUtf8("a😀b") << QByteArray("a?b");
        QTest::newRow("lone surrogate") << u16({ 0xD800, u'x' }) << QByteArray("?x");
        // Bytes 80 and 9F decode to other characters in kHighBytes, so the C1 code points 80 and
        // 9F have no byte of their own, unlike the five undefined ones in the row above.
        QTest::newRow("C1 control the code page replaces") << u16({ 0x80, 0x9F }) << QByteArray("??");
        QTest::newRow("beyond Latin-1") << QString::fromUtf8("ŝ ő") << QByteArray("? ?");
        QTest::newRow("typographic quotes") << QString::fromUtf8("“a” ‘b’ – … ™")
                                            << QByteArray("\x93"
                                                          "a\x94 \x91"
                                                          "b\x92 \x96 \x85 \x99");
    }
    void encoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp1252::encode(text), bytes);
    }
};

QTEST_APPLESS_MAIN(TestText)
#include "tst_text.moc"
