#pragma once

#include "report/PageSource.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class QPainter;

// The banded report engine's object model: a report holds pages, a report page holds bands
// and objects in template order, a band holds objects. Positions and sizes are in template
// units of 1/96 inch; paper sizes and margins in millimetres. Nothing here paints or lays out.

inline constexpr double kUnitsPerMm = 96.0 / 25.4;

// Raised by the operations that the program must not survive silently: an object of the
// wrong kind, a missing one, a template that cannot be used.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class TfrxKind { DataPage, ReportPage, ReportTitle, MasterData, Footer, Memo, Picture, Shape };

class TfrxComponent {
public:
    explicit TfrxComponent(TfrxKind kind)
        : m_kind(kind)
    {
    }
    virtual ~TfrxComponent() = default;
    TfrxComponent(const TfrxComponent&) = delete;
    TfrxComponent& operator=(const TfrxComponent&) = delete;

    TfrxKind kind() const { return m_kind; }
    bool isBand() const;
    bool isView() const;

    QString Name;

private:
    TfrxKind m_kind;
};

// A component class of one kind: Kind names it for FindObjectAs and the template reader, and
// every object made of the class carries it.
template <class Base, TfrxKind K> class TfrxOfKind : public Base {
public:
    static constexpr TfrxKind Kind = K;
    TfrxOfKind()
        : Base(K)
    {
    }
};

// An object with a box: memo, picture or shape.
class TfrxView : public TfrxComponent {
public:
    using TfrxComponent::TfrxComponent;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

enum class TfrxHAlign { haLeft, haCenter, haRight };
enum class TfrxVAlign { vaTop, vaCenter, vaBottom };

struct TfrxFont {
    QString Name = QStringLiteral("Arial");
    double Height = 13.3333; // pixel height at 96 per inch (10 pt)
    bool Bold = false;
    QColor Color = Qt::black;
};

class TfrxMemoView : public TfrxOfKind<TfrxView, TfrxKind::Memo> {
public:
    // Replaces the whole text; line breaks split it into lines.
    void setText(const QString& text);
    QString text() const { return Memo.join(QLatin1Char('\n')); }

    QStringList Memo;
    TfrxFont Font;
    bool ParentFont = true;
    QColor Color; // fill; invalid means none
    TfrxHAlign HAlign = TfrxHAlign::haLeft;
    TfrxVAlign VAlign = TfrxVAlign::vaTop;
    bool WordWrap = true;
    bool AllowExpressions = true;
    // The distance between two lines, in units; 0 takes the font's own line spacing. A memo
    // whose height is counted in lines sets it, so its lines fill exactly the height given.
    double LineHeight = 0;
};

class TfrxPictureView : public TfrxOfKind<TfrxView, TfrxKind::Picture> {
public:
    QImage Picture; // the template keeps its own copy (implicitly shared, detached on change)
    bool Center = false;
    bool HightQuality = false;
};

class TfrxShapeView : public TfrxOfKind<TfrxView, TfrxKind::Shape> {
public:
    QColor Color = Qt::white; // fill; invalid means none
    QColor FrameColor = Qt::black;
};

class TfrxBand : public TfrxComponent {
public:
    using TfrxComponent::TfrxComponent;
    double Top = 0; // design position: fixes nothing but the order in the designer
    double Height = 0;
    std::vector<std::unique_ptr<TfrxView>> Objects;
};

class TfrxReportTitle : public TfrxOfKind<TfrxBand, TfrxKind::ReportTitle> { };

class TfrxMasterData : public TfrxOfKind<TfrxBand, TfrxKind::MasterData> {
public:
    int RowCount = 1;
    bool AllowSplit = false;
};

class TfrxFooter : public TfrxOfKind<TfrxBand, TfrxKind::Footer> { };

class TfrxPage : public TfrxComponent {
public:
    using TfrxComponent::TfrxComponent;
};

class TfrxDataPage : public TfrxOfKind<TfrxPage, TfrxKind::DataPage> { };

enum class TfrxOrientation { poPortrait, poLandscape };

class TfrxReportPage : public TfrxOfKind<TfrxPage, TfrxKind::ReportPage> {
public:
    static constexpr int kPaperA4 = 9;
    static constexpr int kPaperCustom = 256;

    TfrxOrientation Orientation() const { return m_orientation; }
    // Switching swaps the paper's sides and turns the margins with the paper; setting the
    // orientation the page already has changes nothing.
    void SetOrientation(TfrxOrientation orientation);
    // Used by the template reader: the sizes it reads are already those of the orientation.
    void setOrientationAsDesigned(TfrxOrientation orientation) { m_orientation = orientation; }

    // The area inside the margins, in units.
    double printableWidth() const { return (PaperWidth - LeftMargin - RightMargin) * kUnitsPerMm; }
    double printableHeight() const { return (PaperHeight - TopMargin - BottomMargin) * kUnitsPerMm; }

    double PaperWidth = 210;
    double PaperHeight = 297;
    int PaperSize = kPaperA4;
    double LeftMargin = 0;
    double RightMargin = 0;
    double TopMargin = 0;
    double BottomMargin = 0;
    // Bands and objects lying on the page, in template order.
    std::vector<std::unique_ptr<TfrxComponent>> Objects;

private:
    TfrxOrientation m_orientation = TfrxOrientation::poPortrait;
};

struct TfrxPreviewOptions {
    enum Button { pbPrint = 1, pbZoom = 2, pbFullScreen = 4, pbClose = 8 };
    bool AllowEdit = false;
    int Buttons = pbPrint | pbZoom | pbFullScreen | pbClose;
    double Zoom = 1.0;
};

struct TfrxPrintOptions {
    QString Printer = QStringLiteral("Default");
    int PrintOnSheet = 0;
    bool ShowDialog = true;
};

struct PreparedPage;

class TfrxReport : public PageSource {
public:
    TfrxReport();
    ~TfrxReport() override;
    TfrxReport(const TfrxReport&) = delete;
    TfrxReport& operator=(const TfrxReport&) = delete;

    // Reads a template of ours; on failure returns null and says why in error.
    static std::unique_ptr<TfrxReport> fromJson(const QByteArray& json, QString* error = nullptr);
    // The same from a file or a resource (":/reports/...").
    static std::unique_ptr<TfrxReport> fromFile(const QString& path, QString* error = nullptr);

    // The first object of any page or band whose name matches without regard to case, or null.
    TfrxComponent* FindObject(const QString& name) const;

    // FindObject converted to the kind the caller expects: a missing object or one of
    // another kind raises a ReportError at once.
    template <class T> T& FindObjectAs(const QString& name) const
    {
        TfrxComponent* found = FindObject(name);
        if (!found)
            throw ReportError(QStringLiteral("Oggetto \"%1\" non trovato nel report.").arg(name));
        if (found->kind() != T::Kind)
            throw ReportError(QStringLiteral("L'oggetto \"%1\" non è del tipo richiesto.").arg(name));
        return static_cast<T&>(*found);
    }

    // Pages entry index as a report page (entry 0 is the data page): raises a ReportError
    // when the entry is missing or is no report page.
    TfrxReportPage& reportPage(int index) const;

    // Discards any earlier result and builds the report as the template now stands. False
    // when errors were found; they are listed by errors() and the report is still built.
    bool PrepareReport(bool clearLastReport = true);
    const QStringList& errors() const { return m_errors; }

    const std::vector<PreparedPage>& preparedPages() const;
    int preparedPageCount() const;
    // Paints one built page on any painter whose device reports its resolution (image,
    // PDF writer, printer), from the sheet's top-left corner.
    void paintPage(int index, QPainter& painter) const override;
    // The built pages as a page source.
    int pageCount() const override { return preparedPageCount(); }
    QPageLayout pageLayout(int index) const override;
    // Writes the built report to a PDF file; false with the reason when it cannot.
    bool writePdf(const QString& fileName, QString* error = nullptr) const;

    QString Name;
    std::vector<std::unique_ptr<TfrxPage>> Pages;
    TfrxPreviewOptions PreviewOptions;
    TfrxPrintOptions PrintOptions;
    bool ShowProgress = false;

private:
    std::vector<PreparedPage> m_prepared;
    QStringList m_errors;
};
