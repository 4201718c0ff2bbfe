#include "styles/windows/StyleWindowServices.h"

#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QTreeWidget>
#include <algorithm>

#include "core/foundation/FormPosition.h"
#include "core/foundation/ProgramFolder.h"
#include "platform/windows/FormPositionWindow.h"

namespace kantibo {

void SetReportColumns(QTreeWidget& list, const std::vector<ReportColumn>& columns) {
    list.clear();
    list.setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const ReportColumn& column : columns) titles << column.title;
    list.setHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const ReportColumn& column = columns[static_cast<size_t>(i)];
        // The design widths were made for a narrower face: a caption is never cut.
        list.setColumnWidth(i, std::max(Px(column.widthTwips), list.header()->sectionSizeHint(i)));
        list.headerItem()->setTextAlignment(i, column.alignment | Qt::AlignVCenter);
    }
}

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

int Px(int twips) { return twips / kTwipsPerPixel; }

void RestorePlace(QWidget& window, const StyleWindowServices& services) {
    if (services.hooks.restoreDefaultPositions && services.hooks.restoreDefaultPositions()) return;
    if (services.settings) LoadFormPosition(window, *services.settings);
}

void SavePlace(const QWidget& window, const StyleWindowServices& services) {
    if (services.settings) SaveFormPosition(window, *services.settings);
}

std::string CurrentFileTitle(const KantiboModule1& m) { return FileNameOf(m.file.CurrentFile); }

}  // namespace kantibo
