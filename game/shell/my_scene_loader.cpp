/*
 * Changes scenes behind a fade, with an optional loading screen between the old scene and the new
 * one. The static LoadScene calls find or create the single loader, and Load starts LoadSequence
 * unless a load is already running. The sequence and Update work together through FadingIn and
 * FadingOut: the sequence raises a flag and waits, and Update moves the colour and lowers the flag
 * when the fade ends. Progress is written along the way for a progress display to read. The
 * loader's object is kept across scenes, so the sequence outlives the scene it started from.
 */
#include "game/shell/my_scene_loader.h"

#include "game/services/my_ad_manager.h"
#include "stage/core/engine.h"
#include "stage/core/log.h"
#include "stage/core/resources.h"
#include "stage/core/run_state.h"
#include "stage/core/scene.h"
#include "stage/core/time.h"
#include "stage/core/transform.h"
#include "stage/ui/canvas.h"

namespace wl {

stage::Ref<MySceneLoader> MySceneLoader::SceneLoaderInstance;
STAGE_RUN_STATE_RESET(SceneLoaderInstance) {
    MySceneLoader::SceneLoaderInstance = nullptr;
}

STAGE_REGISTER(MySceneLoader) {
    t.Field("LoadingScreen", &MySceneLoader::LoadingScreen)
        .Field("FadeImage", &MySceneLoader::FadeImage)
        .Field("FadeMaterial", &MySceneLoader::FadeMaterial)
        .Field("VRMode", &MySceneLoader::VRMode)
        .Field("UseSceneForLoadingScreen", &MySceneLoader::UseSceneForLoadingScreen)
        .Field("LoadingSceneName", &MySceneLoader::LoadingSceneName)
        .Field("FadeInLoadingScreen", &MySceneLoader::FadeInLoadingScreen)
        .Field("FadeOutLoadingScreen", &MySceneLoader::FadeOutLoadingScreen)
        .Field("FadeSeconds", &MySceneLoader::FadeSeconds)
        .Field("MinimumLoadingScreenSeconds", &MySceneLoader::MinimumLoadingScreenSeconds)
        .Field("FadeColor", &MySceneLoader::FadeColor);
    t.Method("ReStart", &MySceneLoader::ReStart)
        .Method("BeginFadeOut", &MySceneLoader::BeginFadeOut)
        .Method("BeginFadeIn", &MySceneLoader::BeginFadeIn)
        .Method("EndFadeIn", &MySceneLoader::EndFadeIn)
        .Method("EndFadeOut", &MySceneLoader::EndFadeOut);
    t.Method("Load",
             static_cast<void (MySceneLoader::*)(const std::string&)>(&MySceneLoader::Load));
}

// What a scene scheduled dies with it (its objects and the scene own it); what kept objects
// scheduled goes on.
void MySceneLoader::LoadScene(const std::string& name) {
    if (MySceneLoader* loader = Instance()) loader->Load(name);
}

void MySceneLoader::LoadScene(int buildIndex) {
    if (MySceneLoader* loader = Instance()) loader->Load(buildIndex);
}

// Tries the remembered loader, then one in the scene, then a copy of the "MySceneLoader" template.
// Callers have to test for null, which comes back after an error is logged.
MySceneLoader* MySceneLoader::Instance() {
    if (MySceneLoader* l = SceneLoaderInstance.Get()) return l;
    MySceneLoader* found = stage::FindObjectOfType<MySceneLoader>();
    if (!found) {
        if (stage::GameObject* copy = stage::Resources::Instantiate("MySceneLoader"))
            found = copy->GetComponentInChildren<MySceneLoader>(true);
    }
    if (!found) {
        stage::Log::Error(
            "MySceneLoader: no loader in the scene and no template \"MySceneLoader\"");
        return nullptr;
    }
    SceneLoaderInstance = found;
    return found;
}

void MySceneLoader::Awake() {
    stage::DontDestroyOnLoad(GetGameObject());
    // The newest loader wins and the older one's object is destroyed. The pointer is set after
    // that, and OnDestroy clears it only for its own loader, so the older one's end cannot leave
    // it null.
    if (MySceneLoader* older = SceneLoaderInstance.Get(); older && older != this)
        stage::Destroy(older->GetGameObject());
    SceneLoaderInstance = this;
    if (VRMode && !FadeMaterial) {
        stage::Log::Error("Fade Material is required for VR Support!");
        // From here on the loader works without fades: Update, EnableFaders and ApplyColor return
        // early, and the Begin calls lower both flags so that no wait in LoadSequence hangs.
        failed_ = true;
    } else if (!VRMode && !FadeImage) {
        stage::Log::Error("Fade Image is required!");
        failed_ = true;
    }
}

void MySceneLoader::OnDestroy() {
    if (SceneLoaderInstance.Get() == this) SceneLoaderInstance = nullptr;
}

void MySceneLoader::Start() {
    if (failed_) {
        FadingIn = false;
        return;
    }
    EnableFaders(true);
    if (LoadingScreen) LoadingScreen->SetActive(false);
    // A loader created by Instance can be given a load before its Start runs; a fade-in here would
    // then uncover the screen in the middle of that load.
    if (!Loading) BeginFadeIn();
}

void MySceneLoader::ReStart() {
    stage::Scene* scene = stage::Engine::Current().Scenes().ActiveScene();
    // Reloads the active scene through the same fades, or build index 0 when no scene is active.
    LoadScene(scene ? scene->BuildIndex() : 0);
}

void MySceneLoader::Load(const std::string& name) {
    // A request made during a load is dropped, not queued.
    if (Loading) return;
    StartRoutine(LoadSequence({name, 0}));
}

void MySceneLoader::Load(int buildIndex) {
    if (Loading) return;
    // The empty name tells LoadSequence to load by build index.
    StartRoutine(LoadSequence({"", buildIndex}));
}

// Built on first use as a child of the loader, so it is kept across scenes with it.
stage::GameObject* MySceneLoader::Overlay() {
    // The screen fade of VR mode: a full-screen overlay drawing FadeMaterial.
    if (!overlay_) {
        auto* o = stage::GameObject::Create("ScreenFade", GetGameObject(), stage::ObjectKind::Rect);
        auto* canvas = o->AddComponent<stage::Canvas>();
        canvas->sortingOrder = 32000;
        auto* fade = stage::GameObject::Create("Fade", o, stage::ObjectKind::Rect);
        auto* rt = fade->GetRectTransform();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        auto* image = fade->AddComponent<stage::Image>();
        image->sprite = FadeMaterial;
        // The fade image takes no touches itself, even while it covers the screen.
        image->raycastTarget = false;
        overlay_ = o;
    }
    return overlay_.Get();
}

void MySceneLoader::EnableFaders(bool enabled) {
    if (failed_) return;
    if (VRMode) {
        Overlay()->SetActive(enabled);
    } else if (FadeImage) {
        FadeImage->GetGameObject()->SetActive(enabled);
    }
}

void MySceneLoader::ApplyColor(const stage::Color& c) {
    if (failed_) return;
    if (VRMode) {
        if (auto* image = Overlay()->GetComponentInChildren<stage::Image>(true)) image->color = c;
    } else if (FadeImage) {
        FadeImage->color = c;
    }
}

void MySceneLoader::BeginFadeOut() {
    // A loader without its fade image loads without fades rather than waiting forever.
    if (failed_) {
        FadingIn = FadingOut = false;
        return;
    }
    if (FadingIn && FadeTime > 0) {
        FadeTime = 1 / FadeTime;
    } else {
        FadeTime = 0;
        ApplyColor(stage::Color::Clear());
    }
    EnableFaders(true);
    FadingIn = false;
    FadingOut = true;
    // The same colour at alpha 0, so the blend changes only the opacity and does not drift through
    // another hue.
    FadeClearColor = FadeColor.WithAlpha(0);
}

void MySceneLoader::BeginFadeIn() {
    if (failed_) {
        FadingIn = FadingOut = false;
        return;
    }
    if (FadingOut && FadeTime > 0) {
        FadeTime = 1 / FadeTime;
    } else {
        FadeTime = 0;
        ApplyColor(FadeColor);
    }
    EnableFaders(true);
    FadingIn = true;
    FadingOut = false;
    FadeClearColor = FadeColor.WithAlpha(0);
}

// Switches the fader off once the screen is clear, whereas EndFadeOut leaves it on to keep the
// screen covered.
void MySceneLoader::EndFadeIn() {
    ApplyColor(stage::Color::Clear());
    EnableFaders(false);
    FadingIn = false;
}

void MySceneLoader::EndFadeOut() {
    ApplyColor(FadeColor);
    FadingOut = false;
}

void MySceneLoader::Update() {
    if (failed_) return;
    // With FadeSeconds 2 a 0.02 s frame adds 0.01, about 100 frames for a fade. Zero or less is
    // replaced by a tiny duration, which avoids a division by zero and ends the fade almost at
    // once. Unscaled time keeps fades moving while the game's time is stopped.
    float step = stage::Time::UnscaledDeltaTime() / (FadeSeconds > 0 ? FadeSeconds : 1e-6f);
    if (FadingIn) {
        FadeTime += step;
        ApplyColor(stage::Color::Lerp(FadeColor, FadeClearColor, FadeTime));
        if (FadeTime > 1) EndFadeIn();
    } else if (FadingOut) {
        FadeTime += step;
        ApplyColor(stage::Color::Lerp(FadeClearColor, FadeColor, FadeTime));
        if (FadeTime > 1) EndFadeOut();
    }
}

stage::Routine MySceneLoader::LoadSequence(Target target) {
    stage::SceneManager& scenes = stage::Engine::Current().Scenes();
    const stage::Scene* from = scenes.ActiveScene();
    // The name is copied because the scene itself may be gone by the time a failed load needs it.
    const std::string origin = from ? from->Name() : std::string();
    // 1-2: cover.
    Loading = true;
    Progress = 0;
    BeginFadeOut();
    co_await stage::WaitWhile{[this] { return FadingOut; }};
    // 3: the banner goes while the screen is covered; an interstitial when one is due.
    MyADManager::StaticHideBanner();
    MyADManager::StaticShowADWhenTimeOver();
    // 4: the loading screen.
    if (UseSceneForLoadingScreen) {
        scenes.LoadScene(LoadingSceneName);
        // Gives the loading scene a frame to come in before it is revealed.
        co_await stage::NextFrame{};
    } else if (!VRMode && LoadingScreen) {
        LoadingScreen->SetActive(true);
    }
    // 5: reveal it.
    if (UseSceneForLoadingScreen || !VRMode) {
        if (FadeInLoadingScreen) {
            BeginFadeIn();
            auto revealing = [this] {
                // This load's operation is created only in step 6, so this one is left from the
                // load before. With no minimum time, a progress of 0.9 or more there cuts the
                // reveal short.
                bool previousReady = MinimumLoadingScreenSeconds == 0 && SceneLoadingOperation &&
                                     SceneLoadingOperation->Progress() >= 0.9f;
                return FadingIn && !previousReady;
            };
            co_await stage::WaitWhile{revealing};
        } else {
            EndFadeIn();
        }
    }
    // 6-7: load. The new scene waits for activation until the screen is covered again, so
    // the loading screen stays its minimum time and the reveal starts from a covered screen.
    float start = stage::Time::UnscaledNow();
    SceneLoadingOperation = target.name.empty() ? scenes.LoadSceneAsync(target.buildIndex)
                                                : scenes.LoadSceneAsync(target.name);
    auto op = SceneLoadingOperation;
    op->allowSceneActivation = false;
    // While activation is held back, 0.9 counts as loaded; IsDone is awaited only after activation
    // is allowed in step 10. A failed load leaves the loop at once.
    while (!op->Failed() && op->Progress() < 0.9f) {
        Progress = op->Progress();
        co_await stage::NextFrame{};
    }
    // 8: minimum time.
    Progress = 1;
    if (!op->Failed() && (UseSceneForLoadingScreen || !VRMode))
        co_await stage::WaitWhile{[this, start] {
            return stage::Time::UnscaledNow() - start < MinimumLoadingScreenSeconds;
        }};
    // 9: cover again.
    EnableFaders(true);
    if (UseSceneForLoadingScreen || !VRMode) {
        if (FadeOutLoadingScreen) {
            BeginFadeOut();
            co_await stage::WaitWhile{[this] { return FadingOut; }};
        } else {
            EndFadeOut();
        }
    }
    // 10: activate.
    op->allowSceneActivation = true;
    auto done = [op] { return op->IsDone(); };
    co_await stage::WaitUntil{done};
    if (op->Failed()) {
        // Never leave the player on the loading screen: back to where the load started.
        if (ReturnAfterFailedLoad(target, origin)) co_await stage::NextFrame{};
    }
    // 11: reveal the new scene, with the banner.
    if (LoadingScreen) LoadingScreen->SetActive(false);
    MyADManager::StaticShowBanner();
    BeginFadeIn();
    // Cleared while the fade-in is still running, so a new load may begin during the reveal.
    Loading = false;
}

// Returns true when it loaded another scene and false when the current one stays. It tries the
// scene the load started from, then "Map": if "Level3" fails after a start from "Level2", "Level2"
// is tried first.
bool MySceneLoader::ReturnAfterFailedLoad(const Target& wanted, const std::string& origin) {
    stage::SceneManager& scenes = stage::Engine::Current().Scenes();
    const std::string target =
        !wanted.name.empty() ? wanted.name : "build index " + std::to_string(wanted.buildIndex);
    const stage::Scene* active = scenes.ActiveScene();
    // Without a loading scene the old scene was never left, so it needs no reload.
    if (!UseSceneForLoadingScreen && active && active->Name() == origin) {
        stage::Log::Error("MySceneLoader: scene '" + target +
                          "' could not be loaded; staying in '" + origin + "'");
        return false;
    }
    for (const std::string& back : {origin, std::string("Map")}) {
        // Skips an origin that had no name, the scene that has just failed, and the loading scene,
        // where the player would be stuck.
        if (back.empty() || back == target || back == LoadingSceneName) continue;
        if (!scenes.LoadScene(back)) continue;
        stage::Log::Error("MySceneLoader: scene '" + target + "' could not be loaded; back to '" +
                          back + "'");
        return true;
    }
    stage::Log::Error("MySceneLoader: scene '" + target + "' could not be loaded");
    return false;
}

}  // namespace wl
