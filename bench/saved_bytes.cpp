// The bytes a save (and the prepared playback file) writes for a 500 KB
// song image, beside a plain copy of the same bytes in the same run. A song
// that needs nothing added costs the copy and a quick search for the places
// that might; only up to the last such place is a track read event by event.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/SavedBytes.h"
#include "BenchCheck.h"
#include "BenchSupport.h"
#include "midifile_generator.h"

namespace {

using bench::Put;

constexpr size_t kSongBytes = 500 * 1024;

// A format-0 song as the converter writes it: notes, controllers and pitch
// wheel under running status, lyrics, chord metas and SysEx between them,
// and a status byte after each of those, so nothing needs adding. A chord
// SysEx every fourth beat: the walk reads every event to the end.
const std::vector<uint8_t>& SongWithChordSysEx() {
    static const std::vector<uint8_t> song = bench::GenerateSong(kSongBytes, 0, 1);
    return song;
}

// A karaoke song: its SysEx in the first measure only, then notes, a
// controller stream under running status and a lyric on every beat.
const std::vector<uint8_t>& SongWithLyrics() {
    static const std::vector<uint8_t> song = [] {
        std::vector<uint8_t> track;
        Put(track, {0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});
        Put(track, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
        for (uint8_t beat = 0; track.size() < kSongBytes; ++beat) {
            Put(track, {0x00, 0xFF, 0x05, 0x03, 'l', 'a', ' '});
            for (uint8_t ch = 0; ch < 4; ++ch)
                Put(track, {0x00, static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(0x30 + ch + beat % 24), 0x64});
            Put(track, {0x00, 0xB0, 0x0B, 0x40});
            for (uint8_t step = 1; step < 12; ++step) Put(track, {0x0A, 0x0B, static_cast<uint8_t>(0x40 + step)});
            for (uint8_t ch = 0; ch < 4; ++ch)
                Put(track, {static_cast<uint8_t>(ch == 0 ? 0x0C : 0x00), static_cast<uint8_t>(0x80 | ch),
                            static_cast<uint8_t>(0x30 + ch + beat % 24), 0x00});
        }
        return bench::SingleTrackImage(std::move(track));
    }();
    return song;
}

struct LyricsSong {
    std::vector<uint8_t> image;
    size_t lyrics = 0;
};

// A song whose notes run on in running status after every lyric, as some
// damaged files do: each lyric's next note needs its status byte.
const LyricsSong& SongRunningOnAfterLyrics() {
    static const LyricsSong song = [] {
        LyricsSong built;
        std::vector<uint8_t> track;
        Put(track, {0x00, 0x90, 0x3C, 0x64});
        while (track.size() < kSongBytes) {
            Put(track, {0x00, 0xFF, 0x05, 0x02, 'l', 'a'});
            ++built.lyrics;
            for (int note = 0; note < 8; ++note) Put(track, {0x3C, 0x3C, 0x00, 0x00, 0x3E, 0x64});
        }
        built.image = bench::SingleTrackImage(std::move(track));
        return built;
    }();
    return song;
}

void BM_PlainCopy(benchmark::State& state) {
    const std::vector<uint8_t>& image = SongWithChordSysEx();
    for (auto _ : state) {
        std::vector<uint8_t> copy(image.begin(), image.end());
        benchmark::DoNotOptimize(copy.data());
        bench::Require(copy.size() == image.size(), "the copy is not as long as the image");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

// A song that needs nothing added is saved as it is.
void SaveUnchanged(benchmark::State& state, const std::vector<uint8_t>& image) {
    const kantibo::SavedBytes once = kantibo::BytesToSave(image);
    bench::Require(once.bytes == image && once.leftOut == 0, "the generated song was not saved as it is");
    for (auto _ : state) {
        const kantibo::SavedBytes saved = kantibo::BytesToSave(image);
        benchmark::DoNotOptimize(saved.bytes.data());
        bench::Require(saved.bytes.size() == image.size() && saved.leftOut == 0,
                       "the saved bytes of the generated song differ from it");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_BytesToSaveSongWithChordSysEx(benchmark::State& state) { SaveUnchanged(state, SongWithChordSysEx()); }
BENCHMARK(BM_BytesToSaveSongWithChordSysEx)->Unit(benchmark::kMicrosecond);

void BM_BytesToSaveSongWithLyrics(benchmark::State& state) { SaveUnchanged(state, SongWithLyrics()); }
BENCHMARK(BM_BytesToSaveSongWithLyrics)->Unit(benchmark::kMicrosecond);

void BM_BytesToSaveAddingStatusBytes(benchmark::State& state) {
    const std::vector<uint8_t>& image = SongRunningOnAfterLyrics().image;
    const size_t expected = image.size() + SongRunningOnAfterLyrics().lyrics;
    for (auto _ : state) {
        const kantibo::SavedBytes saved = kantibo::BytesToSave(image);
        benchmark::DoNotOptimize(saved.bytes.data());
        bench::Require(saved.bytes.size() == expected && saved.leftOut == 0,
                       "not every lyric's next note got its status byte");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_BytesToSaveAddingStatusBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
