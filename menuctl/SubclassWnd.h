#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <memory>

namespace torvane {

// The listener interface: sees the hooked events of the windows it is
// registered for. bRouteToOriginal arrives true; clearing it keeps the
// window's own handling from running.
class cSubclassListener : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual long WindowMsgListener(QObject* hwnd, QEvent* event, bool& bRouteToOriginal);
};

// The record of one window: its listener, held without keeping it alive,
// and the event types the listener wants.
class cSubclassInfo {
public:
    QPointer<QObject> hwnd;
    QPointer<cSubclassListener> hListener;

    void AddMessage(int Msg);
    void RemoveMessage(int Msg);
    bool IsMessageHooked(int aMsg) const;

private:
    QSet<int> m_Messages;
};

// Reaches the events of windows the control does not own, through Qt's
// event filters in place of replaced window procedures. One router per
// thread; everything else goes straight on to the window.
class SubclassWnd : public QObject {
    Q_OBJECT
public:
    // The router of the calling thread.
    static SubclassWnd& ForThread();

    void SubclassWindow(QObject* hwnd, cSubclassListener* listener);
    void UnsubclassWindow(QObject* hwnd);
    bool IsWindowSubclassed(QObject* hwnd) const;
    int WindowCount() const { return static_cast<int>(m_Windows.size()); }
    // The window's own handling of an event, run now; false with no
    // windows registered.
    bool CallOldWindowProc(QObject* hwnd, QEvent* event);
    // Both fail with error 5 for a window that is not registered while
    // others are.
    void AddWindowMessage(QObject* hwnd, int Msg);
    void RemoveWindowMessage(QObject* hwnd, int Msg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cSubclassInfo& Record(QObject* hwnd);
    QHash<QObject*, std::shared_ptr<cSubclassInfo>> m_Windows;
};

// The window an object sits on; none when the parent chain reaches none.
QWidget* GetTopLevelForm(QObject* object);

}  // namespace torvane
