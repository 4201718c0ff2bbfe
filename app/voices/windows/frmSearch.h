#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "voices/windows/VoiceWindowServices.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kantibo {

class frmVoiceView;

// "Voice Search": finds a voice in the voice view's voice choice by a piece
// of its text, case ignored, and chooses it there for Set Single or Set
// Global. Find First starts from the first entry, Find Next goes on after the
// last match.
class frmSearch : public QWidget {
    Q_OBJECT
public:
    frmSearch(VoiceWindowServices services, frmVoiceView* voiceView, QWidget* parent = nullptr);

public slots:
    void cmdFind_Click();
    void cmdAgain_Click();
    void cmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Takes the search text from the box; false (after the message) when empty.
    bool TakeSearchText();
    // Looks from the search position on, as Find First and Find Next do.
    void SearchOn();

    VoiceWindowServices services_;
    QPointer<frmVoiceView> voiceView_;
    QLineEdit* txtFind_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QPushButton* cmdAgain_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    std::string searchText_;
    int position_ = 0;
};

}  // namespace kantibo
