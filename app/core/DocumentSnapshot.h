#pragma once

#include <array>
#include <string>

#include "foundation/ModuleState.h"

namespace kantibo {

// What loading and processing a file change of the loaded document: its
// images, facts, voices, style chunks, tables, correction flags and file
// names. Taken before a load or a pass and put back when it fails, so the
// file loaded before stays loaded, consistent with the playback file the
// player still has open.
struct DocumentSnapshot {
    ImageState image;
    FileState file;
    SongFacts song;
    VoiceState voice;
    StyleState style;
    ReadPassTables tables;
    std::array<bool, kEditFlagCount> editFlags;
    std::array<std::string, kChannelSlots> otsVoices;
    std::string totalTimeText;
    std::string listPosText;
    int32_t autoSetValue;

    explicit DocumentSnapshot(const KantiboModule1& m)
        : image(m.image), file(m.file), song(m.song), voice(m.voice), style(m.style), tables(m.tables),
          editFlags(m.EditFlags), otsVoices(m.catalogue.OtsVoices), totalTimeText(m.player.TotalTimeText),
          listPosText(m.player.ListPosText), autoSetValue(m.player.AutoSetValue) {}

    void RestoreInto(KantiboModule1& m) const {
        m.image = image;
        m.file = file;
        m.song = song;
        m.voice = voice;
        m.style = style;
        m.tables = tables;
        m.EditFlags = editFlags;
        m.catalogue.OtsVoices = otsVoices;
        m.player.TotalTimeText = totalTimeText;
        m.player.ListPosText = listPosText;
        m.player.AutoSetValue = autoSetValue;
    }
};

}  // namespace kantibo
