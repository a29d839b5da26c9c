// Synthesized clips kept in the cache folder: a later run reads exactly what was rendered,
// and a damaged or foreign file is rendered and written again.
#include "stage/audio/clip_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "stage/audio/synth.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Points the cache at a temporary folder named by process id, so test processes running side by
// side do not share files, and puts the variable back afterwards.
class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CACHE_HOME");
        // The value is copied because the setenv below may invalidate the pointer. Unset and empty
        // are saved alike, and TearDown unsets the variable for both.
        saved_ = old ? old : "";
        dir_ = fs::temp_directory_path() / ("wl_clips_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_.empty())
            unsetenv("XDG_CACHE_HOME");
        else
            setenv("XDG_CACHE_HOME", saved_.c_str(), 1);
        fs::remove_all(dir_);
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        std::error_code ec;
        // With the error code, a folder that does not exist yet gives an empty list instead of an
        // exception.
        for (const auto& e : fs::directory_iterator(ClipFolder(), ec)) out.push_back(e.path());
        return out;
    }
    fs::path dir_;
    std::string saved_;
};

TEST_F(ClipCacheTest, StoredClipsReadBackExactlyUnderTheirOwnKeyOnly) {
    PcmClip clip;
    clip.rate = 22050;
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(float(i % 17) / 17.0f - 0.4f);
    const std::string folder = ClipFolder();
    ClipCache::Write(folder, "key one", clip);
    auto back = ClipCache::Read(folder, "key one");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rate, 22050);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_EQ(ClipCache::Read(folder, "key two"), nullptr);

    // Truncated: ignored.
    ASSERT_EQ(Files().size(), 1u);
    fs::resize_file(Files()[0], fs::file_size(Files()[0]) - 8);
    EXPECT_EQ(ClipCache::Read(folder, "key one"), nullptr);

    // Another version's clips go the first time a newer version's folder is asked for.
    const std::string older = ClipCache::Folder("older synth");
    ClipCache::Write(older, "key one", clip);
    // Shows that the older clip could be read before the next call, so its absence afterwards is
    // due to that call.
    ASSERT_NE(ClipCache::Read(older, "key one"), nullptr);
    // Called for its side effect: asking for one version's folder removes the folder of another.
    ClipCache::Folder("newer synth");
    EXPECT_FALSE(fs::exists(older));
    EXPECT_EQ(ClipCache::Read(older, "key one"), nullptr);
}

// Rates no other test uses, so this process's memory cache cannot answer.
TEST_F(ClipCacheTest, RenderedClipsAreFiledAndLaterReadInsteadOfRendered) {
    const auto recipe = nlohmann::json::parse(R"({"wave": "square", "notes": "C5 E5 G5"})");
    const std::string folder = ClipFolder();
    std::string error;
    auto rendered = SynthesizeCached(recipe, 12345, false, &error);
    ASSERT_NE(rendered, nullptr) << error;
    auto filed = ClipCache::Read(folder, ClipKey(recipe, 12345, false));
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->samples, rendered->samples);

    // Three samples that the recipe would not give are filed under its key. Getting them back
    // proves that the file was used, and the new rate keeps the clip rendered at 12345 from
    // answering.
    PcmClip planted;
    planted.rate = 12346;
    planted.samples = {0.25f, -0.25f, 0.5f};
    ClipCache::Write(folder, ClipKey(recipe, 12346, false), planted);
    auto read = SynthesizeCached(recipe, 12346, false, &error);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->samples, planted.samples) << "read from the cache folder, not rendered";

    ClipCache::Write(folder, ClipKey(recipe, 12347, false), planted);
    // Small files lose one byte each until the 12347 clip no longer reads. The clip planted for
    // 12346 is small too and may be cut on the way, depending on directory order; it is not needed
    // again.
    for (const auto& f : Files())
        if (ClipCache::Read(folder, ClipKey(recipe, 12347, false)) && fs::file_size(f) < 200)
            fs::resize_file(f, fs::file_size(f) - 1);  // damaged
    auto again = SynthesizeCached(recipe, 12347, false, &error);
    ASSERT_NE(again, nullptr);
    // The expected samples come from a direct render, so the planted ones cannot pass here.
    EXPECT_EQ(again->samples, SynthesizeClip(recipe, 12347, &error)->samples);
    EXPECT_EQ(ClipCache::Read(folder, ClipKey(recipe, 12347, false))->samples, again->samples)
        << "written again";
}

TEST_F(ClipCacheTest, ClipsPreparedOnThreadsEqualClipsRenderedOneByOne) {
    std::vector<nlohmann::json> recipes;
    for (const char* notes : {"C4", "D4 E4", "G5:2 -", "A3 C4 E4", "x x x", "F#4 A4"})
        recipes.push_back({{"wave", "triangle"}, {"notes", notes}});
    std::vector<const nlohmann::json*> pointers;
    // These pointers refer to elements of recipes, so that vector must not grow or go away while
    // they are in use.
    for (const auto& r : recipes) pointers.push_back(&r);
    PrepareClips(pointers, 12348, false);
    // One file for each recipe shows that no two share a key and that none was left out by the
    // threads.
    EXPECT_EQ(Files().size(), recipes.size());
    std::string error;
    // Each prepared clip must match a fresh render sample for sample, whatever order the threads
    // finished in.
    for (const auto& r : recipes)
        EXPECT_EQ(SynthesizeCached(r, 12348, false, &error)->samples,
                  SynthesizeClip(r, 12348, &error)->samples)
            << r.dump();
}

}  // namespace
}  // namespace stage
