/*
 * Checks the help texts and the help window. For the start help it checks the nineteen paragraphs,
 * the exact text and the phrases where its pieces meet; for the catalogue help, its four
 * paragraphs; for TfrmGuida, its fixed labels and geometry, the PDF link, the read-only text and
 * the Chiudi button. Each case builds its own window, and init empties the shared MessageRecorder,
 * so the shown and opened lists hold only what that case did. Both texts separate paragraphs with
 * two CR LF pairs, and several checks depend on that exact separator.
 */
#include "kit/Guida.h"
#include "kit/HelpTexts.h"
#include "kit/Look.h"
#include "support/MessageRecorder.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs each private slot as a test function and calls init before each one; a slot ending
// in _data supplies the rows for the slot of the same name without that suffix.
class TestGuida : public QObject {
    Q_OBJECT
private slots:
    void init();

    void startHelpHasNineteenParagraphsExact();
    void startHelpPiecesJoinWithoutBlank_data();
    void startHelpPiecesJoinWithoutBlank();
    void catalogueHelpExact();
    void windowShowsCallerTitleAndExactText();
    void placeholderAndLayout();
    void pdfLinkOpensQuotedGuideAndStaysOpen();
    void linkColourFollowsMouse_data();
    void linkColourFollowsMouse();
    void textIsReadOnly();
    void chiudiCloses();

private:
    // Shared by every case and emptied in init, so a count such as opened.size() == 1 sees only
    // the current case's openings.
    MessageRecorder m_messages;
};

void TestGuida::init() { m_messages.clear(); }

void TestGuida::startHelpHasNineteenParagraphsExact()
{
    // The split on the blank-line separator must give the same 19 paragraphs that
    // startHelpParagraphs returns. The check against three CR LF pairs catches a separator with an
    // extra line break, which the split would otherwise hide at the start of a piece.
    const QString text = startHelpText();
    QCOMPARE(startHelpParagraphs().size(), 19);
    QCOMPARE(text.split(QStringLiteral("\r\n\r\n")).size(), 19);
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
    QVERIFY(text.startsWith(QString::fromUtf8("Corvalda è un software progettato per stampare biglietti")));
    QVERIFY(text.endsWith(
        QString::fromUtf8("come il software richieda tempi di apprendimento praticamente nulli.")));
    // The initial password between plain double quotes, as the user must type it.
    QVERIFY(text.contains(QString::fromUtf8("Per il primo accesso al programma, bisogna utilizzare la parola "
                                            "chiave \"mulinovelaport\" (scritta senza le virgolette).")));
    // Fingerprint of the whole text in UTF-8, so a changed letter anywhere is caught.
    QCOMPARE(text.size(), 6782);
    // The length counts UTF-16 units, while the hash is taken over the UTF-8 bytes. A changed
    // character anywhere, or a different encoding of an accented letter, changes the hash even
    // when the phrase checks above still pass.
    QCOMPARE(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex(),
        QByteArray("179e9a952b586dada8b33523c88340b017daccb9"));
}

// Each row gives a 1-based paragraph number and a phrase that spans a point where two pieces of
// that paragraph meet. The phrase matches only if the pieces were joined exactly as written, with
// no blank added or lost; row 9 keeps "E'possibile" with no space. Two rows check paragraph 2, so
// the second one is tagged "2b" to keep the tags distinct.
void TestGuida::startHelpPiecesJoinWithoutBlank_data()
{
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("joint");
    QTest::newRow("2") << 2 << QString::fromUtf8("per cui si ha bisogno di stampare i biglietti. Per creare");
    QTest::newRow("2b") << 2 << QString::fromUtf8("pulsante in calce. Quando si crea una nuovo archivio");
    QTest::newRow("7") << 7
                       << QString::fromUtf8(
                              "Il pulsante presente a destra del campo riservato al numero di cellulare");
    QTest::newRow("9") << 9
                       << QString::fromUtf8(
                              "E'possibile inserire lo stesso logo in tutti i biglietti emessi per l'evento");
    QTest::newRow("17") << 17
                        << QString::fromUtf8("fare doppio clic sull'icona dell'applicazione per eseguirla.");
}

void TestGuida::startHelpPiecesJoinWithoutBlank()
{
    QFETCH(int, paragraph);
    QFETCH(QString, joint);
    // paragraph - 1 turns the row's 1-based number into a list index; row 17 reads index 16, the
    // seventeenth of the nineteen paragraphs.
    QVERIFY(startHelpParagraphs().at(paragraph - 1).contains(joint));
}

void TestGuida::catalogueHelpExact()
{
    const QStringList paragraphs = catalogueHelpParagraphs();
    QCOMPARE(paragraphs.size(), 4);
    // Only the last paragraph is compared whole; the middle ones are checked by phrases, and the
    // first is checked only through the join below.
    QCOMPARE(paragraphs.at(3),
        QString::fromUtf8(
            "L'icona del cestino consente di eliminare l'evento selezionato. Questa funzione va "
            "utilizzata con molta cautela dal momento che un archivio eliminato non può essere recuperato."));
    QVERIFY(paragraphs.at(1).contains(QString::fromUtf8("senza possibilità di errore, è buona norma")));
    QVERIFY(paragraphs.at(2).contains(QString::fromUtf8("si tornerà nella finestra di partenza")));
    QVERIFY(paragraphs.at(2).contains(QString::fromUtf8("clic sul nome dell'evento in elenco")));
    // The catalogue text must be its four paragraphs joined by the same two-CR-LF separator that
    // the start help uses.
    QCOMPARE(catalogueHelpText(), paragraphs.join(QStringLiteral("\r\n\r\n")));
}

// The caller, not the window, sets the title and the text. The window is parented to owner and is
// deleted by hand before owner goes out of scope.
void TestGuida::windowShowsCallerTitleAndExactText()
{
    QWidget owner;
    auto* frm = new TfrmGuida(&owner);
    frm->lblTitolo->setText(QStringLiteral("Uno sguardo a Corvalda"));
    frm->txtGuida->setText(startHelpText());
    QCOMPARE(frm->parent(), &owner);
    QCOMPARE(frm->lblTitolo->text(), QStringLiteral("Uno sguardo a Corvalda"));
    // text() returns the string exactly as it was set, CR LF included. toPlainText() shows each CR
    // LF as one line feed, so each separator becomes an empty line between paragraphs.
    QCOMPARE(frm->txtGuida->text(), startHelpText());
    // Shown as paragraphs with an empty line between them.
    QCOMPARE(frm->txtGuida->toPlainText(),
        QString(startHelpText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    delete frm;
}

void TestGuida::placeholderAndLayout()
{
    // With no parent and no folder argument, the window keeps its placeholder title and its fixed
    // pixel geometry; any layout change must update these numbers.
    TfrmGuida frm(nullptr);
    QCOMPARE(frm.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(frm.lblTitolo->text(), QStringLiteral("Argomento della guida."));
    QCOMPARE(frm.btnChiudi->text(), QStringLiteral("Chiudi"));
    QCOMPARE(frm.lnkWeb->text(), QStringLiteral("Visualizza guida in formato PDF"));
    QCOMPARE(frm.txtGuida->geometry(), QRect(8, 128, 625, 350));
    QCOMPARE(frm.btnChiudi->geometry(), QRect(472, 490, 161, 38));
    QCOMPARE(frm.size(), QSize(670, 572));
    frm.show();
    // The panel is found by its object name and measured only after show().
    auto* pan = frm.findChild<QWidget*>(QStringLiteral("panContainer"));
    QVERIFY(pan);
    QCOMPARE(pan->geometry(), QRect(14, 16, 642, 540));
    // The link is made to look like a web link: underlined, with a pointing-hand cursor.
    QVERIFY(frm.lnkWeb->font().underline());
    QCOMPARE(frm.lnkWeb->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(frm.txtGuida->font().bold(), true);
    QCOMPARE(frm.txtGuida->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestGuida::pdfLinkOpensQuotedGuideAndStaysOpen()
{
    // QTemporaryDir replaces XXXXXX with random characters, and the name contains spaces. So the
    // path reported as opened must come wrapped in double quotes, for example "/tmp/cartella con
    // spazi abc123/Guida.pdf".
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/cartella con spazi XXXXXX"));
    const QString folder = dir.path() + u'/';
    TfrmGuida frm(nullptr, folder);
    frm.show();
    QTest::mouseClick(frm.lnkWeb, Qt::LeftButton);
    QTest::mouseClick(frm.imgPDF, Qt::LeftButton);
    // The expected path is the folder given to the window, trailing slash included, plus
    // Guida.pdf. Clicking the link text and clicking the picture must each record one identical
    // entry, and the window stays visible afterwards.
    const QString expected = u'"' + folder + QStringLiteral("Guida.pdf") + u'"';
    QCOMPARE(m_messages.opened, QStringList({ expected, expected }));
    QVERIFY(frm.isVisible());
}

void TestGuida::linkColourFollowsMouse_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("link text") << QStringLiteral("lnkWeb");
    QTest::newRow("link picture") << QStringLiteral("imgPDF");
}

// At rest the link is dark blue; it changes colour while the button is held. Nothing is opened on
// press; one entry is recorded on release over the control.
void TestGuida::linkColourFollowsMouse()
{
    QFETCH(QString, control);
    TfrmGuida frm(nullptr);
    frm.show();
    auto* w = frm.findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(Look::linkColour(frm.lnkWeb), QColor(0x00, 0x00, 0x8B));
    QTest::mousePress(w, Qt::LeftButton);
    QCOMPARE(Look::linkColour(frm.lnkWeb), QColor(0xFF, 0xA5, 0x00));
    QVERIFY(m_messages.opened.isEmpty());
    QTest::mouseRelease(w, Qt::LeftButton);
    QCOMPARE(Look::linkColour(frm.lnkWeb), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(m_messages.opened.size(), 1);
    // Released outside: back to dark blue, nothing opened.
    QTest::mousePress(w, Qt::LeftButton);
    // The release point is 50 pixels past the widget's bottom-right corner, so it falls outside
    // the widget. The colour must return to dark blue, and the count of opened entries stays at
    // one.
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 50, w->height() + 50));
    QCOMPARE(Look::linkColour(frm.lnkWeb), QColor(0x00, 0x00, 0x8B));
    QCOMPARE(m_messages.opened.size(), 1);
}

void TestGuida::textIsReadOnly()
{
    TfrmGuida frm(nullptr);
    frm.txtGuida->setText(QStringLiteral("Uno\r\n\r\nDue"));
    frm.show();
    frm.txtGuida->setFocus();
    // Typed letters and Backspace go to the focused text. The stored string, CR LF pairs included,
    // must stay as it was.
    QTest::keyClicks(frm.txtGuida, QStringLiteral("xyz"));
    QTest::keyClick(frm.txtGuida, Qt::Key_Backspace);
    QCOMPARE(frm.txtGuida->text(), QStringLiteral("Uno\r\n\r\nDue"));
    QVERIFY(frm.txtGuida->isReadOnly());
}

void TestGuida::chiudiCloses()
{
    TfrmGuida frm(nullptr);
    frm.show();
    QVERIFY(frm.isVisible());
    // Chiudi only hides the window; nothing is recorded as opened.
    QTest::mouseClick(frm.btnChiudi, Qt::LeftButton);
    QVERIFY(!frm.isVisible());
    QVERIFY(m_messages.opened.isEmpty());
}

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
