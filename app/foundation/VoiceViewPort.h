#pragma once

#include <string>
#include <vector>

namespace kantibo {

// A column of a report-style list: caption, width in twips, alignment and
// tag ("NUMBER" makes the view sort the column by number).
struct ListViewColumn {
    enum class Align { Left, Centre, Right };
    std::string Title;
    int WidthTwips = 0;
    Align Alignment = Align::Left;
    std::string Tag;
    bool operator==(const ListViewColumn&) const = default;
};

// What the read and write passes tell the voice view (frmVoiceView): the
// columns of its list (ListView1), its rows (one per program change: "#",
// "Section & Time", "Ch", "Voice", "Assigned Voice") and the original key
// label (lblOrigKey). The application keeps them in a model
// (voices/VoiceRowModel.h) whether the view is open or not.
class VoiceViewPort {
public:
    virtual ~VoiceViewPort() = default;

    virtual void SetVoiceViewColumns(const std::vector<ListViewColumn>& columns) = 0;
    virtual void ClearVoiceViewRows() = 0;
    virtual void AddVoiceViewRow(const std::vector<std::string>& cells) = 0;
    virtual void SetOriginalKey(const std::string& keyName) = 0;
};

}  // namespace kantibo
