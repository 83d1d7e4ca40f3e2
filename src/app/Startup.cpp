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
    m_windows.frmPassword = new TfrmPassword(m_windows);
    m_windows.frmAvvio = new TfrmAvvio(m_windows);
    m_windows.frmCambiaPassword = new TfrmCambiaPassword(m_windows);
    // The help, information and splash windows are made fresh on every request.
    m_windows.frmCreaArchivio = new TfrmCreaArchivio(m_windows);
    m_windows.frmApriArchivio = new TfrmApriArchivio(m_windows);
    m_windows.frmBiglietti = new TfrmBiglietti(m_windows);
}

ProgramWindows::~ProgramWindows()
{
    delete m_windows.frmBiglietti;
    delete m_windows.frmApriArchivio;
    delete m_windows.frmCreaArchivio;
    delete m_windows.frmCambiaPassword;
    delete m_windows.frmAvvio;
    delete m_windows.frmPassword;
    m_windows = WindowSet();
}
