#pragma once

#include "platform/windows/WebBrowserControl.h"

class QWebEngineView;

namespace kantibo {

// Settings Qt WebEngine needs before the QApplication is made: a shared
// OpenGL context and, for a program run as root, no sandbox (Chromium's
// sandbox refuses to start as root).
void PrepareWebEngine();

// The web browser control on Qt WebEngine.
class WebEngineBrowserControl : public WebBrowserControl {
    Q_OBJECT
public:
    explicit WebEngineBrowserControl(QWidget* parent = nullptr);

    void Navigate(const QString& address) override;
    void GoBack() override;
    void GoForward() override;
    void Refresh() override;
    void Stop() override;
    bool Busy() const override { return busy_; }
    QString LocationName() const override;
    QString LocationURL() const override;

    QWebEngineView* view() const { return view_; }

private:
    QWebEngineView* view_ = nullptr;
    bool busy_ = false;
};

// The factory the program gives its browser windows.
WebBrowserControl* MakeWebEngineBrowserControl(QWidget* parent);

}  // namespace kantibo
