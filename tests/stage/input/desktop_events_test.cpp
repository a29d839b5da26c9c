// SDL's finger ids become small pointer ids: the lowest free one from 1, kept while the
// finger touches and free again once it is lifted.
#include "stage/input/desktop_events.h"

#include <gtest/gtest.h>

namespace stage::testing {
namespace {

TEST(DesktopFingers, EachFingerGetsTheLowestFreePointerIdWhileItTouches) {
    DesktopEvents events;
    const long long a = 9000000001, b = -5, c = 0;  // SDL's ids are any 64-bit values
    EXPECT_EQ(events.FingerDown(a), 1);
    EXPECT_EQ(events.FingerDown(b), 2);
    EXPECT_EQ(events.FingerDown(a), 1) << "a repeated down keeps the id";
    EXPECT_EQ(events.FingerPointer(b), 2);
    EXPECT_EQ(events.FingerUp(a), 1);
    EXPECT_EQ(events.FingerPointer(a), -1) << "a lifted finger has none";
    EXPECT_EQ(events.FingerUp(a), -1);
    EXPECT_EQ(events.FingerDown(c), 1) << "the freed id is taken again";
    EXPECT_EQ(events.FingerDown(a), 3);
    EXPECT_EQ(events.FingerPointer(b), 2) << "others keep theirs";
}

}  // namespace
}  // namespace stage::testing

TEST(WindowPresence, TheGameRunsOnlyWhileTheWindowHasTheFocusAndCanBeSeen) {
    struct Step {
        const char* what;
        bool focus;  // else visibility
        bool value;
        bool paused;
    };
    const Step steps[] = {
        {"focus lost", true, false, true},
        {"focus back", true, true, false},
        {"minimized (focus goes too)", false, false, true},
        {"focus lost while minimized", true, false, true},
        {"restored, another window focused", false, true, true},
        {"focus back", true, true, false},
        {"tab hidden, focus kept", false, false, true},
        {"tab shown", false, true, false},
    };
    stage::WindowPresence presence;
    EXPECT_FALSE(presence.Paused());
    for (const Step& s : steps)
        EXPECT_EQ(s.focus ? presence.Focused(s.value) : presence.Visible(s.value), s.paused) << s.what;
}

