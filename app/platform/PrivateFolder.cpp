/*
 * Creates a uniquely named folder under the temporary folder and deletes it, with its contents,
 * when the object is destroyed.
 */
#include "platform/PrivateFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kantibo {

PrivateFolder::PrivateFolder(const std::string& prefix) {
    // mkdtemp replaces the trailing six X characters in place, so the pattern must end with them
    // and sit in a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (!mkdtemp(buffer.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = buffer.data();
}

PrivateFolder::~PrivateFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace kantibo
