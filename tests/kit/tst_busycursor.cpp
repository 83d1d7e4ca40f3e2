// The wait cursor comes back off however the work ends, and only the busy helper's own cursor
// is taken away: a cursor set by an outer piece of work stays.

#include "kit/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <stdexcept>

namespace {

// The shapes on the application's cursor stack, top first.
QList<Qt::CursorShape> cursorStack()
{
    QList<Qt::CursorShape> shapes;
    QList<QCursor> taken;
    while (const QCursor* c = QGuiApplication::overrideCursor()) {
        shapes << c->shape();
        taken.prepend(*c);
        QGuiApplication::restoreOverrideCursor();
    }
    for (const QCursor& c : taken)
        QGuiApplication::setOverrideCursor(c);
    return shapes;
}

void clearCursorStack()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

class TestBusyCursor : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { clearCursorStack(); }

    void waitCursorWhileBusyAndGoneAfter_data()
    {
        QTest::addColumn<QString>("end"); // how the work ends
        QTest::addColumn<bool>("outer"); // an outer cursor was on before
        for (const bool outer : { false, true }) {
            const QString suffix = outer ? QStringLiteral(" inside other work") : QString();
            for (const char* end : { "return", "early return", "exception", "release", "release twice" })
                QTest::newRow(qPrintable(QLatin1String(end) + suffix)) << QString::fromLatin1(end) << outer;
        }
    }

    void waitCursorWhileBusyAndGoneAfter()
    {
        QFETCH(QString, end);
        QFETCH(bool, outer);
        if (outer)
            QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
        const QList<Qt::CursorShape> before = cursorStack();

        QList<Qt::CursorShape> during;
        const auto work = [&](bool stopEarly) {
            BusyCursor busy;
            during = cursorStack();
            if (end == QLatin1String("exception"))
                throw std::runtime_error("failed");
            if (stopEarly)
                return;
            if (end.startsWith(QLatin1String("release"))) {
                busy.release();
                QCOMPARE(cursorStack(), before);
                if (end == QLatin1String("release twice"))
                    busy.release();
                QCOMPARE(cursorStack(), before);
            }
        };
        try {
            work(end == QLatin1String("early return"));
        } catch (const std::runtime_error&) {
        }

        QCOMPARE(during, QList<Qt::CursorShape> { Qt::WaitCursor } + before);
        QCOMPARE(cursorStack(), before);
    }
};

QTEST_MAIN(TestBusyCursor)
#include "tst_busycursor.moc"
