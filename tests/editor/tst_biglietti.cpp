/*
 * GUI tests for the ticket editor window, reached through the fixture's `w`. They cover its
 * layout, moving through an archive of fixed-size records, saving new and changed cards, key and
 * paste filters, focus colours and hints, the event defaults kept in the event's `.ini` file, logo
 * files, the WhatsApp link and safety copies. Each test opens the editor with openEditor,
 * sometimes on archive bytes built by archiveOf or card. It then drives the window with clicks and
 * key events, and checks widget texts, the messages recorded in m_messages and the raw bytes on
 * disk. Confirmation answers come from m_messages.confirmation, and the logo file dialog's choice
 * comes from m_harness->chosenLogo.
 */
#include "app/Avvio.h"
#include "app/Startup.h"
#include "editor/Biglietti.h"
#include "editor/LogoDialog.h"
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "kit/MessageBox.h"
#include "kit/OpenURL.h"
#include "storage/LogoFiles.h"
#include "storage/TicketRecord.h"
#include "support/EditorTest.h"
#include "support/Files.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"
#include "support/Pictures.h"
#include "support/RecordBytes.h"
#include "support/StoredRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace RecordBytes;

namespace {

// The information text expected whenever a navigation command finds the archive empty.
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");

} // namespace

class TestBiglietti : public EditorTest {
    Q_OBJECT
private slots:
    void controlsAreNamedAndSized();
    void navigationStateTable_data();
    void navigationStateTable();
    void stateLabelsOnlyShowTheState();
    void appendThenRewriteTouchesOnlyItsBytes();
    void rewriteOfThirdCardTouchesItsBytesOnly();
    void newCardProposesCountPlusOneAndKeepsEventValues();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void priceTypedAndSavedAtOnceIsNormalised();
    void saveAsksWhenNumberOrSeatIsTaken_data();
    void saveAsksWhenNumberOrSeatIsTaken();
    void priceStoredAsShownOrRefused_data();
    void priceStoredAsShownOrRefused();
    void paidBoxFollowsStoredMark();
    void archiveFailureIsReported();
    void keyFilters_data();
    void keyFilters();
    void shortcutsAreSwallowed();
    void enterRing();
    void priceEnterMovesToSpectatorAndNormalises();
    void fieldLimits();
    void pastingKeepsWhatFits_data();
    void pastingKeepsWhatFits();
    void focusColours();
    void hintLine();
    void hintTexts_data();
    void hintTexts();
    void showingEmptiesTheCardAndReadsDefaults();
    void defaultsReadWithoutFirstLogo();
    void closingWritesDefaultsAndLeaves();
    void closingWithUnwritableDefaultsStillLeaves();
    void closingShowsTheStartWindow();
    void logoFilesNamedByPosition();
    void bitmapLogoStoredAsJpeg();
    void unchangedLogoCarriedOverByteForByte();
    void logoDialogAndItsFailures();
    void deletedLogoBringsPlaceholder();
    void whatsAppChecksInOrder_data();
    void whatsAppChecksInOrder();
    void whatsAppLinkCarriesEveryCharacter();
    void helpShowsEditorParagraphs();
    void openingTakesSafetyCopyOfChangedArchive();

private:
    // Returns the focus widget of the whole application, so tests can check where the editor moved
    // the focus after a key or a failed check.
    QWidget* focused() const { return QApplication::focusWidget(); }
};

void TestBiglietti::controlsAreNamedAndSized()
{
    // Controls are found by object name, so renaming any of these widgets makes the test fail and
    // names that control.
    const char* names[] = { "panContainer", "cmdNuovo", "cmdSalva", "cmdTrova", "cmdAnteprima", "cmdStampa",
        "cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo", "cmdExcel", "cmdNonPagati",
        "cmdGuida", "cmdEsci", "lblNome", "txtAcquirente", "txtVia", "txtCitta", "txtCel", "btnWhatsApp",
        "panBiglietto", "imgFoto", "imgBianco", "txtNum", "txtPrezzo", "txtSpettatore", "txtPosto",
        "txtEvento", "txtLuogo", "txtScritta", "txtNote", "chkPagato", "panInfo", "lblFile", "lblFileIni",
        "btnFocus", "icoAcquirente", "icoCompletato" };
    for (const char* name : names)
        QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
    QCOMPARE(w->windowTitle(), QStringLiteral(" Corvalda - Gestione Biglietti"));
    QCOMPARE(w->panContainer->size(), QSize(994, 692));
    QCOMPARE(w->txtScritta->geometry(), QRect(296, 268, 592, 22));
    QCOMPARE(w->txtScritta->parentWidget(), w->panBiglietto);
    QCOMPARE(w->lblCampo011->text(), QStringLiteral("Luogo, data e ora inizio:"));
    QCOMPARE(w->lblCampo010->text(), QStringLiteral("Didascalia:"));
    QCOMPARE(w->lblCampo003->text(), QStringLiteral("Città:"));
    QCOMPARE(w->chkPagato->text(), QStringLiteral("Pagato"));
    QCOMPARE(w->txtEvento->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->txtEvento->font().pointSize(), 28);
    QVERIFY(w->txtEvento->font().bold());
    QCOMPARE(w->txtLuogo->font().pointSize(), 20);
    QCOMPARE(w->txtCel->font().family(), QStringLiteral("Verdana"));
    QCOMPARE(w->txtCel->font().pointSize(), 12);
    QCOMPARE(w->logoPicture().size(), QSize(244, 244));
    // The artwork is compiled in and drawn.
    for (Look::PictureButton* command : { w->cmdNuovo, w->cmdSalva, w->cmdTrova, w->cmdPrimo, w->cmdIndietro,
             w->cmdAvanti, w->cmdUltimo, w->cmdExcel, w->cmdNonPagati, w->cmdGuida, w->cmdEsci }) {
        const QImage picture = command->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(37, 39));
        QVERIFY2(picture.pixelColor(18, 19).alpha() > 0, qPrintable(command->objectName()));
    }
    // The window's own background, around the panel, runs from #427AA8 at the top to white.
    openEditor();
    auto* background = w->findChild<QWidget*>(QStringLiteral("bkgWindow"));
    QVERIFY(background);
    const QImage shade = background->grab().toImage();
    QVERIFY(shade.height() > 100);
    // The top row must match the colour exactly. For the bottom row, each channel only has to be
    // above 245, which leaves room for rounding at the end of the gradient.
    QCOMPARE(shade.pixelColor(2, 0), QColor(0x42, 0x7A, 0xA8));
    const QColor bottom = shade.pixelColor(2, shade.height() - 1);
    QVERIFY2(bottom.red() > 245 && bottom.green() > 245 && bottom.blue() > 245, qPrintable(bottom.name()));
}

// Rows: how many cards the archive holds, the position label before the click (empty means an
// unsaved new card), the command clicked, the label expected after it, and whether the
// empty-archive message appears.
void TestBiglietti::navigationStateTable_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("labelBefore");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("labelAfter");
    QTest::addColumn<bool>("emptyMessage");

    for (const char* cmd : { "cmdPrimo", "cmdUltimo" }) {
        QTest::addRow("%s empty archive, new card", cmd)
            << 0 << QString() << QString::fromLatin1(cmd) << QString() << true;
        QTest::addRow("%s empty archive, label 3", cmd)
            << 0 << QStringLiteral("3") << QString::fromLatin1(cmd) << QStringLiteral("3") << true;
    }
    QTest::newRow("previous empty archive, new card")
        << 0 << QString() << QStringLiteral("cmdIndietro") << QString() << true;
    QTest::newRow("previous empty archive, label 2")
        << 0 << QStringLiteral("2") << QStringLiteral("cmdIndietro") << QStringLiteral("2") << true;
    // On card 1, Previous has nowhere to go, so no message is expected even though the archive is
    // empty and the label stays "1".
    QTest::newRow("previous empty archive, label 1")
        << 0 << QStringLiteral("1") << QStringLiteral("cmdIndietro") << QStringLiteral("1") << false;
    // Next from card 4 on an empty archive clears the label and shows the empty-archive message.
    QTest::newRow("next empty archive, label 4")
        << 0 << QStringLiteral("4") << QStringLiteral("cmdAvanti") << QString() << true;
    QTest::newRow("next empty archive, new card")
        << 0 << QString() << QStringLiteral("cmdAvanti") << QString() << true;
    QTest::newRow("first of 5") << 5 << QStringLiteral("3") << QStringLiteral("cmdPrimo")
                                << QStringLiteral("1") << false;
    QTest::newRow("last of 5") << 5 << QString() << QStringLiteral("cmdUltimo") << QStringLiteral("5")
                               << false;
    // From a new card, both Next and Previous go to card 1.
    QTest::newRow("next from new card")
        << 5 << QString() << QStringLiteral("cmdAvanti") << QStringLiteral("1") << false;
    QTest::newRow("previous from new card")
        << 5 << QString() << QStringLiteral("cmdIndietro") << QStringLiteral("1") << false;
    QTest::newRow("next from 2") << 5 << QStringLiteral("2") << QStringLiteral("cmdAvanti")
                                 << QStringLiteral("3") << false;
    // At either end of the archive, Next from the last card and Previous from the first leave the
    // label as it is, without any message.
    QTest::newRow("next from last") << 5 << QStringLiteral("5") << QStringLiteral("cmdAvanti")
                                    << QStringLiteral("5") << false;
    QTest::newRow("previous from 4") << 5 << QStringLiteral("4") << QStringLiteral("cmdIndietro")
                                     << QStringLiteral("3") << false;
    QTest::newRow("previous from first")
        << 5 << QStringLiteral("1") << QStringLiteral("cmdIndietro") << QStringLiteral("1") << false;
    QTest::newRow("new card") << 5 << QStringLiteral("4") << QStringLiteral("cmdNuovo") << QString() << false;
}

void TestBiglietti::navigationStateTable()
{
    QFETCH(int, cards);
    QFETCH(QString, labelBefore);
    QFETCH(QString, command);
    QFETCH(QString, labelAfter);
    QFETCH(bool, emptyMessage);

    const QByteArray archive = archiveOf(cards);
    openEditor(archive);
    // The card shown before was loaded while the archive still held it: another workstation
    // may have emptied the archive since.
    if (!labelBefore.isEmpty()) {
        // std::max makes sure the temporary archive holds the card that is to be loaded. For
        // example, with 0 cards and label "3", an archive of 3 cards is written, card 3 is loaded,
        // and then the empty archive is written back.
        QVERIFY(writeBytes(archivePath(), archiveOf(std::max(cards, labelBefore.toInt()))));
        QVERIFY(w->loadCardAt(labelBefore.toInt()));
        QVERIFY(writeBytes(archivePath(), archive));
    }
    QCOMPARE(w->lblPosizione->text(), labelBefore);
    // The marker typed into the buyer field shows afterwards whether the command replaced what was
    // on screen.
    const QString marker = QStringLiteral("on screen before");
    w->txtAcquirente->setText(marker);
    click(w->findChild<QWidget*>(command));

    QCOMPARE(w->lblPosizione->text(), labelAfter);
    if (emptyMessage) {
        m_messages.expectOne(MsgStyle::Information, kEmptyArchive);
    } else {
        QVERIFY(m_messages.shown.isEmpty());
    }
    // A card shown is the card of the label, with every field in its place.
    if (!labelAfter.isEmpty() && labelAfter != labelBefore) {
        const QStringList texts = cardTexts(labelAfter.toInt());
        const QList<QLineEdit*> fields
            = { w->txtAcquirente, w->txtVia, w->txtCitta, w->txtCel, w->txtNum, w->txtPrezzo,
                  w->txtSpettatore, w->txtPosto, w->txtEvento, w->txtLuogo, w->txtScritta, w->txtNote };
        for (int f = 0; f < 12; ++f)
            QCOMPARE(fields[f]->text(), texts[f]);
        // The check expects odd-numbered cards to carry the paid mark.
        QCOMPARE(w->chkPagato->isChecked(), labelAfter.toInt() % 2 == 1);
    } else if (command != QStringLiteral("cmdNuovo")) {
        QCOMPARE(w->txtAcquirente->text(), marker);
    }
    // The archive bytes are compared with those written before opening, so no navigation row may
    // write to the archive.
    QCOMPARE(readBytes(archivePath()), archive); // browsing never writes
}

void TestBiglietti::appendThenRewriteTouchesOnlyItsBytes()
{
    const QByteArray seven = archiveOf(7);
    openEditor(seven);
    click(w->cmdNuovo);
    // New proposes the number of cards plus one: 8 for 7 cards.
    QCOMPARE(w->txtNum->text(), QStringLiteral("8"));
    QTest::keyClicks(w->txtAcquirente, QStringLiteral("  Bianchi  "));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    w->chkPagato->setChecked(true);
    click(w->cmdSalva);

    m_messages.expectOne(MsgStyle::Information, kAppended);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("8"));
    QByteArray bytes = readBytes(archivePath());
    QCOMPARE(bytes.size(), 8 * kRecordSize);
    // Appending must leave the first 7 records byte for byte as they were.
    QCOMPARE(bytes.left(7 * kRecordSize), seven);
    const QByteArray eighth = bytes.mid(7 * kRecordSize);
    const QStringList stored = fieldsOf(eighth);
    QCOMPARE(stored[0], QStringLiteral("Bianchi"));
    // The record's first byte is 7, matching the 7 letters of the trimmed buyer "Bianchi" rather
    // than the 11 characters typed.
    QCOMPARE(quint8(eighth.at(0)), quint8(7));
    QCOMPARE(stored[4], QStringLiteral("8"));
    // The paid box is stored in the record's last bytes, so unchecking it at the second save
    // changes only the tail checked below.
    QCOMPARE(eighth.right(3), "\x02" + kSi);
    QVERIFY(QFileInfo::exists(logoPath(8)));

    // Saving again rewrites card 8 in place.
    m_messages.shown.clear();
    w->chkPagato->setChecked(false);
    click(w->cmdSalva);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, kRewritten);
    bytes = readBytes(archivePath());
    // After the second save the size is still 8 records: card 8 was rewritten in place, not
    // appended again.
    QCOMPARE(bytes.size(), 8 * kRecordSize);
    QCOMPARE(bytes.left(7 * kRecordSize), seven);
    QCOMPARE(bytes.right(3), "\x02" + kNo);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("8"));
}

void TestBiglietti::rewriteOfThirdCardTouchesItsBytesOnly()
{
    const QByteArray five = archiveOf(5);
    openEditor(five);
    // Three clicks on Next from the new card shown at opening go to cards 1, 2 and 3.
    for (int i = 0; i < 3; ++i)
        click(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    w->txtNote->setText(QStringLiteral("Cambiata"));
    click(w->cmdSalva);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, kRewritten);

    const QByteArray bytes = readBytes(archivePath());
    QCOMPARE(bytes.size(), five.size());
    // 2110 is two records of 1055 bytes and 3165 is three, so only card 3's range may differ.
    QCOMPARE(bytes.left(2110), five.left(2110));
    QCOMPARE(bytes.mid(3165), five.mid(3165));
    QStringList expected = cardTexts(3);
    expected[11] = QStringLiteral("Cambiata");
    // Card 3 is odd, so its paid mark is added after the 12 field texts.
    expected << QStringLiteral("S\u00EC");
    QCOMPARE(fieldsOf(bytes.mid(2110, kRecordSize)), expected);
    QVERIFY(QFileInfo::exists(logoPath(3)));
    // Saving writes the logo file of the saved card only; card 1, which was merely shown, gets
    // none.
    QVERIFY(!QFileInfo::exists(logoPath(1)));
}

// New clears the buyer's own fields and the paid box, proposes the next number and moves the focus
// to the buyer. It keeps the price, event, place, caption and logo of the card shown before.
void TestBiglietti::newCardProposesCountPlusOneAndKeepsEventValues()
{
    const QByteArray seven = archiveOf(7);
    openEditor(seven);
    click(w->cmdUltimo);
    const QImage logoBefore = w->logoPicture();
    w->txtPrezzo->setText(QStringLiteral("20,00"));
    click(w->cmdNuovo);
    QCOMPARE(w->txtNum->text(), QStringLiteral("8"));
    QCOMPARE(w->lblPosizione->text(), QString());
    for (QLineEdit* f :
        { w->txtAcquirente, w->txtVia, w->txtCitta, w->txtCel, w->txtSpettatore, w->txtPosto, w->txtNote })
        QCOMPARE(f->text(), QString());
    QVERIFY(!w->chkPagato->isChecked());
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("20,00"));
    QCOMPARE(w->txtEvento->text(), QStringLiteral("Concerto"));
    QCOMPARE(w->txtLuogo->text(), QStringLiteral("Didascalia"));
    QCOMPARE(w->txtScritta->text(), QStringLiteral("Teatro, 01/05/2026 ore 21"));
    QCOMPARE(w->logoPicture(), logoBefore);
    QCOMPARE(focused(), w->txtAcquirente);
}

void TestBiglietti::saveChecksInOrder_data()
{
    // Save checks the buyer, the ticket number, the event and the caption (txtScritta), in that
    // order. The first one that is empty, or only blanks or a tab, gives the warning and takes the
    // focus. For example, with buyer and number both empty, only the buyer is reported.
    QTest::addColumn<QStringList>("texts"); // buyer, number, event, place-date-time
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString buyer
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome dell'acquirente.");
    const QString number
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il numero del biglietto.");
    const QString event
        = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome dell'evento.");
    const QString place = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il luogo, "
                                         "la data e l'ora di inizio dell'evento.");
    QTest::newRow("all empty") << QStringList { {}, {}, {}, {} } << buyer << QStringLiteral("txtAcquirente");
    QTest::newRow("buyer blanks only") << QStringList { QStringLiteral("   "), QStringLiteral("1"),
        QStringLiteral("E"), QStringLiteral("P") }
                                       << buyer << QStringLiteral("txtAcquirente");
    QTest::newRow("buyer and number empty") << QStringList { {}, {}, QStringLiteral("E"),
        QStringLiteral("P") } << buyer << QStringLiteral("txtAcquirente");
    QTest::newRow("number empty") << QStringList { QStringLiteral("B"), QStringLiteral(" "), {}, {} }
                                  << number << QStringLiteral("txtNum");
    QTest::newRow("event empty") << QStringList { QStringLiteral("B"), QStringLiteral("1"), {}, {} } << event
                                 << QStringLiteral("txtEvento");
    QTest::newRow("place empty") << QStringList { QStringLiteral("B"), QStringLiteral("1"),
        QStringLiteral("E"), QStringLiteral("\t") }
                                 << place << QStringLiteral("txtScritta");
}

void TestBiglietti::saveChecksInOrder()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    const QByteArray two = archiveOf(2);
    openEditor(two);
    w->txtAcquirente->setText(texts[0]);
    w->txtNum->setText(texts[1]);
    w->txtEvento->setText(texts[2]);
    w->txtScritta->setText(texts[3]);
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Warning, message);
    QCOMPARE(focused()->objectName(), focus);
    // A refused save writes nothing, neither to the archive nor a logo for the card number 3 that
    // New would have proposed.
    QCOMPARE(readBytes(archivePath()), two);
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Logo_Eventi/Concerto_Foto_3.jpg")));
}

// A save whose ticket number or seat another card already holds names that card and asks;
// No writes nothing at all, Yes saves as always. A card rewritten in its own place, or one
// sharing nothing, is saved without a question.
void TestBiglietti::saveAsksWhenNumberOrSeatIsTaken_data()
{
    QTest::addColumn<QString>("position"); // the card on screen; empty for a new one
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("seat");
    QTest::addColumn<QString>("question"); // empty: none asked
    // Appended to every question, after two CR-LF pairs.
    const QString again = QStringLiteral("\r\n\r\nSalvare comunque la scheda?");
    QTest::newRow("new card, number taken")
        << QString() << QStringLiteral("2") << QStringLiteral("Palco 1")
        << QStringLiteral("Attenzione: il biglietto n. 2 è già presente nella scheda n. 2, intestata a "
                          "Acquirente 2.")
            + again;
    // The seat matches card 3's seat although it is typed in lower case with extra blanks. The
    // question quotes it with only the outer blanks dropped.
    QTest::newRow("new card, seat taken, typed otherwise")
        << QString() << QStringLiteral("9") << QStringLiteral("  fila   3 ")
        << QStringLiteral("Attenzione: il posto fila   3 è già assegnato nella scheda n. 3, intestata a "
                          "Acquirente 3.")
            + again;
    // When both the number and the seat belong to the same other card, a single sentence names
    // them together.
    QTest::newRow("changed card, both taken by another")
        << QStringLiteral("1") << QStringLiteral("3") << QStringLiteral("FILA 3")
        << QStringLiteral("Attenzione: il biglietto n. 3 e il posto FILA 3 sono già presenti nella scheda "
                          "n. 3, intestata a Acquirente 3.")
            + again;
    // Card 2 saved again with its own number and seat asks nothing.
    QTest::newRow("own place") << QStringLiteral("2") << QStringLiteral("2") << QStringLiteral("Fila 2")
                               << QString();
    QTest::newRow("nothing shared") << QString() << QStringLiteral("4") << QString() << QString();
}

void TestBiglietti::saveAsksWhenNumberOrSeatIsTaken()
{
    QFETCH(QString, position);
    QFETCH(QString, number);
    QFETCH(QString, seat);
    QFETCH(QString, question);
    const QByteArray three = archiveOf(3);
    // Each row runs twice, answering No and then Yes. Each pass writes the 3-card archive again
    // and opens the editor anew, so the Yes pass does not see what the No pass did.
    for (const MsgAnswer answer : { MsgAnswer::No, MsgAnswer::Yes }) {
        QVERIFY(writeBytes(archivePath(), three));
        openEditor();
        if (!position.isEmpty()) {
            QVERIFY(w->loadCardAt(position.toInt()));
            // The loaded card's number is cleared so that the typed number replaces it instead of
            // being added to it.
            w->txtNum->clear();
        }
        w->txtAcquirente->setText(QStringLiteral("Nuovo"));
        w->txtEvento->setText(QStringLiteral("Concerto"));
        w->txtScritta->setText(QStringLiteral("Teatro"));
        QTest::keyClicks(w->txtNum, number);
        w->txtPosto->setText(seat);
        m_messages.shown.clear();
        m_messages.confirmation = answer;
        click(w->cmdSalva);
        if (question.isEmpty()) {
            QCOMPARE(m_messages.shown.size(), 1);
            QCOMPARE(m_messages.shown[0].style, MsgStyle::Information);
            // With no question asked, the answer does not matter, so the Yes pass is skipped.
            break;
        }
        QCOMPARE(m_messages.shown.size(), answer == MsgAnswer::No ? 1 : 2);
        QCOMPARE(m_messages.shown[0].style, MsgStyle::Confirmation);
        QCOMPARE(m_messages.shown[0].text, question);
        if (answer == MsgAnswer::No) {
            QCOMPARE(readBytes(archivePath()), three);
            QCOMPARE(w->lblPosizione->text(), position);
        } else {
            QCOMPARE(m_messages.shown[1].text, position.isEmpty() ? kAppended : kRewritten);
            // Yes appends a fourth record for a new card, or keeps 3 records when an existing card
            // is rewritten.
            QCOMPARE(readBytes(archivePath()).size(), position.isEmpty() ? 4 * kRecordSize : 3 * kRecordSize);
        }
        w->hide();
    }
}

void TestBiglietti::priceTypedAndSavedAtOnceIsNormalised()
{
    openEditor();
    w->txtAcquirente->setText(QStringLiteral("Rossi"));
    w->txtNum->setText(QStringLiteral("1"));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    w->txtPrezzo->setFocus();
    QCOMPARE(focused(), w->txtPrezzo);
    // The price field still has the focus when Save is clicked, so the save itself must normalise
    // "12" to "12,00" before storing it.
    QTest::keyClicks(w->txtPrezzo, QStringLiteral("12"));
    click(w->cmdSalva);
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("12,00"));
    const QByteArray bytes = readBytes(archivePath());
    QCOMPARE(bytes.size(), kRecordSize);
    QCOMPARE(fieldsOf(bytes)[5], QStringLiteral("12,00"));
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, kAppended);
}

void TestBiglietti::priceStoredAsShownOrRefused_data()
{
    // The record keeps 15 bytes of the price; the normalised text adds the comma and two
    // decimals, so a long typed number grows past them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("stored");
    // 12 digits plus ",00" make exactly 15 characters and fit. 13 digits make 16 and are refused.
    QTest::newRow("12 digits fit exactly")
        << QStringLiteral("123456789012") << QStringLiteral("123456789012,00") << true;
    QTest::newRow("13 digits") << QStringLiteral("1234567890123") << QStringLiteral("1234567890123,00")
                               << false;
    QTest::newRow("14 digits") << QStringLiteral("12345678901234") << QStringLiteral("12345678901234,00")
                               << false;
    QTest::newRow("15 digits") << QStringLiteral("999999999999999") << QStringLiteral("999999999999999,00")
                               << false;
    // The decimals are rounded to two before the length is measured, so the shown "1,23" fits.
    QTest::newRow("long decimals fit") << QStringLiteral("1,234567890123") << QStringLiteral("1,23") << true;
    QTest::newRow("12 digits and a decimal")
        << QStringLiteral("123456789012,5") << QStringLiteral("123456789012,50") << true;
}

void TestBiglietti::priceStoredAsShownOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, stored);
    openEditor();
    QTest::keyClicks(w->txtAcquirente, QStringLiteral("Rossi"));
    QTest::keyClicks(w->txtNum, QStringLiteral("1"));
    QTest::keyClicks(w->txtEvento, QStringLiteral("Concerto"));
    QTest::keyClicks(w->txtScritta, QStringLiteral("Teatro"));
    w->txtPrezzo->setFocus();
    QTest::keyClicks(w->txtPrezzo, typed);
    click(w->cmdSalva);
    QCOMPARE(w->txtPrezzo->text(), shown);
    QCOMPARE(m_messages.shown.size(), 1);
    const QByteArray bytes = readBytes(archivePath());
    if (stored) {
        QCOMPARE(m_messages.shown[0].text, kAppended);
        QCOMPARE(bytes.size(), kRecordSize);
        QCOMPARE(fieldsOf(bytes)[5], shown);
        return;
    }
    // A refused price gives a warning, writes nothing and returns the focus to the price. The card
    // also stays unsaved, with an empty position.
    QCOMPARE(m_messages.shown[0].style, MsgStyle::Warning);
    QCOMPARE(m_messages.shown[0].text,
        QStringLiteral(
            "Attenzione: il prezzo indicato è troppo lungo. L'archivio conserva al massimo 15 caratteri "
            "per il prezzo, compresi la virgola e i decimali: indicare un importo più breve."));
    QCOMPARE(bytes.size(), 0);
    QCOMPARE(focused(), w->txtPrezzo);
    QVERIFY(w->lblPosizione->text().isEmpty());

    // A price made short enough is then stored as shown.
    m_messages.shown.clear();
    w->txtPrezzo->selectAll();
    QTest::keyClick(w->txtPrezzo, Qt::Key_Delete);
    QTest::keyClicks(w->txtPrezzo, QStringLiteral("15"));
    click(w->cmdSalva);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown[0].text, kAppended);
    QCOMPARE(fieldsOf(readBytes(archivePath()))[5], QStringLiteral("15,00"));
}

void TestBiglietti::paidBoxFollowsStoredMark()
{
    // Four cards whose paid marks are kSi, empty, kNo and the lower-case "no".
    const QByteArray archive = card(cardTexts(1), kSi) + card(cardTexts(2), QByteArray())
        + card(cardTexts(3), kNo) + card(cardTexts(4), "no");
    openEditor(archive);
    click(w->cmdPrimo);
    QVERIFY(w->chkPagato->isChecked());
    click(w->cmdAvanti); // empty mark: the box stays as it was
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    QVERIFY(w->chkPagato->isChecked());
    click(w->cmdAvanti);
    QVERIFY(!w->chkPagato->isChecked());
    click(w->cmdAvanti); // "no" in lower case is no "No"
    QVERIFY(!w->chkPagato->isChecked());
    // Coming from card 1, which is paid, card 2's empty mark leaves the box checked again.
    click(w->cmdPrimo);
    click(w->cmdAvanti);
    QVERIFY(w->chkPagato->isChecked());

    // The public entry the search windows use follows the same rule.
    w->chkPagato->setChecked(false);
    // A mark "X" unchecks the box. Together with the rows above, this means kSi checks the box, an
    // empty mark keeps it, and any other mark clears it.
    w->loadCard(recordFrom(card(cardTexts(9), "X")), 9);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("9"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 9"));
    QVERIFY(!w->chkPagato->isChecked());
}

void TestBiglietti::archiveFailureIsReported()
{
    // An archive path that is a folder can be neither opened nor created.
    QVERIFY(QDir().mkpath(archivePath()));
    openEditor();
    const QString failure = QStringLiteral(
        "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
        "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.");
    // Each navigation command reports the same error on its own.
    for (QWidget* command : { w->cmdPrimo, w->cmdUltimo, w->cmdAvanti, w->cmdIndietro }) {
        m_messages.shown.clear();
        click(command);
        m_messages.expectOne(MsgStyle::Error, failure);
    }
    m_messages.shown.clear();
    w->txtAcquirente->setText(QStringLiteral("Rossi"));
    w->txtNum->setText(QStringLiteral("1"));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    click(w->cmdSalva);
    m_messages.expectOne(MsgStyle::Error, failure);
    // The failed save leaves the card without a position.
    QCOMPARE(w->lblPosizione->text(), QString());

    // New fails silently and leaves the number empty.
    m_messages.shown.clear();
    w->txtNum->setText(QStringLiteral("5"));
    click(w->cmdNuovo);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(w->txtNum->text(), QString());
}

void TestBiglietti::keyFilters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // Rows: the mobile field keeps only digits, the price field keeps only digits and the comma,
    // and other fields take every character typed.
    QTest::newRow("mobile digits") << QStringLiteral("txtCel") << QStringLiteral("3331234567")
                                   << QStringLiteral("3331234567");
    QTest::newRow("mobile plus blank letters")
        << QStringLiteral("txtCel") << QStringLiteral("+39 333a-b") << QStringLiteral("39333");
    QTest::newRow("mobile comma point")
        << QStringLiteral("txtCel") << QStringLiteral("1,2.3") << QStringLiteral("123");
    QTest::newRow("price digits comma")
        << QStringLiteral("txtPrezzo") << QStringLiteral("12,50") << QStringLiteral("12,50");
    QTest::newRow("price point letters minus blank")
        << QStringLiteral("txtPrezzo") << QStringLiteral("-1 2.5e") << QStringLiteral("125");
    QTest::newRow("other fields take everything")
        << QStringLiteral("txtVia") << QStringLiteral("Via Po, 3/a +") << QStringLiteral("Via Po, 3/a +");
}

void TestBiglietti::keyFilters()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    openEditor();
    auto* edit = w->findChild<QLineEdit*>(field);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), result);

    // Backspace, Delete, Left and Right work in every field.
    edit->setText(QStringLiteral("1234"));
    edit->setCursorPosition(4);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("124"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClicks(edit, QStringLiteral("9"));
    QCOMPARE(edit->text(), QStringLiteral("129"));
}

void TestBiglietti::shortcutsAreSwallowed()
{
    openEditor();
    QApplication::clipboard()->setText(QStringLiteral("777"));
    // In the mobile and price fields, paste, cut and Ctrl+1 are ignored. The text "12" survives a
    // select-all followed by Ctrl+X, and the clipboard's "777" is never pasted.
    for (QLineEdit* edit : { w->txtCel, w->txtPrezzo }) {
        edit->setFocus();
        edit->setText(QStringLiteral("12"));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12"));
    }
    // Elsewhere the shortcuts keep working.
    w->txtVia->setFocus();
    QTest::keyClick(w->txtVia, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txtVia->text(), QStringLiteral("777"));
}

void TestBiglietti::enterRing()
{
    openEditor();
    const QList<QLineEdit*> ring = { w->txtAcquirente, w->txtVia, w->txtCitta, w->txtCel, w->txtNum,
        w->txtPrezzo, w->txtSpettatore, w->txtPosto, w->txtEvento, w->txtLuogo, w->txtScritta, w->txtNote };
    w->txtAcquirente->setFocus();
    for (int i = 0; i < ring.size(); ++i) {
        QCOMPARE(focused(), ring[i]);
        // Return and Enter alternate from one field to the next so both keys are tested. The
        // modulo wraps the last field back to the first.
        QTest::keyClick(ring[i], i % 2 ? Qt::Key_Enter : Qt::Key_Return);
        QCOMPARE(focused(), ring[(i + 1) % ring.size()]);
    }
    QCOMPARE(focused(), w->txtAcquirente); // txtNote led back here, not to the paid box
    for (QLineEdit* f : ring)
        QCOMPARE(f->text(), QString());
}

void TestBiglietti::priceEnterMovesToSpectatorAndNormalises()
{
    openEditor();
    w->txtPrezzo->setFocus();
    QTest::keyClicks(w->txtPrezzo, QStringLiteral("2,675"));
    QTest::keyClick(w->txtPrezzo, Qt::Key_Return);
    QCOMPARE(focused(), w->txtSpettatore);
    // "2,675" gives "2,67", as in the price table: the rounding follows the binary value nearest
    // to the text.
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("2,67"));

    // A price set by a command is shown as stored until the field is entered and left.
    w->txtPrezzo->setText(QStringLiteral("5"));
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("5"));
    // Entering the field and then leaving it for another applies the normal form.
    w->txtPrezzo->setFocus();
    w->txtNote->setFocus();
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("5,00"));
}

void TestBiglietti::fieldLimits()
{
    openEditor();
    const QList<std::pair<QLineEdit*, int>> limits
        = { { w->txtAcquirente, 50 }, { w->txtVia, 120 }, { w->txtCitta, 50 }, { w->txtCel, 15 },
              { w->txtNum, 20 }, { w->txtPrezzo, 15 }, { w->txtSpettatore, 50 }, { w->txtPosto, 50 },
              { w->txtEvento, 50 }, { w->txtLuogo, 120 }, { w->txtScritta, 250 }, { w->txtNote, 250 } };
    for (const auto& [field, limit] : limits) {
        field->setFocus();
        // One character more than the limit is typed, and only the limit must remain.
        QTest::keyClicks(field, QString(limit + 1, QLatin1Char('7')));
        QCOMPARE(field->text().size(), limit);
    }
    // A text set by a command is not cut; it can be shortened but not lengthened by typing.
    const QString long60(60, QLatin1Char('L'));
    w->txtAcquirente->setText(long60);
    QCOMPARE(w->txtAcquirente->text(), long60);
    w->txtAcquirente->setFocus();
    w->txtAcquirente->end(false);
    QTest::keyClicks(w->txtAcquirente, QStringLiteral("x"));
    QCOMPARE(w->txtAcquirente->text(), long60);
    QTest::keyClick(w->txtAcquirente, Qt::Key_Backspace);
    QCOMPARE(w->txtAcquirente->text().size(), 59);

    // The price's own normal form may be longer than what can be typed.
    w->txtPrezzo->clear();
    w->txtPrezzo->setFocus();
    QTest::keyClicks(w->txtPrezzo, QStringLiteral("999999999999999"));
    QTest::keyClick(w->txtPrezzo, Qt::Key_Return);
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("999999999999999,00"));
}

void TestBiglietti::pastingKeepsWhatFits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom"); // -1: the cursor at the end, nothing selected
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    const QString sixty = QStringLiteral("Mario Rossi e famiglia, abbonati della stagione 2026/2027 ABC");
    const QString num = QStringLiteral("AAAAAAAAAABBBBBBBBBB");
    // Sixty characters pasted into a 50-character field keep the first 50, and the cursor ends at
    // 50.
    QTest::newRow("longer than the field")
        << QStringLiteral("txtAcquirente") << QString() << -1 << 0 << sixty << sixty.left(50) << 50;
    QTest::newRow("fits whole") << QStringLiteral("txtAcquirente") << QStringLiteral("Sig. ") << -1 << 0
                                << QStringLiteral("Mario Rossi") << QStringLiteral("Sig. Mario Rossi") << 16;
    // 45 characters leave room for 5, so only "12345" of the 9 pasted characters is kept.
    QTest::newRow("behind a text") << QStringLiteral("txtCitta") << QString(45, QLatin1Char('c')) << -1 << 0
                                   << QStringLiteral("123456789")
                                   << QString(45, QLatin1Char('c')) + QStringLiteral("12345") << 50;
    // Nineteen characters leave one free place in the 20-character number field, so only "x" is
    // inserted at position 10 and the cursor ends at 11.
    QTest::newRow("in the middle") << QStringLiteral("txtNum") << num.left(19) << 10 << 0
                                   << QStringLiteral("xyz") << QStringLiteral("AAAAAAAAAAxBBBBBBBBB") << 11;
    // The 5 selected characters are replaced, which frees 5 places: "12345" goes in and the cursor
    // ends at 10.
    QTest::newRow("over a selection")
        << QStringLiteral("txtNum") << num << 5 << 5 << QStringLiteral("123456789")
        << QStringLiteral("AAAAA12345BBBBBBBBBB") << 10;
    // A full field takes nothing from the paste, and the cursor stays at the end.
    QTest::newRow("full field") << QStringLiteral("txtNum") << num << -1 << 0 << QStringLiteral("xyz") << num
                                << 20;
    QTest::newRow("notes") << QStringLiteral("txtNote") << QString() << -1 << 0
                           << QString(300, QLatin1Char('n')) << QString(250, QLatin1Char('n')) << 250;
}

void TestBiglietti::pastingKeepsWhatFits()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    openEditor();
    auto* edit = w->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setFocus();
    QTest::keyClicks(edit, before);
    // The selection is made with Shift+Right from selectFrom, as a user would make it with the
    // keyboard.
    if (selectFrom >= 0) {
        edit->setCursorPosition(selectFrom);
        for (int i = 0; i < selectLength; ++i)
            QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    }
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
}

void TestBiglietti::focusColours()
{
    openEditor();
    auto colourOf = [](QLineEdit* field) {
        field->setAlignment(Qt::AlignRight); // keep the cursor and text away from the sample point
        // Samples the background near the left edge, at mid-height.
        return field->grab().toImage().pixelColor(3, field->height() / 2);
    };
    w->txtAcquirente->setFocus();
    // The focused field is yellow. txtNote is already #F0F8FF while txtSpettatore, never focused,
    // stays white.
    QCOMPARE(colourOf(w->txtAcquirente), QColor(Qt::yellow));
    QCOMPARE(colourOf(w->txtNote), QColor(0xF0, 0xF8, 0xFF));
    QCOMPARE(colourOf(w->txtSpettatore), QColor(Qt::white));
    w->txtSpettatore->setFocus();
    QCOMPARE(colourOf(w->txtSpettatore), QColor(Qt::yellow));
    // After the focus leaves it, txtAcquirente takes #F0F8FF.
    QCOMPARE(colourOf(w->txtAcquirente), QColor(0xF0, 0xF8, 0xFF));
    const QImage field = w->txtSpettatore->grab().toImage();
    QCOMPARE(field.pixelColor(0, 0), QColor(0x87, 0xCE, 0xEB)); // SkyBlue border
}

void TestBiglietti::hintLine()
{
    openEditor();
    // The line's text when the editor opens on a new card.
    QCOMPARE(w->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QTest::mouseMove(w->cmdSalva, QPoint(10, 10));
    QCOMPARE(w->panInfo->text(), QStringLiteral("Salva la scheda in archivio."));
    // Fields, captions, the position and the buyer's picture have no hint and leave the line.
    for (QWidget* neutral : std::initializer_list<QWidget*> {
             w->txtVia, w->lblCampo002, w->lblPosizione, w->icoAcquirente, w->lblCampo009, w->txtEvento }) {
        QTest::mouseMove(neutral, QPoint(3, 3));
        QVERIFY2(w->panInfo->text() == QStringLiteral("Salva la scheda in archivio."),
            qPrintable(neutral->objectName()));
    }
    QTest::mouseMove(w->imgFoto, QPoint(100, 100));
    QCOMPARE(w->panInfo->text(),
        QStringLiteral("Carica il logo dell'evento selezionando un'immagine di forma quadrata."));
    QTest::mouseMove(w->btnWhatsApp, QPoint(10, 10));
    QCOMPARE(w->panInfo->text(),
        QStringLiteral(
            "Invia all'acquirente un messaggio di WhatsApp a conferma dell'emissione del biglietto."));
    // Some areas clear the line instead of keeping the last hint: the event background, the window
    // background shape and the completed icon.
    QTest::mouseMove(w->bkgEvento, QPoint(2, 2));
    QCOMPARE(w->panInfo->text(), QString());
    QTest::mouseMove(w->chkPagato, QPoint(5, 5));
    QCOMPARE(w->panInfo->text(),
        QStringLiteral("Spunta questa casella per annotare che il biglietto è stato pagato."));
    QTest::mouseMove(w->shpSfondo01, QPoint(400, 540));
    QCOMPARE(w->panInfo->text(), QString());
    QTest::mouseMove(w->cmdEsci, QPoint(10, 10));
    QCOMPARE(w->panInfo->text(), QStringLiteral("Esci da questa schermata di lavoro."));
    QTest::mouseMove(w->icoCompletato, QPoint(10, 10));
    QCOMPARE(w->panInfo->text(), QString());
}

void TestBiglietti::hintTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    const std::pair<const char*, const char*> rows[] = {
        { "cmdNuovo", "Prepara la schermata per la registrazione di una nuova scheda." },
        { "cmdSalva", "Salva la scheda in archivio." },
        { "cmdTrova", "Trova biglietti in archivio." },
        { "cmdAnteprima", "Visualizza l'anteprima di stampa del biglietto corrente." },
        { "cmdStampa", "Stampa il biglietto corrente." },
        { "cmdPrimo", "Visualizza la prima scheda in archivio." },
        { "cmdIndietro", "Visualizza la scheda precedente in archivio." },
        { "cmdAvanti", "Visualizza la scheda successiva in archivio." },
        { "cmdUltimo", "Visualizza l'ultima scheda in archivio." },
        { "cmdExcel", "Esporta i biglietti in archivio in un file di Excel." },
        { "cmdNonPagati", "Visualizza il riepilogo dei biglietti non ancora pagati." },
        { "cmdGuida", "Visualizza la guida in linea." },
        { "cmdEsci", "Esci da questa schermata di lavoro." },
        { "chkPagato", "Spunta questa casella per annotare che il biglietto è stato pagato." },
        { "imgFoto", "Carica il logo dell'evento selezionando un'immagine di forma quadrata." },
        { "btnWhatsApp",
            "Invia all'acquirente un messaggio di WhatsApp a conferma dell'emissione del biglietto." },
    };
    for (const auto& [control, hint] : rows)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(hint);
}

void TestBiglietti::hintTexts()
{
    QFETCH(QString, control);
    QFETCH(QString, hint);
    openEditor();
    // Hovering the background first empties the line, so a hint left over from an earlier move
    // cannot pass for the control's own.
    QTest::mouseMove(w->shpSfondo01, QPoint(400, 540));
    QCOMPARE(w->panInfo->text(), QString());
    QWidget* target = w->findChild<QWidget*>(control);
    QTest::mouseMove(target, QPoint(target->width() / 2, target->height() / 2));
    QCOMPARE(w->panInfo->text(), hint);
}

void TestBiglietti::showingEmptiesTheCardAndReadsDefaults()
{
    const QByteArray three = archiveOf(3);
    // The defaults sit under the section "[Dati Biglietto]", one key per field, and are read when
    // the editor opens.
    QVERIFY(writeBytes(folder() + QStringLiteral("Concerto.ini"),
        QByteArray("[Dati Biglietto]\r\nPrezzo=15,00\r\nEvento=Concerto di "
                   "primavera\r\nLuogo=Orchestra\r\nScritta=Teatro, ore 21\r\n")));
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("Logo_Eventi")));
    QVERIFY(writeBytes(logoPath(1), encoded(plain({ 60, 60 }, Qt::red), "jpeg")));
    openEditor(three);
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("15,00"));
    QCOMPARE(w->txtEvento->text(), QStringLiteral("Concerto di primavera"));
    QCOMPARE(w->txtLuogo->text(), QStringLiteral("Orchestra"));
    QCOMPARE(w->txtScritta->text(), QStringLiteral("Teatro, ore 21"));
    QCOMPARE(w->lblFileIni->text(), folder() + QStringLiteral("Concerto.ini"));
    // The logo of card 1, if its file exists, is shown as the event's picture on opening.
    QVERIFY(alike(w->logoPicture(), plain({ 60, 60 }, Qt::red)));
    QCOMPARE(focused(), w->txtAcquirente);

    // Leave with card 3 on screen; the next opening starts from a clean card.
    click(w->cmdUltimo);
    // Card 3 is odd and therefore paid, so the test also checks that the next opening clears the
    // box.
    QVERIFY(w->chkPagato->isChecked());
    click(w->cmdEsci);
    QVERIFY(!w->isVisible());
    openEditor();
    for (QLineEdit* f : { w->txtAcquirente, w->txtVia, w->txtCitta, w->txtCel, w->txtNum, w->txtSpettatore,
             w->txtPosto, w->txtNote })
        QCOMPARE(f->text(), QString());
    QVERIFY(!w->chkPagato->isChecked());
    QCOMPARE(w->lblPosizione->text(), QString());
    // Card 3's values became the defaults on closing.
    QCOMPARE(w->txtEvento->text(), QStringLiteral("Concerto"));
    QCOMPARE(w->txtScritta->text(), QStringLiteral("Teatro, 01/05/2026 ore 21"));
}

void TestBiglietti::defaultsReadWithoutFirstLogo()
{
    QVERIFY(writeBytes(folder() + QStringLiteral("Concerto.ini"),
        QByteArray("[Dati Biglietto]\r\nPrezzo=15,00\r\nEvento=Concerto di primavera\r\n")));
    // Another event's logo is on screen before.
    w->loadCard(TicketRecord(), 1);
    openEditor();
    // Opening creates the logo folder when it is missing, and the missing first logo brings the
    // placeholder.
    QVERIFY(QFileInfo(folder() + QStringLiteral("Logo_Eventi")).isDir());
    QCOMPARE(w->logoPicture(), TfrmBiglietti::placeholderPicture());
    QCOMPARE(w->txtPrezzo->text(), QStringLiteral("15,00"));
    QCOMPARE(w->txtEvento->text(), QStringLiteral("Concerto di primavera"));
    // Defaults without a key give empty fields.
    QCOMPARE(w->txtLuogo->text(), QString());
    QCOMPARE(w->txtScritta->text(), QString());
}

void TestBiglietti::closingWritesDefaultsAndLeaves()
{
    QVERIFY(writeBytes(folder() + QStringLiteral("Concerto.ini"), QByteArray("[Altro]\r\nChiave=1\r\n")));
    openEditor();
    w->txtPrezzo->setText(QStringLiteral("  15,0"));
    w->txtEvento->setText(QStringLiteral("Concerto di primavera"));
    w->txtLuogo->setText(QStringLiteral("Orchestra"));
    w->txtScritta->setText(QStringLiteral(" Teatro "));
    w->txtPrezzo->setFocus();
    // "  15,0" with "1" typed at its end becomes "  15,01". Closing stores it as "15,01" and the
    // caption " Teatro " as "Teatro", while the other section of the file is kept.
    QTest::keyClicks(w->txtPrezzo, QStringLiteral("1"));
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
    const QByteArray ini = readBytes(folder() + QStringLiteral("Concerto.ini"));
    QVERIFY2(ini.contains("[Altro]\r\nChiave=1\r\n"), ini.constData());
    QVERIFY2(ini.contains("[Dati Biglietto]\r\nPrezzo=15,01\r\nEvento=Concerto di "
                          "primavera\r\nLuogo=Orchestra\r\nScritta=Teatro\r\n"),
        ini.constData());
}

void TestBiglietti::closingWithUnwritableDefaultsStillLeaves()
{
    // A folder where the file should be: the file cannot be written.
    const QString ini = folder() + QStringLiteral("Concerto.ini");
    QVERIFY(QDir().mkpath(ini));
    openEditor();
    w->txtPrezzo->setText(QStringLiteral("15,00"));
    click(w->cmdEsci);
    QVERIFY(!w->isVisible());
    // The write failure is reported as an error, but the window closes anyway.
    m_messages.expectOne(MsgStyle::Error, QStringLiteral("Unable to write to ") + ini);
}

void TestBiglietti::closingShowsTheStartWindow()
{
    // The editor as the program wires it to the start window.
    ProgramWindows program(folder());
    // ProgramWindows builds the windows as the program connects them, so this test exercises the
    // real link from the editor back to the start window.
    TfrmAvvio* start = program.windows().frmAvvio;
    TfrmBiglietti* editor = program.windows().frmBiglietti;
    const auto open = [&] {
        editor->openEvent(archivePath(), QStringLiteral("Concerto"));
        editor->show();
    };
    open();
    // Showing the editor hides the start window.
    QVERIFY(!start->isVisible());
    click(editor->cmdEsci);
    QVERIFY(start->isVisible());
    QVERIFY(start->isMaximized());
    QVERIFY(!editor->isVisible());
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("Concerto.ini")));

    // The close box does the same.
    start->hide();
    open();
    editor->txtEvento->setText(QStringLiteral("Recita"));
    editor->close();
    QVERIFY(start->isVisible());
    QVERIFY(!editor->isVisible());
    // Closing with the close box also writes the defaults, here the edited event.
    QVERIFY(readBytes(folder() + QStringLiteral("Concerto.ini")).contains("Evento=Recita\r\n"));
}

void TestBiglietti::stateLabelsOnlyShowTheState()
{
    // What the labels say is never taken back as the editor's state: the next card follows
    // the card on screen, in the event that was opened.
    const QByteArray five = archiveOf(5);
    openEditor(five);
    QVERIFY(w->loadCardAt(2));
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("2"));
    w->lblPosizione->setText(QStringLiteral("4"));
    w->lblFile->setText(folder() + QStringLiteral("Altro.eve"));
    // Moving from card 2 still reaches card 3 even though the label said "4", and the archive
    // changed in lblFile is never opened or created.
    click(w->cmdAvanti);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(w->txtAcquirente->text(), QStringLiteral("Acquirente 3"));
    QCOMPARE(w->archivePath(), archivePath());
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Altro.eve")));
}

void TestBiglietti::logoFilesNamedByPosition()
{
    const QByteArray nine = archiveOf(9);
    openEditor(nine);
    QVERIFY(writeBytes(folder() + QStringLiteral("logo.jpg"), encoded(plain({ 80, 80 }, Qt::blue), "jpeg")));
    m_harness->chosenLogo = folder() + QStringLiteral("logo.jpg");
    click(w->cmdNuovo);
    // Nine cards, so the new card is number 10 and its logo file is named after position 10.
    QCOMPARE(w->txtNum->text(), QStringLiteral("10"));
    click(w->imgFoto);
    w->txtAcquirente->setText(QStringLiteral("Verdi"));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    click(w->cmdSalva);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("10"));
    // The stored logo is JPEG data, and the name does not carry the number padded to three digits.
    QVERIFY(readBytes(logoPath(10)).startsWith(QByteArray("\xFF\xD8", 2)));
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("Logo_Eventi/Concerto_Foto_010.jpg")));

    // A saved card without a chosen logo stores what is shown: here the inherited one.
    click(w->cmdNuovo);
    w->txtAcquirente->setText(QStringLiteral("Neri"));
    click(w->cmdSalva);
    QImage eleventh;
    QVERIFY(eleventh.load(logoPath(11), "jpeg"));
    // The new card without a chosen picture stores the logo it inherited from the card before.
    QVERIFY(alike(eleventh, plain({ 80, 80 }, Qt::blue)));

    // Showing a card brings its own logo, or the placeholder when it has none.
    click(w->cmdPrimo);
    QCOMPARE(w->logoPicture(), TfrmBiglietti::placeholderPicture());
    click(w->cmdUltimo);
    QVERIFY(alike(w->logoPicture(), plain({ 80, 80 }, Qt::blue)));
}

void TestBiglietti::bitmapLogoStoredAsJpeg()
{
    openEditor();
    const QString bmp = folder() + QStringLiteral("logo.bmp");
    QVERIFY(writeBytes(bmp, encoded(plain({ 300, 200 }, Qt::green), "bmp")));
    m_harness->chosenLogo = bmp;
    click(w->imgFoto);
    // A chosen picture is shown at its own size, not scaled to the 244-pixel box.
    QCOMPARE(w->logoPicture().size(), QSize(300, 200));
    w->txtAcquirente->setText(QStringLiteral("Rossi"));
    w->txtNum->setText(QStringLiteral("1"));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    click(w->cmdSalva);
    const QByteArray stored = readBytes(logoPath(1));
    // The bitmap file is stored as JPEG data, keeping its 300x200 size.
    QVERIFY(stored.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    QImage back;
    QVERIFY(back.loadFromData(stored, "jpeg"));
    QCOMPARE(back.size(), QSize(300, 200)); // the picture's own size, not the 244 box
}

void TestBiglietti::unchangedLogoCarriedOverByteForByte()
{
    // Stored logos written by another encoder, at another quality and with a comment: any
    // decoding and encoding again would change their bytes.
    const auto fine = [](const QImage& image, const QByteArray& comment) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // A quality and a text comment different from the editor's own writer, so any re-encoding
        // would change the bytes.
        writer.setQuality(97);
        writer.setText(QStringLiteral("Description"), QString::fromLatin1(comment));
        writer.write(image);
        return bytes;
    };
    QImage gradient(120, 120, QImage::Format_RGB32);
    // A gradient, rather than a plain colour, makes the encoded bytes depend on every pixel.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            gradient.setPixelColor(x, y, QColor(x * 2, y * 2, (x + y) % 256));
    const QByteArray first = fine(gradient, "primo");
    const QByteArray second = fine(gradient.mirrored(), "secondo");
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("Logo_Eventi")));
    QVERIFY(writeBytes(logoPath(1), first));
    QVERIFY(writeBytes(logoPath(2), second));
    const QByteArray two = archiveOf(2);
    openEditor(two);

    // Showing and saving stored cards, unchanged and changed.
    click(w->cmdPrimo);
    click(w->cmdSalva);
    w->txtNote->setText(QStringLiteral("Cambiata"));
    click(w->cmdSalva);
    click(w->cmdUltimo);
    click(w->cmdSalva);
    click(w->cmdSalva);
    // Both logos are unchanged byte for byte after saving cards that were unchanged and cards that
    // were changed.
    QCOMPARE(readBytes(logoPath(1)), first);
    QCOMPARE(readBytes(logoPath(2)), second);

    // A new card takes the logo of the card shown before it, as it is.
    click(w->cmdNuovo);
    w->txtAcquirente->setText(QStringLiteral("Rossi"));
    click(w->cmdSalva);
    QCOMPARE(w->lblPosizione->text(), QStringLiteral("3"));
    // The new card 3 gets an exact copy of logo 2, and logo 2 itself stays as it was.
    QCOMPARE(readBytes(logoPath(3)), second);
    QCOMPARE(readBytes(logoPath(2)), second);

    // Only a newly chosen picture is encoded; saved again, it stays as first written.
    const QString bmp = folder() + QStringLiteral("nuovo.bmp");
    QVERIFY(writeBytes(bmp, encoded(gradient.mirrored(Qt::Horizontal), "bmp")));
    m_harness->chosenLogo = bmp;
    click(w->imgFoto);
    click(w->cmdSalva);
    const QByteArray chosen = readBytes(logoPath(3));
    QVERIFY(chosen.startsWith(QByteArray("\xFF\xD8\xFF", 3)));
    // A newly chosen bitmap is encoded, so its bytes differ from logo 2.
    QVERIFY(chosen != second);
    click(w->cmdSalva);
    click(w->cmdPrimo);
    click(w->cmdUltimo);
    click(w->cmdSalva);
    // Saving again and moving back and forth leaves the chosen logo exactly as it was first
    // written.
    QCOMPARE(readBytes(logoPath(3)), chosen);
    QCOMPARE(readBytes(logoPath(1)), first);
    QCOMPARE(readBytes(logoPath(2)), second);
}

void TestBiglietti::logoDialogAndItsFailures()
{
    openEditor();
    const QString good = folder() + QStringLiteral("good.jpg");
    QVERIFY(writeBytes(good, encoded(plain({ 50, 50 }, Qt::magenta), "jpeg")));

    m_harness->chosenLogo = good;
    click(w->imgFoto);
    // The dialog's caption and filter are recorded as one text, with a bar between them.
    QCOMPARE(m_harness->logoDialogs,
        QStringList { QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap.|"
                                     "Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)") });
    const QImage chosen = w->logoPicture();
    QVERIFY(alike(chosen, plain({ 50, 50 }, Qt::magenta)));

    // Cancelling leaves the picture.
    m_harness->chosenLogo.clear();
    click(w->imgFoto);
    QCOMPARE(w->logoPicture(), chosen);

    // A file that is no picture, or too large to load, leaves the picture too.
    const QString broken = folder() + QStringLiteral("broken.jpg");
    QVERIFY(writeBytes(broken, QByteArray(2000, 'x')));
    m_harness->chosenLogo = broken;
    click(w->imgFoto);
    QCOMPARE(w->logoPicture(), chosen);

    QByteArray huge = encoded(plain({ 8, 8 }, Qt::black), "jpeg");
    // Finds the frame header marker, so the bytes that follow it can be overwritten.
    const qsizetype sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(sof > 0);
    huge[sof + 5] = char(0x75); // height 30000
    huge[sof + 6] = char(0x30);
    huge[sof + 7] = char(0x75); // width 30000
    huge[sof + 8] = char(0x30);
    const QString hugePath = folder() + QStringLiteral("huge.jpg");
    QVERIFY(writeBytes(hugePath, huge));
    m_harness->chosenLogo = hugePath;
    click(w->imgFoto);
    QCOMPARE(w->logoPicture(), chosen);
    // The oversized picture is refused without closing the window.
    QVERIFY(w->isVisible());

    // A file that cannot be opened brings the placeholder.
    m_harness->chosenLogo = folder() + QStringLiteral("gone.jpg");
    click(w->imgFoto);
    QCOMPARE(w->logoPicture(), TfrmBiglietti::placeholderPicture());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestBiglietti::deletedLogoBringsPlaceholder()
{
    const QByteArray two = archiveOf(2);
    QVERIFY(QDir().mkpath(folder() + QStringLiteral("Logo_Eventi")));
    QVERIFY(writeBytes(logoPath(1), encoded(plain({ 40, 40 }, Qt::red), "jpeg")));
    QVERIFY(writeBytes(logoPath(2), encoded(plain({ 40, 40 }, Qt::blue), "jpeg")));
    openEditor(two);
    click(w->cmdUltimo);
    QVERIFY(alike(w->logoPicture(), plain({ 40, 40 }, Qt::blue)));
    QVERIFY(QFile::remove(logoPath(1)));
    click(w->cmdPrimo);
    // Logo 1 was deleted after the editor opened, so showing card 1 brings the placeholder without
    // any message.
    QCOMPARE(w->logoPicture(), TfrmBiglietti::placeholderPicture());
    QVERIFY(m_messages.shown.isEmpty());
}

void TestBiglietti::whatsAppChecksInOrder_data()
{
    // Rows: the mobile, the ticket number, the event and the caption are checked in that order.
    // The first empty one gets the warning and the focus.
    QTest::addColumn<QStringList>("texts"); // mobile, number, event, place-date-time
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString head
        = QStringLiteral("Attenzione: per inviare il messaggio tramite WhatsApp è necessario indicare ");
    QTest::newRow("all empty") << QStringList { {}, {}, {}, {} }
                               << head + QStringLiteral("il numero di cellulare dell'acquirente.")
                               << QStringLiteral("txtCel");
    QTest::newRow("number") << QStringList { QStringLiteral("333"), QStringLiteral("  "), {}, {} }
                            << head + QStringLiteral("il numero del biglietto.") << QStringLiteral("txtNum");
    QTest::newRow("event") << QStringList { QStringLiteral("333"), QStringLiteral("1"), {},
        QStringLiteral("T") }
                           << head + QStringLiteral("il nome dell'evento.") << QStringLiteral("txtEvento");
    QTest::newRow("place") << QStringList { QStringLiteral("333"), QStringLiteral("1"), QStringLiteral("E"),
        {} } << head + QStringLiteral("il luogo, la data e l'ora di inizio dell'evento.")
                           << QStringLiteral("txtScritta");
}

void TestBiglietti::whatsAppChecksInOrder()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    openEditor();
    w->txtCel->setText(texts[0]);
    w->txtNum->setText(texts[1]);
    w->txtEvento->setText(texts[2]);
    w->txtScritta->setText(texts[3]);
    click(w->btnWhatsApp);
    m_messages.expectOne(MsgStyle::Warning, message);
    QCOMPARE(focused()->objectName(), focus);
    // A refused send opens no link.
    QVERIFY(m_messages.opened.isEmpty());
}

void TestBiglietti::whatsAppLinkCarriesEveryCharacter()
{
    openEditor();
    // The mobile number is trimmed before it goes into the address.
    w->txtCel->setText(QStringLiteral(" 3331234567 "));
    w->txtNum->setText(QStringLiteral("#12"));
    w->txtPrezzo->setText(QStringLiteral("15,00"));
    w->txtEvento->setText(QStringLiteral("Rock & Jazz"));
    w->txtScritta->setText(QStringLiteral("Città? 1+1"));
    click(w->btnWhatsApp);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(m_messages.opened.size(), 1);
    const QString link = m_messages.opened[0];
    const QString prefix = QStringLiteral("https://web.whatsapp.com/send?phone=3331234567&text=");
    QVERIFY2(link.startsWith(prefix), qPrintable(link));
    // Only one "&" (the one before text=), no "#", "?" or "+" outside the address's own.
    QCOMPARE(link.count(QLatin1Char('&')), 1);
    QCOMPARE(link.count(QLatin1Char('#')), 0);
    QCOMPARE(link.count(QLatin1Char('?')), 1);
    QCOMPARE(link.count(QLatin1Char('+')), 0);
    QCOMPARE(link.count(QLatin1Char(' ')), 0);
    const QString text
        = QString::fromUtf8(QByteArray::fromPercentEncoding(link.mid(prefix.size()).toLatin1()));
    // The buyer and seat fields are empty, so the sentence keeps their places blank.
    QCOMPARE(text,
        QStringLiteral(
            "La informiamo che è stato emesso il biglietto n. #12 del prezzo di euro 15,00 per l'evento "
            "Rock & Jazz che si terrà presso Città? 1+1. Il biglietto è intestato a "
            " a cui è stato assegnato il seguente posto: "));
    // The link is a valid address whose query gives back the pieces.
    const QUrl url(link, QUrl::StrictMode);
    QVERIFY(url.isValid());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("phone")), QStringLiteral("3331234567"));
    QCOMPARE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
    QCOMPARE(w->txtNum->text(), QStringLiteral("#12")); // the card is not changed
}

void TestBiglietti::helpShowsEditorParagraphs()
{
    openEditor();
    QString title, text;
    onNextModal<TfrmGuida>(w, [&](TfrmGuida* help) {
        title = help->lblTitolo->text();
        text = help->txtGuida->text();
        // Rejecting the help window ends its modal run, so the click below returns.
        help->reject();
    });
    click(w->cmdGuida);
    QCOMPARE(title, QStringLiteral("Gestione biglietti"));
    const QStringList paragraphs = startHelpParagraphs();
    QVERIFY(paragraphs.size() >= 15);
    // The editor's help is paragraphs 5 to 14 of the start help, ten in all, joined by two CR-LF
    // pairs.
    QCOMPARE(text, paragraphs.mid(5, 10).join(QStringLiteral("\r\n\r\n")));
}

// Opening an event copies its archive and defaults silently; opening it again unchanged adds
// no copy, and a card saved in between makes the next opening copy again.
void TestBiglietti::openingTakesSafetyCopyOfChangedArchive()
{
    const QByteArray two = archiveOf(2);
    const QByteArray ini("[Dati Biglietto]\r\nPrezzo=15,00\r\n");
    QVERIFY(writeBytes(folder() + QStringLiteral("Concerto.ini"), ini));
    openEditor(two);
    QVERIFY(m_messages.shown.isEmpty());
    const QDir copies(folder() + QStringLiteral("Copie_Sicurezza"));
    QStringList names = copies.entryList(QDir::Files, QDir::Name);
    // One copy of the archive and one of the defaults file, both of them made silently. In name
    // order the archive copy comes first.
    QCOMPARE(names.size(), 2);
    QVERIFY(names[0].startsWith(QStringLiteral("Concerto_")) && names[0].endsWith(QStringLiteral(".eve")));
    QCOMPARE(readBytes(copies.filePath(names[0])), two);
    QCOMPARE(readBytes(copies.filePath(names[1])), ini);

    w->hide();
    openEditor();
    // Opening an unchanged archive adds no copy.
    QCOMPARE(copies.entryList(QDir::Files).size(), 2);

    // Seconds apart in the copies' names.
    QTest::qWait(1100);
    w->txtAcquirente->setText(QStringLiteral("Nuovo"));
    w->txtNum->setText(QStringLiteral("3"));
    w->txtEvento->setText(QStringLiteral("Concerto"));
    w->txtScritta->setText(QStringLiteral("Teatro"));
    click(w->cmdSalva);
    w->hide();
    openEditor();
    // Only the archive copies are listed: the first copy and the new one, which holds the 3
    // records after the save.
    names = copies.entryList({ QStringLiteral("*.eve") }, QDir::Files, QDir::Name);
    QCOMPARE(names.size(), 2);
    QCOMPARE(readBytes(copies.filePath(names[1])), readBytes(archivePath()));
    QCOMPARE(readBytes(copies.filePath(names[1])).size(), 3 * kRecordSize);
    // The only message is the save's own.
    QCOMPARE(m_messages.shown.size(), 1); // the save's own message, nothing about copies
}

QTEST_MAIN(TestBiglietti)
#include "tst_biglietti.moc"
