#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Every data file lives beside the executable.
    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/');
    Q_UNUSED(programFolder);
    return 0;
}
