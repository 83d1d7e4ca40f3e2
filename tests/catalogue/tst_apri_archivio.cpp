/*
 * Exercises the window that lists event archives, working on a fresh program folder in each test
 * and using real mouse clicks. It checks what the window lists, what it hands to the ticket editor
 * and what it deletes. Qt runs init before every test function and every data row, and runs
 * cleanup after each one, so no files or windows carry over between tests. MessageRecorder
 * collects each message box the program would show, in order, and supplies the answer to
 * confirmations. The helpers touch, openWindow, select and entries create files, reach the window
 * from the start window, click one row and read the rows back.
 */
#include "app/Avvio.h"
#include "app/Startup.h"
#include "catalogue/ApriArchivio.h"
#include "editor/Biglietti.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Both the Open and the Delete buttons show this same warning when the list has no rows, instead
// of their no-selection warnings.
const QString kEmptyList = QStringLiteral("Attenzione: l'elenco non contiene nessun evento.");
// The test compares this text exactly, CRLF pairs included, so any change to the program's wording
// has to be made here as well.
const QString kConfirmDelete = QString::fromUtf8("Si sta per eliminare l'evento selezionato. Si ricorda che "
                                                 "il file eliminato non potrà essere recuperato.\r\n\r\n"
                                                 "Si conferma l'eliminazione dell'archivio?");
} // namespace

class TestApriArchivio : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutAndLook();
    void emptyFolder();
    void listSortedCaseInsensitiveWithoutSubfolders();
    void listRebuiltOnEveryShowing();
    void openWithoutSelectionWarns();
    void openHandsEditorNameAndPath();
    void openDottedEventName();
    void closeBoxAfterSelectingReturnsToStart();
    void cancelReturnsToStart();
    void doubleClickDoesNotOpen();
    void deleteWithoutSelectionWarns();
    void deleteRefusedKeepsEverything();
    void deleteRemovesOnlyArchive_data();
    void deleteRemovesOnlyArchive();
    void failedDeletionReported();
    void blankEdgedNamesDeleteExactlyTheirFile_data();
    void blankEdgedNamesDeleteExactlyTheirFile();
    void blankEdgedNameOpensItsOwnFiles();
    void blankEdgedNameKeepsItsOwnSafetyCopy_data();
    void blankEdgedNameKeepsItsOwnSafetyCopy();
    void helpShowsCatalogueTopic();

private:
    void touch(const QString& name, const QByteArray& bytes = QByteArray());
    void openWindow();
    void select(const QString& entry);
    QStringList entries() const;

    // Owned by the test, and deleted in cleanup only after m_program, so the windows go before the
    // folder they work in.
    QTemporaryDir* m_dir = nullptr;
    // The windows as the program wires them.
    WindowSet& set() const { return m_program->windows(); }

    // Rebuilt for every test over the temporary folder, and every window the tests click is
    // reached through it.
    ProgramWindows* m_program = nullptr;
    // Cleared in init; shown holds every message in the order it appeared, and confirmation is the
    // answer handed back to confirmation boxes.
    MessageRecorder m_messages;
};

void TestApriArchivio::init()
{
    // The blanks in the template make every path the program builds contain spaces, and
    // QTemporaryDir replaces XXXXXX with a unique suffix.
    m_dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/cartella programma XXXXXX"));
    // The folder is passed with a trailing slash because the tests build paths as programFolder +
    // name, with no separator added.
    m_program = new ProgramWindows(m_dir->path() + u'/');
    m_messages.clear();
}

void TestApriArchivio::cleanup()
{
    delete m_program;
    m_program = nullptr;
    delete m_dir;
}

void TestApriArchivio::touch(const QString& name, const QByteArray& bytes)
{
    // Creates or truncates the file. A name containing a slash lands in a subfolder, which the
    // caller must create first. A failing QVERIFY returns only from this helper, but the failure
    // is still recorded.
    QFile f(set().programFolder + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestApriArchivio::openWindow()
{
    // The listing window fills its list when it is shown, so every file a test needs must be
    // touched before this call.
    Look::showWorkingWindow(set().frmAvvio);
    QTest::mouseClick(set().frmAvvio->imgApp02, Qt::LeftButton);
    QVERIFY(set().frmApriArchivio->isVisible());
    QVERIFY(!set().frmAvvio->isVisible());
}

void TestApriArchivio::select(const QString& entry)
{
    QListWidget* list = set().frmApriArchivio->lstFiles;
    // MatchExactly keeps " Lead.eve" and "Lead.eve" apart, and exactly one matching row is
    // required.
    const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QRect place = list->visualItemRect(found.first());
    // Clicks the centre of the row instead of setting the current item, so the selection comes
    // through the same mouse handling a user triggers.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), entry);
}

QStringList TestApriArchivio::entries() const
{
    // Returns the row texts in display order, for checking sorting and the rebuild after a
    // deletion.
    QStringList texts;
    for (int i = 0; i < set().frmApriArchivio->lstFiles->count(); ++i)
        texts << set().frmApriArchivio->lstFiles->item(i)->text();
    return texts;
}

void TestApriArchivio::layoutAndLook()
{
    openWindow();
    TfrmApriArchivio* w = set().frmApriArchivio;
    QCOMPARE(w->windowTitle(), QStringLiteral(" Corvalda - Gestione Biglietti"));
    QVERIFY(w->isMaximized());
    // The list geometry is pinned to the pixel.
    QCOMPARE(w->lstFiles->geometry(), QRect(34, 224, 926, 298));
    QCOMPARE(w->lstFiles->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(w->lblCreati->font().family(), QStringLiteral("Verdana"));
    // Both labels stay hidden. After a deletion lblFile must be empty and lblMemory must still
    // read the same text.
    QVERIFY(!w->lblFile->isVisible());
    QVERIFY(!w->lblMemory->isVisible());
    QCOMPARE(w->lblMemory->text(), QStringLiteral("avvio"));
    QCOMPARE(w->btnElimina->cursor().shape(), Qt::PointingHandCursor);
}

void TestApriArchivio::emptyFolder()
{
    openWindow();
    TfrmApriArchivio* w = set().frmApriArchivio;
    QCOMPARE(w->lstFiles->count(), 0);
    // The count text is built even for zero.
    QCOMPARE(w->lblCreati->text(), QStringLiteral("Sono stati creati 0 eventi."));
    QTest::mouseClick(w->btnApri, Qt::LeftButton);
    QTest::mouseClick(w->btnElimina, Qt::LeftButton);
    // One warning for each click, and neither click closes the window.
    QCOMPARE(m_messages.shown.size(), 2);
    for (const Message& r : m_messages.shown) {
        QCOMPARE(r.style, MsgStyle::Warning);
        QCOMPARE(r.text, kEmptyList);
    }
    QVERIFY(w->isVisible());
}

void TestApriArchivio::listSortedCaseInsensitiveWithoutSubfolders()
{
    // The setup mixes cases in names and extensions and adds a non-archive file and an archive
    // inside a subfolder. c.EVE is listed, so the extension match ignores case; b.ini and
    // sub/x.eve are left out.
    touch(QStringLiteral("b.eve"));
    touch(QStringLiteral("A.eve"));
    touch(QStringLiteral("c.EVE"));
    touch(QStringLiteral("b.ini"));
    QVERIFY(QDir(set().programFolder).mkpath(QStringLiteral("sub")));
    touch(QStringLiteral("sub/x.eve"));
    openWindow();
    QCOMPARE(entries(),
        QStringList({ QStringLiteral("A.eve"), QStringLiteral("b.eve"), QStringLiteral("c.EVE") }));
    QCOMPARE(set().frmApriArchivio->lblCreati->text(), QStringLiteral("Sono stati creati 3 eventi."));
    // No row is preselected after listing.
    QVERIFY(set().frmApriArchivio->lstFiles->selectedItems().isEmpty());
}

void TestApriArchivio::listRebuiltOnEveryShowing()
{
    touch(QStringLiteral("Uno.eve"));
    openWindow();
    QCOMPARE(entries(), QStringList({ QStringLiteral("Uno.eve") }));
    // Cancel first, then a new file. The second showing must list Due.eve, which proves the list
    // is not kept from the first showing.
    QTest::mouseClick(set().frmApriArchivio->btnAnnulla, Qt::LeftButton);
    touch(QStringLiteral("Due.eve"));
    openWindow();
    QCOMPARE(entries(), QStringList({ QStringLiteral("Due.eve"), QStringLiteral("Uno.eve") }));
    QCOMPARE(set().frmApriArchivio->lblCreati->text(), QStringLiteral("Sono stati creati 2 eventi."));
}

void TestApriArchivio::openWithoutSelectionWarns()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    QTest::mouseClick(set().frmApriArchivio->btnApri, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Warning);
    QCOMPARE(m_messages.shown.at(0).text,
        QStringLiteral(
            "Attenzione: selezionare l'evento dall'elenco prima di premere il pulsante Apri archivio."));
    QVERIFY(set().frmApriArchivio->isVisible());
    // Without a selection the editor is not shown at all.
    QVERIFY(!set().frmBiglietti->isVisible());
}

void TestApriArchivio::openHandsEditorNameAndPath()
{
    touch(QStringLiteral("Concerto.eve"));
    // A second archive makes sure the selected row is passed on, not simply the first one.
    touch(QStringLiteral("Altro.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    QTest::mouseClick(set().frmApriArchivio->btnApri, Qt::LeftButton);
    // The editor receives the name without its extension and the full path in lblFile.
    QCOMPARE(set().frmBiglietti->lblNome->text(), QStringLiteral("Concerto"));
    QCOMPARE(set().frmBiglietti->lblFile->text(), set().programFolder + QStringLiteral("Concerto.eve"));
    QVERIFY(set().frmBiglietti->isVisible());
    QVERIFY(!set().frmApriArchivio->isVisible());
    QVERIFY(!set().frmAvvio->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestApriArchivio::openDottedEventName()
{
    // Only the last ".eve" is stripped, so "Recita.eve.eve" gives the event "Recita.eve"; the
    // creation window produces such names from a dotted input.
    touch(QStringLiteral("Recita.eve.eve"));
    openWindow();
    select(QStringLiteral("Recita.eve.eve"));
    QTest::mouseClick(set().frmApriArchivio->btnApri, Qt::LeftButton);
    QCOMPARE(set().frmBiglietti->lblNome->text(), QStringLiteral("Recita.eve"));
    QCOMPARE(set().frmBiglietti->lblFile->text(), set().programFolder + QStringLiteral("Recita.eve.eve"));
}

void TestApriArchivio::closeBoxAfterSelectingReturnsToStart()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    set().frmApriArchivio->close();
    QVERIFY(!set().frmApriArchivio->isVisible());
    QVERIFY(set().frmAvvio->isVisible());
    QVERIFY(!set().frmBiglietti->isVisible());
    QVERIFY(set().frmBiglietti->lblFile->text().isEmpty());
}

void TestApriArchivio::cancelReturnsToStart()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    QTest::mouseClick(set().frmApriArchivio->btnAnnulla, Qt::LeftButton);
    QVERIFY(set().frmAvvio->isVisible());
    QVERIFY(!set().frmBiglietti->isVisible());
}

void TestApriArchivio::doubleClickDoesNotOpen()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    QListWidget* list = set().frmApriArchivio->lstFiles;
    // A double click may select the row but must not open the editor.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(set().frmApriArchivio->isVisible());
    QVERIFY(!set().frmBiglietti->isVisible());
}

void TestApriArchivio::deleteWithoutSelectionWarns()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    QTest::mouseClick(set().frmApriArchivio->btnElimina, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Warning);
    QCOMPARE(m_messages.shown.at(0).text,
        QStringLiteral("Attenzione: selezionare dall'elenco l'evento da eliminare prima di premere il "
                       "pulsante del cestino."));
    // The warning comes before any file is touched.
    QVERIFY(QFile::exists(set().programFolder + QStringLiteral("Concerto.eve")));
}

void TestApriArchivio::deleteRefusedKeepsEverything()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    // Refusing the confirmation gives exactly one message, and both the file and its row remain.
    m_messages.confirmation = MsgAnswer::No;
    QTest::mouseClick(set().frmApriArchivio->btnElimina, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.at(0).style, MsgStyle::Confirmation);
    QCOMPARE(m_messages.shown.at(0).text, kConfirmDelete);
    QVERIFY(QFile::exists(set().programFolder + QStringLiteral("Concerto.eve")));
    QCOMPARE(entries(), QStringList({ QStringLiteral("Concerto.eve") }));
}

void TestApriArchivio::deleteRemovesOnlyArchive_data()
{
    // Both rows share every expectation below: the answer Cancel deletes just as Yes does.
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("Yes") << MsgAnswer::Yes;
    // Closing the box is no "No".
    QTest::newRow("closed") << MsgAnswer::Cancel;
}

void TestApriArchivio::deleteRemovesOnlyArchive()
{
    QFETCH(MsgAnswer, answer);
    // The event gets its archive, its .ini, a logo in Logo_Eventi and a neighbouring archive. Only
    // Concerto.eve may go, and its companion files must survive.
    touch(QStringLiteral("Concerto.eve"), QByteArray(1055, 'x'));
    touch(QStringLiteral("Concerto.ini"), "[Dati Biglietto]\r\nPrezzo=10,00\r\n");
    QVERIFY(QDir(set().programFolder).mkpath(QStringLiteral("Logo_Eventi")));
    touch(QStringLiteral("Logo_Eventi/Concerto_Foto_1.jpg"), "\xFF\xD8\xFF");
    touch(QStringLiteral("Teatro.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    m_messages.confirmation = answer;
    QTest::mouseClick(set().frmApriArchivio->btnElimina, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(0).text, kConfirmDelete);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Information);
    QCOMPARE(m_messages.shown.at(1).text, QString::fromUtf8("L'evento è stato eliminato con successo."));
    QVERIFY(!QFile::exists(set().programFolder + QStringLiteral("Concerto.eve")));
    QVERIFY(QFile::exists(set().programFolder + QStringLiteral("Concerto.ini")));
    QVERIFY(QFile::exists(set().programFolder + QStringLiteral("Logo_Eventi/Concerto_Foto_1.jpg")));
    QCOMPARE(entries(), QStringList({ QStringLiteral("Teatro.eve") }));
    // The count is inserted into fixed text, so one event still reads "1 eventi".
    QCOMPARE(set().frmApriArchivio->lblCreati->text(), QStringLiteral("Sono stati creati 1 eventi."));
    // After a deletion the list is rebuilt, the selection and lblFile are cleared, lblMemory is
    // left alone, and the window stays open.
    QVERIFY(set().frmApriArchivio->lstFiles->selectedItems().isEmpty());
    QVERIFY(set().frmApriArchivio->lblFile->text().isEmpty());
    QCOMPARE(set().frmApriArchivio->lblMemory->text(), QStringLiteral("avvio"));
    QVERIFY(set().frmApriArchivio->isVisible());
}

void TestApriArchivio::failedDeletionReported()
{
    touch(QStringLiteral("Concerto.eve"));
    openWindow();
    select(QStringLiteral("Concerto.eve"));
    // Between listing and deleting the archive became something that cannot be removed like a
    // file (a folder with content), whatever the user's rights.
    const QString path = set().programFolder + QStringLiteral("Concerto.eve");
    // Swapped after the list was built, so the selected row now names a folder.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(set().programFolder).mkpath(QStringLiteral("Concerto.eve")));
    touch(QStringLiteral("Concerto.eve/dentro"));
    // Two messages are expected, so the recorder's answer after clear() lets the deletion go
    // ahead, and the failure is then reported as the second message.
    QTest::mouseClick(set().frmApriArchivio->btnElimina, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Error);
    QCOMPARE(m_messages.shown.at(1).text,
        QString::fromUtf8("Attenzione: non è stato possibile eliminare l'evento selezionato."));
    QVERIFY(QFileInfo::exists(path));
    // Refreshed all the same: the folder is no archive, so the list is empty now.
    QCOMPARE(entries(), QStringList());
    QCOMPARE(set().frmApriArchivio->lblCreati->text(), QStringLiteral("Sono stati creati 0 eventi."));
}

void TestApriArchivio::blankEdgedNamesDeleteExactlyTheirFile_data()
{
    // Files copied into the program folder by hand may carry blanks (or a tab) at either end of
    // their name; each is an event of its own, never the trimmed one.
    QTest::addColumn<QStringList>("files");
    // Each row gives the files to create and the one to select and delete. Neighbours differ only
    // by blanks, dots or a tab around the name.
    QTest::addColumn<QString>("deleted");
    QTest::newRow("blank before, alone")
        << QStringList { QStringLiteral(" Lead.eve") } << QStringLiteral(" Lead.eve");
    QTest::newRow("blank before, beside its trimmed twin") << QStringList { QStringLiteral(" Lead.eve"),
        QStringLiteral("Lead.eve") } << QStringLiteral(" Lead.eve");
    QTest::newRow("trimmed twin deleted") << QStringList { QStringLiteral(" Lead.eve"),
        QStringLiteral("Lead.eve") } << QStringLiteral("Lead.eve");
    QTest::newRow("blank before the extension") << QStringList { QStringLiteral("Lead .eve"),
        QStringLiteral("Lead.eve") } << QStringLiteral("Lead .eve");
    QTest::newRow("dot before the extension") << QStringList { QStringLiteral("Lead..eve"),
        QStringLiteral("Lead.eve") } << QStringLiteral("Lead..eve");
#ifdef Q_OS_WIN
    // Windows allows no control character in a file name: there the tab cannot occur.
    QTest::newRow("two blanks") << QStringList { QStringLiteral("  Lead  .eve"), QStringLiteral("Lead.eve"),
        QStringLiteral(" Lead.eve") }
                                << QStringLiteral("  Lead  .eve");
#else
    // The tab is placed between the leading blanks and the name, so both blank and tab trimming
    // would have to be avoided.
    QTest::newRow("two blanks and a tab") << QStringList { QStringLiteral("  \tLead  .eve"),
        QStringLiteral("Lead.eve"), QStringLiteral(" Lead.eve") }
                                          << QStringLiteral("  \tLead  .eve");
#endif
}

void TestApriArchivio::blankEdgedNamesDeleteExactlyTheirFile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, deleted);
    for (int i = 0; i < files.size(); ++i)
        touch(files[i], QByteArray(1055, char('a' + i)));
    openWindow();
    select(deleted);
    QTest::mouseClick(set().frmApriArchivio->btnElimina, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 2);
    QCOMPARE(m_messages.shown.at(1).style, MsgStyle::Information);
    QCOMPARE(m_messages.shown.at(1).text, QString::fromUtf8("L'evento è stato eliminato con successo."));
    // QFileInfo::exists sees the exact name, blanks included.
    QVERIFY(!QFileInfo::exists(set().programFolder + deleted));
    QStringList remaining;
    for (int i = 0; i < files.size(); ++i) {
        if (files[i] == deleted)
            continue;
        remaining << files[i];
        QFile f(set().programFolder + files[i]);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(files[i]));
        QCOMPARE(f.readAll(), QByteArray(1055, char('a' + i)));
    }
    QStringList listed = entries();
    // Both lists are sorted, so only which names remain is compared, not their display order.
    listed.sort();
    remaining.sort();
    QCOMPARE(listed, remaining);
}

void TestApriArchivio::blankEdgedNameOpensItsOwnFiles()
{
    // The event " Lead" lives beside "Lead": its archive, defaults and logos are its own.
    const QByteArray lead(1055, 'L');
    // "Lead" gets a full archive, defaults with its own price and a logo, while " Lead.eve" starts
    // empty.
    touch(QStringLiteral("Lead.eve"), lead);
    touch(QStringLiteral(" Lead.eve"));
    touch(QStringLiteral("Lead.ini"), "[Dati Biglietto]\r\nPrezzo=99,00\r\n");
    QVERIFY(QDir(set().programFolder).mkpath(QStringLiteral("Logo_Eventi")));
    touch(QStringLiteral("Logo_Eventi/Lead_Foto_1.jpg"), "not a picture");
    openWindow();
    select(QStringLiteral(" Lead.eve"));
    QTest::mouseClick(set().frmApriArchivio->btnApri, Qt::LeftButton);
    TfrmBiglietti* editor = set().frmBiglietti;
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->lblFile->text(), set().programFolder + QStringLiteral(" Lead.eve"));
    // The leading blank survives into both labels.
    QCOMPARE(editor->lblNome->text(), QStringLiteral(" Lead"));
    // The defaults of "Lead" are not this event's.
    QCOMPARE(editor->txtPrezzo->text(), QString());

    // These fields are filled before saving. The one save must confirm with a single message and
    // grow " Lead.eve" from 0 to 1055 bytes.
    editor->txtAcquirente->setText(QStringLiteral("Rossi"));
    editor->txtNum->setText(QStringLiteral("1"));
    editor->txtPrezzo->setText(QStringLiteral("12,00"));
    editor->txtEvento->setText(QStringLiteral("Lead"));
    editor->txtScritta->setText(QStringLiteral("Teatro"));
    QTest::mouseClick(editor->cmdSalva, Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(
        m_messages.shown.at(0).text, QString::fromUtf8("La scheda corrente è stata inserita in archivio."));
    QCOMPARE(QFileInfo(set().programFolder + QStringLiteral(" Lead.eve")).size(), 1055);
    // The logo path is built from the untrimmed name, blank included.
    QVERIFY(QFileInfo::exists(set().programFolder + QStringLiteral("Logo_Eventi/ Lead_Foto_1.jpg")));
    // Closing the editor writes " Lead.ini", separate from "Lead.ini".
    editor->close();
    QVERIFY(QFileInfo::exists(set().programFolder + QStringLiteral(" Lead.ini")));

    // Nothing of "Lead" was touched.
    QFile archive(set().programFolder + QStringLiteral("Lead.eve"));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QCOMPARE(archive.readAll(), lead);
    QFile defaults(set().programFolder + QStringLiteral("Lead.ini"));
    QVERIFY(defaults.open(QIODevice::ReadOnly));
    QCOMPARE(defaults.readAll(), QByteArray("[Dati Biglietto]\r\nPrezzo=99,00\r\n"));
    QFile logo(set().programFolder + QStringLiteral("Logo_Eventi/Lead_Foto_1.jpg"));
    QVERIFY(logo.open(QIODevice::ReadOnly));
    QCOMPARE(logo.readAll(), QByteArray("not a picture"));
}

void TestApriArchivio::blankEdgedNameKeepsItsOwnSafetyCopy_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("blank before") << QStringLiteral(" Lead");
    QTest::newRow("blank after") << QStringLiteral("Lead ");
    QTest::newRow("dot after") << QStringLiteral("Lead.");
}

void TestApriArchivio::blankEdgedNameKeepsItsOwnSafetyCopy()
{
    // Opening an event copies its own cards, never those of the event whose name is its
    // trimmed twin.
    QFETCH(QString, event);
    // Two cards' worth of 'S' bytes, so the backup can be told apart from "Lead.eve" by both its
    // size and its content.
    const QByteArray own(2 * 1055, 'S');
    touch(QStringLiteral("Lead.eve"), QByteArray(1055, 'L'));
    touch(event + QStringLiteral(".eve"), own);
    openWindow();
    select(event + QStringLiteral(".eve"));
    QTest::mouseClick(set().frmApriArchivio->btnApri, Qt::LeftButton);
    QVERIFY(set().frmBiglietti->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
    // Opening must leave exactly one copy in Copie_Sicurezza. Its name has to start with the event
    // name followed by an underscore, for example "Lead._" in the "dot after" row, and end in
    // ".eve"; the middle part is not checked.
    const QDir copies(set().programFolder + QStringLiteral("Copie_Sicurezza"));
    const QStringList names = copies.entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    QVERIFY2(
        names[0].startsWith(event + u'_') && names[0].endsWith(QStringLiteral(".eve")), qPrintable(names[0]));
    QFile copy(copies.filePath(names[0]));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), own);
}

void TestApriArchivio::helpShowsCatalogueTopic()
{
    openWindow();
    TfrmApriArchivio* w = set().frmApriArchivio;
    QString title;
    QString text;
    // The timer is set before the click because the test relies on the click not returning while
    // the help window runs its own event loop. The zero-delay callback runs inside that loop,
    // reads the title and text and presses the close button. If no help window is found, title
    // stays empty and the comparisons below fail.
    QTimer::singleShot(0, this, [&] {
        if (auto* frm = w->findChild<TfrmGuida*>()) {
            title = frm->lblTitolo->text();
            text = frm->txtGuida->text();
            frm->btnChiudi->click();
        }
    });
    QTest::mouseClick(w->imgGuida, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Gestione eventi"));
    QCOMPARE(text, catalogueHelpText());
    // After closing, the help window no longer exists as a child of the listing window; hiding it
    // would not be enough.
    QVERIFY(!w->findChild<TfrmGuida*>());
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestApriArchivio)
#include "tst_apri_archivio.moc"
