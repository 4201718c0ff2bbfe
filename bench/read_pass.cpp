// The track parser's read pass over a long single-track song: notes on
// several channels with controllers, lyrics and tempo changes between them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "BenchCheck.h"
#include "BenchSupport.h"

namespace {

using bench::Put;
using bench::SilentUi;

std::vector<uint8_t> LongSong(int measures) {
    std::vector<uint8_t> track;
    Put(track, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    for (int measure = 0; measure < measures; ++measure) {
        Put(track, {0x00, 0xFF, 0x05, 0x03, 'l', 'a', ' '});
        Put(track, {0x00, 0xB0, 0x07, 0x64, 0x00, 0xB1, 0x0A, 0x40});
        for (int beat = 0; beat < 4; ++beat) {
            for (uint8_t ch = 0; ch < 4; ++ch) Put(track, {0x00, static_cast<uint8_t>(0x90 | ch), 0x3C, 0x64});
            // A quarter note later (delta 480: 83 60), the four note offs.
            Put(track, {0x83, 0x60, 0x80, 0x3C, 0x00});
            for (uint8_t ch = 1; ch < 4; ++ch) Put(track, {0x00, static_cast<uint8_t>(0x80 | ch), 0x3C, 0x00});
        }
    }
    return bench::SingleTrackImage(std::move(track));
}

void BM_ReadPass(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    const int measures = static_cast<int>(state.range(0));
    m.image.FileImage = kantibo::ByteImage(LongSong(measures));
    for (auto _ : state) {
        const std::string result = kantibo::ProcessMidiTrack(m, ui, kantibo::PassMode::Read);
        // The pass read the whole song: it succeeded and found every lyric.
        bench::Require(result.empty(), "the read pass failed on the generated song");
        bench::Require(m.tables.LyricText.size() == static_cast<size_t>(measures),
                       "the read pass stopped before the end of the song");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m.image.FileImage.size());
}
BENCHMARK(BM_ReadPass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
