#include "playback/RowDetails.h"

#include "core/Entry.h"
#include "foundation/FileIo.h"
#include "foundation/ProgramFolder.h"
#include "foundation/SmallUtilities.h"
#include "foundation/TextCase.h"
#include "playback/FileKinds.h"
#include "voices/KeySignatureNames.h"

namespace kantibo {
namespace {

// The walk ends here with "failed": data ran out or a value outgrew the
// field the program keeps it in.
struct WalkFailed {};

constexpr int64_t kTrackLengthOffset = 18;
constexpr int64_t kLargest16Bit = 32767;
// A song plays at this tempo until its first tempo event.
constexpr int64_t kTempoBeforeTempoEvent = 120;

// The tempo as the row shows it: scaled to the beat of the time signature
// read so far, when there is one.
void SetTempo(FileDetails& d, int64_t bpm) {
    if (bpm > kLargest16Bit) throw WalkFailed{};
    d.TempoBpm = static_cast<int32_t>(bpm);
    if (d.TimeSigDen != 0) {
        const int64_t product = bpm * d.TimeSigDen;
        if (product > kLargest16Bit) throw WalkFailed{};
        d.DisplayTempo = static_cast<int32_t>(RoundHalfEven(static_cast<double>(product) / 4.0));
    } else {
        d.DisplayTempo = d.TempoBpm;
    }
}

class DetailsWalk {
public:
    DetailsWalk(std::span<const uint8_t> bytes, UiPort& ui, FileDetails& details)
        : bytes_(bytes), ui_(ui), d_(details) {}

    // "" or "failed". A file whose walk met no tempo event shows the tempo
    // it plays at, as its row does once the file is loaded.
    std::string Run() {
        const std::string result = Walk();
        if (result.empty() && !tempoRead_) SetTempo(d_, kTempoBeforeTempoEvent);
        return result;
    }

private:
    std::string Walk() {
        const int64_t trackLength = Be32(kTrackLengthOffset);
        if (trackLength > INT32_MAX) throw WalkFailed{};
        const int64_t end = trackLength + kTrackLengthOffset;
        int64_t c = 21;
        while (c < end) {
            ++c;
            ReadVlq(c);  // the delta time; its value is not needed
            ++c;
            const uint8_t b = At(c);
            if (b >= 0x80 && b <= 0xEF) {
                status_ = b;
                runningStatus_ = b;
                running_ = false;
            } else if (b >= 0xF0) {
                status_ = b;
                running_ = false;
            } else {
                status_ = runningStatus_;
                running_ = true;
            }

            if (status_ == 0xFF) {
                const uint8_t type = At(c + 1);
                if (type == 0x2F) return "";
                if (!Meta(type, c)) return "failed";
                c += 2 + dataLength_;
            } else if (status_ == 0xF0) {
                // A one-byte length, as the program has always read it.
                dataLength_ = At(c + 1);
                c += 1 + dataLength_;
            } else {
                if (running_) --c;
                if (!ChannelOrOther(c)) return "";
                c += dataLength_;
            }
        }
        return "";
    }

    uint8_t At(int64_t i) const {
        if (i < 0 || i >= static_cast<int64_t>(bytes_.size())) throw WalkFailed{};
        return bytes_[static_cast<size_t>(i)];
    }

    int64_t Be32(int64_t i) const {
        return (int64_t{At(i)} << 24) | (int64_t{At(i + 1)} << 16) | (int64_t{At(i + 2)} << 8) | At(i + 3);
    }

    // A variable-length quantity at c; c ends on its last byte.
    int64_t ReadVlq(int64_t& c) const {
        int64_t value = 0;
        while (true) {
            const uint8_t b = At(c);
            value = (value << 7) | (b & 0x7F);
            if (value > INT32_MAX) throw WalkFailed{};
            if (!(b & 0x80)) return value;
            ++c;
        }
    }

    // A meta event's text: its length is a variable-length quantity two
    // bytes after the status, and the cursor moves over the length's extra
    // bytes so that the text starts three bytes after it.
    std::string Text(int64_t& c) {
        int64_t lengthAt = c + 2;
        const int64_t length = ReadVlq(lengthAt);
        c = lengthAt - 2;
        dataLength_ = length;
        std::string text;
        const int64_t first = c + 3;
        const int64_t available = static_cast<int64_t>(bytes_.size()) - first;
        const int64_t taken = std::max<int64_t>(0, std::min(length, available));
        if (taken > 0) text.assign(reinterpret_cast<const char*>(bytes_.data() + first), static_cast<size_t>(taken));
        if (taken < length) {
            // A file cut short inside a text is damaged as a whole: it gets
            // the message loading gives it, not a report of an inner fault.
            ui_.ShowMessage(kCouldNotProcess);
            throw WalkFailed{};
        }
        return text;
    }

    bool Meta(uint8_t type, int64_t& c) {
        switch (type) {
        case 0x02: d_.CopyrightText = TextBeforeNul(Text(c)); return true;
        case 0x01: case 0x03: case 0x04: case 0x05: case 0x07: case 0x09: Text(c); return true;
        case 0x06: {
            std::string marker = Text(c);
            if (marker.find("Main") != std::string::npos) d_.MainMarkers.push_back(std::move(marker));
            return true;
        }
        case 0x00: dataLength_ = 2; return true;
        case 0x59:
            dataLength_ = 2;
            d_.KeyName = DetailsKeyName(At(c + 3));
            return true;
        case 0x7F: {
            int64_t lengthAt = c + 2;
            dataLength_ = ReadVlq(lengthAt);
            c = lengthAt - 2;
            return true;
        }
        case 0x20: case 0x21: dataLength_ = 1; return true;
        case 0x51: Tempo(c); return true;
        case 0x54: dataLength_ = 5; return true;
        case 0x58: {
            dataLength_ = 4;
            const uint8_t exponent = At(c + 4);
            if (exponent >= 15) throw WalkFailed{};
            d_.TimeSigDen = 1 << exponent;
            d_.TimeSigNum = At(c + 3);
            return true;
        }
        default: return false;
        }
    }

    void Tempo(int64_t c) {
        dataLength_ = 3;
        const int64_t v = (int64_t{At(c + 3)} << 16) | (int64_t{At(c + 4)} << 8) | At(c + 5);
        if (v == 0) throw WalkFailed{};
        SetTempo(d_, RoundHalfEven(60000000.0 / static_cast<double>(v)));
        tempoRead_ = true;
    }

    // A channel message or a stray status; false ends the walk (a song's
    // first note).
    bool ChannelOrOther(int64_t c) {
        switch (status_ >> 4) {
        case 0x8: case 0x9:
            if (!d_.IsStyle) return false;
            dataLength_ = 2;
            return true;
        case 0xB:
            dataLength_ = 2;
            if (!d_.HasMegaVoices && At(c + 1) == 0 && At(c + 2) == 8) d_.HasMegaVoices = true;
            return true;
        case 0xA: case 0xE: dataLength_ = 2; return true;
        case 0xC: case 0xD: dataLength_ = 1; return true;
        default: return true;  // 0xF1 to 0xFE: the previous event's length again
        }
    }

    std::span<const uint8_t> bytes_;
    UiPort& ui_;
    FileDetails& d_;
    int status_ = 0;
    int runningStatus_ = 0;
    bool running_ = false;
    int64_t dataLength_ = 0;
    bool tempoRead_ = false;
};

}  // namespace

std::string DetailsKeyName(uint8_t sharpsByte) {
    const int sharps = sharpsByte >= 128 ? sharpsByte - 256 : sharpsByte;
    for (const auto& key : kKeySignatureNames)
        if (key.sharps == sharps) return std::string(key.name);
    return "  ";
}

std::string ReadFileDetails(std::span<const uint8_t> bytes, const std::string& name, UiPort& ui,
                            FileDetails& details) {
    details = FileDetails{};
    details.IsStyle = IsStyleForDetails(name);
    std::string result;
    try {
        result = DetailsWalk(bytes, ui, details).Run();
    } catch (const WalkFailed&) {
        return "failed";
    }
    if (result.empty()) {
        details.StartsWithMT = bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'T';
        details.FormatByte = bytes.size() > 9 ? bytes[9] : 0;
    }
    return result;
}

std::string GetFileDetails(const std::string& path, UiPort& ui, FileDetails& details) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const std::exception&) {
        details = FileDetails{};
        details.IsStyle = IsStyleForDetails(FileNameOf(path));
        return "failed";
    }
    return ReadFileDetails(bytes, FileNameOf(path), ui, details);
}

}  // namespace kantibo
