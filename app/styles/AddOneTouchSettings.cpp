/*
 * Appends the one-touch-settings chunk of a source style to the loaded style. The loaded image is
 * saved into ScratchImage, and the source is then read into FileImage. The result is the loaded
 * image cut at the CASM's declared end, followed by the source's OTS bytes. Every early return and
 * every failure after the save puts back the image, the OTS bounds and the track length through
 * LoadedStyle.
 */
#include "styles/AddOneTouchSettings.h"

#include "foundation/ReportErrors.h"
#include "foundation/RuntimeError.h"
#include "foundation/TrackPrimitives.h"
#include "styles/CasmSectionReader.h"
#include "styles/OneTouchSettingsChunk.h"
#include "styles/StyleChunks.h"

namespace kantibo {
namespace {

// The loaded style as it was before the source was read over it.
struct LoadedStyle {
    int32_t otsStart = 0;
    int32_t otsEnd = 0;
    int32_t trackLength = 0;
    bool saved = false;

    // Before the save there is nothing to put back, so the NoCasm return and errors thrown earlier
    // leave the state untouched.
    void putBack(KantiboModule1& m) const {
        if (!saved) return;
        m.image.FileImage = m.image.ScratchImage;
        m.style.OtsStart = otsStart;
        m.style.OtsEnd = otsEnd;
        m.image.TrackLength = trackLength;
    }
};

}  // namespace

AddOtsOutcome AddOTS(KantiboModule1& m, UiPort& ui) {
    ImageState& img = m.image;
    StyleState& style = m.style;
    const bool quiet = m.player.BatchRunning;
    LoadedStyle loaded;
    try {
        GetChannels(m, "Main A");
        // The CASM is searched for only when CasmEnd is non-zero, and the search covers the first
        // TrackLength bytes of FileImage.
        const auto casm = style.CasmEnd == 0 ? std::nullopt : FindCasmChunk(img.FileImage, img.TrackLength);
        if (!casm) {
            if (!quiet) ui.ShowMessage("This style does not have a Casm. The program cannot add OTS");
            return AddOtsOutcome::NoCasm;
        }

        img.ScratchImage = img.FileImage;
        loaded = {style.OtsStart, style.OtsEnd, img.TrackLength, true};

        // For a missing source, putBack restores the loaded style before returning.
        if (LoadWorkingBytes(m.image, style.OtsSourceFile) == "failed") {
            if (!quiet) ui.ShowMessage("Could not find the file" + style.OtsSourceFile);
            loaded.putBack(m);
            return AddOtsOutcome::SourceMissing;
        }
        // A source whose chunks are damaged is told apart from one without settings.
        if (!HasOTS(m, ui)) throw RuntimeError(kErrSubscript);
        // After HasOTS, these bounds describe the source. A zero bound means the source has no
        // OTS.
        if (style.OtsStart == 0 || style.OtsEnd == 0) {
            if (!quiet) {
                ui.ShowMessage(
                    "It appears that this style does not have a OTS and cannot be used as a source.\r\n\r\n"
                    "Please chose another style.");
            }
            loaded.putBack(m);
            return AddOtsOutcome::SourceWithoutOts;
        }

        // Cut at the end the CASM chunk declares, not where the walk of its
        // sub-chunks stopped: on a damaged CASM the walk stops early, and
        // cutting there would leave a CASM length that runs into the added
        // chunk.
        const int64_t cut = casm->end();
        const ByteImage& source = img.FileImage;
        const ByteImage& target = img.ScratchImage;
        // The cut must lie within the saved image, the source's OTS must lie within the source,
        // and the start must not pass the end.
        if (cut > target.size() || !source.contains(style.OtsEnd) || style.OtsStart > style.OtsEnd) {
            throw RuntimeError(kErrSubscript);
        }
        // Both bounds are inclusive: OtsStart 100 and OtsEnd 149 give 50 bytes.
        const int64_t chunkSize = int64_t{style.OtsEnd} - style.OtsStart + 1;
        // Offsets are kept as int32_t, so a result that would pass INT32_MAX is refused.
        if (cut + chunkSize > INT32_MAX) throw RuntimeError(kErrOverflow);

        std::vector<uint8_t> result(target.bytes().begin(), target.bytes().begin() + cut);
        result.insert(result.end(), source.bytes().begin() + style.OtsStart,
                      source.bytes().begin() + style.OtsEnd + 1);
        img.FileImage = ByteImage(std::move(result));
        m.EditFlags[kFlagAddedOts] = true;
        // With a cut at 2000 and 50 bytes, the new bounds are 2000 and 2049.
        style.OtsStart = static_cast<int32_t>(cut);
        style.OtsEnd = static_cast<int32_t>(cut + chunkSize - 1);
        img.TrackLength = loaded.trackLength;
        return AddOtsOutcome::Added;
    } catch (const RuntimeError& error) {
        // A subscript error means damaged chunks, shown as a message and returned as
        // SourceDamaged. Any other runtime error is reported and returned as Failed. Both paths
        // restore the loaded style.
        if (error.number() != kErrSubscript) {
            ReportErrors(ui, error, "AddOTS");
            loaded.putBack(m);
            return AddOtsOutcome::Failed;
        }
        ui.ShowMessage("It appears that this style does not have a CASM. It will not play properly");
        loaded.putBack(m);
        return AddOtsOutcome::SourceDamaged;
    } catch (const std::exception& error) {
        ReportErrors(ui, error, "AddOTS");
        loaded.putBack(m);
        return AddOtsOutcome::Failed;
    }
}

}  // namespace kantibo
