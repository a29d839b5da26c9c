/*
 * Runs the panels for consent, rating and support, and the buttons that lead out of the game. The
 * components bind their clicks in Start, and a click that opens an outside page goes through
 * ParentalGate::Ask, which runs the given action once it is passed. Web and mail addresses are
 * checked first in OpenExternalAddress, while the rating pages are asked of the plug-in by LikeBtn
 * and LikeBtn2. Consent, the rated mark and the start count share one settings store.
 */
#include "game/services/privacy_and_rating.h"

#include "game/common/my_delay_invoke.h"
#include "game/common/my_play_sound.h"
#include "game/services/android_plugin.h"
#include "game/services/my_ad_manager.h"
#include "game/services/parental_gate.h"
#include "game/services/promo_list.h"
#include "stage/core/engine.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/settings_store.h"
#include "stage/platform/application.h"
#include "stage/ui/ui_tweens.h"

namespace wl {
namespace {

stage::SettingsStore& Store() {
    return stage::Engine::Current().Store();
}

void OnClick(stage::Component* self, const stage::Ref<stage::Button>& button,
             std::function<void()> action) {
    if (button) button->onClick.AddListener(std::move(action), self);
}

void OnOwnButton(stage::Component* self, std::function<void()> action) {
    if (auto* button = self->GetGameObject()->GetComponent<stage::Button>())
        button->onClick.AddListener(std::move(action), self);
    else
        stage::Log::Warning(self->Type().name + ": no Button on its object");
}

}  // namespace

bool OpenExternalAddress(const stage::Object* owner, const std::string& address) {
    const bool mail = address.rfind("mailto:", 0) == 0 &&
                      PromoListReader::IsWebAddress("http://" + address.substr(7));
    if (!PromoListReader::IsWebAddress(address) && !mail) {
        stage::Log::Warning("refused to open '" + address + "' (only web pages and e-mail)");
        return false;
    }
    // True means that the address was accepted and the gate asked, not that a page opened. The
    // lambda holds its own copy of the address, so it does not depend on the caller's string.
    ParentalGate::Ask(owner, [address] { stage::Application::OpenURL(address); });
    return true;
}

// ---- PrivacyPolicyView ----

STAGE_REGISTER(PrivacyPolicyView) {
    t.Field("comitBtn", &PrivacyPolicyView::comitBtn)
        .Field("cancelBtn", &PrivacyPolicyView::cancelBtn)
        .Field("linkBtn", &PrivacyPolicyView::linkBtn)
        .Field("isUsePrivacyPolicy", &PrivacyPolicyView::isUsePrivacyPolicy)
        .Field("PrivacyConsentKey", &PrivacyPolicyView::PrivacyConsentKey)
        .Field("privacyPolicyGO", &PrivacyPolicyView::privacyPolicyGO)
        .Field("StartGOArray", &PrivacyPolicyView::StartGOArray);
    t.Method("Next", &PrivacyPolicyView::Next).Method("ClearSave", &PrivacyPolicyView::ClearSave);
}

void PrivacyPolicyView::Awake() {
    if (!isUsePrivacyPolicy) return;
    // The start objects are hidden here even for a player who agreed earlier; Start then finds the
    // stored key and releases them through Next.
    if (privacyPolicyGO) privacyPolicyGO->SetActive(true);
    for (auto& go : StartGOArray)
        if (go) go->SetActive(false);
}

void PrivacyPolicyView::Start() {
    OnClick(this, comitBtn, [this] {
        Store().SetInt(PrivacyConsentKey, 1);
        stage::Log::Info("PrivacyPolicyView: agreed");
        Next();
    });
    OnClick(this, cancelBtn, [] {
        stage::Log::Info("PrivacyPolicyView: not agreed, the app quits");
        stage::Application::Quit();
    });
    OnClick(this, linkBtn, [this] { OpenExternalAddress(this, kPolicyAddress); });
    // Only the key's presence counts, not its value. With the policy switched off Awake hid
    // nothing, but Next still has to run to ask for the ads.
    if (Store().HasKey(PrivacyConsentKey) || !isUsePrivacyPolicy) Next();
}

void PrivacyPolicyView::Next() {
    if (privacyPolicyGO) privacyPolicyGO->SetActive(false);
    for (auto& go : StartGOArray)
        if (go) go->SetActive(true);
    // The ad manager comes first; the plug-in is called directly only when there is no manager but
    // the receiver object exists. With neither, no ad is asked for.
    if (MyADManager* bridge = MyADManager::Instance()) {
        bridge->ShowSplashView();
        bridge->ShowBanner();
    } else if (stage::FindObject(AndroidPlugin::kReceiverName)) {
        AndroidPlugin::Call("ShowSplash");
        AndroidPlugin::Call("ShowBanner");
    }
}

void PrivacyPolicyView::ClearSave() {
    // Empties the whole store, so the rating keys and whatever else is kept there go along with
    // the consent.
    Store().DeleteAll();
}

// ---- PrivacyPolicyBtn ----

STAGE_REGISTER(PrivacyPolicyBtn) {
    t.Field("company", &PrivacyPolicyBtn::company);
    t.Method("Click", &PrivacyPolicyBtn::Click);
}

std::string PrivacyPolicyBtn::PolicyAddress(const std::string& company) {
    if (company == "Pelvandi") return PrivacyPolicyView::kPolicyAddress;
    if (company == "Tolvenark") return "https://www.tolvenark.com/privacy-policy";
    if (company == "quillnest") return "https://www.quillnest.com/privacy-policy";
    return "";
}

void PrivacyPolicyBtn::Start() {
    OnOwnButton(this, [this] { Click(); });
}

void PrivacyPolicyBtn::Click() {
    std::string address = PolicyAddress(company);
    if (address.empty()) {
        stage::Log::Info("PrivacyPolicyBtn: no policy page for '" + company + "'");
        return;
    }
    OpenExternalAddress(this, address);
}

// ---- RateUsCtrl ----

STAGE_REGISTER(RateUsCtrl) {
    t.Field("comitBtn", &RateUsCtrl::comitBtn)
        .Field("cancelBtn1", &RateUsCtrl::cancelBtn1)
        .Field("cancelBtn2", &RateUsCtrl::cancelBtn2);
    t.Method("Show", &RateUsCtrl::Show)
        .Method("Hide", &RateUsCtrl::Hide)
        .Method("CommitClick", &RateUsCtrl::CommitClick)
        .Method("ClearSave", &RateUsCtrl::ClearSave);
}

stage::CanvasGroup* RateUsCtrl::Group() {
    return GetGameObject()->GetOrAddComponent<stage::CanvasGroup>();
}

void RateUsCtrl::Start() {
    stage::CanvasGroup* group = Group();
    group->SetAlpha(0);
    // Done before the early return, because a prompt at zero alpha could still catch taps meant
    // for what lies behind it.
    group->blocksRaycasts = false;
    if (Store().HasKey(kRatedKey)) return;
    OnClick(this, comitBtn, [this] {
        MyPlaySound::Play("click_btn");
        CommitClick();
    });
    for (auto* cancel : {&cancelBtn1, &cancelBtn2})
        OnClick(this, *cancel, [this] {
            MyPlaySound::Play("click_btn");
            Hide();
        });
    // The count is stored whether or not the prompt shows. A stored 3 becomes 4, and 4 % 4 is 0,
    // so it shows; the next starts give 5, 6 and 7, and it shows again at 8. Once the rated key
    // exists, the count stands still.
    int count = Store().GetInt(kCountKey) + 1;
    Store().SetInt(kCountKey, count);
    if (count % 4 == 0) Show();
}

void RateUsCtrl::Show() {
    showing_ = true;
    Group()->blocksRaycasts = true;
    stage::Tweens::Fade(Group(), 1, 0.5f);
}

void RateUsCtrl::Hide() {
    showing_ = false;
    // Taps pass through at once, while the fade still runs for half a second.
    Group()->blocksRaycasts = false;
    stage::Tweens::Fade(Group(), 0, 0.5f);
}

void RateUsCtrl::CommitClick() {
    // Rated once a grown-up let the rating page open; cancelling the gate only hides.
    LikeBtn::RateFrom(this, [this] {
        // The key is written once the rating page has been asked for; whether a rating was given
        // is not known here. The prompt stays up one more second before it hides.
        Store().SetInt(kRatedKey, 1);
        MyDelayInvoke::Run(
            1.0f, [this] { Hide(); }, this);
    });
}

void RateUsCtrl::ClearSave() {
    Store().DeleteKey(kRatedKey);
}

// ---- LikeBtn, LikeBtn2 ----

STAGE_REGISTER(LikeBtn) {
    t.Method("Click", &LikeBtn::Click).Method("Click2", &LikeBtn::Click2);
}

void LikeBtn::Start() {
    // The button leads to the rating page. Click, which asks for the common page, is not bound
    // here, whereas LikeBtn2 binds its button to that page.
    OnOwnButton(this, [this] { Click2(); });
}

void LikeBtn::Click() {
    ParentalGate::Ask(this, [] { AndroidPlugin::Call("ShowCommon"); });
}

void LikeBtn::Click2() {
    RateFrom(this);
}

void LikeBtn::RateFrom(const stage::Object* owner, std::function<void()> onOpened) {
    ParentalGate::Ask(owner, [onOpened = std::move(onOpened)] {
        stage::Log::Info("RateUs 直接跳转网页");
        AndroidPlugin::Call("RateUs");
        // Click2 passes no callback, and calling an empty std::function throws.
        if (onOpened) onOpened();
    });
}

STAGE_REGISTER(LikeBtn2) {
    t.Field("finEvent", &LikeBtn2::finEvent);
    t.Method("Click", &LikeBtn2::Click).Method("Finish", &LikeBtn2::Finish);
}

void LikeBtn2::Start() {
    OnOwnButton(this, [this] { Click(); });
}

void LikeBtn2::Click() {
    ParentalGate::Ask(this, [] {
        stage::Log::Info("RateUs 二次确认页面");
        AndroidPlugin::Call("ShowCommon");
    });
}

void LikeBtn2::Finish() {
    finEvent.Invoke();
}

// ---- CustomerServiceCtrl ----

STAGE_REGISTER(CustomerServiceCtrl) {
    t.Field("bgView", &CustomerServiceCtrl::bgView)
        .Field("contentView", &CustomerServiceCtrl::contentView)
        .Field("openBtn", &CustomerServiceCtrl::openBtn)
        .Field("closeBtn", &CustomerServiceCtrl::closeBtn)
        .Field("mailBtn", &CustomerServiceCtrl::mailBtn)
        .Field("mailAddress", &CustomerServiceCtrl::mailAddress);
    t.Method("Show", &CustomerServiceCtrl::Show)
        .Method("Hide", &CustomerServiceCtrl::Hide)
        .Method("Mail", &CustomerServiceCtrl::Mail);
}

void CustomerServiceCtrl::Start() {
    OnClick(this, openBtn, [this] { Show(); });
    OnClick(this, closeBtn, [this] { Hide(); });
    OnClick(this, mailBtn, [this] { Mail(); });
}

void CustomerServiceCtrl::Show() {
    if (bgView) bgView->Show();
    if (contentView) contentView->Show();
}

void CustomerServiceCtrl::Hide() {
    if (bgView) bgView->Hide();
    if (contentView) contentView->Hide();
}

void CustomerServiceCtrl::Mail() {
    // With an empty mailAddress the bare scheme is refused, which ends in a log line and no gate.
    OpenExternalAddress(this, "mailto:" + mailAddress);
}

}  // namespace wl
