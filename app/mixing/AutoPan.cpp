#include "mixing/AutoPan.h"

#include <cstdio>
#include <optional>

#include "mixing/PanTable.h"

namespace kantibo {
namespace {

std::string ProgramKey(int program) {
    char key[8];
    std::snprintf(key, sizeof key, "%03d", program & 0x7F);
    return key;
}

}  // namespace

std::array<std::string, kChannelSlots> ChannelProgramKeys(const ByteImage& image, const VoiceState& voice) {
    std::array<std::string, kChannelSlots> keys;
    keys.fill("000");
    std::array<bool, kChannelSlots> found{};
    // The read pass records the offset of each program byte. The byte before
    // it is the program change's own status byte, or, under running status,
    // the last byte of its delta time; the running status then is that of
    // the program change before it, which the read pass recorded too.
    int channel = 0;  // 1..16; 0 while unknown
    for (int32_t offset : voice.ProgramOffsets) {
        if (!image.contains(offset) || !image.contains(offset - 1)) {
            channel = 0;
            continue;
        }
        const int before = image.at(offset - 1);
        if (before >= 0xC0 && before <= 0xCF) channel = (before & 0x0F) + 1;
        else if (before >= 0x80) channel = 0;
        if (channel == 0 || found[static_cast<size_t>(channel)]) continue;
        found[static_cast<size_t>(channel)] = true;
        keys[static_cast<size_t>(channel)] = ProgramKey(image.at(offset));
    }
    return keys;
}

int ApplyPanTable(KantiboModule1& m, const std::map<std::string, int>& table) {
    if (table.empty()) return 0;
    const std::array<std::string, kChannelSlots> keys = ChannelProgramKeys(m.image.FileImage, m.voice);
    int set = 0;
    for (int channel = 1; channel <= 16; ++channel) {
        const auto found = table.find(keys[static_cast<size_t>(channel)]);
        if (found == table.end()) continue;
        auto& values = m.tables.Pan.Value[static_cast<size_t>(channel)];
        const auto& offsets = m.tables.Pan.Offset[static_cast<size_t>(channel)];
        for (size_t slot = 0; slot < values.size() && values[slot] != 0; ++slot) {
            const int32_t offset = offsets.at(slot);
            if (!m.image.FileImage.contains(offset) || offset == 0) continue;
            m.image.FileImage.set(offset, found->second);
            values[slot] = found->second;
            m.EditFlags[kFlagPanChanged] = true;
            ++set;
        }
    }
    return set;
}

int AutoPanSet(KantiboModule1& m, const std::string& programFolder) {
    return ApplyPanTable(m, ReadPanTable(programFolder, kWorkingPanTable));
}

}  // namespace kantibo
