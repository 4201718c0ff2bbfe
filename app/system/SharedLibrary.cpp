#include "system/SharedLibrary.h"

#include <dlfcn.h>

namespace kantibo {

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

std::shared_ptr<SharedLibrary> SharedLibrary::OpenFirst(const std::vector<std::string>& candidates,
                                                        std::string& error) {
    for (const std::string& candidate : candidates) {
        if (void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return std::shared_ptr<SharedLibrary>(new SharedLibrary(handle));
    }
    const char* reason = ::dlerror();
    error = reason ? reason : "";
    return nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace kantibo
