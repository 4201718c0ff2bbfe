#pragma once

#include <QMainWindow>
#include <QString>

#include "events/windows/EventWindowServices.h"

class QTextEdit;

namespace kantibo {

// The help and information viewer: one rich-text document at a time, with
// Find, Find Next (letter case ignored) and printing of the selection or of
// the whole text. The main window loads the document through LoadDocument.
class frmInfo : public QMainWindow {
    Q_OBJECT
public:
    explicit frmInfo(EventWindowServices services, QWidget* parent = nullptr);

    // Loads the document, gives every paragraph the indents (in twips) and
    // leaves the caret at the start with nothing selected. False when the
    // file cannot be read or is no document we can show.
    Q_INVOKABLE bool LoadDocument(const QString& path, int leftTwips, int rightTwips);

    void mnuFind_Click();
    void mnuFindNext_Click();
    void mnuPrint_Click();

    QTextEdit* text() const { return rtfInfo_; }
    const QString& findText() const { return findText_; }
    int findPos() const { return findPos_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The search of the text box: selects a hit and gives its first
    // character's position, -1 for none; nothing when `from` lies beyond
    // the text.
    std::optional<int> Search(const QString& text, int from);

    EventWindowServices services_;
    QTextEdit* rtfInfo_ = nullptr;
    QString findText_;
    int findPos_ = 0;
};

}  // namespace kantibo
