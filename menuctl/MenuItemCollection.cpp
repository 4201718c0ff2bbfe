/*
 * Keeps the control's items in a vector in the order they were added. Lookup and removal rebuild
 * the "MENU_" key from each item's number on every pass, so both scan the whole list.
 */
#include "MenuItemCollection.h"

namespace torvane {

QString MenuItemCollection::KeyFor(int itemNumber)
{
    return QStringLiteral("MENU_") + QString::number(itemNumber);
}

void MenuItemCollection::Add(const MenuItemPtr& item)
{
    // Matching by item number gives the same key. A replacement keeps the old item's position.
    for (auto& held : items_) {
        if (held->ItemNumber() == item->ItemNumber()) {
            held = item;
            return;
        }
    }
    items_.push_back(item);
}

void MenuItemCollection::Remove(const QString& key)
{
    // Every item with the key is removed; Add keeps at most one per number.
    std::erase_if(items_, [&key](const MenuItemPtr& item) { return KeyFor(item->ItemNumber()) == key; });
}

MenuItemPtr MenuItemCollection::FindMenuItem(const QString& key) const
{
    for (const auto& item : items_) {
        if (KeyFor(item->ItemNumber()) == key) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace torvane
