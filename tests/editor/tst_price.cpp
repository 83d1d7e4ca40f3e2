#include "editor/Price.h"

#include <QtTest>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

// The rounding as the x87 extended type computes it natively. Only meaningful where long
// double is that type; elsewhere the comparison below is skipped.
constexpr bool kNativeExtended = std::numeric_limits<long double>::digits == 64;

double nativeRound(double x, int decimals)
{
    long double m = 1;
    for (int i = 0; i < decimals; ++i)
        m *= 10;
    const long double shifted = std::truncl(static_cast<long double>(x) * m + 0.5L);
    return static_cast<double>(shifted / m);
}

struct Differential {
    qint64 compared = 0;
    QString firstMismatch;

    void check(double x, int decimals)
    {
        ++compared;
        const double mine = roundDecimals(x, decimals);
        const double native = nativeRound(x, decimals);
        if (std::bit_cast<std::uint64_t>(mine) != std::bit_cast<std::uint64_t>(native)
            && firstMismatch.isEmpty())
            firstMismatch = QStringLiteral("x=%1 (%2) decimals=%3: %4 instead of %5")
                                .arg(x, 0, 'g', 17)
                                .arg(std::bit_cast<std::uint64_t>(x), 16, 16, QLatin1Char('0'))
                                .arg(decimals)
                                .arg(mine, 0, 'g', 17)
                                .arg(native, 0, 'g', 17);
    }
    // x, both signs, and a few neighbours on either side.
    void around(double x, int decimals, int steps = 3)
    {
        for (const double s : { x, -x }) {
            double up = s;
            double down = s;
            check(s, decimals);
            for (int i = 0; i < steps; ++i) {
                up = std::nextafter(up, std::numeric_limits<double>::infinity());
                down = std::nextafter(down, -std::numeric_limits<double>::infinity());
                if (std::isfinite(up))
                    check(up, decimals);
                if (std::isfinite(down))
                    check(down, decimals);
            }
        }
    }
};

// The double nearest to a decimal text with a point, read without the code under test.
double decimal(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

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

    void longDoubleOfThisBuild()
    {
        // The second build of this test uses a 64-bit long double, as the usual Windows compiler
        // does; the table above must hold there too.
#ifdef CORVALDA_LONG_DOUBLE_64
        QCOMPARE(std::numeric_limits<long double>::digits, 53);
#else
        QVERIFY(std::numeric_limits<long double>::digits >= 53);
#endif
    }

    void roundingTable_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("expected");
        // Values whose binary form lies just below or above a half of the last decimal, and
        // the ends of the range; each checked by hand against the extended-precision steps.
        QTest::newRow("2.675") << 2.675 << 2 << 2.67;
        QTest::newRow("15.995") << 15.995 << 2 << 15.99;
        QTest::newRow("0.005") << 0.005 << 2 << 0.01;
        QTest::newRow("1.005") << 1.005 << 2 << 1.0;
        QTest::newRow("-3.456") << -3.456 << 2 << -3.45;
        QTest::newRow("-0.004") << -0.004 << 2 << 0.0;
        QTest::newRow("-0.005 to minus zero") << -0.005 << 2 << -0.0;
        QTest::newRow("-0.5 whole") << -0.5 << 0 << 0.0;
        QTest::newRow("-1.5 whole") << -1.5 << 0 << -1.0;
        QTest::newRow("0") << 0.0 << 2 << 0.0;
        QTest::newRow("-0") << -0.0 << 2 << 0.0;
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << 2 << 0.0;
        QTest::newRow("largest") << std::numeric_limits<double>::max() << 2
                                 << std::numeric_limits<double>::max();
        QTest::newRow("2^53") << 9007199254740992.0 << 0 << 9007199254740992.0;
        QTest::newRow("whole") << 12.5 << 0 << 13.0;
        QTest::newRow("negative count") << 12.5 << -3 << 13.0;
        QTest::newRow("four decimals") << 1.00005 << 4 << 1.0001;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2
                                  << std::numeric_limits<double>::infinity();
    }

    void roundingTable()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(double, expected);
        const double got = roundDecimals(x, decimals);
        QCOMPARE(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected));
    }

    void roundingMatchesNativeExtended()
    {
        if constexpr (!kNativeExtended)
            QSKIP("no native 80-bit extended type in this build");
        Differential d;
        std::mt19937_64 random(20261213);

        for (const int decimals : { -1, 0, 1, 2, 3, 4 }) {
            const bool main = decimals == 2;
            // Any finite double, every exponent equally likely.
            for (int i = 0; i < (main ? 2000000 : 200000); ++i) {
                const double x = std::bit_cast<double>(random());
                if (std::isfinite(x))
                    d.check(x, decimals);
            }
            // Typed prices: up to twelve whole digits and up to six decimals.
            for (int i = 0; i < (main ? 1000000 : 100000); ++i) {
                std::string text;
                const int whole = int(random() % 13);
                const int decimalsTyped = int(random() % 7);
                for (int k = 0; k < whole; ++k)
                    text += char('0' + random() % 10);
                text += '.';
                for (int k = 0; k < decimalsTyped; ++k)
                    text += char('0' + random() % 10);
                if (text == ".")
                    text = "0";
                const double x = decimal(text);
                d.check(x, decimals);
                d.check(-x, decimals);
            }
            // Halves of the last decimal and their neighbours.
            const std::string shift = decimals > 0 ? std::string("e-") + std::to_string(decimals) : "";
            for (int k = 0; k < (main ? 200000 : 20000); ++k)
                d.around(decimal(std::to_string(k) + ".5" + shift), decimals);
            // Every power of two and its neighbours, and the places where x × 10^n + 0.5 meets
            // the end of the 64-bit significand.
            for (int e = -1074; e <= 1023; ++e)
                d.around(std::ldexp(1.0, e), decimals);
            for (int e = 50; e <= 70; ++e) {
                const double m = std::pow(10.0, std::max(decimals, 0));
                for (const double offset : { -1.0, -0.5, 0.0, 0.5, 1.0 })
                    d.around((std::ldexp(1.0, e) + offset) / m, decimals, 20);
            }
        }
        qInfo("compared %lld inputs with the native extended rounding", d.compared);
        QVERIFY2(d.firstMismatch.isEmpty(), qPrintable(d.firstMismatch));
    }
};

QTEST_GUILESS_MAIN(TestPrice)
#include "tst_price.moc"
