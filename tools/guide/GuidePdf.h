#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Turns the guide's HTML source into an A4 PDF with Qt's own document and PDF writer: a title
// page (what comes before the first <h1>), a table of contents with page numbers made from the
// <h1> and <h2> headings, every <h1> on a new page and numbered, page numbers at the foot.
// Every <img src="shot:NAME"> takes the picture of that name, fitted to the text width.
namespace GuidePdf {

bool write(const QString& html, const QHash<QString, QImage>& shots, const QString& pdfPath, QString* error);

} // namespace GuidePdf
