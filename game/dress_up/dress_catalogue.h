#pragma once
// The garment catalogue: the fixed garment kinds, the table that maps artists' names onto
// them, and the data assets that list every kind's items, the category buttons and the
// item ids each category shows. The assets are JSON under content/resources/ read into
// these records (DressAsset loads one by resource path).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "stage/core/resources.h"
#include "stage/core/type_registry.h"

namespace wl {

enum class DressType {
    Error = 0,
    Coat = 1,
    Pants = 2,
    Earring = 3,
    Necklace = 4,
    Hair = 5,
    Eyebrow = 6,
    Pupil = 7,
    Eyelash = 8,
    EyeShadow = 9,
    Shoe = 10,
    Other1 = 11,
    Other2,
    Other3,
    Other4,
    Other5,
    Other6,
    Other7,
    Other8,
    Other9,
    Other10,
    Other11,
    Other12,
    Other13,
    Other14,
    Other15,
    Other16 = 26
};

enum class DressUpLayer { Class1 = 0, Class2 = 1, Entity = 2 };

// "Coat", "Other3", ...; "Error" for values outside the table.
std::string DressTypeName(DressType type);

struct DressTypeCorrespondenceItem {
    STAGE_RECORD(DressTypeCorrespondenceItem)
    DressType dressType = DressType::Error;
    std::vector<std::string> customNameList;
};

// Custom name -> kind, in the order the names were added.
using DressRelationship = std::vector<std::pair<std::string, DressType>>;

struct DressTypeCorrespondence {
    STAGE_RECORD(DressTypeCorrespondence)
    static constexpr const char* kResourcePath = "BaseData/DressTypeCorrespondenceBase";

    std::vector<DressTypeCorrespondenceItem> dataList;
    // Built by GetAllRelationship; not authored.
    DressRelationship result;

    // Fills an empty table with the default rows (the enable step of the asset).
    void OnEnable();
    // First item holding exactly `customName`; Error when none.
    DressType GetDress(const std::string& customName) const;
    // Rebuilt on every call; a repeated name keeps its first kind (logged).
    const DressRelationship& GetAllRelationship();
};

struct DressDataItem {
    STAGE_RECORD(DressDataItem)
    int id = 0;
    stage::TemplateRef iconTemplate;
    stage::TemplateRef entityTemplate;
    stage::TemplateRef entityTemplate2;
    stage::TemplateRef entityTemplate3;
};

struct DressDataList {
    STAGE_RECORD(DressDataList)
    DressType type = DressType::Error;
    std::vector<DressDataItem> dressItems;
};

struct DressData {
    STAGE_RECORD(DressData)
    std::vector<DressDataList> dataList;

    int GetDataCount() const { return int(dataList.size()); }
    void AddItem(DressDataList list) { dataList.push_back(std::move(list)); }
    DressDataList& GetItem(int index) { return dataList[size_t(index)]; }
    void Clear() { dataList.clear(); }
    // First item of that id in the lists of that type, in list order; null (logged) when none.
    const DressDataItem* GetItemWithId(DressType type, int id) const;
};

struct DressClass1 {
    STAGE_RECORD(DressClass1)
    DressType type = DressType::Error;
    stage::TemplateRef iconTemplate;
};

struct DressClass1Data {
    STAGE_RECORD(DressClass1Data)
    std::vector<DressClass1> dataList;

    int GetDataCount() const { return int(dataList.size()); }
    void AddItem(DressClass1 item) { dataList.push_back(std::move(item)); }
    DressClass1& GetItem(int index) { return dataList[size_t(index)]; }
};

struct DressClass2 {
    STAGE_RECORD(DressClass2)
    DressType type = DressType::Error;
    std::vector<int> dressItems;
};

struct DressClass2Data {
    STAGE_RECORD(DressClass2Data)
    std::vector<DressClass2> dataList;

    int GetDataCount() const { return int(dataList.size()); }
    void AddItem(DressClass2 item) { dataList.push_back(std::move(item)); }
    DressClass2& GetItem(int index) { return dataList[size_t(index)]; }
};

// A catalogue asset in a component's field: a resource path ("DressUpData/DressData") that
// is loaded, or the record written inline. Empty when neither loads.
template <class T>
struct DressAsset {
    std::string path;
    std::shared_ptr<T> data;

    T* Get() const { return data.get(); }
    T* operator->() const { return data.get(); }
    explicit operator bool() const { return data != nullptr; }
};

}  // namespace wl

template <class T>
struct stage::FieldTraits<wl::DressAsset<T>> {
    static constexpr const char* kKind = "data asset (resource path or record)";
    static bool Read(const Json& j, wl::DressAsset<T>& out, DataContext& ctx) {
        out = {};
        if (j.is_null()) return true;
        if (j.is_string()) {
            out.path = j.get<std::string>();
            auto data = std::make_shared<T>();
            if (!Resources::LoadRecord(out.path, *data)) {
                ctx.Problem("data asset \"" + out.path + "\" does not load");
                return true;
            }
            out.data = std::move(data);
            return true;
        }
        if (!j.is_object()) return false;
        out.data = std::make_shared<T>();
        // References inside find the record again through the asset's pointer.
        DataContext::Locator outer = ctx.locator;
        ctx.locator = detail::PointeeLocator<std::shared_ptr<T>>(
            detail::MemberLocator(detail::LocatorOr(ctx, &out), &wl::DressAsset<T>::data));
        bool ok = FieldTraits<T>::Read(j, *out.data, ctx);
        ctx.locator = std::move(outer);
        return ok;
    }
    static Json Write(const wl::DressAsset<T>& v, DataContext& ctx) {
        if (!v.path.empty()) return v.path;
        if (!v.data) return nullptr;
        return FieldTraits<T>::Write(*v.data, ctx);
    }
};

STAGE_ENUM(wl::DressType, {"Error", 0}, {"Coat", 1}, {"Pants", 2}, {"Earring", 3}, {"Necklace", 4},
           {"Hair", 5}, {"Eyebrow", 6}, {"Pupil", 7}, {"Eyelash", 8}, {"EyeShadow", 9},
           {"Shoe", 10}, {"Other1", 11}, {"Other2", 12}, {"Other3", 13}, {"Other4", 14},
           {"Other5", 15}, {"Other6", 16}, {"Other7", 17}, {"Other8", 18}, {"Other9", 19},
           {"Other10", 20}, {"Other11", 21}, {"Other12", 22}, {"Other13", 23}, {"Other14", 24},
           {"Other15", 25}, {"Other16", 26})
STAGE_ENUM(wl::DressUpLayer, {"Class1", 0}, {"Class2", 1}, {"Entity", 2})
