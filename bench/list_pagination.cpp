// The list-view printer laying out a long list: 100,000 rows of five
// columns read from the list, paginated at 41 lines a page with a header on
// each, and the table's geometry computed, as happens when a view prints
// and again on every page the preview shows. A second run draws one page
// of that list on the preview, which is what a page change costs.
//
// With KANTIBO_BENCH_SMOKE set the list has 2,000 rows, for CI.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ListSource.h"
#include "OrvikLVprinterL.h"
#include "PageReplay.h"
#include "PrintState.h"

namespace {

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }

class EventList : public orvik::ListSource {
public:
    explicit EventList(int64_t rows) {
        cells_.reserve(static_cast<size_t>(rows) * kColumns);
        for (int64_t r = 0; r < rows; ++r) {
            cells_.push_back(QString("%1:%2:%3").arg(r / 16 + 1).arg(r % 4 + 1, 2, 10, QChar('0')).arg(r % 480, 3, 10, QChar('0')));
            cells_.push_back(QString::number(r % 16 + 1));
            cells_.push_back("Note On");
            cells_.push_back(QString("C%1").arg(r % 8));
            cells_.push_back(QString::number(r % 128));
        }
    }
    QString TypeName() const override { return "ListView"; }
    int View() const override { return orvik::kReportView; }
    int64_t RowCount() const override { return static_cast<int64_t>(cells_.size() / kColumns); }
    int CellCount(int64_t) const override { return kColumns; }
    QString CellText(int64_t row, int column) const override { return cells_[static_cast<size_t>(row * kColumns + column)]; }
    int ColumnCount() const override { return kColumns; }
    QString HeaderText(int column) const override { return QString("Column %1").arg(column + 1); }
    double HeaderWidthTwips(int) const override { return 1200; }
    double FontSizePoints() const override { return 8; }

private:
    static constexpr int kColumns = 5;
    std::vector<QString> cells_;
};

void Configure(orvik::OrvikLVprinterL& p) {
    p.SetFontSize(7);
    p.SetmaxLinesLV(41);
    p.SetlvHeaders(true);
    p.SetTitle("Event list");
    p.SetlineHeight(0.22f);
    p.SetcenterObjectHorizontal(true);
    p.SetobjectTop(0.75f);
    p.SetGrid(1);
}

void Paginate(benchmark::State& state, std::shared_ptr<EventList> list) {
    for (auto _ : state) {
        orvik::OrvikLVprinterL p;
        Configure(p);
        p.PrintLVcontent(list);
        benchmark::DoNotOptimize(p.PageCount());
    }
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(list->RowCount()), benchmark::Counter::kIsIterationInvariantRate);
}

void PreviewOnePage(benchmark::State& state, std::shared_ptr<EventList> list) {
    orvik::PrintState& shared = orvik::SharedPrintState();
    {
        orvik::OrvikLVprinterL p;
        Configure(p);
        p.PrintLVcontent(list);
    }
    shared.previewMode = true;
    for (auto _ : state) orvik::PageReplay::Run(shared, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int64_t rows = Smoke() ? 2000 : 100000;
    auto list = std::make_shared<EventList>(rows);
    const std::string name = std::to_string(rows) + "_rows";
    benchmark::RegisterBenchmark(("paginate/" + name).c_str(), Paginate, list)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("preview_page/" + name).c_str(), PreviewOnePage, list)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    orvik::DiscardPrintState();
    return 0;
}
