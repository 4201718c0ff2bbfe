#pragma once

#include "platform/DesktopServices.h"

namespace kantibo {

// Documents and links through QDesktopServices.
class QtDesktopServices : public DesktopServices {
public:
    bool OpenDocument(const std::string& path) override;
    bool OpenLink(const std::string& url) override;
};

}  // namespace kantibo
