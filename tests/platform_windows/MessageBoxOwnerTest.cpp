// Message boxes belong to the window that raised them: the box is that
// window's child (and the window system keeps it above that window), and
// once the box is closed that window is the active one again, not the
// program's main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/windows/QtMessageBoxes.h"
#include "support/ModalBoxWatcher.h"
#include "support/TestApplication.h"
#include "support/WaitUntil.h"

namespace kantibo::test {
namespace {

QApplication& Application() { return TestApplication(); }

std::unique_ptr<QWidget> ShownWindow(const char* name, int x) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->setWindowTitle(name);
    window->setGeometry(x, 40, 320, 200);
    window->show();
    return window;
}

void Activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::kWaitLimitMs)) << window.objectName().toStdString();
}

// Each kind of box, raised and answered with its accepting button.
struct BoxKind {
    const char* name;
    std::function<void(QtMessageBoxes&)> raise;
    QString shownText;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxKind& kind, std::ostream* out) { *out << kind.name; }

const BoxKind kBoxKinds[] = {
    {"Message", [](QtMessageBoxes& boxes) { boxes.ShowMessage("Favorites List already has this entry"); },
     "Favorites List already has this entry", QMessageBox::NoIcon},
    {"Warning", [](QtMessageBoxes& boxes) { boxes.ShowWarning("String not found"); }, "String not found",
     QMessageBox::Warning},
    {"Question",
     [](QtMessageBoxes& boxes) { EXPECT_TRUE(boxes.AskYesNo("Overwrite the file?")) << "Yes was pressed"; },
     "Overwrite the file?", QMessageBox::Warning},
    {"Input",
     [](QtMessageBoxes& boxes) {
         EXPECT_EQ(boxes.AskInput("Create New Folder", "Enter the path", "/tmp/x"),
                   std::optional<std::string>("/tmp/x"));
     },
     "Enter the path", QMessageBox::NoIcon},
};

class MessageBoxOwner : public ::testing::TestWithParam<BoxKind> {
protected:
    MessageBoxOwner() { Application(); }
};

TEST_P(MessageBoxOwner, TheBoxBelongsToTheActiveWindowWhichStaysActiveAfterIt) {
    auto main = ShownWindow("main", 0);
    auto raiser = ShownWindow("raiser", 340);
    QtMessageBoxes boxes(main.get());
    Activate(*raiser);

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    GetParam().raise(boxes);
    const SeenBox& box = watcher.Seen();
    ASSERT_TRUE(box.seen);
    EXPECT_EQ(box.text, GetParam().shownText);
    EXPECT_EQ(box.icon, GetParam().icon);
    EXPECT_EQ(box.parent, raiser.get());
    EXPECT_EQ(box.transientParent, raiser->windowHandle()) << "the window system keeps it above the raiser";
    EXPECT_TRUE(box.picture.save(QStringLiteral("message-box-%1.png").arg(GetParam().name), "PNG"));

    WaitUntil([&] { return QApplication::activeWindow() == raiser.get(); });
    EXPECT_EQ(QApplication::activeWindow(), raiser.get()) << "not the main window";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxOwner, ::testing::ValuesIn(kBoxKinds),
                         [](const ::testing::TestParamInfo<BoxKind>& info) { return std::string(info.param.name); });

TEST(MessageBoxOwnerOf, AModalDialogInFrontOwnsTheBox) {
    Application();
    auto main = ShownWindow("main", 0);
    QDialog dialog(main.get());
    dialog.setObjectName("dialog");
    dialog.setModal(true);
    dialog.show();
    Activate(dialog);
    QtMessageBoxes boxes(main.get());
    EXPECT_EQ(boxes.Owner(), &dialog);

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    boxes.ShowMessage("Created folder /tmp/x");
    ASSERT_TRUE(watcher.Seen().seen);
    EXPECT_EQ(watcher.Seen().parent, &dialog);
    WaitUntil([&] { return QApplication::activeWindow() == &dialog; });
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
}

TEST(MessageBoxOwnerOf, WithNoWindowActiveTheGivenWindowOwnsTheBox) {
    Application();
    QWidget main;
    QtMessageBoxes boxes(&main);
    WaitUntil([] { return QApplication::activeWindow() == nullptr; });
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(boxes.Owner(), &main);
    EXPECT_EQ(QtMessageBoxes().Owner(), nullptr) << "before the program has a window";

    ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
    boxes.ShowMessage("Another Kantibo is running");
    ASSERT_TRUE(watcher.Seen().seen);
    EXPECT_EQ(watcher.Seen().parent, &main);
}

// A box raised while a window's command runs belongs to that window,
// whichever window is active; a command window no longer shown gives way.
TEST(MessageBoxOwnerOf, TheWindowWhoseCommandRunsOwnsTheBox) {
    Application();
    auto main = ShownWindow("main", 0);
    auto raiser = ShownWindow("raiser", 340);
    QtMessageBoxes boxes(main.get());
    Activate(*main);
    {
        BoxOwnerScope command(*raiser);
        EXPECT_EQ(boxes.Owner(), raiser.get());
        ModalBoxWatcher watcher(&ModalBoxWatcher::Accept);
        boxes.ShowMessage("Created folder /tmp/x");
        ASSERT_TRUE(watcher.Seen().seen);
        EXPECT_EQ(watcher.Seen().parent, raiser.get());
        EXPECT_EQ(watcher.Seen().transientParent, raiser->windowHandle());
        {
            auto inner = ShownWindow("inner", 680);
            BoxOwnerScope nested(*inner);
            EXPECT_EQ(boxes.Owner(), inner.get()) << "the innermost command";
            inner->hide();
            EXPECT_EQ(boxes.Owner(), raiser.get()) << "a hidden window gives way";
        }
        EXPECT_EQ(boxes.Owner(), raiser.get());
    }
    Activate(*main);
    EXPECT_EQ(boxes.Owner(), main.get()) << "the command has ended";
}

// Two boxes of one command: in the moment after the first has closed no
// window may be active (a window manager activates later); the second
// still belongs to the first one's window. Once the event loop runs again
// the command is over.
TEST(MessageBoxOwnerOf, ABoxRaisedRightAfterAnotherBelongsToTheSameWindow) {
    Application();
    auto main = ShownWindow("main", 0);
    auto raiser = ShownWindow("raiser", 340);
    QtMessageBoxes boxes(main.get());
    Activate(*raiser);
    {
        ModalBoxWatcher input(&ModalBoxWatcher::Accept);
        EXPECT_EQ(boxes.AskInput("Edit Tempo", "Enter a tempo", "120"), std::optional<std::string>("120"));
        EXPECT_EQ(input.Seen().parent, raiser.get());
    }
    QApplication::setActiveWindow(nullptr);
    ModalBoxWatcher message(&ModalBoxWatcher::Accept);
    boxes.ShowMessage("Enter a value between 20 and 300");
    ASSERT_TRUE(message.Seen().seen);
    EXPECT_EQ(message.Seen().parent, raiser.get());
    EXPECT_EQ(message.Seen().transientParent, raiser->windowHandle());

    Activate(*main);
    EXPECT_EQ(boxes.Owner(), main.get()) << "the command is over";
}

// A window can go while its box waits (a timer closes it): the box goes
// with it, counts as not confirmed, and the program goes on.
TEST(MessageBoxOwnerOf, AnOwnerThatGoesWhileTheBoxWaitsTakesTheBoxAlong) {
    Application();
    auto main = ShownWindow("main", 0);
    QWidget* raiser = ShownWindow("raiser", 340).release();
    Activate(*raiser);
    QtMessageBoxes boxes(main.get());

    ModalBoxWatcher question([raiser](QDialog&) { delete raiser; });
    EXPECT_FALSE(boxes.AskYesNo("Overwrite the file?"));
    EXPECT_TRUE(question.Seen().seen);
    EXPECT_TRUE(question.Seen().parent.isNull()) << "gone with its owner";

    QWidget* second = ShownWindow("second", 340).release();
    Activate(*second);
    ModalBoxWatcher input([second](QDialog&) { delete second; });
    EXPECT_EQ(boxes.AskInput("Create New Folder", "Enter the path", "/tmp/x"), std::nullopt);
    EXPECT_TRUE(input.Seen().seen);
}

}  // namespace
}  // namespace kantibo::test
