/*
 * Turns an InputScript into JSON text in the form that InputScript::Parse reads. InputScriptText
 * puts the pieces in order: comment, scene, start fields, timeout, then one StepText for each
 * step. The helpers return fragments that are joined as plain strings, so each optional one brings
 * its own comma or comes back empty.
 */
#include "stage/ui/input_script_writer.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "stage/core/log.h"
#include "stage/core/number_text.h"

namespace stage {

std::string ShortFloat(float value) {
    return FloatText(value);
}

namespace {

// Dumping through Json adds the quotes and the escapes, so a quote or backslash in a path or log
// fragment does not end the string early.
std::string Quoted(const std::string& text) {
    return Json(text).dump();
}

std::string Point(Vec2 p) {
    std::string out = "[";  // appended: GCC 12 misreads "[" + std::string (-Wrestrict)
    out.append(ShortFloat(p.x)).append(", ").append(ShortFloat(p.y)).append("]");
    return out;
}

// An empty path marks a target as a bare point. With a path the point is dropped here, and Pin
// adds it for a pinned tap or press.
std::string Target(const ScriptTarget& t) {
    return t.path.empty() ? Point(t.point) : Quoted(t.path);
}

// `"at": [x, y]` after a pinned target.
std::string Pin(const ScriptTarget& t) {
    return t.pinned ? ", \"at\": " + Point(t.point) : "";
}

// 0 means the step takes the script's timeout, so nothing is written.
std::string Timeout(const ScriptStep& s) {
    return s.timeout > 0 ? ", \"timeout\": " + ShortFloat(s.timeout) : "";
}

std::string StepText(const ScriptStep& s) {
    using K = ScriptStep::Kind;
    switch (s.kind) {
        case K::Tap:
            return "{\"tap\": " + Target(s.target) + Pin(s.target) +
                   (s.hold > 0 ? ", \"hold\": " + ShortFloat(s.hold) : "") + Timeout(s) + "}";
        case K::Press:
            return "{\"press\": " + Target(s.target) + Pin(s.target) + Timeout(s) + "}";
        case K::Move:
            return "{\"move\": " + Target(s.target) + Timeout(s) + "}";
        case K::Release:
            return "{\"release\": " + Target(s.target) + Timeout(s) + "}";
        case K::Drag: {
            // `relative` decides which end is written, since a drag step holds both `by` and `to`.
            std::string end = s.relative ? "\"by\": " + Point(s.by) : "\"to\": " + Target(s.to);
            return "{\"drag\": {\"from\": " + Target(s.target) + ", " + end +
                   ", \"seconds\": " + ShortFloat(s.seconds) + "}" + Timeout(s) + "}";
        }
        case K::Back:
            return "{\"back\": true}";
        case K::Wait:
            return "{\"wait\": " + ShortFloat(s.seconds) + "}";
        case K::WaitActive:
            return "{\"waitActive\": " + Quoted(s.text) + Timeout(s) + "}";
        case K::WaitVisible:
            return "{\"waitVisible\": " + Quoted(s.text) + ", \"alpha\": " + ShortFloat(s.alpha) +
                   Timeout(s) + "}";
        case K::WaitInactive:
            return "{\"waitInactive\": " + Quoted(s.text) + Timeout(s) + "}";
        case K::WaitHidden:
            return "{\"waitHidden\": " + Quoted(s.text) + ", \"alpha\": " + ShortFloat(s.alpha) +
                   Timeout(s) + "}";
        case K::WaitScene:
            return "{\"waitScene\": " + Quoted(s.text) + Timeout(s) + "}";
        case K::WaitLog:
            return "{\"waitLog\": " + Quoted(s.text) + Timeout(s) + "}";
        case K::Screenshot:
            return "{\"screenshot\": " + Quoted(s.text) + "}";
    }
    // Reached only by a kind with no case above; an empty object keeps the text valid JSON.
    return "{}";
}

// A float store value as a JSON number that reads back as a float (never as an integer).
std::string FloatNumber(const std::string& text) {
    float f = 0;
    // Text that does not parse, or gives infinity or NaN, which JSON cannot hold, returns empty,
    // and StoreText then leaves the key out.
    if (!ParseWholeNumber(text, f) || !std::isfinite(f)) return {};
    std::string out = ShortFloat(f);
    // ReadStore tells integers from floats by how the number is written: 2 would come back as an
    // int, "2.0" stays a float. "1e-07" has an exponent and needs nothing added.
    if (out.find_first_of(".e") == std::string::npos) out += ".0";
    return out;
}

std::string StoreText(const std::map<std::string, SettingEntry>& store) {
    std::string out = "{";
    const char* sep = "";
    for (const auto& [key, entry] : store) {
        std::string value;
        int i = 0;
        if (entry.type == "string") {
            // An empty string still gives two quote characters, so it is not taken for an
            // unreadable value below.
            value = Quoted(entry.value);
        } else if (entry.type == "float") {
            value = FloatNumber(entry.value);
        } else if (entry.type == "int") {
            auto [last, ec] =
                std::from_chars(entry.value.data(), entry.value.data() + entry.value.size(), i);
            // The number must fit an int and use up the text: "12abc" stops at the a, and either
            // failure leaves `value` empty.
            if (ec == std::errc() && last == entry.value.data() + entry.value.size())
                value = std::to_string(i);
        }
        if (value.empty()) {
            Log::Warning("recording: the stored value of '" + key + "' is unreadable; left out");
            continue;
        }
        out += sep + Quoted(key) + ": " + value;
        // Set only after an entry was written, so a skipped first entry leaves no stray comma.
        sep = ",\n    ";
    }
    return out + "}";
}

std::string StartText(const InputScript& script) {
    const ScriptStart& s = script.start;
    std::string out;
    if (s.hasSeed) out += ", \"seed\": " + std::to_string(s.seed);
    if (s.width > 0)
        out += ", \"size\": [" + std::to_string(s.width) + ", " + std::to_string(s.height) + "]";
    if (s.fixedStep > 0) out += ", \"fixedStep\": " + ShortFloat(s.fixedStep);
    if (!s.language.empty()) out += ", \"language\": " + Quoted(s.language);
    // Each part starts with ", ", so the first two characters go and a comma is added at the end,
    // as "timeout" follows. A seed of 7 alone gives `"seed": 7,` on its own line.
    if (!out.empty()) out = "\n  " + out.substr(2) + ",";
    // An empty store is written as {}, so a replay starts from an empty store and not from
    // whatever is there.
    if (s.hasStore) out += "\n  \"store\": " + StoreText(s.store) + ",";
    return out;
}

}  // namespace

std::string InputScriptText(const InputScript& script, const std::string& comment) {
    std::ostringstream out;
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) out << "// " << line << "\n";
    out << "{";
    if (!script.scene.empty()) out << "\n  \"scene\": " << Quoted(script.scene) << ",";
    out << StartText(script);
    out << "\n  \"timeout\": " << ShortFloat(script.timeout) << ",\n  \"steps\": [";
    constexpr int kMovesPerLine = 5;
    int movesOnLine = 0;
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& s = script.steps[i];
        bool move = s.kind == ScriptStep::Kind::Move;
        // The first move of a run opens a line and the next four join it; with five on the line
        // the next opens another. Seven moves make lines of five and two, and any other step
        // resets the count.
        bool sameLine = move && movesOnLine > 0 && movesOnLine < kMovesPerLine;
        out << (i == 0 ? "" : ",") << (sameLine ? " " : "\n    ") << StepText(s);
        movesOnLine = move ? (sameLine ? movesOnLine + 1 : 1) : 0;
    }
    out << "\n  ]\n}\n";
    return out.str();
}

}  // namespace stage
