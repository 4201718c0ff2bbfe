// The selection, clipboard and bulk-edit exports: thin wrappers.

#include "BulkEdits.h"
#include "ClipboardEdits.h"
#include "ExportSupport.h"
#include "Selection.h"

extern "C" {

QZ_API uint32_t QZ_Select(MIDIFile* file, int32_t id) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::SetSelected(f, id, true); });
}

QZ_API uint32_t QZ_Deselect(MIDIFile* file, int32_t id) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::SetSelected(f, id, false); });
}

QZ_API uint32_t QZ_SelectChanTime(MIDIFile* file, int32_t channel, int32_t from, int32_t to) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::SelectChannelTime(f, channel, from, to); });
}

QZ_API uint32_t QZ_DeselectChan(MIDIFile* file, int32_t channel) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::DeselectChannel(f, channel); });
}

QZ_API uint32_t QZ_Copy(MIDIFile* file) {
    return qz::OnFile(file, [](MIDIFile& f) { return qz::CopySelected(f); });
}

QZ_API uint32_t QZ_Paste(MIDIFile* file, int32_t time, bool replace, int32_t channel) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::Paste(f, time, replace, channel); });
}

QZ_API uint32_t QZ_ChangeChannel(MIDIFile* file, int32_t channel) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeChannelSelected(f, channel); });
}

QZ_API void QZ_ChangeChannelInBuffer(int32_t channel) {
    qz::Guarded([&] {
        qz::ChangeChannelInClipboard(channel);
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API uint32_t QZ_ChangeVelocitySelected(MIDIFile* file, int32_t value, bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeVelocitySelected(f, value, percent); });
}

QZ_API uint32_t QZ_ChangeControllerSelected(MIDIFile* file, uint32_t kind, int32_t value, bool percent) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ChangeControllerSelected(f, kind, value, percent); });
}

QZ_API uint32_t QZ_TransposeSelected(MIDIFile* file, int32_t semitones) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::TransposeSelected(f, semitones); });
}

QZ_API uint32_t QZ_QuantisizeSelected(MIDIFile* file, int32_t grid, bool start, bool length) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::QuantiseSelected(f, grid, start, length); });
}

QZ_API uint32_t QZ_SettleOverlappingNotes(MIDIFile* file, bool merge) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::SettleOverlappingNotes(f, merge); });
}

QZ_API uint32_t QZ_ShiftNotesSelected(MIDIFile* file, int32_t ticks) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ShiftNotesSelected(f, ticks); });
}

QZ_API uint32_t QZ_ShiftSelected(MIDIFile* file, int32_t ticks) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::ShiftSelected(f, ticks); });
}

QZ_API uint32_t QZ_DeleteShortNotesSelected(MIDIFile* file, int32_t ticks) {
    return qz::OnFile(file, [&](MIDIFile& f) { return qz::DeleteShortNotesSelected(f, ticks); });
}

}  // extern "C"
