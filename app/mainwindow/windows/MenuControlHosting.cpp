#include "mainwindow/windows/MenuControlHosting.h"

#include "MenuHost.h"
#include "Torvane.h"
#include "mainwindow/windows/MenuPictures.h"

namespace kantibo {

namespace {

torvane::ControlEnvironment InProgramFolder(const std::string& programFolder) {
    torvane::ControlEnvironment environment = torvane::ControlEnvironment::ForApplication();
    environment.programFolder = QString::fromStdString(programFolder);
    return environment;
}

}  // namespace

MainMenuControl::MainMenuControl(QWidget& window, const std::string& programFolder)
    : torvane1_(std::make_unique<torvane::Torvane>(InProgramFolder(programFolder))),
      host_(std::make_unique<torvane::MenuHost>(*torvane1_, &window)),
      menuImageList2_(std::make_unique<torvane::MenuImageList>()) {
    torvane1_->setObjectName("Torvane1");
    menuImageList2_->setObjectName("MenuImageList2");
    // No saved set is given: the control starts with its defaults.
    torvane1_->InitProperties();
}

MainMenuControl::~MainMenuControl() { Terminate(); }

void MainMenuControl::Load() {
    if (menuImageList2_->Count() == 0)
        for (const MenuPicture& picture : MainMenuPictures())
            menuImageList2_->Add(picture.cleanCaption, torvane::IconToPicture(picture.image));
    torvane1_->SetImageList(menuImageList2_.get());
    // Without a check picture in the optional resource folder the control
    // has no check mark of its own, and a checked toggle would look
    // unchecked. A mark set here would hide the folder's picture.
    if (!torvane1_->CheckMark() && !torvane1_->BuiltinCheckMark())
        torvane1_->SetCheckMark(torvane::IconToPicture(MenuCheckMark()));
    torvane1_->SetMenuCaptionFont(std::make_shared<torvane::FontObject>("Arial"));
}

void MainMenuControl::Terminate() {
    if (host_) host_->Terminate();
}

}  // namespace kantibo
