// Puts the password file with the initial password into a program folder, for the build and the
// installation. An existing file is left alone: it may hold a password the user has chosen since.

#include "access/PasswordStore.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir::cleanPath(QString::fromLocal8Bit(argv[1])) + u'/';
    const PasswordStore store(folder);
    if (QFileInfo::exists(store.filePath()))
        return 0;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Unable to create %s\n", qPrintable(folder));
        return 1;
    }
    QString error;
    if (!store.store(QStringLiteral("mulinovelaport"), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
