#pragma once

#include <QWidget>

#include "styles/windows/StyleWindowServices.h"

namespace kantibo {

// A style view is built when it loads. Its registry keeps it after a close
// (the close only hides it), so shown again it loads afresh, as a new window
// would: Form_Load runs again.
class ReloadingView : public QWidget {
    Q_OBJECT
public:
    // `savePlaceOnClose`: every close stores the window's place (else only
    // the window's own close commands do, through SavePlace).
    ReloadingView(StyleWindowServices services, bool savePlaceOnClose, QWidget* parent = nullptr);
    virtual void Form_Load() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    StyleWindowServices services_;

private:
    bool savePlaceOnClose_;
    bool closed_ = false;
};

}  // namespace kantibo
