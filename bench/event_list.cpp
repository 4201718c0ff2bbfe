// The event list builder over a long single-track song of about 1 MB:
// notes in running status on several channels, controllers, program
// changes, lyrics, XF chords and SysEx between them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "BenchSupport.h"
#include "foundation/ModuleState.h"
#include "events/EventList.h"

namespace {

using bench::Put;
using bench::SilentUi;

std::vector<uint8_t> LongSong(size_t targetBytes) {
    std::vector<uint8_t> track;
    Put(track, {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
    while (track.size() < targetBytes) {
        Put(track, {0x00, 0xFF, 0x05, 0x03, 'l', 'a', ' '});
        Put(track, {0x00, 0xFF, 0x7F, 0x07, 0x43, 0x7B, 0x01, 0x31, 0x00, 0x7F, 0x00});
        Put(track, {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x0C, 0x40, 0xF7});
        Put(track, {0x00, 0xB0, 0x07, 0x64, 0x00, 0xC1, 0x05, 0x00, 0xB1, 0x0A, 0x40});
        for (int beat = 0; beat < 4; ++beat) {
            for (uint8_t ch = 0; ch < 4; ++ch) {
                Put(track, {0x00, static_cast<uint8_t>(0x90 | ch), 0x3C, 0x64});
                Put(track, {0x00, 0x40, 0x50});  // running status
            }
            for (uint8_t ch = 0; ch < 4; ++ch) Put(track, {ch == 0 ? uint8_t{0x83} : uint8_t{0x00},
                                                           ch == 0 ? uint8_t{0x60} : uint8_t{0x00},
                                                           static_cast<uint8_t>(0x80 | ch), 0x3C, 0x00});
        }
    }
    return bench::SingleTrackImage(std::move(track));
}

void BM_GetMidiList(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    m.image.FileImage = kantibo::ByteImage(LongSong(static_cast<size_t>(state.range(0))));
    size_t rows = 0;
    for (auto _ : state) {
        auto list = kantibo::getMidiList(m, ui);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m.image.FileImage.size());
}
BENCHMARK(BM_GetMidiList)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
