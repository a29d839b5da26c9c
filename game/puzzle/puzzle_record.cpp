/*
 * Converts puzzle pieces to and from their stored text. Writing builds each record by hand in a
 * fixed member order and ends it with a separator. Reading splits the text at the separators, then
 * parses and checks each record by itself, so a damaged one costs only that piece. The helpers
 * report a failure through `why`, which ReadPuzzleComposition logs with the number of the record.
 */
#include "game/puzzle/puzzle_record.h"

#include <cctype>
#include <cmath>

#include "stage/core/json_read.h"
#include "stage/core/log.h"
#include "stage/core/number_text.h"

namespace wl {

namespace {

void AppendFloat(std::string& out, float v) {
    if (v == 0) v = 0;  // "-0" would read back as the integer 0
    out += stage::FloatText(v);
}

// Starts with a comma, so it must follow another member: name "position" and (1, 2, 0) append
// ,"position":{"x":1,"y":2,"z":0}.
void AppendVec(std::string& out, const char* name, stage::Vec3 v) {
    out += ",\"";
    out += name;
    out += "\":{\"x\":";
    AppendFloat(out, v.x);
    out += ",\"y\":";
    AppendFloat(out, v.y);
    out += ",\"z\":";
    AppendFloat(out, v.z);
    out += '}';
}

// Member `name` of `j` as three floats; a missing member or "z" keeps `v`.
bool ReadVec(const stage::Json& j, const char* name, bool required, stage::Vec3& v,
             std::string& why) {
    // A missing optional member counts as success and leaves `v` at the caller's default. On a
    // failure further down, `v` may already hold some of the new axes.
    auto it = j.find(name);
    if (it == j.end()) {
        if (required) why = std::string("no \"") + name + "\"";
        return !required;
    }
    if (!it->is_object()) {
        why = std::string("\"") + name + "\" is not an object";
        return false;
    }
    float* parts[] = {&v.x, &v.y, &v.z};
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto a = it->find(axes[i]);
        if (a == it->end()) {
            if (i == 2) continue;
            why = std::string("\"") + name + "\" has no \"" + axes[i] + "\"";
            return false;
        }
        if (!stage::json::ToFloat(*a, *parts[i])) {
            why = std::string("\"") + name + "." + axes[i] + "\" is not a finite number";
            return false;
        }
    }
    return true;
}

// Limits are inclusive: a position of 100000 passes, a scale of 0 or -1 does not. Angles have no
// limit here.
bool WithinLimits(const PuzzleItemData& d, std::string& why) {
    using namespace puzzle_limits;
    for (float p : {d.position.x, d.position.y, d.position.z})
        if (std::abs(p) > kPosition) {
            why = "position beyond " + std::to_string(int(kPosition));
            return false;
        }
    // The negated form also refuses NaN, for which both comparisons are false.
    for (float s : {d.scale.x, d.scale.y, d.scale.z})
        if (!(s >= kScaleMin && s <= kScaleMax)) {
            why = "scale outside [0.01, 100]";
            return false;
        }
    return true;
}

}  // namespace

// "Apple_2" passes; "a/b", "a.b" and an empty key do not. The bytes are taken as unsigned char
// because isalnum is undefined for negative values.
bool IsPuzzleKey(const std::string& key) {
    if (key.empty() || key.size() > puzzle_limits::kKeyLength) return false;
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::string WritePuzzleRecord(const PuzzleItemData& data) {
    std::string out = "{\"key\":";
    // Going through Json quotes and escapes the key. The replace handler substitutes invalid UTF-8
    // instead of throwing, so one odd key cannot stop a save.
    out += stage::Json(data.key).dump(-1, ' ', false, stage::Json::error_handler_t::replace);
    AppendVec(out, "position", data.position);
    AppendVec(out, "angle", data.angle);
    AppendVec(out, "scale", data.scale);
    out += '}';
    return out;
}

std::string WritePuzzleComposition(const std::vector<PuzzleItemData>& pieces) {
    std::string out;
    for (const auto& p : pieces) out += WritePuzzleRecord(p) + "|";
    return out;
}

bool ReadPuzzleRecord(const std::string& text, PuzzleItemData& out, std::string& why) {
    // The length is tested before parsing, so an overlong record costs no parse.
    if (text.size() > puzzle_limits::kRecordLength) {
        why = "longer than " + std::to_string(puzzle_limits::kRecordLength) + " bytes";
        return false;
    }
    stage::Json j;
    if (!stage::ParseJson(text, j, why)) return false;
    if (!j.is_object()) {
        why = "not an object";
        return false;
    }
    // Values are gathered in a local and moved to `out` only after the last check; a failed read
    // leaves `out` as it was.
    PuzzleItemData d;
    auto key = j.find("key");
    if (key == j.end() || !stage::json::ToString(*key, d.key) || !IsPuzzleKey(d.key)) {
        why = "no piece key (letters, digits, '_' and '-')";
        return false;
    }
    if (!ReadVec(j, "position", true, d.position, why) ||
        !ReadVec(j, "angle", false, d.angle, why) || !ReadVec(j, "scale", false, d.scale, why))
        return false;
    if (!WithinLimits(d, why)) return false;
    out = std::move(d);
    return true;
}

// Appends to `out` without clearing it, and pieces already there count towards the limit.
int ReadPuzzleComposition(const std::string& text, std::vector<PuzzleItemData>& out,
                          const std::string& source) {
    int skipped = 0;
    size_t index = 0, past = 0;
    for (size_t begin = 0; begin < text.size();) {
        // Text without a closing "|" still yields its last part: `end` becomes the text's size and
        // the loop then stops.
        size_t end = text.find('|', begin);
        if (end == std::string::npos) end = text.size();
        std::string_view part(text.data() + begin, end - begin);
        begin = end + 1;
        // Blank parts get no number and are not counted as skipped.
        if (part.find_first_not_of(" \t\r\n") == std::string_view::npos) continue;
        ++index;
        // Only accepted pieces use up places. Starting from an empty `out`, 203 good records give
        // 200 pieces, one log line for the other 3, and a result of 3.
        if (out.size() >= puzzle_limits::kPieces) {
            ++past;
            continue;
        }
        PuzzleItemData d;
        std::string why;
        if (ReadPuzzleRecord(std::string(part), d, why)) {
            out.push_back(std::move(d));
            continue;
        }
        ++skipped;
        stage::Log::Error(source + ": piece " + std::to_string(index) + " skipped: " + why);
    }
    if (past > 0) {
        skipped += int(past);
        stage::Log::Error(source + ": " + std::to_string(past) + " pieces past the first " +
                          std::to_string(puzzle_limits::kPieces) + " skipped");
    }
    return skipped;
}

}  // namespace wl
