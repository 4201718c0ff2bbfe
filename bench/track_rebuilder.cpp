// The track rebuilder and the write pass over long single-track songs. The
// rebuild runs on a song whose channels change voice every measure without
// bank selects: it inserts a bank select MSB and LSB before the first program
// change of each channel. The write pass runs on a song whose eight channels
// play a Mega Voice, for a model without Mega Voices: it rescales the
// velocity of every note.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "foundation/ModuleState.h"
#include "core/ReadPass.h"
#include "core/TrackRebuilder.h"
#include "BenchCheck.h"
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

constexpr int kChannels = 8;

void BM_AddEventsBankSelect(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    const kantibo::ByteImage song(SongWithoutBankSelects(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        m.image.FileImage = song;
        kantibo::AddEvents(m, ui, "BankSelect");
        benchmark::DoNotOptimize(m.image.FileImage.size());
    }
    // Two four-byte events (delta, status, number, value) for each channel.
    bench::Require(m.image.FileImage.size() >= song.size() + kChannels * 2 * 4,
                   "the rebuild inserted no bank selects");
    bench::Require(kantibo::ProcessMidiTrack(m, ui, kantibo::PassMode::Read).empty(), "the rebuilt song does not read");
    for (int channel = 1; channel <= kChannels; ++channel)
        bench::Require(m.voice.ChannelMsbOffset[channel] != 0 && m.voice.ChannelLsbOffset[channel] != 0,
                       "a channel of the rebuilt song has no bank select");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * song.size());
}
BENCHMARK(BM_AddEventsBankSelect)->Arg(100)->Arg(1000);

constexpr int kNotesPerMeasure = 4 * kChannels;
constexpr uint8_t kMegaVelocity = 50;

// Every channel on Mega Voice 008000002, whose notes a standard voice plays
// at 1.42 times the velocity.
std::vector<uint8_t> MegaVoiceSong(int measures) {
    std::vector<uint8_t> track;
    for (uint8_t ch = 0; ch < kChannels; ++ch)
        Put(track, {0x00, static_cast<uint8_t>(0xB0 | ch), 0x00, 0x08, 0x00, 0x20, 0x00, 0x00,
                    static_cast<uint8_t>(0xC0 | ch), 0x02});
    for (int measure = 0; measure < measures; ++measure) {
        for (int beat = 0; beat < 4; ++beat) {
            for (uint8_t ch = 0; ch < kChannels; ++ch)
                Put(track, {0x00, static_cast<uint8_t>(0x90 | ch), 0x3C, kMegaVelocity});
            Put(track, {0x83, 0x60, 0x80, 0x3C, 0x00});
            for (uint8_t ch = 1; ch < kChannels; ++ch) Put(track, {0x00, static_cast<uint8_t>(0x80 | ch), 0x3C, 0x00});
        }
    }
    return bench::SingleTrackImage(std::move(track));
}

void BM_WritePass(benchmark::State& state) {
    kantibo::KantiboModule1 m;
    SilentUi ui;
    m.catalogue.TargetModel = "PSR-2000";
    m.catalogue.VoiceMode = "Panel";
    m.catalogue.SourceCollection.emplace();
    m.catalogue.TargetCollection.emplace();
    const int measures = static_cast<int>(state.range(0));
    const kantibo::ByteImage song(MegaVoiceSong(measures));
    for (auto _ : state) {
        m.image.FileImage = song;
        bench::Require(kantibo::RunWritePass(m, ui).empty(), "the write pass failed");
    }
    // Every note's velocity byte was rescaled (50 x 1.42 = 71).
    const auto& before = song.bytes();
    const auto& after = m.image.FileImage.bytes();
    bench::Require(before.size() == after.size(), "the write pass changed the song's length");
    int64_t rescaled = 0;
    for (size_t i = 0; i + 2 < before.size(); ++i)
        rescaled += (before[i] & 0xF0) == 0x90 && before[i + 2] == kMegaVelocity && after[i + 2] == 71;
    bench::Require(rescaled == int64_t{measures} * kNotesPerMeasure, "the write pass did not rescale every note");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * song.size());
}
BENCHMARK(BM_WritePass)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
