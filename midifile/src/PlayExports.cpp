// Devices and playback exports, and QZ_Duration.

#include <cstdlib>
#include <cstring>

#include "ExportSupport.h"
#include "OutputDevice.h"
#include "PlayEngine.h"
#include "PlayListBuilder.h"

namespace {

// The value returned by the tempo, transpose and monitor exports when given a null file.
constexpr uint32_t kNullFile = static_cast<uint32_t>(-1);

// Null when there is no file, or when the file has no player yet.
qz::PlayEngine* PlayerOf(MIDIFile* file) { return file ? file->player.get() : nullptr; }

}  // namespace

extern "C" {

QZ_API uint32_t QZ_GetMIDIDevices(QZ_device** devices, int32_t* count) {
    return qz::Guarded([&]() -> uint32_t {
        const std::vector<qz::OutputPort> ports = qz::CurrentOutputs()->Ports();
        // At least one zeroed record is allocated, so even an empty port list yields a non-null
        // block.
        auto* records = static_cast<QZ_device*>(std::calloc(ports.empty() ? 1 : ports.size(), sizeof(QZ_device)));
        if (!records) return QZ_ERR_MEMORY;
        for (size_t i = 0; i < ports.size(); ++i) {
            records[i].id = ports[i].id;
            const std::string name = qz::DeviceName(ports[i].name);
            std::memcpy(records[i].name, name.data(), name.size());
        }
        // A caller passing no `devices` gets only the count, and the records are freed here.
        if (devices)
            *devices = records;
        else
            std::free(records);
        qz::Put(count, ports.size());
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_SelectMIDIDevice(int32_t device) {
    return qz::Guarded([&]() -> uint32_t {
        // Only an id that the current provider lists is accepted. Any other id leaves the
        // selection unchanged and returns QZ_ERR_MIDI_DEVICE.
        for (const qz::OutputPort& port : qz::CurrentOutputs()->Ports()) {
            if (port.id != device) continue;
            qz::SelectDevice(device);
            return QZ_ERR_NONE;
        }
        return QZ_ERR_MIDI_DEVICE;
    });
}

QZ_API uint32_t QZ_Play(MIDIFile* file, int32_t mode, bool chase) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        // The previous player goes only once its thread has ended; a second
        // playback would share the device and the process's clock.
        if (qz::PlaybackRunning()) return QZ_ERR_BUSY;
        // Playback needs the file's resolution (PPQN), so it is refused without one.
        if (!f.hasResolution()) return QZ_ERR_NO_PPQN;
        // The old player's destructor joins its thread. Its thread has already ended, because
        // PlaybackRunning was false just above.
        f.player.reset();
        auto engine = qz::MakePart<qz::PlayEngine>(f);
        const uint32_t result = engine->Start(mode, chase);
        // On failure the new engine is destroyed here and f.player stays empty.
        if (result != QZ_ERR_NONE) return result;
        f.player = std::move(engine);
        return QZ_ERR_NONE;
    });
}

QZ_API uint32_t QZ_SetPlayStopWait(MIDIFile* file, int32_t state) {
    return qz::OnFile(file, [&](MIDIFile& f) -> uint32_t {
        // Without a player the result is QZ_ERR_PLAY.
        return f.player ? f.player->SetStopWait(state) : uint32_t{QZ_ERR_PLAY};
    });
}

QZ_API bool QZ_IsPlaying(MIDIFile* file) {
    const qz::PlayEngine* player = PlayerOf(file);
    return player && player->IsPlaying();
}

QZ_API int32_t QZ_Duration(MIDIFile* file, int32_t what) {
    // Returns -1 for a null file and for any exception raised while settling or measuring.
    if (!file) return -1;
    try {
        // Inserts wait in a queue until the next export reads the list.
        file->SettleInserts();
        return qz::PlayDuration(*file, what);
    } catch (...) {
        return -1;
    }
}

QZ_API int32_t QZ_PlayTime(MIDIFile* file) {
    const qz::PlayEngine* player = PlayerOf(file);
    // The player stays attached after playback ends, so the last elapsed time and tick remain
    // readable until the next QZ_Play.
    return player ? player->Elapsed() : -1;
}

QZ_API int32_t QZ_PlayEventTime(MIDIFile* file) {
    const qz::PlayEngine* player = PlayerOf(file);
    return player ? player->CurrentTick() : -1;
}

QZ_API uint32_t QZ_PlayTempo(MIDIFile* file, int32_t percent) {
    if (!file) return kNullFile;
    qz::PlayEngine* player = PlayerOf(file);
    return player ? player->SetTempo(percent) : uint32_t{QZ_ERR_PLAY};
}

QZ_API uint32_t QZ_PlayTranspose(MIDIFile* file, int32_t semitones, const bool* channels) {
    if (!file) return kNullFile;
    qz::PlayEngine* player = PlayerOf(file);
    return player ? player->SetTranspose(semitones, channels) : uint32_t{QZ_ERR_PLAY};
}

QZ_API uint32_t QZ_InitPlayMonitor(MIDIFile* file, const QZ_PLAY_MONITOR_CALLBACKS* monitor) {
    if (!file) return kNullFile;
    // Only the pointer is stored; Start copies the callbacks from it, so the monitor set here
    // takes effect from the next QZ_Play.
    file->monitor = monitor;
    return QZ_ERR_NONE;
}

}  // extern "C"
