/*
 * Shows the PlayList model in a QTreeWidget and keeps the two in step both ways. The model calls
 * the observer methods, and the view rebuilds or refills the items they name. The user's selection
 * and check-box changes go back to the model. updating_ is set around every such transfer, so the
 * change it causes on the other side is not echoed back. Captions, tags, widths and alignment come
 * from kPlayListColumns, and cell colours are BGR numbers.
 */
#include "mainwindow/windows/PlayListView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QUrl>

#include "foundation/FormPosition.h"
#include "mainwindow/PlayListColumns.h"
#include "platform/windows/ListViewColumns.h"

namespace kantibo {
namespace {

// Role under which each header cell keeps its column tag, past the roles Qt uses itself.
constexpr int kTagRole = Qt::UserRole + 1;

// Colours are kept as 0x00BBGGRR, so 0x0000FF gives QColor(255, 0, 0).
QColor FromBgr(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Rows tall enough for the whole text: the style's tight rows put an
// underscore on the row's last pixel line, where the grid line covers it
// and it reads as a blank.
class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Keeps the style's height when it is larger; otherwise the font height plus six pixels,
        // e.g. 16 + 6 = 22.
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + kRowPadding));
        return size;
    }

private:
    static constexpr int kRowPadding = 6;
};

}  // namespace

PlayListView::PlayListView(PlayList& model, QWidget* parent) : QTreeWidget(parent), model_(model) {
    setObjectName("ListView1");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemDelegate(new RoomyRows(this));
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting stays off so item i of the widget is entry i of the model; every index mapping below
    // relies on this.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &PlayListView::columnClicked);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { emit rowClicked(indexOfTopLevelItem(item)); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { emit rowDoubleClicked(indexOfTopLevelItem(item)); });
    connect(this, &QTreeWidget::itemChanged, this, &PlayListView::onItemChanged);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The guard drops the selection changes this view makes itself while mirroring the model.
        if (updating_) return;
        auto items = selectedItems();
        updating_ = true;
        model_.Select(items.isEmpty() ? std::nullopt : std::optional<size_t>(indexOfTopLevelItem(items.front())));
        updating_ = false;
    });
    // Files and folders dragged from the desktop are taken; the rows are
    // not dragged about inside the list.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
    // Registers as the model's observer and builds the rows it already holds; the destructor
    // unregisters so the model does not call a deleted view.
    model_.SetObserver(this);
    RowsReset();
}

PlayListView::~PlayListView() { model_.SetObserver(nullptr); }

void PlayListView::addHeaders() {
    // Setting the count to 0 first drops all old columns before the new set is made.
    setColumnCount(0);
    setColumnCount(static_cast<int>(kPlayListColumns.size()));
    QTreeWidgetItem* headerCells = new QTreeWidgetItem;
    for (int c = 0; c < static_cast<int>(kPlayListColumns.size()); ++c) {
        const auto& entry = kPlayListColumns[static_cast<size_t>(c)];
        headerCells->setText(c, QString::fromLatin1(entry.caption.data(), static_cast<qsizetype>(entry.caption.size())));
        headerCells->setTextAlignment(c, entry.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        headerCells->setData(c, kTagRole, QString::fromLatin1(entry.tag.data(), static_cast<qsizetype>(entry.tag.size())));
    }
    setHeaderItem(headerCells);
    for (int c = 0; c < static_cast<int>(kPlayListColumns.size()); ++c)
        setColumnWidth(c, kPlayListColumns[static_cast<size_t>(c)].widthTwips / kTwipsPerPixel);
    // The rows are rebuilt so their cells match the new columns.
    RowsReset();
}

void PlayListView::AutoSizeColumns() {
    kantibo::AutoSizeColumns(*this, true);
    if (columnCount() == 0) return;
    // The first column's caption sits above the check boxes as well.
    int captionWidth = header()->sectionSizeHint(0) + style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    if (columnWidth(0) < captionWidth) setColumnWidth(0, captionWidth);
}

void PlayListView::SetGridLines(bool shown) {
    gridLines_ = shown;
    viewport()->update();
}

void PlayListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    if (!gridLines_) return;
    painter->save();
    painter->setPen(palette().color(QPalette::Midlight));
    const QRect& r = option.rect;
    // Draws the row's bottom line, then a vertical line at the right edge of each visible column.
    painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    for (int c = 0; c < header()->count(); ++c) {
        if (header()->isSectionHidden(c)) continue;
        int x = header()->sectionViewportPosition(c) + header()->sectionSize(c) - 1;
        painter->drawLine(x, r.top(), x, r.bottom());
    }
    painter->restore();
}

// Every drag is accepted; what it carries is judged only on drop.
void PlayListView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void PlayListView::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void PlayListView::dropEvent(QDropEvent* event) {
    QStringList paths;
    const QMimeData* data = event->mimeData();
    // holdsFiles is true for any URL list, even one with no local file, so the receiver can tell
    // an empty file list from other data.
    const bool holdsFiles = data && data->hasUrls();
    if (holdsFiles)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    emit itemsDropped(paths, holdsFiles);
}

QString PlayListView::columnTag(int column) const {
    return headerItem() ? headerItem()->data(column, kTagRole).toString() : QString();
}

void PlayListView::fillItem(QTreeWidgetItem* item, const PlayListRow& row) {
    QFont rowFont = font();
    rowFont.setBold(row.bold);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(0, QString::fromStdString(row.text));
    item->setFont(0, rowFont);
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    // Fills no more sub-items than the row has or the widget has columns.
    for (int k = 1; k <= kPlayListSubItemCount && k < columnCount(); ++k) {
        const PlayListCell& cell = row.SubItem(k);
        item->setText(k, QString::fromStdString(cell.text));
        QFont cellFont = font();
        // A bold row makes every cell bold; a single cell may also be bold on its own.
        cellFont.setBold(cell.bold || row.bold);
        item->setFont(k, cellFont);
        // With no colour the default brush is set, which clears a colour left by an earlier fill.
        item->setForeground(k, cell.colour ? QBrush(FromBgr(*cell.colour)) : QBrush());
        const auto& entry = kPlayListColumns[static_cast<size_t>(k)];
        item->setTextAlignment(k, entry.centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    }
    // The row's note is shown as the tooltip of the file-name column.
    if (kSubFileName < columnCount()) item->setToolTip(kSubFileName, QString::fromStdString(row.note));
}

void PlayListView::fitBoldCells(QTreeWidgetItem* item) {
    for (int c = 0; c < columnCount(); ++c) {
        const QFont bold = item->font(c);
        if (!bold.bold()) continue;
        QFont regular = bold;
        regular.setBold(false);
        const QString text = item->text(c);
        const int needed = sizeHintForIndex(indexFromItem(item, c)).width();
        const int boldExtra =
            QFontMetrics(bold).horizontalAdvance(text) - QFontMetrics(regular).horizontalAdvance(text);
        // The columns are sized for regular text (their captions, the
        // user's dragging); only what bold type adds is made room for.
        if (columnWidth(c) < needed && columnWidth(c) >= needed - boldExtra) setColumnWidth(c, needed);
    }
}

void PlayListView::RowsInserted(size_t first, size_t count) {
    updating_ = true;
    for (size_t i = 0; i < count; ++i) {
        auto* item = new QTreeWidgetItem;
        fillItem(item, model_.Row(first + i));
        // Each item goes in at its model index, so the new rows end up at first through
        // first+count-1.
        insertTopLevelItem(static_cast<int>(first + i), item);
        fitBoldCells(item);
    }
    updating_ = false;
}

void PlayListView::RowsRemoved(size_t first, size_t count) {
    updating_ = true;
    // Taking at `first` each time works because later rows shift up: removing 3 rows from 2 takes
    // the items at 2, 3 and 4.
    for (size_t i = 0; i < count; ++i) delete takeTopLevelItem(static_cast<int>(first));
    updating_ = false;
}

void PlayListView::RowChanged(size_t index) {
    updating_ = true;
    if (QTreeWidgetItem* item = topLevelItem(static_cast<int>(index))) {
        fillItem(item, model_.Row(index));
        fitBoldCells(item);
    }
    updating_ = false;
}

void PlayListView::RowsReset() {
    updating_ = true;
    clear();
    QList<QTreeWidgetItem*> items;
    for (const auto& row : model_.Rows()) {
        auto* item = new QTreeWidgetItem;
        fillItem(item, row);
        items.append(item);
    }
    addTopLevelItems(items);
    // Bold cells are fitted only after all items are added, since the size hint needs each item to
    // be in the view.
    for (QTreeWidgetItem* item : items) fitBoldCells(item);
    updating_ = false;
    // The selection is reapplied after the guard is cleared, because SelectionChanged returns at
    // once while it is set.
    SelectionChanged();
}

void PlayListView::SelectionChanged() {
    if (updating_) return;
    updating_ = true;
    clearSelection();
    if (auto selected = model_.Selected()) {
        if (QTreeWidgetItem* item = topLevelItem(static_cast<int>(*selected))) {
            item->setSelected(true);
            setCurrentItem(item);
        }
    }
    updating_ = false;
}

void PlayListView::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // The press is handled as usual first, so the clicked row is selected before the signal goes
    // out.
    if (event->button() == Qt::RightButton) emit rightButtonPressed(event->globalPosition().toPoint());
}

void PlayListView::onItemChanged(QTreeWidgetItem* item, int column) {
    // Only check-box changes in column 0 reach the model; changes made by fillItem are ignored
    // through the guard.
    if (updating_ || column != 0) return;
    int index = indexOfTopLevelItem(item);
    if (index < 0) return;
    updating_ = true;
    model_.SetChecked(static_cast<size_t>(index), item->checkState(0) == Qt::Checked);
    updating_ = false;
}

}  // namespace kantibo
