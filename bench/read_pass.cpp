// The track parser's read pass over a long single-track song: notes on
// several channels with controllers, lyrics and tempo changes between them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/ModuleState.h"
#include "core/ReadPass.h"
#include "core/UiPort.h"

namespace {

class SilentUi : public kantibo::UiPort {
public:
    void ShowMessage(const std::string&) override {}
};

void Put(std::vector<uint8_t>& out, std::initializer_list<uint8_t> bytes) { out.insert(out.end(), bytes); }

std::vector<uint8_t> LongSong(int measures) {
    std::vector<uint8_t> track;
    Put(track, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08});
    for (int measure = 0; measure < measures; ++measure) {
        Put(track, {0x00, 0xFF, 0x05, 0x03, 'l', 'a', ' '});
        Put(track, {0x00, 0xB0, 0x07, 0x64, 0x00, 0xB1, 0x0A, 0x40});
        for (int beat = 0; beat < 4; ++beat) {
            for (uint8_t ch = 0; ch < 4; ++ch) Put(track, {0x00, static_cast<uint8_t>(0x90 | ch), 0x3C, 0x64});
            for (uint8_t ch = 0; ch < 4; ++ch) Put(track, {ch == 0 ? uint8_t{0x83} : uint8_t{0x00},
                                                           ch == 0 ? uint8_t{0x60} : uint8_t{0x00},
                                                           static_cast<uint8_t>(0x80 | ch), 0x3C, 0x00});
        }
    }
    Put(track, {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> image = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto length = static_cast<uint32_t>(track.size());
    Put(image, {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    image.insert(image.end(), track.begin(), track.end());
    return image;
}

void BM_ReadPass(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    m.image.FileImage = kantibo::ByteImage(LongSong(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(kantibo::ProcessMidiTrack(m, ui, "read"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * m.image.FileImage.size());
}
BENCHMARK(BM_ReadPass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
