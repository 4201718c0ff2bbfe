#include "styles/windows/StyleWindowServices.h"

#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QTreeWidget>
#include <algorithm>

#include "foundation/FormPosition.h"
#include "foundation/ProgramFolder.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {

ViewMenu AddViewMenu(QWidget& window, QLayout& layout, const QString& printCaption, const char* printName,
                     const QString& closeCaption) {
    auto* menu = new QMenuBar(&window);
    QAction* print = menu->addAction(printCaption);
    print->setObjectName(printName);
    QAction* exit = menu->addAction(closeCaption);
    exit->setObjectName("mnuExit");
    layout.setMenuBar(menu);
    return {print, exit};
}

void RestorePlace(QWidget& window, const StyleWindowServices& services) {
    if (services.hooks.restoreDefaultPositions && services.hooks.restoreDefaultPositions()) return;
    if (services.settings) LoadFormPosition(window, *services.settings);
}

void SavePlace(const QWidget& window, const StyleWindowServices& services) {
    if (services.settings) SaveFormPosition(window, *services.settings);
}

std::string CurrentFileTitle(const KantiboModule1& m) { return FileNameOf(m.file.CurrentFile); }

}  // namespace kantibo
