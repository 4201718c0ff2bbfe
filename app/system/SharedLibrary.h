#pragma once

// A shared library loaded by name at run time, unloaded with the last
// holder of the object.

#include <memory>
#include <string>
#include <vector>

namespace kantibo {

class SharedLibrary {
public:
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Loads the first of the paths or names that loads; null, with the
    // system's reason in `error`, when none does.
    static std::shared_ptr<SharedLibrary> OpenFirst(const std::vector<std::string>& candidates, std::string& error);

    // The address of the exported name; null when the library lacks it.
    void* Symbol(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace kantibo
