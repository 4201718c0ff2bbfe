#pragma once

#include <string>

namespace kantibo {

// A fresh folder under the system's temporary folder that only this user
// may enter (so no other user can swap the file placed there), removed with
// its contents when the object goes. Throws std::system_error when it
// cannot be made.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace kantibo
