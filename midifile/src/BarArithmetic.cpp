// Bars, beats and ticks (all counted from 0) from the time signatures of the
// event list, and back.

#include <cstdint>

#include "MIDIFile.h"

namespace {

// The running state of a walk over the time signatures.
struct Meter {
    int64_t startTick = 0;   // where the current signature starts
    int64_t startBar = 0;    // the bar that starts there
    int64_t sixteenths = 16; // bar length in sixteenth notes
    int32_t numerator = 4;
    int32_t denominator = 4;
};

// A signature the arithmetic cannot divide by: a numerator of 0, or a
// denominator that is not 1 to 16.
bool Unusable(int32_t numerator, int32_t denominator) {
    return numerator <= 0 || denominator < 1 || denominator > 16;
}

// Takes in one time signature at its place: its bar under the meter so far,
// moved onto that bar's line when it is not on it.
void Advance(Meter& meter, qz::Mev& signature, int32_t resolution, bool& moved) {
    const int64_t time = signature.time;
    const int64_t bar = time == meter.startTick
                            ? meter.startBar
                            : (time - meter.startTick) * 4 / (meter.sixteenths * resolution) + meter.startBar;
    const int64_t barLine = meter.startTick + meter.sixteenths * (bar - meter.startBar) * resolution / 4;
    if (barLine != time) {
        signature.time = static_cast<int32_t>(barLine);
        moved = true;
    }
    // Counting on from the bar line, where the signature now stands, gives
    // every later conversion the same answer as this one.
    meter.startTick = barLine;
    meter.startBar = bar;
    meter.numerator = signature.timeSigNumerator();
    meter.denominator = signature.timeSigDenominator();
    meter.sixteenths = static_cast<int64_t>(meter.numerator) * 16 / meter.denominator;
}

}  // namespace

uint32_t MIDIFile::GetTaktBeatTickAt(int32_t time, int32_t startTick, int32_t startBar, int32_t numerator,
                                     int32_t denominator, int32_t& bar, int32_t& beat, int32_t& tick) const {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    if (numerator <= 0 || denominator <= 0) return QZ_ERR_INVALID_DENUM;
    const int64_t r = resolution();
    const int64_t beatLength = r * 4 / denominator;
    const int64_t barLength = r * numerator * 4 / denominator;
    if (beatLength <= 0 || barLength <= 0) return QZ_ERR_INVALID_DENUM;
    const int64_t relative = static_cast<int64_t>(time) - startTick;
    bar = static_cast<int32_t>(startBar + relative / barLength);
    beat = static_cast<int32_t>((relative / beatLength) % numerator);
    tick = static_cast<int32_t>(relative % beatLength);
    return QZ_ERR_NONE;
}

uint32_t MIDIFile::GetTaktBeatTick(int32_t time, int32_t& bar, int32_t& beat, int32_t& tick) {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    Meter meter;
    bool moved = false;
    uint32_t result = QZ_ERR_NONE;
    for (qz::Mev* event : events) {
        if (event->time > time) break;
        if (event->type != QZ_TIME_SIGNATURE) continue;
        if (Unusable(event->timeSigNumerator(), event->timeSigDenominator())) {
            result = QZ_ERR_INVALID_DENUM;
            break;
        }
        Advance(meter, *event, resolution(), moved);
    }
    if (moved) SortEvents();
    if (result != QZ_ERR_NONE) return result;
    return GetTaktBeatTickAt(time, static_cast<int32_t>(meter.startTick), static_cast<int32_t>(meter.startBar),
                             meter.numerator, meter.denominator, bar, beat, tick);
}

uint32_t MIDIFile::GetTimeFromTaktBeatTick(int32_t bar, int32_t beat, int32_t tick, int32_t& time) {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    Meter meter;
    bool moved = false;
    uint32_t result = QZ_ERR_NONE;
    for (qz::Mev* event : events) {
        if (event->type != QZ_TIME_SIGNATURE) continue;
        if (Unusable(event->timeSigNumerator(), event->timeSigDenominator())) {
            result = QZ_ERR_INVALID_DENUM;
            break;
        }
        Meter next = meter;
        Advance(next, *event, resolution(), moved);
        if (bar < next.startBar) break;
        meter = next;
    }
    if (moved) SortEvents();
    if (result != QZ_ERR_NONE) return result;
    const int64_t r = resolution();
    const int64_t value = meter.startTick + (bar - meter.startBar) * meter.sixteenths * r / 4 +
                          beat * (r * 4 / meter.denominator) + tick;
    time = static_cast<int32_t>(value);
    return QZ_ERR_NONE;
}

uint32_t MIDIFile::GetLastTime(int32_t& time) const {
    if (!hasResolution()) return QZ_ERR_NO_PPQN;
    if (events.empty()) return QZ_ERR_RANGE_EVENTLIST;
    time = events.last()->time;
    return QZ_ERR_NONE;
}
