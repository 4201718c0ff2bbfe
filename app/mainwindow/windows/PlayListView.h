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
    // Grid lines between the rows and columns; shown until switched off.
    void SetGridLines(bool shown);
    bool GridLines() const { return gridLines_; }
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
    // Something was dropped on the list: the local files and folders it
    // carried, and whether it carried a list of files at all.
    void itemsDropped(const QStringList& paths, bool holdsFiles);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void fillItem(QTreeWidgetItem* item, const PlayListRow& row);
    // Widens the columns where a bold cell of the item would be cut short
    // though its text fits in regular type.
    void fitBoldCells(QTreeWidgetItem* item);
    void onItemChanged(QTreeWidgetItem* item, int column);

    PlayList& model_;
    bool updating_ = false;
    bool gridLines_ = true;
};

}  // namespace kantibo
