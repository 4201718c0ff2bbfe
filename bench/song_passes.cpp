// The processing pass over songs as the program runs it: one state record
// for the whole session, each song read and turned into one track first,
// then processed for TYROS2 in Panel+XG with the automatic volume and pan.
// Each song is timed twice side by side: as the first pass of a fresh
// record ("first"), and as a later pass of a record that has processed
// every song before ("later"), as every file after the first, every batch
// row and every reprocessing after an options Close or a model change is.
// "all" processes every song in turn. Beside the time, "faults/pass" counts
// the pages a pass touches fresh from the system. The songs are the General
// MIDI songs of the Debian package planetblupi-music-midi, when installed,
// and a large song built here. With KANTIBO_BENCH_SMOKE set the large song
// is short, for CI.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "BenchCheck.h"
#include "core/Entry.h"
#include "core/Pipeline.h"
#include "core/StartupLists.h"
#include "foundation/ModuleState.h"
#include "support/FakePlayer.h"
#include "support/LinkedPlaybackLibrary.h"
#include "support/MidiImageBuilder.h"
#include "support/ModuleSetup.h"
#include "support/RealSongs.h"
#include "support/RecordingUiPort.h"
#include "support/TempFolder.h"
#include "voices/TargetVoiceList.h"

namespace {

using namespace kantibo;
using namespace kantibo::test;
namespace fs = std::filesystem;

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }

// Appends events at running times: each event takes the ticks waited
// since the one before as its delta.
class TrackWriter {
public:
    void add(Event event) {
        event.delta = pending_;
        pending_ = 0;
        events_.push_back(std::move(event));
    }
    void wait(uint32_t ticks) { pending_ += ticks; }
    std::vector<Event> finish() {
        add(EndOfTrack());
        return std::move(events_);
    }

private:
    std::vector<Event> events_;
    uint32_t pending_ = 0;
};

// A format 1 song of `measures` measures in 4/4: a conductor track with a
// tempo and an XF chord each measure, a lyric each beat and a text every
// fourth measure; sixteen parts with their voices, a volume, pan, reverb
// and chorus each measure, and each beat the sustain pedal, expression and
// two eighth notes.
Bytes LargeSong(int measures) {
    MidiImageBuilder song(480);
    song.format(1);
    TrackWriter conductor;
    conductor.add(TimeSignature(0, 4, 2));
    conductor.add(MetaText(0, 0x03, "Large song"));
    for (int measure = 0; measure < measures; ++measure) {
        conductor.add(Tempo(0, 500000 + static_cast<uint32_t>(measure % 40) * 2000));
        conductor.add(Meta(0, 0x7F, {0x43, 0x7B, 0x01, static_cast<uint8_t>(0x31 + measure % 7), 0x00, 0x7F, 0x7F}));
        if (measure % 4 == 0) conductor.add(MetaText(0, 0x01, "verse " + std::to_string(measure / 4 + 1)));
        for (int beat = 0; beat < 4; ++beat) {
            conductor.add(MetaText(0, 0x05, beat == 3 ? "la/" : "la "));
            conductor.wait(480);
        }
    }
    song.track(conductor.finish());
    for (int channel = 0; channel < 16; ++channel) {
        TrackWriter part;
        part.add(Controller(0, channel, 0, channel == 9 ? 127 : 0));
        part.add(Controller(0, channel, 32, 0));
        part.add(ProgramChange(0, channel, (channel * 8) % 128));
        for (int measure = 0; measure < measures; ++measure) {
            part.add(Controller(0, channel, 7, 90 + measure % 20));
            part.add(Controller(0, channel, 10, 20 + (measure + channel) % 80));
            part.add(Controller(0, channel, 91, 40));
            part.add(Controller(0, channel, 93, 10));
            for (int beat = 0; beat < 4; ++beat) {
                const int note = (channel == 9 ? 36 : 48) + (measure + beat + channel) % 12;
                part.add(Controller(0, channel, 64, 127));
                part.add(Controller(0, channel, 11, 100 + beat));
                part.add(NoteOn(0, channel, note, 100));
                part.wait(240);
                part.add(NoteOff(0, channel, note));
                part.add(NoteOn(0, channel, note + 2, 90));
                part.wait(240);
                part.add(NoteOff(0, channel, note + 2));
                part.add(Controller(0, channel, 64, 0));
            }
        }
        song.track(part.finish());
    }
    return song.build();
}

// One song as loading leaves it: the image turned into one track, with
// the correction that says so, and what a first pass made of it.
struct LoadedSong {
    std::string name;
    std::string path;
    ImageState image;
    std::array<bool, kEditFlagCount> flags{};
    ByteImage processed;
};

// The session every benchmark starts from: a program folder with the
// shipped data, the voice lists of TYROS2, the songs read and converted.
class Session {
public:
    Session() {
        fs::copy(KANTIBO_DATA_DIR, folder.path(), fs::copy_options::recursive);
        // The conversion keeps its temporary copy in the program folder.
        ::setenv("KANTIBO_HOME", folder.path().c_str(), 1);
        CreateVoiceLists(prototype);
        CreateSourceCollection(prototype, ui, folder.path());
        prototype.catalogue.TargetModel = "TYROS2";
        prototype.catalogue.VoiceMode = "Panel+XG";
        VoiceComboList combo;
        CreateTargetCollection(prototype, ui, folder.path(), "TYROS2", "All Types", combo);
        SetDefaultVolumeOptions(prototype);
        prototype.options.AutoSet = 1;
        prototype.options.AutoPanSet = 1;
        prototype.player.Stopped = true;
        bench::Require(ui.messages.empty(), "the voice lists did not load");

        for (const std::string& path : RealSongs()) Add(fs::path(path).stem().string(), path);
        const std::string large = WriteBytes(folder.file("Large.mid"), LargeSong(Smoke() ? 40 : 400));
        Add("large", large);
    }

    // A record as the program starts it, with the prototype's choices.
    std::unique_ptr<KantiboModule1> FreshRecord() const {
        auto m = std::make_unique<KantiboModule1>();
        m->catalogue = prototype.catalogue;
        m->options = prototype.options;
        m->player = prototype.player;
        return m;
    }

    // The song as loading hands it to the pass.
    static void Load(KantiboModule1& m, const LoadedSong& song) {
        m.image = song.image;
        m.EditFlags = song.flags;
        m.file.CurrentFile = song.path;
        m.file.IsStyle = m.file.IsAudio = m.file.IsPad = false;
    }

    // The processing pass; ends the run unless it did its work.
    void Process(KantiboModule1& m, const LoadedSong& song) {
        bench::Require(Entry(m, ui, player, folder.path()).empty(), "the pass failed on " + song.name);
        bench::Require(m.file.LoadedFile == song.path, "the pass did not load " + song.name);
    }

    // What the pass made of the song must be what a first pass made of it.
    static void RequireProcessed(const KantiboModule1& m, const LoadedSong& song) {
        bench::Require(m.image.FileImage == song.processed, "a later pass changed what " + song.name + " became");
    }

    std::vector<LoadedSong> songs;

private:
    void Add(const std::string& name, const std::string& path) {
        KantiboModule1 loader;
        loader.MidiLibrary = std::make_shared<MidiLibraryBinding>(LinkedLibrary);
        loader.file.CurrentFile = path;
        bench::Require(ReadFileForProcessing(loader, ui, path).empty(), "could not read " + path);
        LoadedSong song{name, path, loader.image, loader.EditFlags, {}};
        auto m = FreshRecord();
        Load(*m, song);
        Process(*m, song);
        bench::Require(m->tables.TempoValue.size() > 0 && m->song.MeasureCount > 0, "nothing was read from " + name);
        song.processed = m->image.FileImage;
        songs.push_back(std::move(song));
    }

    TempFolder folder;
    KantiboModule1 prototype;
    RecordingUiPort ui;
    FakePlayer player;
};

// The page faults of the timed passes: memory the passes touch for the
// first time, fresh from the system.
class FaultMeter {
public:
    void start() { mark_ = Faults(); }
    void stop() { total_ += Faults() - mark_; }
    // Per pass, averaged over the iterations.
    benchmark::Counter perPass(size_t songs) const {
        return benchmark::Counter(static_cast<double>(total_) / static_cast<double>(songs),
                                  benchmark::Counter::kAvgIterations);
    }

private:
    static long Faults() {
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt + usage.ru_majflt;
    }
    long mark_ = 0;
    long total_ = 0;
};

// Each of `songs` processed in turn: as the first pass of a fresh record
// (`firstPass`), or by one record that has processed every song of the
// session once before, as the program's state record has.
void Passes(benchmark::State& state, Session& session, const std::vector<const LoadedSong*>& songs, bool firstPass) {
    std::unique_ptr<KantiboModule1> m = session.FreshRecord();
    if (!firstPass) {
        for (const LoadedSong& song : session.songs) {
            Session::Load(*m, song);
            session.Process(*m, song);
        }
    }
    FaultMeter faults;
    for (auto _ : state) {
        for (const LoadedSong* song : songs) {
            state.PauseTiming();
            if (firstPass) {
                m.reset();
                m = session.FreshRecord();
            }
            Session::Load(*m, *song);
            state.ResumeTiming();
            faults.start();
            session.Process(*m, *song);
            faults.stop();
        }
    }
    Session::RequireProcessed(*m, *songs.back());
    state.counters["songs"] = static_cast<double>(songs.size());
    state.counters["faults/pass"] = faults.perPass(songs.size());
}

void Register(const std::string& name, Session& session, const std::vector<const LoadedSong*>& songs) {
    const std::pair<const char*, bool> passes[] = {{"first", true}, {"later", false}};
    for (const auto& [pass, firstPass] : passes) {
        benchmark::RegisterBenchmark(
            ("SongPass/" + name + "/" + pass).c_str(),
            [&session, songs, firstPass = firstPass](benchmark::State& state) { Passes(state, session, songs, firstPass); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Session session;
    std::vector<const LoadedSong*> all;
    for (const LoadedSong& song : session.songs) {
        Register(song.name, session, {&song});
        all.push_back(&song);
    }
    Register("all", session, all);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
