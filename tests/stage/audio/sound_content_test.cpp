// The shipped sound definitions: every group the game plays exists and sounds, and the
// music loops are usable.
#include <gtest/gtest.h>

#include "stage/audio/audio_system.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/platform/paths.h"
#include "tests/stage/audio/signal.h"

namespace stage {
namespace {

// The effect groups of the game's sound table, in table order.
const char* const kTableGroups[] = {"click_btn", "dianji", "小成功", "hecai",
                                    "换装小件",  "错误音", "失败"};

// Every group the game plays by literal name or as a sound-field default.
const char* const kPlayedGroups[] = {
    "click_btn", "dianji",  "小成功",       "hecai",      "换装小件",      "错误音",
    "失败",      "chuxian", "daojuchuxian", "doudou",     "xiaochenggong", "shua",
    "ouch",      "小升级",  "施法",         "换装",       "拍照",          "咔",
    "光魔法",    "3倒数",   "转盘",         "咖啡机运行", "放映机",        "成功通关",
    "箭头音效",  "笑声",    "痘痘破",       "物品离场",   "物品入场",      "熊吼",
    "熊叫声",    "水晶球",  "开屏按钮",     "变身音效",   "剪指甲",        "剪子",
    "创可贴",    "ok",      "倒面粉",       "倒牛奶",     "针缝",
};

// One audio system is loaded for the whole suite and shared. The tests only look things up in it,
// so they can run in any order.
class SoundContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::Clear();
        // The suite takes over ownership through a raw pointer, which TearDownTestSuite deletes.
        store_ = SettingsStore::InMemory().release();
        // Building the system loads the definitions, so whatever they get wrong is in the log by
        // the next line. Those texts are copied out, which keeps them available whatever is logged
        // later.
        audio_ = new AudioSystem(*store_, Paths::ContentDir() + "/sound", AudioOutput::None);
        for (const auto& line : Log::Lines())
            if (line.level >= LogLevel::Warning) problems_.push_back(line.text);
    }
    static void TearDownTestSuite() {
        // The audio system was given a reference to the store, so it goes first.
        delete audio_;
        delete store_;
    }

    static SettingsStore* store_;
    static AudioSystem* audio_;
    static std::vector<std::string> problems_;
};
SettingsStore* SoundContentTest::store_ = nullptr;
AudioSystem* SoundContentTest::audio_ = nullptr;
std::vector<std::string> SoundContentTest::problems_;

TEST_F(SoundContentTest, DefinitionsLoadWithoutProblems) {
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

TEST_F(SoundContentTest, EveryGroupTheGamePlaysExists) {
    for (const char* name : kTableGroups) EXPECT_TRUE(audio_->Sounds().HasGroup(name)) << name;
    for (const char* name : kPlayedGroups) EXPECT_TRUE(audio_->Sounds().HasGroup(name)) << name;
}

TEST_F(SoundContentTest, EveryClipIsShortAudibleAndUnclipped) {
    // Walks the loaded names instead of the lists above, so a group missing from those lists is
    // measured too. The size check also keeps an empty library from passing with nothing examined.
    const auto names = audio_->Sounds().GroupNames();
    EXPECT_GE(names.size(), std::size(kPlayedGroups));
    for (const auto& name : names) {
        const int clips = audio_->Sounds().ClipCount(name);
        ASSERT_GT(clips, 0) << name;
        for (int i = 0; i < clips; ++i) {
            auto clip = audio_->Sounds().Clip(name, i);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->rate, AudioSystem::kSampleRate) << name;
            EXPECT_GT(clip->Seconds(), 0.02f) << name;
            EXPECT_LT(clip->Seconds(), 4.0f) << name;
            float peak = test::Peak(clip->samples);
            EXPECT_GT(peak, 0.1f) << name << " clip " << i;
            // 0.95 is also the peak to which the synthesizer tests expect a loud recipe to be
            // limited.
            EXPECT_LE(peak, 0.95f) << name << " clip " << i;
        }
    }
}

TEST_F(SoundContentTest, GroupsSoundDifferent) {
    // Placeholder clips are told apart by ear: no two groups share a clip.
    std::vector<std::pair<std::string, const PcmClip*>> clips;
    // The raw pointers rely on the library keeping its clips alive, since the smart pointer
    // returned by Clip is gone at the end of the statement.
    for (const auto& name : audio_->Sounds().GroupNames())
        for (int i = 0; i < audio_->Sounds().ClipCount(name); ++i)
            clips.emplace_back(name, audio_->Sounds().Clip(name, i).get());
    // Each pair is compared once, so 4 clips take 6 comparisons. The samples are compared by
    // value, so two recipes that render the same sound fail even as separate objects. Clips within
    // one group must differ as well.
    for (size_t a = 0; a < clips.size(); ++a)
        for (size_t b = a + 1; b < clips.size(); ++b)
            EXPECT_NE(clips[a].second->samples, clips[b].second->samples)
                << clips[a].first << " and " << clips[b].first;
}

TEST_F(SoundContentTest, MusicLoopsForStartMapAndChapters) {
    const auto names = audio_->Music().ClipNames();
    // Room for "start", "map" and at least one more piece.
    EXPECT_GE(names.size(), 3u);
    EXPECT_TRUE(audio_->Music().HasClip("start"));
    EXPECT_TRUE(audio_->Music().HasClip("map"));
    // A loud passage could hide a silent stretch from the overall peak, so the loop is also cut
    // into windows of 44100 samples. A remainder shorter than 1 s is not looked at: a loop of 8.5
    // s gets 8 windows.
    for (const auto& name : names) {
        auto clip = audio_->Music().Clip(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->Seconds(), 8.0f) << name;
        EXPECT_LE(clip->Seconds(), 16.0f) << name;
        EXPECT_GT(test::Peak(clip->samples), 0.2f) << name;
        EXPECT_LE(test::Peak(clip->samples), 0.95f) << name;
        // Every second of the loop has something playing.
        for (size_t s = 0; s + test::kRate <= clip->samples.size(); s += test::kRate)
            EXPECT_GT(test::Peak(clip->samples, s, test::kRate), 0.05f) << name << " at " << s;
    }
}

}  // namespace
}  // namespace stage
