#include "export/Workbook.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <QIODevice>
#include <QSaveFile>

namespace Workbook {

namespace {

// Everything before the header cells, as one run of pieces with nothing between them.
constexpr const char kBeginning[]
    = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
      " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
      " xmlns=\"http://www.w3.org/TR/REC-html40\">"
      "<head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<!--[if gte mso 9]><xml>"
      "<x:ExcelWorkbook>"
      "<x:ExcelWorksheets>"
      "<x:ExcelWorksheet>"
      "<x:Name>Riepilogo Biglietti</x:Name>"
      "<x:WorksheetOptions>"
      "<x:Selected/>"
      "<x:Panes>"
      "<x:Pane>"
      "<x:Number>1</x:Number>"
      "<x:ActiveRow>3</x:ActiveRow>"
      "</x:Pane>"
      "</x:Panes>"
      "<x:ProtectContents>False</x:ProtectContents>"
      "<x:ProtectObjects>False</x:ProtectObjects>"
      "<x:ProtectScenarios>False</x:ProtectScenarios>"
      "</x:WorksheetOptions>"
      "</x:ExcelWorksheet>"
      "</x:ExcelWorksheets>"
      "</x:ExcelWorkbook>"
      "</xml><![endif]-->"
      "</head>"
      "<body>"
      "<table x:str>"
      "<tr>";

constexpr const char kHeaderCell[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
// Every data cell is text: without that mark a spreadsheet turns "007" into 7, drops a mobile
// number's leading zero and computes "=1+1". mso-number-format says it to the programs that
// read the office markup, sdnum (format "@", Italian) to those that read their own.
constexpr const char kDataCell[]
    = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
constexpr const char kEnd[] = "</table></body></html>";

void appendReference(QByteArray& out, char32_t code)
{
    out.append("&#");
    out.append(QByteArray::number(quint32(code)));
    out.append(';');
}

} // namespace

QString fileName() { return QStringLiteral("Biglietti.xls"); }

const std::array<Column, kColumnCount>& columns()
{
    static const std::array<Column, kColumnCount> table = { {
        { "Biglietto n.", 200 },
        { "Acquirente", 250 },
        { "Via e numero civico", 300 },
        { "Città", 250 },
        { "Cellulare", 200 },
        { "Evento", 300 },
        { "Didascalia", 350 },
        { "Nome spettatore", 250 },
        { "Posto assegnato", 250 },
        { "Luogo, data e ora inizio", 400 },
        { "Note", 400 },
        { "Prezzo", 200 },
        { "Pagato", 150 },
    } };
    return table;
}

namespace {

// Appends a cell's text as cellBytes() gives it, without a copy of its own: the export
// writes over a million cells.
void appendCell(QByteArray& out, const QString& text)
{
    const QString cell = Text::trimmed(text);
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char16_t c = cell[i].unicode();
        switch (c) {
        case u'&':
            out.append("&amp;");
            continue;
        case u'<':
            out.append("&lt;");
            continue;
        case u'>':
            out.append("&gt;");
            continue;
        case u'"':
            out.append("&quot;");
            continue;
        default:
            break;
        }
        if (c == u' ' && i > 0 && cell[i - 1] == u' ') {
            // HTML folds a run of blanks into one; a reference keeps every blank typed.
            out.append("&#32;");
        } else if (c < 0x20) {
            // A line break inside a field would split the file's single line.
            appendReference(out, c);
        } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < cell.size() && cell[i + 1].isLowSurrogate()) {
            appendReference(out, QChar::surrogateToUcs4(c, cell[i + 1].unicode()));
            ++i;
        } else {
            const QByteArray encoded = Cp1252::encode(QString(QChar(c)));
            // The five bytes the code page leaves undefined would reach a reader as whatever
            // it guesses; a reference says exactly which character is meant.
            if (encoded == "?" || (c >= 0x80 && c < 0xA0))
                appendReference(out, c);
            else
                out.append(encoded);
        }
    }
}

} // namespace

QByteArray cellBytes(const QString& text)
{
    QByteArray out;
    appendCell(out, text);
    return out;
}

Writer::Writer(QIODevice* device)
    : m_device(device)
{
}

bool Writer::put(const QByteArray& bytes)
{
    if (!m_error.isEmpty())
        return false;
    if (m_device->write(bytes) != bytes.size()) {
        m_error = m_device->errorString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("Scrittura incompleta");
        return false;
    }
    return true;
}

bool Writer::writeBeginning()
{
    QByteArray out(kBeginning);
    for (const Column& column : columns()) {
        out.append(kHeaderCell);
        out.append(QByteArray::number(column.width));
        out.append('>');
        out.append(Cp1252::encode(QString::fromUtf8(column.header)));
        out.append("</td>");
    }
    out.append("</tr>");
    return put(out);
}

bool Writer::writeRow(const QStringList& cells)
{
    m_row.resize(0); // keeps the capacity of earlier rows
    m_row.append("<tr>");
    for (int i = 0; i < kColumnCount; ++i) {
        m_row.append(kDataCell);
        if (i < cells.size())
            appendCell(m_row, cells.at(i));
        m_row.append("</td>");
    }
    m_row.append("</tr>");
    return put(m_row);
}

bool Writer::writeEnd() { return put(QByteArray(kEnd)); }

QString Writer::errorString() const { return m_error; }

bool save(QSaveFile& file, const Rows& rows, QString* error, const std::function<void(qsizetype)>& progress)
{
    // Writing straight into the target would leave half a file behind a failure.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    Writer writer(&file);
    bool ok = writer.writeBeginning();
    for (qsizetype i = 0; ok && i < rows.count; ++i) {
        ok = writer.writeRow(rows.row(i));
        if (progress)
            progress(i + 1);
    }
    ok = ok && writer.writeEnd();
    if (!ok) {
        file.cancelWriting();
        file.commit(); // discards the temporary file; the target stays as it was
        if (error)
            *error = writer.errorString();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Workbook
