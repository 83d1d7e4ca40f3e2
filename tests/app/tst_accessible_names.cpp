// Every command and field of every window can be found and named by a screen reader: the test
// asks the accessibility layer, as a screen reader does, not the widgets themselves.

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "app/EditorWiring.h"
#include "app/Info.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "catalogue/ApriArchivio.h"
#include "catalogue/CreaArchivio.h"
#include "editor/Biglietti.h"
#include "export/ExpBiglietti.h"
#include "kit/Guida.h"
#include "kit/Look.h"
#include "printing/AnteprimaBiglietto.h"
#include "printing/StampaBiglietti.h"
#include "printing/StampaBiglietto.h"
#include "report/ReportModel.h"
#include "report/ReportPreview.h"
#include "summaries/RiepDaPagare.h"
#include "summaries/TrovaBiglietti.h"
#include "support/MessageRecorder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// The kit's picture buttons count as commands alongside standard buttons.
bool isCommand(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const Look::PictureButton*>(w);
}

// Editable and list-like controls count as fields; everything else, such as labels and frames, is
// skipped.
bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// The parts Qt builds inside a composite control (a grid's headers, a combo box's list, a tool
// bar's overflow arrow) are named by Qt itself.
bool isPartOfQtControl(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // Any ancestor that is an item view or a combo box makes w one of its inner parts, however
    // deeply it is nested.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p))
            return true;
    }
    return false;
}

// Walks the accessibility tree depth first and records the object behind each node. The depth
// limit of 40 ends the walk on a runaway or looping tree.
void collectReachable(QAccessibleInterface* node, QSet<QObject*>& reached, int depth = 0)
{
    if (!node || depth > 40)
        return;
    if (QObject* o = node->object())
        reached.insert(o);
    for (int i = 0; i < node->childCount(); ++i)
        collectReachable(node->child(i), reached, depth + 1);
}

QString describe(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The problems of one window: a command or field missing from its accessibility tree, without
// a name, or (for a command) not presented as something to press.
QStringList accessibilityProblems(QWidget* window)
{
    QStringList problems;
    QSet<QObject*> reached;
    collectReachable(QAccessible::queryAccessibleInterface(window), reached);
    const QString windowName = window->objectName();
    // findChildren searches recursively, so controls nested in frames and tabs are checked too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool command = isCommand(w);
        if ((!command && !isField(w)) || isPartOfQtControl(w))
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
        // A control that isn't reached can't be found by a screen reader walking from the window.
        // The name and role checks are skipped for it so the report lists it once.
        if (!reached.contains(w)) {
            problems
                << QStringLiteral("%1: %2 is not on the accessibility tree").arg(windowName, describe(w));
            continue;
        }
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            problems << QStringLiteral("%1: %2 has no accessible name").arg(windowName, describe(w));
        if (command) {
            const QAccessible::Role role = node->role();
            // Check boxes, radio buttons and links count as pressable alongside plain buttons.
            const bool pressable = role == QAccessible::Button || role == QAccessible::CheckBox
                || role == QAccessible::RadioButton || role == QAccessible::Link;
            if (!pressable)
                problems << QStringLiteral("%1: %2 is not presented as a command (role %3)")
                                .arg(windowName, describe(w))
                                .arg(int(role));
        }
    }
    return problems;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_program = std::make_unique<ProgramWindows>(m_dir.path() + u'/');
        // An open event, as the editor's windows expect one.
        TfrmBiglietti* editor = m_program->windows().frmBiglietti;
        // The editor and the windows built from it read the archive path and event name, so an
        // event must be open first.
        editor->openEvent(m_dir.filePath(QStringLiteral("Concerto.eve")), QStringLiteral("Concerto"));
    }

    void cleanup() { m_program.reset(); }

    void everyWindowNamesItsCommandsAndFields()
    {
        WindowSet& windows = m_program->windows();
        TfrmBiglietti* editor = windows.frmBiglietti;
        QStringList problems;
        for (QWidget* w : std::initializer_list<QWidget*> { windows.frmPassword, windows.frmAvvio,
                 windows.frmCambiaPassword, windows.frmCreaArchivio, windows.frmApriArchivio, editor })
            problems << accessibilityProblems(w);

        // Windows that WindowSet doesn't hold are built here as locals and destroyed at the end of
        // this test.
        TfrmGuida guida(windows.frmAvvio, windows.programFolder);
        TfrmInfo info(windows.frmAvvio);
        TfrmSplash splash(windows.frmAvvio);
        const QString archive = editor->archivePath();
        const TicketTexts card = EditorWiring::ticketTexts(editor->currentCard());
        TfrmTrovaBiglietti trova(editor, archive, editor->eventName(), windows.programFolder);
        TfrmRiepDaPagare riepilogo(editor, archive, editor->eventName(), windows.programFolder);
        TfrmStampaBiglietto stampa(editor, card, windows.programFolder);
        TfrmAnteprimaBiglietto anteprima(editor, card, windows.programFolder);
        TfrmExpBiglietti export_(editor, windows.programFolder, archive);
        TfrmStampaBiglietti stampaBiglietti(
            nullptr, { archive, windows.programFolder, editor->eventName(), { 1, 2 } });
        for (QWidget* w : std::initializer_list<QWidget*> { &guida, &info, &splash, &trova, &riepilogo,
                 &stampa, &anteprima, &export_, &stampaBiglietti })
            problems << accessibilityProblems(w);

        QString error;
        // A minimal report with one empty page gives the preview something to show; its Buttons
        // list decides which commands the preview offers.
        auto report = TfrxReport::fromJson(R"({"Name": "Prova", "PreviewOptions":
            {"Buttons": ["pbPrint", "pbZoom", "pbFullScreen", "pbClose"]},
            "Pages": [{"Name": "Data", "Kind": "TfrxDataPage"}, {"Name": "Page1", "Kind": "TfrxReportPage", "PaperWidth": 100, "PaperHeight": 50,
            "PaperSize": 256, "Objects": []}]})",
            &error);
        QVERIFY2(report, qPrintable(error));
        // The report must be prepared before the preview can display it.
        QVERIFY(report->PrepareReport(true));
        ReportPreview preview(*report, nullptr);
        // The name is set so that problem lines name this window.
        preview.setObjectName(QStringLiteral("frmAnteprimaStampa"));
        problems << accessibilityProblems(&preview);

        // All problems are joined into one failure message, so every window's issues show in a
        // single run.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    // A picture command is a button to a screen reader: its name, its hint as the description,
    // and its press action works the command.
    void pictureCommandIsPressedThroughAccessibility()
    {
        TfrmBiglietti* editor = m_program->windows().frmBiglietti;
        // Text is typed first so the effect of pressing the command can be seen.
        editor->txtAcquirente->setText(QStringLiteral("Rossi"));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(editor->cmdNuovo);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Nuova scheda"));
        QCOMPARE(node->text(QAccessible::Description),
            QStringLiteral("Prepara la schermata per la registrazione di una nuova scheda."));
        QAccessibleActionInterface* actions = node->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing through the action interface must work the command itself: the buyer field is
        // emptied, as a new card should be.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(editor->txtAcquirente->text(), QString());

        // A field is named by its caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(editor->txtCitta)->text(QAccessible::Name),
            QString::fromUtf8("Città:"));
    }

private:
    QTemporaryDir m_dir;
    MessageRecorder m_messages;
    // Rebuilt in init and released in cleanup, so each test gets fresh windows on the same
    // temporary folder.
    std::unique_ptr<ProgramWindows> m_program;
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessible_names.moc"
