// A song made only by inserts, then settled, quantised, transposed, softened,
// shifted and extended by copy and paste, saved and read back: the file's
// bytes are written out below, event by event.

#include <gtest/gtest.h>

#include "QzTestSupport.h"
#include "src/Clipboard.h"

namespace qz::test {
namespace {

using namespace kantibo::test;

TEST(EditRoundTrip, InsertedAndEditedSongSavesToTheExpectedBytes) {
    TempFolder folder;
    QzFile song;
    ASSERT_EQ(QZ_ChangePPQN(song, 96), 0u);
    ASSERT_EQ(QZ_InsertSongTrackName(song, "Demo", -1), 0u);
    ASSERT_EQ(QZ_InsertTempo(song, 0, 120), 0u);
    ASSERT_EQ(QZ_InsertTimeSignature(song, 0, 4, 4, 24, 8), 0u);
    ASSERT_EQ(QZ_InsertProgramChange(song, 0, 0, 1), 0u);
    ASSERT_EQ(QZ_InsertNote(song, 5, 90, 60, 0, 100), 0u);   // A
    ASSERT_EQ(QZ_InsertNote(song, 50, 60, 60, 0, 80), 0u);   // B, overlapping A and ending later
    ASSERT_EQ(QZ_InsertNote(song, 100, 40, 64, 0, 90), 0u);  // C
    ASSERT_EQ(QZ_InsertNote(song, 190, 10, 67, 1, 127), 0u); // D, another channel

    // B merges into A, which now ends at 110.
    ASSERT_EQ(QZ_SettleOverlappingNotes(song, true), 0u);
    // Channel 0 to sixteenths (24 ticks), starts and lengths: A 0..96, C 96..144.
    ASSERT_EQ(QZ_SelectChanTime(song, 0, 0, -1), 0u);
    ASSERT_EQ(QZ_QuantisizeSelected(song, 16, true, true), 0u);
    ASSERT_EQ(QZ_TransposeSelected(song, 2), 0u);
    ASSERT_EQ(QZ_ChangeVelocitySelected(song, 50, true), 0u);
    // D (id 8, after TN, tempo, TS, PC, A, C, A off, C off) 14 ticks later.
    ASSERT_EQ(QZ_Deselect(song, -2), 0u);
    ASSERT_EQ(QZ_Select(song, 8), 0u);
    ASSERT_EQ(QZ_ShiftNotesSelected(song, 14), 0u);
    // C again, a bar's three quarters in.
    ASSERT_EQ(QZ_Deselect(song, -2), 0u);
    ASSERT_EQ(QZ_Select(song, 5), 0u);
    ASSERT_EQ(QZ_Copy(song), 0u);
    ASSERT_EQ(QZ_Paste(song, 288, false, -2), 0u);

    const Bytes expected = Hex(
        "4D546864 00000006 0000 0001 0060"
        "4D54726B 0000003C"
        "00 FF 03 04 44656D6F"     // track name "Demo"
        "00 FF 51 03 07A120"       // 120 beats per minute
        "00 FF 58 04 04 02 18 08"  // 4/4
        "00 C0 01"                 // program 1
        "00 90 3E 32"              // A: key 62, velocity 50
        "60 42 2D"                 // C at 96: key 66, velocity 45 (running status)
        "00 80 3E 64"              // A off at 96
        "30 42 5A"                 // C off at 144
        "3C 91 43 7F"              // D at 204
        "0A 81 43 7F"              // D off at 214
        "4A 90 42 2D"              // pasted C at 288
        "30 80 42 5A"              // its note off at 336
        "00 FF 2F 00");
    EXPECT_EQ(ToHex(SaveToBytes(song, folder, 0)), ToHex(expected));

    QzFile reloaded;
    ASSERT_EQ(LoadBytes(reloaded, folder, expected), 0u);
    EXPECT_EQ(Rows(reloaded), Rows(song));
    EXPECT_EQ(ToHex(SaveToBytes(reloaded, folder, 0)), ToHex(expected));
    TheClipboard().clear();
}

}  // namespace
}  // namespace qz::test
