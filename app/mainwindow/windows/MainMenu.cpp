#include "mainwindow/windows/MainMenu.h"

#include <QAction>
#include <stdexcept>
#include <string>

namespace kantibo {
namespace {

bool HasChildren(size_t i) {
    return i + 1 < std::size(kMainMenu) && kMainMenu[i + 1].depth > kMainMenu[i].depth;
}

}  // namespace

QMenu* BuildMainMenu(QMenuBar* bar, const std::function<void(const BarCommand&)>& run) {
    QMenu* parents[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < std::size(kMainMenu); ++i) {
        const MenuItemEntry& item = kMainMenu[i];
        if (item.depth == 0) {
            parents[1] = bar->addMenu(QString::fromUtf8(item.caption));
            parents[1]->setObjectName(item.name);
            parents[1]->menuAction()->setObjectName(item.name);
            continue;
        }
        QMenu* parent = parents[item.depth];
        if (!parent) continue;
        if (std::string_view(item.caption) == "-") {
            parent->addSeparator();
            continue;
        }
        if (HasChildren(i)) {
            QMenu* sub = parent->addMenu(QString::fromUtf8(item.caption));
            sub->setObjectName(item.name);
            sub->menuAction()->setObjectName(item.name);
            parents[item.depth + 1] = sub;
            continue;
        }
        QAction* action = parent->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(item.name);
        action->setCheckable(item.checkable);
        if (item.dispatcher != MenuDispatcher::None) {
            const std::optional<BarCommand> command = MenuItemCommand(item.dispatcher, item.key);
            if (!command) throw std::logic_error(std::string("The menu item ") + item.name + " names no command");
            QObject::connect(action, &QAction::triggered, bar, [run, c = *command] { run(c); });
        }
    }
    // The quick-start guide as an item on the bar itself.
    QAction* quick = bar->addAction("&QuickStartGuide");
    quick->setObjectName("mnuQuick");

    auto* track = new QMenu("TrackMenu", bar);
    track->setObjectName("mnuTrackMenu");
    track->addAction("Open File")->setObjectName("mnuTrackMenuOpen");
    track->addAction("Play")->setObjectName("mnuTrackMenuPlay");
    track->addAction("Stop")->setObjectName("mnuTrackMenuStop");
    return track;
}

}  // namespace kantibo
