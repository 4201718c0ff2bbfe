/*
 * Routes the events of outside windows to listeners without owning those windows, using one router
 * per thread installed as an event filter. Each registered object has a shared record holding a
 * weak listener pointer and the set of event types the listener wants. eventFilter passes only
 * hooked types to the listener and stops the event when the listener clears its route flag. A
 * record ends when the window is unregistered or destroyed.
 */
#include "SubclassWnd.h"

#include "ControlError.h"

#include <QThreadStorage>
#include <QWidget>

namespace torvane {

long cSubclassListener::WindowMsgListener(QObject*, QEvent*, bool&)
{
    return 0;
}

void cSubclassInfo::AddMessage(int Msg)
{
    // Type 0 is never stored, and IsMessageHooked never reports it.
    if (Msg != 0) {
        m_Messages.insert(Msg);
    }
}

void cSubclassInfo::RemoveMessage(int Msg)
{
    if (Msg != 0) {
        m_Messages.remove(Msg);
    }
}

bool cSubclassInfo::IsMessageHooked(int aMsg) const
{
    return aMsg != 0 && m_Messages.contains(aMsg);
}

SubclassWnd& SubclassWnd::ForThread()
{
    // Created on first use in each thread; QThreadStorage deletes the stored router when that
    // thread ends.
    static QThreadStorage<SubclassWnd*> routers;
    if (!routers.hasLocalData()) {
        routers.setLocalData(new SubclassWnd);
    }
    return *routers.localData();
}

void SubclassWnd::SubclassWindow(QObject* hwnd, cSubclassListener* listener)
{
    if (!hwnd) {
        return;
    }
    // Registering a window again replaces its record, so its hooked event list starts empty.
    if (m_Windows.contains(hwnd)) {
        UnsubclassWindow(hwnd);
    }
    auto record = std::make_shared<cSubclassInfo>();
    record->hwnd = hwnd;
    record->hListener = listener;
    m_Windows.insert(hwnd, record);
    hwnd->installEventFilter(this);
    // The window's end takes its record with it, whatever the listener
    // does.
    connect(hwnd, &QObject::destroyed, this, [this](QObject* gone) { m_Windows.remove(gone); });
}

void SubclassWnd::UnsubclassWindow(QObject* hwnd)
{
    const auto it = m_Windows.find(hwnd);
    if (it == m_Windows.end()) {
        return;
    }
    hwnd->removeEventFilter(this);
    // Only this router's destroyed connection is cut; other connections on the window stay.
    disconnect(hwnd, &QObject::destroyed, this, nullptr);
    m_Windows.erase(it);
}

bool SubclassWnd::IsWindowSubclassed(QObject* hwnd) const
{
    return m_Windows.contains(hwnd);
}

cSubclassInfo& SubclassWnd::Record(QObject* hwnd)
{
    const auto it = m_Windows.find(hwnd);
    if (it == m_Windows.end()) {
        // Every caller that needs a record fails here with this error for an unregistered window.
        throw ControlError(kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    }
    return **it;
}

bool SubclassWnd::CallOldWindowProc(QObject* hwnd, QEvent* event)
{
    // With nothing registered, false comes back without checking hwnd; otherwise an unregistered
    // window throws through Record.
    if (m_Windows.isEmpty()) {
        return false;
    }
    Record(hwnd);
    // QObject::event runs the object's own handler directly, without going through event filters,
    // so this router is not entered again.
    return hwnd->event(event);
}

void SubclassWnd::AddWindowMessage(QObject* hwnd, int Msg)
{
    // With no windows registered this is a silent no-op; otherwise an unregistered window throws.
    if (m_Windows.isEmpty()) {
        return;
    }
    cSubclassInfo& record = Record(hwnd);
    if (!record.IsMessageHooked(Msg)) {
        record.AddMessage(Msg);
    }
}

void SubclassWnd::RemoveWindowMessage(QObject* hwnd, int Msg)
{
    // An unregistered window or an unhooked type is ignored here without raising.
    const auto it = m_Windows.find(hwnd);
    if (it != m_Windows.end() && (*it)->IsMessageHooked(Msg)) {
        (*it)->RemoveMessage(Msg);
    }
}

bool SubclassWnd::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = m_Windows.find(watched);
    if (it == m_Windows.end()) {
        return false;
    }
    // Held for the call: the listener may unregister the window meanwhile.
    const std::shared_ptr<cSubclassInfo> record = *it;
    bool route = true;
    if (record->IsMessageHooked(static_cast<int>(event->type()))) {
        // A listener that has gone away no longer answers; the window
        // handles the event itself.
        if (cSubclassListener* listener = record->hListener.data()) {
            try {
                listener->WindowMsgListener(watched, event, route);
            } catch (...) {
            }
        }
    }
    // Returning true stops delivery: a listener that clears route keeps the window from ever
    // seeing the event.
    return !route;
}

QWidget* GetTopLevelForm(QObject* object)
{
    while (object) {
        // The object itself counts when it is a window, so a top-level widget returns itself.
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow()) {
            return widget;
        }
        object = object->parent();
    }
    return nullptr;
}

}  // namespace torvane
