// Every scene is either the game's (content/scenes/build.json, installed and shipped) or a
// development scene (content/scenes/development.json, left out of the install), and the
// input scripts of development scenes are listed with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "stage/core/scene_builder.h"
#include "stage/ui/input_script.h"

namespace stage::testing {
namespace {
namespace fs = std::filesystem;

// Collects the strings listed under `key`. A parse error or a repeated name fails the calling test
// through EXPECT but still returns a set; a missing key or a value that is no array gives an empty
// set without a failure.
std::set<std::string> ListIn(const std::string& file, const char* key) {
    Json j;
    std::string error;
    EXPECT_TRUE(SceneBuilder::ParseFile(file, j, error)) << file << ": " << error;
    std::set<std::string> names;
    if (!j.contains(key) || !j[key].is_array()) return names;
    for (const auto& n : j[key]) {
        if (!n.is_string()) continue;
        EXPECT_TRUE(names.insert(n.get<std::string>()).second) << n << " is listed twice";
    }
    return names;
}

std::set<std::string> FilesIn(const fs::path& folder, const std::string& suffix) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string f = e.path().filename().string();
        // The strict size test skips a file named just like the suffix, which would leave an empty
        // name. "Start.scene.json" becomes "Start".
        if (f.size() > suffix.size() && f.ends_with(suffix))
            names.insert(f.substr(0, f.size() - suffix.size()));
    }
    return names;
}

TEST(ContentLists, EverySceneIsTheGamesOrADevelopmentSceneAndNotBoth) {
    const fs::path scenes = fs::path(WANDLIGHT_CONTENT_DIR) / "scenes";
    const auto game = ListIn((scenes / "build.json").string(), "scenes");
    const auto development = ListIn((scenes / "development.json").string(), "scenes");
    // A missing "scenes" key would pass ListIn unnoticed, and this known name catches that for
    // build.json.
    EXPECT_TRUE(game.contains("Start"));
    // Comparing the two answers for inequality fails both for a scene in neither list and for one
    // in both.
    for (const std::string& name : FilesIn(scenes, ".scene.json"))
        EXPECT_NE(game.contains(name), development.contains(name))
            << name << " must be in exactly one of build.json and development.json";
    // The other direction: a listed name must have a scene file.
    for (const auto* list : {&game, &development})
        for (const std::string& name : *list)
            EXPECT_TRUE(fs::exists(scenes / (name + ".scene.json"))) << name << " has no file";
}

TEST(ContentLists, TheScriptsOfDevelopmentScenesAreListedWithThem) {
    const fs::path content = WANDLIGHT_CONTENT_DIR;
    const auto list = (content / "scenes/development.json").string();
    const auto scenes = ListIn(list, "scenes");
    const auto scripts = ListIn(list, "autoplay");
    for (const std::string& name : FilesIn(content / "autoplay", ".json")) {
        InputScript script;
        // Stops the test here, because the check below needs the scene name from a loaded script.
        ASSERT_TRUE(InputScript::Load((content / "autoplay" / (name + ".json")).string(), script));
        // Equality works both ways, so a script that starts in a game scene must not be listed
        // either.
        EXPECT_EQ(scripts.contains(name), scenes.contains(script.scene))
            << name << ".json starts in " << script.scene;
    }
    for (const std::string& name : scripts)
        EXPECT_TRUE(fs::exists(content / "autoplay" / (name + ".json"))) << name << " has no file";
}

}  // namespace
}  // namespace stage::testing
