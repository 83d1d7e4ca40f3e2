#include "report/SummaryReport.h"

#include "report/ReportModel.h"

namespace SummaryReport {

std::unique_ptr<TfrxReport> loadTemplate()
{
    QString error;
    auto report = TfrxReport::fromFile(QStringLiteral(":/reports/Riepilogo.json"), &error);
    if (!report)
        throw ReportError(error);
    return report;
}

void fill(TfrxReport& report, const QString& title, const QStringList& lines, const QString& totals)
{
    report.FindObjectAs<TfrxMemoView>(QStringLiteral("txtTitolo")).setText(title);
    auto& body = report.FindObjectAs<TfrxMemoView>(QStringLiteral("txtRiepilogo"));
    body.Memo.clear();
    body.Memo.reserve(lines.size());
    for (const QString& line : lines)
        body.Memo << line;
    auto& band = report.FindObjectAs<TfrxMasterData>(QStringLiteral("MasterData"));
    // The lines are printed at the pitch the band is counted in, so a long list fills every
    // page and ends where the band ends.
    body.LineHeight = kLineHeight;
    body.Height = double(lines.size()) * kLineHeight;
    auto& money = report.FindObjectAs<TfrxMemoView>(QStringLiteral("txtTotali"));
    money.Memo.clear();
    if (!totals.isEmpty())
        money.setText(totals);
    money.Top = totals.isEmpty() ? body.Height : body.Height + kTotalsGap;
    money.Height = totals.isEmpty() ? 0 : kTotalsHeight;
    band.Height = money.Top + money.Height + 10;
}

} // namespace SummaryReport
