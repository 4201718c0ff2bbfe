#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <memory>

namespace torvane {

// A font object as the runtime hands them out: eight attributes, shared by
// whoever holds it, reporting every change with the attribute's name.
class FontObject : public QObject {
    Q_OBJECT
public:
    FontObject() = default;
    explicit FontObject(const QString& name, double size = 8.0);

    bool Bold() const { return weight_ >= 600; }
    int Charset() const { return charset_; }
    bool Italic() const { return italic_; }
    const QString& Name() const { return name_; }
    double Size() const { return size_; }
    bool Strikethrough() const { return strikethrough_; }
    bool Underline() const { return underline_; }
    int Weight() const { return weight_; }

    void SetBold(bool bold);
    void SetCharset(int charset);
    void SetItalic(bool italic);
    void SetName(const QString& name);
    void SetSize(double size);
    void SetStrikethrough(bool strikethrough);
    void SetUnderline(bool underline);
    void SetWeight(int weight);

    bool SameAttributes(const FontObject& other) const;
    // Copies the eight attributes, in the order Bold, Charset, Italic, Name,
    // Size, Strikethrough, Underline, Weight.
    void CopyFrom(const FontObject& source);

    // The device font: size in pixels at the given resolution, the face
    // name cut to 31 characters as a logical font holds it.
    QFont ToQFont(int pixelsPerInch) const;

signals:
    void FontChanged(const QString& PropertyName);

private:
    QString name_ = QStringLiteral("DejaVu Sans");
    double size_ = 8.0;
    int weight_ = 400;
    int charset_ = 0;
    bool italic_ = false;
    bool strikethrough_ = false;
    bool underline_ = false;
};

using FontPtr = std::shared_ptr<FontObject>;

}  // namespace torvane
