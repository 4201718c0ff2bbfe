#include "voices/MegaVoiceSubstitution.h"

#include "core/foundation/RuntimeError.h"
#include "voices/DataBytePatch.h"
#include "voices/MegaVoiceTableGM.h"
#include "voices/MegaVoiceTablePanel.h"
#include "voices/MegaVoiceTablePanelOther.h"
#include "voices/MegaVoiceTableS900.h"
#include "voices/MegaVoiceTableXG.h"
#include "voices/ModelGroups.h"

namespace kantibo {

namespace {

void Substitute(KantiboModule1& m, std::span<const MegaVoiceRow> table) {
    const MegaVoiceRow* row = FindMegaVoiceRow(table, m.voice.CurrentVoiceCode);
    if (row == nullptr) return;
    const int channel = m.voice.CurrentChannel;
    if (channel < 1 || channel > 16) throw RuntimeError(kErrSubscript);
    const auto ch = static_cast<size_t>(channel);
    auto& image = m.image.FileImage;
    PatchDataByte(image, m.voice.ChannelMsbOffset[ch], row->msb);
    PatchDataByte(image, m.voice.ChannelLsbOffset[ch], row->lsb);
    PatchDataByte(image, int64_t{m.image.ReadPos} + 1, row->program);
    if (row->recordedProgram != kProgramNotRecorded) m.voice.ChannelProgram[ch] = row->recordedProgram;
}

}  // namespace

void ConvertMegaVoicePanel(KantiboModule1& m) { Substitute(m, kMegaVoicePanelTable); }
void ConvertMegaVoiceS900(KantiboModule1& m) { Substitute(m, kMegaVoiceS900Table); }
void ConvertMegaVoicePanelOther(KantiboModule1& m) { Substitute(m, kMegaVoicePanelOtherTable); }
void ConvertMegaVoiceXG(KantiboModule1& m) { Substitute(m, kMegaVoiceXGTable); }
void ConvertMegaVoiceGM(KantiboModule1& m) { Substitute(m, kMegaVoiceGMTable); }

MegaVoiceTable MegaVoiceTableFor(std::string_view voiceMode, std::string_view targetModel) {
    if (IsPanelVoiceMode(voiceMode)) {
        if (UsesMegaVoicePanelTable(targetModel)) return MegaVoiceTable::Panel;
        if (targetModel == "PSR-S900") return MegaVoiceTable::S900;
        if (IsOlderPanelModel(targetModel)) return MegaVoiceTable::PanelOther;
        return MegaVoiceTable::None;
    }
    if (voiceMode == "XG") return targetModel == kGmSoundCardModel ? MegaVoiceTable::None : MegaVoiceTable::XG;
    if (voiceMode == "GM") return MegaVoiceTable::GM;
    return MegaVoiceTable::None;
}

std::span<const MegaVoiceRow> MegaVoiceRows(MegaVoiceTable table) {
    switch (table) {
    case MegaVoiceTable::Panel: return kMegaVoicePanelTable;
    case MegaVoiceTable::S900: return kMegaVoiceS900Table;
    case MegaVoiceTable::PanelOther: return kMegaVoicePanelOtherTable;
    case MegaVoiceTable::XG: return kMegaVoiceXGTable;
    case MegaVoiceTable::GM: return kMegaVoiceGMTable;
    case MegaVoiceTable::None: break;
    }
    return {};
}

void ApplyMegaVoiceTable(MegaVoiceTable table, KantiboModule1& m) { Substitute(m, MegaVoiceRows(table)); }

}  // namespace kantibo
