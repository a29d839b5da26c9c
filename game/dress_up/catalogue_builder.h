#pragma once
// The catalogue builder. Placed on the root of an authoring hierarchy whose groups are named
// by prefix and by a custom kind name of the name table:
//   Class1_<name>   a category button (its children: nothing required)
//   Class2_<name>   the item icons of a kind, one child per item (id = child index)
//   Entity1_<name>, Entity2_<name>, Entity3_<name>   the worn pictures of the kind, one
//                   child per item in the icons' order
// SetFilePath scans the hierarchy; CreateData, CreateDataList and AddUI turn the scan into
// the catalogue assets and the model and list components; WriteAssets saves the assets as
// JSON under content/resources/<path> (the authoring command --dress-catalogue runs it).
#include <string>
#include <vector>

#include "game/dress_up/dress_catalogue.h"
#include "stage/core/transform.h"

namespace wl {

struct DressUpTypePackage {
    STAGE_RECORD(DressUpTypePackage)
    DressType dressType = DressType::Error;
    stage::Ref<stage::Transform> spriteTran;
};

struct DressUpResourcePackage {
    STAGE_RECORD(DressUpResourcePackage)
    DressType dressType = DressType::Error;
    stage::Ref<stage::Transform> iconPackage;
    stage::Ref<stage::Transform> entity1Package;
    stage::Ref<stage::Transform> entity2Package;
    stage::Ref<stage::Transform> entity3Package;
};

// The scan shared by both builders.
struct DressUpScan {
    std::vector<DressUpTypePackage> typePackageList;
    std::vector<DressUpResourcePackage> PackageList;
    DressAsset<DressTypeCorrespondence> correspondence;

    // False (logged) when there is no name table.
    bool Run(stage::GameObject* root);
};

class MyDressUpManager : public stage::Component {
    STAGE_COMPONENT(MyDressUpManager, stage::Component)
public:
    std::vector<DressUpTypePackage> typePackageList;
    std::vector<DressUpResourcePackage> PackageList;
    DressAsset<DressTypeCorrespondence> correspondence;

    void SetFilePath();
};

class DressUpSystemCreate : public stage::Component {
    STAGE_COMPONENT(DressUpSystemCreate, stage::Component)
public:
    std::string path = "Assets/DressUpSystem/TempPath/Resources/DressUpData";
    bool CreateList1 = false;
    bool CreateAllButton1 = true;
    std::vector<DressUpTypePackage> typePackageList;
    std::vector<DressUpResourcePackage> PackageList;
    DressAsset<DressTypeCorrespondence> correspondence;
    DressAsset<DressData> dressData;
    DressAsset<DressClass1Data> dressClass1Data;
    DressAsset<DressClass2Data> dressClass2Data;

    void SetFilePath();
    void CreateData();
    DressDataList CreateDataList(DressType type, stage::Transform* iconPackage,
                                 stage::Transform* entityPackage1, stage::Transform* entityPackage2,
                                 stage::Transform* entityPackage3);
    // The scan and the three assets filled from it: every kind a category showing all its
    // items. False when the scan or CreateData stopped.
    bool CreateAssets();
    // CreateAssets, then the components (AddUI).
    void BuildAll();
    void CreateModelManager();
    void AddList();
    void AddUI();
    void SetDefaultModel();
    // Writes the three assets as JSON into `folder`; false (logged) on a write error.
    bool WriteAssets(const std::string& folder) const;
    // The authoring command: every builder of the loaded scenes creates its assets and writes
    // them to content/resources/<path>. Returns the number of failures.
    static int WriteAllCatalogues();

protected:
    void Start() override;
};

}  // namespace wl
