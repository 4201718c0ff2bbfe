// The voice conversion of the write pass at each program change: bank select
// and program bytes rewritten in place so the channel gets a voice the target
// keyboard or sound card has.

#include "foundation/SmallUtilities.h"
#include "core/WritePassPanelTables.h"
#include "core/WritePassSteps.h"
#include "voices/DataBytePatch.h"
#include "voices/MegaVoiceSubstitution.h"
#include "voices/ModelGroups.h"
#include "voices/PanelVoiceMapping.h"
#include "voices/PercussionNoteMap.h"

namespace kantibo {
namespace {

// What one program change may rewrite: the bank select bytes in effect for
// its channel and its own program byte. A channel without bank select has
// the offset 0, where nothing is written; every value is checked to be a
// data byte before it is written.
class ProgramChange {
public:
    explicit ProgramChange(TrackPass& pass)
        : m_(pass.m), ui_(pass.ui), pass_(pass), channel_(static_cast<size_t>(pass.m.voice.CurrentChannel)) {}

    KantiboModule1& m() { return m_; }
    UiPort& ui() { return ui_; }
    const std::string& code() const { return m_.voice.CurrentVoiceCode; }
    const std::string& model() const { return m_.catalogue.TargetModel; }
    int channelMsb() const { return m_.voice.ChannelMsb[channel_]; }
    int channelLsb() const { return m_.voice.ChannelLsb[channel_]; }
    int passMsb() const { return pass_.PassMsb[channel_]; }
    bool inTargetList() const { return CollectionHasKey(m_.catalogue.TargetCollection, code()); }
    bool codeIsMegaVoice() const { return code().starts_with("008"); }

    void msb(int value) { PatchDataByte(m_.image.FileImage, m_.voice.ChannelMsbOffset[channel_], value); }
    void lsb(int value) { PatchDataByte(m_.image.FileImage, m_.voice.ChannelLsbOffset[channel_], value); }
    void program(int value) {
        PatchDataByte(m_.image.FileImage, programAt(), value);
        m_.voice.ChannelProgram[channel_] = value;
    }
    // The program change's data byte.
    int64_t programAt() const { return int64_t{pass_.cursor.ReadPos} + 1; }
    void megaVoices(MegaVoiceTable table) { ApplyMegaVoiceTable(table, m_.image.FileImage, m_.voice, programAt()); }
    void write(int msbValue, int lsbValue, int programValue) {
        if (msbValue != kKeepByte) msb(msbValue);
        if (lsbValue != kKeepByte) lsb(lsbValue);
        if (programValue != kKeepByte) program(programValue);
    }
    // The bank MSB byte as the conversion left it; -1 without a bank select.
    int msbByteNow() const {
        const int32_t offset = m_.voice.ChannelMsbOffset[channel_];
        return offset == 0 ? -1 : m_.image.FileImage.at(offset);
    }
    void addRhythmChannel() { m_.voice.RhythmChannels.push_back(static_cast<int32_t>(channel_)); }
    void setFlag(EditFlag flag) { m_.EditFlags[static_cast<size_t>(flag)] = true; }

private:
    KantiboModule1& m_;
    UiPort& ui_;
    const TrackPass& pass_;
    size_t channel_;
};

template <size_t N>
void ApplyPanelTable(ProgramChange& pc, const std::array<PanelTableRow, N>& table) {
    if (const PanelTableRow* row = FindPanelTableRow(table, pc.code())) {
        pc.write(row->msb, row->lsb, row->program);
    } else {
        ProcessPanel(pc.m(), pc.ui());
    }
}

// Standard voices kept standard. "000116026" is the one voice the models
// of the group treat differently.
void PanelTableP0(ProgramChange& pc) {
    if (pc.code() == "000116026") {
        if (pc.model() == "PSR-3000" || pc.model() == "PSR-S900") {
            pc.write(0, 115, 26);
            return;
        }
        if (pc.model() == "TYROS") return;
    }
    ApplyPanelTable(pc, kPanelTableP0);
}

// TYROS, PSR-3000, PSR-S900 and TYROS2, decided on the channel's bank MSB.
void MegaGroupPanelRules(ProgramChange& pc) {
    switch (pc.channelMsb()) {
    case 127:
        if (!pc.inTargetList()) pc.write(kKeepByte, 0, 0);
        pc.addRhythmChannel();
        return;
    case 126:
        if (!pc.inTargetList()) pc.write(126, 0, 0);
        return;
    case 8:
        // TYROS2 plays every Mega Voice itself: no table.
        pc.megaVoices(MegaVoiceTableFor(pc.m().catalogue.VoiceMode, pc.model()));
        return;
    default: break;
    }
    switch (pc.m().options.MegaVoices) {
    case 0: PanelTableP0(pc); break;
    case 1:
        ApplyPanelTable(pc, kPanelTableP1);
        if (pc.msbByteNow() == 8) pc.setFlag(kFlagConvertedToMegaVoices);
        break;
    default: break;
    }
}

// The older keyboards, which have no Mega Voices and lack the two special
// drum kits.
void OlderGroupPanelRules(ProgramChange& pc) {
    switch (pc.channelMsb()) {
    case 127:
        if (!pc.inTargetList()) pc.write(127, 0, pc.code() == "127000085" ? 40 : 0);
        pc.addRhythmChannel();
        return;
    case 126:
        if (!pc.inTargetList()) pc.write(IsLatinKitCode(pc.code()) ? 127 : 126, 0, 0);
        return;
    case 8:
        pc.megaVoices(MegaVoiceTable::PanelOther);
        if (pc.codeIsMegaVoice()) pc.setFlag(kFlagConvertedFromMegaVoices);
        return;
    default: break;
    }
    if (pc.code() == "000113097") {
        pc.write(0, 112, 95);
    } else {
        ProcessPanel(pc.m(), pc.ui());
    }
}

// The models whose panels keep the banks 120 and 121 as they are.
bool KeepsBanks120And121(const std::string& model) {
    return model == "TYROS" || model == "TYROS2" || model == "PSR-3000" || model == "PSR-1500" ||
           model == "PSR-S900";
}

// Every Panel-mode program change, whatever the model, decided on the bank
// MSB of this pass.
void FinalPanelRule(ProgramChange& pc) {
    switch (pc.passMsb()) {
    case 0:
    case 8:
    case 64:
    case 126:
    case 127: return;
    case 120:
        if (!KeepsBanks120And121(pc.model())) pc.msb(127);
        return;
    case 121:
        if (!KeepsBanks120And121(pc.model())) pc.write(0, 112, kKeepByte);
        return;
    default: pc.write(0, 112, kKeepByte); return;
    }
}

void PanelRules(ProgramChange& pc) {
    const std::string& model = pc.model();
    if (IsMegaVoiceModel(model)) {
        MegaGroupPanelRules(pc);
    } else if (IsOlderPanelModel(model)) {
        OlderGroupPanelRules(pc);
    }
    FinalPanelRule(pc);
}

void XgRules(ProgramChange& pc) {
    if (pc.channelMsb() == 8) {
        pc.megaVoices(MegaVoiceTable::XG);
    } else if (pc.passMsb() == 126) {
        if (!pc.inTargetList()) pc.write(IsLatinKitCode(pc.code()) ? 127 : 126, 0, 0);
    } else if (pc.passMsb() == 127) {
        if (!pc.inTargetList()) pc.write(kKeepByte, 0, 0);
        pc.addRhythmChannel();
    } else if (pc.passMsb() <= 125) {
        // LSB 102 and below are XG variation banks; above them lie the
        // keyboards' own Panel banks, which an XG device lacks.
        if (pc.channelLsb() > 102) {
            pc.lsb(0);
        } else if (pc.channelLsb() < 102 && !pc.inTargetList()) {
            pc.write(0, 0, kKeepByte);
        }
    }
    if (pc.codeIsMegaVoice()) pc.setFlag(kFlagConvertedFromMegaVoices);
}

void GmRules(ProgramChange& pc) {
    const int bankMsb = pc.passMsb();
    if (bankMsb == 126 || bankMsb == 127) {
        pc.write(127, 0, 0);
        pc.addRhythmChannel();
    } else if (bankMsb == 8) {
        pc.megaVoices(MegaVoiceTable::GM);
        if (pc.codeIsMegaVoice()) pc.setFlag(kFlagConvertedFromMegaVoices);
    } else {
        if (pc.code() == "064000100") pc.program(115);
        pc.write(0, 0, kKeepByte);
    }
}

// XG and GM modes: every bank other than the standard, Mega Voice, SFX and
// drum banks becomes bank 0/0.
void FinalXgRule(ProgramChange& pc) {
    switch (pc.passMsb()) {
    case 0:
    case 8:
    case 64:
    case 126:
    case 127: return;
    default: pc.write(0, 0, kKeepByte); return;
    }
}

}  // namespace

void ConvertVoiceForTarget(TrackPass& pass) {
    ProgramChange pc(pass);
    const std::string& voiceMode = pass.m.catalogue.VoiceMode;
    if (IsPanelVoiceMode(voiceMode)) {
        PanelRules(pc);
    } else if (voiceMode == "XG") {
        if (pc.model() != kGmSoundCardModel) XgRules(pc);
        FinalXgRule(pc);
    } else if (voiceMode == "GM") {
        GmRules(pc);
        FinalXgRule(pc);
    }
}

}  // namespace kantibo
