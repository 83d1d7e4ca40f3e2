// The template reader: our own declarative JSON files, one report each. Any byte sequence
// may arrive here (a damaged file, a hand edit); every value is checked for its type and
// range, and the first fault ends the reading with its reason instead of a report.

#include "report/ReportModel.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// Far beyond any sheet, small enough that no layout sum overflows or runs for long.
constexpr double kMaxUnits = 100000;
// Paper sides and margins are capped at this value, a far smaller bound than kMaxUnits.
constexpr double kMaxPaperMm = 5000;
// Upper bound for a data band's RowCount. The value is read as a number and truncated to int, so
// 2.7 becomes 2.
constexpr int kMaxRowCount = 10000;

// The fault raised by every reader below. Only fromJson catches it, so no reader ever hands back a
// partly read report.
struct Invalid {
    QString reason;
};

// Because this never returns, colour, choice and readView can end on a call to it instead of a
// return statement.
[[noreturn]] void invalid(const QString& where, const QString& what)
{
    // The reason takes the form "where: what". For a memo "M1" in band "B1" on page "P1", a bad
    // Left reads "P1.B1.M1: valore di Left non valido".
    throw Invalid { QStringLiteral("%1: %2").arg(where, what) };
}

// Arrays, strings, numbers, null and absent values all end the reading. Only a JSON object comes
// back.
QJsonObject objectAt(const QJsonValue& value, const QString& where)
{
    if (!value.isObject())
        invalid(where, QStringLiteral("atteso un oggetto"));
    return value.toObject();
}

// The value under key, or nothing where the key is absent; a value that does not fit ends
// the reading.
template <class Fits>
std::optional<QJsonValue> given(const QJsonObject& o, const char* key, Fits fits, const QString& where)
{
    // Only an absent key falls back. An explicit null counts as a given value, so it must pass
    // fits like any other.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return std::nullopt;
    // fits is either a lambda or a member pointer such as &QJsonValue::isBool. std::invoke calls
    // both in the same way.
    if (!std::invoke(fits, v))
        invalid(where, QStringLiteral("valore di %1 non valido").arg(QLatin1String(key)));
    return v;
}

// The value must be a finite JSON number within [min, max], bounds included, or the reading ends.
// A string such as "12" is refused. Integral results stay double, and callers that need an int
// truncate them.
double number(
    const QJsonObject& o, const char* key, double fallback, double min, double max, const QString& where)
{
    const auto v = given(
        o, key,
        [min, max](const QJsonValue& v) {
            return v.isDouble() && std::isfinite(v.toDouble()) && v.toDouble() >= min && v.toDouble() <= max;
        },
        where);
    return v ? v->toDouble() : fallback;
}

bool boolean(const QJsonObject& o, const char* key, bool fallback, const QString& where)
{
    // Only JSON true and false pass. A string "true" or a number 1 ends the reading.
    const auto v = given(o, key, &QJsonValue::isBool, where);
    return v ? v->toBool() : fallback;
}

QString string(const QJsonObject& o, const char* key, const QString& fallback, const QString& where)
{
    const auto v = given(o, key, &QJsonValue::isString, where);
    return v ? v->toString() : fallback;
}

// A colour by its standard name or as "#AARRGGBB"; "" or "claNone" for none.
QColor colour(const QJsonObject& o, const char* key, const QColor& fallback, const QString& where)
{
    // The lookup is exact and case-sensitive. A name outside this table can only be written in the
    // "#AARRGGBB" form.
    static const QHash<QString, QRgb> named = {
        { QStringLiteral("claWhite"), 0xFFFFFFFF },
        { QStringLiteral("claBlack"), 0xFF000000 },
        { QStringLiteral("claOrange"), 0xFFFFA500 },
        { QStringLiteral("claBeige"), 0xFFF5F5DC },
        { QStringLiteral("claCrimson"), 0xFFDC143C },
        { QStringLiteral("claNavy"), 0xFF000080 },
        { QStringLiteral("claBrown"), 0xFFA52A2A },
        { QStringLiteral("claSlategray"), 0xFF708090 },
        { QStringLiteral("claSteelblue"), 0xFF4682B4 },
    };
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    // For a value that is not a string this text is empty and never used, because the branch below
    // runs only for strings.
    const QString text = v.toString();
    if (v.isString()) {
        // An absent key keeps the fallback, while "claNone" clears it to an invalid QColor. This
        // is how a file can take away a fallback such as the shape's white.
        if (text.isEmpty() || text == QLatin1String("claNone"))
            return QColor();
        const auto found = named.constFind(text);
        if (found != named.constEnd())
            return QColor::fromRgba(*found);
        // Only the 9-character form with alpha first is accepted. "#RRGGBB" has 7 characters, so
        // it falls through to the fault.
        if (text.size() == 9 && text.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // Eight hex digits fill 32 bits exactly. Any character that is not a hex digit leaves
            // ok false.
            const uint argb = QStringView(text).mid(1).toUInt(&ok, 16);
            if (ok)
                return QColor::fromRgba(argb);
        }
    }
    // Non-string values, and every string that matched none of the forms above, end here.
    invalid(where, QStringLiteral("colore di %1 non valido").arg(QLatin1String(key)));
}

// Maps a string to one of the listed enum values by exact match. An absent key gives the fallback;
// a number or an unlisted name ends the reading.
template <class Enum>
Enum choice(const QJsonObject& o, const char* key, Enum fallback,
    std::initializer_list<std::pair<const char*, Enum>> options, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return fallback;
    for (const auto& [name, value] : options) {
        if (v.isString() && v.toString() == QLatin1String(name))
            return value;
    }
    invalid(where, QStringLiteral("valore di %1 non valido").arg(QLatin1String(key)));
}

// An absent key gives an empty list, and order is kept. Every element must be a string, so ["a",
// 1] fails at its second entry.
QStringList lines(const QJsonObject& o, const char* key, const QString& where)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return {};
    if (!v.isArray())
        invalid(where, QStringLiteral("%1 deve essere un elenco di righe").arg(QLatin1String(key)));
    QStringList result;
    for (const QJsonValue& line : v.toArray()) {
        if (!line.isString())
            invalid(where, QStringLiteral("%1 deve essere un elenco di righe").arg(QLatin1String(key)));
        result << line.toString();
    }
    return result;
}

// Left and Top may be negative, while Width and Height may not. All four default to 0.
void readBox(TfrxView& view, const QJsonObject& o, const QString& where)
{
    view.Left = number(o, "Left", 0, -kMaxUnits, kMaxUnits, where);
    view.Top = number(o, "Top", 0, -kMaxUnits, kMaxUnits, where);
    view.Width = number(o, "Width", 0, 0, kMaxUnits, where);
    view.Height = number(o, "Height", 0, 0, kMaxUnits, where);
}

// Each of the three kinds reads its box first and then its own keys; any other kind ends the
// reading. The caller sets the Name afterwards.
std::unique_ptr<TfrxView> readView(const QJsonObject& o, const QString& kind, const QString& where)
{
    if (kind == QLatin1String("TfrxMemoView")) {
        auto memo = std::make_unique<TfrxMemoView>();
        readBox(*memo, o, where);
        memo->Memo = lines(o, "Memo", where);
        memo->ParentFont = boolean(o, "ParentFont", true, where);
        // Each Font key is optional on its own. An absent key keeps the value that TfrxMemoView's
        // Font already holds.
        if (o.contains(QLatin1String("Font"))) {
            const QJsonObject font
                = objectAt(o.value(QLatin1String("Font")), where + QStringLiteral(".Font"));
            const QString fontWhere = where + QStringLiteral(".Font");
            memo->Font.Name = string(font, "Name", memo->Font.Name, fontWhere);
            memo->Font.Height = number(font, "Height", memo->Font.Height, 0.5, 2000, fontWhere);
            memo->Font.Color = colour(font, "Color", memo->Font.Color, fontWhere);
            // Style is a list of strings. Only "fsBold" is known, so Bold just records whether it
            // appears, and repeating it does no harm.
            const QStringList style = lines(font, "Style", fontWhere);
            for (const QString& s : style) {
                if (s != QLatin1String("fsBold"))
                    invalid(fontWhere, QStringLiteral("stile %1 non previsto").arg(s));
            }
            memo->Font.Bold = style.contains(QStringLiteral("fsBold"));
        }
        // A memo with no Color has no background. A shape without one falls back to white instead.
        memo->Color = colour(o, "Color", QColor(), where);
        memo->HAlign = choice(o, "HAlign", TfrxHAlign::haLeft,
            { { "haLeft", TfrxHAlign::haLeft }, { "haCenter", TfrxHAlign::haCenter },
                { "haRight", TfrxHAlign::haRight } },
            where);
        memo->VAlign = choice(o, "VAlign", TfrxVAlign::vaTop,
            { { "vaTop", TfrxVAlign::vaTop }, { "vaCenter", TfrxVAlign::vaCenter },
                { "vaBottom", TfrxVAlign::vaBottom } },
            where);
        memo->WordWrap = boolean(o, "WordWrap", true, where);
        memo->AllowExpressions = boolean(o, "AllowExpressions", true, where);
        return memo;
    }
    if (kind == QLatin1String("TfrxPictureView")) {
        auto picture = std::make_unique<TfrxPictureView>();
        readBox(*picture, o, where);
        picture->Center = boolean(o, "Center", false, where);
        picture->HightQuality = boolean(o, "HightQuality", false, where);
        // An absent or empty Picture leaves the view's Picture unset.
        const QString source = string(o, "Picture", QString(), where);
        // A design-time picture is a resource of ours; anything else would read the disk.
        if (!source.isEmpty()) {
            if (!source.startsWith(QLatin1String(":/")))
                invalid(where, QStringLiteral("immagine non valida"));
            // A resource path that does not exist gives a null QImage rather than ending the
            // reading.
            picture->Picture = QImage(source);
        }
        return picture;
    }
    if (kind == QLatin1String("TfrxShapeView")) {
        auto shape = std::make_unique<TfrxShapeView>();
        readBox(*shape, o, where);
        shape->Color = colour(o, "Color", QColor(Qt::white), where);
        if (o.contains(QLatin1String("Frame"))) {
            const QJsonObject frame
                = objectAt(o.value(QLatin1String("Frame")), where + QStringLiteral(".Frame"));
            // A Frame object without its own Color keeps the frame colour the shape already holds.
            shape->FrameColor = colour(frame, "Color", shape->FrameColor, where + QStringLiteral(".Frame"));
        }
        return shape;
    }
    // Any other kind, including the empty kind of an entry with no "Kind", ends the reading here.
    invalid(where, QStringLiteral("tipo di oggetto \"%1\" sconosciuto").arg(kind));
}

// One entry of an "Objects" list: its object, name and kind, and where it stands for messages.
struct Child {
    QJsonObject object;
    QString name;
    QString kind;
    // Path used in messages: the parent's where, a dot, then the name. An unnamed child ends with
    // a bare dot.
    QString where;
};

// Hands every entry of o's "Objects" list, in order, to take.
template <class Take> void forEachObject(const QJsonObject& o, const QString& where, Take take)
{
    // An absent Objects key gives no children, because toArray on an undefined value is empty. A
    // present value that is not an array ends the reading.
    const QJsonValue objects = o.value(QLatin1String("Objects"));
    if (!objects.isUndefined() && !objects.isArray())
        invalid(where, QStringLiteral("Objects deve essere un elenco"));
    for (const QJsonValue& value : objects.toArray()) {
        Child child;
        child.object = objectAt(value, where);
        child.name = string(child.object, "Name", QString(), where);
        child.where = where + QLatin1Char('.') + child.name;
        // A fault in Name is reported under the parent's path, and a fault in Kind under the
        // child's own path.
        child.kind = string(child.object, "Kind", QString(), child.where);
        take(child);
    }
}

std::unique_ptr<TfrxBand> readBand(const QJsonObject& o, const QString& kind, const QString& where)
{
    std::unique_ptr<TfrxBand> band;
    if (kind == QLatin1String("TfrxReportTitle")) {
        band = std::make_unique<TfrxReportTitle>();
    } else if (kind == QLatin1String("TfrxFooter")) {
        band = std::make_unique<TfrxFooter>();
    } else {
        // Only the three band kinds reach here, so any kind other than title or footer becomes
        // master data. RowCount defaults to 1 and may be 0.
        auto data = std::make_unique<TfrxMasterData>();
        data->RowCount = static_cast<int>(number(o, "RowCount", 1, 0, kMaxRowCount, where));
        data->AllowSplit = boolean(o, "AllowSplit", false, where);
        band = std::move(data);
    }
    band->Top = number(o, "Top", 0, -kMaxUnits, kMaxUnits, where);
    band->Height = number(o, "Height", 0, 0, kMaxUnits, where);
    // A band's children always go through readView. A band nested inside a band therefore fails as
    // an unknown object kind.
    forEachObject(o, where, [&band](const Child& child) {
        auto view = readView(child.object, child.kind, child.where);
        view->Name = child.name;
        band->Objects.push_back(std::move(view));
    });
    return band;
}

std::unique_ptr<TfrxReportPage> readReportPage(const QJsonObject& o, const QString& where)
{
    auto page = std::make_unique<TfrxReportPage>();
    // With no keys given, a page is 210 by 297 wide and high, portrait, with no margins.
    page->PaperWidth = number(o, "PaperWidth", 210, 1, kMaxPaperMm, where);
    page->PaperHeight = number(o, "PaperHeight", 297, 1, kMaxPaperMm, where);
    // Read as a number within 0 to 100000 and truncated to int. It defaults to the model's A4
    // code.
    page->PaperSize = static_cast<int>(number(o, "PaperSize", TfrxReportPage::kPaperA4, 0, 100000, where));
    page->setOrientationAsDesigned(choice(o, "Orientation", TfrxOrientation::poPortrait,
        { { "poPortrait", TfrxOrientation::poPortrait }, { "poLandscape", TfrxOrientation::poLandscape } },
        where));
    page->LeftMargin = number(o, "LeftMargin", 0, 0, kMaxPaperMm, where);
    page->RightMargin = number(o, "RightMargin", 0, 0, kMaxPaperMm, where);
    page->TopMargin = number(o, "TopMargin", 0, 0, kMaxPaperMm, where);
    page->BottomMargin = number(o, "BottomMargin", 0, 0, kMaxPaperMm, where);
    // Bands need room to stand in; a sheet all margin could never take a line.
    if (page->printableWidth() < 1 || page->printableHeight() < 1)
        invalid(where, QStringLiteral("margini più grandi della pagina"));

    // Margins are checked before any child is read, so a sheet with impossible margins fails
    // before its objects do.
    forEachObject(o, where, [&page](const Child& child) {
        const QString& kind = child.kind;
        // The three band kinds become bands, and anything else becomes a loose view beside them.
        // The file's order is kept in Objects.
        if (kind == QLatin1String("TfrxReportTitle") || kind == QLatin1String("TfrxMasterData")
            || kind == QLatin1String("TfrxFooter")) {
            auto band = readBand(child.object, kind, child.where);
            band->Name = child.name;
            page->Objects.push_back(std::move(band));
        } else {
            auto view = readView(child.object, kind, child.where);
            view->Name = child.name;
            page->Objects.push_back(std::move(view));
        }
    });
    return page;
}

std::unique_ptr<TfrxReport> readReport(const QJsonObject& root)
{
    const QString where = QStringLiteral("report");
    auto report = std::make_unique<TfrxReport>();
    report->Name = string(root, "Name", QString(), where);
    report->ShowProgress = boolean(root, "ShowProgress", true, where);

    if (root.contains(QLatin1String("PreviewOptions"))) {
        const QString at = QStringLiteral("PreviewOptions");
        const QJsonObject o = objectAt(root.value(QLatin1String("PreviewOptions")), at);
        // Without a PreviewOptions object, these fields keep whatever TfrxPreviewOptions holds.
        // With one, AllowEdit defaults to true and Zoom to 1.0 within 0.1 to 10.
        report->PreviewOptions.AllowEdit = boolean(o, "AllowEdit", true, at);
        report->PreviewOptions.Zoom = number(o, "Zoom", 1.0, 0.1, 10, at);
        // A Buttons list replaces the default set with the OR of its flags. An empty list gives 0,
        // meaning no buttons, and a repeated flag changes nothing.
        if (o.contains(QLatin1String("Buttons"))) {
            int buttons = 0;
            for (const QString& b : lines(o, "Buttons", at)) {
                if (b == QLatin1String("pbPrint"))
                    buttons |= TfrxPreviewOptions::pbPrint;
                else if (b == QLatin1String("pbZoom"))
                    buttons |= TfrxPreviewOptions::pbZoom;
                else if (b == QLatin1String("pbFullScreen"))
                    buttons |= TfrxPreviewOptions::pbFullScreen;
                else if (b == QLatin1String("pbClose"))
                    buttons |= TfrxPreviewOptions::pbClose;
                else
                    invalid(at, QStringLiteral("comando %1 non previsto").arg(b));
            }
            report->PreviewOptions.Buttons = buttons;
        }
    }
    if (root.contains(QLatin1String("PrintOptions"))) {
        const QString at = QStringLiteral("PrintOptions");
        const QJsonObject o = objectAt(root.value(QLatin1String("PrintOptions")), at);
        report->PrintOptions.Printer = string(o, "Printer", report->PrintOptions.Printer, at);
        // Truncated to int within 0 to 1000. It defaults to 0 when a PrintOptions object is
        // present.
        report->PrintOptions.PrintOnSheet = static_cast<int>(number(o, "PrintOnSheet", 0, 0, 1000, at));
        report->PrintOptions.ShowDialog = boolean(o, "ShowDialog", true, at);
    }

    // Pages is required: an absent or non-array value ends the reading.
    const QJsonValue pages = root.value(QLatin1String("Pages"));
    if (!pages.isArray())
        invalid(where, QStringLiteral("Pages deve essere un elenco"));
    for (const QJsonValue& value : pages.toArray()) {
        const QJsonObject o = objectAt(value, QStringLiteral("Pages"));
        // The page's Name becomes the location used in its messages, so a fault on page "P1" reads
        // "P1: ...".
        const QString name = string(o, "Name", QString(), QStringLiteral("Pages"));
        const QString kind = string(o, "Kind", QString(), name);
        std::unique_ptr<TfrxPage> page;
        // A data page takes nothing from its object beyond Name and Kind.
        if (kind == QLatin1String("TfrxDataPage"))
            page = std::make_unique<TfrxDataPage>();
        else if (kind == QLatin1String("TfrxReportPage"))
            page = readReportPage(o, name);
        else
            invalid(name, QStringLiteral("tipo di pagina \"%1\" sconosciuto").arg(kind));
        page->Name = name;
        report->Pages.push_back(std::move(page));
    }
    // The data page always comes first, so the first printable page is entry 1.
    if (report->Pages.empty() || report->Pages.front()->kind() != TfrxKind::DataPage)
        invalid(where, QStringLiteral("la prima pagina deve essere la pagina dati"));
    return report;
}

} // namespace

// Either failure, bad JSON or a non-object root, goes through Invalid like the readers' faults. On
// any fault error receives the reason, when given, and the result is nullptr. Exceptions other
// than Invalid are not caught here.
std::unique_ptr<TfrxReport> TfrxReport::fromJson(const QByteArray& json, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    try {
        if (document.isNull())
            throw Invalid { QStringLiteral("modello non leggibile: %1").arg(parseError.errorString()) };
        if (!document.isObject())
            throw Invalid { QStringLiteral("report: atteso un oggetto") };
        return readReport(document.object());
    } catch (const Invalid& fault) {
        if (error)
            *error = fault.reason;
        return nullptr;
    }
}

// A file that cannot be opened for reading, whether missing or closed to the user, gets the "non
// trovato" message. Its whole content is then read as JSON.
std::unique_ptr<TfrxReport> TfrxReport::fromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("modello \"%1\" non trovato").arg(path);
        return nullptr;
    }
    return fromJson(file.readAll(), error);
}
