#pragma once

// The program's shared state: one record, KantiboModule1, owned by the
// application object and passed by reference to every procedure that needs
// it. Field names are the ones every part of the program uses.
//
// Flags are bool. The per-file tables are vectors that hold exactly the
// entries read, in file order; the per-channel ones are indexed 1..16 with
// index 0 unused, like the channel arrays.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ByteImage.h"
#include "foundation/Collection.h"
#include "foundation/ImageListeners.h"

namespace kantibo {

inline constexpr int kChannelSlots = 17;  // index 0 unused, 1..16 = MIDI channels 1..16
inline constexpr int kEditFlagCount = 31;
inline constexpr int kCasmSlots = 26;

// File images. A walk over the track keeps its own cursor (TrackCursor.h).
struct ImageState {
    ByteImage FileImage;
    ByteImage OriginalImage;
    ByteImage ScratchImage;
    int32_t FileLength = 0;
    int32_t TrackLength = 0;
};

// The current file, its kind and folders.
struct FileState {
    std::string CurrentFile;
    std::string LoadedFile;
    std::string CurrentFolder;
    std::string SaveFolder;
    std::string PlayListFolder;
    bool IsStyle = false;
    bool IsAudio = false;
    bool IsPad = false;
};

// Facts about the loaded song.
struct SongFacts {
    int32_t MeasureCount = 0;
    int32_t TempoBpm = 0;
    int32_t DisplayTempo = 0;
    int32_t TimeSigNum = 0;
    int32_t TimeSigDen = 0;
    std::string KeyName;
    std::string SongName;
    std::string CopyrightText;
    int32_t StyleInstrumentId = 0;
    int32_t StyleNumber = 0;
    std::optional<Collection> StyleNames;
    bool HasMegaVoices = false;
    bool VoicesBySysex = false;
    bool BankSelectMissing = false;
    bool XgOnFound = false;
    bool VolumesAdded = false;
};

// Per-channel voice state of the track walk.
struct VoiceState {
    std::array<int32_t, kChannelSlots> ChannelMsb{};
    std::array<int32_t, kChannelSlots> ChannelLsb{};
    std::array<int32_t, kChannelSlots> ChannelProgram{};
    std::array<int32_t, kChannelSlots> ChannelMsbOffset{};
    std::array<int32_t, kChannelSlots> ChannelLsbOffset{};
    std::array<bool, kChannelSlots + 1> ChannelUsed{};
    std::vector<int32_t> RhythmChannels;  // drum channels in order, without the 0 terminator
    int32_t CurrentChannel = 0;
    std::string CurrentVoiceCode;
    std::vector<int32_t> ProgramOffsets;  // one entry per program change, in file order
    std::vector<int32_t> BankMsbOffsets;
    std::vector<int32_t> BankLsbOffsets;
    std::vector<int32_t> KeySigOffsets;   // one entry per key signature, in file order
    std::string EditVoiceText;
};

// Voice catalogue and choices.
struct VoiceCatalogue {
    std::optional<Collection> SourceCollection;
    std::optional<Collection> TargetCollection;
    std::vector<std::string> VoiceNames;
    std::vector<std::string> VoiceCodes;
    std::array<std::string, kChannelSlots> OtsVoices{};
    std::string VoiceMode;
    std::string TargetModel;
};

// Style chunks, markers and icons.
struct StyleState {
    std::array<int32_t, kCasmSlots> CasmDestChannel{};
    std::array<int32_t, kCasmSlots> CasmChordMute{};
    std::array<int32_t, kCasmSlots> CasmSourceRoot{};
    std::array<int32_t, kCasmSlots> CasmNoteLow{};
    std::array<int32_t, kCasmSlots> CasmNoteHigh{};
    int32_t CasmEnd = 0;
    bool CasmLengthProblem = false;
    int32_t OtsStart = 0;
    int32_t OtsEnd = 0;
    std::string OtsSourceFile;
    std::vector<std::string> MarkerList;  // one "position;text" entry per marker
    std::optional<Collection> IconCollection;
    std::string IconId;
};

// Player and window state.
struct PlayerState {
    bool Stopped = false;
    bool PlayAllActive = false;
    int32_t PlayListIndex = 0;
    bool PlayAfterOpen = false;
    bool FileJustLoaded = false;
    bool HungNoteToggle = false;
    bool SectionLoaded = false;
    bool BatchRunning = false;
    std::string PlayStartTime;
    std::string TotalTimeText;
    std::string ListPosText;
    int32_t AutoSetValue = 0;
    bool LyricGrid = false;
    bool LyricMeasures = false;
    bool UnderscoreLyrics = false;  // "Replace lyric space character with underscore" (mnuUnderscore)
};

// The options of the options file. The 0/1 options hold 0 or 1.
struct Options {
    int16_t MegaVoices = 0;
    int16_t DisableCat = 0;
    int16_t AutoSet = 0;
    int16_t WantOTS = 0;
    int16_t AutoSetVolandMix = 0;
    int16_t KarToMid = 0;
    int16_t QuickAuditionStyles = 0;
    int16_t AutoPanSet = 0;
    int16_t AutoStop = 0;
    int16_t MidiVol = 0;
    int16_t StyleVol = 0;
    int16_t MidiRhythmVol = 0;
    int16_t StyleRhythmVol = 0;
    int16_t MidiVariation = 0;
    int16_t StyleVariation = 0;
    std::string OtsSource;
    std::string BatchFolder;
    // Outside programs, kept exactly as the user gave them. They are run
    // with the path as the program and the file as a separate argument,
    // never as a command line for a shell.
    std::string KelvoPath;
    std::string SequencerPath;
    std::string CasmEditorPath;
};

// One controller's events per channel: value, byte offset of the value in
// FileImage, and the PositionText of the event.
struct ControllerTable {
    std::array<std::vector<int32_t>, kChannelSlots> Value;
    std::array<std::vector<int32_t>, kChannelSlots> Offset;
    std::array<std::vector<std::string>, kChannelSlots> Time;

    // Empties every list in place, keeping its room.
    void clear() {
        // Binding every member makes one added later fail to build here
        // until it is cleared too.
        auto& [values, offsets, times] = *this;
        for (auto& v : values) v.clear();
        for (auto& v : offsets) v.clear();
        for (auto& v : times) v.clear();
    }
    void add(int channel, int32_t value, int32_t offset, std::string time) {
        Value.at(static_cast<size_t>(channel)).push_back(value);
        Offset.at(static_cast<size_t>(channel)).push_back(offset);
        Time.at(static_cast<size_t>(channel)).push_back(std::move(time));
    }
    int32_t count(int channel) const { return static_cast<int32_t>(Value.at(static_cast<size_t>(channel)).size()); }
};

// Tables filled by the read pass.
struct ReadPassTables {
    ControllerTable Vol;      // controller 7
    ControllerTable Pan;      // controller 10
    ControllerTable Sustain;  // controller 64
    ControllerTable Reverb;   // controller 91
    ControllerTable Chorus;   // controller 93

    std::vector<int32_t> TempoValue;   // quarter-note beats per minute
    std::vector<int32_t> TempoOffset;  // offset of the three data bytes
    std::vector<double> TempoPosition;
    std::vector<std::string> TempoTime;

    std::vector<std::string> LyricText;
    std::vector<double> LyricPos;
    std::vector<std::string> XfChordText;
    std::vector<std::string> XfChordPos;
    std::vector<std::string> SysexChordText;
    std::vector<std::string> SysexChordPos;
    std::vector<std::string> TextEventText;
    std::vector<double> TextEventPos;

    // Empties every table in place, keeping its room: the passes over each
    // file, and every file after the first, fill memory already in hand
    // instead of growing the tables again from nothing. Binding every
    // member makes one added later fail to build here until it is cleared
    // too; afterwards the record reads as a fresh one.
    void clear() {
        auto& [vol, pan, sustain, reverb, chorus, tempoValue, tempoOffset, tempoPosition, tempoTime, lyricText,
               lyricPos, xfChordText, xfChordPos, sysexChordText, sysexChordPos, textEventText, textEventPos] = *this;
        const auto clearEach = [](auto&... tables) { (tables.clear(), ...); };
        clearEach(vol, pan, sustain, reverb, chorus, tempoValue, tempoOffset, tempoPosition, tempoTime, lyricText,
                  lyricPos, xfChordText, xfChordPos, sysexChordText, sysexChordPos, textEventText, textEventPos);
    }
};

// The kinds of automatic correction, one EditFlags entry each.
enum EditFlag : int {
    kFlagDisabledAutoAccompaniment = 0,
    kFlagDisabledLyricDisplay = 1,
    kFlagDisabledChannelAftertouch = 2,
    kFlagDefeatedDetune = 3,
    kFlagResetMasterTuning = 4,
    kFlagAddedOts = 5,
    kFlagAddedBankSelects = 6,
    kFlagChangedVolume = 7,
    kFlagRemovedOts = 8,
    kFlagRedirectedChannel9 = 9,
    kFlagChangedRpnLsb = 10,
    kFlagAdjustedDrumMix = 11,
    kFlagConvertedUnknownBanks = 12,
    kFlagConvertedToMegaVoices = 13,
    kFlagConvertedFromMegaVoices = 14,
    kFlagShiftedLatinKit = 15,
    kFlagAddedVolumeEvents = 16,
    kFlagXfChordsToLyrics = 17,
    kFlagTempoChanged = 18,
    kFlagPanChanged = 19,
    kFlagAddedPanEvents = 20,
    kFlagConvertedToType0 = 21,
    kFlagVoicesInSysex = 22,
    kFlagStyleTooBig = 23,
    kFlagCorrectedOtsAftertouch = 24,
    kFlagDisabledGsHandclap = 25,
    kFlagReverbChanged = 26,
    kFlagChorusChanged = 27,
    kFlagSustainChanged = 28,
};

// Captions of entries 0 to 28 as the corrections report shows them.
extern const std::array<const char*, 29> kEditFlagCaptions;
// Their tool-tips; empty where an entry has none.
extern const std::array<const char*, 29> kEditFlagToolTips;

// The program's one binding of the MIDI file library, loaded at its first
// use (platform/MidiLibrary.h).
struct MidiLibraryBinding;

struct KantiboModule1 {
    ImageState image;
    FileState file;
    SongFacts song;
    VoiceState voice;
    VoiceCatalogue catalogue;
    StyleState style;
    PlayerState player;
    Options options;
    ReadPassTables tables;
    std::array<bool, kEditFlagCount> EditFlags{};
    std::shared_ptr<MidiLibraryBinding> MidiLibrary;
    // Told after Undo put FileImage back and the read pass ran.
    ImageListeners ImageRestored;

    KantiboModule1() = default;
    KantiboModule1(const KantiboModule1&) = delete;
    KantiboModule1& operator=(const KantiboModule1&) = delete;
};

// Clears the correction flags a processing pass starts from: every entry but
// 21, which the conversion while loading set before the pass.
void ClearEditFlagsForPass(KantiboModule1& m);
// Clears entries 0 to 29, as the batch run does for each file.
void ClearAllEditFlags(KantiboModule1& m);

}  // namespace kantibo
