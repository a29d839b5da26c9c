/*
 * Maps artists' names to garment kinds and finds catalogue items by kind and id. OnEnable has to
 * run before the name lookups if an empty table is to answer with the default names.
 * GetAllRelationship then flattens the rows into one ordered list, where order decides which kind
 * a repeated name keeps. The registrations list the record fields for reflection.
 */
#include "game/dress_up/dress_catalogue.h"

#include <algorithm>

#include "stage/core/log.h"

namespace wl {

std::string DressTypeName(DressType type) {
    // A linear search by number; a value without an entry falls through to "Error", the same name
    // that value 0 has.
    for (const auto& [name, value] : stage::EnumNames<DressType>::Values())
        if (value == int(type)) return name;
    return "Error";
}

STAGE_REGISTER(DressTypeCorrespondenceItem) {
    t.Field("dressType", &DressTypeCorrespondenceItem::dressType)
        .Field("customNameList", &DressTypeCorrespondenceItem::customNameList);
}

STAGE_REGISTER(DressTypeCorrespondence) {
    t.Field("dataList", &DressTypeCorrespondence::dataList);
}

void DressTypeCorrespondence::OnEnable() {
    // Any authored row switches the defaults off entirely: a table with only a Coat row knows no
    // name for Hair.
    if (!dataList.empty()) return;
    const std::pair<DressType, const char*> rows[] = {
        {DressType::Coat, "衣服"},     {DressType::Earring, "耳环"},   {DressType::Eyebrow, "眉毛"},
        {DressType::Eyelash, "睫毛"},  {DressType::EyeShadow, "眼影"}, {DressType::Hair, "头发"},
        {DressType::Necklace, "项链"}, {DressType::Pants, "裤子"},     {DressType::Pupil, "美瞳"},
        {DressType::Shoe, "鞋"}};
    for (const auto& [type, name] : rows) dataList.push_back({type, {name}});
}

DressType DressTypeCorrespondence::GetDress(const std::string& customName) const {
    for (const auto& item : dataList)
        for (const auto& name : item.customNameList)
            if (name == customName) return item.dressType;
    return DressType::Error;
}

// Returns a reference to `result`, so the next call changes what an earlier caller still holds.
const DressRelationship& DressTypeCorrespondence::GetAllRelationship() {
    result.clear();
    for (const auto& item : dataList) {
        for (const auto& name : item.customNameList) {
            // Searched linearly because `result` is a vector that keeps table order. If Coat and
            // Pants both list "A", the entry stays A -> Coat and the log names both kinds.
            auto found = std::find_if(result.begin(), result.end(),
                                      [&](const auto& entry) { return entry.first == name; });
            if (found == result.end()) {
                result.emplace_back(name, item.dressType);
                continue;
            }
            stage::Log::Error("定义错误，有重复的customName:" + name +
                              ",dressType1:" + DressTypeName(found->second) +
                              ",dressType2:" + DressTypeName(item.dressType));
        }
    }
    return result;
}

STAGE_REGISTER(DressDataItem) {
    t.Field("id", &DressDataItem::id)
        .Field("iconTemplate", &DressDataItem::iconTemplate)
        .Field("entityTemplate", &DressDataItem::entityTemplate)
        .Field("entityTemplate2", &DressDataItem::entityTemplate2)
        .Field("entityTemplate3", &DressDataItem::entityTemplate3);
}

STAGE_REGISTER(DressDataList) {
    t.Field("type", &DressDataList::type).Field("dressItems", &DressDataList::dressItems);
}

STAGE_REGISTER(DressData) {
    t.Field("dataList", &DressData::dataList);
}

// A kind may have several lists, so the search goes on past one that lacks the id. The pointer
// leads into dataList and is invalid once the lists are changed or cleared.
const DressDataItem* DressData::GetItemWithId(DressType type, int id) const {
    for (const auto& list : dataList) {
        if (list.type != type) continue;
        for (const auto& item : list.dressItems)
            if (item.id == id) return &item;
    }
    stage::Log::Warning("dressItem is not exist");
    return nullptr;
}

STAGE_REGISTER(DressClass1) {
    t.Field("type", &DressClass1::type).Field("iconTemplate", &DressClass1::iconTemplate);
}

STAGE_REGISTER(DressClass1Data) {
    t.Field("dataList", &DressClass1Data::dataList);
}

STAGE_REGISTER(DressClass2) {
    t.Field("type", &DressClass2::type).Field("dressItems", &DressClass2::dressItems);
}

STAGE_REGISTER(DressClass2Data) {
    t.Field("dataList", &DressClass2Data::dataList);
}

}  // namespace wl
