#include "access/Password.h"
#include "app/Startup.h"

int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);

    // Every data file lives beside the executable.
    ProgramWindows program(QCoreApplication::applicationDirPath() + u'/');
    program.windows().frmPassword->show();
    return app.exec();
}
