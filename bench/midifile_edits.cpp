// Inserts and edits of the MIDI file library on large event lists:
//  - 100,000 notes inserted at random times into an empty file and into a
//    file of 1,000,000 events (queued, then merged once), beside 10,000 such
//    inserts each read back at once (one move of the list per insert), which
//    shows the cost the queue saves;
//  - 1,000 single deletes in the middle of 1,000,000 events;
//  - bulk edits over 1,000,000 events: quantise, transpose, velocity,
//    settle overlapping notes, shift, the velocity change of every note that
//    deletes half of them, and copy and paste of everything.
// Each prints its time and events (or inserts) a second, and checks that the
// edit it timed succeeded and changed the list as it should.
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

#include "BenchCheck.h"
#include "QzEventCount.h"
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
    std::uniform_int_distribution<int32_t> key(48, 72), length(20, 1000), jitter(0, 29);
    for (int32_t i = 0; i < events / 2; ++i)
        QZ_InsertNote(file, i * 30 + jitter(random), length(random), key(random), i % 16, i % 2 ? 100 : 20);
    int32_t last = 0;
    QZ_GetLastTime(file, &last);  // merges the queued inserts
    return file;
}

// What the checks look at: each event's time, type and first data bytes.
struct EventRow {
    int32_t time;
    uint32_t type;
    int32_t key;       // byte 1
    int32_t velocity;  // byte 2
};

std::vector<EventRow> Snapshot(MIDIFile* file) {
    std::vector<EventRow> rows;
    QZ_Rewind(file);
    int32_t id, channel, time;
    uint32_t type;
    while (QZ_ReadEvent(file, &id, &channel, &time, &type) == QZ_ERR_NONE) {
        unsigned char* bytes = nullptr;
        int32_t length = 0, at = 0;
        QZ_ReadEventData(file, id, &at, &bytes, &length);
        rows.push_back({time, type, length > 1 ? bytes[1] : -1, length > 2 ? bytes[2] : -1});
        QZ_Delete(bytes);
    }
    return rows;
}

template <typename Predicate>
int64_t CountIf(const std::vector<EventRow>& rows, Predicate predicate) {
    return std::count_if(rows.begin(), rows.end(), predicate);
}

bool IsNote(const EventRow& row) { return row.type == QZ_NOTE; }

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
        bench::Require(bench::EventCount(file) == int64_t{listed} + 2 * int64_t{inserts}, "inserted notes are missing");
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
            uint32_t result = QZ_ERR_DELETE;
            for (int32_t at = id; (result = QZ_DeleteEvent(file, at)) == QZ_ERR_DELETE; ++at) {
            }
            bench::Require(result == QZ_ERR_NONE, "QZ_DeleteEvent failed");
        }
        state.PauseTiming();
        bench::Require(bench::EventCount(file) == int64_t{events} - 2 * int64_t{deletes}, "the deletes did not take notes away");
        QZ_Free(file);
        state.ResumeTiming();
    }
    state.counters["deletes/s"] = benchmark::Counter(deletes, benchmark::Counter::kIsIterationInvariantRate);
}

// An edit of every selected event, and what it must have done, judged from
// the list before and after.
struct Edit {
    std::string name;
    std::function<uint32_t(MIDIFile*)> run;
    std::function<bool(const std::vector<EventRow>& before, const std::vector<EventRow>& after)> done;
};

// Times one edit of a freshly made song whose events are all selected.
void BulkEdit(benchmark::State& state, int32_t events, const Edit& edit) {
    for (auto _ : state) {
        state.PauseTiming();
        MIDIFile* file = MakeSong(events);
        QZ_Select(file, -2);
        const std::vector<EventRow> before = Snapshot(file);
        state.ResumeTiming();
        const uint32_t result = edit.run(file);
        state.PauseTiming();
        bench::Require(result == QZ_ERR_NONE, edit.name + " failed");
        bench::Require(edit.done(before, Snapshot(file)), edit.name + " did not change the events as it should");
        QZ_Free(file);
        state.ResumeTiming();
    }
    state.counters["events/s"] = benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate);
}

int64_t SumOfNotes(const std::vector<EventRow>& rows, int32_t EventRow::*field) {
    int64_t sum = 0;
    for (const EventRow& row : rows)
        if (IsNote(row)) sum += row.*field;
    return sum;
}

std::vector<Edit> Edits() {
    return {
        {"quantise", [](MIDIFile* f) { return QZ_QuantisizeSelected(f, 16, true, true); },
         [](const auto&, const auto& after) {
             // A sixteenth at 480 ticks a quarter note: 120 ticks.
             return CountIf(after, IsNote) > 0 &&
                    CountIf(after, [](const EventRow& r) { return IsNote(r) && r.time % 120 != 0; }) == 0;
         }},
        {"transpose", [](MIDIFile* f) { return QZ_TransposeSelected(f, 2); },
         [](const auto& before, const auto& after) {
             return CountIf(after, IsNote) == CountIf(before, IsNote) &&
                    SumOfNotes(after, &EventRow::key) == SumOfNotes(before, &EventRow::key) + 2 * CountIf(before, IsNote);
         }},
        {"velocity_selected", [](MIDIFile* f) { return QZ_ChangeVelocitySelected(f, 80, true); },
         [](const auto& before, const auto& after) {
             int64_t expected = 0;
             for (const EventRow& row : before)
                 if (IsNote(row)) expected += row.velocity * 80 / 100;
             return SumOfNotes(after, &EventRow::velocity) == expected;
         }},
        {"settle_overlaps", [](MIDIFile* f) { return QZ_SettleOverlappingNotes(f, true); },
         [](const auto& before, const auto& after) { return CountIf(after, IsNote) < CountIf(before, IsNote); }},
        {"shift_selected", [](MIDIFile* f) { return QZ_ShiftSelected(f, 17); },
         [](const auto& before, const auto& after) {
             return after.size() == before.size() && after.front().time == before.front().time + 17 &&
                    after.back().time == before.back().time + 17;
         }},
        // 2 % of 20 is 0: the notes of velocity 20 go with their note offs.
        {"velocity_every_note_deleting_half", [](MIDIFile* f) { return QZ_ChangeVelocity(f, -2, -1, -2, 2, true); },
         [](const auto& before, const auto& after) {
             const int64_t soft = CountIf(before, [](const EventRow& r) { return IsNote(r) && r.velocity == 20; });
             return soft > 0 && static_cast<int64_t>(after.size()) == static_cast<int64_t>(before.size()) - 2 * soft;
         }},
        {"copy_paste_all",
         [](MIDIFile* f) {
             if (const uint32_t copied = QZ_Copy(f); copied != QZ_ERR_NONE) return copied;
             int32_t last = 0;
             QZ_GetLastTime(f, &last);
             return QZ_Paste(f, last + 480, false, -2);
         },
         [](const auto& before, const auto& after) { return after.size() == 2 * before.size(); }},
    };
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

    for (const Edit& edit : Edits())
        configure(benchmark::RegisterBenchmark(("bulk/" + edit.name + "/" + eventsName).c_str(), BulkEdit,
                                               sizes.events, edit));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
