/*
 * Turns a hierarchy of prefixed groups into catalogue records, JSON files and dress-up components.
 * The scan matches group names against the name table and leaves two package lists on the builder,
 * from which the assets and components are made. CreateAssets scans first and then fills the three
 * assets; only when it succeeds does BuildAll attach components or WriteAllCatalogues write files.
 * The model and the lists get the same shared records, so they see one catalogue. An item's id is
 * its icon's child index, and that index also picks its worn pictures, so child order ties them
 * together.
 */
#include "game/dress_up/catalogue_builder.h"

#include <filesystem>

#include "game/dress_up/dress_class_lists.h"
#include "game/dress_up/dress_up_event.h"
#include "stage/core/file_replace.h"
#include "stage/core/log.h"
#include "stage/platform/paths.h"

namespace wl {

STAGE_REGISTER(DressUpTypePackage) {
    t.Field("dressType", &DressUpTypePackage::dressType)
        .Field("spriteTran", &DressUpTypePackage::spriteTran);
}

STAGE_REGISTER(DressUpResourcePackage) {
    using S = DressUpResourcePackage;
    t.Field("dressType", &S::dressType)
        .Field("iconPackage", &S::iconPackage)
        .Field("entity1Package", &S::entity1Package)
        .Field("entity2Package", &S::entity2Package)
        .Field("entity3Package", &S::entity3Package);
}

namespace {
// Depth first, a parent before its children and `go` itself included, so `out` follows hierarchy
// order. The walk goes on below a match, so a prefixed group nested in another is found too.
void Collect(stage::GameObject* go, const std::string& prefix,
             std::vector<stage::GameObject*>& out) {
    // rfind from position 0 can match only at the very start: "MyClass1_头发" is no "Class1_" group.
    if (go->Name().rfind(prefix, 0) == 0) out.push_back(go);
    for (auto* child : go->Children()) Collect(child, prefix, out);
}

// The first name of the table (in table order) found anywhere in the object's name.
DressType Match(const DressRelationship& names, const std::string& objectName) {
    // A substring test, so "Class2_头发_01" matches "头发". When two table names occur in one object
    // name the earlier row wins, so a longer name has to stand before a shorter one it contains.
    // Empty names are skipped because find would report them in every object name.
    for (const auto& [name, type] : names)
        if (!name.empty() && objectName.find(name) != std::string::npos) return type;
    return DressType::Error;
}
}  // namespace

bool DressUpScan::Run(stage::GameObject* root) {
    // A table already set on the builder is kept. Otherwise the default one is loaded and its path
    // stored with it, so the field is later written as that path and not as an inline record.
    if (!correspondence) {
        auto table = std::make_shared<DressTypeCorrespondence>();
        if (stage::Resources::LoadRecord(DressTypeCorrespondence::kResourcePath, *table)) {
            correspondence.path = DressTypeCorrespondence::kResourcePath;
            correspondence.data = table;
        }
    }
    if (!correspondence) {
        stage::Log::Error(
            "找不到参照关系数据,请手动设置 \n correspondence can't find,please manual setting");
        return false;
    }
    // Has to come before GetAllRelationship: an empty table would give no names, and every group
    // would then be dropped.
    correspondence->OnEnable();
    typePackageList.clear();
    PackageList.clear();
    // A copy, since the call returns a reference to a field that its next call clears and
    // rebuilds.
    const DressRelationship names = correspondence->GetAllRelationship();
    // Calls `add` once for each object with the prefix whose name matches the table, in hierarchy
    // order; objects matching no custom name are passed over without a log.
    auto scan = [&](const std::string& prefix, auto&& add) {
        std::vector<stage::GameObject*> found;
        Collect(root, prefix, found);
        for (auto* go : found)
            if (DressType type = Match(names, go->Name()); type != DressType::Error) add(type, go);
    };
    scan("Class1_", [&](DressType type, stage::GameObject* go) {
        typePackageList.push_back({type, go->GetTransform()});
    });
    // Has to run before the entity scans, which only attach groups to packages made here and never
    // create one.
    scan("Class2_", [&](DressType type, stage::GameObject* go) {
        DressUpResourcePackage package;
        package.dressType = type;
        package.iconPackage = go->GetTransform();
        PackageList.push_back(package);
    });
    // Pointers to members let one loop fill three fields: "Entity2_头发" sets entity2Package of the
    // first Hair package. A later group with the same prefix and kind replaces it.
    const std::pair<const char*, stage::Ref<stage::Transform> DressUpResourcePackage::*>
        entities[] = {{"Entity1_", &DressUpResourcePackage::entity1Package},
                      {"Entity2_", &DressUpResourcePackage::entity2Package},
                      {"Entity3_", &DressUpResourcePackage::entity3Package}};
    for (const auto& entry : entities) {
        const auto member = entry.second;  // a plain variable: clang 14 cannot capture a binding
        scan(entry.first, [&](DressType type, stage::GameObject* go) {
            for (auto& package : PackageList) {
                if (package.dressType != type) continue;
                package.*member = go->GetTransform();
                // Leaves the lambda, not Run: the warning is skipped and the scan goes on with the
                // next group.
                return;
            }
            stage::Log::Warning("dressUpResourcePackage is null:" + DressTypeName(type));
        });
    }
    return true;
}

STAGE_REGISTER(MyDressUpManager) {
    t.Field("typePackageList", &MyDressUpManager::typePackageList)
        .Field("PackageList", &MyDressUpManager::PackageList)
        .Field("correspondence", &MyDressUpManager::correspondence);
    t.Method("SetFilePath", &MyDressUpManager::SetFilePath);
}

namespace {
// Both builders keep the scan's results in their own fields.
template <class Builder>
void ScanInto(Builder& builder) {
    // The scan starts with the builder's own table and hands it back, so a table loaded by Run
    // stays on the builder. Run's result is not passed on: after a failure the lists are empty and
    // the table is still null, which CreateAssets tests.
    DressUpScan scan{{}, {}, builder.correspondence};
    scan.Run(builder.GetGameObject());
    builder.typePackageList = std::move(scan.typePackageList);
    builder.PackageList = std::move(scan.PackageList);
    builder.correspondence = scan.correspondence;
}
}  // namespace

void MyDressUpManager::SetFilePath() {
    ScanInto(*this);
}

STAGE_REGISTER(DressUpSystemCreate) {
    using S = DressUpSystemCreate;
    t.Field("path", &S::path)
        .Field("CreateList1", &S::CreateList1)
        .Field("CreateAllButton1", &S::CreateAllButton1)
        .Field("typePackageList", &S::typePackageList)
        .Field("PackageList", &S::PackageList)
        .Field("correspondence", &S::correspondence)
        .Field("dressData", &S::dressData)
        .Field("dressClass1Data", &S::dressClass1Data)
        .Field("dressClass2Data", &S::dressClass2Data);
    t.Method("SetFilePath", &S::SetFilePath)
        .Method("CreateData", &S::CreateData)
        .Method("BuildAll", &S::BuildAll)
        .Method("AddUI", &S::AddUI)
        .Method("SetDefaultModel", &S::SetDefaultModel);
}

void DressUpSystemCreate::Start() {
    stage::Log::Info("DressUpSystemCreate on " + GetGameObject()->Name());
}

void DressUpSystemCreate::SetFilePath() {
    ScanInto(*this);
}

// Makes new, empty records for the two category assets, which CreateAssets then fills. With an
// empty path both fields stay as they were.
void DressUpSystemCreate::CreateData() {
    if (path.empty()) {
        stage::Log::Warning("Path is empty");
        return;
    }
    stage::Log::Info("Start CreateDressClass1Data");
    dressClass1Data = {"", std::make_shared<DressClass1Data>()};
    stage::Log::Info("Start CreateDressClass2Data");
    dressClass2Data = {"", std::make_shared<DressClass2Data>()};
    stage::Log::Info("Finish");
}

// The icons decide the number of items. With 3 icons and 2 children in entityPackage1, items 0 and
// 1 get an entity and item 2 gets null; entity children beyond the last icon are ignored. Without
// an icon package the list has its type and no items.
DressDataList DressUpSystemCreate::CreateDataList(DressType type, stage::Transform* iconPackage,
                                                  stage::Transform* entityPackage1,
                                                  stage::Transform* entityPackage2,
                                                  stage::Transform* entityPackage3) {
    DressDataList list;
    list.type = type;
    if (!iconPackage) return list;
    auto childAt = [](stage::Transform* package, size_t i) -> stage::GameObject* {
        if (!package || i >= package->GetGameObject()->ChildCount()) return nullptr;
        return package->GetGameObject()->Child(i);
    };
    const auto icons = iconPackage->GetGameObject()->Children();
    for (size_t i = 0; i < icons.size(); ++i) {
        DressDataItem item;
        item.id = int(i);
        // Templates are the scene's own objects; a build writes them under `path`.
        item.iconTemplate.object = icons[i];
        item.entityTemplate.object = childAt(entityPackage1, i);
        item.entityTemplate2.object = childAt(entityPackage2, i);
        item.entityTemplate3.object = childAt(entityPackage3, i);
        list.dressItems.push_back(item);
    }
    return list;
}

bool DressUpSystemCreate::CreateAssets() {
    SetFilePath();
    // Cleared so that a null asset after CreateData means it stopped; records left from an earlier
    // build would pass the test below.
    dressClass1Data = {};
    dressClass2Data = {};
    CreateData();
    if (!correspondence || !dressClass1Data || !dressClass2Data) return false;
    dressData = {"", std::make_shared<DressData>()};
    for (const auto& package : PackageList) {
        DressDataList list = CreateDataList(
            package.dressType, package.iconPackage.Get(), package.entity1Package.Get(),
            package.entity2Package.Get(), package.entity3Package.Get());
        // Copies the ids before the list is moved into dressData below. A Hair package with 3
        // icons gives the category Hair with ids 0, 1, 2.
        DressClass2 category{package.dressType, {}};
        for (const auto& item : list.dressItems) category.dressItems.push_back(item.id);
        dressClass2Data->AddItem(category);
        dressData->AddItem(std::move(list));
    }
    for (const auto& package : typePackageList) dressClass1Data->AddItem({package.dressType, {}});
    return true;
}

void DressUpSystemCreate::BuildAll() {
    if (CreateAssets()) AddUI();
}

int DressUpSystemCreate::WriteAllCatalogues() {
    int failures = 0;
    for (auto* builder : stage::FindObjectsOfType<DressUpSystemCreate>(true)) {
        const std::string folder = stage::Paths::ContentDir() + "/resources/" + builder->path;
        std::error_code ec;
        // The error_code form reports a failure instead of throwing, so one bad folder does not
        // end the run for the remaining builders.
        std::filesystem::create_directories(folder, ec);
        // Nothing is written unless creation succeeded, and a builder counts as one failure
        // whichever step stopped it.
        if (!builder->CreateAssets() || !builder->WriteAssets(folder)) {
            ++failures;
            continue;
        }
        stage::Log::Info("DressUpSystemCreate: wrote " + folder);
    }
    return failures;
}

void DressUpSystemCreate::CreateModelManager() {
    auto* model = GetGameObject()->GetOrAddComponent<DressModelManager>();
    // The component may remain from an earlier call, and its old entries would otherwise pile up
    // with the new ones.
    model->entityPaths.clear();
    for (const auto& package : PackageList)
        model->entityPaths.push_back({package.dressType, package.entity1Package,
                                      package.entity2Package, package.entity3Package});
    model->dressData = dressData;
}

void DressUpSystemCreate::AddList() {
    if (CreateList1) {
        if (stage::GameObject* list =
                stage::Resources::Instantiate("Template/List/List1Grid", GetGameObject()))
            if (auto* manager = list->GetComponentInChildren<DressClass1Manager>(true)) {
                manager->dressClass1Data = dressClass1Data;
                manager->btnTemplate.path = "Template/Button/Class1Btn";
            }
    }
    // The button component goes on the Class1_ object itself, and a repeated build reuses the one
    // already there.
    if (CreateAllButton1) {
        for (const auto& package : typePackageList) {
            if (!package.spriteTran) continue;
            auto* button = package.spriteTran->GetGameObject()->GetOrAddComponent<Class1Btn>();
            button->SetData({package.dressType, {}});
        }
    }
    // Made whatever the two flags say. The manager needs both assets: the ids per category and the
    // items those ids refer to.
    if (stage::GameObject* list =
            stage::Resources::Instantiate("Template/List/List2Grid", GetGameObject()))
        if (auto* manager = list->GetComponentInChildren<DressClass2Manager>(true)) {
            manager->dressClass2Data = dressClass2Data;
            manager->dressData = dressData;
            manager->btnTemplate.path = "Template/Button/Class2Btn";
        }
}

void DressUpSystemCreate::AddUI() {
    CreateModelManager();
    AddList();
}

// Puts on item 0, the first icon's item, for each kind that has items. Does nothing until
// CreateModelManager has added the model and dressData is set.
void DressUpSystemCreate::SetDefaultModel() {
    auto* model = GetGameObject()->GetComponent<DressModelManager>();
    if (!model || !dressData) return;
    for (const auto& list : dressData->dataList)
        if (!list.dressItems.empty()) model->ChangeDressUpItem(list.type, 0, true);
}

bool DressUpSystemCreate::WriteAssets(const std::string& folder) const {
    auto write = [&](const std::string& name, const std::string& text) {
        std::string error;
        const std::string path = folder + "/" + name + ".json";
        if (stage::ReplaceFileContents(path, text, error)) return true;
        stage::Log::Error("DressUpSystemCreate: " + path + ": " + error + "; the file is as it was");
        return false;
    };
    // The separator is added only once text exists, so ids 0, 1, 2 become "[0, 1, 2]" and an empty
    // list "[]".
    auto ids = [](const std::vector<int>& list) {
        std::string text;
        for (int id : list) text += (text.empty() ? "" : ", ") + std::to_string(id);
        return "[" + text + "]";
    };
    // The last row gets no comma, as JSON requires; no rows at all still give a valid empty
    // dataList.
    auto asset = [](const std::vector<std::string>& rows) {
        std::string text = "{\"dataList\": [\n";
        for (size_t i = 0; i < rows.size(); ++i)
            text += "  " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
        return text + "]}\n";
    };
    // Template fields stay empty in the written assets: their objects live in the scene.
    std::vector<std::string> data, class1, class2;
    // A Coat list with two items becomes {"type": "Coat", "dressItems": [{"id": 0}, {"id": 1}]}.
    // Kind names go in unescaped, since they come from the fixed enum table. An asset that is null
    // yields a file with no rows.
    if (dressData)
        for (const auto& list : dressData->dataList) {
            std::vector<int> listIds;
            for (const auto& item : list.dressItems) listIds.push_back(item.id);
            std::string items;
            for (int id : listIds)
                items += (items.empty() ? "" : ", ") + ("{\"id\": " + std::to_string(id) + "}");
            data.push_back("{\"type\": \"" + DressTypeName(list.type) + "\", \"dressItems\": [" +
                           items + "]}");
        }
    if (dressClass1Data)
        for (const auto& c : dressClass1Data->dataList)
            class1.push_back("{\"type\": \"" + DressTypeName(c.type) + "\"}");
    if (dressClass2Data)
        for (const auto& c : dressClass2Data->dataList)
            class2.push_back("{\"type\": \"" + DressTypeName(c.type) +
                             "\", \"dressItems\": " + ids(c.dressItems) + "}");
    // Stops at the first failed write; files replaced before it keep their new contents.
    return write("DressData", asset(data)) && write("DressClass1Data", asset(class1)) &&
           write("DressClass2Data", asset(class2));
}

}  // namespace wl
