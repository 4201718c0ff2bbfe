#pragma once

// Pieces the mixing views share: report lists, the measure charts, the
// window's place, the channel labels and the common end of an edit.

#include <QString>
#include <QTreeWidget>
#include <Qt>
#include <array>
#include <string>
#include <vector>

#include "mixing/ControllerRows.h"
#include "mixing/windows/MixingWindowServices.h"
#include "platform/windows/ReportList.h"

class QChartView;
class QCloseEvent;
class QLabel;
class QPushButton;
class QSize;
class QWidget;

namespace kantibo {

// A row of cells, each aligned as its column's header.
QTreeWidgetItem* AddReportRow(QTreeWidget& list, const QStringList& cells);

// The "#", "M:B:T", "Ch" and voice columns and a value column, and one row
// per event (channel labels indexed by channel). The voice column takes the
// width the others leave, so the values stay in sight.
void FillControllerList(QTreeWidget& list, const std::vector<ControllerRow>& rows,
                        const std::array<std::string, kChannelSlots>& voices, int voiceWidthTwips,
                        const QString& valueTitle);

// A chart with measures along the x axis and a fixed value scale of 0 to 128
// in 4 divisions, one line per channel ("C1" to "C16") in the channel's own
// colour, and a legend of the channels with a line (ChannelChartView).
QChartView* MakeMeasureChart(QWidget* parent, const char* objectName, const QString& toolTip);
void FillChannelChart(QChartView& chart, const ChartCells& cells);
// One line of one value per measure (the tempo map), scaled to its values.
void FillSingleChart(QChartView& chart, const std::vector<int32_t>& values, const QString& name);

// The left of a window's frame whose right edge stands 50 twips from the
// screen's right edge, for a frame of the given size.
int LeftOfRightEdge(const QWidget& window, const QSize& frame);
// 100 twips from the top of the screen, the frame's right edge 50 twips from
// the screen's: the design place of the pan and effects views.
void PlaceAtTopRight(QWidget& window);
// The window's saved place, unless default positions are asked for.
void RestorePlace(QWidget& window, const MixingWindowServices& services);
void SavePlace(const QWidget& window, const MixingWindowServices& services);
// A view's close: its place saved, then the window unloaded once the
// handler has returned.
void UnloadOnClose(QWidget& window, QCloseEvent& event, const MixingWindowServices& services);

// Labels of channels 1 to 16 from the voice view's rows.
std::array<std::string, kChannelSlots> ChannelLabelsFor(const MixingWindowServices& services);

// After an edit of FileImage: the read pass, so the tables describe the
// image, then "Stop" and the playback file written and opened again
// (unless `reopen` is false).
void FinishEdit(const MixingWindowServices& services, bool reopen = true);

// The event editor of a list row (columns "#", "M:B:T", "Ch", voice and
// value): asks for a value between 1 and 127 under `title`, with `hint` as
// the prompt's last line; an accepted answer is written to the row's event,
// sets `flag` and finishes the edit. True when the event changed. Failures
// reach the caller, which reports them under its own label.
struct EventEditorTexts {
    const char* title;
    const char* hint;
    const char* rangeMessage;
};
bool EditListedEvent(const MixingWindowServices& services, const QTreeWidgetItem& item,
                     const std::vector<ControllerRow>& rows, ControllerTable& table, const EventEditorTexts& texts,
                     EditFlag flag);

// A label and a button found by their object names.
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text, const QString& toolTip = {});

// A text of the logic as shown; the logic hands over UTF-8.
QString Text(const std::string& text);

}  // namespace kantibo
