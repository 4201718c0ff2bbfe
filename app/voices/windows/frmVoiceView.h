#pragma once

#include <QWidget>

#include "voices/windows/VoiceWindowServices.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace kantibo {

class TypedListSort;

// "Voice Assignments": every program change of the loaded song or style
// with its position, channel, the voice the file named and the voice
// assigned for the target model. A program change gets another voice of the
// target model's catalogue (Set Single), or every program change that named
// the same voice does (Set Global); the song can be transposed. The rows
// come from the application's voice rows, which every processing pass
// fills whether the view is open or not. Close only hides the view.
class frmVoiceView : public QWidget {
    Q_OBJECT
public:
    explicit frmVoiceView(VoiceWindowServices services, QWidget* parent = nullptr);
    ~frmVoiceView() override;

    // Shows the voice choice as the catalogue now holds it (after a model or
    // type choice refilled it).
    void ShowCatalogue();
    // The voice choice, for the voice search.
    QComboBox& VoiceChoice() { return *cboVoice_; }
    // The number of the program change being edited; 0 before a row was clicked.
    int EditedNumber() const { return editedNumber_; }

public slots:
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void cmdVoiceSet_Click();
    void cmdGlobalVoiceSet_Click();
    void cmdVoiceType_Click();
    void cmdFind_Click();
    void cmdMakeVoice_Click();
    void cmdClose_Click();
    void cmdTranspose_Click();
    void txtTones_Change();

public:
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildVoiceEdit();
    QWidget* BuildTranspose();
    // The stored place (or the design place), with at least the design height.
    void TakePlace();
    void ShowColumns();
    void ShowRows();
    void AddRowItem(size_t index);
    void ShowRowTexts();
    void FitVoiceColumns();
    void RowsChanged(VoiceRowModel::Change change);
    void SelectRowNumber(int number);
    // The checks Set Single and Set Global share; the chosen code, or empty.
    std::string ChosenCode();
    std::vector<int> NumbersInListOrder() const;
    void ResetVoiceEdit();

    VoiceWindowServices services_;
    QTreeWidget* listView1_ = nullptr;
    TypedListSort* sort_ = nullptr;
    QGroupBox* fraVoice_ = nullptr;
    QComboBox* cboVoice_ = nullptr;
    QPushButton* cmdVoiceSet_ = nullptr;
    QPushButton* cmdGlobalVoiceSet_ = nullptr;
    QPushButton* cmdVoiceType_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QSpinBox* txtOctave_ = nullptr;
    QSpinBox* txtTones_ = nullptr;
    QPushButton* cmdTranspose_ = nullptr;
    QLabel* lblOrigKey_ = nullptr;
    QLabel* lblNewKey_ = nullptr;
    QPushButton* cmdMakeVoice_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    int editedNumber_ = 0;
    bool placed_ = false;
    int listener_ = 0;
};

}  // namespace kantibo
