#include "mixing/windows/frmEffectsView.h"

#include <QChartView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "mixing/ChannelLabels.h"
#include "mixing/EffectScaling.h"
#include "mixing/ValueEntry.h"
#include "mixing/windows/MixingWidgets.h"

namespace kantibo {
namespace {

struct Effect {
    const char* frame;
    const char* caption;
    const char* help;
    const char* button;
    const char* buttonCaption;
    const char* promptLine;
    const char* title;
    const char* rangeMessage;
    const char* errorLabel;
    int flag;
};

constexpr std::array<Effect, 3> kEffects = {{
    {"Frame1", "Reverb", "To edit: Click on a reverb event, or Change All", "cmdChangeAllReverb",
     "Change All Reverb by %", "Enter a value between 1 and 500; 50 =1/2, 200 =double",
     "Scale reverb by a percentage value", "Reverb must be between 1 and 500", "reverbEdit", kFlagReverbChanged},
    {"Frame2", "Chorus", "To edit: Click on a chorus event, or Change All", "cmdChangeAllChorus",
     "Change All Chorus by %", "Enter a value between 1 and 500; 50 =1/2, 200 =double",
     "Scale Chorus by a percentage value", "Chorus must be between 1 and 500", "ChorusEdit", kFlagChorusChanged},
    {"Frame3", "Sustain", "To edit: Click on a sustain event, or Change All", "cmdChangeAllSustain",
     "Change All Sustain by %", "Enter a percentage value between 1 and 500; 50 =1/2, 200 =double",
     "Scale Sustain by a percentage value", "Sustain must be between 1 and 500", "SustainEdit", kFlagSustainChanged},
}};

}  // namespace

frmEffectsView::frmEffectsView(MixingWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(std::move(services)), restored_(services_.m.ImageRestored, [this] { Build(); }) {
    setObjectName("frmEffectsView");
    setWindowTitle("Effects View ");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        const Effect& effect = kEffects[static_cast<size_t>(i)];
        auto* frame = new QGroupBox(effect.caption, this);
        frame->setObjectName(effect.frame);
        auto* grid = new QGridLayout(frame);
        auto* help = new QLabel(effect.help, frame);
        help->setObjectName(QString("lblReverb_%1").arg(i));
        help->setWordWrap(true);
        help->setFixedWidth(150);
        grid->addWidget(help, 0, 0);
        auto* button = new QPushButton(effect.buttonCaption, frame);
        button->setObjectName(effect.button);
        grid->addWidget(button, 1, 0, Qt::AlignTop);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdChangeAll_Click(i); });
        auto* list = MakeReportList(frame, qPrintable(QString("ListView1_%1").arg(i)), "Effect events in this file");
        connect(list, &QTreeWidget::itemClicked, this, [this, i](QTreeWidgetItem* item) { ListView1_ItemClick(i, item); });
        grid->addWidget(list, 0, 1, 2, 1);
        auto* chart = MakeMeasureChart(frame, qPrintable(QString("MSChart1_%1").arg(i)), "Reverb Vs Measures");
        chart->setMinimumSize(420, 180);
        grid->addWidget(chart, 0, 2, 2, 1);
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 2);
        lists_[static_cast<size_t>(i)] = list;
        charts_[static_cast<size_t>(i)] = chart;
        layout->addWidget(frame);
    }
    resize(Px(11910) + 400, Px(8745) + 120);
    // The design place first: a stored place that cannot be read leaves the
    // window there.
    PlaceAtTopRight(*this);
    RestorePlace(*this, services_);
    Build();
}

ControllerTable& frmEffectsView::Table(int index) {
    ReadPassTables& tables = services_.m.tables;
    return index == 0 ? tables.Reverb : index == 1 ? tables.Chorus : tables.Sustain;
}

void frmEffectsView::Build() {
    const auto labels = ChannelLabelsFor(services_);
    for (size_t c = 0; c < labels.size(); ++c) voices_[c] = VoiceBeforeCode(labels[c]);
    Reverb();
    Chorus();
    Sustain();
}

void frmEffectsView::BuildEffect(int index) {
    const auto i = static_cast<size_t>(index);
    rows_[i] = ControllerRows(Table(index), ListEnd::AllEvents);
    FillControllerList(*lists_[i], rows_[i], voices_, 1500, kEffects[i].caption);
    FillChannelChart(*charts_[i], ControllerChartCells(Table(index), services_.m.song.MeasureCount));
}

void frmEffectsView::ListView1_ItemClick(int index, QTreeWidgetItem* item) {
    if (!item) return;
    try {
        if (EditListedEvent(services_, *item, rows_.at(static_cast<size_t>(index)), Table(index),
                            {"Edit Setting", "(1 = minimum,  127 = maximum)", "Reverb must be between 1 and 127"},
                            static_cast<EditFlag>(kEffects[static_cast<size_t>(index)].flag)))
            BuildEffect(index);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "ReverbEdit");
    }
}

void frmEffectsView::cmdChangeAll_Click(int index) {
    KantiboModule1& m = services_.m;
    const Effect& effect = kEffects.at(static_cast<size_t>(index));
    try {
        const auto answer = services_.ui.AskInput(
            effect.title, std::string(effect.promptLine) + "\r\n\r\nAny resulting value >127 will be set to 127", "100");
        if (!answer || answer->empty()) return;
        const double percent = LeadingDecimal(*answer);
        if (percent < kLowestPercent || percent > kHighestPercent) {
            services_.ui.ShowMessage(effect.rangeMessage);
            return;
        }
        ScaleEffectEvents(m, Table(index), rows_[static_cast<size_t>(index)], percent);
        m.EditFlags[static_cast<size_t>(effect.flag)] = true;
        FinishEdit(services_, !m.player.BatchRunning);
        BuildEffect(index);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, effect.errorLabel);
    }
}

void frmEffectsView::closeEvent(QCloseEvent* event) {
    UnloadOnClose(*this, *event, services_);
}

}  // namespace kantibo
