// The FluidSynth output: a real song rendered offline through the engine
// (virtual clock, so it runs faster than real time) into a WAV file that
// lasts as long as the song and is not silent; and a clean refusal where
// the machine has no audio output.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "PlayFixtures.h"
#include "src/OutputFluidSynth.h"

namespace qz::test {
namespace {

using kantibo::test::TempFolder;

constexpr const char* kSong = "/usr/share/planetblupi/music/music004.mid";
constexpr int32_t kOpeningMs = 12000;
constexpr double kSampleRate = 44100.0;

// Device 0 is the offline synthesiser.
class OfflineSynthOutputs : public OutputProvider {
public:
    explicit OfflineSynthOutputs(FluidSynthInstrument& synth) : synth_(synth) {}
    std::vector<OutputPort> Ports() override { return {{0, "FluidSynth offline"}}; }
    uint32_t Open(int32_t id, std::unique_ptr<MidiOutput>& output) override {
        if (id != 0) return QZ_ERR_MIDI_DEVICE;
        output = synth_.OpenOutput();
        return QZ_ERR_NONE;
    }
    std::string LastOpenError() const override { return {}; }

private:
    FluidSynthInstrument& synth_;
};

// Renders the synthesiser's sound for every span the clock moves on.
class Renderer {
public:
    explicit Renderer(FluidSynthInstrument& synth) : synth_(synth) {}
    void Advance(int64_t from, int64_t to) {
        std::lock_guard lock(mutex_);
        const auto frames = static_cast<int>(FrameAt(to) - FrameAt(from));
        const size_t start = samples_.size();
        samples_.resize(start + 2 * static_cast<size_t>(frames));
        synth_.Render(samples_.data() + start, frames);
    }
    std::vector<int16_t> Samples() {
        std::lock_guard lock(mutex_);
        return samples_;
    }

private:
    static int64_t FrameAt(int64_t nanoseconds) {
        return std::llround(static_cast<double>(nanoseconds) * kSampleRate / 1e9);
    }
    FluidSynthInstrument& synth_;
    std::mutex mutex_;
    std::vector<int16_t> samples_;
};

void WriteLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWav(const std::string& path, const std::vector<int16_t>& stereo) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    WriteLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 2, 2);
    WriteLe(out, static_cast<uint32_t>(kSampleRate), 4);
    WriteLe(out, static_cast<uint32_t>(kSampleRate) * 4, 4);
    WriteLe(out, 4, 2);
    WriteLe(out, 16, 2);
    out.write("data", 4);
    WriteLe(out, dataBytes, 4);
    for (int16_t sample : stereo) WriteLe(out, static_cast<uint16_t>(sample), 2);
}

// Seconds of audio in a 16-bit stereo WAV file, from its header.
double WavSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[44] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const uint32_t rate = header[24] | header[25] << 8 | header[26] << 16 | static_cast<uint32_t>(header[27]) << 24;
    const uint32_t bytes = header[40] | header[41] << 8 | header[42] << 16 | static_cast<uint32_t>(header[43]) << 24;
    return rate ? static_cast<double>(bytes) / 4.0 / rate : 0.0;
}

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Keeps the events of the first `milliseconds` of the song, which then
// ends with them.
void KeepOpening(MIDIFile& file, int32_t milliseconds) {
    for (Mev* event : file.events)
        if (file.tempo.duration(0, event->time) > milliseconds) file.MarkForDeletion(event);
    file.SweepMarked();
    file.endOfTrackTime = 0;
}

TEST(PlayFluidSynthTest, RendersTheOpeningOfARealSongOfflineToWav) {
    if (!SoundFontPresent(kDefaultSoundFont) || !std::ifstream(kSong)) GTEST_SKIP() << "no SoundFont or song";
    std::string error;
    auto synth = FluidSynthInstrument::CreateOffline(kDefaultSoundFont, kSampleRate, error);
    ASSERT_TRUE(synth) << error;
    Renderer renderer(*synth);
    auto clock = std::make_shared<VirtualPlayClock>([&](int64_t from, int64_t to) { renderer.Advance(from, to); });
    UseOutputs(std::make_shared<OfflineSynthOutputs>(*synth));
    UsePlayClock(clock);

    QzFile file;
    ASSERT_EQ(QZ_Load(file, kSong), 0u);
    KeepOpening(*file.get(), kOpeningMs);
    const int32_t duration = QZ_Duration(file, 1);
    ASSERT_GT(duration, kOpeningMs - 2000);
    ASSERT_EQ(QZ_Play(file, 0, false), 0u);
    ASSERT_TRUE(WaitForEnd(file));
    UseOutputs(nullptr);
    UsePlayClock(nullptr);

    TempFolder folder;
    const std::string wav = folder.file("opening.wav");
    const std::vector<int16_t> samples = renderer.Samples();
    WriteWav(wav, samples);
    // The first message goes at once: the song's lead-in before it is not played.
    const int32_t leadIn = static_cast<int32_t>(file.get()->tempo.duration(0, file.get()->events.get(0)->time));
    EXPECT_NEAR(WavSeconds(wav), (duration - leadIn) / 1000.0, 0.01);
    EXPECT_GT(Rms(samples), 200.0) << "silent";
}

TEST(PlayFluidSynthTest, AudioOutputOpensOrSaysWhyNot) {
    if (!SoundFontPresent(kDefaultSoundFont)) GTEST_SKIP() << "no SoundFont";
    std::string error;
    auto synth = FluidSynthInstrument::CreateWithAudio(kDefaultSoundFont, error);
    if (synth) return;  // a machine with sound
    EXPECT_EQ(error.rfind("No sound device", 0), 0u) << error;
}

TEST(PlayFluidSynthTest, MissingSoundFontIsRefusedWithItsName) {
    std::string error;
    EXPECT_FALSE(FluidSynthInstrument::CreateOffline("/nonexistent/none.sf2", kSampleRate, error));
    EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos) << error;
}

}  // namespace
}  // namespace qz::test
