// The name table, the catalogue lookups, the item record's text form and the builder's scan.
#include "game/dress_up/dress_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/dress_up/catalogue_builder.h"
#include "game/dress_up/dress_class_lists.h"
#include "game/dress_up/dress_up_data_item.h"
#include "game/dress_up/dress_up_event.h"
#include "stage/core/log.h"
#include "stage/core/scene_builder.h"
#include "tests/support/harness.h"

using namespace stage;
using namespace wl;

namespace {

// A table made in code has no asset load to enable it, so OnEnable is called by hand. It fills an
// empty list with the default rows.
DressTypeCorrespondence DefaultTable() {
    DressTypeCorrespondence table;
    table.OnEnable();
    return table;
}

TEST(DressTypeCorrespondence, DefaultTableMapsChineseNamesExactly) {
    DressTypeCorrespondence table = DefaultTable();
    ASSERT_EQ(table.dataList.size(), 10u);
    EXPECT_EQ(table.dataList[0].dressType, DressType::Coat);
    EXPECT_EQ(table.GetDress("头发"), DressType::Hair);
    EXPECT_EQ(table.GetDress("鞋"), DressType::Shoe);
    EXPECT_EQ(table.GetDress("hair"), DressType::Error);
    EXPECT_EQ(table.GetDress("头发 "), DressType::Error) << "exact comparison";
    // One authored row is enough for OnEnable to leave the list alone, so it stays at 1 and does
    // not go back to 10.
    table.dataList = {{DressType::Pupil, {"x"}}};
    table.OnEnable();
    EXPECT_EQ(table.dataList.size(), 1u) << "an authored table is kept";
}

TEST(DressTypeCorrespondence, RepeatedNameKeepsItsFirstKindAndIsLogged) {
    stage::testing::Harness h;
    DressTypeCorrespondence table;
    // The two rows hold four names with one in both. Flattened in row order they give three pairs,
    // and the shared name keeps the kind of the first row, Coat.
    table.dataList = {{DressType::Coat, {"上衣", "外套"}}, {DressType::Other2, {"外套", "帽子"}}};
    // Held by reference on purpose: the second call below has to return this same object, rebuilt
    // to 3 entries. Appending would have made it longer.
    const DressRelationship& map = table.GetAllRelationship();
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0], (std::pair<std::string, DressType>{"上衣", DressType::Coat}));
    EXPECT_EQ(map[1], (std::pair<std::string, DressType>{"外套", DressType::Coat}));
    EXPECT_EQ(map[2], (std::pair<std::string, DressType>{"帽子", DressType::Other2}));
    EXPECT_TRUE(
        Log::Contains("定义错误，有重复的customName:外套,dressType1:Coat,dressType2:Other2"));
    EXPECT_EQ(&table.GetAllRelationship(), &map) << "the same cached map";
    EXPECT_EQ(map.size(), 3u) << "rebuilt, not appended";
}

// The lookup goes by type first and then by list order, so an id needs to be unique only within
// one type for its item to be found.
TEST(DressData, ItemWithIdComesFromTheEarlierListOfItsType) {
    stage::testing::Harness h;
    DressData data;
    DressDataList coats{DressType::Coat, {}};
    // Id 3 exists only among the coats, which lets the last lookup prove that a hair search does
    // not cross into another type.
    coats.dressItems.push_back({});
    coats.dressItems.back().id = 3;
    // Both hair lists hold id 2, with different icon paths to tell which record came back.
    DressDataList hairA{DressType::Hair, {}}, hairB{DressType::Hair, {}};
    hairA.dressItems.resize(2);
    hairA.dressItems[0].id = 1;
    hairA.dressItems[1].id = 2;
    hairA.dressItems[1].iconTemplate.path = "first";
    hairB.dressItems.resize(1);
    hairB.dressItems[0].id = 2;
    hairB.dressItems[0].iconTemplate.path = "second";
    data.AddItem(coats);
    data.AddItem(hairA);
    data.AddItem(hairB);
    ASSERT_NE(data.GetItemWithId(DressType::Hair, 2), nullptr);
    EXPECT_EQ(data.GetItemWithId(DressType::Hair, 2)->iconTemplate.path, "first");
    // Checked before the failing lookup, because that one writes this very message and the log
    // keeps it.
    EXPECT_FALSE(Log::Contains("dressItem is not exist"));
    EXPECT_EQ(data.GetItemWithId(DressType::Hair, 3), nullptr) << "id 3 is a coat";
    EXPECT_TRUE(Log::Contains("dressItem is not exist"));
    EXPECT_EQ(DressTypeName(DressType::Other16), "Other16");
    // A number outside the enum gets the name of the error kind and is not used to index past the
    // names.
    EXPECT_EQ(DressTypeName(DressType(99)), "Error");
}

// Case is ignored but the whole name has to match: a missing letter, a longer word or a trailing
// space makes it an ordinary name.
TEST(DressUpDataItem, ClearIsRecognisedInAnyCase) {
    for (const char* name : {"Clear", "clear", "CLEAR", "cLeAr"})
        EXPECT_TRUE(DressUpDataItem::IsClearName(name)) << name;
    for (const char* name : {"", "Clear ", "Clea", "头发_0", "Cleared"})
        EXPECT_FALSE(DressUpDataItem::IsClearName(name)) << name;
}

TEST(DressUpDataItem, RecordTextRoundTripsAndBadTextChangesNothing) {
    stage::testing::Harness h;
    GameObject* go = GameObject::Create("Item");
    auto* item = go->AddComponent<DressUpDataItem>();
    item->typeName = "Hair";
    item->itemName = "Hair_3";
    EXPECT_EQ(item->FullKey(), "Hair|Hair_3");
    EXPECT_EQ(item->ToJsonData(), "{Hair|Hair_3}");
    // Here type and name are what the item must hold after the read. Rows that fail therefore
    // repeat the starting values, which proves that a bad text leaves no half-written record.
    struct Case {
        const char* text;
        bool ok;
        const char* type;
        const char* name;
    };
    // Text outside the braces is skipped, so the second row reads as a and b. A bare separator
    // between braces is valid and gives two empty fields. Braces in the wrong order, a missing
    // separator or a missing closing brace all fail.
    const Case cases[] = {
        {"{衣服|衣服_2}", true, "衣服", "衣服_2"},
        {"  {a|b}&", true, "a", "b"},
        {"{|}", true, "", ""},
        {"Hair|Hair_3", false, "Hair", "Hair_3"},
        {"{Hair Hair_3}", false, "Hair", "Hair_3"},
        {"{Hair|Hair_3", false, "Hair", "Hair_3"},
        {"}Hair|Hair_3{", false, "Hair", "Hair_3"},
        {"|}{", false, "Hair", "Hair_3"},
        {"", false, "Hair", "Hair_3"},
    };
    for (const Case& c : cases) {
        // Put back for every row, or the values read by an earlier good row would be taken for a
        // change made by a bad one.
        item->typeName = "Hair";
        item->itemName = "Hair_3";
        // Cleared so that the error looked for below can come only from this row.
        Log::Clear();
        EXPECT_EQ(item->FromJsonData(c.text), c.ok) << c.text;
        EXPECT_EQ(item->typeName, c.type) << c.text;
        EXPECT_EQ(item->itemName, c.name) << c.text;
        EXPECT_EQ(Log::Contains(std::string("Data Error:") + c.text), !c.ok) << c.text;
    }
}

// Builds a small hierarchy by hand and follows it through the scan, the lists, the full build and
// the written files. The name prefix picks the role of a group: Class1 for a category picture,
// Class2 for item icons, Entity2 for worn pictures. The rest of the name gives the kind through
// the table.
TEST(DressUpScan, GroupsAreTypedByTheFirstTableNameInTheirName) {
    stage::testing::Harness h;
    GameObject* root = GameObject::Create("Root");
    auto* builder = root->AddComponent<DressUpSystemCreate>();
    GameObject* hairIcons = GameObject::Create("Class2_头发", root);
    for (int i = 0; i < 3; ++i) GameObject::Create("icon" + std::to_string(i), hairIcons);
    // Puts the category one level further down, so the scan has to look below the direct children
    // of the root.
    GameObject* nested = GameObject::Create("Group", root);
    GameObject* hairCat = GameObject::Create("Class1_头发", nested);
    GameObject::Create("Class2_衣服耳环", root);  // both names: the coat row comes first
    GameObject::Create("Class2_帽子", root);      // no name of the table
    GameObject* hairWorn = GameObject::Create("Entity2_头发", root);
    for (int i = 0; i < 3; ++i) GameObject::Create("worn" + std::to_string(i), hairWorn);
    // Worn pictures are attached to the icon group of their kind. Shoes have none here, which is
    // logged and adds no package.
    GameObject::Create("Entity1_鞋", root);  // no icon group of shoes
    builder->SetFilePath();
    ASSERT_TRUE(builder->correspondence) << "the table loads from BaseData";
    ASSERT_EQ(builder->typePackageList.size(), 1u);
    EXPECT_EQ(builder->typePackageList[0].dressType, DressType::Hair);
    EXPECT_EQ(builder->typePackageList[0].spriteTran.Get(), hairCat->GetTransform());
    // Of the three icon groups only hair and coat are kept, in hierarchy order. The one whose name
    // is not in the table is left out.
    ASSERT_EQ(builder->PackageList.size(), 2u);
    EXPECT_EQ(builder->PackageList[0].dressType, DressType::Hair);
    EXPECT_EQ(builder->PackageList[1].dressType, DressType::Coat);
    EXPECT_EQ(builder->PackageList[0].entity2Package.Get(), hairWorn->GetTransform());
    EXPECT_TRUE(Log::Contains("dressUpResourcePackage is null:Shoe"));

    // Icons and worn pictures are paired by their position among the children: icon 2 becomes the
    // item with id 2, and item 1 takes worn picture 1. The groups passed as null leave their
    // templates empty.
    const DressDataList list = builder->CreateDataList(DressType::Hair, hairIcons->GetTransform(),
                                                       nullptr, hairWorn->GetTransform(), nullptr);
    ASSERT_EQ(list.dressItems.size(), 3u);
    EXPECT_EQ(list.dressItems[2].id, 2);
    EXPECT_EQ(list.dressItems[2].iconTemplate.Get(), hairIcons->Child(2));
    EXPECT_EQ(list.dressItems[1].entityTemplate2.Get(), hairWorn->Child(1));
    EXPECT_FALSE(list.dressItems[1].entityTemplate);

    // Runs the whole chain after the single steps were checked. The coat group has no icons but
    // still gets a list, so the catalogue counts two.
    builder->BuildAll();
    ASSERT_TRUE(builder->dressData);
    EXPECT_EQ(builder->dressData->GetDataCount(), 2);
    EXPECT_EQ(builder->dressClass2Data->GetItem(0).dressItems, (std::vector<int>{0, 1, 2}));
    // The test did not add this component itself. After the build it is on the root, with one path
    // entry for each of the two packages.
    auto* model = root->GetComponent<DressModelManager>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->entityPaths.size(), 2u);

    // The written assets read back as the same catalogue (templates stay in the scene).
    const std::string folder =
        (std::filesystem::temp_directory_path() / "wl_dress_assets").string();
    // Succeeds without complaint if the folder is already there from an earlier run.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(builder->WriteAssets(folder));
    Json json;
    std::string error;
    ASSERT_TRUE(SceneBuilder::ParseFile(folder + "/DressData.json", json, error)) << error;
    DressData read;
    // One context serves both reads below, so the problem count at the end covers the two files
    // together.
    DataContext ctx;
    ASSERT_TRUE(FieldTraits<DressData>::Read(json, read, ctx));
    ASSERT_EQ(read.GetDataCount(), 2);
    // The order of the lists has to survive the files too: hair stays first and coat second.
    EXPECT_EQ(read.GetItem(0).type, DressType::Hair);
    EXPECT_EQ(read.GetItem(0).dressItems.size(), 3u);
    ASSERT_TRUE(SceneBuilder::ParseFile(folder + "/DressClass2Data.json", json, error)) << error;
    DressClass2Data class2;
    ASSERT_TRUE(FieldTraits<DressClass2Data>::Read(json, class2, ctx));
    EXPECT_EQ(class2.GetItem(1).type, DressType::Coat);
    EXPECT_EQ(ctx.ProblemCount(), 0);
    std::filesystem::remove_all(folder);
}

TEST(DressUpScan, TableWithoutTheGroupNamesFindsNothing) {
    stage::testing::Harness h;
    GameObject* root = GameObject::Create("Root");
    auto* manager = root->AddComponent<MyDressUpManager>();
    // Drops the table the manager may already hold, so that the scan can only use the one made
    // here.
    manager->correspondence = {};
    // A table that names nothing: the scan runs and finds nothing.
    manager->correspondence.data = std::make_shared<DressTypeCorrespondence>();
    // One row is needed because OnEnable fills an empty list with the default names, and those
    // include the hair name used below.
    manager->correspondence->dataList = {{DressType::Pupil, {"美瞳"}}};
    GameObject::Create("Class2_头发", root);
    manager->SetFilePath();
    EXPECT_TRUE(manager->PackageList.empty());
}

// An inline catalogue merged into a grid instance, then again by an override: its object
// references resolve into the records of the last read.
TEST(DressClass2Manager, InlineCatalogueReferencesResolveWhenMergedTwice) {
    stage::testing::Harness h;
    // The override lists the types in the other order. Record 0 shrinks from two hair items to one
    // coat, and record 1 grows from one coat to two hairs. References kept for the records of the
    // first read would then point at the wrong places or at items that no longer exist.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [
        {"name": "Icons", "active": false, "rect": {"size": [10, 10]},
         "children": [{"name": "A", "rect": {}}, {"name": "B", "rect": {}}, {"name": "C", "rect": {}}]},
        {"template": "Template/List/List2Grid", "name": "Items",
         "components": [{"type": "DressClass2Manager", "dressData": {"dataList": [
           {"type": "Hair", "dressItems": [{"id": 0, "iconTemplate": {"object": "Canvas/Icons/A"}},
                                           {"id": 1, "iconTemplate": {"object": "Canvas/Icons/B"}}]},
           {"type": "Coat", "dressItems": [{"id": 0, "iconTemplate": {"object": "Canvas/Icons/C"}}]}]}}],
         "overrides": {"": {"components": [{"type": "DressClass2Manager", "dressData": {"dataList": [
           {"type": "Coat", "dressItems": [{"id": 0, "iconTemplate": {"object": "Canvas/Icons/B"}}]},
           {"type": "Hair", "dressItems": [{"id": 0, "iconTemplate": {"object": "Canvas/Icons/C"}},
                                           {"id": 1, "iconTemplate": {"object": "Canvas/Icons/A"}}]}]}}]}}}]}]})"));
    // Zero problems means that every object path in the scene text found its object, those of the
    // overridden catalogue included.
    EXPECT_EQ(h.GetEngine().Scenes().LastLoadProblems(), 0);
    auto* manager = h.Find("Canvas/Items")->GetComponent<DressClass2Manager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->dressData);
    const auto& lists = manager->dressData->dataList;
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].dressItems.size(), 1u);
    // The first read had A in this place, so B shows that the override's reference won.
    EXPECT_EQ(lists[0].dressItems[0].iconTemplate.object.Get(), h.Find("Canvas/Icons/B"));
    ASSERT_EQ(lists[1].dressItems.size(), 2u);
    EXPECT_EQ(lists[1].dressItems[0].iconTemplate.object.Get(), h.Find("Canvas/Icons/C"));
    // This record had no second item in the first read, so its reference can come only from the
    // override.
    EXPECT_EQ(lists[1].dressItems[1].iconTemplate.object.Get(), h.Find("Canvas/Icons/A"));
}

TEST(DressUpSystemCreate, ListsComeFromTheTemplatesWithTheCatalogue) {
    stage::testing::Harness h;
    // A minimal source for the builder: one category picture and one icon group with two icons,
    // both of the hair kind. The grids are not in the text and have to come from the builder.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Canvas", "rect": {"size": [1920, 1080]},
      "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
      "children": [{"name": "Builder", "rect": {"stretch": true},
        "components": [{"type": "DressUpSystemCreate", "CreateList1": true}],
        "children": [{"name": "Class1_头发", "rect": {"size": [80, 80]}},
                     {"name": "Class2_头发", "rect": {"size": [80, 80]},
                      "children": [{"name": "A", "rect": {"size": [80, 80]}}, {"name": "B"}]}]}]}]})"));
    // Lets the scene start first. The log is cleared only then, so the check for null data further
    // down covers the build and not the loading.
    h.Frames(1);
    Log::Clear();
    auto* builder = h.Find("Canvas/Builder")->GetComponent<DressUpSystemCreate>();
    builder->BuildAll();
    // Gives the new grids time to start and fill their cells before they are looked at.
    h.Seconds(0.5f);
    GameObject* list1 = h.Find("Canvas/Builder/List1Grid(Clone)");
    GameObject* list2 = h.Find("Canvas/Builder/List2Grid(Clone)");
    ASSERT_NE(list1, nullptr) << "the category grid template loads";
    ASSERT_NE(list2, nullptr) << "the item grid template loads";
    auto* class1 = list1->GetComponent<DressClass1Manager>();
    ASSERT_NE(class1, nullptr);
    // Compares the data pointers, so the grid must share the builder's catalogue and not hold a
    // copy that merely looks alike.
    EXPECT_EQ(class1->dressClass1Data.data, builder->dressClass1Data.data);
    ASSERT_TRUE(class1->btnTemplate) << "the category button template loads";
    EXPECT_NE(class1->btnTemplate.Get()->GetComponent<Class1Btn>(), nullptr);
    auto* class2 = list2->GetComponent<DressClass2Manager>();
    ASSERT_NE(class2, nullptr);
    EXPECT_EQ(class2->dressData.data, builder->dressData.data);
    ASSERT_TRUE(class2->btnTemplate) << "the item button template loads";
    EXPECT_NE(class2->btnTemplate.Get()->GetComponent<Class2Btn>(), nullptr);
    // The scene text gave this picture no button component, so the builder must have added it.
    EXPECT_NE(h.Find("Canvas/Builder/Class1_头发")->GetComponent<Class1Btn>(), nullptr);
    // The category grid fills its cells from the catalogue once it starts.
    EXPECT_EQ(list1->GetComponent<List1GridAdapter>()->data.size(), 1u);
    EXPECT_FALSE(Log::Contains("data is null!"));

    // Sent over the event bus, as a tap on a category would do. The item grid answers by listing
    // icons A and B.
    DressUpEvent::ChangeType(DressType::Hair);
    h.Frames(1);
    EXPECT_EQ(list2->GetComponent<BasicGridAdapter>()->data.size(), 2u) << "the hair items";
    EXPECT_NE(h.Find("Canvas/Builder/List2Grid(Clone)/Viewport/Content/Cell_1"), nullptr);
}

}  // namespace
