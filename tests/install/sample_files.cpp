// Writes, through the program's own code, the files an event folder carries from one computer
// to another: an event's archive, its defaults, the password file and the two spreadsheet exports,
// all from the same fixed input. Built for Linux and for Windows; tst_same_files compares
// what the two write, byte for byte.

#include "access/PasswordStore.h"
#include "export/Workbook.h"
#include "export/XlsxWorkbook.h"
#include "storage/EventArchive.h"
#include "storage/EventDefaults.h"
#include "storage/TicketRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <cstdio>

namespace {

// Texts that reach every corner of the formats: accented letters and the euro sign (8-bit
// in Windows-1252), a field filled to its capacity, an empty field, blanks to trim.
const QList<QStringList> kCards = {
    { QString::fromUtf8("Niccolò Rossi"), QStringLiteral("Via Roma, 1"), QString::fromUtf8("Forlì"),
        QStringLiteral("3331234567"), QStringLiteral("1"), QString::fromUtf8("15,00 €"),
        QStringLiteral("Anna Bianchi"), QStringLiteral("Fila A, 3"), QString::fromUtf8("Concerto d'estate"),
        QStringLiteral("Orchestra giovanile"), QStringLiteral("Teatro Comunale, 01/07/2027 ore 21"),
        QString(250, u'n') },
    { QStringLiteral("  Verdi  "), QString(), QString(), QString(), QStringLiteral("2"),
        QStringLiteral("0,00"), QString(), QString(), QString::fromUtf8("Concerto d'estate"), QString(),
        QString(), QString() },
};
const bool kPaid[] = { true, false };

TicketRecord recordOf(int i)
{
    TicketRecord r;
    for (int f = 0; f < kCards[i].size(); ++f)
        r.setText(TicketRecord::Field(f), kCards[i][f]);
    r.setPaid(kPaid[i]);
    return r;
}

bool fail(const QString& what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    return false;
}

bool writeAll(const QString& folder)
{
    const QString archive = folder + QStringLiteral("Concerto d'estate.eve");
    for (int i = 0; i < kCards.size(); ++i)
        if (!EventArchive::appendCard(archive, recordOf(i)))
            return fail(QStringLiteral("append to ") + archive);
    // A card changed in place, as the editor saves an existing card.
    TicketRecord changed = recordOf(1);
    changed.setText(TicketRecord::Note, QString::fromUtf8("Pagherà all'ingresso"));
    if (!EventArchive::rewriteCard(archive, 2, changed))
        return fail(QStringLiteral("rewrite in ") + archive);

    QString error;
    const EventDefaults defaults { QString::fromUtf8("15,00 €"), QString::fromUtf8("Concerto d'estate"),
        QStringLiteral(" Orchestra giovanile "), QStringLiteral("Teatro Comunale, 01/07/2027 ore 21") };
    if (!defaults.write(EventDefaults::path(folder, QString::fromUtf8("Concerto d'estate")), &error))
        return fail(error);

    if (!PasswordStore(folder).store(QString::fromUtf8("Città del Teatro"), &error))
        return fail(error);

    QSaveFile workbook(folder + Workbook::fileName());
    QList<QStringList> rows;
    for (int i = 0; i < kCards.size(); ++i)
        rows.append(QStringList(kCards[i]) << (kPaid[i] ? QString::fromUtf8("Sì") : QStringLiteral("No")));
    if (!Workbook::save(workbook, { rows.size(), [&](qsizetype i) { return rows.at(i); } }, &error))
        return fail(error);
    if (!XlsxWorkbook::save(folder + XlsxWorkbook::fileName(), QString::fromUtf8("Concerto d'estate"),
            { rows.size(), [&](qsizetype i) { return rows.at(i); } }, &error))
        return fail(error);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <empty folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QDir::cleanPath(QString::fromLocal8Bit(argv[1])) + u'/';
    return QDir().mkpath(folder) && writeAll(folder) ? 0 : 1;
}
