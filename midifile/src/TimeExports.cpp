// Bars, beats and ticks, and chord text.

#include "ChordNames.h"
#include "ExportSupport.h"

extern "C" {

QZ_API uint32_t QZ_GetTaktBeatTick(MIDIFile* file, int32_t time, int32_t* bar, int32_t* beat, int32_t* tick) {
    if (!file) {
        qz::Put(bar, 0);
        qz::Put(beat, 0);
        qz::Put(tick, 0);
        return QZ_ERR_UNINITIALIZED;
    }
    return qz::Guarded([&]() -> uint32_t {
        int32_t b = 0, k = 0, t = 0;
        file->SettleInserts();
        const uint32_t result = file->GetTaktBeatTick(time, b, k, t);
        if (result != QZ_ERR_NONE) return result;
        qz::Put(bar, b);
        qz::Put(beat, k);
        qz::Put(tick, t);
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_GetTaktBeatTickAt(MIDIFile* file, int32_t time, int32_t startTick, int32_t startBar,
                                     int32_t numerator, int32_t denominator, int32_t* bar, int32_t* beat,
                                     int32_t* tick) {
    if (!file) {
        qz::Put(bar, 0);
        qz::Put(beat, 0);
        qz::Put(tick, 0);
        return QZ_ERR_UNINITIALIZED;
    }
    return qz::Guarded([&]() -> uint32_t {
        int32_t b = 0, k = 0, t = 0;
        const uint32_t result = file->GetTaktBeatTickAt(time, startTick, startBar, numerator, denominator, b, k, t);
        if (result != QZ_ERR_NONE) return result;
        qz::Put(bar, b);
        qz::Put(beat, k);
        qz::Put(tick, t);
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_GetTimeFromTaktBeatTick(MIDIFile* file, int32_t bar, int32_t beat, int32_t tick,
                                           int32_t* time) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        int32_t value = 0;
        const uint32_t result = f.GetTimeFromTaktBeatTick(bar, beat, tick, value);
        if (result == QZ_ERR_NONE) qz::Put(time, value);
        return result;
    });
}

QZ_API uint32_t QZ_GetLastTime(MIDIFile* file, int32_t* time) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        int32_t value = 0;
        const uint32_t result = f.GetLastTime(value);
        if (result == QZ_ERR_NONE) qz::Put(time, value);
        return result;
    });
}

QZ_API uint32_t QZ_ConvertChordToText(unsigned char root, unsigned char type, unsigned char bassRoot,
                                      unsigned char bassType, char** text) {
    return qz::Guarded([&]() -> uint32_t {
        char* copy = qz::CopyText(qz::ChordText(root, type, bassRoot, bassType));
        if (!copy) return QZ_ERR_MEMORY;
        if (text) *text = copy; else QZ_Delete(copy);
        return QZ_ERR_NONE;
    });
}

}  // extern "C"
