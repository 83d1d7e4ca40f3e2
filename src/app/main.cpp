#include "access/Password.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvalda"));
    // Windows are hidden and shown in turn; the program ends only through its exit commands.
    QApplication::setQuitOnLastWindowClosed(false);
    loadQtTranslations(app);

    // Every data file lives beside the executable.
    ProgramWindows program(QCoreApplication::applicationDirPath() + u'/');
    program.windows().frmPassword->show();
    return app.exec();
}
