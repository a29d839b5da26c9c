// Every type registered in the sources is in the type registry once the RegisterTypes()
// calls have run, although the libraries are static and nothing else names most types.
#include <gtest/gtest.h>

#include <string>

#include "stage/core/type_registry.h"
#include "tests/structure/source_scan.h"

namespace stage::testing {
namespace {

TEST(Registration, EveryTypeRegisteredInTheSourcesIsInTheRegistry) {
    std::string missing;
    size_t found = 0;
    for (const char* folder : {"stage", "game", "demo"})
        for (const std::string& file : SourcesUnder(folder)) {
            if (!file.ends_with(".cpp")) continue;
            for (const std::string& name : RegisteredIn(file)) {
                ++found;
                if (!TypeRegistry::Find(name)) missing += name + " (" + file + ")\n";
            }
        }
    EXPECT_GT(found, 60u);
    EXPECT_EQ(missing, "");
}

TEST(Registration, ComponentTypesCanBeMadeByName) {
    for (const char* name : {"Image", "Canvas", "BoxCollider2D", "SpriteRenderer", "ViewDisplay",
                             "MySceneLoader", "DemoControls", "PresentationShowcase"}) {
        const TypeInfo* type = TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->isComponent) << name;
        EXPECT_TRUE(type->factory) << name;
    }
}

}  // namespace
}  // namespace stage::testing
