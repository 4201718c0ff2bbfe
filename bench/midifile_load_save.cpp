// Load and save throughput of the MIDI file library on generated files of 1,
// 10 and 50 MB (format 0, and format 1 with 2, 8 and 16 tracks) and on the
// real songs of the planetblupi-music-midi package, side by side with libsmf
// and python3-mido on the same files. Prints MB/s of each and the ratios.
//
// Peers run in a child process with a time budget each: libsmf's save slows
// down with the square of a track's length, so on the large files only a
// bound of its speed comes out. With KANTIBO_BENCH_SMOKE set only the
// smallest file runs, without peers.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchCheck.h"
#include "QzEventCount.h"
#include "QZ_midifile.h"
#include "midifile_generator.h"

#ifdef KANTIBO_HAVE_LIBSMF
#include <glib.h>
#include <smf.h>
#endif

namespace {

namespace fs = std::filesystem;

struct BenchFile {
    std::string name;
    std::string path;
    double megabytes = 0;
};

struct Throughputs {
    double load = 0, save = 0;  // MB/s
    bool failed = false;        // a peer that could not load or save the file
    // A peer that ran out of its time budget: the figure is an upper bound
    // of its speed (the file's size over the budget).
    bool loadAtMost = false, saveAtMost = false;
};

// Results per file and library, for the table printed at the end.
std::map<std::string, std::map<std::string, Throughputs>>& Results() {
    static std::map<std::string, std::map<std::string, Throughputs>> results;
    return results;
}

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }

fs::path WorkFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("kantibo-midifile-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::vector<BenchFile> Files() {
    std::vector<BenchFile> files;
    const std::vector<size_t> sizes = Smoke() ? std::vector<size_t>{1} : std::vector<size_t>{1, 10, 50};
    const std::vector<std::pair<int, int>> shapes =
        Smoke() ? std::vector<std::pair<int, int>>{{0, 1}}
                : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {1, 8}, {1, 16}};
    for (size_t megabytes : sizes) {
        for (auto [format, tracks] : shapes) {
            std::string name = std::to_string(megabytes);
            name.append("MB_format").append(std::to_string(format));
            if (format == 1) name.append("_").append(std::to_string(tracks)).append("tracks");
            const fs::path path = WorkFolder() / (name + ".mid");
            const auto bytes = bench::GenerateSong(megabytes << 20, format, tracks);
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
            files.push_back({name, path.string(), static_cast<double>(bytes.size()) / 1e6});
        }
    }
    if (Smoke()) return files;
    std::error_code error;
    std::vector<fs::path> songs;
    for (const auto& entry : fs::directory_iterator("/usr/share/planetblupi/music", error))
        if (entry.path().extension() == ".mid") songs.push_back(entry.path());
    std::sort(songs.begin(), songs.end());
    for (const fs::path& song : songs)
        files.push_back({"real_" + song.stem().string(), song.string(), static_cast<double>(fs::file_size(song)) / 1e6});
    return files;
}

void Record(const BenchFile& file, const std::string& library, bool load, benchmark::State& state, double seconds) {
    if (seconds <= 0) return;
    Throughputs& t = Results()[file.name][library];
    (load ? t.load : t.save) = file.megabytes / seconds;
    state.counters["MB/s"] = file.megabytes / seconds;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Warm figures are repeated runs in one process: the first run, which pays
// for fresh memory as the cold one does, is left out of the mean.
double WarmMean(const std::vector<double>& seconds) {
    const size_t skip = seconds.size() > 1 ? 1 : 0;
    double total = 0;
    for (size_t i = skip; i < seconds.size(); ++i) total += seconds[i];
    return total / static_cast<double>(seconds.size() - skip);
}

// Timed like the peers: making the file object and reading the file, not
// freeing it afterwards.
void QzLoad(benchmark::State& state, const BenchFile& file) {
    std::vector<double> runs;
    int64_t events = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        MIDIFile* midi = QZ_Init();
        const uint32_t result = QZ_Load(midi, file.path.c_str());
        const double seconds = Seconds(start);
        bench::Require(result == QZ_ERR_NONE, "QZ_Load failed on " + file.name);
        state.PauseTiming();
        const int64_t count = bench::EventCount(midi);
        bench::Require(count > 0 && (events < 0 || count == events), "QZ_Load read no events or different ones from " + file.name);
        events = count;
        state.ResumeTiming();
        QZ_Free(midi);
        state.SetIterationTime(seconds);
        runs.push_back(seconds);
    }
    state.counters["events"] = static_cast<double>(events);
    Record(file, "QZ_midifile", true, state, WarmMean(runs));
}

void QzSave(benchmark::State& state, const BenchFile& file) {
    MIDIFile* midi = QZ_Init();
    bench::Require(QZ_Load(midi, file.path.c_str()) == QZ_ERR_NONE, "QZ_Load failed on " + file.name);
    const std::string out = (WorkFolder() / "qz_out.mid").string();
    std::vector<double> runs;
    for (auto _ : state) {
        // Every library writes a new file, not one it replaces.
        fs::remove(out);
        const auto start = Clock::now();
        const uint32_t result = QZ_Save(midi, out.c_str(), 0);
        const double seconds = Seconds(start);
        bench::Require(result == QZ_ERR_NONE, "QZ_Save failed on " + file.name);
        state.SetIterationTime(seconds);
        runs.push_back(seconds);
    }
    // What was written reads back with every event. (A one-track save takes
    // what one track cannot hold out of the object itself, so the object and
    // the file hold as many.)
    MIDIFile* reread = QZ_Init();
    bench::Require(QZ_Load(reread, out.c_str()) == QZ_ERR_NONE, "the saved " + file.name + " does not load");
    bench::Require(bench::EventCount(reread) == bench::EventCount(midi), "the saved " + file.name + " lost events");
    QZ_Free(reread);
    QZ_Free(midi);
    Record(file, "QZ_midifile", false, state, WarmMean(runs));
}

// A peer's run in a child process with a time budget: libsmf slows down with
// the square of a track's length and python3-mido needs gigabytes for the
// large files. The child prints "load <seconds>" and "save <seconds>" as it
// goes; what it did not print in time counts as the whole budget spent.
struct PeerTimes {
    double load = -1, save = -1;
    bool failed = false;  // ended with a failure of its own, not over the budget
};

PeerTimes ReadPeerTimes(int fd, int budgetSeconds, pid_t child) {
    PeerTimes times;
    std::string output;
    const auto deadline = Clock::now() + std::chrono::seconds(budgetSeconds);
    bool overBudget = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            ::kill(child, SIGKILL);
            overBudget = true;
            break;
        }
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::sscanf(output.c_str(), "load %lf save %lf", &times.load, &times.save);
    times.failed = !overBudget && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return times;
}

void RecordPeer(benchmark::State& state, const BenchFile& file, const std::string& library, const PeerTimes& times,
                int budgetSeconds) {
    Throughputs& t = Results()[file.name][library];
    if (times.failed) {
        t.failed = true;
        state.SetIterationTime(1);
        state.SetLabel("failed");
        return;
    }
    t.loadAtMost = times.load < 0;
    t.saveAtMost = times.save < 0;
    t.load = file.megabytes / (t.loadAtMost ? budgetSeconds : times.load);
    t.save = file.megabytes / (t.saveAtMost ? budgetSeconds : times.save);
    state.SetIterationTime((t.loadAtMost ? budgetSeconds : times.load) + (t.saveAtMost ? budgetSeconds : times.save));
    state.counters["load MB/s"] = t.load;
    state.counters["save MB/s"] = t.save;
    if (t.loadAtMost || t.saveAtMost) state.SetLabel("over the time budget");
}

// Runs `child` in a fresh process, which writes its times to the descriptor
// it is given and exits, and records those times.
template <typename Child>
void TimeInChild(benchmark::State& state, const BenchFile& file, const std::string& library, int budgetSeconds,
                 Child child) {
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            bench::Fail("no pipe");
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            child(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        RecordPeer(state, file, library, ReadPeerTimes(pipeFds[0], budgetSeconds, pid), budgetSeconds);
    }
}

constexpr int kSmfBudgetSeconds = 20;
constexpr int kMidoBudgetSeconds = 150;

// The library in a fresh child as well, timed the way the peers are: one
// load into fresh memory and one save to a new file. Loading is mostly the
// kernel handing out zeroed pages then, which repeated loads in one process
// (QZ_load above) no longer pay.
constexpr int kColdBudgetSeconds = 60;

void QzColdChild(const BenchFile& file, int fd) {
    auto start = Clock::now();
    MIDIFile* midi = QZ_Init();
    if (QZ_Load(midi, file.path.c_str()) != QZ_ERR_NONE) ::_exit(1);
    dprintf(fd, "load %.9f ", Seconds(start));
    const fs::path out = WorkFolder() / "qz_cold_out.mid";
    std::error_code error;
    fs::remove(out, error);
    start = Clock::now();
    if (QZ_Save(midi, out.c_str(), 0) != QZ_ERR_NONE) ::_exit(1);
    dprintf(fd, "save %.9f ", Seconds(start));
    ::_exit(0);
}

void QzCold(benchmark::State& state, const BenchFile& file) {
    TimeInChild(state, file, "QZ_midifile cold", kColdBudgetSeconds, [&](int fd) { QzColdChild(file, fd); });
    const Throughputs& t = Results()[file.name]["QZ_midifile cold"];
    bench::Require(!t.failed, "QZ_Load or QZ_Save failed on " + file.name + " in a fresh process");
    bench::Require(!t.loadAtMost && !t.saveAtMost, "QZ_Load and QZ_Save ran out of time on " + file.name);
}

#ifdef KANTIBO_HAVE_LIBSMF
void SilentLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void SmfChild(const BenchFile& file, int fd) {
    g_log_set_default_handler(SilentLog, nullptr);
    auto start = Clock::now();
    smf_t* smf = smf_load(file.path.c_str());
    if (!smf) ::_exit(1);
    dprintf(fd, "load %.9f ", Seconds(start));
    const fs::path out = WorkFolder() / "smf_out.mid";
    std::error_code error;
    fs::remove(out, error);
    start = Clock::now();
    if (smf_save(smf, out.c_str()) != 0) ::_exit(1);
    dprintf(fd, "save %.9f ", Seconds(start));
    ::_exit(0);
}

void Smf(benchmark::State& state, const BenchFile& file) {
    TimeInChild(state, file, "libsmf", kSmfBudgetSeconds, [&](int fd) { SmfChild(file, fd); });
}
#endif

// Debian's python3-mido, timed inside the interpreter (its start-up is not
// counted): one load and one save.
constexpr const char* kMidoScript =
    "import sys, time, mido\n"
    "t0 = time.perf_counter(); m = mido.MidiFile(sys.argv[1]); t1 = time.perf_counter()\n"
    "print('load', t1 - t0, end=' ', flush=True)\n"
    "m.save(sys.argv[2]); t2 = time.perf_counter()\n"
    "print('save', t2 - t1, flush=True)\n";

void Mido(benchmark::State& state, const BenchFile& file) {
    const fs::path script = WorkFolder() / "mido_time.py";
    if (!fs::exists(script)) std::ofstream(script) << kMidoScript;
    const std::string out = (WorkFolder() / "mido_out.mid").string();
    for (auto _ : state) {
        std::error_code error;
        fs::remove(out, error);
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            bench::Fail("no pipe");
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            ::dup2(pipeFds[1], STDOUT_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDERR_FILENO);
            ::execl("/usr/bin/python3", "python3", script.c_str(), file.path.c_str(), out.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        const PeerTimes times = ReadPeerTimes(pipeFds[0], kMidoBudgetSeconds, child);
        bench::Require(!times.failed || fs::exists("/usr/lib/python3/dist-packages/mido"),
                       "python3-mido is not installed for /usr/bin/python3");
        RecordPeer(state, file, "python3-mido", times, kMidoBudgetSeconds);
    }
}

// A peer's figure: a measurement, "<" and a bound when it ran out of its
// time budget, or "fail".
std::string Figure(const Throughputs& t, bool load) {
    if (t.failed) return "fail";
    const double value = load ? t.load : t.save;
    if (value <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%s%.2f", (load ? t.loadAtMost : t.saveAtMost) ? "<" : "", value);
    return text;
}

// How many times faster our cold figure is; ">" when the peer's is a bound.
std::string Ratio(double ours, const Throughputs& peer, bool load) {
    const double theirs = load ? peer.load : peer.save;
    if (peer.failed || theirs <= 0 || ours <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%s%.0f", (load ? peer.loadAtMost : peer.saveAtMost) ? ">" : "", ours / theirs);
    return text;
}

void PrintTable() {
    std::printf("\nMB/s. QZ cold: one load and one save in a fresh process, the way every peer is timed; the\n"
                "ratios are cold against the peers. \"<\" marks a peer that ran out of its time budget (libsmf\n"
                "%d s, mido %d s): its figure is then a bound, and \">\" the ratio. QZ warm: the mean of\n"
                "repeated loads in one process after the first, for reference only.\n",
                kSmfBudgetSeconds, kMidoBudgetSeconds);
    std::printf("%-22s %8s %8s | %8s %8s | %8s %8s | %7s %7s | %7s %7s | %8s\n", "file", "QZ cold L", "QZ cold S",
                "smf L", "smf S", "mido L", "mido S", "x smf L", "x smf S", "x mido L", "x mido S", "QZ warm L");
    for (const auto& [name, byLibrary] : Results()) {
        auto get = [&](const char* library) {
            auto found = byLibrary.find(library);
            return found == byLibrary.end() ? Throughputs{} : found->second;
        };
        const Throughputs warm = get("QZ_midifile"), qz = get("QZ_midifile cold"), smf = get("libsmf"),
                          mido = get("python3-mido");
        std::printf("%-22s %8.1f %8.1f | %8s %8s | %8s %8s | %7s %7s | %7s %7s | %8.1f\n", name.c_str(), qz.load,
                    qz.save, Figure(smf, true).c_str(), Figure(smf, false).c_str(), Figure(mido, true).c_str(),
                    Figure(mido, false).c_str(), Ratio(qz.load, smf, true).c_str(), Ratio(qz.save, smf, false).c_str(),
                    Ratio(qz.load, mido, true).c_str(), Ratio(qz.save, mido, false).c_str(), warm.load);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const BenchFile& file : Files()) {
        // Large files run a fixed few times: warm figures need repeats.
        const int iterations = file.megabytes > 5 ? 3 : 0;
        auto configure = [&](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Unit(benchmark::kMillisecond);
            if (iterations) b->Iterations(iterations);
        };
        configure(benchmark::RegisterBenchmark(("QZ_load/" + file.name).c_str(), QzLoad, file));
        configure(benchmark::RegisterBenchmark(("QZ_save/" + file.name).c_str(), QzSave, file));
        if (Smoke()) continue;
        benchmark::RegisterBenchmark(("QZ_cold/" + file.name).c_str(), QzCold, file)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
#ifdef KANTIBO_HAVE_LIBSMF
        benchmark::RegisterBenchmark(("libsmf/" + file.name).c_str(), Smf, file)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
#endif
        benchmark::RegisterBenchmark(("mido/" + file.name).c_str(), Mido, file)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!Smoke()) PrintTable();
    std::error_code error;
    fs::remove_all(WorkFolder(), error);
    return 0;
}
