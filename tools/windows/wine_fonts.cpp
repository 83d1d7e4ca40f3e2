// Linked into the test programs and the build-time tools of the Windows build, which run
// under Wine. Wine's offscreen platform has only the Liberation and DejaVu fonts of the Linux
// build, and no rule that stands in for a missing family, so the Windows fonts the program
// asks for are mapped as fontconfig maps them on Linux: metric-compatible where one exists.
// A family that is installed is always taken before its substitute.

#include <QCoreApplication>
#include <QFont>

namespace {

void substituteWindowsFonts()
{
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(substituteWindowsFonts)
