#pragma once

// ALSA reports errors through a handler that prints to stderr by default;
// the library prints nothing. While a QuietAlsa object lives, this
// thread's calls into ALSA report nowhere (other threads keep their
// handler).

#include <alsa/asoundlib.h>

#include <cstdarg>

// alsa/error.h declares this function outside its extern "C" block, so C++
// would look for a mangled name: bind the C symbol under a name of our own.
extern "C" snd_local_error_handler_t QzAlsaSetLocalErrorHandler(snd_local_error_handler_t handler) __asm__(
    "snd_lib_error_set_local");

namespace qz {

class QuietAlsa {
public:
    QuietAlsa() : previous_(QzAlsaSetLocalErrorHandler(&Ignore)) {}
    ~QuietAlsa() { QzAlsaSetLocalErrorHandler(previous_); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    static void Ignore(const char*, int, const char*, int, const char*, va_list) {}
    snd_local_error_handler_t previous_;
};

}  // namespace qz
