#pragma once

#include <QHash>
#include <QProxyStyle>

namespace torvane {

class MenuHost;

// The style of every menu and menu bar the control draws: Qt's counterpart
// of owner-drawn items. It asks the hosting layer for the size and the
// picture of each converted item and leaves everything else, and every
// item the control does not know, to the application's style.
class TorvaneStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TorvaneStyle(MenuHost& host);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    // The action a size is asked for: the menu measures its positions in
    // order, so the search goes on from the one measured last.
    QAction* MeasuredAction(const QWidget* menu, const QString& text, bool separator) const;
    // The action painted in a rectangle.
    static QAction* PaintedAction(const QWidget* menu, const QRect& rect);
    bool Converted(const QWidget* widget) const;

    MenuHost& host_;
    mutable QHash<const QWidget*, int> nextMeasured_;
};

}  // namespace torvane
