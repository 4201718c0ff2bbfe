#pragma once

#include <span>
#include <string_view>

#include "foundation/ModuleState.h"
#include "voices/MegaVoiceRow.h"

namespace kantibo {

// The Mega Voice substitution tables the write pass calls at a program
// change whose channel is in bank MSB 8. Each reads CurrentVoiceCode and
// CurrentChannel; for a code its table lists it writes the row's bank MSB and
// LSB at the channel's bank select offsets (an offset of 0, no bank select on
// the channel, is skipped), the row's program at `programAt` (the program
// change's data byte), and records the row's program in ChannelProgram. A
// code no row lists changes nothing. No correction flag is set here; errors
// reach the caller.
void ConvertMegaVoicePanel(ByteImage& image, VoiceState& voice, int64_t programAt);
void ConvertMegaVoiceS900(ByteImage& image, VoiceState& voice, int64_t programAt);
void ConvertMegaVoicePanelOther(ByteImage& image, VoiceState& voice, int64_t programAt);
void ConvertMegaVoiceXG(ByteImage& image, VoiceState& voice, int64_t programAt);
void ConvertMegaVoiceGM(ByteImage& image, VoiceState& voice, int64_t programAt);

enum class MegaVoiceTable { None, Panel, S900, PanelOther, XG, GM };

// Which table a voice mode and target model use for a Mega Voice; None
// where the Mega Voice stays (TYROS2 and the sound cards in the Panel modes,
// "GM Sound Card" in "XG", the fifth mode).
MegaVoiceTable MegaVoiceTableFor(std::string_view voiceMode, std::string_view targetModel);

std::span<const MegaVoiceRow> MegaVoiceRows(MegaVoiceTable table);

// Runs the chosen table's procedure; None does nothing.
void ApplyMegaVoiceTable(MegaVoiceTable table, ByteImage& image, VoiceState& voice, int64_t programAt);

}  // namespace kantibo
