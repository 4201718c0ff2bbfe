// The track rebuilder and the write pass over a long single-track song whose
// channels change voice every measure without bank selects: the rebuild
// inserts two events before each program change, the write pass then
// converts every one of them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/foundation/ModuleState.h"
#include "core/TrackRebuilder.h"
#include "BenchSupport.h"
#include "core/WritePass.h"

namespace {

using bench::Put;
using bench::SilentUi;

std::vector<uint8_t> SongWithoutBankSelects(int measures) {
    std::vector<uint8_t> track;
    for (int measure = 0; measure < measures; ++measure) {
        for (uint8_t ch = 0; ch < 8; ++ch) Put(track, {0x00, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(measure % 128)});
        for (int beat = 0; beat < 4; ++beat) {
            Put(track, {0x00, 0x90, 0x3C, 0x64});
            for (uint8_t ch = 1; ch < 8; ++ch) Put(track, {0x00, 0x40, 0x50});  // running status
            Put(track, {0x83, 0x60, 0x80, 0x3C, 0x00});
        }
    }
    return bench::SingleTrackImage(std::move(track));
}

void BM_AddEventsBankSelect(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    const kantibo::ByteImage song(SongWithoutBankSelects(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        m.image.FileImage = song;
        kantibo::AddEvents(m, ui, "BankSelect");
        benchmark::DoNotOptimize(m.image.FileImage.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * song.size());
}
BENCHMARK(BM_AddEventsBankSelect)->Arg(100)->Arg(1000);

void BM_WritePass(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.VoiceMode = "XG";
    m.catalogue.TargetCollection.emplace();
    m.image.FileImage = kantibo::ByteImage(SongWithoutBankSelects(static_cast<int>(state.range(0))));
    kantibo::AddEvents(m, ui, "BankSelect");
    const kantibo::ByteImage song = m.image.FileImage;
    for (auto _ : state) {
        m.image.FileImage = song;
        benchmark::DoNotOptimize(kantibo::RunWritePass(m, ui));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * song.size());
}
BENCHMARK(BM_WritePass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
