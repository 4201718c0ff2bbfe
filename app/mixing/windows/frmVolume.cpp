#include "mixing/windows/frmVolume.h"

#include <QChartView>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/ProgramFolder.h"
#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "mixing/AutoVolume.h"
#include "mixing/ValueEntry.h"
#include "mixing/VolumeEditing.h"
#include "mixing/VolumeRating.h"
#include "mixing/windows/ElidedLabel.h"
#include "mixing/windows/MixingWidgets.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {
namespace {

struct SettingsBox {
    const char* name;
    const char* label;
    const char* labelName;
    int16_t Options::*setting;
    bool autoSet;  // the box feeds AutoSet
};

constexpr std::array<SettingsBox, 6> kSettingsBoxes = {{
    {"txtMidiVol", "Midi average volume (1-127); 70 typical ", "Label10", &Options::MidiVol, true},
    {"txtStyleVol", "Style average volume (1-127); 60 typical", "Label12", &Options::StyleVol, true},
    {"txtMidiRhythmVol", "Midi rhythm volume (1-127); 80  typical ", "Label11", &Options::MidiRhythmVol, true},
    {"txtStyleRhythmVol", "Style rhythm volume (1-127); 70 typical", "Label13", &Options::StyleRhythmVol, true},
    {"txtMidiVariation", "Variation from midi average volume. (1-127); 15 typical", "Label15", &Options::MidiVariation,
     false},
    {"txtStyleVariation", "Variation from style average volume (1-127); 10 typical", "Label16",
     &Options::StyleVariation, false},
}};

QString Indexed(const char* name, int index) { return QString("%1_%2").arg(name).arg(index); }

}  // namespace

frmVolume::frmVolume(MixingWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(std::move(services)),
      restored_(services_.m.ImageRestored, [this] {
          try {
              ShowFile();
          } catch (const std::exception& error) {
              ReportErrors(services_.ui, error, "Update");
          }
      }) {
    setObjectName("frmVolume");
    setWindowTitle("Change Midi Volume");
    setFont(QFont("Arial", 9));
    BuildControls();
    resize(1100, 900);
    if (services_.hooks.restoreDefaultPositions && services_.hooks.restoreDefaultPositions()) {
        // The frame's bottom 1000 twips above the bottom of the screen.
        if (this->screen())
            PlaceWindowFrame(*this, [this](const QSize& frame) {
                const QScreen* screen = this->screen();
                const int bottom = screen ? screen->availableGeometry().height() : frame.height();
                return QPoint(Px(100), std::max(0, bottom - frame.height() - Px(1000)));
            });
    } else {
        RestorePlace(*this, services_);
    }
    Build();
}

void frmVolume::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top);

    // The channel rows, the scale above them and the percentage below.
    auto* channels = new QGridLayout;
    top->addLayout(channels, 3);
    channels->addWidget(NamedLabel(this, "Label8", "Average Volume Individual Channels"), 0, 0, 1, 3);
    auto* scale = new QHBoxLayout;
    scale->addWidget(NamedLabel(this, "Label3", "1"));
    scale->addStretch(100);
    scale->addWidget(NamedLabel(this, "Label7", "100"));
    scale->addStretch(27);
    scale->addWidget(NamedLabel(this, "Label4", "127"));
    channels->addLayout(scale, 0, 3);
    for (int i = 0; i < 16; ++i) {
        channels->addWidget(NamedLabel(this, qPrintable(Indexed("Label17", i)), QString("Ch%1").arg(i + 1)), i + 1, 0);
        onOff_[static_cast<size_t>(i)] = NamedButton(this, qPrintable(Indexed("cmdOn_Off_Solo", i)), "On");
        onOff_[static_cast<size_t>(i)]->setFixedWidth(40);
        connect(onOff_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdOn_Off_Solo_Click(i); });
        channels->addWidget(onOff_[static_cast<size_t>(i)], i + 1, 1);
        auto* label = new ElidedLabel(this);
        label->setObjectName(Indexed("Label1", i));
        label->setEnabled(false);
        labels_[static_cast<size_t>(i)] = label;
        channels->addWidget(labels_[static_cast<size_t>(i)], i + 1, 2);
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(Indexed("HSlider1", i));
        slider->setRange(0, 127);
        slider->setMinimumWidth(260);
        slider->setEnabled(false);
        connect(slider, &QSlider::valueChanged, slider, [slider](int value) { slider->setToolTip(QString::number(value)); });
        sliders_[static_cast<size_t>(i)] = slider;
        channels->addWidget(slider, i + 1, 3);
    }
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(NamedLabel(this, "Label5", "-50%"));
    percent_ = new QSlider(Qt::Horizontal, this);
    percent_->setObjectName("HSlider2");
    percent_->setRange(-50, 50);
    percent_->setToolTip("0");
    connect(percent_, &QSlider::valueChanged, percent_, [this](int value) { percent_->setToolTip(QString::number(value)); });
    percentRow->addWidget(percent_);
    percentRow->addWidget(NamedLabel(this, "Label6", "+50%"));
    channels->addLayout(percentRow, 17, 3);

    // The average, the settings and the buttons.
    auto* side = new QVBoxLayout;
    top->addLayout(side, 2);
    auto* overall = new QGroupBox("Overall", this);
    overall->setObjectName("Frame1");
    auto* overallLayout = new QVBoxLayout(overall);
    overallLayout->addWidget(NamedLabel(overall, "Label2", "Average Volume All Channels "));
    average_ = NamedLabel(overall, "lblAvgVol", "");
    average_->setAlignment(Qt::AlignCenter);
    average_->setToolTip("The average volume of the file");
    QFont big = average_->font();
    big.setPointSize(14);
    big.setBold(true);
    average_->setFont(big);
    overallLayout->addWidget(average_);
    side->addWidget(overall);

    auto* settings = new QGridLayout;
    side->addLayout(settings);
    settings->addWidget(NamedLabel(this, "Label9", "AutoSet "), 0, 0, 1, 2);
    int row = 1;
    for (const SettingsBox& box : kSettingsBoxes) {
        if (!box.autoSet && row == 5) settings->addWidget(NamedLabel(this, "Label14", "Volume Warning Set-points"), row++, 0, 1, 2);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(box.name);
        edit->setFixedWidth(45);
        if (box.autoSet) edit->setToolTip("Setting used in AutoSet ");
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { SettingsBox_Validate(*edit); });
        settings_.push_back(edit);
        settings->addWidget(edit, row, 0);
        settings->addWidget(NamedLabel(this, box.labelName, box.label), row++, 1);
    }

    auto* buttons = new QGridLayout;
    side->addLayout(buttons);
    auto* set = NamedButton(this, "cmdChSet", "&Set", "Changes all channels by the amounts individually set");
    auto* allSet = NamedButton(this, "cmdAllSet", "Se&t ", "Changes all channels by the percentage selected");
    auto* autoVol = NamedButton(this, "cmdAutoVolSet", "Auto&VolumeSet", "Adjusts the average volume to the above settings ");
    auto* autoMix = NamedButton(this, "cmdAutoMix", "AutoDrm&Mix Set", "Performs AutoVolume and then drum volumes");
    auto* undo = NamedButton(this, "cmdUndo", "&Undo", "Undo the changes");
    play_ = NamedButton(this, "cmdPlay", "Play", "Play/Stop the file");
    auto* print = NamedButton(this, "CmdPrint", "Print Vol Events");
    auto* exit = NamedButton(this, "cmdExit", "&Close", "Exit this window");
    const std::array<QPushButton*, 8> all = {set, allSet, autoVol, autoMix, undo, play_, print, exit};
    for (size_t i = 0; i < all.size(); ++i) buttons->addWidget(all[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    side->addStretch();
    connect(set, &QPushButton::clicked, this, &frmVolume::cmdChSet_Click);
    connect(allSet, &QPushButton::clicked, this, &frmVolume::cmdAllSet_Click);
    connect(autoVol, &QPushButton::clicked, this, &frmVolume::cmdAutoVolSet_Click);
    connect(autoMix, &QPushButton::clicked, this, &frmVolume::cmdAutoMix_Click);
    connect(undo, &QPushButton::clicked, this, &frmVolume::cmdUndo_Click);
    connect(play_, &QPushButton::clicked, this, &frmVolume::cmdPlay_Click);
    connect(print, &QPushButton::clicked, this, &frmVolume::CmdPrint_Click);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);

    // The events, in a list and a chart.
    auto* events = new QGroupBox("Channel Volume Events", this);
    events->setObjectName("Frame2");
    auto* eventsLayout = new QGridLayout(events);
    eventsLayout->addWidget(NamedLabel(events, "Label18", "To edit: Click on a Volume event"), 0, 0);
    list_ = MakeReportList(events, "ListView1", "midi volume events in file");
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    eventsLayout->addWidget(list_, 1, 0);
    chart_ = MakeMeasureChart(events, "MSChart1", "Volume Vs Measures");
    chart_->setMinimumSize(420, 260);
    eventsLayout->addWidget(chart_, 0, 1, 2, 1);
    eventsLayout->setColumnStretch(0, 1);
    eventsLayout->setColumnStretch(1, 1);
    outer->addWidget(events, 1);
}

void frmVolume::Build() {
    KantiboModule1& m = services_.m;
    try {
        undo_ = TakeUndoPoint(m);
        for (size_t i = 0; i < kSettingsBoxes.size(); ++i)
            settings_[i]->setText(QString::number(m.options.*kSettingsBoxes[i].setting));
        ShowFile();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "FormVolumeLoad");
    }
}

void frmVolume::ShowFile() {
    const auto labels = ChannelLabelsFor(services_);
    for (int channel = 1; channel <= 16; ++channel) {
        const QString text = Text(labels[static_cast<size_t>(channel)]);
        labels_[static_cast<size_t>(channel - 1)]->setText(text);
        labels_[static_cast<size_t>(channel - 1)]->setToolTip(text);
    }
    Update();
    FillEvents();
}

void frmVolume::FillEvents() {
    KantiboModule1& m = services_.m;
    rows_ = ControllerRows(m.tables.Vol, ListEnd::FirstZero);
    std::array<std::string, kChannelSlots> voices;
    for (int channel = 1; channel <= 16; ++channel)
        voices[static_cast<size_t>(channel)] = labels_[static_cast<size_t>(channel - 1)]->text().toStdString();
    FillControllerList(*list_, rows_, voices, 2500, "Volume");
    FillChannelChart(*chart_, ControllerChartCells(m.tables.Vol, m.song.MeasureCount));
}

void frmVolume::Update() {
    try {
        const VolumeLevels levels = ReadVolumeLevels(services_.m.tables);
        for (int channel = 1; channel <= 16; ++channel) {
            const bool events = levels.hasEvents[static_cast<size_t>(channel)];
            sliders_[static_cast<size_t>(channel - 1)]->setEnabled(events);
            labels_[static_cast<size_t>(channel - 1)]->setEnabled(events);
            if (events) sliders_[static_cast<size_t>(channel - 1)]->setValue(levels.loudest[static_cast<size_t>(channel)]);
        }
        average_->setText(levels.average ? QString::number(*levels.average) : QString());
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "Update");
    }
}

void frmVolume::updateAutoSetValue() {
    services_.m.player.AutoSetValue = services_.m.file.IsStyle ? services_.m.options.StyleVol : services_.m.options.MidiVol;
}

void frmVolume::cmdChSet_Click() {
    KantiboModule1& m = services_.m;
    try {
        ChannelSliders sliders{};
        for (int channel = 1; channel <= 16; ++channel)
            sliders[static_cast<size_t>(channel)] = sliders_[static_cast<size_t>(channel - 1)]->value();
        SetChannelVolumes(m, sliders);
        m.EditFlags[kFlagChangedVolume] = true;
        FinishEdit(services_);
        SetPlayCaption(false);
        const auto rating = TestVolumeLevels(m, services_.ui);
        average_->setText(rating ? QString::number(*rating) : QString());
        FillEvents();
        Update();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "CmdChSet");
    }
}

void frmVolume::cmdAllSet_Click() {
    ChannelSliders sliders{};
    std::array<bool, kChannelSlots> hasEvents{};
    for (int channel = 1; channel <= 16; ++channel) {
        sliders[static_cast<size_t>(channel)] = sliders_[static_cast<size_t>(channel - 1)]->value();
        hasEvents[static_cast<size_t>(channel)] = services_.m.tables.Vol.count(channel) > 0;
    }
    // A slider stops at 127; "&Set" caps the values there in any case.
    const ChannelSliders scaled = ScaleSliders(sliders, hasEvents, percent_->value());
    for (int channel = 1; channel <= 16; ++channel)
        if (hasEvents[static_cast<size_t>(channel)])
            sliders_[static_cast<size_t>(channel - 1)]->setValue(scaled[static_cast<size_t>(channel)]);
    cmdChSet_Click();
}

void frmVolume::cmdAutoVolSet_Click() {
    if (services_.hooks.stopPlayback) services_.hooks.stopPlayback();
    autoSetVol(services_.m, services_.ui);
    FinishEdit(services_);
    Update();
    FillEvents();
    SetPlayCaption(false);
}

void frmVolume::cmdAutoMix_Click() {
    if (services_.hooks.stopPlayback) services_.hooks.stopPlayback();
    SetPlayCaption(false);
    autoSetVol(services_.m, services_.ui);
    autoMix(services_.m, services_.ui);
    FinishEdit(services_);
    Update();
    FillEvents();
}

void frmVolume::cmdUndo_Click() {
    KantiboModule1& m = services_.m;
    // The image, the flags, the tables and the playback file go back to the
    // state this window was opened on; then every open window, this one
    // too, shows that file again.
    PutBack(m, undo_);
    FinishEdit(services_);
    SetPlayCaption(false);
    m.ImageRestored.Tell();
    TestVolumeLevels(m, services_.ui);
}

void frmVolume::SetPlayCaption(bool playing) {
    play_->setText(playing ? "Stop" : "Play");
}

void frmVolume::cmdPlay_Click() {
    const bool start = services_.m.player.Stopped;
    const QString picture =
        QString::fromStdString(JoinPath(services_.programFolder, start ? "stop_blue16.bmp" : "play_blue16.bmp"));
    // Only a plain file: reading a pipe would wait for a writer.
    play_->setIcon(QFileInfo(picture).isFile() ? QIcon(picture)
                                          : style()->standardIcon(start ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    SetPlayCaption(start);
    if (start) {
        if (services_.hooks.startPlayback) services_.hooks.startPlayback();
    } else if (services_.hooks.stopPlayback) {
        services_.hooks.stopPlayback();
    }
}

void frmVolume::CmdPrint_Click() {
    if (services_.hooks.printList)
        services_.hooks.printList(*list_, "Kantibo Midi List  " + FileNameOf(services_.m.file.CurrentFile));
}

void frmVolume::cmdOn_Off_Solo_Click(int index) {
    QPushButton* button = onOff_.at(static_cast<size_t>(index));
    const bool on = button->text() == "On";
    button->setText(on ? "Off" : "On");
    button->setStyleSheet(on ? "background-color: rgb(255, 0, 0);" : "background-color: rgb(0, 255, 0);");
}

void frmVolume::ListView1_ItemClick(QTreeWidgetItem* item) {
    if (!item) return;
    try {
        if (EditListedEvent(services_, *item, rows_, services_.m.tables.Vol,
                            {"Edit Volume", "(1 = off, 64 = middle, 127 = full volume )",
                             "Volume must be between 1 and 127"},
                            kFlagChangedVolume))
            ShowFile();  // the sliders too, or the next Set writes the old level back
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "VolumeEdit");
    }
}

bool frmVolume::SettingsBox_Validate(QLineEdit& box) {
    for (const SettingsBox& setting : kSettingsBoxes) {
        if (box.objectName() != setting.name) continue;
        bool number = false;
        const double value = box.text().trimmed().toDouble(&number);
        if (!number || !(value >= 1 && value <= 127)) {  // "nan" is a number to Qt
            services_.ui.ShowMessage("Value must be between 1-127");
            QTimer::singleShot(0, &box, [&box] { box.setFocus(); });
            return false;
        }
        services_.m.options.*setting.setting = static_cast<int16_t>(std::nearbyint(value));
        return true;
    }
    return true;
}

void frmVolume::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) SetPlayCaption(!services_.m.player.Stopped);
    QWidget::changeEvent(event);
}

void frmVolume::closeEvent(QCloseEvent* event) {
    TestVolumeLevels(services_.m, services_.ui);
    UnloadOnClose(*this, *event, services_);
}

void frmVolume::mousePressEvent(QMouseEvent* event) {
    if (!dragging_) {
        dragging_ = true;
        grab_ = event->globalPosition().toPoint();
    }
}

void frmVolume::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint now = event->globalPosition().toPoint();
    move(pos() + (now - grab_));
    grab_ = now;
}

void frmVolume::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace kantibo
