// Qt's own dialogs in Italian, as the program loads them at start-up, while the program's
// message boxes keep their titles and buttons.

#include "app/Startup.h"
#include "kit/MessageBox.h"
#include "support/Modals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

QStringList buttonTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(dialog) && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

// The title the window system holds for a window: on X11 its _NET_WM_NAME, read back with
// xprop; elsewhere the title Qt hands to the platform.
QString nativeTitle(QWidget& window)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return window.windowHandle() ? window.windowHandle()->title() : QString();
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME") });
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop failed>");
    // _NET_WM_NAME(UTF8_STRING) = "title", or nothing after the sign for an empty title.
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype sign = line.indexOf(u'=');
    if (sign < 0)
        return line;
    QString value = line.mid(sign + 1).trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

class TestQtItalian : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void qtDialogsSpeakItalian();
    void messageBoxesKeepTheirTexts_data();
    void messageBoxesKeepTheirTexts();
};

void TestQtItalian::initTestCase()
{
    // qt6-translations-l10n, installed by the set-up scripts.
    QVERIFY2(loadQtTranslations(*qApp), "Qt's Italian translations are not installed");
}

void TestQtItalian::qtDialogsSpeakItalian()
{
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList fileButtons = buttonTexts(&files);
    QVERIFY2(fileButtons.contains(QStringLiteral("Annulla")), qPrintable(fileButtons.join(u'|')));
    QVERIFY(!fileButtons.contains(QStringLiteral("Cancel")));

    // The dialog's complaint about a PDF file that cannot be written.
    const char* notWritable = "File %1 is not writable.\nPlease choose a different file name.";
    const QString said = QCoreApplication::translate("QPrintDialog", notWritable);
    QVERIFY2(said != QLatin1String(notWritable) && said.contains(QStringLiteral("%1")), qPrintable(said));

#ifdef Q_OS_WIN
    // Windows shows its own print and page set-up dialogs, in the language of Windows: Qt
    // draws no button of them.
#else
    QPrinter printer;
    QPrintDialog print(&printer);
    const QStringList printButtons = buttonTexts(&print);
    QVERIFY2(printButtons.contains(QStringLiteral("Annulla")), qPrintable(printButtons.join(u'|')));
    QVERIFY2(printButtons.contains(QStringLiteral("Stam&pa")), qPrintable(printButtons.join(u'|')));

    QPageSetupDialog pageSetup(&printer);
    QVERIFY2(buttonTexts(&pageSetup).contains(QStringLiteral("Annulla")),
        qPrintable(buttonTexts(&pageSetup).join(u'|')));
#endif
}

void TestQtItalian::messageBoxesKeepTheirTexts_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("plain") << int(MsgStyle::Plain) << QString() << QStringList { QStringLiteral("OK") };
    QTest::newRow("warning") << int(MsgStyle::Warning) << QStringLiteral("Warning")
                             << QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") };
    QTest::newRow("error") << int(MsgStyle::Error) << QStringLiteral("Error")
                           << QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") };
    QTest::newRow("information") << int(MsgStyle::Information) << QStringLiteral("Information")
                                 << QStringList { QStringLiteral("OK"), QStringLiteral("Cancel") };
    QTest::newRow("confirmation") << int(MsgStyle::Confirmation) << QStringLiteral("Confirm")
                                  << QStringList { QStringLiteral("&Yes"), QStringLiteral("&No") };
}

void TestQtItalian::messageBoxesKeepTheirTexts()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QString shownTitle = QStringLiteral("<no box>");
    QString shownNativeTitle = QStringLiteral("<no box>");
    QStringList shownButtons;
    Script script;
    script.on("QMessageBox", [&](QWidget* modal, int) {
        auto* box = static_cast<QMessageBox*>(modal);
        shownTitle = box->windowTitle();
        shownNativeTitle = nativeTitle(*box);
        for (QAbstractButton* button : box->buttons())
            shownButtons << button->text();
        box->buttons().constLast()->click();
    });
    script.run([&] { Msg::show(nullptr, MsgStyle(style), QStringLiteral("Attenzione: prova.")); });
    QCOMPARE(shownTitle, title);
    // What the title bar shows: the window system's own title of the box. A plain box shows
    // nothing there, not the program's name that Qt would put in place of an empty title.
    if (MsgStyle(style) == MsgStyle::Plain)
        QCOMPARE(shownNativeTitle, QString());
    shownButtons.sort();
    buttons.sort();
    QCOMPARE(shownButtons, buttons);
}

QTEST_MAIN(TestQtItalian)
#include "tst_qt_italian.moc"
