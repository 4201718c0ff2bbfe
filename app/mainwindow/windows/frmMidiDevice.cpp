/*
 * Shows the player's MIDI outputs in a dialog and applies the one chosen. Each time the dialog is
 * shown, it refills its list from MidiOutputs and selects the device CurrentMidiDeviceIndex names.
 * OK or a double-click passes the selected row's device to ChooseMidiDevice, which also receives
 * the settings store. Errors are reported through the UI port under the "Midi Device" title, and
 * the dialog then accepts either way.
 */
#include "mainwindow/windows/frmMidiDevice.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ReportErrors.h"
#include "mainwindow/MidiDeviceChoice.h"

namespace kantibo {

frmMidiDevice::frmMidiDevice(MidiOutputs& outputs, SettingsStore& settings, UiPort& ui,
                             QWidget* parent)
    : QDialog(parent), outputs_(outputs), settings_(settings), ui_(ui) {
    setObjectName(kMidiDeviceWindowName);
    setWindowTitle("Midi Device");
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel("Play songs and styles on:", this);
    prompt->setObjectName("lblPrompt");
    layout->addWidget(prompt);
    lstDevices_ = new QListWidget(this);
    lstDevices_->setObjectName("lstDevices");
    layout->addWidget(lstDevices_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("cmdCancel");
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, &frmMidiDevice::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstDevices_, &QListWidget::itemDoubleClicked, this, &frmMidiDevice::cmdOK_Click);
    resize(360, 240);
}

void frmMidiDevice::LoadDevices() {
    devices_ = outputs_.OutputDevices();
    lstDevices_->clear();
    for (const MidiOutputDevice& device : devices_) lstDevices_->addItem(QString::fromStdString(device.name));
    // The placeholder row's index lies past the end of devices_, so cmdOK_Click chooses nothing
    // for it.
    if (devices_.empty()) lstDevices_->addItem("No MIDI output device found");
    lstDevices_->setCurrentRow(CurrentMidiDeviceIndex(devices_, outputs_));
}

void frmMidiDevice::cmdOK_Click() {
    const int row = lstDevices_->currentRow();
    // A row outside devices_ changes nothing but still closes the dialog with accept. Examples are
    // -1 when nothing is selected, or the placeholder row.
    if (row >= 0 && row < static_cast<int>(devices_.size())) {
        try {
            ChooseMidiDevice(outputs_, settings_, devices_[static_cast<size_t>(row)]);
        } catch (const RuntimeError& error) {
            ReportErrors(ui_, error, "Midi Device");
        } catch (const std::exception& error) {
            ReportErrors(ui_, error, "Midi Device");
        }
    }
    accept();
}

void frmMidiDevice::showEvent(QShowEvent* event) {
    // Keyboards come and go: the list is taken afresh each time.
    LoadDevices();
    QDialog::showEvent(event);
}

}  // namespace kantibo
