/*
 * Holds the expected bytes of the .xls export, split so a test can build any archive's file as
 * kBeginning, one dataRow per card, then kEnd, and compare it byte for byte with what was written.
 * The text is in windows-1252, as the meta tag declares, so each non-ASCII character is a single
 * byte.
 */
#pragma once

#include <QByteArray>
#include <QList>

// The export file written out by hand: everything up to the header row's end (E0 is "à"),
// one data row, and the end.
namespace WorkbookFixture {

// Ends with the close of the header row, whose thirteen cells match the thirteen cells of every
// dataRow.
inline const QByteArray kBeginning = QByteArrayLiteral(
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
    " xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>Riepilogo Biglietti</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
    "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Biglietto n.</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Acquirente</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Via e numero civico</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Cellulare</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Evento</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=350>Didascalia</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Nome spettatore</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Posto assegnato</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Luogo, data e ora inizio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Prezzo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>Pagato</td>"
    "</tr>");

inline const QByteArray kEnd = QByteArrayLiteral("</table></body></html>");

// A data row of thirteen cells; missing cells are empty.
inline QByteArray dataRow(const QList<QByteArray>& cells)
{
    QByteArray row("<tr>");
    // Always thirteen cells: a shorter list is padded with empty cells and items past the
    // thirteenth are dropped, so dataRow({}) is a wholly empty row.
    for (int i = 0; i < 13; ++i) {
        // In the C++ source the double backslash becomes one, so the written style reads
        // mso-number-format:'\@'.
        row += "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
        if (i < cells.size())
            row += cells.at(i);
        row += "</td>";
    }
    return row + "</tr>";
}

} // namespace WorkbookFixture
