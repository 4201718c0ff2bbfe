/*
 * Fills the voice view: a fixed set of columns, then one row per program change that sets the
 * voice code the conversion started from beside the one the image now holds, each named from its
 * catalogue where listed.
 */
#include "core/ReadPassContext.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

std::string VoiceText(const std::optional<Collection>& catalogue, const std::string& code) {
    // A listed code shows its catalogue name, turned from Windows-1252 into UTF-8, before the
    // bracketed code; an unlisted one shows the code alone.
    if (CollectionHasKey(catalogue, code)) return Utf8FromWindows1252(catalogue->Item(code)) + "    [" + code + "]";
    return "[" + code + "]";
}

// An offset of 0 reads as value 0, not as the image's first byte.
int32_t ByteAtOffset(const ByteImage& image, int32_t offset) { return offset == 0 ? 0 : image.at(offset); }

}  // namespace

void SetVoiceViewColumns(UiPort& ui) {
    using Align = ListViewColumn::Align;
    ui.SetVoiceViewColumns({
        {"#", 300, Align::Left, "NUMBER"},
        {"Section & Time", 1450, Align::Centre, ""},
        {"Ch", 400, Align::Centre, "NUMBER"},
        {"Voice", 2550, Align::Left, ""},
        {"Assigned Voice", 2550, Align::Left, ""},
    });
}

// One row per program change of a Write pass: the voice before and after
// the conversion, read back from the bytes the conversion left, as shown
// text.
void AddVoiceViewRow(TrackPass& p) {
    const KantiboModule1& m = p.m;
    const ByteImage& image = m.image.FileImage;
    const int channel = m.voice.CurrentChannel;
    // The assigned code joins, in order, the channel's MSB byte, its LSB byte and the program byte
    // right after the read position.
    const std::string assignedCode = VoiceCodePart(ByteAtOffset(image, m.voice.ChannelMsbOffset[channel])) +
                                     VoiceCodePart(ByteAtOffset(image, m.voice.ChannelLsbOffset[channel])) +
                                     VoiceCodePart(image.at(p.cursor.ReadPos + 1));
    // Styles put the last marker's text before the position.
    const std::string sectionAndTime =
        m.file.IsStyle ? Utf8FromWindows1252(p.LastMarkerText) + p.EventPosition() : p.EventPosition();
    p.ui.AddVoiceViewRow({
        std::to_string(p.ProgramChangeCount),
        sectionAndTime,
        std::to_string(channel),
        VoiceText(m.catalogue.SourceCollection, m.voice.CurrentVoiceCode),
        VoiceText(m.catalogue.TargetCollection, assignedCode),
    });
}

}  // namespace kantibo
