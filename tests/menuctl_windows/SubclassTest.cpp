/*
 * Tests SubclassWnd, the per-thread router that passes chosen event types of registered QObjects
 * to a cSubclassListener, along with the cSubclassInfo message set, the word packing helpers and
 * GetTopLevelForm. A window is registered with SubclassWindow and event types are hooked with
 * AddWindowMessage; a hooked event goes to the listener first, and the window's own handler runs
 * only while the listener leaves bRouteToOriginal set. CallOldWindowProc reaches the window's
 * handler directly, and destroying either the window or the listener must leave the router
 * consistent.
 */
#include "ControlError.h"
#include "MenuTestSupport.h"
#include "SubclassWnd.h"
#include "WordUtils.h"

#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace torvane;

namespace {

// Counts its calls, sets the route flag from route, and returns 7 whatever the event.
class Listener : public cSubclassListener {
public:
    int calls = 0;
    bool route = true;
    long WindowMsgListener(QObject*, QEvent*, bool& bRouteToOriginal) override
    {
        ++calls;
        bRouteToOriginal = route;
        return 7;
    }
};

// A window that counts the events of one type it handles itself.
class Window : public QObject {
public:
    int handled = 0;
    // Returns true only for User events, so handled counts just the events that reached the
    // window's own handler.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
};

void Send(QObject* target)
{
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(target, &e);
}

TEST(MenuSubclass, SecondListenerReplacesTheFirst)
{
    menutest::App();
    SubclassWnd& router = SubclassWnd::ForThread();
    Window window;
    Listener first;
    Listener second;
    router.SubclassWindow(&window, &first);
    // Registering a second listener for the same window replaces the first rather than adding to
    // it.
    router.SubclassWindow(&window, &second);
    router.AddWindowMessage(&window, QEvent::User);
    Send(&window);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    // The route flag was left true, so the window still handled the event after the listener.
    EXPECT_EQ(window.handled, 1) << "the route flag stayed set";
    router.UnsubclassWindow(&window);
    EXPECT_FALSE(router.IsWindowSubclassed(&window));
}

TEST(MenuSubclass, ClearedRouteKeepsTheWindowFromHandlingTheEvent)
{
    menutest::App();
    SubclassWnd& router = SubclassWnd::ForThread();
    Window window;
    Listener listener;
    listener.route = false;
    router.SubclassWindow(&window, &listener);
    // Registration alone hooks no events, so the listener is skipped.
    Send(&window);
    EXPECT_EQ(listener.calls, 0) << "not hooked";
    EXPECT_EQ(window.handled, 1);
    router.AddWindowMessage(&window, QEvent::User);
    Send(&window);
    EXPECT_EQ(listener.calls, 1);
    // The listener cleared the route flag, so the window's handler did not run.
    EXPECT_EQ(window.handled, 1);
    QEvent e(QEvent::User);
    // Calls the window's handler directly, bypassing the listener, and returns its result.
    EXPECT_TRUE(router.CallOldWindowProc(&window, &e));
    EXPECT_EQ(window.handled, 2);
    router.RemoveWindowMessage(&window, QEvent::User);
    Send(&window);
    // Once the event type is unhooked it goes straight to the window.
    EXPECT_EQ(window.handled, 3);
    router.UnsubclassWindow(&window);
}

TEST(MenuSubclass, DestroyedWindowLeavesTheRegistryAndAGoneListenerIsNotCalled)
{
    menutest::App();
    SubclassWnd& router = SubclassWnd::ForThread();
    auto window = std::make_unique<Window>();
    QObject* address = window.get();
    auto listener = std::make_unique<Listener>();
    listener->route = false;
    router.SubclassWindow(window.get(), listener.get());
    router.AddWindowMessage(window.get(), QEvent::User);
    // The listener is destroyed while the window is still registered and hooked.
    listener.reset();
    Send(window.get());
    EXPECT_EQ(window->handled, 1) << "the window handles what its gone listener would have taken";
    // Destroying the window must remove it from the router without an explicit UnsubclassWindow.
    window.reset();
    EXPECT_FALSE(router.IsWindowSubclassed(address));
}

TEST(MenuSubclass, MessageSetRules)
{
    cSubclassInfo info;
    // Message 0 is never stored as hooked.
    info.AddMessage(0);
    EXPECT_FALSE(info.IsMessageHooked(0));
    info.AddMessage(279);
    // Adding the same message twice still needs only one removal.
    info.AddMessage(279);
    EXPECT_TRUE(info.IsMessageHooked(279));
    info.RemoveMessage(279);
    EXPECT_FALSE(info.IsMessageHooked(279));
    // Removing a message that is not in the set is not an error.
    info.RemoveMessage(280);

    menutest::App();
    SubclassWnd& router = SubclassWnd::ForThread();
    Window registered;
    Window stranger;
    Listener listener;
    router.SubclassWindow(&registered, &listener);
    try {
        // Hooking an event on an unregistered window throws ControlError number 5, while removing
        // one does not throw.
        router.AddWindowMessage(&stranger, QEvent::User);
        FAIL() << "a window that is not registered";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    router.RemoveWindowMessage(&stranger, QEvent::User);
    router.UnsubclassWindow(&registered);
}

TEST(MenuSubclass, WordUtilities)
{
    // 131071 is 0x1FFFF, whose low word is 65535; LOWORD gives an unsigned value, while HIWORD of
    // 0xFFFF0000 below gives a signed -1.
    EXPECT_EQ(LOWORD(131071), 65535);
    EXPECT_EQ(LOWORD(-1), 65535);
    EXPECT_EQ(HIWORD(static_cast<int32_t>(0xFFFF0000u)), -1);
    // MAKELONG takes the low word first and MakeLong the high word first: 2 * 65536 + 5 = 131077.
    EXPECT_EQ(MAKELONG(5, 2), 131077);
    EXPECT_EQ(MakeLong(2, 5), 131077);
}

TEST(MenuSubclass, TopLevelFormOfANestedControl)
{
    menutest::App();
    QWidget form;
    auto* frame = new QFrame(&form);
    auto* button = new QPushButton(frame);
    // The form is found through two levels of parents, button to frame to form.
    EXPECT_EQ(GetTopLevelForm(button), &form);
    QObject loose;
    // A QObject that is no widget and has no parent gives nullptr.
    EXPECT_EQ(GetTopLevelForm(&loose), nullptr);
}

}  // namespace
