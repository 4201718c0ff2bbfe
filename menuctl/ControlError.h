#pragma once

#include <QString>
#include <stdexcept>

namespace torvane {

// A refused call of a public member: the number and description the host
// sees, as the component runtime would raise them.
class ControlError : public std::runtime_error {
public:
    ControlError(int number, const QString& description, const QString& source = {})
        : std::runtime_error(description.toStdString()), number_(number), description_(description), source_(source)
    {
    }
    int Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// First number the runtime leaves to components for their own errors.
inline constexpr int kObjectErrorBase = static_cast<int>(0x80040000u);
inline constexpr int kInvalidProcedureCall = 5;

}  // namespace torvane
