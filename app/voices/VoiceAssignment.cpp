/*
 * Assigns voices to the program changes of the loaded file from the voice view. UpdateVoice checks
 * the code and the row, patches the bank select MSB, LSB and program bytes at the offsets recorded
 * for that program change number, and rewrites the row from the bytes the file now holds. It then
 * runs ProcessEdit over the channel's notes up to its next program change and calls the playback
 * hooks. ShowAssignedVoices brings row text back in line with the image after a reread.
 * SetVoiceGlobally runs the reread hook once and then UpdateVoice for each row that matches.
 */
#include "voices/VoiceAssignment.h"

#include <cstdlib>

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"
#include "voices/DataBytePatch.h"
#include "voices/ProcessEdit.h"
#include "voices/VoiceCode.h"

namespace kantibo {
namespace {

constexpr int kNotesPerOctave = 12;
constexpr size_t kCodeLength = 9;

int32_t OffsetAt(const std::vector<int32_t>& offsets, size_t index) {
    // A number past the recorded offsets raises the subscript error, so a row with no recorded
    // program change fails in UpdateVoice instead of reading out of range.
    if (index >= offsets.size()) throw RuntimeError(kErrSubscript);
    return offsets[index];
}

// The byte a recorded offset names; 0 stands for "no such event".
int ByteAtOffset(const ByteImage& image, int32_t offset) { return offset == 0 ? 0 : image.at(offset); }

// A channel cell that is missing or does not start with a number raises the type mismatch error.
int ChannelOfRow(const std::vector<std::string>& row) {
    try {
        return std::stoi(row.at(kRowChannel));
    } catch (const std::exception&) {
        throw RuntimeError(kErrTypeMismatch);
    }
}

// The program byte of the channel's next program change after `number`, or
// the image's last index.
int64_t EndOfPart(const KantiboModule1& m, const VoiceRowModel& rows, int number, int channel) {
    std::optional<int> next;
    for (const auto& row : rows.Rows()) {
        const int other = std::atoi(row.at(kRowNumber).c_str());
        // The nearest later number on the same channel wins: with rows 2, 5 and 7 on channel 1,
        // number 2 takes 5 and so ends at ProgramOffsets[4]. A "#" cell that is not a number reads
        // as 0 and never counts.
        if (other > number && (!next || other < *next) && ChannelOfRow(row) == channel) next = other;
    }
    if (next) return OffsetAt(m.voice.ProgramOffsets, static_cast<size_t>(*next - 1));
    // With no later program change on the channel, the part runs to the image's last byte.
    return m.image.FileImage.size() - 1;
}

// The code of the voice before the change: the nine characters after the
// first "[" of the row's "Voice" text.
std::string VoiceBeforeChange(const std::string& voiceText) {
    const auto bracket = voiceText.find('[');
    if (bracket == std::string::npos) throw RuntimeError(kErrInvalidCall);
    // "Piano [000000001]" gives "000000001"; fewer than nine characters after the bracket give a
    // shorter code.
    return voiceText.substr(bracket + 1, kCodeLength);
}

std::string AssignedVoiceText(const KantiboModule1& m, const std::string& code) {
    const auto& target = m.catalogue.TargetCollection;
    // The name is held in Windows-1252 and converted to UTF-8 for the row.
    if (CollectionHasKey(target, code)) return Utf8FromWindows1252(target->Item(code)) + " [" + code + "]";
    return "[" + code + "]";
}

}  // namespace

// Matches the "#" cell against the number written out in decimal; rows with no cells are passed
// over.
std::optional<size_t> VoiceRowIndex(const VoiceRowModel& rows, int number) {
    const std::string text = std::to_string(number);
    for (size_t i = 0; i < rows.Rows().size(); ++i)
        if (!rows.Rows()[i].empty() && rows.Rows()[i][kRowNumber] == text) return i;
    return std::nullopt;
}

bool UpdateVoice(KantiboModule1& m, UiPort& ui, VoiceRowModel& rows, const std::string& code, int number,
                 int octave, const VoiceEditHooks& hooks) {
    try {
        const auto bank = ParseVoiceCode(code);
        // A malformed code is refused here, before any byte of the image changes.
        if (!bank) throw RuntimeError(kErrOverflow);
        const auto rowIndex = VoiceRowIndex(rows, number);
        // A number below 1, or one with no row, raises the subscript error.
        if (number < 1 || !rowIndex) throw RuntimeError(kErrSubscript);
        const size_t entry = static_cast<size_t>(number - 1);
        // All three offsets are fetched before any byte is patched, so a missing offset stops the
        // update before anything is written.
        const int32_t msbOffset = OffsetAt(m.voice.BankMsbOffsets, entry);
        const int32_t lsbOffset = OffsetAt(m.voice.BankLsbOffsets, entry);
        const int32_t programOffset = OffsetAt(m.voice.ProgramOffsets, entry);

        ByteImage& image = m.image.FileImage;
        PatchDataByte(image, msbOffset, bank->msb);
        PatchDataByte(image, lsbOffset, bank->lsb);
        PatchDataByte(image, programOffset, bank->program);

        // The row shows what the file now holds, which differs from the
        // choice where the program change has no bank select before it.
        const std::string written = FormatVoiceCode(ByteAtOffset(image, msbOffset), ByteAtOffset(image, lsbOffset),
                                                    ByteAtOffset(image, programOffset));
        rows.SetRowCell(*rowIndex, kRowAssignedVoice, AssignedVoiceText(m, written));

        const auto& row = rows.Rows()[*rowIndex];
        const int channel = ChannelOfRow(row);
        const int64_t end = EndOfPart(m, rows, number, channel);
        // The "Voice" cell still shows the voice before the change, so ProcessEdit gets the old
        // code as well as the new one.
        const std::string before = VoiceBeforeChange(row.at(kRowVoice));
        // The octave count becomes semitones: an octave of -1 gives -12.
        ProcessEdit(m, ui, before, code, channel, programOffset, end, octave * kNotesPerOctave);

        // Each hook is optional, and an empty one is skipped.
        if (hooks.stopPlayback) hooks.stopPlayback();
        if (hooks.reopenPlaybackFile) hooks.reopenPlaybackFile();
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "UpdateVoice");
        return false;
    }
}

void ShowAssignedVoices(const KantiboModule1& m, VoiceRowModel& rows) {
    const ByteImage& image = m.image.FileImage;
    for (size_t i = 0; i < rows.Rows().size(); ++i) {
        const auto& row = rows.Rows()[i];
        // A row too short to have an "Assigned Voice" cell is left as it is.
        if (row.size() <= kRowAssignedVoice) continue;
        const int number = std::atoi(row[kRowNumber].c_str());
        const auto entry = static_cast<size_t>(number - 1);
        // A number out of range of any offset list is skipped, so the refresh never raises on a
        // row without a recorded program change.
        if (number < 1 || entry >= m.voice.ProgramOffsets.size() || entry >= m.voice.BankMsbOffsets.size() ||
            entry >= m.voice.BankLsbOffsets.size())
            continue;
        const std::string code = FormatVoiceCode(ByteAtOffset(image, m.voice.BankMsbOffsets[entry]),
                                                 ByteAtOffset(image, m.voice.BankLsbOffsets[entry]),
                                                 ByteAtOffset(image, m.voice.ProgramOffsets[entry]));
        const std::string bracketed = "[" + code + "]";
        // A row that already shows this code keeps its text.
        if (row[kRowAssignedVoice].find(bracketed) != std::string::npos) continue;
        // The voice the pass found shows as the pass wrote it (four blanks
        // before the code); any other comes from an earlier voice set here
        // and shows as that did.
        const auto& written = rows.WrittenRows();
        // The written row is looked up at the same index i, so this relies on rows and written
        // rows keeping the same order.
        const bool asWritten = i < written.size() && written[i].size() > kRowAssignedVoice &&
                               written[i][kRowAssignedVoice].find(bracketed) != std::string::npos;
        rows.SetRowCell(i, kRowAssignedVoice, asWritten ? written[i][kRowAssignedVoice] : AssignedVoiceText(m, code));
    }
}

std::vector<int> SetVoiceGlobally(KantiboModule1& m, UiPort& ui, VoiceRowModel& rows, const std::string& code,
                                  const std::string& referenceVoice, const std::vector<int>& listOrder, int octave,
                                  const VoiceEditHooks& hooks) {
    // The reread runs once, before the loop, so the rows and offsets reflect the file before any
    // of these updates.
    if (hooks.reread) hooks.reread(m, ui);
    std::vector<int> updated;
    for (int number : listOrder) {
        const auto index = VoiceRowIndex(rows, number);
        // Only an exact match of the whole "Voice" text counts, including its blanks and its code.
        if (!index || rows.Rows()[*index].at(kRowVoice) != referenceVoice) continue;
        UpdateVoice(m, ui, rows, code, number, octave, hooks);
        // The number is recorded whatever UpdateVoice returns; a failure has already been reported
        // inside it.
        updated.push_back(number);
    }
    return updated;
}

}  // namespace kantibo
