// Items locked behind a rewarded video: the badge, its key, what a watched or a closed video
// leaves, and the ad-type gates beside it.
#include "game/dress_up/reward_btn.h"

#include <gtest/gtest.h>

#include "game/common/data_int.h"
#include "game/services/ad_setup.h"
#include "game/services/ad_type_gates.h"
#include "game/services/my_ad_manager.h"
#include "game/services/reward_btn_event.h"
#include "game/shell/total_game_manager.h"
#include "stage/core/engine.h"
#include "stage/core/settings_store.h"
#include "stage/core/transform.h"
#include "stage/platform/plugin_channel.h"
#include "stage/platform/plugin_simulator.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace stage::testing;
using namespace wl;

namespace {

// Three coats and a dress; two coats and the dress locked for good, the third coat unlocked
// for the run only.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "rect": {"size": [1920, 1080]},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [
    {"name": "Sparkle", "active": false, "rect": {"size": [10, 10]}},
    {"name": "Effects", "rect": {"size": [10, 10]},
     "components": [{"type": "ParticleManager", "SmallSuccessArray": [{"object": "Canvas/Sparkle"}]}]},
    {"name": "List", "rect": {"size": [400, 1000]}, "children": [
     {"name": "Coat3", "rect": {"pos": [0, 300], "size": [300, 190]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "DressUpDataItem", "dressUpLayer": "Class2", "typeName": "衣服", "itemName": "衣服_3"},
                     {"type": "RewardBtn", "SaveKey": true}]},
     {"name": "Coat4", "rect": {"pos": [0, 100], "size": [300, 190]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "DressUpDataItem", "dressUpLayer": "Class2", "typeName": "衣服", "itemName": "衣服_4"},
                     {"type": "RewardBtn", "SaveKey": true}]},
     {"name": "Coat5", "rect": {"pos": [0, -100], "size": [300, 190]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "DressUpDataItem", "dressUpLayer": "Class2", "typeName": "衣服", "itemName": "衣服_5"},
                     {"type": "RewardBtn", "isUnlockSameType": false}]},
     {"name": "Dress", "rect": {"pos": [0, -300], "size": [300, 190]},
      "components": [{"type": "Image"}, {"type": "Button"},
                     {"type": "DressUpDataItem", "dressUpLayer": "Class2", "typeName": "裙子", "itemName": "裙子_1"},
                     {"type": "RewardBtn", "SaveKey": true}]}]}]},
  {"name": "Listener", "components": [{"type": "RewardBtnFinishTest"}]}]})";

// Start makes the ad bridge and loads Level1. Load alone brings Level1 up again over the same
// store and manager, which is how the tests tell a kept unlock from one tied to the scene. Btn
// looks a button up afresh on each call, so no pointer is carried over a reload.
class RewardBtnTest : public ::testing::Test {
protected:
    void SetUp() override { h.AddOffscreenRenderer(); }
    // The bridge first (a real run makes it at start), then the scene.
    void Start(const std::string& mode = "offline") {
        // The bridge is made in an empty scene and stays through the load of Level1. Its automatic
        // open ad and banner are switched off, so that they do not mix with the video a test asks
        // for.
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "Boot"));
        ASSERT_TRUE(AdSetup::Begin(mode));
        MyADManager::Instance()->isAutoShowOpen = false;
        MyADManager::Instance()->isAutoShowBanner = false;
        h.Frames(1);
        Load();
    }
    void Load() {
        ASSERT_TRUE(h.LoadSceneJson(kScene, "Level1"));
        h.Frames(2);
    }
    PluginSimulator& Simulator() { return *PluginChannel::Get().BackendAs<PluginSimulator>(); }
    RewardBtn* Btn(const std::string& name) {
        return h.Find("Canvas/List/" + name)->GetComponent<RewardBtn>();
    }
    bool Badged(const std::string& name) { return bool(Btn(name)->btnEntity); }
    // A ready video that ends with `outcome` after a second, asked for by a tap on the badge.
    void WatchOn(const std::string& name, const char* outcome) {
        // The answer comes 1 s after the request, so the 1.5 s below leaves time for it to be
        // handled. The video is made ready before the tap. The button must still have its badge,
        // because the badge's name is part of the tapped path.
        Simulator().SetAnswers("ShowRewardVideo", {{1.0f, outcome}});
        MyADManager::Instance()->RewardSuccessTest();
        ASSERT_TRUE(h.Tap("Canvas/List/" + name + "/" + Btn(name)->btnEntity->Name()));
        h.Seconds(1.5f);
    }
    // Matches clones only; the inactive Sparkle in the scene has no (Clone) in its name. Callers
    // compare with a count taken before the video.
    int Particles() {
        int n = 0;
        for (Transform* t : FindObjectsOfType<Transform>())
            if (t->GetGameObject()->Name().find("Sparkle(Clone)") != std::string::npos) ++n;
        return n;
    }
    Harness h;
};

TEST_F(RewardBtnTest, TheKeyIsTheItemsAndWatchingUnlocksTheWholeKind) {
    Start();
    // The key is typeName and itemName joined by a bar, and typeKey is the part before it, which
    // the three coats share.
    EXPECT_EQ(Btn("Coat3")->key, "衣服|衣服_3");
    EXPECT_EQ(Btn("Coat3")->typeKey, "衣服");
    for (const char* name : {"Coat3", "Coat4", "Coat5", "Dress"}) EXPECT_TRUE(Badged(name)) << name;
    std::vector<std::string> heard;
    h.GetEngine().Bus().Subscribe<RewardBtnEvent>(
        [&](RewardBtnEvent& e) { heard.push_back(e.EventName + " " + e.rewardKey); });
    const int before = Particles();
    WatchOn("Coat3", "RewardFinish");
    for (const char* name : {"Coat3", "Coat4", "Coat5"}) EXPECT_FALSE(Badged(name)) << name;
    EXPECT_TRUE(Badged("Dress")) << "another kind";
    // Three badges go but a single event is sent, with the key of the button that was watched; the
    // coats unlocked along with it stay silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"FinishReward 衣服|衣服_3"}));
    EXPECT_GT(Particles(), before) << "the success sparkle";
    // SaveKey is set on Coat3, so its unlock is written to the store as 1, and TotalGameManager
    // reports it under the same key.
    EXPECT_EQ(h.GetEngine().Store().GetInt("衣服|衣服_3"), 1);
    EXPECT_TRUE(TotalGameManager::Instance()->IsDressUpItemUnLock("衣服|衣服_3"));
}

TEST_F(RewardBtnTest, AVideoClosedEarlyLeavesTheBadgeAndNoSparkle) {
    Start();
    const int before = Particles();
    WatchOn("Dress", "RewardClose");
    EXPECT_TRUE(Badged("Dress"));
    EXPECT_EQ(Particles(), before);
    // HasKey and not GetInt, because a stored 0 would go unnoticed.
    EXPECT_FALSE(h.GetEngine().Store().HasKey("裙子|裙子_1"));
    Load();
    EXPECT_TRUE(Badged("Dress")) << "nothing stored";
}

TEST_F(RewardBtnTest, AnUnlockForGoodOutlivesTheSceneAndARunUnlockOnlyTheRun) {
    Start();
    WatchOn("Dress", "RewardFinish");
    h.Seconds(1.1f);  // past the 1 s between requests
    // Coat5 has no SaveKey and has isUnlockSameType off, so its key goes into the static
    // usedKeyList, and Coat3 of the same type keeps its badge.
    WatchOn("Coat5", "RewardFinish");
    EXPECT_TRUE(Badged("Coat3")) << "Coat5 unlocks only itself";
    Load();
    EXPECT_FALSE(Badged("Dress")) << "stored";
    EXPECT_FALSE(Badged("Coat5")) << "in this run's list";
    EXPECT_TRUE(Badged("Coat3"));
    // The whole list is compared: Dress, being stored, is not in it. This also needs the static
    // list to be empty when the test starts.
    EXPECT_EQ(RewardBtn::usedKeyList, (std::vector<std::string>{"衣服|衣服_5"}));
}

TEST_F(RewardBtnTest, TheBadgeFollowsTheAdSetup) {
    struct Case {
        bool always, google, honor;
        ADType type;
        bool badge;
    };
    // Rows two and three set the same flag under different ad types: isActiveWhenHonor gives a
    // badge under Honor and none under Google. The last row expects a badge under Tencent with
    // only isActiveWhenGoogle set.
    for (const Case c : {Case{true, false, false, ADType::Google, true},
                         Case{false, false, true, ADType::Google, false},
                         Case{false, false, true, ADType::Honor, true},
                         Case{false, true, false, ADType::Tencent, true}}) {
        Start();
        MyADManager::Instance()->aDType = c.type;
        RewardBtn* b = Btn("Dress");
        b->alwaysActive = c.always;
        b->isActiveWhenGoogle = c.google;
        b->isActiveWhenHonor = c.honor;
        // The load has already created badges with the scene's own flags, so the new flags count
        // only once Create runs again. For the second row it also has to take the existing badge
        // away.
        b->Create();
        EXPECT_EQ(bool(b->btnEntity), c.badge) << c.always << c.google << c.honor << int(c.type);
        // The manager outlives scene loads, and so would the type set on it. It is destroyed, with
        // a frame for that to take effect, so that the next Start begins with a new one.
        Destroy(MyADManager::Instance()->GetGameObject());
        h.Frames(1);
    }
}

TEST_F(RewardBtnTest, WithoutAdsNothingIsLocked) {
    ASSERT_TRUE(AdSetup::Begin("none"));
    Load();
    for (const char* name : {"Coat3", "Coat4", "Coat5", "Dress"}) EXPECT_FALSE(Badged(name)) << name;
}

TEST_F(RewardBtnTest, ThePathKeyNamesTheSceneAndEveryAncestor) {
    Start();
    // Single underscores join the scene and the ancestors, and a double one sets off the object's
    // own name.
    EXPECT_EQ(RewardBtn::PathKey(h.Find("Canvas/List/Coat3")), "Level1_Canvas_List__Coat3");
    RewardBtn* b = Btn("Coat4");
    // UpdateKey puts the path in place of the key made from the item data, although that data is
    // still on the object.
    b->UpdateKey();
    EXPECT_EQ(b->key, "Level1_Canvas_List__Coat4");
}

// AutoCreate is off, so the test calls Init itself, and again after each change to a cell. Init
// works out key and badge anew: an odd number, taken from the tag's intValue1 or else from the
// cell's place among its siblings, means locked.
TEST_F(RewardBtnTest, RecycledCellsAreLockedByTheirTagOrTheirCellsPlace) {
    // Grid cells (Cell0..Cell2) each holding a button; the second button also carries a tag.
    const char* grid = R"({"objects": [
      {"name": "Canvas", "rect": {"size": [1920, 1080]},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [
         {"name": "Cell0", "rect": {"size": [200, 200]}, "children": [
           {"name": "Btn", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"},
             {"type": "RewardBtn", "AutoCreate": false}]}]},
         {"name": "Cell1", "rect": {"size": [200, 200]}, "children": [
           {"name": "Btn", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"},
             {"type": "RewardBtn", "AutoCreate": false}],
            "children": [{"name": "Tag", "components": [{"type": "DataInt", "intValue1": 4, "intValue2": 7}]}]}]},
         {"name": "Cell2", "rect": {"size": [200, 200]}, "children": [
           {"name": "Btn", "rect": {"size": [200, 200]}, "components": [{"type": "Image"}, {"type": "Button"},
             {"type": "RewardBtn", "AutoCreate": false}]}]}]}]})";
    // Needed for the ad bridge, without which no badge would show; its Level1 then gives way to
    // Grid.
    Start();
    ASSERT_TRUE(h.LoadSceneJson(grid, "Grid"));
    h.Frames(2);
    struct Case {
        const char* cell;
        const char* key;
        bool badge;
    };
    // Cell1's tag (4, even) wins over its place (odd); the others go by their cell's place.
    for (const Case c : {Case{"Cell0", "Grid_Canvas_Cell0__Btn", false},
                         Case{"Cell1", "Grid_Canvas_Cell1__Btn_4_7", false},
                         Case{"Cell2", "Grid_Canvas_Cell2__Btn", false}}) {
        // The tag's two numbers are added to the path key, hence the _4_7 for Cell1.
        RewardBtn* b = h.Find(std::string("Canvas/") + c.cell + "/Btn")->GetComponent<RewardBtn>();
        b->Init();
        EXPECT_EQ(b->key, c.key);
        EXPECT_EQ(bool(b->btnEntity), c.badge) << c.cell;
    }
    h.Find("Canvas/Cell1/Btn/Tag")->GetComponent<DataInt>()->intValue1 = 5;
    RewardBtn* tagged = h.Find("Canvas/Cell1/Btn")->GetComponent<RewardBtn>();
    tagged->Init();
    EXPECT_TRUE(tagged->btnEntity) << "an odd tag";
    h.Find("Canvas/Cell0")->SetSiblingIndex(1);  // Cell0 moves to an odd place
    RewardBtn* moved = h.Find("Canvas/Cell0/Btn")->GetComponent<RewardBtn>();
    moved->Init();
    EXPECT_TRUE(moved->btnEntity);
    // The key is built from names, so moving the cell left it as it was. Once listed as used, it
    // wins over the odd place.
    RewardBtn::usedKeyList.push_back(moved->key);  // unlocked in this run
    moved->Init();
    EXPECT_FALSE(moved->btnEntity);
    EXPECT_TRUE(moved->isUsed);
}

// Applies takes the entry's ad type and publisher, then the bridge's. Both have to fit: the last
// check shows that even `all` does not help an entry made for another ad type.
TEST(AdTypeGates, APublisherEntryAppliesToItsPublisherOrToAll) {
    struct Case {
        CompanyType entry, bridge;
        bool applies;
    };
    for (const Case c : {Case{CompanyType::all, CompanyType::Pelvandi, true},
                         Case{CompanyType::all, CompanyType::quillnest, true},
                         Case{CompanyType::Pelvandi, CompanyType::Pelvandi, true},
                         Case{CompanyType::Pelvandi, CompanyType::Tolvenark, false}})
        EXPECT_EQ(EnableWithADTypeManager2::Applies(ADType::Google, c.entry, ADType::Google,
                                                    c.bridge),
                  c.applies)
            << int(c.entry) << " under " << int(c.bridge);
    EXPECT_FALSE(EnableWithADTypeManager2::Applies(ADType::Google, CompanyType::all,
                                                   ADType::Honor, CompanyType::Pelvandi));
}

// Without a bridge each object keeps the active state written in the scene. With the offline
// bridge the ad type is Google, so the Google gates and the manager's Google entry act, and the
// gate for Honor switches its object off.
TEST(AdTypeGates, GatesActOnlyWithABridge) {
    const char* scene = R"({"objects": [
      {"name": "GoogleOnly", "components": [{"type": "EnableWithADType", "typeList": ["Google"]}]},
      {"name": "NotGoogle", "components": [{"type": "DisableWithADType", "isDisableTypeList": ["Google"]}]},
      {"name": "HonorOnly", "components": [{"type": "EnableWithADType", "typeList": ["Honor"]}]},
      {"name": "Shown", "active": false}, {"name": "Hidden"},
      {"name": "Manager", "components": [{"type": "EnableWithADTypeManager", "displayGOs": [
        {"ADType": "Google", "enableGOList": ["Shown"], "disableGOList": ["Hidden"]}]}]}]})";
    for (bool withBridge : {false, true}) {
        Harness h;
        ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "Boot"));
        if (withBridge) {
            ASSERT_TRUE(AdSetup::Begin("offline"));
            h.Frames(1);
        }
        ASSERT_TRUE(h.LoadSceneJson(scene));
        h.Frames(2);
        // Active in both passes for different reasons: no gate acts without a bridge, and with one
        // the type matches.
        EXPECT_TRUE(h.Find("GoogleOnly")->ActiveSelf());
        EXPECT_EQ(h.Find("NotGoogle")->ActiveSelf(), !withBridge);
        EXPECT_EQ(h.Find("HonorOnly")->ActiveSelf(), !withBridge);
        // Shown starts inactive and Hidden active, so with a bridge the entry has to flip both.
        EXPECT_EQ(h.Find("Shown")->ActiveSelf(), withBridge);
        EXPECT_EQ(h.Find("Hidden")->ActiveSelf(), !withBridge);
    }
}

}  // namespace
