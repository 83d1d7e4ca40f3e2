#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Hands a link or a quoted file path to the system's default handler and reports nothing.
class TMisc {
public:
    // sCommand: a file path between double quotes (blanks allowed), a web address or a
    // mail link. Nothing is reported and nothing waits.
    static void Open(const QString& sCommand);

    // What Open hands to the system for sCommand.
    static QUrl urlFor(const QString& sCommand);

    // Tests record what would have been opened; an empty handler restores the real one.
    using Handler = std::function<void(const QString&)>;
    static void setHandler(Handler handler);
};
