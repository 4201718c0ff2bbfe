#include "platform/windows/webengine/WebEngineBrowserControl.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <unistd.h>

// Chromium inside Qt WebEngine frees some objects with a size that differs
// from the one they were made with; the sanitizer's check of that reports
// Chromium's own code, not ours, and would end every process that shows a
// page. Only this check is switched off, and only in programs that link the
// browser control.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
#endif

namespace kantibo {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

WebEngineBrowserControl::WebEngineBrowserControl(QWidget* parent) : WebBrowserControl(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new QWebEngineView(this);
    view_->setObjectName("webEngineView");
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::loadStarted, this, [this] { busy_ = true; });
    connect(view_, &QWebEngineView::urlChanged, this,
            [this](const QUrl& url) { emit NavigateComplete(url.toString()); });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) {
        busy_ = false;
        emit DownloadComplete();
    });
}

void WebEngineBrowserControl::Navigate(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    if (!url.isValid()) return;
    busy_ = true;
    view_->load(url);
}

void WebEngineBrowserControl::GoBack() { view_->back(); }

void WebEngineBrowserControl::GoForward() { view_->forward(); }

void WebEngineBrowserControl::Refresh() { view_->reload(); }

void WebEngineBrowserControl::Stop() {
    view_->stop();
    busy_ = false;
}

QString WebEngineBrowserControl::LocationName() const {
    const QString title = view_->title();
    return title.isEmpty() ? LocationURL() : title;
}

QString WebEngineBrowserControl::LocationURL() const { return view_->url().toString(); }

WebBrowserControl* MakeWebEngineBrowserControl(QWidget* parent) { return new WebEngineBrowserControl(parent); }

}  // namespace kantibo
