#pragma once

#include <QStringList>

#include "platform/windows/WebBrowserControl.h"

namespace kantibo::test {

// A page control that loads nothing: it records what it is asked and
// reports a page as the test says (Arrive), with a history of its own for
// Back and Next.
class FakeWebBrowserControl : public WebBrowserControl {
public:
    using WebBrowserControl::WebBrowserControl;

    void Navigate(const QString& address) override {
        calls << "Navigate " + address;
        busy = true;
    }
    void GoBack() override {
        calls << "Back";
        if (place > 0) Show(--place);
    }
    void GoForward() override {
        calls << "Forward";
        if (place + 1 < pages.size()) Show(++place);
    }
    void Refresh() override { calls << "Refresh"; }
    void Stop() override {
        calls << "Stop";
        busy = false;
    }
    bool Busy() const override { return busy; }
    QString LocationName() const override { return title; }
    QString LocationURL() const override { return url; }

    // The page the last navigation asked for has arrived.
    void Arrive(const QString& address, const QString& pageTitle) {
        pages.resize(pages.empty() ? 0 : place + 1);
        pages.push_back({address, pageTitle});
        Show(pages.size() - 1);
    }

    QStringList calls;
    bool busy = false;
    QString url;
    QString title;

private:
    struct Page {
        QString url;
        QString title;
    };
    void Show(qsizetype index) {
        place = index;
        url = pages[index].url;
        title = pages[index].title;
        busy = false;
        emit NavigateComplete(url);
        emit DownloadComplete();
    }
    QList<Page> pages;
    qsizetype place = 0;
};

// The factory a browser window takes; `made` is the last control made.
inline WebBrowserControlFactory FakeWebBrowserControls(FakeWebBrowserControl** made) {
    return [made](QWidget* parent) -> WebBrowserControl* {
        auto* control = new FakeWebBrowserControl(parent);
        if (made) *made = control;
        return control;
    };
}

}  // namespace kantibo::test
