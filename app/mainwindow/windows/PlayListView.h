#pragma once

#include <QTreeWidget>

#include "playback/PlayList.h"

namespace kantibo {

// The play list ListView1: shows the PlayList model in report form, one row
// per entry under twelve columns, with a check box on every row. It tells
// the window about clicks; the model stays the one place the rows live.
class PlayListView : public QTreeWidget, public PlayListObserver {
    Q_OBJECT
public:
    PlayListView(PlayList& model, QWidget* parent = nullptr);
    ~PlayListView() override;

    // Removes all columns and adds the twelve of the play list with their
    // captions, widths, alignments and tags.
    void addHeaders();
    // Sizes every column to fit its caption and its cells.
    void AutoSizeColumns();
    // The tag of column `column` (from 0).
    QString columnTag(int column) const;

    void RowsInserted(size_t first, size_t count) override;
    void RowsRemoved(size_t first, size_t count) override;
    void RowChanged(size_t index) override;
    void RowsReset() override;
    void SelectionChanged() override;

signals:
    void rowClicked(int index);
    void rowDoubleClicked(int index);
    void rightButtonPressed(const QPoint& globalPosition);
    void columnClicked(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fillItem(QTreeWidgetItem* item, const PlayListRow& row);
    void onItemChanged(QTreeWidgetItem* item, int column);

    PlayList& model_;
    bool updating_ = false;
};

}  // namespace kantibo
