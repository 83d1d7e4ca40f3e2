#include "app/Startup.h"

#include "access/CambiaPassword.h"
#include "access/Password.h"
#include "app/Avvio.h"
#include "catalogue/ApriArchivio.h"
#include "catalogue/CreaArchivio.h"
#include "editor/Biglietti.h"
#include "kit/Look.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool loadQtTranslations(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

ProgramWindows::ProgramWindows(const QString& programFolder)
{
    // The formats hold from the first window on, whichever window sets them first.
    Look::applyFormatSettings();
    m_windows.programFolder = programFolder;
    // The access window is the main window and is built now; the others when first asked for.
    // The help, information and splash windows are made fresh on every request.
    m_windows.frmPassword = new TfrmPassword(m_windows);
    m_windows.frmAvvio.setBuilder([this] { return new TfrmAvvio(m_windows); });
    m_windows.frmCambiaPassword.setBuilder([this] { return new TfrmCambiaPassword(m_windows); });
    m_windows.frmCreaArchivio.setBuilder([this] { return new TfrmCreaArchivio(m_windows); });
    m_windows.frmApriArchivio.setBuilder([this] { return new TfrmApriArchivio(m_windows); });
    m_windows.frmBiglietti.setBuilder([this] { return new TfrmBiglietti(m_windows); });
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
