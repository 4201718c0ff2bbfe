/*
 * Tests WindowRegistry, which creates each named window from its registered factory only when the
 * window is first used. SetCaption, Get and Find all load a window, and ControlText and
 * SetControlTextIfLoaded reach child widgets by object name. Names that were never registered are
 * ignored by every call. UnloadViewForms destroys only certain windows, newest first, and
 * UnloadAll destroys the rest. LoadOrder reports which windows are still loaded.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "MainWindowFixture.h"
#include "mainwindow/windows/WindowRegistry.h"

namespace kantibo {
namespace {

// ControlText finds this label by its object name, "cmdVoiceType", and reads back "All Types".
std::unique_ptr<QWidget> ViewWithLabel() {
    auto view = std::make_unique<QWidget>();
    (new QLabel("All Types", view.get()))->setObjectName("cmdVoiceType");
    return view;
}

TEST(WindowRegistry, WindowsAreCreatedHiddenOnFirstUseAndUnknownNamesIgnored) {
    test::App();
    WindowRegistry registry;
    int made = 0;
    registry.Register("frmVoiceView", [&] {
        ++made;
        return ViewWithLabel();
    });
    // Registering a window only stores its factory, so nothing is built yet.
    EXPECT_FALSE(registry.IsLoaded("frmVoiceView"));
    registry.SetCaption("frmVoiceView", "Panel Voice Assignments for TYROS");
    ASSERT_TRUE(registry.IsLoaded("frmVoiceView"));
    QWidget* view = registry.Find("frmVoiceView");
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->windowTitle(), "Panel Voice Assignments for TYROS");
    EXPECT_EQ(view->objectName(), "frmVoiceView");
    EXPECT_EQ(registry.ControlText("frmVoiceView", "cmdVoiceType"), "All Types");
    registry.Show("frmVoiceView");
    EXPECT_TRUE(view->isVisible());
    // SetCaption, Find and Show all touched this window, but the factory ran only once.
    EXPECT_EQ(made, 1);

    // These calls use a name that was never registered, so nothing is built and ControlText
    // returns an empty string.
    registry.Show("frmNotBuiltYet");
    registry.SetCaption("frmNotBuiltYet", "x");
    EXPECT_FALSE(registry.IsLoaded("frmNotBuiltYet"));
    EXPECT_EQ(registry.ControlText("frmNotBuiltYet", "x"), "");
}

TEST(WindowRegistry, ControlsOfUnloadedWindowsAreLeftAlone) {
    test::App();
    WindowRegistry registry;
    // A plain function works as a factory as well as a lambda does.
    registry.Register("frmVolume", ViewWithLabel);
    // The window is not loaded yet, so the text is dropped and the window is not built.
    registry.SetControlTextIfLoaded("frmVolume", "cmdVoiceType", "Play");
    EXPECT_FALSE(registry.IsLoaded("frmVolume"));
    // Get builds the window, so the second call below changes the label.
    registry.Get("frmVolume");
    registry.SetControlTextIfLoaded("frmVolume", "cmdVoiceType", "Play");
    EXPECT_EQ(registry.ControlText("frmVolume", "cmdVoiceType"), "Play");
}

TEST(WindowRegistry, UnloadingGoesNewestFirstAndKeepsTheLastingWindows) {
    test::App();
    WindowRegistry registry;
    std::vector<std::string> closed;
    for (const char* name : {"frmVoiceView", "frmVolume", "frmminiKantibo", "frmPanView", "frmInfo", "frmTempoView"}) {
        registry.Register(name, [&closed, name] {
            auto view = std::make_unique<QWidget>();
            // The destroyed signal records each window's name, so the test can check the order in
            // which windows are closed.
            QObject::connect(view.get(), &QObject::destroyed, [&closed, name] { closed.push_back(name); });
            return view;
        });
        registry.Get(name);
    }
    // Only frmTempoView, frmPanView and frmVolume are expected to close, in reverse load order.
    // The other three stay loaded, in their first order.
    registry.UnloadViewForms();
    EXPECT_EQ(closed, (std::vector<std::string>{"frmTempoView", "frmPanView", "frmVolume"}));
    EXPECT_EQ(registry.LoadOrder(), (std::vector<std::string>{"frmVoiceView", "frmminiKantibo", "frmInfo"}));
    registry.UnloadAll();
    // frmVoiceView was loaded first, so it is destroyed last, again newest first.
    EXPECT_EQ(closed.back(), "frmVoiceView");
    EXPECT_TRUE(registry.LoadOrder().empty());
}

}  // namespace
}  // namespace kantibo
