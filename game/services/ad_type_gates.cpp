/*
 * Switches scene objects on or off to suit the ad setup held by the bridge. Two gates act on their
 * own object in Awake, and two managers act on listed objects in Start. Each reads the bridge
 * once, so a later change of setup has no effect on them. None of these steps invokes finEvent;
 * that happens through Finish, which is registered by name.
 */
#include "game/services/ad_type_gates.h"

#include <algorithm>

namespace wl {

STAGE_REGISTER(DisplayGO) {
    t.Field("ADType", &DisplayGO::aDType)
        .Field("enableGOList", &DisplayGO::enableGOList)
        .Field("disableGOList", &DisplayGO::disableGOList);
}

STAGE_REGISTER(DisplayGO2) {
    t.Field("ADType", &DisplayGO2::aDType)
        .Field("companyType", &DisplayGO2::companyType)
        .Field("enableGOList", &DisplayGO2::enableGOList)
        .Field("disableGOList", &DisplayGO2::disableGOList);
}

STAGE_REGISTER(DisableWithADType) {
    t.Field("isDisableTypeList", &DisableWithADType::isDisableTypeList)
        .Field("finEvent", &DisableWithADType::finEvent);
    t.Method("Finish", &DisableWithADType::Finish);
}

STAGE_REGISTER(EnableWithADType) {
    t.Field("typeList", &EnableWithADType::typeList).Field("finEvent", &EnableWithADType::finEvent);
    t.Method("Finish", &EnableWithADType::Finish);
}

STAGE_REGISTER(EnableWithADTypeManager) {
    t.Field("displayGOs", &EnableWithADTypeManager::displayGOs)
        .Field("finEvent", &EnableWithADTypeManager::finEvent);
    t.Method("Finish", &EnableWithADTypeManager::Finish);
}

STAGE_REGISTER(EnableWithADTypeManager2) {
    t.Field("displayGOs", &EnableWithADTypeManager2::displayGOs)
        .Field("finEvent", &EnableWithADTypeManager2::finEvent);
    t.Method("Finish", &EnableWithADTypeManager2::Finish);
}

namespace {

bool Listed(const std::vector<ADType>& list, ADType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

template <class Entry>
void Apply(const Entry& entry) {
    // Enabling comes first, so an object found in both lists ends up inactive.
    for (const auto& go : entry.enableGOList)
        if (go) go->SetActive(true);
    for (const auto& go : entry.disableGOList)
        if (go) go->SetActive(false);
}

}  // namespace

void DisableWithADType::Awake() {
    MyADManager* bridge = MyADManager::Instance();
    // An empty list never deactivates the object.
    if (bridge && Listed(isDisableTypeList, bridge->aDType)) GetGameObject()->SetActive(false);
}

void EnableWithADType::Awake() {
    MyADManager* bridge = MyADManager::Instance();
    // The reverse of the test above: an empty list deactivates the object whenever there is a
    // bridge.
    if (bridge && !Listed(typeList, bridge->aDType)) GetGameObject()->SetActive(false);
}

void EnableWithADTypeManager::Start() {
    MyADManager* bridge = MyADManager::Instance();
    if (!bridge) return;
    // The loop does not stop at the first match. Matching entries apply in list order, so if the
    // first enables an object and the second disables it, it stays inactive.
    for (const DisplayGO& entry : displayGOs)
        if (entry.aDType == bridge->aDType) Apply(entry);
}

// The wildcard works on the entry's side only: an entry for "all" fits whichever publisher the
// bridge names, but a bridge set to "all" does not fit an entry naming one publisher. The ad type
// must always be equal.
bool EnableWithADTypeManager2::Applies(ADType entryType, CompanyType entryCompany, ADType type,
                                       CompanyType company) {
    return entryType == type && (entryCompany == CompanyType::all || entryCompany == company);
}

void EnableWithADTypeManager2::Start() {
    MyADManager* bridge = MyADManager::Instance();
    if (!bridge) return;
    // As in the first manager, several entries can match, for instance one for "all" followed by
    // one for the bridge's own publisher. Put the more specific entry later so that it has the
    // last word.
    for (const DisplayGO2& entry : displayGOs)
        if (Applies(entry.aDType, entry.companyType, bridge->aDType, bridge->companyType))
            Apply(entry);
}

}  // namespace wl
