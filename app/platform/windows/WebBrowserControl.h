#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace kantibo {

// A web browser control that a window places among its controls: it
// navigates, goes back and forward, reloads and stops, says whether it is
// busy and names the page it shows. The program's control is built on Qt
// WebEngine (platform/windows/webengine); window tests use a fake.
class WebBrowserControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void Navigate(const QString& address) = 0;
    // Going back or forward with no page there does nothing.
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void Refresh() = 0;
    virtual void Stop() = 0;
    // A page is being loaded.
    virtual bool Busy() const = 0;
    // The page's title (its address while it has none) and its address.
    virtual QString LocationName() const = 0;
    virtual QString LocationURL() const = 0;

signals:
    // The control has gone to a new address; the page may still be loading.
    void NavigateComplete(const QString& address);
    // The page has loaded, or its loading ended in failure.
    void DownloadComplete();
};

// Makes a control inside `parent`; the parent owns it.
using WebBrowserControlFactory = std::function<WebBrowserControl*(QWidget* parent)>;

}  // namespace kantibo
