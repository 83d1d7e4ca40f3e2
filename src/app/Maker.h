#pragma once

#include <QString>

// The maker's addresses: build settings (CORVALDA_WEB_ADDRESS, CORVALDA_MAIL_ADDRESS), so a
// distributor sets the real ones without touching the code.
namespace Maker {

// The web address as shown to the user: without its scheme and without a trailing slash.
QString webAddressShown();
// The web address as opened: always with the https scheme.
QString webAddressOpened();
QString mailAddress();

} // namespace Maker
