// The batch run over a play list of generated styles: each read, processed
// for TYROS with the automatic volume and mix, checked for its CASM and
// saved into the output folder. With KANTIBO_BENCH_SMOKE set the list holds
// five styles, for CI.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/ModuleState.h"
#include "playback/BatchRun.h"
#include "playback/CommandContext.h"
#include "playback/Dispatchers.h"
#include "playback/PlayList.h"
#include "support/MainWindowFakes.h"
#include "support/StyleImageBuilder.h"

namespace {

using namespace kantibo;
using namespace kantibo::test;
namespace fs = std::filesystem;

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }

// Eight bars of a style: four sections, eight parts with their voices,
// volumes and pans, a note on every part each beat.
Bytes GeneratedStyle(int seed) {
    std::vector<Event> track = {Tempo(0, 500000), TimeSignature(0, 4, 2), KeySignature(0, 0, false)};
    for (int part = 0; part < 8; ++part) {
        const int channel = 8 + part;
        track.push_back(Controller(0, channel, 0, part == 1 ? 127 : 0));
        track.push_back(Controller(0, channel, 32, 0));
        track.push_back(ProgramChange(0, channel, (seed * 7 + part * 11) % 128));
        track.push_back(Controller(0, channel, 7, 90 + part));
        track.push_back(Controller(0, channel, 10, 64));
    }
    const char* sections[] = {"Main A", "Main B", "Main C", "Main D"};
    for (const char* section : sections) {
        track.push_back(Marker(0, section));
        for (int beat = 0; beat < 8; ++beat) {
            for (int part = 0; part < 8; ++part) track.push_back(NoteOn(0, 8 + part, 48 + (seed + beat + part) % 24, 100));
            for (int part = 0; part < 8; ++part) track.push_back(NoteOff(part == 0 ? 1920 : 0, 8 + part, 48 + (seed + beat + part) % 24));
        }
    }
    track.push_back(EndOfTrack());
    std::vector<Bytes> parts;
    for (int part = 0; part < 8; ++part) parts.push_back(Ctab({.source = 8 + part, .destination = 8 + part}));
    Bytes segment = Concat({Sdec("Main A,Main B,Main C,Main D"), parts[0], parts[1], parts[2], parts[3], parts[4],
                            parts[5], parts[6], parts[7]});
    return StyleImage(track, {Casm({Chunk("CSEG", segment)})});
}

class SilentWindowUi : public RecordingWindowUi {
public:
    void ShowMessage(const std::string& text) override { ++messages; last = text; }
    int messages = 0;
    std::string last;
};

void BM_BatchRunOverStyles(benchmark::State& state) {
    const int count = Smoke() ? 5 : static_cast<int>(state.range(0));
    const fs::path root = fs::temp_directory_path() / ("kantibo_bench_batch_" + std::to_string(::getpid()));
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");

    KantiboModule1 m;
    m.catalogue.TargetModel = "TYROS";
    m.catalogue.VoiceMode = "Unchanged";
    m.catalogue.SourceCollection.emplace();
    m.catalogue.TargetCollection.emplace();
    m.options = Options{};
    m.options.StyleVol = 60;
    m.options.StyleRhythmVol = 90;
    m.options.AutoSetVolandMix = 1;
    m.options.BatchFolder = (root / "out").string();
    m.player.Stopped = true;

    SilentWindowUi ui;
    FakePlayer player;
    PlayList playList;
    RecordingMainWindowPort window;
    FakeViewWindows views;
    FixedClock clock;
    CommandContext ctx{ui, player, playList, window, views, clock, root.string()};
    for (int i = 0; i < count; ++i) {
        const std::string path = WriteBytes((root / "in" / ("Style" + std::to_string(i) + ".sty")).string(),
                                            GeneratedStyle(i));
        WriteListView(m, ctx, path, i + 1, true);
    }

    for (auto _ : state) RunBatch(m, ctx, false);

    int saved = 0;
    for (const auto& row : playList.Rows()) saved += row.SubItem(kSubFileName).bold ? 1 : 0;
    if (saved != count || ui.messages != 0) state.SkipWithError(("not every style was saved: " + ui.last).c_str());
    state.counters["styles"] = count;
    state.counters["styles/s"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    fs::remove_all(root);
}
BENCHMARK(BM_BatchRunOverStyles)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
