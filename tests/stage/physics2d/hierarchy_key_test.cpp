#include "stage/physics2d/hierarchy_order.h"

#include <gtest/gtest.h>

using stage::physics2d::HierarchyKey;

namespace {

// Pairs in hierarchy order: the first stands before the second.
TEST(HierarchyKeyTest, OrdersParentsBeforeChildrenAndSiblingsByIndex) {
    struct Case {
        HierarchyKey before, after;
    };
    const Case cases[] = {
        {{{0}, 0}, {{0}, 1}},        // components of one object
        {{{0}, 5}, {{0, 0}, 0}},     // an object before its child
        {{{0, 3}, 0}, {{1}, 0}},     // a deep child of the first root before the second root
        {{{2, 1}, 9}, {{2, 2}, 0}},  // siblings by index, whatever the component
        {{{}, 0}, {{0}, 0}},         // an empty path first
        {{{1, 0, 0}, 0}, {{1, 0, 1}, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.before < c.after);
        EXPECT_TRUE(c.after > c.before);
        EXPECT_FALSE(c.after < c.before);
        EXPECT_FALSE(c.before > c.after);
        EXPECT_FALSE(c.before == c.after);
        EXPECT_FALSE(c.before < c.before);
        EXPECT_TRUE(c.before == c.before);
    }
}

}  // namespace
