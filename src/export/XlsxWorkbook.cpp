#include "export/XlsxWorkbook.h"

#include "storage/Money.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <xlsxwriter.h>

namespace XlsxWorkbook {

namespace {

// The euro currency format of an Italian spreadsheet: "1.234,56 €" where the reader's
// separators are the Italian ones.
constexpr char kEuroFormat[] = "#,##0.00 [$\xE2\x82\xAC-410]";
// The built-in text format "@": a cell typed into later stays text too.
constexpr uint8_t kTextFormatIndex = 49;
// The most characters a cell holds.
constexpr qsizetype kCellMax = 32767;
constexpr int kSheetNameMax = 31;

// Column widths in characters of the sheet's font: wide enough for the longest content, never
// so wide that one long note pushes the other columns off the screen.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;
// The header's filter button covers the end of its heading.
constexpr double kFilterButtonWidth = 3;

// Where each total goes in the totals row: its label, and the value in the next column. The
// sums stand under the price or in the wide text columns beside it.
constexpr int kCountLabelColumn = 0;
constexpr int kPaidLabelColumn = 6;
constexpr int kUnpaidLabelColumn = 8;
constexpr int kTotalLabelColumn = 10;
static_assert(kTotalLabelColumn + 1 == kPriceColumn, "the sum of the prices stands under the prices");

const QString kPaid = QString::fromUtf8("Sì");
const QString kUnpaid = QStringLiteral("No");

// The library reports its failures as codes; its own words say which step failed.
QString describe(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

// How many characters a price shows in the euro format: digits, thousands points, the comma
// and two decimals, the blank and the euro sign.
double priceWidth(qint64 cents)
{
    qint64 euros = cents < 0 ? -(cents / 100) : cents / 100;
    int digits = 1;
    while (euros >= 10) {
        euros /= 10;
        ++digits;
    }
    return digits + (digits - 1) / 3 + 3 + 2 + (cents < 0 ? 1 : 0);
}

// The library opens its files by narrow names, which on Windows are read in the system's ANSI
// code page: a temporary folder under a user name with letters outside it could not be named.
// Working from inside that folder, every name the library is given is short and plain ASCII.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& folder)
        : m_previous(QDir::currentPath())
        , m_entered(QDir::setCurrent(folder))
    {
    }
    ~WorkingFolder()
    {
        if (m_entered)
            QDir::setCurrent(m_previous);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    bool entered() const { return m_entered; }

private:
    QString m_previous;
    bool m_entered;
};

// Writes the one sheet, row by row as the constant-memory mode requires: a row, once left, is
// on disk and out of memory.
class SheetWriter {
public:
    SheetWriter(lxw_workbook* book, lxw_worksheet* sheet)
        : m_sheet(sheet)
        , m_bold(workbook_add_format(book))
        , m_text(workbook_add_format(book))
        , m_euro(workbook_add_format(book))
        , m_boldEuro(workbook_add_format(book))
    {
        format_set_bold(m_bold);
        format_set_num_format_index(m_text, kTextFormatIndex);
        format_set_num_format(m_euro, kEuroFormat);
        format_set_bold(m_boldEuro);
        format_set_num_format(m_boldEuro, kEuroFormat);
        m_widths.fill(kMinWidth);
    }

    lxw_error write(const Workbook::Rows& rows, const std::function<void(qsizetype)>& progress)
    {
        // The filter's range is checked against the row being written: it is set first.
        lxw_error error
            = worksheet_autofilter(m_sheet, 0, 0, lxw_row_t(rows.count), Workbook::kColumnCount - 1);
        if (error == LXW_NO_ERROR)
            error = writeHeader();
        for (qsizetype i = 0; error == LXW_NO_ERROR && i < rows.count; ++i) {
            error = writeCard(lxw_row_t(i + 1), rows.row(i));
            if (progress)
                progress(i + 1);
        }
        if (error == LXW_NO_ERROR)
            error = writeTotals(rows.count);
        if (error == LXW_NO_ERROR)
            worksheet_freeze_panes(m_sheet, 1, 0);
        // The columns' widths go ahead of the rows in the file, which the library assembles on
        // closing: they can be set once every row has been measured.
        for (int column = 0; error == LXW_NO_ERROR && column < Workbook::kColumnCount; ++column)
            error = worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column),
                std::min(m_widths[std::size_t(column)], kMaxWidth), nullptr);
        return error;
    }

private:
    void fit(int column, double width)
    {
        double& current = m_widths[std::size_t(column)];
        current = std::max(current, width + 1); // a character's room between columns
    }

    lxw_error text(lxw_row_t row, int column, const QString& value, lxw_format* format)
    {
        if (value.isEmpty())
            return LXW_NO_ERROR;
        // A text past a cell's room is cut where a character ends.
        qsizetype size = std::min(value.size(), kCellMax);
        if (size < value.size() && value.at(size - 1).isHighSurrogate())
            --size;
        fit(column, double(size));
        return worksheet_write_string(
            m_sheet, row, lxw_col_t(column), value.left(size).toUtf8().constData(), format);
    }

    lxw_error writeHeader()
    {
        const auto& columns = Workbook::columns();
        for (int column = 0; column < Workbook::kColumnCount; ++column) {
            const QString heading = QString::fromUtf8(columns[std::size_t(column)].header);
            // Bold letters are wider.
            fit(column, heading.size() * 1.1 + kFilterButtonWidth);
            const lxw_error error = worksheet_write_string(
                m_sheet, 0, lxw_col_t(column), columns[std::size_t(column)].header, m_bold);
            if (error != LXW_NO_ERROR)
                return error;
        }
        return LXW_NO_ERROR;
    }

    lxw_error writeCard(lxw_row_t row, const QStringList& cells)
    {
        std::optional<qint64> price;
        QString paid;
        for (int column = 0; column < Workbook::kColumnCount; ++column) {
            const QString value = column < cells.size() ? Text::trimmed(cells.at(column)) : QString();
            if (column == kPriceColumn)
                price = priceCents(value);
            lxw_error error = LXW_NO_ERROR;
            if (column == kPriceColumn && price) {
                fit(column, priceWidth(*price));
                error = worksheet_write_number(m_sheet, row, lxw_col_t(column), double(*price) / 100, m_euro);
            } else {
                error = text(row, column, value, m_text);
            }
            if (error != LXW_NO_ERROR)
                return error;
            if (column == kPaidColumn)
                paid = value;
        }
        if (price) {
            m_total += *price;
            // As the spreadsheet's SUMIF compares, letter case aside.
            if (paid.compare(kPaid, Qt::CaseInsensitive) == 0)
                m_paid += *price;
            else if (paid.compare(kUnpaid, Qt::CaseInsensitive) == 0)
                m_unpaid += *price;
        }
        return LXW_NO_ERROR;
    }

    // Formulas, so the totals follow any change made in the spreadsheet, each with the value
    // it gives stored beside it, for readers that show stored values without computing. The
    // sums are made here in whole cents, exactly.
    lxw_error writeTotals(qsizetype cards)
    {
        const lxw_row_t row = lxw_row_t(cards + 1);
        const QString last = QString::number(cards + 1);
        const QString prices
            = QStringLiteral("%1%2:%1%3").arg(QChar(u'A' + kPriceColumn), QStringLiteral("2"), last);
        const QString marks
            = QStringLiteral("%1%2:%1%3").arg(QChar(u'A' + kPaidColumn), QStringLiteral("2"), last);
        struct Total {
            int labelColumn;
            const char* label; // UTF-8
            QString formula;
            double value;
            lxw_format* format;
            double width;
        };
        const std::array<Total, 4> totals = { {
            { kCountLabelColumn, "Numero schede:", QStringLiteral("=ROWS(A2:A%1)").arg(last), double(cards),
                m_bold, double(QString::number(cards).size()) },
            { kPaidLabelColumn,
                "Totale pagato:", QStringLiteral("=SUMIF(%1,\"%2\",%3)").arg(marks, kPaid, prices),
                double(m_paid) / 100, m_boldEuro, priceWidth(m_paid) },
            { kUnpaidLabelColumn,
                "Totale da pagare:", QStringLiteral("=SUMIF(%1,\"%2\",%3)").arg(marks, kUnpaid, prices),
                double(m_unpaid) / 100, m_boldEuro, priceWidth(m_unpaid) },
            { kTotalLabelColumn, "Totale prezzi:", QStringLiteral("=SUM(%1)").arg(prices),
                double(m_total) / 100, m_boldEuro, priceWidth(m_total) },
        } };
        for (const Total& total : totals) {
            const QString label = QString::fromUtf8(total.label);
            fit(total.labelColumn, label.size() * 1.1);
            lxw_error error
                = worksheet_write_string(m_sheet, row, lxw_col_t(total.labelColumn), total.label, m_bold);
            const lxw_col_t column = lxw_col_t(total.labelColumn + 1);
            fit(column, total.width * 1.1);
            if (error != LXW_NO_ERROR)
                return error;
            // Without a card a range would have no rows: the totals are plain zeros.
            if (cards == 0)
                error = worksheet_write_number(m_sheet, row, column, 0, total.format);
            else
                error = worksheet_write_formula_num(
                    m_sheet, row, column, total.formula.toUtf8().constData(), total.format, total.value);
            if (error != LXW_NO_ERROR)
                return error;
        }
        return LXW_NO_ERROR;
    }

    lxw_worksheet* m_sheet;
    lxw_format* m_bold;
    lxw_format* m_text;
    lxw_format* m_euro;
    lxw_format* m_boldEuro;
    std::array<double, Workbook::kColumnCount> m_widths {};
    // At most kMaxCards prices of at most ten digits before the comma: no sum overflows.
    qint64 m_total = 0;
    qint64 m_paid = 0;
    qint64 m_unpaid = 0;
};

// The name the workbook has in its temporary folder.
constexpr char kBuiltName[] = "Biglietti.xlsx";

// Builds the workbook in folder; false with *error set on failure.
bool build(const QString& folder, const QString& eventName, const Workbook::Rows& rows, QString* error,
    const std::function<void(qsizetype)>& progress)
{
    WorkingFolder inside(folder);
    if (!inside.entered()) {
        *error = QStringLiteral("Cartella temporanea non raggiungibile: ") + folder;
        return false;
    }
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE;
    char here[] = ".";
    options.tmpdir = here;
    lxw_workbook* book = workbook_new_opt(kBuiltName, &options);
    if (!book) {
        *error = describe(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return false;
    }
    QByteArray name = sheetName(eventName).toUtf8();
    // The rules above are the spreadsheet programs' own; the library checks them once more.
    if (workbook_validate_sheet_name(book, name.constData()) != LXW_NO_ERROR)
        name = QByteArrayLiteral("Riepilogo Biglietti");
    lxw_error failure = LXW_NO_ERROR;
    if (lxw_worksheet* sheet = workbook_add_worksheet(book, name.constData()))
        failure = SheetWriter(book, sheet).write(rows, progress);
    else
        failure = LXW_ERROR_CREATING_TMPFILE;
    // Closing frees the workbook in every case; what it writes after a failure stays in the
    // temporary folder and is never copied.
    const lxw_error closed = workbook_close(book);
    if (failure == LXW_NO_ERROR)
        failure = closed;
    if (failure != LXW_NO_ERROR) {
        *error = describe(failure);
        return false;
    }
    return true;
}

// Copies the built file to target through a temporary file beside it, committed only when
// whole, a small piece at a time so memory stays flat.
bool copyOver(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    QByteArray piece;
    while (!in.atEnd()) {
        piece = in.read(64 * 1024);
        if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            out.cancelWriting();
            out.commit();
            return false;
        }
        if (out.write(piece) != piece.size()) {
            *error = out.errorString();
            out.cancelWriting();
            out.commit(); // discards the temporary file; the target stays as it was
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QString fileName() { return QStringLiteral("Biglietti.xlsx"); }

QString sheetName(const QString& eventName)
{
    static const QString kRefused = QStringLiteral("[]:*?/\\");
    QString name = eventName;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || kRefused.contains(c))
            c = u' ';
    }
    name = name.simplified();
    if (name.size() > kSheetNameMax)
        name.truncate(name.at(kSheetNameMax - 1).isHighSurrogate() ? kSheetNameMax - 1 : kSheetNameMax);
    // Spreadsheet programs refuse an apostrophe at either end, as they write it around names.
    auto atEnd = [](QChar c) { return c == u' ' || c == u'\''; };
    while (!name.isEmpty() && atEnd(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && atEnd(name.back()))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Riepilogo Biglietti") : name;
}

std::optional<qint64> priceCents(const QString& text)
{
    // A spreadsheet number is a double: up to ten digits before the comma it holds the price
    // to the cent, and no sum of a full sheet can overflow.
    constexpr qint64 kLimit = 1'000'000'000'000; // cents
    const std::optional<qint64> cents = Money::parsePrice(text);
    if (!cents || *cents >= kLimit || *cents <= -kLimit)
        return std::nullopt;
    return cents;
}

bool save(const QString& path, const QString& eventName, const Workbook::Rows& rows, QString* error,
    const std::function<void(qsizetype)>& progress)
{
    QString why;
    if (rows.count > kMaxCards) {
        why = QStringLiteral("Schede oltre le righe di un foglio: %1").arg(rows.count);
    } else {
        QTemporaryDir folder;
        if (!folder.isValid())
            why = folder.errorString();
        else if (build(folder.path(), eventName, rows, &why, progress)
            && copyOver(folder.filePath(QString::fromLatin1(kBuiltName)), path, &why))
            return true;
    }
    if (error)
        *error = why;
    return false;
}

} // namespace XlsxWorkbook
