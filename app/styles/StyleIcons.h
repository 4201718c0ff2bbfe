#pragma once

// Style icons: the icon list IconList.dat ("id,file name.bmp" lines) read
// into IconCollection at start-up, and what the icon chooser makes of it.

#include <optional>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "foundation/UiPort.h"

namespace kantibo {

inline constexpr const char* kIconListFile = "IconList.dat";

struct IconListLine {
    std::string id;
    std::string fileName;
};

// The lines of the icon list as the program takes them: split at line
// breaks (CR LF or LF), stopping at the first empty line; a last piece with
// no line break after it is not a line. Only lines whose file name ends in
// the lower-case letters "bmp" count. A line without a comma ends the list;
// `malformed` then tells so.
std::vector<IconListLine> ParseIconList(const std::string& text, bool* malformed = nullptr);

// The key of an icon id in IconCollection: ids are compared without regard
// to case ("s123" is the icon S123).
std::string IconKey(const std::string& id);

// creatIcons: IconCollection becomes the icons of the program folder's
// IconList.dat (key: IconKey of the id, item: the file name). A missing list
// gives an empty collection without a message. An id listed a second time is
// skipped; a line without a comma ends the reading and is reported with the
// label "creatIcons".
void creatIcons(KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// The chooser's description of an icon from its file name: the first
// character and the extension dropped, digits dropped, "_" made a blank; a
// leading "NL" cut, and a description of exactly "aXN" made empty.
std::string iconDescription(const std::string& fileName);

struct IconChoice {
    std::string id;           // as IconList.dat writes it
    std::string description;
};

// The icons the chooser shows, in list order: every line of the list whose
// id IconCollection holds, each id and each file name once (a repeated line
// is skipped). A missing list gives none.
std::vector<IconChoice> IconChoices(const KantiboModule1& m, UiPort& ui, const std::string& programFolder);

// Find First / Find Next: the 1-based index of the first item from `from`
// whose description contains `text` without regard to case.
std::optional<int> FindIcon(const std::vector<IconChoice>& items, const std::string& text, int from);

// Select at Random: 1-based item for a random number 0 <= r < 1; every item
// equally likely.
int RandomIconIndex(int itemCount, double r);

}  // namespace kantibo
