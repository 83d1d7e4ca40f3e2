// The unpaid-list window driven as a user drives it, on archives built byte by byte.

#include "StatusStrip.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"
#include "kit/OpenURL.h"
#include "report/ReportUi.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/SummaryListModel.h"
#include "support/EditorHarness.h"
#include "support/Files.h"
#include "support/ListWindows.h"
#include "support/MessageRecorder.h"
#include "support/Modals.h"
#include "support/RecordBytes.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

using namespace RecordBytes;

// Qt Test case for the unpaid-list window: each private slot is a test function, and each _data
// slot feeds rows to the function of the same name.
class TestRiepDaPagare : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each test's checks on m_messages see only
    // what that test caused.
    void init() { m_messages.clear(); }
    void layout();
    void listsUnpaidInArchiveOrder();
    void everyCardPaid();
    void unreadableArchiveIsSilent();
    void findInList();
    void reloadLoadsClickedCard();
    void keyboardOnly();
    void closingEmptiesList();
    void totalStillDue_data();
    void totalStillDue();
    void longestTotalFits();
    void editorUnpaidCommandOpensWindow();
    void paymentReminder_data();
    void paymentReminder();
    void reminderCommandPlace();

private:
    // Read by the tests through shown (message boxes, with style and text), opened (links passed
    // on to be opened) and expectOne.
    MessageRecorder m_messages;
};

void TestRiepDaPagare::layout()
{
    ShownList<EditorUnpaidWindow> list;
    auto& [f, w] = list;
    // Waits for activation before the focus checks, since QApplication::focusWidget is only set in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral(" Riepilogo biglietti non pagati"));
    QCOMPARE(w.size(), QSize(862, 560));
    QCOMPARE(w.panContainer->size(), QSize(833, 529));
    QCOMPARE(w.icoIstruzioni01->geometry(), QRect(8, 67, 645, 31));
    QCOMPARE(w.lblRigo03->text(),
        QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"));
    QCOMPARE(w.btnStampa->text(), QStringLiteral("Stampa"));
    QCOMPARE(w.btnChiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(w.btnTrova->text(), QStringLiteral("Trova"));
    // The search window's count label and marker are not here.
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblTrovate")));
    QVERIFY(!w.findChild<QLabel*>(QStringLiteral("lblMemory")));

    // Focus starts in the find box; tab order: find box, list, Stampa, Trova, Chiudi.
    QCOMPARE(QApplication::focusWidget(), w.txtTrova);
    // Each step presses Tab on the widget holding focus and expects focus on the next one, so a
    // change in the tab order fails at the first pair out of place.
    const QList<QWidget*> order = { w.txtTrova, w.lstRecords, w.btnStampa, w.btnTrova, w.btnChiudi };
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(order[i], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }
}

void TestRiepDaPagare::listsUnpaidInArchiveOrder()
{
    QByteArray archive;
    // Only an exact "No" mark counts as unpaid: card 2 is marked paid, card 3 has an empty mark
    // and card 4 a lower-case "no". So cards 1 and 5 are listed, in archive order, even though
    // Alba sorts before Zeta.
    archive += record({ { Num, "1" }, { Acquirente, "Zeta" }, { Pagato, kNo } });
    archive += record({ { Num, "2" }, { Acquirente, "Anna" }, { Pagato, kSi } });
    archive += record({ { Num, "3" }, { Acquirente, "Bruno" } }); // no mark at all
    archive += record({ { Num, "4" }, { Acquirente, "Carla" }, { Pagato, "no" } });
    archive += record({ { Num, "5" }, { Acquirente, "Alba" }, { Cel, "3471112223" }, { Spettatore, "Ugo" },
        { Posto, "B7" }, { Prezzo, "20,00" }, { Pagato, kNo } });
    ShownList<EditorUnpaidWindow> list(archive);
    auto& [f, w] = list;

    // Positions count archive records from 1, so the fifth card is 5 even with three unlisted
    // cards before it.
    QCOMPARE(listedPositions(w), (QList<qint64> { 1, 5 }));
    const auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    // Unpaid layout traced: the number is padded to 12 ("5" + 11 blanks), the buyer to 26 after a
    // two-blank gap ("Alba" + 22), the mobile to 15 (10 + 5), the spectator to 28 (3 + 25) and the
    // seat to 15 (2 + 13). The price comes last and unpadded, after the euro sign U+20AC.
    QCOMPARE(w.lstRecords->model()->index(1, 0).data().toString(),
        QStringLiteral("Biglietto n. 5") + blanks(11) + QStringLiteral("  Alba") + blanks(22)
            + QStringLiteral("  Cel. 3471112223") + blanks(5) + QStringLiteral("  Per: Ugo") + blanks(25)
            + QStringLiteral("  Posto: B7") + blanks(13) + QStringLiteral("  Prezzo: ") + QChar(0x20AC)
            + QStringLiteral(" 20,00"));
    QVERIFY(m_messages.shown.isEmpty());
}

// The money still due: only the listed cards' prices, exact to the cent, with the prices that
// could not be read counted and said.
void TestRiepDaPagare::totalStillDue_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("text");
    // Cards 1, 3 and 4 are unpaid: 1.000,00 + 234,50 + 0,10 = 1.234,60, with "234,5" read as
    // 234,50. Card 2's 999,99 is paid and left out, and the dot groups thousands both in the price
    // read and in the total written.
    QTest::newRow("sum with thousands")
        << record({ { Num, "1" }, { Prezzo, "1.000,00" }, { Pagato, kNo } })
            + record({ { Num, "2" }, { Prezzo, "999,99" }, { Pagato, kSi } })
            + record({ { Num, "3" }, { Prezzo, "234,5" }, { Pagato, kNo } })
            + record({ { Num, "4" }, { Prezzo, "0,10" }, { Pagato, kNo } })
        << QString::fromUtf8("Biglietti non pagati: 3 – Totale da incassare: € 1.234,60");
    // "abc" counts as unreadable but an empty price does not, while all three unpaid cards still
    // count in the first figure.
    QTest::newRow("one unreadable, one empty")
        << record({ { Num, "1" }, { Prezzo, "15,00" }, { Pagato, kNo } })
            + record({ { Num, "2" }, { Prezzo, "abc" }, { Pagato, kNo } })
            + record({ { Num, "3" }, { Pagato, kNo } })
        << QString::fromUtf8(
               "Biglietti non pagati: 3 – Totale da incassare: € 15,00 – Prezzi non leggibili: 1");
    // "12.50" is unreadable just like "dieci", so nothing is added and the total stays 0,00.
    QTest::newRow("two unreadable") << record({ { Num, "1" }, { Prezzo, "12.50" }, { Pagato, kNo } })
            + record({ { Num, "2" }, { Prezzo, "dieci" }, { Pagato, kNo } })
                                    << QString::fromUtf8(
                                           "Biglietti non pagati: 2 – Totale da incassare: € 0,00 – "
                                           "Prezzi non leggibili: 2");
    // With no unpaid card, the count and the total still show as zero, and the unreadable part is
    // left out when its count is zero.
    QTest::newRow("nothing due") << record({ { Num, "1" }, { Prezzo, "10,00" },
        { Pagato, kSi } }) << QString::fromUtf8("Biglietti non pagati: 0 – Totale da incassare: € 0,00");
}

void TestRiepDaPagare::totalStillDue()
{
    QFETCH(QByteArray, archive);
    QFETCH(QString, text);
    ShownList<EditorUnpaidWindow> list(archive);
    auto& [f, w] = list;
    QCOMPARE(w.lblTotale->text(), text);
    // In the status strip under the bottom row, whole, covering no control.
    QVERIFY(w.lblTotale->isVisible());
    // placedInStrip requires the label to lie between 535 and 557 down and 22 and 840 across, in
    // window coordinates, and to overlap no neighbouring control. fits requires the text to take
    // one line whose width and height fit the label's contents rect.
    QVERIFY(StatusStrip::placedInStrip(w, w.lblTotale));
    QVERIFY(StatusStrip::fits(w.lblTotale, text));
    QVERIFY(m_messages.shown.isEmpty());
}

// The longest money line a big season gives still shows whole in the strip.
void TestRiepDaPagare::longestTotalFits()
{
    ShownList<EditorUnpaidWindow> list;
    auto& [f, w] = list;
    Money::Total due;
    // add returns whether the price was read. The largest amount taken here has eight digits
    // before the decimals, with two dot groups.
    QVERIFY(due.add(QStringLiteral("99.999.999,99")));
    // Adding "?" 100000 times gives the unreadable part a six-digit count as well.
    for (int i = 0; i < 100000; ++i)
        due.add(QStringLiteral("?"));
    // unpaidText builds the money line from a card count and a total, so the widest line is
    // checked without a 100000-card archive.
    QVERIFY(StatusStrip::fits(w.lblTotale, ListTotals::unpaidText(100000, due)));
}

void TestRiepDaPagare::everyCardPaid()
{
    ShownList<EditorUnpaidWindow> list(
        record({ { Num, "1" }, { Pagato, kSi } }) + record({ { Num, "2" }, { Pagato, kSi } }));
    auto& [f, w] = list;
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    // Trova on an empty list gives one plain message instead of a search.
    QTest::keyClicks(w.txtTrova, QStringLiteral("1"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    m_messages.expectOne(
        MsgStyle::Plain, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestRiepDaPagare::unreadableArchiveIsSilent()
{
    EditorHarness f;
    f.chooseEvent();
    // A folder at the archive's path means the archive can't be read as a file. The window must
    // still open, with an empty list and no message box.
    QVERIFY(QDir().mkpath(f.archivePath())); // a folder where the archive should be
    EditorUnpaidWindow w(f.editor());
    w.show();
    QVERIFY(w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    QVERIFY(m_messages.shown.isEmpty());
}

void TestRiepDaPagare::findInList()
{
    QByteArray archive;
    for (const char* buyer : { "Anna Rossi", "Bruno Verdi", "Carla Rossi", "Dario Neri" })
        archive += record({ { Acquirente, buyer }, { Pagato, kNo } });
    ShownList<EditorUnpaidWindow> list(archive);
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // The search text is lower-case while both buyers are written "Rossi", so finding ignores
    // case.
    QTest::keyClicks(w.txtTrova, QStringLiteral("rossi"));
    // Enter in the find box only moves focus to Trova and does not search. Each later click then
    // finds the next match.
    QTest::keyClick(w.txtTrova, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), w.btnTrova);
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 0);
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    // Each Trova click moves to the next matching row after the chosen one: row 0, then row 2,
    // then back to row 0.
    QCOMPARE(selectedRow(w.lstRecords), 2);
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 0);
    w.txtTrova->setText(QStringLiteral("BIANCHI"));
    // A text with no match leaves the chosen row where it was.
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 0);
    // Showing again forgets the remembered text: "rossi" is a new search from the top.
    w.hide();
    w.show();
    QCOMPARE(w.txtTrova->text(), QString());
    w.lstRecords->setCurrentIndex(w.lstRecords->model()->index(3, 0));
    w.txtTrova->setText(QStringLiteral("rossi"));
    QTest::mouseClick(w.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(w.lstRecords), 0);
}

void TestRiepDaPagare::reloadLoadsClickedCard()
{
    // An unpaid card and a later paid one give the same line; only the unpaid one is listed,
    // and a double-click loads that very card, not the later paid twin.
    EditorHarness f;
    f.chooseEvent();
    // Both twins share buyer, number, price and event, so their summary lines are equal; only the
    // note tells which one was loaded.
    const auto twin = [](const QByteArray& paid, const QByteArray& note) {
        return record({ { Acquirente, "Mario Rossi" }, { Num, "12" }, { Prezzo, "15,00" }, { Note, note },
            { Evento, "Concerto" }, { Pagato, paid } });
    };
    // Record 1 is paid, record 2 is the unpaid twin and record 3 the paid twin, so the single
    // listed entry is position 2.
    QVERIFY(writeBytes(f.archivePath(),
        record({ { Num, "1" }, { Pagato, kSi } }) + twin(kNo, "da pagare") + twin(kSi, "pagato")));
    // Pagato is checked first, so the load must clear it from card 2's "No" mark.
    f.editor()->chkPagato->setChecked(true);
    EditorUnpaidWindow w(f.editor());
    w.show();
    QCOMPARE(listedPositions(w), (QList<qint64> { 2 }));
    doubleClickRow(w.lstRecords, 0);

    // A double-click closes the window and also empties its list.
    QVERIFY(!w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    // lblPosizione shows the archive position of the loaded card, here the unpaid twin, as its
    // note confirms.
    QCOMPARE(f.editor()->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(f.editor()->txtNote->text(), QStringLiteral("da pagare"));
    QCOMPARE(f.editor()->txtAcquirente->text(), QStringLiteral("Mario Rossi"));
    QCOMPARE(f.editor()->txtEvento->text(), QStringLiteral("Concerto"));
    QVERIFY(!f.editor()->chkPagato->isChecked());
    QCOMPARE(f.editor()->logoPicture(), TfrmBiglietti::placeholderPicture());
}

void TestRiepDaPagare::keyboardOnly()
{
    // Type, Enter to reach Trova, Enter to find, then Enter on the found entry loads it. No
    // Enter ever prints: the dialog has no default button.
    EditorHarness f;
    f.chooseEvent();
    QByteArray archive;
    for (const char* buyer : { "Anna Rossi", "Bruno Verdi", "Carla Rossi" })
        archive += record({ { Acquirente, buyer }, { Pagato, kNo } });
    QVERIFY(writeBytes(f.archivePath(), archive));
    bool printAsked = false;
    // The handler notes any print request and returns false, so a request that does happen prints
    // nothing and only fails the check below.
    ReportUi::setPrintDialogHandler([&](QPrinter&) {
        printAsked = true;
        return false;
    });
    EditorUnpaidWindow w(f.editor());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(w.txtTrova, QStringLiteral("verdi"));
    // Return, like Enter in findInList, moves focus from the find box to Trova.
    QTest::keyClick(w.txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.btnTrova);
    // Return on the focused Trova button searches: "verdi" finds row 1, and the window stays open.
    QTest::keyClick(w.btnTrova, Qt::Key_Return);
    QCOMPARE(selectedRow(w.lstRecords), 1);
    QVERIFY(w.isVisible());
    // Return on the list loads the chosen card (position 2, Bruno Verdi) and closes the window.
    QTest::keyClick(w.lstRecords, Qt::Key_Return);
    // The handler is cleared before the checks: a failing QVERIFY returns at once and would
    // otherwise leave a handler holding a reference to the local printAsked.
    ReportUi::setPrintDialogHandler({});
    QVERIFY(!printAsked);
    QVERIFY(!w.isVisible());
    QCOMPARE(f.editor()->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(f.editor()->txtAcquirente->text(), QStringLiteral("Bruno Verdi"));
}

void TestRiepDaPagare::closingEmptiesList()
{
    ShownList<EditorUnpaidWindow> list(record({ { Num, "1" }, { Pagato, kNo } }));
    auto& [f, w] = list;
    QCOMPARE(w.lstRecords->model()->rowCount(), 1);
    // Chiudi hides the window and empties its list.
    QTest::mouseClick(w.btnChiudi, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.lstRecords->model()->rowCount(), 0);
    // Shown again, the list is built afresh.
    w.show();
    QCOMPARE(w.lstRecords->model()->rowCount(), 1);
}

void TestRiepDaPagare::editorUnpaidCommandOpensWindow()
{
    EditorHarness f;
    f.chooseEvent();
    QVERIFY(writeBytes(f.archivePath(),
        record({ { Num, "1" }, { Pagato, kSi } }) + record({ { Num, "2" }, { Pagato, kNo } })));
    // listed starts at -1 and modal at false, so both checks fail if the callback never runs.
    int listed = -1;
    bool modal = false;
    // The callback checks that the window is modal and a child of the editor, and counts its rows
    // (only card 2 is unpaid, so 1). It then closes the window with Chiudi.
    onNextModal<TfrmRiepDaPagare>(this, [&](TfrmRiepDaPagare* w) {
        modal = w->isModal() && w->parent() == f.editor();
        listed = w->lstRecords->model()->rowCount();
        QTest::mouseClick(w->btnChiudi, Qt::LeftButton);
    });
    QTest::mouseClick(f.editor()->cmdNonPagati, Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(listed, 1);
    // After closing, no TfrmRiepDaPagare is left among the editor's children.
    QVERIFY(f.editor()->findChildren<TfrmRiepDaPagare*>().isEmpty());
}

// "Promemoria WhatsApp": the chosen entry's buyer gets a link whose text, decoded, is the
// reminder; without a choice or a mobile number a warning says what is missing.
void TestRiepDaPagare::paymentReminder_data()
{
    QTest::addColumn<int>("row"); // -1: nothing chosen
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    // Rows are list rows, not archive records: the "Paid" card is not listed, so row 0 is Rossi
    // Mario, row 1 Senza Cellulare and row 2 Bianchi Anna.
    QTest::newRow("nothing chosen")
        << -1
        << QStringLiteral("Attenzione: selezionare nell'elenco il biglietto per cui inviare il promemoria.")
        << QString() << QString();
    QTest::newRow("no mobile number")
        << 1
        << QString::fromUtf8("Attenzione: per inviare il promemoria tramite WhatsApp è necessario che nella "
                             "scheda sia indicato il numero di cellulare dell'acquirente.")
        << QString() << QString();
    // "1.234,5" is written as 1.234,50 and the seat follows the event in parentheses. The event
    // and seat hold &, # and +, which the link has to encode.
    QTest::newRow("buyer, event, number, seat, amount")
        << 0 << QString() << QStringLiteral("3471112223")
        << QString::fromUtf8("Gentile Rossi Mario, Le ricordiamo cortesemente che il biglietto n. 12 per "
                             "l'evento Rock & Jazz #2 (posto: Fila A+3) non risulta ancora pagato. L'importo "
                             "da versare è di euro 1.234,50. La ringraziamo per l'attenzione.");
    // This card has no Evento, so the message names the event the editor opened. Its mobile loses
    // the blanks around it, and with no seat the parenthesis is left out.
    QTest::newRow("event named as opened")
        << 2 << QString() << QStringLiteral("+393331234567")
        << QString::fromUtf8("Gentile Bianchi Anna, Le ricordiamo cortesemente che il biglietto n. 7 per "
                             "l'evento Concerto non risulta ancora pagato. L'importo da versare è di euro "
                             "15,50. La ringraziamo per l'attenzione.");
}

void TestRiepDaPagare::paymentReminder()
{
    QFETCH(int, row);
    QFETCH(QString, warning);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    EditorHarness f;
    f.chooseEvent();
    QByteArray archive;
    archive += record({ { Acquirente, "Rossi Mario" }, { Cel, "3471112223" }, { Num, "12" },
        { Prezzo, "1.234,5" }, { Posto, "Fila A+3" }, { Evento, "Rock & Jazz #2" }, { Pagato, kNo } });
    archive += record({ { Acquirente, "Paid" }, { Cel, "3330000000" }, { Pagato, kSi } });
    archive += record({ { Acquirente, "Senza Cellulare" }, { Num, "5" }, { Pagato, kNo } });
    archive += record({ { Acquirente, "Bianchi Anna" }, { Cel, " +393331234567 " }, { Num, "7" },
        { Prezzo, "15,5" }, { Pagato, kNo } });
    QVERIFY(writeBytes(f.archivePath(), archive));
    // A copy of the bytes as written, compared with the file at the end.
    const QByteArray before = archive;
    EditorUnpaidWindow w(f.editor());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (row >= 0) {
        const QModelIndex index = w.lstRecords->model()->index(row, 0);
        // Clicking 30 pixels in, at the row's vertical middle, chooses that row as a user would.
        QTest::mouseClick(w.lstRecords->viewport(), Qt::LeftButton, {},
            QPoint(30, w.lstRecords->visualRect(index).center().y()));
    }
    QTest::mouseClick(w.btnPromemoria, Qt::LeftButton);

    // Neither a warning nor a sent reminder closes the window.
    QVERIFY(w.isVisible());
    if (!warning.isEmpty()) {
        m_messages.expectOne(MsgStyle::Warning, warning);
        QVERIFY(m_messages.opened.isEmpty());
        return;
    }
    QVERIFY(m_messages.shown.isEmpty());
    // Exactly one link is opened. It holds start, the phone, "&text=" and the encoded message, in
    // that order.
    QCOMPARE(m_messages.opened.size(), 1);
    const QString link = m_messages.opened[0];
    const QString start = QStringLiteral("https://web.whatsapp.com/send?phone=");
    QVERIFY(link.startsWith(start));
    const qsizetype text = link.indexOf(QStringLiteral("&text="));
    QVERIFY(text > 0);
    // Encoded: nothing typed in a field can start another part of the link.
    const QString encoded = link.mid(text + 6);
    for (const QChar c : { u'&', u'#', u'+', u'?', u' ' })
        QVERIFY2(!encoded.contains(c), qPrintable(encoded));
    // The phone lies between start and "&text="; decoded, it must equal the mobile number without
    // its surrounding blanks.
    QCOMPARE(QUrl::fromPercentEncoding(link.mid(start.size(), text - start.size()).toLatin1()), phone);
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), message);
    // Reminding changes no card.
    QFile file(f.archivePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The archive file must still hold, byte for byte, what was written before the window opened.
    QCOMPARE(file.readAll(), before);
}

// In the bottom row's free middle place, its words whole, covering no control, reached last
// by the keyboard after the designed order.
void TestRiepDaPagare::reminderCommandPlace()
{
    ShownList<EditorUnpaidWindow> list;
    auto& [f, w] = list;
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.btnPromemoria->geometry(), QRect(341, 488, 150, 30));
    QCOMPARE(w.btnPromemoria->text(), QStringLiteral("Promemoria WhatsApp"));
    QCOMPARE(w.btnPromemoria->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!w.btnPromemoria->toolTip().isEmpty());
    const QFontMetrics metrics(w.btnPromemoria->font());
    // The words plus 8 pixels must fit within the button's width, so the text is not cut at the
    // edges.
    QVERIFY(metrics.horizontalAdvance(w.btnPromemoria->text()) + 8 <= w.btnPromemoria->width());
    // geometry() is in panContainer's coordinates, so only panContainer's visible direct children
    // are compared with the button.
    for (const QWidget* other : w.panContainer->findChildren<QWidget*>()) {
        if (other != w.btnPromemoria && other->parentWidget() == w.panContainer && other->isVisible())
            QVERIFY2(
                !other->geometry().intersects(w.btnPromemoria->geometry()), qPrintable(other->objectName()));
    }
    w.btnChiudi->setFocus();
    // Chiudi is last in the order checked in layout, so one Tab from it must reach the reminder
    // button.
    QTest::keyClick(w.btnChiudi, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.btnPromemoria);
}

// QTEST_MAIN creates a QApplication, which the window's widgets need.
QTEST_MAIN(TestRiepDaPagare)
#include "tst_riepdapagare.moc"
