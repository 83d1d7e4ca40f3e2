#include "editor/Price.h"

#include <QtTest>

class TestPrice : public QObject {
    Q_OBJECT

private slots:
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* typed, const char* expected) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(expected);
        };
        // The table the editor has always followed, row for row.
        row("", "");
        row("   ", "");
        row("5", "5,00");
        row("007", "7,00");
        row("0", "0,00");
        row("12,5", "12,50");
        row("12,50", "12,50");
        row("12,", "12,00");
        row(",5", "0,50");
        row(",", "0,00");
        row(",,", "0,00");
        row("1,2,3", "0,00");
        row("3,14159", "3,14");
        row("12,345", "12,35");
        // Halves in the third decimal go by the binary value nearest to the text, rounded in
        // extended precision: 2,675 is 2,67499999..., 15,995 is 15,99499999... (a rounding in
        // double would give 16,00), 0,005 is 0,00500000...01.
        row("2,675", "2,67");
        row("1,005", "1,00");
        row("0,125", "0,13");
        row("0,005", "0,01");
        row("15,995", "15,99");
        row("15,996", "16,00");
        row("1,999", "2,00");
        row("99,999", "100,00");
        row("999999999999999", "999999999999999,00");
        row("-3,456", "-3,45");
        row("-3,454", "-3,44");
        // Pasted texts beyond the table.
        row("12.50", "0,00");
        row("abc", "0,00");
        row("-", "0,00");
        row("+", "0,00");
        row("+5", "5,00");
        row("-,5", "-0,49"); // -50 + 0,5 truncated towards zero, like -3,454
        row(" \t12,5\r\n", "12,50");
        row("1 2", "0,00");
        row("1e3", "1000,00");
        row("2,5E-1", "0,25");
        row("1e", "0,00");
        row("-0,001", "0,00");
        row("0,0001", "0,00");
        row("123456789012345", "123456789012345,00");
        row("0,1", "0,10");
        row("1,10", "1,10");
        row("100", "100,00");
        row("1e400", "0,00");
        row("\xd9\xa1", "0,00"); // an Arabic-Indic digit one is not a digit here
    }

    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(normalisePrice(typed), expected);
    }
};

QTEST_GUILESS_MAIN(TestPrice)
#include "tst_Price.moc"
