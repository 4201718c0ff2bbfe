// The typed column sort of the report lists, through real header clicks:
// numbers (negative and decimal ones too), dates and text, each in both
// directions, with the one direction of the list flipping on every click.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/windows/TypedListSort.h"
#include "support/TestApplication.h"

namespace kantibo {
namespace {

QApplication& Application() { return test::TestApplication(); }

struct SortedList {
    SortedList() {
        list.setColumnCount(4);
        list.setHeaderLabels({"#", "Value", "Date", "Name"});
        SetColumnTag(list, 0, "NUMBER");
        SetColumnTag(list, 1, "number");  // the tag's case does not count
        SetColumnTag(list, 2, "DATE");
        for (const auto& row : std::vector<QStringList>{{"1", "10", "2005-12-31", "banana"},
                                                         {"2", "-5", "2006-01-02", "Apple"},
                                                         {"3", "2", "1999-07-04", "cherry"},
                                                         {"4", "-10.5", "", "apple"},
                                                         {"5", "abc", "2006-01-01", "Banana"}}) {
            auto* item = new QTreeWidgetItem(row);
            item->setData(1, Qt::UserRole, row[0] + "'s data");
            list.addTopLevelItem(item);
        }
        list.resize(500, 300);
        list.show();
    }

    void ClickHeader(int column) {
        QHeaderView* header = list.header();
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    std::string Order() const {
        std::string numbers;
        for (int i = 0; i < list.topLevelItemCount(); ++i) numbers += list.topLevelItem(i)->text(0).toStdString();
        return numbers;
    }

    QApplication& app = Application();  // before any widget
    QTreeWidget list;
    TypedListSort sort{list};
};

struct ClickCase {
    int column;
    const char* order;  // the "#" cells from the top after the click
};

TEST(TypedListSort, NumbersDatesAndTextInBothDirections) {
    SortedList f;
    const std::vector<ClickCase> clicks = {
        {1, "54231"},  // ascending: not a number first, then -10.5, -5, 2, 10
        {1, "13245"},  // descending
        {2, "43152"},  // ascending (the direction flips on every click): no date first
        {2, "25134"},  // descending
        {3, "25413"},  // ascending by text: capitals first
        {3, "31452"},  // descending
        {0, "12345"},  // ascending
    };
    for (const auto& click : clicks) {
        f.ClickHeader(click.column);
        EXPECT_EQ(f.Order(), click.order) << "column " << click.column;
    }
    EXPECT_EQ(f.sort.State().column, 0);
    EXPECT_TRUE(f.sort.State().sorting);
}

TEST(TypedListSort, CellsKeepTheirTextsDataAndSelection) {
    SortedList f;
    QTreeWidgetItem* third = f.list.topLevelItem(2);
    f.list.setCurrentItem(third);
    f.ClickHeader(1);
    f.ClickHeader(1);
    EXPECT_EQ(f.list.currentItem(), third);
    EXPECT_TRUE(third->isSelected());
    for (int i = 0; i < f.list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = f.list.topLevelItem(i);
        EXPECT_EQ(item->data(1, Qt::UserRole).toString(), item->text(0) + "'s data");
    }
    EXPECT_EQ(f.list.topLevelItem(0)->text(1), "10");
    EXPECT_EQ(f.list.topLevelItem(4)->text(1), "abc") << "a cell that is no number keeps its text";
}

TEST(TypedListSort, RowsAddedLaterTakeTheirTypedPlace) {
    SortedList f;
    f.sort.Resort();
    EXPECT_EQ(f.Order(), "12345") << "nothing moves before the first click";
    f.ClickHeader(0);
    f.list.addTopLevelItem(new QTreeWidgetItem(QStringList{"10", "0", "", ""}));
    f.list.addTopLevelItem(new QTreeWidgetItem(QStringList{"-1", "0", "", ""}));
    f.sort.Resort();
    EXPECT_EQ(f.Order(), "-11234510") << "10 after 5, as a number, not after 1 as text";
}

}  // namespace
}  // namespace kantibo
