// Opens an exported file in a real spreadsheet program (LibreOffice Calc, converted headless to
// CSV) and checks that every cell comes out exactly as typed. Fails where it is not installed:
// a check that quietly does not run guards nothing.
#include "export/Workbook.h"
#include "support/LinuxTools.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// RFC 4180 records: fields separated by commas, quoted fields may hold commas, doubled quotes
// and line breaks.
QList<QStringList> parseCsv(const QString& text)
{
    // Walks the text once with one flag for being inside quotes; a field ends only at a comma or
    // line break met outside quotes, so separators inside quotes stay part of the field.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote, and both characters are
            // consumed: "Via ""Roma"", 1" reads as Via "Roma", 1.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                // A lone quote closes the quoted part; any characters after it and before the next
                // separator are appended to the same field.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
        } else if (c == u'\n') {
            record.append(field);
            field.clear();
            records.append(record);
            record.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // A last line without a line break is still kept, while text ending in a line break adds no
    // empty record: "a,b\n" gives the one record [a, b].
    if (!field.isEmpty() || !record.isEmpty()) {
        record.append(field);
        records.append(record);
    }
    return records;
}

} // namespace

class TestWorkbookCalc : public QObject {
    Q_OBJECT

private slots:
    void calcShowsEveryCellAsTyped();
};

void TestWorkbookCalc::calcShowsEveryCellAsTyped()
{
    if (!LinuxTools::available(QStringLiteral("soffice")))
        QFAIL("LibreOffice Calc (soffice) is not installed: the spreadsheet check cannot run. "
              "Install the Debian package libreoffice-calc-nogui (./test.sh does).");

    // Each card holds thirteen cells that a spreadsheet could take for something other than text:
    // leading zeros, a formula, a fraction, a date and time, an exponent, a percentage, a boolean,
    // markup and entities, double blanks, and commas and quotes the CSV must quote. The third card
    // is wholly empty, the fourth mostly empty.
    const QList<QStringList> cards = {
        { QStringLiteral("007"), QString::fromUtf8("Niccolò Rossi & Figli"),
            QStringLiteral("Via \"Roma\", 1"), QString::fromUtf8("Forlì"), QStringLiteral("0333123456"),
            QString::fromUtf8("Città <in> festa"), QStringLiteral("=1+1"), QStringLiteral("Anna  Maria"),
            QStringLiteral("1/2"), QStringLiteral("Teatro, 01/02/2027 21:00"), QStringLiteral("1e5"),
            QString::fromUtf8("15,00 €"), QString::fromUtf8("Sì") },
        { QStringLiteral("0012"), QStringLiteral("<b>Bianchi</b>"), QStringLiteral("&amp;"),
            QStringLiteral("TRUE"), QStringLiteral("+39 0541 123456"), QStringLiteral("50%"),
            QStringLiteral("12:30"), QString::fromUtf8("Œ „x“ — …"), QStringLiteral("1.000"),
            QStringLiteral("-5"), QStringLiteral("(3)"), QStringLiteral("0,00"), QStringLiteral("No") },
        { QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("") },
        { QStringLiteral("3"), QStringLiteral("Verdi"), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
            QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("12.50"),
            QStringLiteral("") },
    };

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(Workbook::fileName());
    QSaveFile file(path);
    QString error;
    // Rows are handed over as a count and a function returning row i; the lambda captures cards by
    // reference, which holds because cards outlives the call.
    QVERIFY2(Workbook::save(file, { cards.size(), [&](qsizetype i) { return cards.at(i); } }, &error),
        qPrintable(error));

    // A profile of its own, so a running LibreOffice or another test never interferes.
    const std::optional<LinuxTools::Result> calc = LinuxTools::run(QStringLiteral("soffice"),
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(LinuxTools::linuxPath(dir.filePath(QStringLiteral("profile"))))
                      .toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("--outdir"),
            dir.filePath(QStringLiteral("out")), path },
        {}, 180000);
    QVERIFY(calc);
    // A non-zero exit reports what the converter wrote to its error stream.
    QVERIFY2(calc->exitCode == 0, calc->errors.constData());

    // The converter names its output after the input file with a .csv ending, so this path expects
    // Workbook::fileName() to have the base name Biglietti.
    QFile csv(dir.filePath(QStringLiteral("out/Biglietti.csv")));
    // Should the output file be absent, the converter's error output is shown.
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(calc->errors)));
    const QList<QStringList> sheet = parseCsv(QString::fromUtf8(csv.readAll()));

    // One header line plus one line per card; a cell's line break left unquoted, or a lost row,
    // changes this count.
    QCOMPARE(sheet.size(), 1 + cards.size());
    QStringList headers;
    for (const Workbook::Column& column : Workbook::columns())
        headers.append(QString::fromUtf8(column.header));
    QCOMPARE(sheet.at(0), headers);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        // An empty row may come out with fewer separators; compare the cells it has.
        QStringList row = sheet.at(i + 1);
        // The wholly empty card may come back as a single empty field; padding to
        // Workbook::kColumnCount lets it match the thirteen empty cells.
        while (row.size() < Workbook::kColumnCount)
            row.append(QString());
        // The comparison is exact: =1+1 shown as 2, or 007 shown as 7, fails here.
        QCOMPARE(row, cards.at(i));
    }
}

// Runs the test with a non-GUI application object.
QTEST_GUILESS_MAIN(TestWorkbookCalc)
#include "tst_workbook_calc.moc"
