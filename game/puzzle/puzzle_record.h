#pragma once
// The saved form of a building-puzzle composition: one JSON record per piece, each followed
// by "|", in the pieces' child order:
//   {"key":"Apple","position":{"x":1,"y":2,"z":0},"angle":{"x":0,"y":0,"z":30},
//    "scale":{"x":0.8,"y":0.8,"z":1}}|
// Numbers are written in the shortest form that reads back to the same float, so a
// composition read and written again is the same text.
//
// What is read back came from a store that anything may have written (an older build, a
// crash mid-write, a hand edit): each record is checked on its own, and one that cannot be
// a piece is logged (its number in the composition and why) and skipped; the others still
// load. A record older builds wrote without "angle", "scale" or a "z" takes the default
// (0 degrees, scale 1, z 0).
#include <cstddef>
#include <string>
#include <vector>

#include "stage/core/math.h"

namespace wl {

namespace puzzle_limits {
constexpr size_t kPieces = 200;         // pieces in one composition (more are not read)
constexpr size_t kKeyLength = 64;       // bytes of a piece's key
constexpr size_t kRecordLength = 4096;  // bytes of one record
constexpr float kPosition = 100000;     // |x|, |y|, |z| of a local position, UI units
constexpr float kScaleMin = 0.01f;      // a local scale's x, y, z (mirrored or flat is no piece)
constexpr float kScaleMax = 100;
}  // namespace puzzle_limits

struct PuzzleItemData {
    std::string key;
    stage::Vec3 position{0, 0, 0};
    stage::Vec3 angle{0, 0, 0};
    stage::Vec3 scale{1, 1, 1};

    bool operator==(const PuzzleItemData&) const = default;
};

// A key names a template file: letters, digits, '_' and '-' only, 1 to kKeyLength bytes.
bool IsPuzzleKey(const std::string& key);

// The record of one piece (without the "|").
std::string WritePuzzleRecord(const PuzzleItemData& data);
// Every piece's record followed by "|"; empty for no pieces.
std::string WritePuzzleComposition(const std::vector<PuzzleItemData>& pieces);

// One record; false with the reason when it cannot be a piece.
bool ReadPuzzleRecord(const std::string& text, PuzzleItemData& out, std::string& why);

// The pieces of a stored composition, in order. Each record that cannot be one is logged as
// an error naming `source` and skipped, as are the records past kPieces (counted in one
// line). Returns the number of records skipped.
int ReadPuzzleComposition(const std::string& text, std::vector<PuzzleItemData>& out,
                          const std::string& source = "Puzzle");

}  // namespace wl
