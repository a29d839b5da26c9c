#pragma once
// The small dialogs around the game:
//   PrivacyPolicyView    the consent panel before the first start: until the player agrees,
//                        the start objects stay hidden; agreeing stores the consent key and
//                        releases them (and asks for the splash ad and the banner when the
//                        ad bridge's object is there); disagreeing quits
//   PrivacyPolicyBtn     opens the publisher's privacy policy page
//   RateUsCtrl           the rating prompt: counts its scene's starts in "MapLoadTime" and
//                        shows on every fourth until the player chose to rate ("RateUs1Time")
//   LikeBtn, LikeBtn2    rating buttons (the plug-in's rating page or its common page)
//   CustomerServiceCtrl  the support panel, with an optional e-mail button
// Every page that leaves the game (web pages, the rating page, the common page, e-mail)
// opens only after the parental gate.
#include <string>
#include <vector>

#include "game/presentation/view_item_display.h"
#include "stage/core/event_list.h"
#include "stage/ui/button.h"
#include "stage/ui/canvas_group.h"

namespace wl {

// Opens a web page or an e-mail address (mailto:) in the system's handler once the
// parental gate is passed; other addresses are refused (false).
bool OpenExternalAddress(const stage::Object* owner, const std::string& address);

class PrivacyPolicyView : public stage::Component {
    STAGE_COMPONENT(PrivacyPolicyView, stage::Component)
public:
    static constexpr const char* kPolicyAddress = "https://www.pelvandi.com/privacy-policy";

    stage::Ref<stage::Button> comitBtn;
    stage::Ref<stage::Button> cancelBtn;
    stage::Ref<stage::Button> linkBtn;
    bool isUsePrivacyPolicy = true;
    std::string PrivacyConsentKey = "Privacy consent";
    stage::Ref<stage::GameObject> privacyPolicyGO;
    std::vector<stage::Ref<stage::GameObject>> StartGOArray;

    void Next();
    void ClearSave();

protected:
    void Awake() override;
    void Start() override;
};

class PrivacyPolicyBtn : public stage::Component {
    STAGE_COMPONENT(PrivacyPolicyBtn, stage::Component)
public:
    // "Pelvandi", "Tolvenark", "quillnest", or "all" (no page).
    std::string company = "Pelvandi";

    static std::string PolicyAddress(const std::string& company);
    void Click();

protected:
    void Start() override;
};

class RateUsCtrl : public stage::Component {
    STAGE_COMPONENT(RateUsCtrl, stage::Component)
public:
    static constexpr const char* kRatedKey = "RateUs1Time";
    static constexpr const char* kCountKey = "MapLoadTime";

    stage::Ref<stage::Button> comitBtn;
    stage::Ref<stage::Button> cancelBtn1;
    stage::Ref<stage::Button> cancelBtn2;

    void Show();
    void Hide();
    void CommitClick();
    void ClearSave();
    bool Showing() const { return showing_; }

protected:
    void Start() override;

private:
    stage::CanvasGroup* Group();
    bool showing_ = false;
};

class LikeBtn : public stage::Component {
    STAGE_COMPONENT(LikeBtn, stage::Component)
public:
    static constexpr const char* appId = "org.wandlight.Wandlight";

    // The plug-in's common page ("ShowCommon"), after the gate.
    void Click();
    // The rating page ("RateUs"), after the gate.
    void Click2();
    // Click2 as code of `owner`; `onOpened` runs once the gate is passed.
    static void RateFrom(const stage::Object* owner, std::function<void()> onOpened = {});

protected:
    void Start() override;
};

class LikeBtn2 : public stage::Component {
    STAGE_COMPONENT(LikeBtn2, stage::Component)
public:
    stage::EventList finEvent;

    void Click();
    void Finish();

protected:
    void Start() override;
};

class CustomerServiceCtrl : public stage::Component {
    STAGE_COMPONENT(CustomerServiceCtrl, stage::Component)
public:
    stage::Ref<ViewItemDisplay> bgView;
    stage::Ref<ViewItemDisplay> contentView;
    stage::Ref<stage::Button> openBtn;
    stage::Ref<stage::Button> closeBtn;
    // Writes to `mailAddress` (after the gate) when set.
    stage::Ref<stage::Button> mailBtn;
    std::string mailAddress = "support@wandlight.org";

    void Show();
    void Hide();
    void Mail();

protected:
    void Start() override;
};

}  // namespace wl
