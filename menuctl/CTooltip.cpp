#include "CTooltip.h"

#include <QBitmap>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

namespace torvane {

namespace {

constexpr int kDefaultInitial = 500;
constexpr int kDefaultAutopop = 5000;

const char* IconName(int icon)
{
    switch (icon) {
        case 1: return "(i) ";
        case 2: return "(!) ";
        case 3: return "(x) ";
        default: return "";
    }
}

// The pixels of a region that lie wholly inside it: those whose four
// neighbours are in it too.
QRegion Inner(const QRegion& shape)
{
    return shape & shape.translated(1, 0) & shape.translated(-1, 0) & shape.translated(0, 1) & shape.translated(0, -1);
}

// The tooltip window paints its own shape: a balloon has rounded corners.
// The window is cut to that shape with a mask, so the window behind shows
// in the corners whether or not a compositing manager blends see-through
// windows (without one, a see-through corner shows black). Every pixel
// inside the mask is painted opaque: the outline on the mask's rim, the
// back colour within.
class TooltipWindow : public QLabel {
public:
    TooltipWindow(QWidget* parent) : QLabel(parent, Qt::ToolTip | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void SetShape(bool balloon, const QColor& back, const QColor& fore)
    {
        balloon_ = balloon;
        back_ = back;
        fore_ = fore;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, fore);
        setPalette(p);
        Reshape();
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Reshape();
    }
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter p(this);
            p.setPen(Qt::NoPen);
            p.setClipRegion(shape_);
            p.fillRect(rect(), fore_);
            p.setClipRegion(Inner(shape_));
            p.fillRect(rect(), back_);
        }
        QLabel::paintEvent(event);
    }

private:
    static constexpr double kBalloonRadius = 6.0;

    void Reshape()
    {
        if (!balloon_ || size().isEmpty()) {
            shape_ = QRegion(rect());
            clearMask();
            return;
        }
        QBitmap bits(size());
        bits.fill(Qt::color0);
        {
            QPainter p(&bits);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::color1);
            p.drawRoundedRect(rect(), kBalloonRadius, kBalloonRadius);
        }
        shape_ = QRegion(bits);
        setMask(shape_);
    }

    bool balloon_ = false;
    QColor back_;
    QColor fore_;
    QRegion shape_;
};

}  // namespace

CTooltip::CTooltip()
{
    showTimer_.setSingleShot(true);
    hideTimer_.setSingleShot(true);
    connect(&showTimer_, &QTimer::timeout, this, &CTooltip::Show);
    connect(&hideTimer_, &QTimer::timeout, this, &CTooltip::Hide);
}

CTooltip::~CTooltip()
{
    delete window_.data();
}

bool CTooltip::Init(QWidget* hParent)
{
    if (!hParent) {
        return false;
    }
    window_ = new TooltipWindow(hParent);
    window_->setObjectName(QStringLiteral("torvaneTooltip"));
    window_->setMargin(4);
    window_->setTextFormat(Qt::PlainText);
    SetActivate(true);
    SetBalloonStyle(true);
    Restyle();
    return true;
}

void CTooltip::SetBalloonStyle(bool balloon)
{
    if (balloon != balloon_) {
        balloon_ = balloon;
        Restyle();
    }
}

void CTooltip::SetActivate(bool active)
{
    active_ = active;
    if (!active) {
        Hide();
    }
}

bool CTooltip::AddTool(QObject* uid, bool, int, int, int, int, const QString& sText)
{
    for (const Tool& tool : tools_) {
        if (tool.uid == uid) {
            return false;
        }
    }
    const QString text = sText.trimmed();
    tools_.append({uid, text.isEmpty() ? QStringLiteral(" ") : text});
    return true;
}

void CTooltip::DeleteTool(QObject* uid)
{
    for (qsizetype i = 0; i < tools_.size(); ++i) {
        if (tools_[i].uid == uid) {
            tools_.remove(i);
            break;
        }
    }
    if (tools_.isEmpty()) {
        Hide();
    }
}

QObject* CTooltip::ToolId(int index) const
{
    return index >= 0 && index < tools_.size() ? tools_[index].uid.data() : nullptr;
}

void CTooltip::SetBackColor(const QColor& color)
{
    back_ = color;
    Restyle();
}

void CTooltip::SetForeColor(const QColor& color)
{
    fore_ = color;
    Restyle();
}

void CTooltip::SetFont(const QFont& font)
{
    if (window_) {
        window_->setFont(font);
    }
}

void CTooltip::SetTitle(const QString& title)
{
    title_ = title.trimmed();
}

void CTooltip::SetIcon(int icon)
{
    icon_ = icon;
}

void CTooltip::SetInitialDelay(int ms)
{
    initial_ = ms;
}

void CTooltip::SetReshowDelay(int ms)
{
    reshow_ = ms;
}

void CTooltip::SetAutopopDelay(int ms)
{
    autopop_ = ms;
}

void CTooltip::RelayMouseMove(const QPoint& globalPos)
{
    at_ = globalPos;
    if (!active_ || tools_.isEmpty()) {
        return;
    }
    showTimer_.start(OrDefault(IsShowing() ? reshow_ : initial_, kDefaultInitial));
}

void CTooltip::Show()
{
    if (!window_ || !active_ || tools_.isEmpty()) {
        return;
    }
    QString text = tools_.last().text;
    if (!title_.isEmpty()) {
        text = QString::fromLatin1(IconName(icon_)) + title_ + QLatin1Char('\n') + text;
    }
    window_->setText(text);
    window_->adjustSize();
    window_->move(at_ + QPoint(2, 20));
    window_->show();
    window_->raise();
    hideTimer_.start(OrDefault(autopop_, kDefaultAutopop));
}

void CTooltip::Hide()
{
    showTimer_.stop();
    hideTimer_.stop();
    if (window_) {
        window_->hide();
    }
}

void CTooltip::Restyle()
{
    if (!window_) {
        return;
    }
    static_cast<TooltipWindow*>(window_.data())->SetShape(balloon_, back_, fore_);
}

}  // namespace torvane
