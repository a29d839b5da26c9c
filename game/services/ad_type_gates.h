#pragma once
// Objects shown or hidden by the build's ad setup (the bridge's aDType and companyType).
// Each does nothing without a bridge; each has Finish(), which invokes finEvent.
//   DisableWithADType         on creation, deactivates its object when the setup is listed
//   EnableWithADType          on creation, deactivates its object when the setup is not listed
//   EnableWithADTypeManager   on start, for each entry of the bridge's setup: activates its
//                             enable list, then deactivates its disable list
//   EnableWithADTypeManager2  the same, an entry also naming a publisher (or "all")
#include <vector>

#include "game/services/my_ad_manager.h"
#include "stage/core/event_list.h"
#include "stage/core/game_object.h"

namespace wl {

struct DisplayGO {
    STAGE_RECORD(DisplayGO)

    ADType aDType = ADType::Google;
    std::vector<stage::Ref<stage::GameObject>> enableGOList;
    std::vector<stage::Ref<stage::GameObject>> disableGOList;
};

struct DisplayGO2 {
    STAGE_RECORD(DisplayGO2)

    ADType aDType = ADType::Google;
    CompanyType companyType = CompanyType::Tolvenark;
    std::vector<stage::Ref<stage::GameObject>> enableGOList;
    std::vector<stage::Ref<stage::GameObject>> disableGOList;
};

class DisableWithADType : public stage::Component {
    STAGE_COMPONENT(DisableWithADType, stage::Component)
public:
    std::vector<ADType> isDisableTypeList{ADType::Google};
    stage::EventList finEvent;
    void Finish() { finEvent.Invoke(); }

protected:
    void Awake() override;
};

class EnableWithADType : public stage::Component {
    STAGE_COMPONENT(EnableWithADType, stage::Component)
public:
    std::vector<ADType> typeList{ADType::Google};
    stage::EventList finEvent;
    void Finish() { finEvent.Invoke(); }

protected:
    void Awake() override;
};

class EnableWithADTypeManager : public stage::Component {
    STAGE_COMPONENT(EnableWithADTypeManager, stage::Component)
public:
    std::vector<DisplayGO> displayGOs;
    stage::EventList finEvent;
    void Finish() { finEvent.Invoke(); }

protected:
    void Start() override;
};

class EnableWithADTypeManager2 : public stage::Component {
    STAGE_COMPONENT(EnableWithADTypeManager2, stage::Component)
public:
    std::vector<DisplayGO2> displayGOs;
    stage::EventList finEvent;
    void Finish() { finEvent.Invoke(); }
    // An entry for `entry` applies under the bridge's setup `type` and publisher `company`.
    static bool Applies(ADType entryType, CompanyType entryCompany, ADType type,
                        CompanyType company);

protected:
    void Start() override;
};

}  // namespace wl
