// The authoring command writes an asset a method chose by its art path, as an author would.
#include <gtest/gtest.h>

#include "stage/core/scene_author.h"
#include "stage/core/type_registry.h"
#include "stage/render/assets.h"
#include "stage/render/sprite.h"
#include "tests/support/harness.h"

namespace stage::testing {

// A component whose icon is filled in by a method, giving the authoring command a changed field to
// write back.
class IconPicker : public Component {
    STAGE_COMPONENT(IconPicker, Component)
public:
    std::shared_ptr<Sprite> icon;
    void Pick() { icon = Assets::LoadSprite("common/star"); }
};

STAGE_REGISTER(IconPicker) {
    // The registered name is also the key under which the field appears in the written JSON.
    t.Field("icon", &IconPicker::icon);
    t.Method("Pick", &IconPicker::Pick);
}

namespace {

TEST(AuthorAssets, ASpriteIsWrittenByItsArtPath) {
    Harness h;
    const std::string text =
        R"({"objects": [{"name": "R", "components": [{"type": "IconPicker"}]}]})";
    std::string out;
    // The strings give the file name, the object, the component type and the method to run on it.
    AuthorReport r = AuthorText(text, {"icons.json", "R", "IconPicker", "Pick"}, out);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.lines);
    // The comparison is exact: the icon is the only addition, written as the path that Pick
    // loaded.
    EXPECT_EQ(
        out,
        R"({"objects": [{"name": "R", "components": [{"type": "IconPicker", "icon": "common/star"}]}]})");
}

}  // namespace
}  // namespace stage::testing
