#pragma once

// Saving the loaded file as the image holds it after every conversion:
// through the save dialog, to the removable disk ("floppy") or into the
// batch output folder.

#include <string>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

class FileDialogs;
class Player;

// The name a save proposes: the icon id of the loaded file put in front of
// the extension ("Pop.sty" with S142 gives "Pop.S142.sty"), replacing an
// earlier one (a four-letter word after a dot that begins with s or t:
// "Pop.S100.sty" gives "Pop.S142.sty"); with no icon id, "Pop.sty" stays.
std::string NameWithIconId(const std::string& name, const std::string& iconId);

// The last three characters of a style's name as the target model expects
// them: kept for TYROS, TYROS2, PSR-3000 and PSR-S900; "sst" kept, else
// "sty", for PSR-9000; "sty" for every other model.
std::string StyleNameForModel(const std::string& name, const std::string& targetModel);

// SaveStyle(name, mode): mode "floppy" writes to the removable disk, "batch"
// writes `name` (a bare file name) into BatchFolder without asking anything,
// any other mode (callers pass "no") asks for the target in the save dialog.
// Refused while playing ("Please wait until the playing stops before
// saving"). A style gets the target model's extension, and loses its
// one-touch settings for a model that has none. A file is written through a
// temporary file and renamed into place, so the old file stays whole until
// the new one is complete. Audio files are saved by the player. Returns
// "failed" after a failure (reported with the label "SaveStyle"; an empty
// BatchFolder is one), else "".
std::string SaveStyle(KantiboModule1& m, UiPort& ui, Player& player, FileDialogs& dialogs, const std::string& name,
                      const std::string& mode);

}  // namespace kantibo
