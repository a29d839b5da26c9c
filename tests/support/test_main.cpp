// The main of every test program: registers the types as the app does, then runs the tests.
#include <gtest/gtest.h>

#include "tests/support/harness.h"

int main(int argc, char** argv) {
    stage::testing::RegisterAllTypes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
