#pragma once

#include "foundation/UiPort.h"
#include "support/RecordingLabels.h"
#include "support/RecordingMessages.h"
#include "support/RecordingPlayListRows.h"
#include "support/RecordingViewRequests.h"
#include "support/RecordingVoiceView.h"

namespace kantibo::test {

// The five recorders in one object, handed to the logic as a UiPort, so a
// test reads what any role received from one place (ui.messages,
// ui.status, ui.rows ...). A test overrides a recorder's function where it
// needs an answer of its own.
class RecordingUiPort : public RecordingMessages,
                        public RecordingLabels,
                        public RecordingPlayListRows,
                        public RecordingVoiceView,
                        public RecordingViewRequests {
public:
    RecordingUiPort() = default;
    RecordingUiPort(const RecordingUiPort&) = delete;
    RecordingUiPort& operator=(const RecordingUiPort&) = delete;

    operator UiPort&() { return port_; }
    UiPort& port() { return port_; }

private:
    UiPort port_{*this, *this, *this, *this, *this};
};

}  // namespace kantibo::test
