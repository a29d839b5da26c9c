#pragma once
// When the dress-up screen's finish button appears: after any three changes
// (DressUpFinishBtn, on the button), after changeCount distinct listed kinds
// (DressUpFinishCheck) or changeCount changes of listed kinds (DressUpFinishCheck2), both
// on the screen's object. DressUpUseToolAnim makes a drag tool hop once.
//
// While the finish button has not appeared, a pause of `hintDelay` seconds without a change
// or a touch makes the category button of the next kind still needed hop once with a few
// sparkles (the button that brings the categories back when they are folded away), again
// after each further pause. `hintDelay` 0 or less: no hints.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/event_list.h"
#include "stage/core/type_registry.h"

namespace wl {

class DressUpSystemCreate2;

// Shared by the three rules: listens to a screen's change event while alive.
class DressUpChangeListener : public stage::Component {
    STAGE_COMPONENT(DressUpChangeListener, stage::Component)
public:
    float hintDelay = 8;

    // The kind the hint points at; empty: any kind but the open one.
    virtual std::string NextNeededKind() const { return {}; }

protected:
    // Listens to `screen` (found by the caller); logs when there is none.
    void Listen(DressUpSystemCreate2* screen);
    virtual void OnChange(const std::string& typeName, const std::string& itemName) = 0;
    void Update() override;
    stage::Ref<DressUpSystemCreate2> screen_;

private:
    float quietSince_ = 0;
};

class DressUpFinishBtn : public DressUpChangeListener {
    STAGE_COMPONENT(DressUpFinishBtn, DressUpChangeListener)
public:
    static constexpr int kChanges = 3;
    int count = 0;
    bool isShow = false;

protected:
    void Start() override;
    void OnChange(const std::string& typeName, const std::string& itemName) override;
};

class DressUpFinishCheck : public DressUpChangeListener {
    STAGE_COMPONENT(DressUpFinishCheck, DressUpChangeListener)
public:
    int changeCount = 3;
    std::vector<std::string> targetTypeNames;
    bool oneTypeOneTime = true;
    int count = 0;

    std::string NextNeededKind() const override;

protected:
    void Start() override;
    void OnChange(const std::string& typeName, const std::string& itemName) override;
};

class DressUpFinishCheck2 : public DressUpChangeListener {
    STAGE_COMPONENT(DressUpFinishCheck2, DressUpChangeListener)
public:
    int changeCount = 3;
    std::vector<std::string> targetTypeNames;
    int count = 0;

    std::string NextNeededKind() const override;

protected:
    void Start() override;
    void OnChange(const std::string& typeName, const std::string& itemName) override;
};

// One quiet hop of `go` (a jump animation added without loop or start of its own).
void HopOnce(stage::GameObject* go);

class DressUpUseToolAnim : public stage::Component {
    STAGE_COMPONENT(DressUpUseToolAnim, stage::Component)
public:
    stage::Ref<stage::GameObject> item;
    void Play();
};

}  // namespace wl
