#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QIODevice;
class QSaveFile;

// The spreadsheet file every export writes: one HTML table with office workbook markup, in
// Windows-1252 and on a single line, which spreadsheet programs open as a worksheet named
// "Riepilogo Biglietti". Its first row holds the thirteen headers, then one row per card.
namespace Workbook {

inline constexpr int kColumnCount = 13;

// The file's name in the program folder; there is one for all events.
QString fileName();

struct Column {
    const char* header; // UTF-8
    int width;
};

// The exported columns in order, with the widths the spreadsheet gives them.
const std::array<Column, kColumnCount>& columns();

// A cell's text as it enters the file: trimmed, with the characters that markup would read
// as its own ("&", "<", ">", the double quote) written as entities so the cell shows exactly
// what was typed and no field can break the table, and with the characters that Windows-1252
// or a single line cannot carry (controls, letters outside the code page) and the second and
// later blanks of a run (which HTML would fold into one) written as numeric character
// references.
QByteArray cellBytes(const QString& text);

// Writes the file piece by piece to a device opened for writing. Each call returns false once
// the device has refused a write; errorString() then says why.
class Writer {
public:
    explicit Writer(QIODevice* device);

    bool writeBeginning(); // from the html start tag to the header row
    bool writeRow(const QStringList& cells); // kColumnCount cells; missing ones are empty
    bool writeEnd(); // closes table, body and html

    QString errorString() const;

private:
    bool put(const QByteArray& bytes);

    QIODevice* m_device;
    QString m_error;
    QByteArray m_row;
};

// What an export writes: rowCount rows, row(i) giving the cells of row i (0-based).
struct Rows {
    qsizetype count = 0;
    std::function<QStringList(qsizetype)> row;
};

// Writes the whole file through file (not yet open): the bytes go to a temporary file beside
// the target, which replaces the target only once every row is written, so a failure leaves
// the previous export whole. progress, when given, is told how many rows are written.
// Returns false with *error set on any failure.
bool save(
    QSaveFile& file, const Rows& rows, QString* error, const std::function<void(qsizetype)>& progress = {});

} // namespace Workbook
