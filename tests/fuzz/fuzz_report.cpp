// Report templates are files of ours, but a damaged or hand-edited one must end in the
// reader's own error, never in a crash, a hang or a report too large to lay out. The input is
// the template's bytes. Whatever the reader accepts is also laid out, looked up by name and
// its first page painted, as the print and preview windows would.

#include "FuzzSupport.h"
#include "report/ReportLayout.h"
#include "report/ReportModel.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Text layout needs the font database of a GUI application; no display is needed.
QGuiApplication* application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::unique_ptr<TfrxReport> report = TfrxReport::fromJson(json, &error);
    FUZZ_CHECK(report != nullptr || !error.isEmpty());
    if (!report)
        return 0;

    // The names the windows look up, in another letter case, as the lookup ignores case.
    for (const char* name : { "TXTNUM", "txtriepilogo", "imgfoto", "MasterData", "nessuno" })
        report->FindObject(QString::fromLatin1(name));

    report->PrepareReport();
    const int pages = report->preparedPageCount();
    FUZZ_CHECK(pages >= 0 && pages <= ReportLayout::kMaxPages);
    if (pages > 0) {
        QImage image(210, 297, QImage::Format_RGB32);
        image.setDotsPerMeterX(1000); // about 25 dots per inch: a quick, small page
        image.setDotsPerMeterY(1000);
        image.fill(Qt::white);
        QPainter painter(&image);
        report->paintPage(0, painter);
    }
    return 0;
}
