// The build's layers hold in the sources: stage's folders include only the layers they
// declare (stage/CMakeLists.txt), the game's folders likewise (game/CMakeLists.txt), neither
// list has a cycle, a chapter's folder is included only from inside it, the game, the app
// and the demo components include none of the libraries stage wraps, and the game includes
// no demo, app or test code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/structure/source_scan.h"

namespace stage::testing {
namespace {
namespace fs = std::filesystem;

using Layers = std::map<std::string, std::set<std::string>>;

// "name: dep dep" lines, as stage/CMakeLists.txt writes them.
Layers ReadLayers(const std::string& file) {
    // A file that can't be opened leaves the map empty rather than failing here; the size
    // assertions in the tests are what catch that.
    Layers layers;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Lines without a colon are skipped. The name is the text before the first colon exactly
        // as written, so a leading space would become part of it.
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // The subscript creates the entry even when nothing follows the colon, so "core:" is a
        // declared layer with an empty set and not an unknown one. A second line for the same name
        // adds to its set.
        auto& deps = layers[line.substr(0, colon)];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string d; rest >> d;) deps.insert(d);
    }
    return layers;
}

// The layers `layer` builds on, directly or through others.
std::set<std::string> Below(const Layers& layers, const std::string& layer) {
    // The starting layer is not put in the set up front, so it appears in the result only when a
    // chain of dependencies leads back to it. The cycle check relies on this: with a: b and b: a,
    // Below(a) is {b, a}.
    std::set<std::string> seen;
    std::function<void(const std::string&)> visit = [&](const std::string& l) {
        auto it = layers.find(l);
        // A dependency that has no line of its own ends the walk here, though its name is already
        // in the set.
        if (it == layers.end()) return;
        // Only a newly inserted name is visited further, which keeps the recursion finite when the
        // list has a cycle.
        for (const auto& d : it->second)
            if (seen.insert(d).second) visit(d);
    };
    visit(layer);
    return seen;
}

// Empty when a file of `layer` may include `target`, else why not.
std::string LayerViolation(const Layers& layers, const std::string& layer,
                           const std::string& target) {
    // These prefixes have to be tested before the line that accepts whatever is outside stage/, or
    // an upward include such as "game/common/singleton.h" would pass as if it were a library.
    for (const char* above : {"game/", "app/", "demo/", "tests/", "tools/"})
        if (target.starts_with(above)) return "stage includes " + target;
    if (target.find("..") != std::string::npos) return "a relative include hides its layer";
    // System headers and third-party libraries are allowed from every stage layer, since the
    // wrapping of libraries is checked for game, app and demo code.
    if (!target.starts_with("stage/")) return {};
    // 6 is the length of "stage/". For "stage/ui/canvas.h" the next slash is at 8, so the layer
    // name is the 2 characters "ui". A header lying directly in stage/ has no such slash and is
    // refused to every layer.
    auto slash = target.find('/', 6);
    if (slash == std::string::npos) return "stage's folders include " + target;
    std::string other = target.substr(6, slash - 6);
    if (other == layer || Below(layers, layer).contains(other)) return {};
    return layer + " does not build on " + other;
}

// The chapter folder ("game/chapters/chapter2") a path lies in, or empty.
std::string ChapterOf(const std::string& path) {
    // The result keeps the whole path up to the chapter's name, so "game/chapters/chapter2/b.h"
    // gives "game/chapters/chapter2". A file lying directly in game/chapters/ has no further slash
    // and gives an empty string.
    const std::string prefix = "game/chapters/";
    if (!path.starts_with(prefix)) return {};
    auto slash = path.find('/', prefix.size());
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Empty when `file` (a path under game/) may include `target`, else why not. Every game
// folder builds on all of stage; game/ targets follow the game's layers, and a chapter's
// folder is private to it.
std::string GameLayerViolation(const Layers& layers, const std::string& file,
                               const std::string& target) {
    if (target.find("..") != std::string::npos) return "a relative include hides its layer";
    // Targets outside game/ pass here, demo, app and test code included; GameViolation is the
    // check that refuses those.
    if (!target.starts_with("game/")) return {};
    auto slash = target.find('/', 5);
    if (slash == std::string::npos) return "the game's folders include " + target;
    std::string other = target.substr(5, slash - 5);
    // Chapters are decided before the general rule, because all of them share the layer name
    // "chapters" and the test for the same layer would let chapter3 include chapter2.
    if (other == "chapters") {
        std::string chapter = ChapterOf(target);
        if (chapter.empty()) return target + " is in no chapter's folder";
        // The target's chapter is never empty at this point, so a file outside all chapters, whose
        // own result is empty, can't match and is refused whatever the layer list says.
        if (ChapterOf(file) != chapter) return chapter + "/ is private to its chapter";
        return {};
    }
    // A file directly in game/ gets an empty layer name, which has nothing below it in the list,
    // so includes from the game's layer folders are refused. The message then names the file in
    // place of a layer.
    auto from = file.find('/', 5);
    std::string layer = from == std::string::npos ? "" : file.substr(5, from - 5);
    if (other == layer || Below(layers, layer).contains(other)) return {};
    return (layer.empty() ? file : layer) + " does not build on " + other;
}

// Empty when game, app or demo code may include `target`, else why not.
std::string WrappedLibraryViolation(const std::string& target) {
    // These are prefixes, not full names: "SDL" covers "SDL.h" and any other header whose path
    // starts that way, while the entries ending in a slash cover a library's folder.
    for (const char* lib : {"SDL", "box2d/", "sqlite3", "curl/", "librsvg", "cairo", "nlohmann/"})
        if (target.starts_with(lib)) return "includes " + target + ", which only stage may use";
    return {};
}

// Empty when the game's own code (game/) may include `target`: never the demo components,
// the app or the tests.
std::string GameViolation(const std::string& target) {
    for (const char* above : {"demo/", "app/", "tests/"})
        if (target.starts_with(above)) return "the game includes " + target;
    // A target that passes the folder test still has to pass the library rule, so one call covers
    // both for game code.
    return WrappedLibraryViolation(target);
}

const Layers& StageLayers() {
    // The list is read on the first call and shared by the tests after that, so the returned
    // reference stays valid for the whole run.
    static const Layers layers = ReadLayers(WANDLIGHT_STAGE_LAYERS);
    return layers;
}

const Layers& GameLayers() {
    static const Layers layers = ReadLayers(WANDLIGHT_GAME_LAYERS);
    return layers;
}

// Each folder is a layer, each dependency is declared, and no layer builds on itself.
void ExpectLayersCoverFoldersWithoutCycle(const Layers& layers, const std::string& root) {
    // The iterator looks at the direct children of the root only, so nested folders need no entry
    // of their own and loose files are skipped below.
    for (const auto& e : fs::directory_iterator(fs::path(WANDLIGHT_SOURCE_DIR) / root)) {
        if (!e.is_directory()) continue;
        EXPECT_TRUE(layers.contains(e.path().filename().string()))
            << e.path().filename() << " is not a layer in " << root << "/CMakeLists.txt";
    }
    // A layer found below itself means a cycle of any length. Each dependency must also be a key
    // of the map, which catches a misspelt name that Below would silently treat as a layer with
    // nothing under it.
    for (const auto& [layer, deps] : layers) {
        EXPECT_FALSE(Below(layers, layer).contains(layer)) << layer << " builds on itself";
        for (const auto& d : deps) EXPECT_TRUE(layers.contains(d)) << layer << " -> " << d;
    }
}

// Runs the checks on a small invented list with known answers. Without it, a check that accepted
// everything would leave the scans of the real sources passing.
TEST(Layers, TheCheckRefusesUpwardAndSidewaysIncludes) {
    const Layers layers = {{"core", {}},
                           {"platform", {"core"}},
                           {"input", {"core", "platform"}},
                           {"render", {"core", "platform"}},
                           {"ui", {"render", "input"}}};
    struct Case {
        const char* layer;
        const char* target;
        bool allowed;
    } cases[] = {
        {"core", "stage/core/log.h", true},        {"core", "stage/ui/canvas.h", false},
        {"core", "stage/platform/paths.h", false}, {"render", "stage/ui/graphic.h", false},
        {"render", "stage/input/input.h", false},  // a peer, not below
        {"ui", "stage/core/log.h", true},          // through render
        {"ui", "stage/platform/screen.h", true},   {"input", "game/common/singleton.h", false},
        {"core", "nlohmann/json.hpp", true},       {"core", "../ui/canvas.h", false},
    };
    // Only the presence of a reason is compared, so the wording of the messages can change without
    // touching the table.
    for (const Case& c : cases)
        EXPECT_EQ(LayerViolation(layers, c.layer, c.target).empty(), c.allowed)
            << c.layer << " including " << c.target;
    EXPECT_FALSE(WrappedLibraryViolation("SDL.h").empty());
    EXPECT_FALSE(WrappedLibraryViolation("box2d/box2d.h").empty());
    EXPECT_TRUE(WrappedLibraryViolation("stage/core/log.h").empty());
    EXPECT_FALSE(GameViolation("demo/demo_helpers.h").empty());
    EXPECT_FALSE(GameViolation("sqlite3.h").empty());
    EXPECT_TRUE(GameViolation("game/common/singleton.h").empty());
}

TEST(Layers, EveryStageFolderIsADeclaredLayerAndTheLayersHaveNoCycle) {
    const Layers& layers = StageLayers();
    // This must be an assertion that stops the test: with an unreadable list the map is empty, and
    // at("core") below would throw.
    ASSERT_GE(layers.size(), 9u) << "no layer list at " << WANDLIGHT_STAGE_LAYERS;
    ExpectLayersCoverFoldersWithoutCycle(layers, "stage");
    // Fixed points of the real list: the bottom layer depends on nothing, and ui reaches render
    // directly or through others.
    EXPECT_TRUE(layers.at("core").empty());
    EXPECT_TRUE(Below(layers, "ui").contains("render"));
}

TEST(Layers, StageIncludesRunDownTheDeclaredLayersOnly) {
    const Layers& layers = StageLayers();
    // Violations are gathered into one string instead of failing one by one, so a single run
    // reports every bad include with its file and line.
    std::string problems;
    size_t checked = 0;
    for (const auto& [layer, deps] : layers)
        for (const std::string& file : SourcesUnder("stage/" + layer))
            for (const IncludeLine& inc : IncludesOf(file)) {
                ++checked;
                std::string why = LayerViolation(layers, layer, inc.target);
                if (!why.empty())
                    problems += inc.file + ":" + std::to_string(inc.line) + ": includes " +
                                inc.target + " (" + why + ")\n";
            }
    // A scan that found no files would also find no problems, so a minimum number of includes
    // keeps the test from passing on nothing.
    EXPECT_GT(checked, 500u);
    EXPECT_EQ(problems, "");
}

// Same idea as the stage table, but the first column is a file path, because privacy between
// chapters depends on the folder of the including file and not just its layer.
TEST(Layers, TheGameCheckFollowsTheGameLayersAndKeepsChaptersPrivate) {
    const Layers layers = {{"common", {}},
                           {"presentation", {"common"}},
                           {"interaction", {"presentation"}},
                           {"story", {"presentation"}},
                           {"chapters", {"interaction", "story"}}};
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    } cases[] = {
        {"game/interaction/a.cpp", "game/common/singleton.h", true},  // through presentation
        {"game/interaction/a.cpp", "game/interaction/b.h", true},
        {"game/interaction/a.cpp", "stage/ui/image.h", true},
        {"game/presentation/a.cpp", "game/interaction/b.h", false},  // upward
        {"game/interaction/a.cpp", "game/story/b.h", false},         // a peer
        {"game/common/a.h", "game/presentation/b.h", false},
        {"game/interaction/a.cpp", "../story/b.h", false},
        {"game/interaction/a.cpp", "game/chapters/chapter2/b.h", false},
        {"game/chapters/chapter2/a.cpp", "game/chapters/chapter2/b.h", true},
        {"game/chapters/chapter3/a.cpp", "game/chapters/chapter2/b.h", false},  // a sibling
        {"game/chapters/chapter3/a.cpp", "game/chapters/b.h", false},           // no shared spot
        {"game/chapters/chapter3/a.cpp", "game/story/b.h", true},
        {"game/interaction/a.cpp", "game/register_types.h", false},
        {"game/register_types.h", "game/common/b.h", false},  // not in a layer
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLayerViolation(layers, c.file, c.target).empty(), c.allowed)
            << c.file << " including " << c.target;
}

TEST(Layers, EveryGameFolderIsADeclaredLayerAndChaptersHoldsOnlyChapters) {
    const Layers& layers = GameLayers();
    ASSERT_GE(layers.size(), 9u) << "no layer list at " << WANDLIGHT_GAME_LAYERS;
    ExpectLayersCoverFoldersWithoutCycle(layers, "game");
    EXPECT_TRUE(layers.at("common").empty());
    EXPECT_TRUE(Below(layers, "chapters").contains("interaction"));
    // Guards the direction of the real list: an edge that made interaction reach shell, even
    // through another layer, fails here although it need not form a cycle.
    EXPECT_FALSE(Below(layers, "interaction").contains("shell"));
    // Loose files fail as well as folders with other names, in step with GameLayerViolation, which
    // refuses any target that lies directly in game/chapters/.
    for (const auto& e :
         fs::directory_iterator(fs::path(WANDLIGHT_SOURCE_DIR) / "game" / "chapters")) {
        std::string name = e.path().filename().string();
        EXPECT_TRUE(e.is_directory() && name.starts_with("chapter"))
            << "game/chapters/" << name << ": only chapter folders live there";
    }
}

TEST(Layers, GameIncludesRunDownTheDeclaredLayersOnly) {
    const Layers& layers = GameLayers();
    std::string problems;
    size_t checked = 0;
    for (const std::string& file : SourcesUnder("game"))
        for (const IncludeLine& inc : IncludesOf(file)) {
            ++checked;
            // The layer is worked out from each file's own path, so game/ is scanned as a whole
            // and not layer by layer as stage is.
            std::string why = GameLayerViolation(layers, file, inc.target);
            if (!why.empty())
                problems += inc.file + ":" + std::to_string(inc.line) + ": includes " + inc.target +
                            " (" + why + ")\n";
        }
    EXPECT_GT(checked, 500u);
    EXPECT_EQ(problems, "");
}

// GameLayerViolation is applied to files of the game alone, so the privacy of chapters towards the
// app and the demo needs this separate scan.
TEST(Layers, TheAppAndTheDemoIncludeNoChapterFolder) {
    std::string problems;
    for (const char* folder : {"app", "demo"})
        for (const std::string& file : SourcesUnder(folder))
            for (const IncludeLine& inc : IncludesOf(file))
                if (inc.target.starts_with("game/chapters/"))
                    problems += inc.file + ":" + std::to_string(inc.line) + ": includes " +
                                inc.target + "\n";
    EXPECT_EQ(problems, "");
}

TEST(Layers, GameAppAndDemoCodeIncludeNoLibraryThatStageWrapsAndTheGameNoDemoCode) {
    std::string problems;
    size_t checked = 0;
    for (const char* folder : {"game", "app", "demo"})
        for (const std::string& file : SourcesUnder(folder))
            for (const IncludeLine& inc : IncludesOf(file)) {
                ++checked;
                // The folder is turned into a std::string because comparing two C strings with ==
                // would compare their addresses. Game code gets the stricter check; app and demo
                // code may include each other and the tests as far as this scan goes.
                std::string why = std::string(folder) == "game"
                                      ? GameViolation(inc.target)
                                      : WrappedLibraryViolation(inc.target);
                if (!why.empty())
                    problems += inc.file + ":" + std::to_string(inc.line) + ": " + why + "\n";
            }
    EXPECT_GT(checked, 200u);
    EXPECT_EQ(problems, "");
}

}  // namespace
}  // namespace stage::testing
