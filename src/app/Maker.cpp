/*
 * Turns the two build-time address settings into the forms the windows use, with blanks trimmed
 * from both ends.
 */
#include "app/Maker.h"

namespace Maker {

QString webAddressShown()
{
    QString address = QStringLiteral(CORVALDA_WEB_ADDRESS).trimmed();
    // Only the first matching scheme is removed, in any letter case. Then every trailing slash
    // goes, so two trailing slashes leave none.
    for (const QString& scheme : { QStringLiteral("https://"), QStringLiteral("http://") }) {
        if (address.startsWith(scheme, Qt::CaseInsensitive)) {
            address.remove(0, scheme.size());
            break;
        }
    }
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

QString webAddressOpened() { return QStringLiteral("https://") + webAddressShown(); }

QString mailAddress() { return QStringLiteral(CORVALDA_MAIL_ADDRESS).trimmed(); }

} // namespace Maker
