#pragma once

#include <QString>

namespace torvane {

// The key by which pictures, help texts and built-in pictures are found:
// the caption trimmed, without "&" and ".", cut at the first TAB, in upper
// case.
QString GetCleanCaption(const QString& sCaption);

}  // namespace torvane
