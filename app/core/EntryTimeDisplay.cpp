#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Entry.h"
#include "foundation/SmallUtilities.h"
#include "foundation/Windows1252Text.h"

namespace kantibo {
namespace {

constexpr int32_t kTempoWithoutTempoEvent = 120;

}  // namespace

int32_t DisplayTempoFor(int32_t tempoBpm, int32_t timeSigDen) {
    const int32_t tempo = tempoBpm > 0 ? tempoBpm : kTempoWithoutTempoEvent;
    return static_cast<int32_t>(RoundHalfEven(static_cast<double>(tempo) * timeSigDen / 4.0));
}

double PlayProgressMaximum(int32_t measureCount, int32_t tempoBpm, int32_t timeSigNum, int32_t timeSigDen) {
    const double tempo = tempoBpm > 0 ? tempoBpm : kTempoWithoutTempoEvent;
    const double numerator = timeSigNum > 0 ? timeSigNum : 4;
    const double denominator = timeSigDen > 0 ? timeSigDen : 4;
    const double seconds = measureCount * numerator * 4.0 / denominator * 60.0 / tempo;
    return std::max(0.0, seconds - 1.0);
}

std::string TotalTimeTextFor(double maximum) {
    auto minutes = static_cast<int64_t>(std::floor(maximum / 60.0));
    int64_t seconds = RoundHalfEven(maximum - static_cast<double>(minutes) * 60.0);
    // 59.6 seconds round up to a whole minute, not to ":60".
    if (seconds >= 60) {
        minutes += 1;
        seconds -= 60;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
    return text;
}

void ShowTime(KantiboModule1& m, UiPort& ui) { ShowTime(m, ui, ui.SelectedPlayListRow()); }

void ShowTime(KantiboModule1& m, UiPort& ui, std::optional<PlayListRowKey> row) {
    SongFacts& song = m.song;
    if (song.TimeSigDen == 0) song.TimeSigDen = 4;
    song.DisplayTempo = DisplayTempoFor(song.TempoBpm, song.TimeSigDen);
    const double maximum = PlayProgressMaximum(song.MeasureCount, song.TempoBpm, song.TimeSigNum, song.TimeSigDen);
    ui.SetPlayProgress(0, maximum);
    m.player.TotalTimeText = TotalTimeTextFor(maximum);
    if (const std::optional<int> number = row ? ui.PlayListRowNumber(*row) : std::nullopt)
        m.player.ListPosText = std::to_string(*number) + "/" + std::to_string(ui.PlayListRowCount()) + "  ";
    const std::string text = m.player.ListPosText + "00:00" + " " + m.player.TotalTimeText;
    ui.SetTimeText(text, text.size() <= 16 ? 12 : 10);
}

PlayListRowDetails RowDetailsFor(const KantiboModule1& m) {
    PlayListRowDetails row;
    row.subItems.assign(12, std::string());
    row.subItems[5] = std::to_string(m.song.DisplayTempo);
    // As every other row of the list writes it ("2/4"), so the column reads
    // and sorts alike whichever way a row got its details.
    row.subItems[6] = std::to_string(m.song.TimeSigNum) + "/" + std::to_string(m.song.TimeSigDen);
    row.subItems[7] = m.song.KeyName;
    row.subItems[8] = Utf8FromWindows1252(m.song.CopyrightText);
    row.subItems[9] = m.song.HasMegaVoices ? "Yes" : "No";
    const bool formatOne = m.image.FileImage.contains(9) && m.image.FileImage.at(9) == 1;
    row.subItems[10] = formatOne ? "1" : "0";
    row.red = formatOne;
    if (m.file.IsStyle) {
        std::string variations;
        for (const std::string& marker : m.style.MarkerList)
            if (!marker.empty() && marker.find("Main") != std::string::npos) variations += marker.back();
        row.subItems[11] = Utf8FromWindows1252(variations);
    }
    return row;
}

}  // namespace kantibo
