#include "kit/OpenURL.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {

TMisc::Handler& handler()
{
    static TMisc::Handler h;
    return h;
}

} // namespace

void TMisc::setHandler(Handler h) { handler() = std::move(h); }

void TMisc::Open(const QString& sCommand)
{
    if (handler()) {
        handler()(sCommand);
        return;
    }
    // The system's handler answers asynchronously; its result is not examined.
    QDesktopServices::openUrl(urlFor(sCommand));
}

QUrl TMisc::urlFor(const QString& sCommand)
{
    // Quotes only guard blanks; what they hold is a file path, or a link when it starts with a
    // scheme of two or more letters (a one-letter "scheme" is a drive letter).
    QString target = sCommand;
    const bool quoted = target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"');
    if (quoted)
        target = target.mid(1, target.size() - 2);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (quoted && !scheme.match(target).hasMatch())
        return QUrl::fromLocalFile(target);
    return QUrl(target, QUrl::TolerantMode);
}
