/*
 * Hands each command to the handler set with setHandler while that handler is non-empty; otherwise
 * turns the command into a URL for the system to open.
 */
#include "shell/OpenURL.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TMisc::Handler& handler()
{
    static TMisc::Handler h;
    return h;
}

} // namespace

void TMisc::setHandler(Handler h)
{
    handler() = std::move(h);
}

void TMisc::Open(const QString& sCommand)
{
    if (handler()) {
        handler()(sCommand);
        return;
    }
    QUrl url;
    // A command wrapped in double quotes is taken as a local path: "\"a b.pdf\"" loses both quotes
    // and becomes a file URL.
    if (sCommand.size() >= 2 && sCommand.startsWith(u'"') && sCommand.endsWith(u'"'))
        url = QUrl::fromLocalFile(sCommand.mid(1, sCommand.size() - 2));
    else
        url = QUrl(sCommand, QUrl::TolerantMode);
    // The system's handler answers asynchronously; its result is not examined.
    QDesktopServices::openUrl(url);
}
