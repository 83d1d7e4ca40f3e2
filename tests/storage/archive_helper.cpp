// A second program working on one archive, for the tests that need another process:
//   archive_helper append <path> <count> <tag>   waits for a line on stdin, then appends
//                                                <count> cards, buyer "<tag> <i>", number i
//   archive_helper append-slowly <path> <count> <tag>
//                                                the same, one step at a time with a pause
//                                                between taking the end and writing there,
//                                                so two unguarded programs would collide
//   archive_helper browse <path>                 tries every command on the archive and
//                                                prints one line per command
#include "storage/EventArchive.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

bool appendSlowly(const QString& path, const TicketRecord& card)
{
    EventArchive archive(path);
    if (!archive.openForWriting())
        return false;
    const qint64 end = archive.count();
    QThread::msleep(1);
    return archive.seek(end) && archive.write(card) && archive.close();
}

int append(const QString& path, int count, const QString& tag, bool slowly)
{
    std::string go;
    std::getline(std::cin, go);
    for (int i = 1; i <= count; ++i) {
        TicketRecord card;
        card.setText(TicketRecord::Acquirente, tag + QLatin1Char(' ') + QString::number(i));
        card.setText(TicketRecord::Num, QString::number(i));
        card.setPaid(i % 2 == 0);
        const bool appended
            = slowly ? appendSlowly(path, card) : EventArchive::appendCard(path, card).has_value();
        if (!appended) {
            std::fprintf(stderr, "append %d failed\n", i);
            return 1;
        }
    }
    return 0;
}

int browse(const QString& path)
{
    QTextStream out(stdout);
    const auto count = EventArchive::countCards(path);
    out << "count " << (count ? QString::number(*count) : QStringLiteral("failed")) << '\n';
    TicketRecord card;
    out << "read 2 "
        << (EventArchive::readCard(path, 2, card) ? card.text(TicketRecord::Acquirente)
                                                  : QStringLiteral("failed"))
        << '\n';
    const auto all = EventArchive::readAll(path);
    out << "read all " << (all ? QString::number(all->size()) : QStringLiteral("failed")) << '\n';
    TicketRecord changed;
    changed.setText(TicketRecord::Acquirente, QStringLiteral("Changed"));
    const auto appended = EventArchive::appendCard(path, changed);
    out << "append " << (appended ? QString::number(*appended) : QStringLiteral("failed")) << '\n';
    out << "rewrite " << (EventArchive::rewriteCard(path, 1, changed) ? "done" : "failed") << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("append"))
        return append(args[2], args[3].toInt(), args[4], false);
    if (args.size() == 5 && args[1] == QStringLiteral("append-slowly"))
        return append(args[2], args[3].toInt(), args[4], true);
    if (args.size() == 3 && args[1] == QStringLiteral("browse"))
        return browse(args[2]);
    std::fprintf(stderr, "usage: archive_helper append|append-slowly <path> <count> <tag> | browse <path>\n");
    return 2;
}
