/*
 * Reads and edits INI files while keeping every line it does not change. A load picks the encoding
 * from the byte-order mark and splits the text into lines, each keeping its own line end. parse
 * sorts each line into section, key or other, and findSection and findKey find the first matching
 * section and, inside it, the first matching key. A write loads the file, applies setValue for
 * each pair, encodes again in the file's own encoding and replaces the file through QSaveFile only
 * when the bytes differ. Only the path is kept between calls, so every call reads the file afresh.
 */
#include "storage/IniFile.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QString CrLf = QStringLiteral("\r\n");

enum class Encoding { Ansi, Utf16LE, Utf8 };

// One line of the file with its own line end ("" for a last line without one), kept so that
// lines the program does not change are written back byte for byte.
struct Line {
    QString text;
    QString end;
};

struct Document {
    Encoding encoding = Encoding::Ansi;
    QList<Line> lines;
};

enum class LineKind { Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

// Trims first, so indented lines count. A line starting with '[' is a section or nothing, never a
// key, and its name runs to the last ']': "[A]x]" names "A]x". A key needs a non-blank name before
// '=', so "=v" and " =v" come out as Other. Quotes around a value are stripped later, by read.
ParsedLine parse(const QString& text)
{
    const QString t = Text::trimmed(text);
    ParsedLine p;
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            p.kind = LineKind::Section;
            p.name = Text::trimmed(t.mid(1, close - 1));
        }
        return p;
    }
    if (t.startsWith(u';'))
        return p;
    const qsizetype eq = t.indexOf(u'=');
    if (eq > 0) {
        p.name = Text::trimmed(t.left(eq));
        if (!p.name.isEmpty()) {
            p.kind = LineKind::Key;
            p.value = Text::trimmed(t.mid(eq + 1));
        }
    }
    return p;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A CR LF pair, a lone CR and a lone LF each end a line, so "a\r\nb\nc" gives ("a","\r\n"),
// ("b","\n") and ("c",""). Text ending in a line end adds no empty last line, and empty text gives
// no lines.
QList<Line> splitLines(const QString& text)
{
    QList<Line> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            const qsizetype endLength = (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
            lines.append({ text.mid(start, i - start), text.mid(i, endLength) });
            i += endLength;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append({ text.mid(start), QString() });
    return lines;
}

Document decode(const QByteArray& bytes)
{
    Document doc;
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        doc.encoding = Encoding::Utf16LE;
        // The units are put together low byte first, and an odd trailing byte is dropped by the
        // division.
        const qsizetype units = (bytes.size() - 2) / 2;
        text.resize(units);
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < units; ++i)
            text[i] = QChar(char16_t(b[2 * i] | (b[2 * i + 1] << 8)));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        doc.encoding = Encoding::Utf8;
        text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    } else {
        text = Cp1252::decode(bytes);
    }
    doc.lines = splitLines(text);
    return doc;
}

QByteArray encode(const Document& doc)
{
    QString text;
    // Joining each text with its own end restores the decoded characters, so write can compare the
    // result with the encoding of the unedited document.
    for (const Line& line : doc.lines)
        text += line.text + line.end;
    switch (doc.encoding) {
    case Encoding::Utf16LE: {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.reserve(2 + 2 * text.size());
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Ansi:
        break;
    }
    return Cp1252::encode(text);
}

enum class Load { Missing, Loaded, Unreadable };

// A missing file and an unreadable one are kept apart: write creates a missing file but refuses to
// replace one it could not read.
Load load(const QString& path, Document& doc)
{
    QFile file(path);
    if (!file.exists())
        return Load::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Load::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Load::Unreadable;
    doc = decode(bytes);
    return Load::Loaded;
}

// Where section starts (its header line) or -1, and the line after its last line.
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

// The first header whose name matches starts the range, and the next header of any name ends it;
// later sections of the same name are never looked at. Example: [A], x=1, [B], [A] searched for
// "a" gives header 0 and end 2.
SectionRange findSection(const Document& doc, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const ParsedLine p = parse(doc.lines[i].text);
        if (p.kind != LineKind::Section)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (sameName(p.name, section))
            range.header = i;
    }
    if (range.header >= 0)
        range.end = doc.lines.size();
    return range;
}

qsizetype findKey(const Document& doc, const SectionRange& range, const QString& key, ParsedLine* found)
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        ParsedLine p = parse(doc.lines[i].text);
        if (p.kind == LineKind::Key && sameName(p.name, key)) {
            if (found)
                *found = std::move(p);
            return i;
        }
    }
    return -1;
}

// The text written after '=' so that a read gives back exactly value: a value on one line,
// quoted when its own ends would otherwise be lost to the trimming or the quote stripping of
// a read. A line break cannot live inside one key line (it would start a line of its own and
// could plant keys), so each becomes a blank.
QString storedForm(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // Codes up to 32 (controls and the blank) at either end would be trimmed away on reading, so "
    // x" is stored as "\" x\"".
    const bool endsLost = !value.isEmpty() && (value.front().unicode() <= 32 || value.back().unicode() <= 32);
    // A value already standing in quotes, like "\"a\"", would lose them on reading, so it gets a
    // second pair and reads back with one.
    const bool quoted = value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
    if (endsLost || quoted)
        return u'"' + value + u'"';
    return value;
}

void appendLine(Document& doc, qsizetype at, const QString& text)
{
    // A last line without a line end gets CR LF first, or the new line would be joined onto it.
    if (at > 0 && doc.lines[at - 1].end.isEmpty())
        doc.lines[at - 1].end = CrLf;
    doc.lines.insert(at, { text, CrLf });
}

void setValue(Document& doc, const QString& section, const QString& key, const QString& value)
{
    const QString stored = storedForm(value);
    SectionRange range = findSection(doc, section);
    if (range.header < 0) {
        // A missing section is added at the end of the file, holding just this key.
        appendLine(doc, doc.lines.size(), u'[' + section + u']');
        appendLine(doc, doc.lines.size(), key + u'=' + stored);
        return;
    }
    ParsedLine existing;
    const qsizetype at = findKey(doc, range, key, &existing);
    if (at >= 0) {
        // The name keeps the spelling found in the file, since names match whatever their letter
        // case; blanks that stood around '=' in the old line are dropped.
        doc.lines[at].text = existing.name + u'=' + stored;
        return;
    }
    // A new key goes after the section's last non-blank line, so blank lines that separate it
    // from the next section stay where they are.
    qsizetype last = range.end - 1;
    // The loop stops at the header, so in a section with no lines, or only blank ones, the key
    // goes right after the header.
    while (last > range.header && Text::trimmed(doc.lines[last].text).isEmpty())
        --last;
    appendLine(doc, last + 1, key + u'=' + stored);
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    Document doc;
    if (load(m_path, doc) != Load::Loaded)
        return defaultValue;
    const SectionRange range = findSection(doc, section);
    if (range.header < 0)
        return defaultValue;
    ParsedLine found;
    if (findKey(doc, range, key, &found) < 0)
        return defaultValue;
    QString value = found.value;
    // One pair of matching quotes is taken off, the reverse of storedForm.
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        value = value.mid(1, value.size() - 2);
    return value.left(MaxValueLength);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value, QString* error)
{
    return write(section, { { key, value } }, error);
}

bool IniFile::write(const QString& section, const QList<std::pair<QString, QString>>& values, QString* error)
{
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Unable to write to %1").arg(m_path);
        return false;
    };
    Document doc;
    QByteArray before;
    switch (load(m_path, doc)) {
    case Load::Unreadable:
        // Rewriting a file we could not read would throw its other contents away.
        return fail();
    case Load::Loaded:
        before = encode(doc);
        break;
    case Load::Missing:
        break;
    }
    for (const auto& [key, value] : values)
        setValue(doc, section, key, value);
    const QByteArray after = encode(doc);
    // When the edits leave the bytes as they were, the file is left alone. A missing file has a
    // null before, so it is written.
    if (!before.isNull() && after == before)
        return true;

    QSaveFile file(m_path);
    // QSaveFile writes to a temporary file and commit puts it in place of the target, so a failed
    // open, a short write or a failed commit leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(after) != after.size() || !file.commit())
        return fail();
    return true;
}
