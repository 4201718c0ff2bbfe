#include "voices/SongTransposition.h"

#include "foundation/ReportErrors.h"
#include "voices/Transposition.h"

namespace kantibo {

bool TransposeSong(KantiboModule1& m, UiPort& ui, int semitones, const VoiceEditHooks& hooks) {
    try {
        if (m.file.IsStyle) {
            ui.ShowMessage(kTransposeOnlyMidi);
            return false;
        }
        if (m.file.LoadedFile.empty()) return false;
        if (hooks.stopPlayback) hooks.stopPlayback();
        if (hooks.shiftedReread) hooks.shiftedReread(m, ui, semitones);
        // Every key signature the pass found is rewritten, however many the
        // file has, so the file never ends up in two keys at once.
        if (auto name = TransposeKeySignatures(m.image.FileImage, m.voice.KeySigOffsets, semitones))
            m.song.KeyName = *name;
        if (hooks.preparePlaybackFile) hooks.preparePlaybackFile();
        if (hooks.reread) hooks.reread(m, ui);
        return true;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "Transpose");
        return false;
    }
}

}  // namespace kantibo
