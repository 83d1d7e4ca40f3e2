// Locking on shared program folders: a file system that keeps no locks, and another
// workstation holding an archive while this one waits for it.

#include "FaultSupport.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "storage/EventArchive.h"
#include "storage/TicketRecord.h"
#include "support/EditorTest.h"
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
#include <cstring>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#endif

// A share that keeps no locks: while g_lockError is set, every lock request fails with it;
// everything else passes through.
using namespace RecordBytes;

namespace {
// While nonzero, every lock request fails with this error code; zero lets requests through. The
// tests set it only around the calls under test, and init and cleanup reset it.
int g_lockError = 0;
// Counts only the refused requests, so a positive count proves the archive actually went down the
// path of a failed lock.
int g_lockRequests = 0;
} // namespace

#ifdef Q_OS_WIN

// Windows has no function to put in front of another by name: the program's calls reach
// LockFileEx through this executable's import table, and the test puts its own in that slot.
namespace {
using LockFileExFunction = BOOL(WINAPI*)(HANDLE, DWORD, DWORD, DWORD, DWORD, LPOVERLAPPED);
// Holds the real LockFileEx taken from the import slot. It stays null until replaceLockFileEx
// succeeds, which initTestCase requires before any test runs.
LockFileExFunction g_realLockFileEx = nullptr;

// Sets the failure through SetLastError, so the caller's GetLastError sees the chosen code, such
// as ERROR_NOT_SUPPORTED. With no fault set, every argument is forwarded unchanged.
BOOL WINAPI lockFileExOfAShareWithoutLocks(
    HANDLE file, DWORD flags, DWORD reserved, DWORD low, DWORD high, LPOVERLAPPED overlapped)
{
    if (g_lockError != 0) {
        ++g_lockRequests;
        SetLastError(DWORD(g_lockError));
        return FALSE;
    }
    return g_realLockFileEx(file, flags, reserved, low, high, overlapped);
}

// Walks this executable's own headers from its load address: DOS header, then NT headers, then the
// import directory. Only the kernel32.dll entry named LockFileEx is swapped. It returns false when
// no such named import exists, so only calls that go through this module's table are affected.
bool replaceLockFileEx()
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The import descriptors end with one whose Name is zero.
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name != 0; ++library) {
        // Library names are compared without case.
        if (_stricmp(reinterpret_cast<const char*>(base + library->Name), "kernel32.dll") != 0)
            continue;
        // The name list and the slot list run in step: the n-th name describes the n-th slot.
        auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            // An import by ordinal has no name to compare, so it is skipped.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "LockFileEx") != 0)
                continue;
            DWORD protection = 0;
            // The slot's page is made writable for this single write, and its old protection is
            // kept so it can be restored.
            if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, PAGE_READWRITE, &protection))
                return false;
            // The real address is read before the slot is overwritten; the replacement forwards to
            // it.
            g_realLockFileEx = reinterpret_cast<LockFileExFunction>(slot->u1.Function);
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(&lockFileExOfAShareWithoutLocks);
            VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection, &protection);
            return true;
        }
    }
    // No import of LockFileEx by name was found in kernel32.dll.
    return false;
}

// What a share's server answers when it keeps no locks, and two failures that are not that.
constexpr int kNoLocks = ERROR_NOT_SUPPORTED;
// Both this code and the one above are expected to count as a share without locks. The two below
// must still end as archive failures, as the data table of archiveWorksWhereLocksAreNotKept
// checks.
constexpr int kNoLocksEither = ERROR_INVALID_FUNCTION;
constexpr int kBrokenDevice = ERROR_IO_DEVICE;
constexpr int kBadHandle = ERROR_INVALID_HANDLE;
} // namespace

#else

// Made by putting this fcntl in front of the C library's.
extern "C" int fcntl(int fd, int cmd, ...)
{
    // fcntl is variadic, so its third argument is read as a pointer and passed on unchanged to the
    // real function.
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    // Both the open-file-description and the classic lock commands are refused, waiting or not.
    // Queries such as F_GETLK and all other commands still reach the C library.
    if (g_lockError != 0
        && (cmd == F_OFD_SETLK || cmd == F_SETLK || cmd == F_OFD_SETLKW || cmd == F_SETLKW)) {
        ++g_lockRequests;
        errno = g_lockError;
        return -1;
    }
    using Real = int (*)(int, int, ...);
    // RTLD_NEXT finds the next fcntl after this one, which is the C library's. Being static, it is
    // looked up once, on the first call.
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fcntl"));
    return real(fd, cmd, arg);
}

namespace {
// ENOLCK and EOPNOTSUPP are the answers treated as no locks. EIO and EBADF must remain archive
// failures.
constexpr int kNoLocks = ENOLCK;
constexpr int kNoLocksEither = EOPNOTSUPP;
constexpr int kBrokenDevice = EIO;
constexpr int kBadHandle = EBADF;
} // namespace

#endif

namespace {

// The warning the editor must show once per run, before the first command's own message. It is
// compared exactly, line breaks included.
const QString kUnsupported = QStringLiteral(
    "Attenzione: la cartella del programma non permette di riservare l'archivio di un evento a una "
    "postazione alla volta.\r\n\r\nSi può continuare a lavorare, ma più postazioni non devono salvare schede "
    "dello stesso evento nello stesso momento: alcune schede potrebbero andare perse.");
// The message expected when waiting for the archive gives up, compared byte for byte.
const QString kFailure
    = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                     "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                     "installazione del programma.");

// Records what the archive reports to its lock observer: each path reported without locking and
// how many waits began. The waiting and waitEnds calls are ignored.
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
    // Returning false lets every event, paint included, reach the window, so counting never
    // changes what is drawn.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Each test starts from a freshly started editor with lock faults off. Cleanup turns them off
// again, so one test cannot leave the next on a share without locks.
class TestArchiveLocks : public EditorTest {
    Q_OBJECT
private slots:
#ifdef Q_OS_WIN
    // Patched once for the whole run; if this fails, every lock fault on Windows would go unseen.
    void initTestCase() { QVERIFY(replaceLockFileEx()); }
#endif
    void init()
    {
        startEditor();
        // Reset after startEditor, so requests made while the editor starts are not counted.
        g_lockError = 0;
        g_lockRequests = 0;
    }
    void cleanup()
    {
        // Cleared before stopEditor, so closing the editor locks normally.
        g_lockError = 0;
        stopEditor();
    }

    void archiveWorksWhereLocksAreNotKept_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("works");
        QTest::newRow("no locks") << kNoLocks << true;
        QTest::newRow("no locks, said otherwise") << kNoLocksEither << true;
        // Any other failure of the lock is still an archive failure.
        QTest::newRow("device error") << kBrokenDevice << false;
        QTest::newRow("bad handle") << kBadHandle << false;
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
        // Each of the five operations opens the archive once. On a share without locks that makes
        // five notices, and the append returns position 3 after the two cards already there.
        const std::optional<qint64> appended = EventArchive::appendCard(path, recordFrom(third));
        const bool rewritten = EventArchive::rewriteCard(path, 1, recordFrom(first));
        TicketRecord back;
        const bool read = EventArchive::readCard(path, 3, back);
        const auto all = EventArchive::readAll(path);
        const auto counted = EventArchive::countCards(path);
        // Faults are turned off before the checks, so readBytes below reads the file without them.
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
        // The rewrite replaced card 1, card 2 was kept, and the append added card 3 at the end.
        QCOMPARE(readBytes(path), first + two.mid(kRecordSize) + third);
        // Every opening says so; the windows decide how often the user hears it.
        QCOMPARE(notices.unsupported, QStringList(5, path));
        // A refused lock never starts a wait.
        QCOMPARE(notices.waits, 0);
    }

    void editorWarnsOncePerRun()
    {
        // Save, browse, count and save again on a share without locks: all work, and the
        // warning comes once, before the first command's own message.
        openEditor(archiveOf(2));
        g_lockError = kNoLocks;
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

        // The warning plus two append messages; browsing and New add none of their own.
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
        // The window is hidden while another event is chosen and shown again afterwards, as it is
        // when a user switches events.
        w->hide();
        m_harness->chooseEvent(QStringLiteral("Teatro"));
        w->show();
        g_lockError = kNoLocksEither;
        w->txtAcquirente->setText(QStringLiteral("Verdi"));
        w->txtNum->setText(QStringLiteral("1"));
        w->txtEvento->setText(QStringLiteral("Teatro"));
        w->txtScritta->setText(QStringLiteral("Sala"));
        click(w->cmdSalva);
        g_lockError = 0;
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].text, kAppended);
    }

    // Another EventArchive holds the archive for writing. The click blocks until the hold ends, so
    // both timers can fire only if the event loop keeps running during the wait. At 300 ms the
    // cursor and the paint count are recorded and a repaint is requested; at 700 ms the paint
    // count is taken again and the hold is released.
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
        // Captures locals by reference; they outlive the timers because QTRY below waits for the
        // second one to run.
        QTimer::singleShot(300, this, [&] {
            if (QGuiApplication::overrideCursor())
                during = QGuiApplication::overrideCursor()->shape();
            paintsAsked = counter.paints;
            w->update();
        });
        QTimer::singleShot(700, this, [&] {
            paintsDone = counter.paints;
            // Dropping the holder releases the archive, which lets the wait end and the click
            // finish.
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

    // A reader keeps the archive held, so the save waits about its full time limit, then fails
    // with kFailure and leaves the file as it was.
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
        m_messages.expectOne(MsgStyle::Error, kFailure);
        QVERIFY(!QGuiApplication::overrideCursor());
        // Closing succeeds only if the holder's hold lasted through the whole save attempt.
        QVERIFY(holder.close());
        QCOMPARE(readBytes(archivePath()), archiveOf(2));
    }
};

CORVALDA_FAULT_TEST_MAIN(TestArchiveLocks)
#include "tst_archivelocks.moc"
