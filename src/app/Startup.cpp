#include "app/Startup.h"

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "app/EditorWiring.h"
#include "catalogue/ApriArchivio.h"
#include "catalogue/CreaArchivio.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifdef CORVALDA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontSetupAhead::FontSetupAhead()
{
#ifdef CORVALDA_HAVE_FONTCONFIG
    // Qt's own reading of the fonts finds the configuration loaded and goes on from there.
    m_reading = std::thread([] { FcInit(); });
#endif
}

FontSetupAhead::~FontSetupAhead() { wait(); }

void FontSetupAhead::wait()
{
    if (m_reading.joinable())
        m_reading.join();
}

bool loadQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    // qtbase holds every text of the Qt modules the program uses. The catalogue "qt" would only
    // gather it with the texts of modules the program does not ship, and fails to load where
    // those are missing, as in the Windows program folder.
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

ProgramApplication::ProgramApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Corvalda"));
    setQuitOnLastWindowClosed(false);
    loadQtTranslations(*this);
    // The access window's texts need the font set-up read to the end.
    wait();
}

ProgramWindows::ProgramWindows(const QString& programFolder)
{
    // The formats hold from the first window on, whichever window sets them first.
    Look::applyFormatSettings();
    m_windows.programFolder = programFolder;
    WindowSet& w = m_windows;
    // Each window's way on: the windows know none of the others, only what they report.
    // While the set is taken down nothing is built any more, hence the checks.
    const auto showWorking = [](QWidget* window) {
        if (window)
            Look::showWorkingWindow(window);
    };

    // The access window is the main window and is built now; the others when first asked for.
    // The help, information and splash windows are made fresh on every request.
    auto* access = new TfrmPassword(programFolder);
    QObject::connect(
        access, &TfrmPassword::accessGranted, access, [&w, showWorking] { showWorking(w.frmAvvio); });
    QObject::connect(access, &TfrmPassword::changePasswordRequested, access, [&w] {
        if (TfrmCambiaPassword* change = w.frmCambiaPassword)
            change->show();
    });
    w.frmPassword = access;

    w.frmAvvio.setBuilder([&w, programFolder, showWorking] {
        auto* start = new TfrmAvvio(programFolder);
        QObject::connect(start, &TfrmAvvio::createEventRequested, start,
            [&w, showWorking] { showWorking(w.frmCreaArchivio); });
        QObject::connect(start, &TfrmAvvio::openEventRequested, start,
            [&w, showWorking] { showWorking(w.frmApriArchivio); });
        return start;
    });
    w.frmCambiaPassword.setBuilder([&w, programFolder] {
        auto* change = new TfrmCambiaPassword(programFolder);
        QObject::connect(change, &TfrmCambiaPassword::closed, change, [&w] {
            if (TfrmPassword* access = w.frmPassword)
                access->showEmptied();
        });
        return change;
    });
    w.frmCreaArchivio.setBuilder([&w, programFolder, showWorking] {
        auto* create = new TfrmCreaArchivio(programFolder);
        QObject::connect(
            create, &TfrmCreaArchivio::closed, create, [&w, showWorking] { showWorking(w.frmAvvio); });
        return create;
    });
    w.frmApriArchivio.setBuilder([&w, programFolder, showWorking] {
        auto* open = new TfrmApriArchivio(programFolder);
        QObject::connect(open, &TfrmApriArchivio::eventChosen, open,
            [&w, showWorking](const QString& archivePath, const QString& eventName) {
                TfrmBiglietti* editor = w.frmBiglietti;
                if (!editor)
                    return showWorking(w.frmAvvio);
                editor->openEvent(archivePath, eventName);
                showWorking(editor);
            });
        QObject::connect(open, &TfrmApriArchivio::closedWithoutEvent, open,
            [&w, showWorking] { showWorking(w.frmAvvio); });
        return open;
    });
    w.frmBiglietti.setBuilder([&w, programFolder, showWorking] {
        auto* editor = new TfrmBiglietti(programFolder);
        EditorWiring::connectCommands(editor);
        QObject::connect(
            editor, &TfrmBiglietti::closed, editor, [&w, showWorking] { showWorking(w.frmAvvio); });
        return editor;
    });
}

ProgramWindows::~ProgramWindows()
{
    // Nothing is built any more while the windows close.
    m_windows.frmAvvio.setBuilder({});
    m_windows.frmCambiaPassword.setBuilder({});
    m_windows.frmCreaArchivio.setBuilder({});
    m_windows.frmApriArchivio.setBuilder({});
    m_windows.frmBiglietti.setBuilder({});
    delete m_windows.frmBiglietti.built();
    delete m_windows.frmApriArchivio.built();
    delete m_windows.frmCreaArchivio.built();
    delete m_windows.frmCambiaPassword.built();
    delete m_windows.frmAvvio.built();
    delete m_windows.frmPassword.built();
    m_windows = WindowSet();
}
