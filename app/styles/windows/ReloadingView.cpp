/*
 * A close stores the view's place when asked and marks the view closed. The next show clears that
 * mark and runs Form_Load again. Restore notices reach ShowRestoredFile only while the view is
 * open.
 */
#include "styles/windows/ReloadingView.h"

#include <QCloseEvent>

namespace kantibo {

ReloadingView::ReloadingView(StyleWindowServices services, const char* name, bool savePlaceOnClose, QWidget* parent)
    : QWidget(parent),
      services_(std::move(services)),
      savePlaceOnClose_(savePlaceOnClose),
      restored_(services_.m.ImageRestored, [this] {
          if (!closed_) ShowRestoredFile();
      }) {
    setObjectName(name);
}

void ReloadingView::closeEvent(QCloseEvent* event) {
    if (savePlaceOnClose_) SavePlace(*this, services_);
    closed_ = true;
    event->accept();
}

void ReloadingView::showEvent(QShowEvent* event) {
    if (closed_) {
        closed_ = false;
        Form_Load();
    }
    QWidget::showEvent(event);
}

}  // namespace kantibo
