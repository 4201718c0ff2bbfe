#include "voices/windows/frmVoiceView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/FormPosition.h"
#include "foundation/ReportErrors.h"
#include "platform/windows/KeyPreview.h"
#include "platform/windows/ReportList.h"
#include "platform/windows/TypedListSort.h"
#include "voices/KeySignatureNames.h"
#include "voices/ProcessEdit.h"
#include "voices/SongTransposition.h"
#include "voices/VoiceAssignment.h"
#include "voices/VoiceCatalogueSearch.h"

namespace kantibo {
namespace {

constexpr int kWidthTwips = 8625;
constexpr int kDesignHeightTwips = 6600;
constexpr int kUnloadHeightTwips = 4650;
constexpr int kDefaultPlaceTwips = 1000;
constexpr int kDropDownPixels = 525;
constexpr int kFontPoints = 8;
constexpr int kListFontPoints = 7;
constexpr int kRowNumberRole = Qt::UserRole + 1;

constexpr const char* kVoiceEditCaption = "Voice Edit (click on program change event above to select voice)";
constexpr const char* kLoadStatus = "Click on a Program Change item to edit it";
constexpr const char* kClickStatus =
    "To change a voice Click on the arrow in the Voice selection box (or use Find), and shift the octave if "
    "needed.\r\nThen Set Single or Set Global.   ";
constexpr const char* kRecordedStatus = "Change recorded Ready... To Play, to Save, or to edit another voice.";
constexpr const char* kGlobalStatus = "Updating all occurances of the voice. Please wait......";
constexpr const char* kSysexWarning =
    "WARNING: Voices in this file are set by sysex commands. \r\nThey cannot be changed by Kantibo.";
constexpr const char* kChooseVoice = "Please select a voice to use";
constexpr const char* kChooseRow = "Please click on a program change event to edit";
constexpr const char* kAllTypes = "All Types";

Qt::Alignment AlignmentOf(ListViewColumn::Align align) {
    switch (align) {
    case ListViewColumn::Align::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case ListViewColumn::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case ListViewColumn::Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The status label shows the texts' CR LF as one line break.
QString StatusText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    return shown;
}

template <typename Widget>
Widget* Named(Widget* widget, const char* name, const char* toolTip = nullptr) {
    widget->setObjectName(name);
    if (toolTip) widget->setToolTip(toolTip);
    return widget;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name, const char* toolTip = nullptr) {
    return Named(new QPushButton(text, parent), name, toolTip);
}

}  // namespace

frmVoiceView::frmVoiceView(VoiceWindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(kVoiceViewName);
    setWindowTitle("Voice Assignments");
    QFont font = this->font();
    font.setPointSize(kFontPoints);
    setFont(font);

    auto* layout = new QVBoxLayout(this);
    auto* frame3 = Named(new QGroupBox("Program Changes", this), "Frame3");
    auto* frame3Layout = new QVBoxLayout(frame3);
    listView1_ = MakeReportList(frame3, "ListView1", "Displays the program changes");
    QFont listFont = font;
    listFont.setPointSize(kListFontPoints);
    listView1_->setFont(listFont);
    listView1_->header()->setSectionsClickable(true);
    frame3Layout->addWidget(listView1_);
    layout->addWidget(frame3, 1);
    sort_ = new TypedListSort(*listView1_);

    layout->addWidget(BuildVoiceEdit());
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildTranspose(), 1);
    auto* frame2 = Named(new QGroupBox("Create Voice (.vce)", this), "Frame2");
    auto* frame2Layout = new QVBoxLayout(frame2);
    cmdMakeVoice_ = Button(frame2, "Make File", "cmdMakeVoice");
    frame2Layout->addWidget(cmdMakeVoice_);
    lower->addWidget(frame2);
    layout->addLayout(lower);

    auto* bottom = new QHBoxLayout;
    lblStatus_ = Named(new QLabel("Status", this), "lblStatus");
    lblStatus_->setWordWrap(true);
    lblStatus_->setMinimumHeight(2 * fontMetrics().height() + 4);
    bottom->addWidget(lblStatus_, 1);
    cmdClose_ = Button(this, "&Close", "cmdClose", "Close this window");
    bottom->addWidget(cmdClose_, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    connect(listView1_, &QTreeWidget::itemClicked, this, &frmVoiceView::ListView1_ItemClick);
    connect(listView1_, &QTreeWidget::itemActivated, this, &frmVoiceView::ListView1_ItemClick);
    connect(cmdVoiceSet_, &QPushButton::clicked, this, &frmVoiceView::cmdVoiceSet_Click);
    connect(cmdGlobalVoiceSet_, &QPushButton::clicked, this, &frmVoiceView::cmdGlobalVoiceSet_Click);
    connect(cmdVoiceType_, &QPushButton::clicked, this, &frmVoiceView::cmdVoiceType_Click);
    connect(cmdFind_, &QPushButton::clicked, this, &frmVoiceView::cmdFind_Click);
    connect(cmdMakeVoice_, &QPushButton::clicked, this, &frmVoiceView::cmdMakeVoice_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &frmVoiceView::cmdClose_Click);
    connect(cmdTranspose_, &QPushButton::clicked, this, &frmVoiceView::cmdTranspose_Click);
    connect(txtTones_, &QSpinBox::valueChanged, this, &frmVoiceView::txtTones_Change);
    // Ctrl+F anywhere in the window opens the search; F alone is typed.
    new KeyPreview(*this, [this](const QKeyEvent& key) {
        if (!KeyPreview::Is(key, Qt::Key_F, Qt::ControlModifier)) return false;
        cmdFind_Click();
        return true;
    });

    // The window keeps its design width; its height follows the user.
    setFixedWidth(TwipsToPixels(kWidthTwips));
    resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kDesignHeightTwips));

    lblStatus_->setText(kLoadStatus);
    cboVoice_->setMaxVisibleItems(std::max(1, kDropDownPixels / (cboVoice_->fontMetrics().height() + 4)));
    ShowColumns();
    ShowRows();
    lblOrigKey_->setText(QString::fromStdString(services_.rows.OriginalKey()));
    txtTones_Change();
    ShowCatalogue();
    listener_ = services_.rows.AddListener([this](VoiceRowModel::Change change) { RowsChanged(change); });
}

frmVoiceView::~frmVoiceView() { services_.rows.RemoveListener(listener_); }

QWidget* frmVoiceView::BuildVoiceEdit() {
    fraVoice_ = Named(new QGroupBox(kVoiceEditCaption, this), "fraVoice");
    auto* grid = new QGridLayout(fraVoice_);
    cboVoice_ = Named(new QComboBox(fraVoice_), "cboVoice", "the selected voice");
    cboVoice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboVoice_->setMinimumContentsLength(24);
    cmdVoiceType_ = Button(fraVoice_, kAllTypes, "cmdVoiceType", "Select the voice types to be displayed");
    cmdFind_ = Button(fraVoice_, "Find", "cmdFind", "Search for a voice ");
    auto* lblOctave = Named(new QLabel("Octave &+-", fraVoice_), "lblOctave");
    txtOctave_ = Named(new QSpinBox(fraVoice_), "txtOctave", "Increase or decrease the octave");
    txtOctave_->setRange(-4, 4);
    lblOctave->setBuddy(txtOctave_);
    cmdVoiceSet_ = Button(fraVoice_, "Set Single", "cmdVoiceSet", "Update the program change with the voice displayed");
    cmdGlobalVoiceSet_ =
        Button(fraVoice_, "Set Global", "cmdGlobalVoiceSet", "Change all occurrences of this voice in the file");

    grid->addWidget(cboVoice_, 0, 0, 1, 3);
    grid->addWidget(cmdVoiceType_, 0, 3);
    grid->addWidget(cmdFind_, 0, 4);
    grid->addWidget(lblOctave, 1, 0, Qt::AlignRight);
    grid->addWidget(txtOctave_, 1, 1, Qt::AlignLeft);
    grid->addWidget(cmdVoiceSet_, 1, 3);
    grid->addWidget(cmdGlobalVoiceSet_, 1, 4);
    grid->setColumnStretch(2, 1);
    return fraVoice_;
}

QWidget* frmVoiceView::BuildTranspose() {
    auto* frame1 = Named(new QGroupBox("Transpose Midi", this), "Frame1");
    auto* row = new QHBoxLayout(frame1);
    auto* lblSemiTones = Named(new QLabel("SemiTones &+-", frame1), "lblSemiTones");
    txtTones_ = Named(new QSpinBox(frame1), "txtTones", "Select the transpose amount");
    txtTones_->setRange(-12, 12);
    lblSemiTones->setBuddy(txtTones_);
    cmdTranspose_ = Button(frame1, "Transpose", "cmdTranspose", "Changes the pitch of all non rhythm instruments");
    auto* keyLabel = Named(new QLabel("Key:", frame1), "Label1");
    lblOrigKey_ = Named(new QLabel(frame1), "lblOrigKey", "The current key");
    auto* arrow = new QLabel(QString::fromUtf8("\u2192"), frame1);
    lblNewKey_ = Named(new QLabel(frame1), "lblNewKey", "The new key");
    for (QLabel* key : {lblOrigKey_, lblNewKey_}) key->setMinimumWidth(fontMetrics().horizontalAdvance("Cb/G#m") + 8);
    row->addWidget(lblSemiTones);
    row->addWidget(txtTones_);
    row->addWidget(cmdTranspose_);
    row->addSpacing(8);
    row->addWidget(keyLabel);
    row->addWidget(lblOrigKey_);
    row->addWidget(arrow);
    row->addWidget(lblNewKey_);
    row->addStretch(1);
    return frame1;
}

void frmVoiceView::ShowColumns() {
    const auto& columns = services_.rows.Columns();
    listView1_->clear();
    listView1_->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const auto& column : columns) titles << QString::fromStdString(column.Title);
    listView1_->setHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ListViewColumn& column = columns[static_cast<size_t>(i)];
        // A caption is never cut, whatever the face.
        listView1_->setColumnWidth(i, std::max(TwipsToPixels(column.WidthTwips), listView1_->header()->sectionSizeHint(i)));
        listView1_->headerItem()->setTextAlignment(i, AlignmentOf(column.Alignment));
        SetColumnTag(*listView1_, i, QString::fromStdString(column.Tag));
    }
}

void frmVoiceView::ShowRows() {
    listView1_->clear();
    for (size_t i = 0; i < services_.rows.Rows().size(); ++i) AddRowItem(i);
    sort_->Resort();
    FitVoiceColumns();
}

void frmVoiceView::FitVoiceColumns() {
    // The two voice columns widen to show a whole name and its code.
    const auto& columns = services_.rows.Columns();
    for (int c : {static_cast<int>(kRowVoice), static_cast<int>(kRowAssignedVoice)}) {
        if (c >= listView1_->columnCount() || static_cast<size_t>(c) >= columns.size()) continue;
        const int design = std::max(TwipsToPixels(columns[static_cast<size_t>(c)].WidthTwips),
                                    listView1_->header()->sectionSizeHint(c));
        listView1_->resizeColumnToContents(c);
        if (listView1_->columnWidth(c) < design) listView1_->setColumnWidth(c, design);
    }
}

void frmVoiceView::AddRowItem(size_t index) {
    const auto& cells = services_.rows.Rows()[index];
    const auto& columns = services_.rows.Columns();
    auto* item = new QTreeWidgetItem;
    for (size_t c = 0; c < cells.size(); ++c) {
        item->setText(static_cast<int>(c), QString::fromStdString(cells[c]));
        if (c < columns.size()) item->setTextAlignment(static_cast<int>(c), AlignmentOf(columns[c].Alignment));
    }
    item->setData(0, kRowNumberRole, static_cast<qulonglong>(index));
    listView1_->addTopLevelItem(item);
}

void frmVoiceView::ShowRowTexts() {
    const auto& rows = services_.rows.Rows();
    for (int i = 0; i < listView1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listView1_->topLevelItem(i);
        const auto index = static_cast<size_t>(item->data(0, kRowNumberRole).toULongLong());
        if (index >= rows.size()) continue;
        for (size_t c = 0; c < rows[index].size(); ++c)
            item->setText(static_cast<int>(c), QString::fromStdString(rows[index][c]));
    }
}

void frmVoiceView::RowsChanged(VoiceRowModel::Change change) {
    switch (change) {
    case VoiceRowModel::Change::Columns: ShowColumns(); break;
    case VoiceRowModel::Change::RowsCleared: listView1_->clear(); break;
    case VoiceRowModel::Change::RowAdded:
        AddRowItem(services_.rows.Rows().size() - 1);
        sort_->Resort();
        FitVoiceColumns();
        break;
    case VoiceRowModel::Change::RowChanged:
        ShowRowTexts();
        sort_->Resort();
        FitVoiceColumns();
        break;
    case VoiceRowModel::Change::OriginalKey:
        lblOrigKey_->setText(QString::fromStdString(services_.rows.OriginalKey()));
        // The new key follows the file's key as well as the semitone box.
        txtTones_Change();
        break;
    }
}

void frmVoiceView::ShowCatalogue() {
    const VoiceComboList& catalogue = services_.catalogue;
    QSignalBlocker quiet(cboVoice_);
    cboVoice_->clear();
    for (const auto& entry : catalogue.entries) cboVoice_->addItem(QString::fromStdString(entry.text), entry.itemData);
    cboVoice_->setCurrentIndex(catalogue.selected);
    cmdVoiceType_->setText(catalogue.voiceType.empty() ? kAllTypes : QString::fromStdString(catalogue.voiceType));
}

void frmVoiceView::SelectRowNumber(int number) {
    const QString text = QString::number(number);
    for (int i = 0; i < listView1_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = listView1_->topLevelItem(i);
        if (item->text(kRowNumber) != text) continue;
        listView1_->setCurrentItem(item);
        listView1_->scrollToItem(item);
        return;
    }
}

std::vector<int> frmVoiceView::NumbersInListOrder() const {
    std::vector<int> numbers;
    for (int i = 0; i < listView1_->topLevelItemCount(); ++i)
        numbers.push_back(listView1_->topLevelItem(i)->text(kRowNumber).toInt());
    return numbers;
}

void frmVoiceView::ResetVoiceEdit() {
    cboVoice_->setCurrentIndex(-1);
    fraVoice_->setTitle(kVoiceEditCaption);
}

void frmVoiceView::ListView1_ItemClick(QTreeWidgetItem* item) {
    try {
        if (!item) return;
        KantiboModule1& m = services_.m;
        m.voice.EditVoiceText = item->text(kRowVoice).toStdString();
        txtOctave_->setValue(0);
        editedNumber_ = item->text(kRowNumber).toInt();
        fraVoice_->setTitle(QString("Voice &Edit for #%1: %2")
                                .arg(editedNumber_)
                                .arg(QString::fromStdString(m.voice.EditVoiceText)));
        std::vector<std::string> entries;
        for (int i = 0; i < cboVoice_->count(); ++i) entries.push_back(cboVoice_->itemText(i).toStdString());
        if (!entries.empty()) {
            const size_t entry = PreselectedCatalogueEntry(entries, item->text(kRowAssignedVoice).toStdString());
            cboVoice_->setCurrentIndex(static_cast<int>(entry));
        }
        lblStatus_->setText(StatusText(kClickStatus));
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "LVClick");
    }
}

std::string frmVoiceView::ChosenCode() {
    if (cboVoice_->currentIndex() < 1) {
        services_.ui.ShowMessage(kChooseVoice);
        return {};
    }
    if (listView1_->selectedItems().isEmpty()) {
        services_.ui.ShowMessage(kChooseRow);
        return {};
    }
    return CatalogueCode(cboVoice_->currentData().toInt());
}

void frmVoiceView::cmdVoiceSet_Click() {
    try {
        const std::string code = ChosenCode();
        if (code.empty()) return;
        const int number = listView1_->selectedItems().first()->text(kRowNumber).toInt();
        if (UpdateVoice(services_.m, services_.ui, services_.rows, code, number, txtOctave_->value(),
                        services_.edits)) {
            SelectRowNumber(number);
            lblStatus_->setText(kRecordedStatus);
        }
        ResetVoiceEdit();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "VoiceSet");
    }
}

void frmVoiceView::cmdGlobalVoiceSet_Click() {
    try {
        const std::string code = ChosenCode();
        if (code.empty()) return;
        lblStatus_->setText(kGlobalStatus);
        lblStatus_->repaint();
        const std::string reference = listView1_->selectedItems().first()->text(kRowVoice).toStdString();
        const std::vector<int> updated = SetVoiceGlobally(services_.m, services_.ui, services_.rows, code, reference,
                                                          NumbersInListOrder(), txtOctave_->value(), services_.edits);
        if (!updated.empty()) {
            SelectRowNumber(updated.back());
            lblStatus_->setText(kVoiceUpdatedStatus);
        }
        ResetVoiceEdit();
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "GlobalVoiceSet");
    }
}

void frmVoiceView::cmdVoiceType_Click() {
    const std::string type = NextVoiceType(cmdVoiceType_->text().toStdString());
    cmdVoiceType_->setText(QString::fromStdString(type));
    try {
        CreateTargetCollection(services_.m, services_.ui, services_.programFolder, services_.m.catalogue.TargetModel,
                               type, services_.catalogue);
    } catch (const std::exception& error) {
        ReportErrors(services_.ui, error, "cmdVoiceType");
    }
    ShowCatalogue();
}

void frmVoiceView::cmdFind_Click() {
    if (services_.showWindow) services_.showWindow(kVoiceSearchName);
}

void frmVoiceView::cmdMakeVoice_Click() { MakeVoiceFile(); }

void frmVoiceView::cmdClose_Click() {
    StorePlace(*this, services_);
    hide();
    txtOctave_->setValue(0);
    txtTones_->setValue(0);
    if (services_.unloadWindow) services_.unloadWindow(kVoiceSearchName);
}

void frmVoiceView::cmdTranspose_Click() {
    if (!TransposeSong(services_.m, services_.ui, txtTones_->value(), services_.edits)) return;
    const QSignalBlocker quiet(txtTones_);
    txtTones_->setValue(0);
    txtTones_Change();
}

void frmVoiceView::txtTones_Change() {
    lblNewKey_->setText(QString::fromStdString(NewKeyName(services_.m.song.KeyName, txtTones_->value())));
}

void frmVoiceView::TakePlace() {
    PlaceWindow(*this, services_, true, kDefaultPlaceTwips, kDefaultPlaceTwips);
    // Unloading stores the short height; opened that short the list shows
    // only a few rows, so a height below the design one gives way to it.
    if (height() < TwipsToPixels(kDesignHeightTwips)) resize(width(), TwipsToPixels(kDesignHeightTwips));
}

void frmVoiceView::setVisible(bool visible) {
    // Each showing takes the stored place again, before the window is on the
    // screen: the window manager then puts the frame where it is asked.
    if (visible && !isVisible()) TakePlace();
    QWidget::setVisible(visible);
}

void frmVoiceView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placed_ = true;
    raise();
    if (services_.m.song.VoicesBySysex) lblStatus_->setText(StatusText(kSysexWarning));
    cmdClose_->setFocus();
}

void frmVoiceView::closeEvent(QCloseEvent* event) {
    // Unloading stores a shorter height, which the next loading restores. A
    // view that was never shown has no place of the user's to keep.
    if (placed_) {
        resize(width(), TwipsToPixels(kUnloadHeightTwips));
        StorePlace(*this, services_);
    }
    event->accept();
    // The search acts on this view's voice choice: left open, it would
    // search nothing, and a later view would get it back still tied to this
    // one.
    if (services_.unloadWindow) services_.unloadWindow(kVoiceSearchName);
    if (services_.unload) services_.unload(this);
}

}  // namespace kantibo
