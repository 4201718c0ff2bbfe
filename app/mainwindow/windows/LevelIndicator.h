#pragma once

#include <QWidget>

namespace kantibo {

// The volume level indicator HIndicator1: 26 segments over 0 .. 127 in three
// zones (low, normal, high) whose sizes in segments are set separately; the
// segments up to the value are lit.
class LevelIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSegments = 26;
    static constexpr int kMaximum = 127;

    explicit LevelIndicator(QWidget* parent = nullptr);

    void setValue(int value);
    int value() const { return value_; }
    // Segments in the low and high zones; the normal zone takes the rest.
    void setZones(int lowSegments, int highSegments);

    // Segments lit for the current value.
    int litSegments() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    int lowSegments_ = 8;
    int highSegments_ = 6;
};

}  // namespace kantibo
