// Load and save throughput of the MIDI file library on generated files of 1,
// 10 and 50 MB (format 0, and format 1 with 2, 8 and 16 tracks) and on the
// real songs of the planetblupi-music-midi package, side by side with libsmf
// and python3-mido on the same files. Prints MB/s of each and the ratios.
//
// With KANTIBO_BENCH_SMOKE set only the smallest file runs, without peers.

#include <benchmark/benchmark.h>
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
            const std::string name = std::to_string(megabytes) + "MB_format" + std::to_string(format) +
                                     (format == 1 ? "_" + std::to_string(tracks) + "tracks" : "");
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

void QzLoad(benchmark::State& state, const BenchFile& file) {
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        MIDIFile* midi = QZ_Init();
        if (QZ_Load(midi, file.path.c_str()) != QZ_ERR_NONE) state.SkipWithError("load failed");
        QZ_Free(midi);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Record(file, "QZ_midifile", true, state, total / static_cast<double>(state.iterations()));
}

void QzSave(benchmark::State& state, const BenchFile& file) {
    MIDIFile* midi = QZ_Init();
    QZ_Load(midi, file.path.c_str());
    const std::string out = (WorkFolder() / "qz_out.mid").string();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (QZ_Save(midi, out.c_str(), 0) != QZ_ERR_NONE) state.SkipWithError("save failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    QZ_Free(midi);
    Record(file, "QZ_midifile", false, state, total / static_cast<double>(state.iterations()));
}

#ifdef KANTIBO_HAVE_LIBSMF
void SilentLog(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

void SmfLoad(benchmark::State& state, const BenchFile& file) {
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        smf_t* smf = smf_load(file.path.c_str());
        if (!smf) state.SkipWithError("libsmf load failed");
        if (smf) smf_delete(smf);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Record(file, "libsmf", true, state, total / static_cast<double>(state.iterations()));
}

void SmfSave(benchmark::State& state, const BenchFile& file) {
    smf_t* smf = smf_load(file.path.c_str());
    if (!smf) {
        state.SkipWithError("libsmf load failed");
        return;
    }
    const std::string out = (WorkFolder() / "smf_out.mid").string();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (smf_save(smf, out.c_str()) != 0) state.SkipWithError("libsmf save failed");
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
    }
    smf_delete(smf);
    Record(file, "libsmf", false, state, total / static_cast<double>(state.iterations()));
}
#endif

// Debian's python3-mido, timed inside the interpreter (its start-up is not
// counted): one load and one save per run.
constexpr const char* kMidoScript =
    "import sys, time, mido\n"
    "t0 = time.perf_counter(); m = mido.MidiFile(sys.argv[1]); t1 = time.perf_counter()\n"
    "m.save(sys.argv[2]); t2 = time.perf_counter()\n"
    "print(t1 - t0, t2 - t1)\n";

bool MidoTimes(const BenchFile& file, double& load, double& save) {
    const fs::path script = WorkFolder() / "mido_time.py";
    if (!fs::exists(script)) std::ofstream(script) << kMidoScript;
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.path + "' '" +
                                (WorkFolder() / "mido_out.mid").string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    const bool read = std::fscanf(pipe, "%lf %lf", &load, &save) == 2;
    return ::pclose(pipe) == 0 && read;
}

void Mido(benchmark::State& state, const BenchFile& file) {
    for (auto _ : state) {
        double load = 0, save = 0;
        if (!MidoTimes(file, load, save)) {
            state.SkipWithError("python3-mido is not available");
            break;
        }
        state.SetIterationTime(load + save);
        Record(file, "python3-mido", true, state, load);
        Record(file, "python3-mido", false, state, save);
    }
}

void PrintTable() {
    std::printf("\n%-28s %10s %10s | %10s %10s | %10s %10s | %8s %8s | %8s %8s\n", "file (MB/s)", "QZ load",
                "QZ save", "smf load", "smf save", "mido load", "mido save", "x smf L", "x smf S", "x mido L",
                "x mido S");
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    for (const auto& [name, byLibrary] : Results()) {
        auto get = [&](const char* library) {
            auto found = byLibrary.find(library);
            return found == byLibrary.end() ? Throughputs{} : found->second;
        };
        const Throughputs qz = get("QZ_midifile"), smf = get("libsmf"), mido = get("python3-mido");
        std::printf("%-28s %10.1f %10.1f | %10.1f %10.1f | %10.2f %10.2f | %8.1f %8.1f | %8.0f %8.0f\n",
                    name.c_str(), qz.load, qz.save, smf.load, smf.save, mido.load, mido.save, ratio(qz.load, smf.load),
                    ratio(qz.save, smf.save), ratio(qz.load, mido.load), ratio(qz.save, mido.save));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
#ifdef KANTIBO_HAVE_LIBSMF
    g_log_set_default_handler(SilentLog, nullptr);
#endif
    for (const BenchFile& file : Files()) {
        // Large files run once: a single pass is seconds for the peers.
        const int iterations = file.megabytes > 5 ? 1 : 0;
        auto configure = [&](benchmark::internal::Benchmark* b) {
            b->UseManualTime()->Unit(benchmark::kMillisecond);
            if (iterations) b->Iterations(iterations);
        };
        configure(benchmark::RegisterBenchmark(("QZ_load/" + file.name).c_str(), QzLoad, file));
        configure(benchmark::RegisterBenchmark(("QZ_save/" + file.name).c_str(), QzSave, file));
        if (Smoke()) continue;
#ifdef KANTIBO_HAVE_LIBSMF
        configure(benchmark::RegisterBenchmark(("libsmf_load/" + file.name).c_str(), SmfLoad, file));
        configure(benchmark::RegisterBenchmark(("libsmf_save/" + file.name).c_str(), SmfSave, file));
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
