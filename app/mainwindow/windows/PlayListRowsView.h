/*
 * Declares the PlayListPort view over the main window's play list; it holds only a reference to
 * the window, which must outlive it.
 */
#pragma once

#include "foundation/PlayListPort.h"

namespace kantibo {

class frmKantibo;

// The main window's play list as processing sees it.
class PlayListRowsView : public PlayListPort {
public:
    explicit PlayListRowsView(frmKantibo& window) : window_(window) {}

    std::optional<PlayListRowKey> SelectedPlayListRow() override;
    std::optional<int> PlayListRowNumber(PlayListRowKey row) override;
    int PlayListRowCount() override;
    bool HideFileDetails() override;
    void SetPlayListRowDetails(PlayListRowKey row, const std::vector<std::string>& subItems, bool red) override;

private:
    frmKantibo& window_;
};

}  // namespace kantibo
