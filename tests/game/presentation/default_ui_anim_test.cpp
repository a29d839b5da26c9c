/*
 * Checks the ready-made UI animation settings against a table of expected values. Each row pairs a
 * preset with the parts it switches on and the direction, ease and duration it should hold. A
 * single loop rebuilds the parts string from the enabled flags, picks the leading part by its
 * first letter and compares the fields. Presets are handed out by reference, so their identity is
 * tested as well as their contents.
 */
#include "game/presentation/default_ui_anim.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using stage::Ease;
using D = DefaultUIAnim;

TEST(DefaultUIAnimTest, PresetsAreBuiltOnceAndShared) {
    // Comparing addresses shows that repeated calls return one object; two objects with equal
    // contents would fail.
    EXPECT_EQ(&D::ScaleInAnim(), &D::ScaleInAnim());
    EXPECT_EQ(&D::FadeFastOutAnim(), &D::FadeFastOutAnim());
    EXPECT_NE(&D::MoveInAnim(), &D::MoveInAnim2());
}

TEST(DefaultUIAnimTest, EachPresetAnimatesItsParts) {
    // parts: m(ove) r(otate) s(cale) f(ade); the values are those of the first part named.
    struct Case {
        const char* name;
        const UIAnimSetting& preset;
        UIAnimSettingType type;
        std::string parts;
        // Compared for all rows, so presets that only scale or fade must still hold Left.
        UIMoveDirection direction;
        Ease ease;
        float duration;
    };
    using T = UIAnimSettingType;
    using M = UIMoveDirection;
    const Case cases[] = {
        {"ScaleIn", D::ScaleInAnim(), T::In, "s", M::Left, Ease::OutBack, 0.7f},
        {"ScaleOut", D::ScaleOutAnim(), T::Out, "s", M::Left, Ease::InBack, 0.7f},
        {"MoveIn", D::MoveInAnim(), T::In, "mr", M::Left, Ease::OutSine, 0.7f},
        {"MoveIn2", D::MoveInAnim2(), T::In, "m", M::Left, Ease::OutSine, 0.7f},
        {"MoveOut", D::MoveOutAnim(), T::Out, "mr", M::Left, Ease::InQuart, 0.7f},
        {"MoveOut2", D::MoveOutAnim2(), T::Out, "m", M::Left, Ease::InQuart, 0.7f},
        {"ListRightIn", D::ListMoveInRightAnim(), T::In, "m", M::Right, Ease::OutCubic, 0.7f},
        {"ListRightOut", D::ListMoveOutRightAnim(), T::Out, "m", M::Right, Ease::InQuart, 0.7f},
        {"UpIn", D::MoveUpInAnim(), T::In, "m", M::Top, Ease::OutCubic, 0.7f},
        {"UpOut", D::MoveUpOutAnim(), T::Out, "m", M::Top, Ease::InQuart, 0.7f},
        {"DownIn", D::MoveDownInAnim(), T::In, "m", M::Bottom, Ease::OutCubic, 0.7f},
        {"DownOut", D::MoveDownOutAnim(), T::Out, "m", M::Bottom, Ease::InQuart, 0.7f},
        {"FadeIn", D::FadeInAnim(), T::In, "f", M::Left, Ease::Linear, 0.7f},
        {"FadeOut", D::FadeOutAnim(), T::Out, "f", M::Left, Ease::Linear, 0.7f},
        {"FadeFastIn", D::FadeFastInAnim(), T::In, "f", M::Left, Ease::Linear, 0},
        {"FadeFastOut", D::FadeFastOutAnim(), T::Out, "f", M::Left, Ease::Linear, 0},
    };
    for (const Case& c : cases) {
        const UIAnimSetting& p = c.preset;
        EXPECT_EQ(p.animationType, c.type) << c.name;
        // Letters are appended in the fixed order m, r, s, f, so a table entry has to be spelled
        // that way: "mr" can match, "rm" cannot.
        std::string parts;
        if (p.move.enabled) parts += "m";
        if (p.rotate.enabled) parts += "r";
        if (p.scale.enabled) parts += "s";
        if (p.fade.enabled) parts += "f";
        EXPECT_EQ(parts, c.parts) << c.name;
        // Any first letter other than m or s selects the fade, and so does an empty string, whose
        // [0] is the null character.
        const UIAnimPart& first = parts[0] == 'm'   ? static_cast<const UIAnimPart&>(p.move)
                                  : parts[0] == 's' ? static_cast<const UIAnimPart&>(p.scale)
                                                    : static_cast<const UIAnimPart&>(p.fade);
        EXPECT_EQ(first.ease, c.ease) << c.name;
        EXPECT_FLOAT_EQ(first.duration, c.duration) << c.name;
        EXPECT_EQ(first.animationType, c.type) << c.name;
        EXPECT_EQ(p.move.moveDirection, c.direction) << c.name;
        EXPECT_EQ(p.scale.scale, stage::Vec3(0, 0, 0)) << c.name;
        if (p.rotate.enabled) {
            EXPECT_EQ(p.rotate.rotation, stage::Vec3(180, 0, 0)) << c.name;
            EXPECT_FLOAT_EQ(p.rotate.duration, 2 * D::durationTime) << c.name;
            // The table's ease belongs to the move in these rows, so the ease of the turn is
            // derived from the type.
            EXPECT_EQ(p.rotate.ease, c.type == T::In ? Ease::OutBack : Ease::Linear) << c.name;
        }
    }
}

}  // namespace
}  // namespace wl
