// Locking on shared program folders: a file system that keeps no locks, and another
// workstation holding an archive while this one waits for it.

#include "FaultSupport.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "storage/EventArchive.h"
#include "storage/TicketRecord.h"
#include "support/EditorHarness.h"
#include "support/MessageRecorder.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>

// A share that keeps no locks, made by putting this fcntl in front of the C library's: while
// g_lockError is set, every lock request fails with it; everything else passes through.
using namespace RecordBytes;

namespace {
int g_lockError = 0;
int g_lockRequests = 0;
} // namespace

extern "C" int fcntl(int fd, int cmd, ...)
{
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (g_lockError != 0
        && (cmd == F_OFD_SETLK || cmd == F_SETLK || cmd == F_OFD_SETLKW || cmd == F_SETLKW)) {
        ++g_lockRequests;
        errno = g_lockError;
        return -1;
    }
    using Real = int (*)(int, int, ...);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fcntl"));
    return real(fd, cmd, arg);
}

namespace {

const QString kUnsupported = QStringLiteral(
    "Attenzione: la cartella del programma non permette di riservare l'archivio di un evento a una "
    "postazione alla volta.\r\n\r\nSi può continuare a lavorare, ma più postazioni non devono salvare schede "
    "dello stesso evento nello stesso momento: alcune schede potrebbero andare perse.");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kFailure
    = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                     "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                     "installazione del programma.");

struct Notices : EventArchive::LockObserver {
    QStringList unsupported;
    int waits = 0;
    void waitBegins() override { ++waits; }
    void waiting() override { }
    void waitEnds() override { }
    void lockingUnsupported(const QString& path) override { unsupported << path; }
};

// Counts the paintings of a window.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TestArchiveLocks : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_editor = std::make_unique<EditorHarness>();
        QVERIFY(m_editor->folder.isValid());
        w = m_editor->editor();
        g_lockError = 0;
        g_lockRequests = 0;
        m_messages.clear();
    }
    void cleanup()
    {
        g_lockError = 0;
        m_editor.reset();
    }

    void archiveWorksWhereLocksAreNotKept_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("works");
        QTest::newRow("ENOLCK") << ENOLCK << true;
        QTest::newRow("EOPNOTSUPP") << EOPNOTSUPP << true;
        // Any other failure of the lock is still an archive failure.
        QTest::newRow("EIO") << EIO << false;
        QTest::newRow("EBADF") << EBADF << false;
    }

    void archiveWorksWhereLocksAreNotKept()
    {
        QFETCH(int, error);
        QFETCH(bool, works);
        const QString path = archivePath();
        const QByteArray two = archiveOf(2);
        QVERIFY(writeBytes(path, two));
        const QByteArray third = card(cardTexts(3));
        const QByteArray first = card(cardTexts(9), kSi);

        Notices notices;
        EventArchive::setLockObserver(&notices);
        g_lockError = error;
        const std::optional<qint64> appended = EventArchive::appendCard(path, recordFrom(third));
        const bool rewritten = EventArchive::rewriteCard(path, 1, recordFrom(first));
        TicketRecord back;
        const bool read = EventArchive::readCard(path, 3, back);
        const auto all = EventArchive::readAll(path);
        const auto counted = EventArchive::countCards(path);
        g_lockError = 0;
        EventArchive::setLockObserver(nullptr);

        QVERIFY(g_lockRequests > 0);
        if (!works) {
            QVERIFY(!appended);
            QVERIFY(!rewritten);
            QVERIFY(!read);
            QVERIFY(!all);
            QVERIFY(!counted);
            QVERIFY(notices.unsupported.isEmpty());
            QCOMPARE(readBytes(path), two);
            return;
        }
        QCOMPARE(appended, std::optional<qint64>(3));
        QVERIFY(rewritten);
        QVERIFY(read);
        QCOMPARE(QByteArray(back.data(), TicketRecord::Size), third);
        QVERIFY(all);
        QCOMPARE(all->size(), std::size_t(3));
        QCOMPARE(counted, std::optional<qint64>(3));
        QCOMPARE(readBytes(path), first + two.mid(kRecordSize) + third);
        // Every opening says so; the windows decide how often the user hears it.
        QCOMPARE(notices.unsupported, QStringList(5, path));
        QCOMPARE(notices.waits, 0);
    }

    void editorWarnsOncePerRun()
    {
        // Save, browse, count and save again on a share without locks: all work, and the
        // warning comes once, before the first command's own message.
        openEditor(archiveOf(2));
        g_lockError = ENOLCK;
        click(w->cmdNuovo);
        QCOMPARE(w->txtNum->text(), QStringLiteral("3"));
        w->txtAcquirente->setText(QStringLiteral("Rossi"));
        w->txtEvento->setText(QStringLiteral("Concerto"));
        w->txtScritta->setText(QStringLiteral("Teatro"));
        click(w->cmdSalva);
        click(w->cmdPrimo);
        QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
        click(w->cmdNuovo);
        QCOMPARE(w->txtNum->text(), QStringLiteral("4"));
        w->txtAcquirente->setText(QStringLiteral("Bianchi"));
        click(w->cmdSalva);
        g_lockError = 0;

        QCOMPARE(m_messages.shown.size(), 3);
        QCOMPARE(m_messages.shown[0].style, MsgStyle::Warning);
        QCOMPARE(m_messages.shown[0].text, kUnsupported);
        QCOMPARE(m_messages.shown[1].text, kAppended);
        QCOMPARE(m_messages.shown[2].text, kAppended);
        const QByteArray bytes = readBytes(archivePath());
        QCOMPARE(bytes.size(), 4 * kRecordSize);
        QCOMPARE(fieldOf(bytes.mid(2 * kRecordSize), 0), QStringLiteral("Rossi"));
        QCOMPARE(fieldOf(bytes.mid(3 * kRecordSize), 0), QStringLiteral("Bianchi"));

        // Later in the same run, on another event, no second warning.
        m_messages.shown.clear();
        w->hide();
        m_editor->chooseEvent(QStringLiteral("Teatro"));
        w->show();
        g_lockError = EOPNOTSUPP;
        w->txtAcquirente->setText(QStringLiteral("Verdi"));
        w->txtNum->setText(QStringLiteral("1"));
        w->txtEvento->setText(QStringLiteral("Teatro"));
        w->txtScritta->setText(QStringLiteral("Sala"));
        click(w->cmdSalva);
        g_lockError = 0;
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].text, kAppended);
    }

    void waitForAnotherWorkstationKeepsWindowAlive()
    {
        openEditor(archiveOf(2));
        PaintCounter counter;
        w->installEventFilter(&counter);
        // Another workstation is saving into the archive; it lets go a moment later.
        auto holder = std::make_unique<EventArchive>(archivePath());
        QVERIFY(holder->openForWriting());
        Qt::CursorShape during = Qt::ArrowCursor;
        int paintsAsked = -1;
        int paintsDone = -1;
        QTimer::singleShot(300, this, [&] {
            if (QGuiApplication::overrideCursor())
                during = QGuiApplication::overrideCursor()->shape();
            paintsAsked = counter.paints;
            w->update();
        });
        QTimer::singleShot(700, this, [&] {
            paintsDone = counter.paints;
            holder.reset();
        });
        click(w->cmdPrimo);
        // Both moments belong inside the wait; should the wait have ended early, they still
        // come before the checks.
        QTRY_VERIFY_WITH_TIMEOUT(paintsDone >= 0, 3000);
        QCOMPARE(during, Qt::WaitCursor);
        QVERIFY2(paintsDone > paintsAsked, "the window was not painted while waiting");
        QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 1"));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(m_messages.shown.isEmpty());
        w->removeEventFilter(&counter);
    }

    void waitGivesUpWithTheFailureMessage()
    {
        openEditor(archiveOf(2));
        EventArchive holder(archivePath());
        QVERIFY(holder.openForReading());
        w->txtAcquirente->setText(QStringLiteral("Rossi"));
        w->txtNum->setText(QStringLiteral("3"));
        w->txtEvento->setText(QStringLiteral("Concerto"));
        w->txtScritta->setText(QStringLiteral("Teatro"));
        QElapsedTimer waited;
        waited.start();
        click(w->cmdSalva);
        QVERIFY(waited.elapsed() >= 4500); // the limit stays as it was
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].style, MsgStyle::Error);
        QCOMPARE(m_messages.shown[0].text, kFailure);
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(holder.close());
        QCOMPARE(readBytes(archivePath()), archiveOf(2));
    }

private:
    QString archivePath() const { return m_editor->archivePath(); }
    void click(QWidget* command) { QTest::mouseClick(command, Qt::LeftButton); }
    void openEditor(const QByteArray& archive) { m_editor->openEvent(archive); }

    MessageRecorder m_messages;
    std::unique_ptr<EditorHarness> m_editor;
    TfrmBiglietti* w = nullptr;
};

CORVALDA_FAULT_TEST_MAIN(TestArchiveLocks)
#include "tst_archivelocks.moc"
