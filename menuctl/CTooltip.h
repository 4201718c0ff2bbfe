#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVector>

namespace torvane {

// One tooltip window of the control: tools by id, a title with an icon,
// colours, a font and the three delays. A tool shows its text at the
// pointer once the pointer has rested for the initial delay, and hides
// after the autopop delay.
class CTooltip : public QObject {
    Q_OBJECT
public:
    CTooltip();
    ~CTooltip() override;

    bool Init(QWidget* hParent);
    QWidget* hwnd() const { return window_.data(); }

    bool BalloonStyle() const { return balloon_; }
    void SetBalloonStyle(bool balloon);
    int ToolCount() const { return static_cast<int>(tools_.size()); }
    bool Activate() const { return active_; }
    void SetActivate(bool active);
    // The tool with this id takes the given text; false when a tool with
    // the id exists already.
    bool AddTool(QObject* uid, bool bUIDisWnd, int x, int y, int cx, int cy, const QString& sText);
    void DeleteTool(QObject* uid);
    QObject* ToolId(int index) const;
    QColor BackColor() const { return back_; }
    void SetBackColor(const QColor& color);
    QColor ForeColor() const { return fore_; }
    void SetForeColor(const QColor& color);
    void SetFont(const QFont& font);
    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    int Icon() const { return icon_; }
    void SetIcon(int icon);
    // Delays in milliseconds; -1 gives the window's own default.
    int InitialDelay() const { return initial_; }
    void SetInitialDelay(int ms);
    int ReshowDelay() const { return reshow_; }
    void SetReshowDelay(int ms);
    int AutopopDelay() const { return autopop_; }
    void SetAutopopDelay(int ms);

    // The pointer rests at a place on the screen: the last tool added shows
    // there after the initial delay.
    void RelayMouseMove(const QPoint& globalPos);
    bool IsShowing() const { return window_ && window_->isVisible(); }

private:
    struct Tool {
        QPointer<QObject> uid;
        QString text;
    };
    void Show();
    void Hide();
    void Restyle();
    static int OrDefault(int ms, int fallback) { return ms < 0 ? fallback : ms; }

    QPointer<QLabel> window_;
    QVector<Tool> tools_;
    QTimer showTimer_;
    QTimer hideTimer_;
    QPoint at_;
    bool active_ = false;
    bool balloon_ = false;
    QColor back_{255, 255, 225};
    QColor fore_{Qt::black};
    QString title_;
    int icon_ = 0;
    int initial_ = -1;
    int reshow_ = -1;
    int autopop_ = -1;
};

}  // namespace torvane
