#pragma once

#include <QDialog>
#include <vector>

#include "foundation/UiPort.h"
#include "platform/MidiOutputs.h"
#include "platform/SettingsStore.h"

class QListWidget;
class QListWidgetItem;

namespace kantibo {

inline constexpr const char* kMidiDeviceWindowName = "frmMidiDevice";

// The MIDI output chooser behind the main window's Midi Device button: the
// software synthesiser and the ALSA ports there are when it is shown, the
// one in use selected. OK (or a double click) plays on the selected one
// from then on and keeps the choice for the next start.
class frmMidiDevice : public QDialog {
    Q_OBJECT
public:
    frmMidiDevice(MidiOutputs& outputs, SettingsStore& settings, UiPort& ui,
                  QWidget* parent = nullptr);

    // Lists the devices again and selects the one in use.
    void LoadDevices();

public slots:
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    MidiOutputs& outputs_;
    SettingsStore& settings_;
    UiPort& ui_;
    std::vector<MidiOutputDevice> devices_;
    QListWidget* lstDevices_ = nullptr;
};

}  // namespace kantibo
