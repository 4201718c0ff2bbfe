#pragma once

// The processing pass: turns the file as read (OriginalImage) into the
// processed image in FileImage for the chosen model and voice mode, and fills
// the main window's labels, time display and play-list row.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Collection.h"
#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class Player;

// The message that refuses a damaged file, when it is loaded or saved.
inline constexpr const char* kCouldNotProcess = "The program could not process this file";

// Runs the pass. Returns "" when it ran, "failed" when it did not: an image
// that does not start with "MT", a read pass that fails ("The program could
// not process this file", not during a batch run), a rebuild that fails, or
// any unexpected error (reported with the label "Entry"). After a failure
// the image, the tables and the correction flags are those of before the
// call, so the file loaded before stays loaded and playable. The windows
// hear of the file only once the pass has taken it: after a failure the
// labels, the voice view, the play-list row and the open views still show
// the file loaded before, as they did. The play-list row it fills, and
// whose number the time label gives, is the row selected when it starts,
// wherever the list has moved that row by the time it ends.
std::string Entry(KantiboModule1& m, UiPort& ui, Player& player, const std::string& programFolder);

// The checks of a file that every processing pass makes before converting
// anything, so that a batch run refuses what loading refuses: a header
// naming one track right behind it, a read pass that gets through that
// track, and for a style whole chunks behind the track to the end of the
// file. False for a damaged file; the read pass has filled the tables.
bool ReadsAsOneWholeFile(KantiboModule1& m, UiPort& ui);

// A style's one-touch settings for a model that uses them: converted when
// the style has them; else, with WantOTS, added from DefaultOts.sty during a
// batch run or Play All and chosen by the user otherwise. False when the
// settings are damaged: the style cannot be saved with them whole.
bool CompleteOneTouchSettings(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// Shows the loaded document (LoadedFile) again from the state, after a pass
// over another image failed and the state was put back: its file name,
// icon, time display, play-list row and volume rating. The names (song,
// copyright, model and style) are not shown again: the style number they
// come from was adjusted by the pass that showed them. Nothing when no file
// is loaded.
void ShowLoadedDocumentAgain(KantiboModule1& m, UiPort& ui);

// The automatic options a processing pass ends with: for a style with
// AutoSetVolandMix, autoSetVol then autoMix; for any other file with AutoSet,
// autoSetVol; then, with AutoPanSet, the automatic pan. False when a step
// failed (it has reported why).
bool ApplyAutomaticOptions(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// The models that use one-touch settings: a style for them gets its
// settings converted, or added when it has none.
bool ModelUsesOneTouchSettings(const std::string& targetModel);

// --- The labels and the time display (the pieces of the pass above) ---

// The keyboard model named by a style's instrument identifier; " " for any
// other (0 for a song).
std::string ModelNameForInstrument(int32_t instrumentId);

// The style name for the model named by the instrument identifier: looked up
// in `styleNames` (key: style number in three digits) for the models that
// have a style name file, after adjusting the number as the model counts
// (doubled for PSR-9000, PSR-740 and PSR-9000Pro, plus one for PSR-550), with
// "Flash " before a PSR-9000 or PSR-9000Pro number above 248; for any other
// model "Style Number: " and the number / 2 + 1 after a blank. `styleNumber`
// is adjusted in place.
std::string StyleNameFor(const std::string& modelName, int32_t& styleNumber, const Collection& styleNames);
// True for the models that have a style name file ("<model>styles.dat").
bool ModelHasStyleNames(const std::string& modelName);
// The style name file of the model in the program folder; a missing file
// gives an empty collection. A line without ";" or a number given twice is
// passed over.
Collection ReadStyleNames(UiPort& ui, const std::string& programFolder, const std::string& modelName);
// lblInstStyle for a model name and style name (the style name list's
// Windows-1252 bytes), as shown text.
std::string InstStyleLabel(const std::string& modelName, const std::string& styleName);

// The icon id of a file: its name without the last four characters, after
// the last "."; "" unless the icon list holds it (keys are upper case, so
// the id is looked up without regard to case).
std::string FileIconId(const std::optional<Collection>& icons, const std::string& fileName);

// The tempo shown for a file: quarter-note tempo scaled to the time
// signature's beat, rounded half to even.
int32_t DisplayTempoFor(int32_t tempoBpm, int32_t timeSigDen);
// The play progress maximum in seconds: the song's length less one second,
// never below 0. A file without a tempo plays at 120 beats per minute.
double PlayProgressMaximum(int32_t measureCount, int32_t tempoBpm, int32_t timeSigNum, int32_t timeSigDen);
// "m:ss" for a progress maximum.
std::string TotalTimeTextFor(double maximum);
// DisplayTempo, TotalTimeText, the play progress range and the time labels
// from the song facts of the last read pass; the list position is that of
// `row` (kept as it was when the row has left the list, or none is given).
void ShowTime(KantiboModule1& m, UiPort& ui, std::optional<PlayListRowKey> row);
// The same for the row selected now.
void ShowTime(KantiboModule1& m, UiPort& ui);

// The play-list row's detail cells (sub-items 5 to 11 at those indexes) and
// whether the row turns red (a format 1 file).
struct PlayListRowDetails {
    std::vector<std::string> subItems;
    bool red = false;
};
PlayListRowDetails RowDetailsFor(const KantiboModule1& m);

}  // namespace kantibo
