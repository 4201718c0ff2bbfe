#pragma once

#include <QWidget>
#include <memory>
#include <string>

namespace torvane {
class MenuHost;
class MenuImageList;
class Torvane;
}  // namespace torvane

namespace kantibo {

// The menu enhancement control "Torvane1" on the main window: made with the
// window, it attaches at once and draws the window's menus from then on. It
// finds its optional resource folder in the program folder.
class MainMenuControl {
public:
    MainMenuControl(QWidget& window, const std::string& programFolder);
    ~MainMenuControl();

    // The load step: the menu pictures and the caption font (Arial, its
    // other attributes at their defaults), and a drawn check mark where the
    // resource folder gives none.
    void Load();
    // Gives the window its plain menus back.
    void Terminate();

    torvane::Torvane& Control() { return *torvane1_; }
    torvane::MenuHost& Host() { return *host_; }

private:
    std::unique_ptr<torvane::Torvane> torvane1_;
    std::unique_ptr<torvane::MenuHost> host_;
    std::unique_ptr<torvane::MenuImageList> menuImageList2_;
};

}  // namespace kantibo
