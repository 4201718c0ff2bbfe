#include "mixing/windows/ChannelChartView.h"

#include <QChart>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <algorithm>

namespace kantibo {
namespace {

constexpr int kLegendPoints = 6;
constexpr int kGap = 4;
// Keeps the legend off the rounded corners of the chart's background.
constexpr int kLegendInset = 12;

}  // namespace

ChannelChartView::ChannelChartView(QWidget* parent) : QChartView(new QChart, parent) {
    chart()->legend()->setVisible(false);
    legend_ = new QWidget(this);
    legend_->setObjectName("Legend");
    legend_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont small = legend_->font();
    small.setPointSize(kLegendPoints);
    legend_->setFont(small);
    grid_ = new QGridLayout(legend_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(kGap);
    grid_->setVerticalSpacing(0);
    legend_->hide();
}

void ChannelChartView::ShowLegend(const std::vector<std::pair<QString, QColor>>& entries) {
    for (QLabel* old : legend_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete old;
    for (const auto& [name, colour] : entries) {
        auto* label = new QLabel(QString("<span style=\"color:%1\">&#9632;</span>&nbsp;%2").arg(colour.name(), name), legend_);
        label->setObjectName(name);
        label->setToolTip(name);
        // A child made after the chart is on screen stays hidden until it is
        // shown, and the grid leaves hidden labels out: a refill lost the legend.
        label->show();
    }
    legend_->setVisible(!entries.empty());
    LayOutLegend();
}

void ChannelChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    LayOutLegend();
}

// As few columns as the height allows, the names in file order down each.
void ChannelChartView::LayOutLegend() {
    const QList<QLabel*> labels = legend_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (QLabel* label : labels) grid_->removeWidget(label);
    int right = kGap;
    if (!labels.isEmpty() && legend_->isVisibleTo(this)) {
        const int rowHeight = std::max(1, labels.front()->sizeHint().height());
        const int fit = std::max(1, (height() - 2 * kLegendInset) / rowHeight);
        // The columns the height needs, filled evenly.
        const int columns = (static_cast<int>(labels.size()) + fit - 1) / fit;
        const int rows = (static_cast<int>(labels.size()) + columns - 1) / columns;
        for (int i = 0; i < labels.size(); ++i) grid_->addWidget(labels[i], i % rows, i / rows);
        legend_->adjustSize();
        legend_->move(width() - legend_->width() - kLegendInset, std::max(0, (height() - legend_->height()) / 2));
        right += legend_->width() + kLegendInset;
    }
    chart()->setMargins(QMargins(2, 2, right, 2));
}

}  // namespace kantibo
