/*
 * Holds the room pictures as constexpr tables and copies a chosen one into gFloorState, where the
 * floor code reads it. A picture travels from its table entry through a parameterless writer to
 * WriteRoomTemplate, which sets the size and door counts and fills the upper-left corner of
 * layoutRows. The writer tables at the end let a caller pick a picture by index. The constexpr
 * helpers in the middle run at compile time: static_asserts compare the numbers typed beside a
 * picture with the picture itself, so a mistyped row or count stops the build.
 */
#include "floors/room_templates.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"

// Each entry: width, height, door candidates top, bottom, left, right, then
// the rows. The counts are checked against the pictures below.
constexpr RoomTemplate kRoomTemplateDataA[kRoomTemplatesACount] = {
    {10, 5, 8, 8, 3, 3,  // A01
     {
         "#88888888#",
         "4........6",
         "4...##...6",
         "4........6",
         "#22222222#",
     }},
    {9, 9, 7, 7, 7, 7,  // A02
     {
         "#8888888#",
         "4.......6",
         "4.#.#.#.6",
         "4.......6",
         "4.#.#.#.6",
         "4.......6",
         "4.#.#.#.6",
         "4.......6",
         "#2222222#",
     }},
    {10, 5, 8, 8, 3, 3,  // A03
     {
         "#88888888#",
         "4........6",
         "4..#..#..6",
         "4........6",
         "#22222222#",
     }},
    {9, 8, 2, 2, 2, 2,  // A04
     {
         "##8###8##",
         "#.......#",
         "#...#...#",
         "4.......6",
         "4.......6",
         "#...#...#",
         "#.......#",
         "##2###2##",
     }},
    {10, 8, 2, 2, 2, 2,  // A05
     {
         "####88####",
         "#........#",
         "#..#..#..#",
         "4........6",
         "4........6",
         "#..#..#..#",
         "#........#",
         "####22####",
     }},
    {10, 8, 2, 2, 2, 2,  // A06
     {
         "####88####",
         "#........#",
         "#........#",
         "4...##...6",
         "4...##...6",
         "#........#",
         "#........#",
         "####22####",
     }},
    {9, 7, 7, 7, 5, 5,  // A07
     {
         "#8888888#",
         "4.......6",
         "4.#.#.#.6",
         "4.......6",
         "4.#.#.#.6",
         "4.......6",
         "#2222222#",
     }},
    {7, 5, 5, 5, 3, 3,  // A08
     {
         "#88888#",
         "4.....6",
         "4.#.#.6",
         "4.....6",
         "#22222#",
     }},
    {7, 5, 5, 5, 3, 3,  // A09
     {
         "#88888#",
         "4.....6",
         "4..#..6",
         "4.....6",
         "#22222#",
     }},
    {7, 6, 5, 5, 4, 4,  // A10
     {
         "#88888#",
         "4.....6",
         "4.#...6",
         "4...#.6",
         "4.....6",
         "#22222#",
     }},
    {7, 6, 5, 5, 4, 4,  // A11
     {
         "#88888#",
         "4.....6",
         "4...#.6",
         "4.#...6",
         "4.....6",
         "#22222#",
     }},
    {9, 9, 7, 7, 7, 7,  // A12
     {
         "#8888888#",
         "4.......6",
         "4.#.#...6",
         "4.......6",
         "4...##..6",
         "4.#.....6",
         "4...#.#.6",
         "4.......6",
         "#2222222#",
     }},
    {9, 9, 7, 7, 7, 7,  // A13
     {
         "#8888888#",
         "4.......6",
         "4..#..#.6",
         "4.......6",
         "4.#.....6",
         "4....##.6",
         "4..#....6",
         "4.......6",
         "#2222222#",
     }},
};

// Same layout as family A, with '^' water in place of the inner '#' pillars. The extern
// declaration in the header gives these constexpr arrays external linkage; without that include
// they would be private to this translation unit. Position matters: B01 is index 0 and B16 is
// index 15, and the writers below address entries by that number.
constexpr RoomTemplate kRoomTemplateDataB[kRoomTemplatesBCount] = {
    {9, 7, 7, 7, 5, 5,  // B01
     {
         "#8888888#",
         "4.......6",
         "4.^^.^^.6",
         "4.......6",
         "4.^^.^^.6",
         "4.......6",
         "#2222222#",
     }},
    {9, 8, 7, 7, 6, 6,  // B02
     {
         "#8888888#",
         "4.......6",
         "4.^^....6",
         "4.......6",
         "4.......6",
         "4....^^.6",
         "4.......6",
         "#2222222#",
     }},
    {10, 9, 8, 8, 7, 7,  // B03
     {
         "#88888888#",
         "4........6",
         "4..^..^..6",
         "4.^....^.6",
         "4........6",
         "4.^....^.6",
         "4..^..^..6",
         "4........6",
         "#22222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B04
     {
         "#888888#",
         "4......6",
         "4..^.^.6",
         "4.^.^..6",
         "4......6",
         "#222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B05
     {
         "#888888#",
         "4......6",
         "4.^..^.6",
         "4.^..^.6",
         "4......6",
         "#222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B06
     {
         "#888888#",
         "4......6",
         "4.^^...6",
         "4...^^.6",
         "4......6",
         "#222222#",
     }},
    {10, 5, 8, 8, 3, 3,  // B07
     {
         "#88888888#",
         "4........6",
         "4..^..^..6",
         "4........6",
         "#22222222#",
     }},
    {9, 9, 7, 7, 7, 7,  // B08
     {
         "#8888888#",
         "4.......6",
         "4.^...^.6",
         "4..^.^..6",
         "4.^.^.^.6",
         "4..^.^..6",
         "4...^.^.6",
         "4.......6",
         "#2222222#",
     }},
    {9, 9, 7, 7, 7, 7,  // B09
     {
         "#8888888#",
         "4.......6",
         "4.^.^...6",
         "4..^.^..6",
         "4.^.^.^.6",
         "4..^....6",
         "4.^..^^.6",
         "4.......6",
         "#2222222#",
     }},
    {9, 9, 7, 7, 7, 7,  // B10
     {
         "#8888888#",
         "4.......6",
         "4...^.^.6",
         "4..^.^..6",
         "4.^.^.^.6",
         "4..^.^..6",
         "4.^...^.6",
         "4.......6",
         "#2222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B11
     {
         "#888888#",
         "4......6",
         "4....^.6",
         "4......6",
         "4......6",
         "#222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B12
     {
         "#888888#",
         "4......6",
         "4..^...6",
         "4......6",
         "4......6",
         "#222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B13
     {
         "#888888#",
         "4......6",
         "4...^^.6",
         "4......6",
         "4......6",
         "#222222#",
     }},
    {8, 6, 6, 6, 4, 4,  // B14
     {
         "#888888#",
         "4......6",
         "4.^....6",
         "4.^....6",
         "4......6",
         "#222222#",
     }},
    {6, 6, 2, 2, 2, 2,  // B15
     {
         "##88##",
         "#^..^#",
         "4....6",
         "4....6",
         "#^..^#",
         "##22##",
     }},
    {6, 6, 4, 4, 4, 4,  // B16
     {
         "#8888#",
         "4....6",
         "4.^^.6",
         "4.^^.6",
         "4....6",
         "#2222#",
     }},
};

// The entrances are the odd digits 9, 5, 7 and 3, one in the middle of each side, so a search for
// the candidate digits 8, 4, 6 and 2 finds nothing here. The keeper letters come in groups of
// three beside an entrance: jkl under the top one, def by the left, ghi by the right, abc over the
// bottom one.
constexpr RoomTemplate kShopRoomTemplateData =
    {9, 9, 1, 1, 1, 1,  // shop
     {
         "####9####",
         "#..jkl..#",
         "#.......#",
         "#d.III.g#",
         "5e.III.h7",
         "#f.III.i#",
         "#.......#",
         "#..abc..#",
         "####3####",
     }};

namespace {

// Counts up to the NUL by hand because std::strlen is not usable in a constant expression by the
// standard. The row must not be null; PictureIsWellFormed tests that before calling.
constexpr int RowLength(const char* row) {
  int n = 0;
  while (row[n] != '\0') ++n;
  return n;
}

// Scans exactly width by height cells, so the rows must already be known to be that long. In a
// constant expression a read past the end of a row is a compile error, not a wrong count.
// Searching A01 for '8' gives 8, one for each top cell between the two corners.
constexpr int CountInPicture(const RoomTemplate& t, char ch) {
  int n = 0;
  // The whole picture is searched, not just the side that the digit belongs to, so a stray '8'
  // inside the room would raise the top count and fail the comparison.
  for (int r = 0; r < t.height; ++r)
    for (int c = 0; c < t.width; ++c)
      if (t.rows[r][c] == ch) ++n;
  return n;
}

// The picture has exactly `height` rows of `width` characters, fits the
// 12-by-10 room cell, and its ring corners are wall.
constexpr bool PictureIsWellFormed(const RoomTemplate& t) {
  // The height limit is tested first because the loops below index rows[] with it. The minimum of
  // 3 leaves at least one cell inside the ring of walls and doors.
  if (t.width < 3 || t.width > 12 || t.height < 3 || t.height > kTemplateMaxRows) return false;
  // The loop covers all ten slots, not just the rows in use. A01 has height 5, so rows 0 to 4 must
  // be 10 characters long and rows 5 to 9 must be null; a sixth row added without raising the
  // height is caught here.
  for (int r = 0; r < kTemplateMaxRows; ++r) {
    // The null test stands before RowLength, which would otherwise read through a null pointer.
    if (r < t.height && (t.rows[r] == nullptr || RowLength(t.rows[r]) != t.width)) return false;
    if (r >= t.height && t.rows[r] != nullptr) return false;
  }
  // Indexes of the last column and last row, for instance 9 and 4 in the 10 by 5 picture A01.
  const int w = t.width - 1, h = t.height - 1;
  return t.rows[0][0] == '#' && t.rows[0][w] == '#' && t.rows[h][0] == '#' && t.rows[h][w] == '#';
}

// The declared door-candidate counts are the picture's.
constexpr bool ExitCountsMatchPicture(const RoomTemplate& t) {
  // In A04 the top row "##8###8##" has candidates at columns 2 and 6, so its topExits has to be 2.
  // The shop would fail this test, since it declares 1 per side and shows none; it is therefore
  // checked separately below.
  return CountInPicture(t, '8') == t.topExits && CountInPicture(t, '2') == t.bottomExits &&
         CountInPicture(t, '4') == t.leftExits && CountInPicture(t, '6') == t.rightExits;
}

// N is deduced from the array passed in, so one function serves both the 13 entries of family A
// and the 16 of family B.
template <int N>
constexpr bool FamilyIsConsistent(const RoomTemplate (&family)[N]) {
  for (const RoomTemplate& t : family) {
    // The order of the two tests matters: the counts are taken only after the picture has proved
    // to have full rows.
    if (!PictureIsWellFormed(t) || !ExitCountsMatchPicture(t)) return false;
    // Every side offers at least one door candidate.
    if (t.topExits < 1 || t.bottomExits < 1 || t.leftExits < 1 || t.rightExits < 1) return false;
  }
  return true;
}

// These also catch an array size raised without a new picture: the missing entry would be
// zero-filled, and a width of 0 fails the size test.
static_assert(FamilyIsConsistent(kRoomTemplateDataA));
static_assert(FamilyIsConsistent(kRoomTemplateDataB));
// The shop has no candidates; its exit counts are 1 so that the door draws
// take GetRand(0).
static_assert(PictureIsWellFormed(kShopRoomTemplateData));
// The four counts cannot be negative, so a sum of 0 means that each of them is 0.
static_assert(CountInPicture(kShopRoomTemplateData, '8') + CountInPicture(kShopRoomTemplateData, '2') +
                  CountInPicture(kShopRoomTemplateData, '4') + CountInPicture(kShopRoomTemplateData, '6') ==
              0);
// A count of 1 leaves a draw over it a single possible result, whichever side is drawn for.
static_assert(kShopRoomTemplateData.topExits == 1 && kShopRoomTemplateData.bottomExits == 1 &&
              kShopRoomTemplateData.leftExits == 1 && kShopRoomTemplateData.rightExits == 1);
// The wares fill the 3 by 3 block in the middle of the room.
static_assert(CountInPicture(kShopRoomTemplateData, 'I') == 9);

}  // namespace

// Nothing is cleared beforehand, so characters outside the new picture stay from earlier use. If
// the 7 by 5 picture A08 follows the 9 by 9 picture A02, rows 5 to 8 still show A02. Readers
// therefore have to stop at templateWidth and templateHeight, which are set here together with the
// rows.
void WriteRoomTemplate(const RoomTemplate& t) {
  gFloorState.templateWidth = t.width;
  gFloorState.templateHeight = t.height;
  gFloorState.templateTopExits = t.topExits;
  gFloorState.templateBottomExits = t.bottomExits;
  gFloorState.templateLeftExits = t.leftExits;
  gFloorState.templateRightExits = t.rightExits;
  for (int r = 0; r < t.height; ++r) {
    // Copies the visible characters without the NUL. The static_asserts guarantee that the table's
    // rows have exactly this length, so the copy stays inside the string literal.
    std::memcpy(gFloorState.layoutRows[r], t.rows[r], static_cast<size_t>(t.width));
    // Ends the row right after the picture; for A08 the NUL goes to column 7, just past columns 0
    // to 6.
    gFloorState.layoutRows[r][t.width] = '\0';
  }
}

// One function per picture, all of the same parameterless type, so that they fit in the
// RoomTemplateWriter table. The index is the number in the name less one: A01 takes entry 0, A13
// takes entry 12.
void WriteRoomTemplateA01() { WriteRoomTemplate(kRoomTemplateDataA[0]); }
void WriteRoomTemplateA02() { WriteRoomTemplate(kRoomTemplateDataA[1]); }
void WriteRoomTemplateA03() { WriteRoomTemplate(kRoomTemplateDataA[2]); }
void WriteRoomTemplateA04() { WriteRoomTemplate(kRoomTemplateDataA[3]); }
void WriteRoomTemplateA05() { WriteRoomTemplate(kRoomTemplateDataA[4]); }
void WriteRoomTemplateA06() { WriteRoomTemplate(kRoomTemplateDataA[5]); }
void WriteRoomTemplateA07() { WriteRoomTemplate(kRoomTemplateDataA[6]); }
void WriteRoomTemplateA08() { WriteRoomTemplate(kRoomTemplateDataA[7]); }
void WriteRoomTemplateA09() { WriteRoomTemplate(kRoomTemplateDataA[8]); }
void WriteRoomTemplateA10() { WriteRoomTemplate(kRoomTemplateDataA[9]); }
void WriteRoomTemplateA11() { WriteRoomTemplate(kRoomTemplateDataA[10]); }
void WriteRoomTemplateA12() { WriteRoomTemplate(kRoomTemplateDataA[11]); }
void WriteRoomTemplateA13() { WriteRoomTemplate(kRoomTemplateDataA[12]); }

// The same numbering for family B, from B01 with entry 0 to B16 with entry 15.
void WriteRoomTemplateB01() { WriteRoomTemplate(kRoomTemplateDataB[0]); }
void WriteRoomTemplateB02() { WriteRoomTemplate(kRoomTemplateDataB[1]); }
void WriteRoomTemplateB03() { WriteRoomTemplate(kRoomTemplateDataB[2]); }
void WriteRoomTemplateB04() { WriteRoomTemplate(kRoomTemplateDataB[3]); }
void WriteRoomTemplateB05() { WriteRoomTemplate(kRoomTemplateDataB[4]); }
void WriteRoomTemplateB06() { WriteRoomTemplate(kRoomTemplateDataB[5]); }
void WriteRoomTemplateB07() { WriteRoomTemplate(kRoomTemplateDataB[6]); }
void WriteRoomTemplateB08() { WriteRoomTemplate(kRoomTemplateDataB[7]); }
void WriteRoomTemplateB09() { WriteRoomTemplate(kRoomTemplateDataB[8]); }
void WriteRoomTemplateB10() { WriteRoomTemplate(kRoomTemplateDataB[9]); }
void WriteRoomTemplateB11() { WriteRoomTemplate(kRoomTemplateDataB[10]); }
void WriteRoomTemplateB12() { WriteRoomTemplate(kRoomTemplateDataB[11]); }
void WriteRoomTemplateB13() { WriteRoomTemplate(kRoomTemplateDataB[12]); }
void WriteRoomTemplateB14() { WriteRoomTemplate(kRoomTemplateDataB[13]); }
void WriteRoomTemplateB15() { WriteRoomTemplate(kRoomTemplateDataB[14]); }
void WriteRoomTemplateB16() { WriteRoomTemplate(kRoomTemplateDataB[15]); }
// Stands in neither table, so a draw over the two families cannot produce the shop; it has to be
// called by name.
void WriteShopRoomTemplate() { WriteRoomTemplate(kShopRoomTemplateData); }

// Keep this in the order of kRoomTemplateDataA, so that index i writes picture i. GetRand includes
// its upper bound, so GetRand(12) reaches all 13 entries; a further picture needs a larger bound
// as well as a larger count.
const RoomTemplateWriter kRoomTemplatesA[kRoomTemplatesACount] = {
    WriteRoomTemplateA01,
    WriteRoomTemplateA02,
    WriteRoomTemplateA03,
    WriteRoomTemplateA04,
    WriteRoomTemplateA05,
    WriteRoomTemplateA06,
    WriteRoomTemplateA07,
    WriteRoomTemplateA08,
    WriteRoomTemplateA09,
    WriteRoomTemplateA10,
    WriteRoomTemplateA11,
    WriteRoomTemplateA12,
    WriteRoomTemplateA13,
};

// Order matters more here: GetRand(15) can reach B16 in the last place, while GetRand(14) stops at
// B15. Moving an entry into or out of the last place changes which picture the smaller draw leaves
// out.
const RoomTemplateWriter kRoomTemplatesB[kRoomTemplatesBCount] = {
    WriteRoomTemplateB01,
    WriteRoomTemplateB02,
    WriteRoomTemplateB03,
    WriteRoomTemplateB04,
    WriteRoomTemplateB05,
    WriteRoomTemplateB06,
    WriteRoomTemplateB07,
    WriteRoomTemplateB08,
    WriteRoomTemplateB09,
    WriteRoomTemplateB10,
    WriteRoomTemplateB11,
    WriteRoomTemplateB12,
    WriteRoomTemplateB13,
    WriteRoomTemplateB14,
    WriteRoomTemplateB15,
    WriteRoomTemplateB16,
};
