// A text that carries words on a picture is made smaller until it fits: the largest
// half-point size that fits, the given size when it fits already, 5 points at the least.

#include "kit/Look.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

qreal advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

QFont sized(QFont font, qreal points)
{
    font.setPointSizeF(points);
    return font;
}

} // namespace

class TestFitFont : public QObject {
    Q_OBJECT
private slots:
    void largestSizeThatFits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("points"); // the size asked for
        QTest::addColumn<qreal>("widthAt"); // the width: the text's own width at this size
        QTest::addColumn<qreal>("expected"); // 0: the largest size that fits, found by the test

        const QString title = QStringLiteral("GESTIONE BIGLIETTI");
        QTest::newRow("fits at its size") << title << 18.0 << 18.0 << 18.0;
        QTest::newRow("fits with room to spare") << title << 12.0 << 18.0 << 12.0;
        QTest::newRow("a little too long") << title << 18.0 << 16.0 << 0.0;
        QTest::newRow("much too long") << title << 18.0 << 7.0 << 0.0;
        QTest::newRow("odd size asked") << title << 13.5 << 9.0 << 0.0;
        QTest::newRow("too long for any size") << title << 18.0 << 1.0 << 5.0;
        QTest::newRow("already small, too long") << title << 5.0 << 1.0 << 5.0;
        QTest::newRow("empty text") << QString() << 9.0 << 0.0 << 9.0;
    }

    void largestSizeThatFits()
    {
        QFETCH(QString, text);
        QFETCH(qreal, points);
        QFETCH(qreal, widthAt);
        QFETCH(qreal, expected);
        QFont font(QStringLiteral("Verdana"));
        font.setBold(true);
        const qreal width = advance(sized(font, widthAt), text);

        const QFont fitted = Look::fitFont(sized(font, points), text, width);

        QCOMPARE(fitted.family(), font.family());
        QCOMPARE(fitted.bold(), true);
        if (expected > 0) {
            QCOMPARE(fitted.pointSizeF(), expected);
            return;
        }
        // Fits, and half a point more would not: the largest step that fits.
        QVERIFY(fitted.pointSizeF() < points);
        QVERIFY(fitted.pointSizeF() >= 5);
        QVERIFY2(advance(fitted, text) <= width, qPrintable(QString::number(fitted.pointSizeF())));
        QVERIFY(advance(sized(fitted, fitted.pointSizeF() + 0.5), text) > width);
        QCOMPARE(std::fmod(points - fitted.pointSizeF(), 0.5), 0.0);
    }
};

QTEST_MAIN(TestFitFont)
#include "tst_fitfont.moc"
