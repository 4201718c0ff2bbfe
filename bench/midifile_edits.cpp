// Inserts and edits of the MIDI file library on large event lists:
//  - 100,000 notes inserted at random times into an empty file and into a
//    file of 1,000,000 events (queued, then merged once), beside 10,000 such
//    inserts each read back at once (one move of the list per insert), which
//    shows the cost the queue saves;
//  - 1,000 single deletes in the middle of 1,000,000 events;
//  - bulk edits over 1,000,000 events: quantise, transpose, velocity,
//    settle overlapping notes, shift, the velocity change of every note that
//    deletes half of them, and copy and paste of everything.
// Each prints its time and events (or inserts) a second.
//
// With KANTIBO_BENCH_SMOKE set every size is small, for CI.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "QZ_midifile.h"

namespace {

bool Smoke() { return std::getenv("KANTIBO_BENCH_SMOKE") != nullptr; }

struct Sizes {
    int32_t inserts;        // notes inserted at random times
    int32_t settledInserts; // notes inserted and read back one by one
    int32_t events;         // events of the large file (two per note)
    int32_t deletes;
};

Sizes BenchSizes() {
    if (Smoke()) return {1000, 200, 4000, 20};
    return {100000, 10000, 1000000, 1000};
}

// A song of notes (each with its note off) on sixteen channels, starting
// every 30 ticks, of random key and length (some overlap on one key), with
// velocities of 20 and 100 in turn.
MIDIFile* MakeSong(int32_t events, unsigned seed = 7) {
    MIDIFile* file = QZ_Init();
    QZ_ChangePPQN(file, 480);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> key(48, 72), length(20, 400), jitter(0, 29);
    for (int32_t i = 0; i < events / 2; ++i)
        QZ_InsertNote(file, i * 30 + jitter(random), length(random), key(random), i % 16, i % 2 ? 100 : 20);
    int32_t last = 0;
    QZ_GetLastTime(file, &last);  // merges the queued inserts
    return file;
}

std::vector<int32_t> RandomTimes(int32_t count, int32_t span, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> time(0, span);
    std::vector<int32_t> times(static_cast<size_t>(count));
    for (int32_t& t : times) t = time(random);
    return times;
}

void InsertRandomNotes(benchmark::State& state, int32_t listed, int32_t inserts, bool readEach) {
    const std::vector<int32_t> times = RandomTimes(inserts, std::max(listed, 2) / 2 * 30, 11);
    for (auto _ : state) {
        state.PauseTiming();
        MIDIFile* file = listed > 0 ? MakeSong(listed) : QZ_Init();
        if (listed == 0) QZ_ChangePPQN(file, 480);
        state.ResumeTiming();
        int32_t last = 0;
        for (int32_t t : times) {
            QZ_InsertNote(file, t, 120, 60, 0, 100);
            if (readEach) QZ_GetLastTime(file, &last);
        }
        QZ_GetLastTime(file, &last);
        benchmark::DoNotOptimize(last);
        state.PauseTiming();
        QZ_Free(file);
        state.ResumeTiming();
    }
    state.counters["inserts/s"] = benchmark::Counter(inserts, benchmark::Counter::kIsIterationInvariantRate);
}

void DeleteInTheMiddle(benchmark::State& state, int32_t events, int32_t deletes) {
    for (auto _ : state) {
        state.PauseTiming();
        MIDIFile* file = MakeSong(events);
        state.ResumeTiming();
        const int32_t id = events / 2;
        for (int32_t i = 0; i < deletes; ++i) {
            // A note off alone cannot be deleted: step on to the next note.
            for (int32_t at = id; QZ_DeleteEvent(file, at) == QZ_ERR_DELETE; ++at) {
            }
        }
        state.PauseTiming();
        QZ_Free(file);
        state.ResumeTiming();
    }
    state.counters["deletes/s"] = benchmark::Counter(deletes, benchmark::Counter::kIsIterationInvariantRate);
}

// Times one edit of a freshly made song whose events are all selected.
void BulkEdit(benchmark::State& state, int32_t events, const std::function<void(MIDIFile*)>& edit) {
    for (auto _ : state) {
        state.PauseTiming();
        MIDIFile* file = MakeSong(events);
        QZ_Select(file, -2);
        state.ResumeTiming();
        edit(file);
        state.PauseTiming();
        QZ_Free(file);
        state.ResumeTiming();
    }
    state.counters["events/s"] = benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char** argv) {
    const Sizes sizes = BenchSizes();
    const int iterations = Smoke() ? 1 : 3;
    auto configure = [&](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMillisecond)->Iterations(iterations);
    };
    const std::string insertsName = std::to_string(sizes.inserts);
    const std::string eventsName = std::to_string(sizes.events);

    configure(benchmark::RegisterBenchmark(("insert_random/" + insertsName + "_into_empty").c_str(),
                                           InsertRandomNotes, 0, sizes.inserts, false));
    configure(benchmark::RegisterBenchmark(
        ("insert_random/" + insertsName + "_into_" + eventsName).c_str(), InsertRandomNotes, sizes.events,
        sizes.inserts, false));
    configure(benchmark::RegisterBenchmark(
        ("insert_random_read_each/" + std::to_string(sizes.settledInserts) + "_into_" + eventsName).c_str(),
        InsertRandomNotes, sizes.events, sizes.settledInserts, true));
    configure(benchmark::RegisterBenchmark(
        ("delete_middle/" + std::to_string(sizes.deletes) + "_of_" + eventsName).c_str(), DeleteInTheMiddle,
        sizes.events, sizes.deletes));

    const std::vector<std::pair<std::string, std::function<void(MIDIFile*)>>> edits = {
        {"quantise", [](MIDIFile* f) { QZ_QuantisizeSelected(f, 16, true, true); }},
        {"transpose", [](MIDIFile* f) { QZ_TransposeSelected(f, 2); }},
        {"velocity_selected", [](MIDIFile* f) { QZ_ChangeVelocitySelected(f, 80, true); }},
        {"settle_overlaps", [](MIDIFile* f) { QZ_SettleOverlappingNotes(f, true); }},
        {"shift_selected", [](MIDIFile* f) { QZ_ShiftSelected(f, 17); }},
        // 2 % of 20 is 0: the notes of velocity 20 go.
        {"velocity_every_note_deleting_half", [](MIDIFile* f) { QZ_ChangeVelocity(f, -2, -1, -2, 2, true); }},
        {"copy_paste_all", [](MIDIFile* f) {
             QZ_Copy(f);
             int32_t last = 0;
             QZ_GetLastTime(f, &last);
             QZ_Paste(f, last + 480, false, -2);
         }},
    };
    for (const auto& [name, edit] : edits)
        configure(benchmark::RegisterBenchmark(("bulk/" + name + "/" + eventsName).c_str(), BulkEdit, sizes.events,
                                               edit));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
