#pragma once

#include <QWidget>

#include "foundation/ImageListeners.h"
#include "styles/windows/StyleWindowServices.h"

namespace kantibo {

// A style view is built when it loads. Its registry keeps it after a close
// (the close only hides it), so shown again it loads afresh, as a new window
// would: Form_Load runs again. While it is open, a file put back by Undo
// is shown again through ShowRestoredFile.
class ReloadingView : public QWidget {
    Q_OBJECT
public:
    // `name`: the window's name, the key of its stored place, known before
    // the load step restores that place. `savePlaceOnClose`: every close
    // stores the window's place (else only the window's own close commands
    // do, through SavePlace).
    ReloadingView(StyleWindowServices services, const char* name, bool savePlaceOnClose, QWidget* parent = nullptr);
    virtual void Form_Load() = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Fills the rows from the restored file; the window stays where it is.
    virtual void ShowRestoredFile() {}

    StyleWindowServices services_;

private:
    bool savePlaceOnClose_;
    bool closed_ = false;
    // A closed window loads afresh when shown, so it need not follow.
    ImageListening restored_;
};

}  // namespace kantibo
