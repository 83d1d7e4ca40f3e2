#include "access/Password.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The font set-up is read beside the making of the application object.
    FontSetupAhead fonts;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvalda"));
    // Windows are hidden and shown in turn; the program ends only through its exit commands.
    QApplication::setQuitOnLastWindowClosed(false);
    loadQtTranslations(app);
    // The access window's texts need it read to the end.
    fonts.wait();

    // Every data file lives beside the executable.
    ProgramWindows program(QCoreApplication::applicationDirPath() + u'/');
    program.windows().frmPassword->show();
    return app.exec();
}
