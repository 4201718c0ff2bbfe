// The shared library exports every name of the public header, family by
// family, and nothing of its insides.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "QZ_midifile.h"

namespace qz::test {
namespace {

// Checks at compile time that each listed name is declared (unevaluated, so
// no definition is needed); an overloaded name is taken with its C type.
#define QZ_NAME(name) (static_cast<void>(sizeof(decltype(&name))), #name)
// Casting to the given function pointer type selects the overload with that C signature; decltype
// of an overloaded name would not compile.
#define QZ_C_NAME(name, type) (static_cast<void>(sizeof(static_cast<type>(&name))), #name)

// A family is a group of exports checked together: if required is set, every name must resolve;
// otherwise the family may be absent as a whole, but never in part.
struct Family {
    const char* name;
    bool required;  // built here; the others may still be missing as a whole
    std::vector<const char*> exports;
};

// The list is built once, on the first call, and shared by every test; the QZ_NAME checks run at
// compile time, so a name removed from the header breaks the build rather than this list.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"lifecycle", true,
         {QZ_NAME(QZ_GetVersion), QZ_NAME(QZ_Delete), QZ_NAME(QZ_Init), QZ_NAME(QZ_Free), QZ_NAME(QZ_Load),
          QZ_NAME(QZ_Save), QZ_NAME(QZ_SetFirst), QZ_NAME(QZ_ErrText), QZ_NAME(QZ_TypeName)}},
        {"insert", false,
         {QZ_NAME(QZ_InsertNote), QZ_NAME(QZ_InsertAftertouch), QZ_NAME(QZ_InsertController),
          QZ_NAME(QZ_InsertRPNAbsolute), QZ_NAME(QZ_InsertNRPNAbsolute), QZ_NAME(QZ_InsertRPNRelative),
          QZ_NAME(QZ_InsertNRPNRelative), QZ_NAME(QZ_InsertProgramChange), QZ_NAME(QZ_InsertChannelPressure),
          QZ_NAME(QZ_InsertPitchWheel), QZ_NAME(QZ_InsertSysEx), QZ_NAME(QZ_InsertSequenceNumber),
          QZ_NAME(QZ_InsertText), QZ_NAME(QZ_InsertCopyright), QZ_NAME(QZ_InsertSongTrackName),
          QZ_NAME(QZ_InsertInstrument), QZ_NAME(QZ_InsertLyric), QZ_NAME(QZ_InsertMarker),
          QZ_NAME(QZ_InsertCuePoint), QZ_NAME(QZ_InsertMIDIPort), QZ_NAME(QZ_InsertTempo),
          QZ_NAME(QZ_InsertSmpteOffset), QZ_NAME(QZ_InsertTimeSignature), QZ_NAME(QZ_InsertKeySignature),
          QZ_NAME(QZ_InsertChord), QZ_NAME(QZ_InsertScoreStartBar), QZ_NAME(QZ_InsertKeyboardVoice),
          QZ_NAME(QZ_InsertXFVersionID), QZ_NAME(QZ_InsertRehearsalMark), QZ_NAME(QZ_InsertPhraseMark),
          QZ_NAME(QZ_InsertMaxPhraseMark), QZ_NAME(QZ_InsertFingeringNumber), QZ_NAME(QZ_InsertGuideTrackFlag),
          QZ_NAME(QZ_InsertGuitarInformationFlag), QZ_NAME(QZ_InsertChordVoicingForGuitar),
          QZ_NAME(QZ_InsertLyricsBitmap), QZ_NAME(QZ_InsertOtherYamahaMeta), QZ_NAME(QZ_InsertRawEvent)}},
        {"change", false,
         {QZ_NAME(QZ_ChangePPQN), QZ_NAME(QZ_ChangeNote), QZ_NAME(QZ_ChangeVelocity),
          QZ_NAME(QZ_ChangeNoteLength), QZ_NAME(QZ_ChangeAftertouch), QZ_NAME(QZ_ChangeController),
          QZ_NAME(QZ_ChangeRPNAbsolute), QZ_NAME(QZ_ChangeRPNRelative), QZ_NAME(QZ_ChangeNRPNAbsolute),
          QZ_NAME(QZ_ChangeNRPNRelative), QZ_NAME(QZ_ChangeProgram), QZ_NAME(QZ_ChangeChannelPressure),
          QZ_NAME(QZ_ChangePitchWheel), QZ_NAME(QZ_ChangeSysex), QZ_NAME(QZ_ChangeSequenceNumber),
          QZ_NAME(QZ_ChangeText), QZ_NAME(QZ_ChangeCopyright), QZ_NAME(QZ_ChangeSongTrackName),
          QZ_NAME(QZ_ChangeInstrument), QZ_NAME(QZ_ChangeLyric), QZ_NAME(QZ_ChangeMarker),
          QZ_NAME(QZ_ChangeCuePoint), QZ_NAME(QZ_ChangeMidiPort), QZ_NAME(QZ_ChangeTempo),
          QZ_NAME(QZ_ChangeSmpteOffset), QZ_NAME(QZ_ChangeTimeSignature), QZ_NAME(QZ_ChangeKeySignature),
          QZ_NAME(QZ_ChangeChord), QZ_NAME(QZ_ShiftEvent), QZ_NAME(QZ_DeleteEvent)}},
        {"read", true,
         {QZ_NAME(QZ_ReadEventData), QZ_NAME(QZ_ReadPPQN), QZ_NAME(QZ_ReadNote), QZ_NAME(QZ_ReadAftertouch),
          QZ_NAME(QZ_ReadController), QZ_NAME(QZ_ReadRPN), QZ_NAME(QZ_ReadNRPN), QZ_NAME(QZ_ReadProgramChange),
          QZ_NAME(QZ_ReadChannelPressure), QZ_NAME(QZ_ReadPitchWheel), QZ_NAME(QZ_ReadSysex),
          QZ_NAME(QZ_ReadSequenceNumber), QZ_NAME(QZ_ReadText), QZ_NAME(QZ_ReadCopyright),
          QZ_NAME(QZ_ReadSongTrackName), QZ_NAME(QZ_ReadInstrument), QZ_NAME(QZ_ReadLyric),
          QZ_NAME(QZ_ReadMarker), QZ_NAME(QZ_ReadCuePoint), QZ_NAME(QZ_ReadMidiPort), QZ_NAME(QZ_ReadTempo),
          QZ_NAME(QZ_ReadSmpteOffset), QZ_NAME(QZ_ReadTimeSignature), QZ_NAME(QZ_ReadKeySignature),
          QZ_NAME(QZ_ReadChord), QZ_NAME(QZ_ReadScoreStartBar), QZ_NAME(QZ_ReadKeyboardVoice),
          QZ_NAME(QZ_ReadXFVersionID), QZ_NAME(QZ_ReadRehearsalMark), QZ_NAME(QZ_ReadPhraseMark),
          QZ_NAME(QZ_ReadMaxPhraseMark), QZ_NAME(QZ_ReadFingeringNumber), QZ_NAME(QZ_ReadGuideTrackFlag),
          QZ_NAME(QZ_ReadGuitarInformationFlag), QZ_NAME(QZ_ReadChordVoicingForGuitar),
          QZ_NAME(QZ_ReadLyricsBitmap), QZ_NAME(QZ_ReadOtherYamahaMeta), QZ_NAME(QZ_Rewind),
          QZ_NAME(QZ_ReadEvent)}},
        {"time", true,
         {QZ_C_NAME(QZ_GetTaktBeatTick, uint32_t (*)(MIDIFile*, int32_t, int32_t*, int32_t*, int32_t*)),
          QZ_NAME(QZ_GetTaktBeatTickAt), QZ_NAME(QZ_GetTimeFromTaktBeatTick),
          QZ_NAME(QZ_GetLastTime)}},
        {"selection", false,
         {QZ_NAME(QZ_Select), QZ_NAME(QZ_SelectChanTime), QZ_NAME(QZ_Deselect), QZ_NAME(QZ_DeselectChan),
          QZ_NAME(QZ_Copy), QZ_NAME(QZ_Paste), QZ_NAME(QZ_ChangeChannel), QZ_NAME(QZ_ChangeChannelInBuffer),
          QZ_NAME(QZ_ChangeVelocitySelected), QZ_NAME(QZ_ChangeControllerSelected),
          QZ_NAME(QZ_TransposeSelected), QZ_NAME(QZ_QuantisizeSelected), QZ_NAME(QZ_SettleOverlappingNotes),
          QZ_NAME(QZ_ShiftNotesSelected), QZ_NAME(QZ_ShiftSelected), QZ_NAME(QZ_DeleteShortNotesSelected)}},
        {"chord", true, {QZ_NAME(QZ_ConvertChordToText)}},
        {"playback", false,
         {QZ_NAME(QZ_GetMIDIDevices), QZ_NAME(QZ_SelectMIDIDevice), QZ_NAME(QZ_Play),
          QZ_NAME(QZ_SetPlayStopWait), QZ_NAME(QZ_IsPlaying), QZ_NAME(QZ_Duration), QZ_NAME(QZ_PlayTime),
          QZ_NAME(QZ_PlayEventTime), QZ_NAME(QZ_PlayTempo), QZ_NAME(QZ_PlayTranspose),
          QZ_C_NAME(QZ_InitPlayMonitor, uint32_t (*)(MIDIFile*, const QZ_PLAY_MONITOR_CALLBACKS*))}},
        {"instrument definitions", false,
         {QZ_NAME(QZ_CWInsLoad), QZ_NAME(QZ_CWInsGetDefs), QZ_NAME(QZ_CWInsSetDef),
          QZ_NAME(QZ_CWInsGetBankVoiceNoteName), QZ_NAME(QZ_CWInsGetNoteNames), QZ_NAME(QZ_CWInsGetBanks),
          QZ_NAME(QZ_CWInsGetBankVoices), QZ_NAME(QZ_CWInsGetControllerName),
          QZ_NAME(QZ_CWInsGetControllerNames), QZ_NAME(QZ_CWInsGetRPNName), QZ_NAME(QZ_CWInsGetRPNNames),
          QZ_NAME(QZ_CWInsGetNRPNName), QZ_NAME(QZ_CWInsGetNRPNNames)}},
    };
    return families;
}

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("KANTIBO_BIN_DIR");
        ASSERT_NE(bin, nullptr) << "KANTIBO_BIN_DIR is not set";
        // RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails
        // here rather than at a later call; RTLD_LOCAL keeps the library's symbols out of the
        // global scope, so dlsym on this handle sees only what the library exports.
        handle = dlopen((std::string(bin) + "/libQZ_midifile.so.1").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        // handle stays null when SetUp stopped at a failed assertion, so the close is skipped.
        if (handle) dlclose(handle);
    }
    void* handle = nullptr;
};

TEST_F(SharedLibrary, ExportsEveryFamilyWhole) {
    for (const Family& family : Families()) {
        std::vector<std::string> missing;
        for (const char* name : family.exports)
            if (!dlsym(handle, name)) missing.push_back(name);
        // A family that is not required is judged only when at least one of its names resolves:
        // with 3 of the 16 selection names found, the other 13 are reported as missing, and with
        // none found the family is passed over.
        if (family.required || missing.size() < family.exports.size()) {
            EXPECT_TRUE(missing.empty()) << family.name << " lacks " << ::testing::PrintToString(missing);
        }
    }
}

TEST_F(SharedLibrary, KeepsItsInsidesHidden) {
    // Two mangled C++ symbols from inside the library must not resolve, so only the C entry points
    // are visible.
    EXPECT_EQ(dlsym(handle, "_ZN8MIDIFile4LoadEPKc"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN2qz7MevPool4makeEjiSt4spanIKhLm18446744073709551615EE"), nullptr);
}

TEST_F(SharedLibrary, WorksThroughTheLoadedEntryPoints) {
    // These calls go through the pointers that dlsym returned, not through names linked into the
    // test; the decltype casts tie each pointer to the header's signature.
    auto version = reinterpret_cast<const char* (*)()>(dlsym(handle, "QZ_GetVersion"));
    auto init = reinterpret_cast<decltype(&QZ_Init)>(dlsym(handle, "QZ_Init"));
    auto free = reinterpret_cast<decltype(&QZ_Free)>(dlsym(handle, "QZ_Free"));
    auto load = reinterpret_cast<decltype(&QZ_Load)>(dlsym(handle, "QZ_Load"));
    ASSERT_TRUE(version && init && free && load);
    EXPECT_STREQ(version(), "QZ MIDIFILE version 1.20");
    MIDIFile* file = init();
    // A path that does not exist must give QZ_ERR_FILE_NOTFOUND, and freeing the file afterwards
    // still returns 0.
    EXPECT_EQ(load(file, "/no/such/file.mid"), uint32_t{QZ_ERR_FILE_NOTFOUND});
    EXPECT_EQ(free(file), 0u);
}

TEST(PublicHeader, DeclaresExactlyTheListedExports) {
    // The source tree is found through the data folder the test run names:
    // __FILE__ may be relative when a compiler cache rewrites paths.
    const char* data = std::getenv("KANTIBO_TEST_DATA");
    // When the data folder is set, the source root is its parent folder; otherwise it is two
    // folders above the folder holding this file.
    const auto root = data ? std::filesystem::path(data) / ".." : std::filesystem::path(__FILE__).parent_path() / "../..";
    const auto header = root / "midifile/include/QZ_midifile.h";
    std::ifstream in(header);
    ASSERT_TRUE(in) << header;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> declared;
    // The lazy match of return-type words stops at the first QZ_ name followed by an opening
    // parenthesis; a declaration whose return type holds any character other than word characters,
    // spaces and asterisks is not collected.
    const std::regex declaration(R"(QZ_API\s+[\w\s\*]+?\b(QZ_\w+)\s*\()");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1]);
    std::set<std::string> listed;
    for (const Family& family : Families())
        for (const char* name : family.exports) listed.insert(name);
    // Comparing the two sets catches a declared name missing from the families and a listed name
    // the header no longer declares; the fixed total catches a name removed from both.
    EXPECT_EQ(declared, listed);
    EXPECT_EQ(listed.size(), 161u);
}

}  // namespace
}  // namespace qz::test
