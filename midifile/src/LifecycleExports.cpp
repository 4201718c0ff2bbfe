// Lifecycle, file and name exports.

#include <cstdlib>
#include <new>

#include "ExportSupport.h"
#include "NameTables.h"

extern "C" {

// Returns a string literal, which lives for the whole program and must not be freed.
QZ_API const char* QZ_GetVersion(void) { return "QZ MIDIFILE version 1.20"; }

// Releases with std::free, so only blocks from the C allocator may be passed.
QZ_API void QZ_Delete(void* block) { std::free(block); }

// A failed allocation returns null rather than letting an exception cross the C interface.
QZ_API MIDIFile* QZ_Init(void) {
    try {
        return new MIDIFile;
    } catch (...) {
        return nullptr;
    }
}

QZ_API uint32_t QZ_Free(MIDIFile* file) {
    delete file;
    return QZ_ERR_NONE;
}

QZ_API uint32_t QZ_Load(MIDIFile* file, const char* path) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        // A load is refused while the object already holds events.
        if (!f.events.empty()) return QZ_ERR_LOAD;
        return f.Load(path);
    });
}

QZ_API uint32_t QZ_Save(MIDIFile* file, const char* path, int32_t format) {
    return qz::OnFile(file, [&](MIDIFile& f) { return f.Save(path, format); });
}

QZ_API uint32_t QZ_SetFirst(MIDIFile* file, bool first) {
    return qz::OnFile(file, [&](MIDIFile& f) {
        f.tieFirst = first;
        return uint32_t{QZ_ERR_NONE};
    });
}

QZ_API const char* QZ_ErrText(int32_t code) { return qz::ErrorName(code); }

QZ_API const char* QZ_TypeName(uint32_t type) { return qz::TypeName(type); }

}  // extern "C"
