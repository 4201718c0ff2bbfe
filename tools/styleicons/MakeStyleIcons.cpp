// Draws the program's style icons: one small bitmap per icon id, coloured by
// a style family, with the family's glyph and the id written under it; also
// NoIcon.bmp, the icon list IconList.dat (id, "," and a descriptive file
// name) and a Qt resource file that carries the bitmaps under ":/icons/<id>".
//
//   make_style_icons <icon folder> <program folder>
//
// Everything is drawn here from simple shapes and a 5x7 digit font, so the
// output is the same on every machine.

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <cstdio>
#include <tuple>
#include <set>
#include <string>
#include <vector>

namespace {

// Every icon is 39 pixels wide; 36 is the usual height, but DrawIcon takes the height as a
// parameter, so one icon can be shorter.
constexpr int kWidth = 39;
constexpr int kHeight = 36;

// A 24-bit colour. operator< orders colours channel by channel so that BitmapFile can use them as
// std::map keys when it builds a palette.
struct Rgb {
    uint8_t r, g, b;
    bool operator<(const Rgb& o) const { return std::tie(r, g, b) < std::tie(o.r, o.g, o.b); }
    bool operator==(const Rgb& o) const = default;
};

// A row-major pixel grid that starts out white. DrawIcon changes height and reassigns pixels
// afterwards, so Set and Get use the fields rather than the constants.
struct Picture {
    int width = kWidth;
    int height = kHeight;
    std::vector<Rgb> pixels = std::vector<Rgb>(kWidth * kHeight, Rgb{255, 255, 255});
    void Set(int x, int y, Rgb c) {
        // Points outside the picture are dropped silently, so shapes may spill over the edges
        // without any bounds checks by the caller.
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y * width + x)] = c;
    }
    // Unlike Set, Get does no clipping, so callers must pass coordinates inside the picture.
    Rgb Get(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// ---- shapes -------------------------------------------------------------

void FillRect(Picture& p, int x0, int y0, int x1, int y1, Rgb c) {
    // Both corners are inclusive. FillRect(p, 1, 1, 2, 2, c) sets four pixels, and an inverted
    // rectangle sets none.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.Set(x, y, c);
}

// Tests the centre of every pixel in the picture against the normalised ellipse equation. With cx
// = 19.5 and width 39, the ellipse sits exactly in the middle, because pixel x covers x to x + 1.
void FillEllipse(Picture& p, double cx, double cy, double rx, double ry, Rgb c) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Pixel (19, 14) against centre (19.5, 14) with radius 10 gives dx = 0 and dy = 0.05,
            // which is well inside the ellipse.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) p.Set(x, y, c);
        }
}

void Line(Picture& p, int x0, int y0, int x1, int y1, Rgb c, int thick = 1) {
    // Takes one step per pixel along the longer axis, so the line has no gaps. A zero-length line
    // still stamps one square.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        // Each point stamps a thick-by-thick square that grows right and down from the point, so
        // thick lines lean toward +x and +y.
        FillRect(p, x, y, x + thick - 1, y + thick - 1, c);
    }
}

// Even-odd fill of a closed polygon.
void FillPolygon(Picture& p, const std::vector<std::pair<double, double>>& pts, Rgb c) {
    // Casts a ray to the right from each pixel centre and flips inside at every edge it crosses. j
    // trails i, so the closing edge from the last point back to the first is included.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto [xi, yi] = pts[i];
                const auto [xj, yj] = pts[j];
                // The first test makes sure yi and yj differ before the division runs, because &&
                // short-circuits. The second finds where the edge meets the ray's row.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
            }
            if (inside) p.Set(x, y, c);
        }
}

// Builds 2 * points vertices spaced pi/points apart, alternating outer and inner radii. It starts
// straight up, at angle -pi/2, so the first tip points to the top.
std::vector<std::pair<double, double>> Star(double cx, double cy, double outer, double inner, int points) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// ---- glyphs: one per style family, drawn in the upper 26 rows -----------

void Note(Picture& p, int x, int y, Rgb c) {  // a quaver head at (x, y) with its stem
    // The head is an ellipse centred at (x, y). The stem is two pixels wide and rises 12 rows from
    // just right of the head's centre.
    FillEllipse(p, x, y, 3.6, 2.8, c);
    Line(p, x + 2, y - 12, x + 2, y - 1, c, 2);
}

using Glyph = void (*)(Picture&, Rgb);

// Entry i is the glyph for kFamilies[i]; main indexes both arrays with the same family number.
const std::array<Glyph, 20> kGlyphs{{
    [](Picture& p, Rgb c) {  // a single note
        Note(p, 17, 19, c);
        Line(p, 19, 7, 25, 11, c, 2);
    },
    [](Picture& p, Rgb c) {  // a lightning bolt
        FillPolygon(p, {{22, 3}, {12, 15}, {18, 15}, {14, 25}, {27, 11}, {20, 11}}, c);
    },
    [](Picture& p, Rgb c) {  // a heart
        FillEllipse(p, 15, 10, 5, 5, c);
        FillEllipse(p, 24, 10, 5, 5, c);
        FillPolygon(p, {{10.2, 11.5}, {28.8, 11.5}, {19.5, 24}}, c);
    },
    [](Picture& p, Rgb c) { FillPolygon(p, Star(19.5, 14, 11, 4.5, 5), c); },  // a star
    [](Picture& p, Rgb c) {  // a mirror ball
        FillEllipse(p, 19.5, 14, 10, 10, c);
        for (int y = 5; y < 24; ++y)
            for (int x = 10; x < 30; ++x)
                if ((x % 4 == 0 || y % 4 == 0) && p.Get(x, y) == c) p.Set(x, y, Rgb{255, 255, 255});
    },
    [](Picture& p, Rgb c) {  // two notes joined by a beam
        Note(p, 12, 20, c);
        Note(p, 25, 20, c);
        Line(p, 14, 7, 27, 7, c, 3);
    },
    [](Picture& p, Rgb c) {  // a saxophone-like curve
        Line(p, 24, 3, 24, 18, c, 3);
        FillEllipse(p, 18, 19, 7, 5, c);
        FillPolygon(p, {{11, 14}, {17, 10}, {17, 16}}, c);
    },
    [](Picture& p, Rgb c) {  // maracas
        FillEllipse(p, 13, 9, 5, 6, c);
        FillEllipse(p, 26, 9, 5, 6, c);
        Line(p, 14, 14, 17, 24, c, 2);
        Line(p, 25, 14, 22, 24, c, 2);
    },
    [](Picture& p, Rgb c) {  // a hat
        FillRect(p, 13, 6, 26, 17, c);
        FillEllipse(p, 19.5, 18, 14, 4, c);
    },
    [](Picture& p, Rgb c) {  // a dancing couple's circle
        FillEllipse(p, 19.5, 14, 10, 10, c);
        FillEllipse(p, 19.5, 14, 6, 6, Rgb{255, 255, 255});
        FillEllipse(p, 19.5, 14, 2.5, 2.5, c);
    },
    [](Picture& p, Rgb c) {  // a microphone
        FillEllipse(p, 19.5, 8, 5, 5, c);
        Line(p, 19, 12, 19, 22, c, 2);
        FillRect(p, 14, 23, 25, 24, c);
    },
    [](Picture& p, Rgb c) {  // a film strip
        FillRect(p, 9, 5, 30, 23, c);
        for (int x = 11; x <= 27; x += 4) {
            FillRect(p, x, 6, x + 1, 7, Rgb{255, 255, 255});
            FillRect(p, x, 21, x + 1, 22, Rgb{255, 255, 255});
        }
        FillRect(p, 12, 10, 27, 18, Rgb{255, 255, 255});
    },
    [](Picture& p, Rgb c) {  // organ pipes
        // Pipe tops step down by 4 rows per step away from the middle pipe (i == 2), which gives a
        // peaked row of pipes. All pipes end on row 24.
        for (int i = 0; i < 5; ++i) FillRect(p, 9 + i * 5, 4 + std::abs(2 - i) * 4, 12 + i * 5, 24, c);
    },
    [](Picture& p, Rgb c) {  // piano keys
        FillRect(p, 7, 5, 32, 24, Rgb{255, 255, 255});
        for (int x = 7; x <= 32; x += 5) Line(p, x, 5, x, 24, c);
        Line(p, 7, 5, 32, 5, c);
        Line(p, 7, 24, 32, 24, c);
        for (int x : {10, 15, 25, 30}) FillRect(p, x, 5, x + 2, 15, c);
    },
    [](Picture& p, Rgb c) {  // a guitar
        FillEllipse(p, 15, 18, 6, 6, c);
        FillEllipse(p, 20, 13, 4.5, 4.5, c);
        Line(p, 21, 12, 30, 3, c, 2);
        FillEllipse(p, 15, 18, 1.8, 1.8, Rgb{255, 255, 255});
    },
    [](Picture& p, Rgb c) {  // a globe
        FillEllipse(p, 19.5, 14, 10, 10, c);
        FillEllipse(p, 19.5, 14, 4, 10, Rgb{255, 255, 255});
        FillEllipse(p, 19.5, 14, 2.5, 9, c);
        Line(p, 10, 14, 29, 14, Rgb{255, 255, 255});
    },
    [](Picture& p, Rgb c) {  // a flag
        Line(p, 11, 3, 11, 25, c, 2);
        FillPolygon(p, {{13, 4}, {30, 8}, {13, 14}}, c);
    },
    [](Picture& p, Rgb c) {  // three beats
        for (int i = 0; i < 3; ++i) FillEllipse(p, 11 + i * 8.5, 14 + (i == 0 ? -4 : 2), 3.5, 3.5, c);
    },
    [](Picture& p, Rgb c) {  // a sun
        FillEllipse(p, 19.5, 14, 6, 6, c);
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            Line(p, static_cast<int>(19.5 + 8 * std::cos(a)), static_cast<int>(14 + 8 * std::sin(a)),
                 static_cast<int>(19.5 + 11 * std::cos(a)), static_cast<int>(14 + 11 * std::sin(a)), c, 2);
        }
    },
    [](Picture& p, Rgb c) {  // a tree
        FillPolygon(p, {{19.5, 2}, {9, 20}, {30, 20}}, c);
        FillRect(p, 18, 20, 21, 25, c);
    },
}};

// Pairs a file-name word with the colour used for the border and glyph, and a tinted version of it
// for the background.
struct Family {
    const char* name;  // file-name form: words joined by "_"
    Rgb colour;
};

const std::array<Family, 20> kFamilies{{
    {"Pop", {200, 30, 40}},          {"Rock", {120, 20, 20}},        {"Ballad", {210, 80, 150}},
    {"Dance", {170, 30, 170}},       {"Disco", {100, 40, 160}},      {"Swing", {190, 140, 0}},
    {"Jazz", {120, 70, 30}},         {"Latin", {230, 110, 0}},       {"Country", {160, 110, 60}},
    {"Ballroom", {0, 130, 130}},     {"Entertainer", {30, 40, 130}}, {"Movie_Show", {90, 90, 90}},
    {"Organ", {110, 120, 20}},       {"Piano", {40, 40, 40}},        {"Guitar", {150, 70, 40}},
    {"World", {20, 140, 60}},        {"March", {20, 80, 190}},       {"Waltz", {40, 140, 210}},
    {"Children", {200, 170, 0}},     {"Seasonal", {10, 100, 40}},
}};

// main picks a variant by the icon number modulo 10, so S123 gets "Bright".
const std::array<const char*, 10> kVariants{
    "Classic", "Modern", "Slow", "Bright", "Soft", "Power", "Groove", "Party", "Acoustic", "Big_Band",
};

// ---- the id, in a 5x7 font ---------------------------------------------

const std::map<char, std::array<const char*, 7>> kFont{
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

void Text(Picture& p, const std::string& text, int top, Rgb c) {
    const int width = static_cast<int>(text.size()) * 6 - 1;
    int x = (p.width - width) / 2;
    for (char ch : text) {
        const auto& rows = kFont.at(ch);
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                if (rows[static_cast<size_t>(r)][k] == '#') p.Set(x + k, top + r, c);
        x += 6;
    }
}

Rgb Tint(Rgb c) {  // the family colour mixed with white
    // Moves each channel four fifths of the way toward 255, in int arithmetic after promotion. For
    // example, 200 becomes 200 + 55*4/5 = 244.
    auto mix = [](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * 4 / 5); };
    return {mix(c.r), mix(c.g), mix(c.b)};
}

// Drawing order matters. The tinted background comes first, then the glyph, then a white label
// strip over rows height-10 to height-2, then the black id inside that strip (rows height-9 to
// height-3). The one-pixel family-colour border comes last so that nothing covers it.
Picture DrawIcon(const std::string& id, const Family& family, Glyph glyph, int height) {
    Picture p;
    p.height = height;
    p.pixels.assign(static_cast<size_t>(kWidth * height), Tint(family.colour));
    glyph(p, family.colour);
    FillRect(p, 1, height - 10, kWidth - 2, height - 2, Rgb{255, 255, 255});
    Text(p, id, height - 9, Rgb{0, 0, 0});
    for (int x = 0; x < kWidth; ++x) p.Set(x, 0, family.colour), p.Set(x, height - 1, family.colour);
    for (int y = 0; y < height; ++y) p.Set(0, y, family.colour), p.Set(kWidth - 1, y, family.colour);
    return p;
}

// The image is kHeight tall and uses three colours: a light grey background and a grey ring
// crossed by a thick diagonal stroke.
Picture DrawNoIcon() {
    Picture p;
    const Rgb grey{128, 128, 128};
    p.pixels.assign(static_cast<size_t>(kWidth * kHeight), Rgb{236, 236, 236});
    FillEllipse(p, 19.5, 18, 13, 13, grey);
    FillEllipse(p, 19.5, 18, 10, 10, Rgb{236, 236, 236});
    Line(p, 11, 26, 27, 9, grey, 3);
    return p;
}

// ---- bitmap files ------------------------------------------------------

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    // Writes the value little-endian, low byte first, as the bitmap headers require. Only the low
    // 16 bits are kept.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Builds a little-endian 32-bit value out of two 16-bit halves.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An uncompressed bitmap of 4, 8 (with a colour table) or 24 bits per pixel.
std::vector<uint8_t> BitmapFile(const Picture& p, int bits) {
    // For 4 and 8 bits, the palette holds the distinct colours in the order they first appear
    // (row-major from the top left). If there are more than 2^bits colours, the function throws,
    // and main reports the error and exits with 1. Otherwise the palette is padded with black to
    // exactly 2^bits entries.
    std::vector<Rgb> palette;
    std::map<Rgb, int> index;
    if (bits != 24) {
        for (const Rgb& c : p.pixels)
            if (!index.contains(c)) {
                index[c] = static_cast<int>(palette.size());
                palette.push_back(c);
            }
        if (palette.size() > (1u << bits)) throw std::runtime_error("too many colours for the bit depth");
        palette.resize(1u << bits, Rgb{0, 0, 0});
    }
    // Each row is padded to a multiple of 4 bytes. For width 39 that gives 20 bytes at 4 bits, 40
    // bytes at 8 bits and 120 bytes at 24 bits.
    const uint32_t rowBytes = ((static_cast<uint32_t>(p.width) * bits + 31) / 32) * 4;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(p.height);
    // The pixel data comes after the 14-byte file header, the 40-byte info header and the palette
    // at 4 bytes per entry. At 8 bits that is 14 + 40 + 1024 = 1078.
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(p.width));
    // A positive height tells readers that the rows are stored bottom-up, which matches the loop
    // below.
    Put32(out, static_cast<uint32_t>(p.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageBytes);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(palette.size()));
    Put32(out, 0);
    // Each palette entry is stored as blue, green, red and then a zero byte.
    for (const Rgb& c : palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
    for (int y = p.height - 1; y >= 0; --y) {  // bottom row first
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < p.width; ++x) {
            const Rgb c = p.Get(x, y);
            if (bits == 24) {
                row[static_cast<size_t>(x * 3)] = c.b;
                row[static_cast<size_t>(x * 3 + 1)] = c.g;
                row[static_cast<size_t>(x * 3 + 2)] = c.r;
            } else if (bits == 8) {
                row[static_cast<size_t>(x)] = static_cast<uint8_t>(index[c]);
            } else {
                // Two pixels share a byte, with the even x in the high nibble. The row starts
                // zeroed, so the OR fills each nibble exactly once.
                row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(index[c] << (x % 2 == 0 ? 4 : 0));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream's state after the write reports both a failure to open and a failed write as
    // false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// ---- which icons exist --------------------------------------------------

// The S numbers that have no icon.
const std::vector<std::pair<int, int>> kAbsentS{
    {443, 443}, {801, 804}, {809, 810}, {820, 821}, {824, 824}, {879, 879}, {891, 891}, {895, 895},
    {897, 898}, {915, 916}, {918, 927}, {930, 930}, {933, 935}, {938, 940}, {951, 989},
};

// Produces T001 to T072 first, then every S000 to S999 that falls outside kAbsentS. The absent
// ranges cover 73 numbers, so the result has 72 + 927 = 999 ids. Each id is four characters, which
// fits the 8-byte buffer.
std::vector<std::string> IconIds() {
    std::vector<std::string> ids;
    char buffer[8];
    for (int n = 1; n <= 72; ++n) {
        std::snprintf(buffer, sizeof buffer, "T%03d", n);
        ids.emplace_back(buffer);
    }
    for (int n = 0; n <= 999; ++n) {
        bool absent = false;
        for (auto [from, to] : kAbsentS) absent = absent || (n >= from && n <= to);
        if (absent) continue;
        std::snprintf(buffer, sizeof buffer, "S%03d", n);
        ids.emplace_back(buffer);
    }
    return ids;
}

const std::set<std::string> kFourBit{"S838", "S839", "S840", "S841", "S842", "S843",
                                     "S844", "S845", "S846", "S847", "T001", "T002"};
const std::set<std::string> kTrueColour{"S003", "S024", "S353", "S505", "S743", "S831",
                                        "S848", "S849", "S913", "T006", "T007", "T008"};

// Most icons are 8-bit. The ids listed in kFourBit and kTrueColour are written at 4 and 24 bits
// instead.
int BitsFor(const std::string& id) {
    if (kFourBit.contains(id)) return 4;
    if (kTrueColour.contains(id)) return 24;
    return 8;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a usage error, 1 means a drawing or writing error, and 0 means success.
    if (argc != 3) {
        std::cerr << "usage: make_style_icons <icon folder> <program folder>\n";
        return 2;
    }
    const std::string iconFolder = argv[1];
    const std::string programFolder = argv[2];
    std::string list;
    // The /icons prefix, together with each file's alias, makes every bitmap available as
    // :/icons/<id>.
    std::string qrc = "<RCC>\n<qresource prefix=\"/icons\">\n";
    bool ok = true;
    try {
        for (const std::string& id : IconIds()) {
            const int number = std::stoi(id.substr(1));
            // S icons come in blocks of 50 per family; T icons cycle through the families.
            const size_t family = id[0] == 'S' ? static_cast<size_t>(number / 50) : static_cast<size_t>(number - 1) % 20;
            const char* variant = kVariants[static_cast<size_t>(number) % kVariants.size()];
            // T008 is drawn one row shorter than the other icons; everything else uses kHeight.
            const Picture picture = DrawIcon(id, kFamilies[family], kGlyphs[family], id == "T008" ? kHeight - 1 : kHeight);
            // Because of the short-circuit in ok && ..., once any write fails, no later file is
            // written, but the loop still builds the list and resource text.
            ok = ok && WriteFile(iconFolder + "/" + id + ".bmp", BitmapFile(picture, BitsFor(id)));
            // Each line has the form "S123,S123_Bright_Ballad.bmp" and ends in CR LF.
            list += id + "," + id + "_" + variant + "_" + kFamilies[family].name + ".bmp\r\n";
            qrc += "  <file alias=\"" + id + "\">" + id + ".bmp</file>\n";
        }
        qrc += "</qresource>\n</RCC>\n";
        // NoIcon.bmp goes into the program folder at 8 bits, next to IconList.dat. The resource
        // file stays with the bitmaps it names.
        ok = ok && WriteFile(programFolder + "/NoIcon.bmp", BitmapFile(DrawNoIcon(), 8));
        ok = ok && WriteFile(programFolder + "/IconList.dat", std::vector<uint8_t>(list.begin(), list.end()));
        ok = ok && WriteFile(iconFolder + "/styleicons.qrc", std::vector<uint8_t>(qrc.begin(), qrc.end()));
    } catch (const std::exception& error) {
        std::cerr << "make_style_icons: " << error.what() << "\n";
        return 1;
    }
    if (!ok) {
        std::cerr << "make_style_icons: could not write the icons\n";
        return 1;
    }
    return 0;
}
