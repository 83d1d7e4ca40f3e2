#pragma once

#include "report/ReportModel.h"

#include <QDialog>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

// The pages of a built report, one below the other on a grey desk, drawn by the same
// painting as print and PDF at the preview's zoom. Only the part on screen is drawn, straight
// onto the widget: no page is held as a picture, so a high zoom costs no memory, and a source
// that lays its pages out on demand makes only those in view.
class ReportPreviewPages : public QWidget {
    Q_OBJECT
public:
    ReportPreviewPages(const PageSource& pages, QWidget* parent);

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The page whose top is nearest above the given height, 0-based.
    int pageAt(int y) const;
    int pageTop(int page) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize pageSize(int page) const;

    const PageSource& m_pages;
    double m_zoom = 1.0;
    std::vector<int> m_tops; // each page's top at the current zoom
};

// The engine's preview window: modal, maximised, a toolbar with print, zoom, full screen
// and close as the report's preview options allow; the pages cannot be edited.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    // pdfFolder: where printing offers a PDF file when no printer is installed.
    ReportPreview(TfrxReport& report, QWidget* parent, const QString& pdfFolder = QString());
    // Pages that are not a built report: print is what the print command does, with the
    // preview as the parent of its dialogs; its errors are the preview's message.
    using PrintCommand = std::function<void(QWidget* parent)>;
    ReportPreview(const PageSource& pages, const QString& name, const TfrxPreviewOptions& options,
        PrintCommand print, QWidget* parent);

    QAction* actPrint;
    QAction* actZoomIn;
    QAction* actZoomOut;
    QComboBox* cboZoom;
    QAction* actFullScreen;
    QAction* actClose;
    QLabel* lblPagine;
    QScrollArea* scrPagine;
    ReportPreviewPages* pages;

private:
    void printClick();
    void zoomBy(double factor);
    void zoomChosen(int index);
    void setZoom(double zoom);
    void fullScreenToggled(bool on);
    void updatePageLabel();

    const PageSource& m_pages;
    PrintCommand m_print;
};
