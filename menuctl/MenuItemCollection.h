#pragma once

#include "CMenuItem.h"

#include <QString>
#include <functional>
#include <vector>

namespace torvane {

// The control's items, in the order they were added, each under the key
// "MENU_" and its number.
class MenuItemCollection {
public:
    static QString KeyFor(int itemNumber);

    // An item added under a key already held replaces the old one in place.
    void Add(const MenuItemPtr& item);
    MenuItemPtr FindMenuItem(const QString& key) const;
    MenuItemPtr FindMenuItem(int itemNumber) const { return FindMenuItem(KeyFor(itemNumber)); }
    // Drops the item held under the key; nothing when there is none.
    void Remove(const QString& key);
    void Clear() { items_.clear(); }
    size_t Count() const { return items_.size(); }
    const std::vector<MenuItemPtr>& Items() const { return items_; }

private:
    std::vector<MenuItemPtr> items_;
};

}  // namespace torvane
