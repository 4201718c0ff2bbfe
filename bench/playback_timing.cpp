// How punctually messages leave, and what keeping time costs: the library's
// playback engine against a naive scheduler that sleeps before each event,
// and against Debian's python3-mido (MidiFile.play(), which sleeps between
// messages), all on one dense generated song recorded with steady-clock
// stamps and held against the exact times of its tempo map. Each runs on a
// quiet machine ("idle") and with one busy process on every other core,
// which the benchmark starts and ends itself ("loaded").
//
// Beside them, the floor: how late a thread wakes from clock_nanosleep on
// this machine, idle and loaded.
//
// Reported per scheduler and load: lateness (recorded time less ideal time,
// on a schedule started so that no message is early) at the median, the
// 99th percentile, the maximum and the last message; the drift, how fast
// lateness grows, in milliseconds a minute; and the processor time spent
// per second of music, in percent of one core.
// Targets for the engine: under 5 % of a core, p99 under 1 ms idle and under
// 2 ms loaded, drift under 1 ms a minute.
//
// Every run checks that each message of the song was sent, with its bytes,
// and ends the program with a failure otherwise.
//
// KANTIBO_BENCH_SMOKE=1: a half-second song and no mido, for CI.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

#include "BenchCheck.h"
#include "QZ_midifile.h"
#include "src/MIDIFile.h"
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
    double cpuPercent = 0;  // processor time per second of music
    size_t messages = 0;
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
    return f;
}

// Processor seconds of the process (or of the calling thread only).
double CpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double MusicSeconds(const Song& song) { return song.idealMs.back() / 1000.0; }

void Report(benchmark::State& state, const std::string& name, const Figures& f) {
    state.counters["p50_ms"] = f.p50;
    state.counters["p99_ms"] = f.p99;
    state.counters["max_ms"] = f.max;
    state.counters["end_ms"] = f.end;
    state.counters["drift_ms_per_min"] = f.driftPerMinute;
    state.counters["cpu_pct"] = f.cpuPercent;
    state.counters["messages"] = static_cast<double>(f.messages);
    std::printf("%-34s cpu %6.2f %%  p50 %7.3f ms  p99 %7.3f ms  max %8.3f ms  end %8.3f ms  drift %8.3f ms/min"
                "  (%zu messages)\n",
                name.c_str(), f.cpuPercent, f.p50, f.p99, f.max, f.end, f.driftPerMinute, f.messages);
    std::fflush(stdout);
}

// One busy process on every core but one while it lives: the load a
// playback must keep time under.
class BackgroundLoad {
public:
    explicit BackgroundLoad(bool on) {
        if (!on) return;
        const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
        for (long i = 1; i < cores; ++i) {
            const pid_t pid = ::fork();
            bench::Require(pid >= 0, "the background load did not start");
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;) spin = spin + 1;
            }
            children_.push_back(pid);
        }
    }
    ~BackgroundLoad() {
        for (pid_t pid : children_) ::kill(pid, SIGKILL);
        for (pid_t pid : children_) ::waitpid(pid, nullptr, 0);
    }
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

private:
    std::vector<pid_t> children_;
};

const char* LoadName(bool loaded) { return loaded ? "loaded" : "idle"; }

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

void RunEngine(benchmark::State& state, bool loaded, bool realTimeAllowed) {
    const Fixture& fixture = SharedFixture();
    qz::AllowRealTimePolicy(realTimeAllowed);
    for (auto _ : state) {
        auto outputs = std::make_shared<qz::RecordingOutputs>();
        qz::UseOutputs(outputs);
        MIDIFile* file = QZ_Init();
        bench::Require(QZ_Load(file, fixture.path.c_str()) == QZ_ERR_NONE, "the engine's library did not load the song");
        BackgroundLoad load(loaded);
        const double cpuBefore = CpuSeconds(RUSAGE_SELF);
        bench::Require(QZ_Play(file, 0, false) == QZ_ERR_NONE, "the engine did not play");
        while (QZ_IsPlaying(file)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const double cpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
        const bool realTime = file->player && file->player->RealTime();
        QZ_Free(file);
        qz::UseOutputs(nullptr);

        const auto messages = outputs->recorder()->Messages();
        const auto& song = fixture.song.messages;
        // The song, then the closing silence, which is not music.
        bench::Require(messages.size() >= song.size(), "the engine did not send every message of the song");
        std::vector<int64_t> sent;
        for (size_t i = 0; i < song.size(); ++i) {
            bench::Require(messages[i].bytes == song[i].bytes, "the engine sent a message the song does not hold");
            sent.push_back(messages[i].time);
        }
        Figures figures = Measure(fixture.song, sent);
        figures.cpuPercent = 100.0 * cpu / MusicSeconds(fixture.song);
        Report(state, std::string("engine, ") + LoadName(loaded) + (realTime ? ", real-time policy" : ", normal policy"),
               figures);
    }
    qz::AllowRealTimePolicy(true);
}

// The engine as it runs: with the real-time policy where the system grants
// it (a process with the privilege), and as every user gets it.
void BM_Engine(benchmark::State& state, bool loaded) { RunEngine(state, loaded, true); }
void BM_EngineNormalPolicy(benchmark::State& state, bool loaded) { RunEngine(state, loaded, false); }

// The floor under every sleeping scheduler: how late a thread readied as
// the engine's (exact timer wake-ups, the real-time policy where granted)
// wakes from clock_nanosleep to an absolute deadline 4.5 ms ahead, the
// dense song's spacing. Lateness of the engine's messages cannot stay below
// it for less than a spinning core.
void BM_WakeFloor(benchmark::State& state, bool loaded) {
    const size_t sleeps = Smoke() ? 100 : 2000;
    for (auto _ : state) {
        BackgroundLoad load(loaded);
        std::vector<double> late;
        bool realTime = false;
        std::thread probe([&] {
            realTime = qz::PrepareTimingThread();
            qz::SteadyPlayClock clock;
            int64_t deadline = clock.Now();
            for (size_t i = 0; i < sleeps; ++i) {
                deadline += 4'500'000;
                const timespec until{static_cast<time_t>(deadline / 1'000'000'000),
                                     static_cast<long>(deadline % 1'000'000'000)};
                while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
                }
                late.push_back(static_cast<double>(clock.Now() - deadline) / 1e6);
            }
        });
        probe.join();
        bench::Require(late.size() == sleeps, "the wake-up probe did not run");
        std::sort(late.begin(), late.end());
        const double p50 = late[sleeps / 2], p99 = late[sleeps * 99 / 100], max = late.back();
        state.counters["p50_ms"] = p50;
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = max;
        std::printf("%-34s wake-up lateness  p50 %7.3f ms  p99 %7.3f ms  max %8.3f ms  (%zu sleeps)\n",
                    (std::string("clock_nanosleep floor, ") + LoadName(loaded) +
                     (realTime ? ", real-time policy" : ", normal policy"))
                        .c_str(),
                    p50, p99, max, sleeps);
        std::fflush(stdout);
    }
}

void BM_NaiveSleepPerEvent(benchmark::State& state, bool loaded) {
    const Fixture& fixture = SharedFixture();
    qz::SteadyPlayClock clock;
    for (auto _ : state) {
        BackgroundLoad load(loaded);
        qz::MessageRecorder recorder;
        const double cpuBefore = CpuSeconds(RUSAGE_THREAD);
        double previous = 0;
        for (size_t i = 0; i < fixture.song.messages.size(); ++i) {
            const double gap = fixture.song.idealMs[i] - previous;
            previous = fixture.song.idealMs[i];
            if (gap > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(gap));
            recorder.Add(clock.Now(), fixture.song.messages[i].bytes);
        }
        const double cpu = CpuSeconds(RUSAGE_THREAD) - cpuBefore;
        std::vector<int64_t> sent;
        for (const qz::RecordedMessage& m : recorder.Messages()) sent.push_back(m.time);
        bench::Require(sent.size() == fixture.song.messages.size(), "the naive scheduler lost messages");
        Figures figures = Measure(fixture.song, sent);
        figures.cpuPercent = 100.0 * cpu / MusicSeconds(fixture.song);
        Report(state, std::string("naive sleep per event, ") + LoadName(loaded), figures);
    }
}

// The stamps of each message mido's play() yields, then the processor time
// its play took, on the last line.
constexpr const char* kMidoScript =
    "import sys, time, mido\n"
    "song = mido.MidiFile(sys.argv[1])\n"
    "cpu = time.process_time()\n"
    "stamps = [time.monotonic_ns() for _ in song.play()]\n"
    "cpu = time.process_time() - cpu\n"
    "sys.stdout.write('\\n'.join(map(str, stamps)) + '\\ncpu %.6f\\n' % cpu)\n";

// Runs Debian's interpreter on the script with the song, by argument list;
// its output, or nothing when it did not run.
std::string RunMido(const std::string& song) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string script = kMidoScript;
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>("-c"), script.data(),
                               const_cast<char*>(song.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, kDebianPython, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    if (spawned == 0) ::waitpid(pid, &status, 0);
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? output : std::string();
}

void BM_Mido(benchmark::State& state, bool loaded) {
    const Fixture& fixture = SharedFixture();
    for (auto _ : state) {
        std::string output;
        {
            BackgroundLoad load(loaded);
            output = RunMido(fixture.path);
        }
        bench::Require(!output.empty(), "python3-mido did not run (is python3-mido installed for /usr/bin/python3?)");
        std::vector<int64_t> sent;
        double cpu = -1;
        size_t at = 0;
        while (at < output.size()) {
            const size_t end = std::min(output.find('\n', at), output.size());
            const std::string line = output.substr(at, end - at);
            if (line.rfind("cpu ", 0) == 0) {
                cpu = std::atof(line.c_str() + 4);
            } else if (!line.empty()) {
                sent.push_back(std::atoll(line.c_str()));
            }
            at = end + 1;
        }
        bench::Require(sent.size() == fixture.song.messages.size() && cpu >= 0, "python3-mido did not play every message");
        Figures figures = Measure(fixture.song, sent);
        figures.cpuPercent = 100.0 * cpu / MusicSeconds(fixture.song);
        Report(state, std::string("python3-mido play(), ") + LoadName(loaded), figures);
    }
}

void Register(const char* name, void (*run)(benchmark::State&, bool), bool loaded) {
    benchmark::RegisterBenchmark((std::string(name) + "/" + LoadName(loaded)).c_str(), run, loaded)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    for (bool loaded : {false, true}) {
        Register("BM_WakeFloor", BM_WakeFloor, loaded);
        Register("BM_Engine", BM_Engine, loaded);
        Register("BM_EngineNormalPolicy", BM_EngineNormalPolicy, loaded);
        Register("BM_NaiveSleepPerEvent", BM_NaiveSleepPerEvent, loaded);
        if (!Smoke()) Register("BM_Mido", BM_Mido, loaded);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
