#pragma once

#include <string>

namespace kantibo {

// Documents and links handed to the desktop, which opens them with the
// program the user associates with them (a word processor, the mail
// program, the web browser). Windows supply it; tests record the calls.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // True when the desktop took the document.
    virtual bool OpenDocument(const std::string& path) = 0;
    // A web address or a mail link, already encoded; true when taken.
    virtual bool OpenLink(const std::string& url) = 0;
};

}  // namespace kantibo
