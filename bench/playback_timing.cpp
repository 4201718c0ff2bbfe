// How punctually messages leave: the library's playback engine against a
// naive scheduler that sleeps before each event, and against Debian's
// python3-mido (MidiFile.play(), which sleeps between messages), all on one
// dense generated song recorded with steady-clock stamps and held against
// the exact times of its tempo map.
//
// Reported per scheduler: lateness (recorded time less ideal time, on a
// schedule started so that no message is early) at the median, the 99th
// percentile, the maximum and the last message, and the drift: how fast
// lateness grows, in milliseconds a minute.
// Targets for the engine: p99 under 1 ms, drift under 1 ms a minute.
//
// KANTIBO_BENCH_SMOKE=1: a half-second song and no mido, for CI.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "QZ_midifile.h"
#include "src/OutputRecorder.h"
#include "src/PlayClock.h"
#include "src/PlayEngine.h"

namespace {

constexpr int kResolution = 480;
constexpr int kStepTicks = 20;  // a note every 20 ticks, pitch bends every 5
constexpr const char* kDebianPython = "/usr/bin/python3";

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }
double SongSeconds() { return Smoke() ? 0.5 : 30.0; }

struct TimedMessage {
    int32_t tick;
    std::vector<uint8_t> bytes;
};

// The dense song: tempo alternating between 120 and 150 beats per minute
// on every beat, a note on or off every 20 ticks cycling over the channels,
// a pitch bend stream every 5 ticks on channel 0.
struct Song {
    std::vector<TimedMessage> messages;  // channel messages in file order
    std::vector<std::pair<int32_t, int32_t>> tempos;  // tick, microseconds a quarter
    std::vector<double> idealMs;  // exact time of each message
};

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    int size = 0;
    do {
        bytes[size++] = value & 0x7F;
        value >>= 7;
    } while (value);
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(bytes[i] | (i ? 0x80 : 0)));
}

double ExactMs(const Song& song, int32_t tick) {
    double ms = 0;
    int32_t from = 0;
    int32_t rate = 500000;
    for (const auto& [at, microseconds] : song.tempos) {
        if (at > tick) break;
        ms += (at - from) * static_cast<double>(rate) / kResolution / 1000.0;
        from = at;
        rate = microseconds;
    }
    return ms + (tick - from) * static_cast<double>(rate) / kResolution / 1000.0;
}

Song MakeSong(double seconds) {
    Song song;
    // At least this many beats cover the seconds at the faster tempo.
    const int beats = static_cast<int>(seconds * 2.5) + 1;
    const int32_t endTick = beats * kResolution;
    for (int beat = 0; beat < beats; ++beat) song.tempos.push_back({beat * kResolution, beat % 2 ? 400000 : 500000});
    for (int32_t tick = 0; tick < endTick; tick += 5) {
        const int bend = 8192 + static_cast<int>(2000 * std::sin(tick / 97.0));
        song.messages.push_back({tick, {0xE0, static_cast<uint8_t>(bend & 0x7F), static_cast<uint8_t>(bend >> 7)}});
        if (tick % kStepTicks) continue;
        const int step = tick / kStepTicks;
        const auto channel = static_cast<uint8_t>(1 + step / 2 % 14);
        const auto key = static_cast<uint8_t>(48 + step / 2 % 24);
        song.messages.push_back({tick, {static_cast<uint8_t>((step % 2 ? 0x80 : 0x90) | channel), key,
                                        static_cast<uint8_t>(step % 2 ? 0 : 90)}});
    }
    for (const TimedMessage& m : song.messages) song.idealMs.push_back(ExactMs(song, m.tick));
    return song;
}

// A format-0 Standard MIDI File of the song.
std::vector<uint8_t> SmfBytes(const Song& song) {
    std::vector<uint8_t> track;
    int32_t last = 0;
    size_t tempo = 0;
    auto delta = [&](int32_t tick) {
        AppendVarLen(track, static_cast<uint32_t>(tick - last));
        last = tick;
    };
    for (const TimedMessage& m : song.messages) {
        while (tempo < song.tempos.size() && song.tempos[tempo].first <= m.tick) {
            const auto [tick, us] = song.tempos[tempo++];
            delta(tick);
            track.insert(track.end(), {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16),
                                       static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)});
        }
        delta(m.tick);
        track.insert(track.end(), m.bytes.begin(), m.bytes.end());
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, kResolution >> 8, kResolution & 0xFF,
                              'M', 'T', 'r', 'k'};
    const auto size = static_cast<uint32_t>(track.size());
    file.insert(file.end(), {static_cast<uint8_t>(size >> 24), static_cast<uint8_t>(size >> 16),
                             static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size)});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

struct Figures {
    double p50 = 0, p99 = 0, max = 0, end = 0, driftPerMinute = 0;
    size_t messages = 0;
    bool valid = false;
};

// Lateness of each recorded time (nanoseconds) against the ideal, both
// counted from the first message.
Figures Measure(const Song& song, const std::vector<int64_t>& sent) {
    Figures f;
    const size_t n = std::min(sent.size(), song.idealMs.size());
    if (n < 2) return f;
    std::vector<double> lateness(n);
    for (size_t i = 0; i < n; ++i) lateness[i] = static_cast<double>(sent[i] - sent[0]) / 1e6 - song.idealMs[i];
    // The schedule starts where no message is early: a scheduler that sends
    // its first message late (mido merges the tracks first) is not counted
    // early for all the others.
    const double origin = *std::min_element(lateness.begin(), lateness.end());
    for (double& late : lateness) late -= origin;
    // Drift: the slope of lateness over the song (least squares), so the
    // half-millisecond rounding of single messages does not pass for it.
    double meanX = 0, meanY = 0;
    for (size_t i = 0; i < n; ++i) {
        meanX += song.idealMs[i];
        meanY += lateness[i];
    }
    meanX /= static_cast<double>(n);
    meanY /= static_cast<double>(n);
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < n; ++i) {
        sxy += (song.idealMs[i] - meanX) * (lateness[i] - meanY);
        sxx += (song.idealMs[i] - meanX) * (song.idealMs[i] - meanX);
    }
    f.driftPerMinute = sxx > 0 ? sxy / sxx * 60000.0 : 0;
    f.end = lateness.back();
    std::sort(lateness.begin(), lateness.end());
    f.p50 = lateness[n / 2];
    f.p99 = lateness[std::min(n - 1, n * 99 / 100)];
    f.max = lateness.back();
    f.messages = n;
    f.valid = n == song.idealMs.size();
    return f;
}

void Report(benchmark::State& state, const char* name, const Figures& f) {
    state.counters["p50_ms"] = f.p50;
    state.counters["p99_ms"] = f.p99;
    state.counters["max_ms"] = f.max;
    state.counters["end_ms"] = f.end;
    state.counters["drift_ms_per_min"] = f.driftPerMinute;
    state.counters["messages"] = static_cast<double>(f.messages);
    std::printf("%-22s p50 %8.3f ms  p99 %8.3f ms  max %8.3f ms  end %9.3f ms  drift %9.3f ms/min  (%zu messages)\n",
                name, f.p50, f.p99, f.max, f.end, f.driftPerMinute, f.messages);
    if (!f.valid) state.SkipWithError("not every message was recorded");
}

struct Fixture {
    Song song = MakeSong(SongSeconds());
    std::string path;
    Fixture() {
        path = (std::filesystem::temp_directory_path() / ("kantibo_playback_timing_" + std::to_string(::getpid()) +
                                                          ".mid"))
                   .string();
        const std::vector<uint8_t> bytes = SmfBytes(song);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    ~Fixture() { std::filesystem::remove(path); }
};

const Fixture& SharedFixture() {
    static const Fixture fixture;
    return fixture;
}

void BM_Engine(benchmark::State& state) {
    const Fixture& fixture = SharedFixture();
    for (auto _ : state) {
        auto outputs = std::make_shared<qz::RecordingOutputs>();
        qz::UseOutputs(outputs);
        MIDIFile* file = QZ_Init();
        if (QZ_Load(file, fixture.path.c_str()) != 0 || QZ_Play(file, 0, false) != 0) {
            state.SkipWithError("the engine did not play");
            QZ_Free(file);
            break;
        }
        while (QZ_IsPlaying(file)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QZ_Free(file);
        qz::UseOutputs(nullptr);
        std::vector<int64_t> sent;
        for (const qz::RecordedMessage& m : outputs->recorder()->Messages()) sent.push_back(m.time);
        sent.resize(std::min(sent.size(), fixture.song.messages.size()));  // the closing silence is not music
        Report(state, "engine", Measure(fixture.song, sent));
    }
}

void BM_NaiveSleepPerEvent(benchmark::State& state) {
    const Fixture& fixture = SharedFixture();
    qz::SteadyPlayClock clock;
    for (auto _ : state) {
        qz::MessageRecorder recorder;
        double previous = 0;
        for (size_t i = 0; i < fixture.song.messages.size(); ++i) {
            const double gap = fixture.song.idealMs[i] - previous;
            previous = fixture.song.idealMs[i];
            if (gap > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(gap));
            recorder.Add(clock.Now(), fixture.song.messages[i].bytes);
        }
        std::vector<int64_t> sent;
        for (const qz::RecordedMessage& m : recorder.Messages()) sent.push_back(m.time);
        Report(state, "naive sleep per event", Measure(fixture.song, sent));
    }
}

constexpr const char* kMidoScript =
    "import sys, time, mido\n"
    "stamps = [time.monotonic_ns() for _ in mido.MidiFile(sys.argv[1]).play()]\n"
    "sys.stdout.write('\\n'.join(map(str, stamps)))\n";

void BM_Mido(benchmark::State& state) {
    const Fixture& fixture = SharedFixture();
    for (auto _ : state) {
        const std::string command = std::string(kDebianPython) + " -c \"$KANTIBO_MIDO_SCRIPT\" '" + fixture.path + "'";
        ::setenv("KANTIBO_MIDO_SCRIPT", kMidoScript, 1);
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("python3 did not start");
            break;
        }
        std::vector<int64_t> sent;
        long long stamp = 0;
        while (std::fscanf(pipe, "%lld", &stamp) == 1) sent.push_back(stamp);
        if (::pclose(pipe) != 0 || sent.empty()) {
            state.SkipWithError("mido did not run (is python3-mido installed for /usr/bin/python3?)");
            break;
        }
        Report(state, "python3-mido play()", Measure(fixture.song, sent));
    }
}

}  // namespace

BENCHMARK(BM_Engine)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaiveSleepPerEvent)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!Smoke()) benchmark::RegisterBenchmark("BM_Mido", BM_Mido)->Iterations(1)->UseRealTime()->Unit(
        benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
