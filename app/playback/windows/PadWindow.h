#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "foundation/ModuleState.h"
#include "playback/CommandContext.h"

class QRadioButton;

namespace kantibo {

inline constexpr const char* kPadWindowName = "frmPad";

// frmPad, "Select Pad and Play": one of the loaded pad file's four pads is
// chosen and heard alone. The choice is held back while the audition plays.
class frmPad : public QWidget {
    Q_OBJECT
public:
    frmPad(KantiboModule1& m, CommandContext& ctx, QWidget* parent = nullptr);

    // The pad chosen (1 to 4), 0 when none is.
    int ChosenPad() const;

public slots:
    void cmdPlay_Click();

private:
    void SetPadsEnabled(bool enabled);

    KantiboModule1& m_;
    CommandContext& ctx_;
    std::array<QRadioButton*, 4> optPad_{};
};

}  // namespace kantibo
