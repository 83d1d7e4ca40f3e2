/*
 * Checks how Money turns price texts into cents and back. Money::Total::add reads one text written
 * with a decimal comma and optional thousands points, adds its cents and returns true, or returns
 * false, adds nothing and counts it in unreadable(); cents() gives the sum and += merges two
 * totals. format writes cents with the euro sign, formatAmount without it.
 */
#include "storage/Money.h"

#include <QTest>

class TestMoney : public QObject {
    Q_OBJECT

private slots:
    // Prices as the editor writes them, as people type them by hand, and texts that are no
    // price at all. readable false: counted as unreadable and as zero.
    void priceTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<bool>("readable");
        QTest::newRow("editor's form") << QStringLiteral("10,00") << qint64(1000) << true;
        QTest::newRow("one decimal") << QStringLiteral("0,5") << qint64(50) << true;
        QTest::newRow("thousands point") << QStringLiteral("1.000,00") << qint64(100000) << true;
        QTest::newRow("two thousands points") << QStringLiteral("1.234.567,89") << qint64(123456789) << true;
        QTest::newRow("letters") << QStringLiteral("abc") << qint64(0) << false;
        // Empty or blank text is readable and worth zero, not unreadable.
        QTest::newRow("empty") << QString() << qint64(0) << true;
        QTest::newRow("blanks") << QStringLiteral("   ") << qint64(0) << true;
        // Fifteen whole digits still read; the seventeen-digit row below is refused, while the
        // leading-zeros row, longer still, reads.
        QTest::newRow("fifteen digits")
            << QStringLiteral("999999999999999") << qint64(99999999999999900) << true;
        QTest::newRow("fifteen digits, editor's form")
            << QStringLiteral("999999999999999,00") << qint64(99999999999999900) << true;
        QTest::newRow("whole euros") << QStringLiteral("12") << qint64(1200) << true;
        QTest::newRow("blanks at the ends") << QStringLiteral(" 7,50 ") << qint64(750) << true;
        QTest::newRow("pasted minus") << QStringLiteral("-3,45") << qint64(-345) << true;
        QTest::newRow("comma without decimals") << QStringLiteral("12,") << qint64(1200) << true;
        // The point only groups thousands: each group after the first has exactly three digits,
        // the first one to three, and a point cannot start the text.
        QTest::newRow("decimal point") << QStringLiteral("12.50") << qint64(0) << false;
        QTest::newRow("point in the wrong place") << QStringLiteral("1.00,00") << qint64(0) << false;
        QTest::newRow("group too long") << QStringLiteral("1.0000,00") << qint64(0) << false;
        QTest::newRow("first group too long") << QStringLiteral("1000.000,00") << qint64(0) << false;
        QTest::newRow("point at the start") << QStringLiteral(".500,00") << qint64(0) << false;
        // At most two decimals: 2,675 is refused rather than rounded.
        QTest::newRow("three decimals") << QStringLiteral("2,675") << qint64(0) << false;
        QTest::newRow("two commas") << QStringLiteral("1,2,3") << qint64(0) << false;
        QTest::newRow("lone comma") << QStringLiteral(",") << qint64(0) << false;
        QTest::newRow("euro sign") << QStringLiteral("€ 10,00") << qint64(0) << false;
        QTest::newRow("too many digits") << QStringLiteral("12345678901234567") << qint64(0) << false;
        QTest::newRow("leading zeros") << QStringLiteral("0000000000000000000007,00") << qint64(700) << true;
    }
    void priceTexts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        QFETCH(bool, readable);
        Money::Total total;
        // Starting from one cent shows the text's cents are added on top and that an unreadable
        // text adds nothing: abc leaves the total at 1.
        total.add(QStringLiteral("0,01"));
        QCOMPARE(total.add(text), readable);
        QVERIFY(total.cents() == Money::Cents(cents) + 1);
        QCOMPARE(total.unreadable(), readable ? 0 : 1);
    }

    void formatting_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("€ 0,00");
        QTest::newRow("cents only") << qint64(5) << QStringLiteral("€ 0,05");
        QTest::newRow("no thousands") << qint64(99999) << QStringLiteral("€ 999,99");
        QTest::newRow("thousands") << qint64(123450) << QStringLiteral("€ 1.234,50");
        QTest::newRow("millions") << qint64(123456789) << QStringLiteral("€ 1.234.567,89");
        QTest::newRow("negative") << qint64(-345) << QStringLiteral("€ -3,45");
        QTest::newRow("negative thousands") << qint64(-100000) << QStringLiteral("€ -1.000,00");
    }
    void formatting()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(Money::format(cents), text);
        // formatAmount drops the leading euro sign and blank, so 123450 gives 1.234,50; a minus
        // goes after the sign, -345 giving € -3,45.
        QCOMPARE(Money::formatAmount(cents), text.mid(2));
    }

    // Beyond 64 bits: a hundred cards at the largest price a field holds add up exactly.
    void sumsNeverOverflow()
    {
        // Each add is 99999999999999900 cents; a hundred make 9999999999999990000, above the
        // largest signed 64-bit value of about 9.22e18, yet the total and format keep every digit.
        Money::Total total;
        for (int i = 0; i < 100; ++i)
            QVERIFY(total.add(QStringLiteral("999999999999999")));
        QCOMPARE(Money::format(total.cents()), QStringLiteral("€ 99.999.999.999.999.900,00"));
    }

    // A hundred times ten cents is ten euros, with nothing lost on the way; the unreadable
    // ones are counted, not added.
    void exactSums()
    {
        Money::Total total;
        for (int i = 0; i < 100; ++i)
            total.add(QStringLiteral("0,10"));
        Money::Total more;
        more.add(QStringLiteral("abc"));
        more.add(QStringLiteral("1.000,00"));
        // += adds the other total's cents and its unreadable count: 1000 plus 100000 cents, and
        // one unreadable text.
        total += more;
        QCOMPARE(Money::format(total.cents()), QStringLiteral("€ 1.010,00"));
        QCOMPARE(total.unreadable(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
