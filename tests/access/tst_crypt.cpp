#include "access/Crypt.h"

#include <QtTest>

// Known pairs worked out by hand from the cipher's steps (key starts at 65640 mod 65536 = 0x0068;
// e = p XOR (key >> 8); then key = (e + key) * 40693 + 31251 mod 65536):
//
//   "AB":  'A' p=41 key=0068 e=41 -> key=(0x41+0x68)*40693+31251 = 6908368 mod 65536 = 69D0
//          'B' p=42 key=69D0 e=42^69=2B                                           -> "412B"
//
//   "MULINOVELAPORT" (the normal form of the initial password):
//   char p  key  key>>8 e  | char p  key  key>>8 e
//   M    4D 0068 00     4D | E    45 3057 30     75
//   U    55 DD4C DD     88 | L    4C 154F 15     59
//   L    4C 9DF7 9D     D1 | A    41 E3DB E3     A2
//   I    49 DF7B DF     96 | P    50 4BB4 4B     1B
//   N    4E 6858 68     26 | O    4F C92E C9     86
//   O    4F 3EA9 3E     71 | R    52 9B57 9B     C9
//   V    56 E9F5 E9     BF | T    54 A4B3 A4     F0
const char* const InitialHex = "4D88D1962671BF7559A21B86C9F0";

class TestCrypt : public QObject {
    Q_OBJECT

private slots:
    void knownPairs_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("AB") << QStringLiteral("AB") << QStringLiteral("412B");
        QTest::newRow("initial password")
            << QStringLiteral("MULINOVELAPORT") << QString::fromLatin1(InitialHex);
    }

    void knownPairs()
    {
        QFETCH(QString, plain);
        QFETCH(QString, hex);
        QCOMPARE(Crypt::Encrypt(plain), hex);
        QCOMPARE(Crypt::Decrypt(hex), std::optional<QString>(plain));
    }

    void roundTripOfEveryCode()
    {
        // All 256 codes in one text (the longest a password is meant to be), then each alone.
        QString all;
        for (int c = 0; c < 256; ++c)
            all += QChar(char16_t(c));
        const QString hex = Crypt::Encrypt(all);
        QCOMPARE(hex.size(), 512);
        for (const QChar c : hex)
            QVERIFY2(QStringLiteral("0123456789ABCDEF").contains(c), qPrintable(hex));
        QCOMPARE(Crypt::Decrypt(hex), std::optional<QString>(all));
        for (int c = 0; c < 256; ++c) {
            const QString one = QString(QChar(char16_t(c)));
            QCOMPARE(Crypt::Decrypt(Crypt::Encrypt(one)), std::optional<QString>(one));
        }
    }

    void longTextRoundTrips()
    {
        QString text;
        for (int i = 0; i < 600; ++i)
            text += QChar(char16_t((i * 7) % 256));
        QCOMPARE(Crypt::Decrypt(Crypt::Encrypt(text)), std::optional<QString>(text));
    }

    void keyRestartsAndPrefixesAgree()
    {
        QCOMPARE(Crypt::Encrypt(QStringLiteral("MULINO")), QString::fromLatin1(InitialHex).left(12));
        QCOMPARE(Crypt::Encrypt(QStringLiteral("MULINO")), Crypt::Encrypt(QStringLiteral("MULINO")));
    }

    void onlyTheLowByteIsEnciphered()
    {
        // U+0141 (Ł) keeps its low byte 0x41, so it enciphers as 'A' and comes back as 'A'.
        QCOMPARE(Crypt::Encrypt(QString::fromUtf8("Ł")), QStringLiteral("41"));
        QCOMPARE(Crypt::Decrypt(Crypt::Encrypt(QString::fromUtf8("ŁB"))),
            std::optional<QString>(QStringLiteral("AB")));
    }

    void decryptReading_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("plain");
        QTest::newRow("lower-case digits")
            << QStringLiteral("4d88d1962671bf7559a21b86c9f0") << true << QStringLiteral("MULINOVELAPORT");
        QTest::newRow("mixed case") << QStringLiteral("412b") << true << QStringLiteral("AB");
        QTest::newRow("odd digit ignored") << QStringLiteral("412B7") << true << QStringLiteral("AB");
        QTest::newRow("single digit") << QStringLiteral("Z") << true << QString();
        QTest::newRow("non-hex in first pair") << QStringLiteral("G12B") << false << QString();
        QTest::newRow("non-hex in last pair") << QStringLiteral("412X") << false << QString();
        QTest::newRow("blank inside") << QStringLiteral("41 B") << false << QString();
        QTest::newRow("sign") << QStringLiteral("+1") << false << QString();
        QTest::newRow("odd digit not hex, pairs fine")
            << QStringLiteral("412BZ") << true << QStringLiteral("AB");
    }

    void decryptReading()
    {
        QFETCH(QString, hex);
        QFETCH(bool, ok);
        QFETCH(QString, plain);
        const std::optional<QString> result = Crypt::Decrypt(hex);
        QCOMPARE(result.has_value(), ok);
        if (ok)
            QCOMPARE(*result, plain);
    }
};

QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
