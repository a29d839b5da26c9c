#pragma once
// The scene loader every scene change goes through: covers the screen with the fade colour,
// shows the loading scene, loads the target asynchronously for at least a minimum time,
// covers again and reveals the new scene. Fades run on unscaled time.
#include <memory>
#include <string>

#include "stage/core/scene_manager.h"
#include "stage/core/type_registry.h"
#include "stage/render/sprite.h"
#include "stage/ui/image.h"

namespace wl {

class MySceneLoader : public stage::Component {
    STAGE_COMPONENT(MySceneLoader, stage::Component)
public:
    static stage::Ref<MySceneLoader> SceneLoaderInstance;

    stage::Ref<stage::GameObject> LoadingScreen;
    stage::Ref<stage::Image> FadeImage;
    // Drawn over the screen by a full-screen overlay when VRMode is on.
    std::shared_ptr<stage::Sprite> FadeMaterial;
    bool VRMode = false;
    bool UseSceneForLoadingScreen = true;
    std::string LoadingSceneName = "Loading";
    bool FadeInLoadingScreen = true;
    bool FadeOutLoadingScreen = true;
    float FadeSeconds = 1;
    float MinimumLoadingScreenSeconds = 1;
    stage::Color FadeColor{0, 0, 0, 1};
    float Progress = 0;
    std::shared_ptr<stage::AsyncOperation> SceneLoadingOperation;
    bool FadingIn = true;
    bool FadingOut = false;
    float FadeTime = 0;
    stage::Color FadeClearColor{0, 0, 0, 0};
    bool Loading = false;

    // The only way the game changes scenes. Pending calls of the scene being left die with
    // it when it unloads; those of kept objects survive.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static MySceneLoader* Instance();

    void ReStart();
    void Load(const std::string& name);
    void Load(int buildIndex);
    void BeginFadeOut();
    void BeginFadeIn();
    void EndFadeIn();
    void EndFadeOut();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Target {
        std::string name;
        int buildIndex = 0;
    };
    stage::Routine LoadSequence(Target target);
    // After a failed load: loads the scene the load started from, else the map (true when
    // a scene load was requested).
    bool ReturnAfterFailedLoad(const Target& wanted, const std::string& origin);
    void EnableFaders(bool enabled);
    void ApplyColor(const stage::Color& c);
    stage::GameObject* Overlay();

    bool failed_ = false;
    stage::Ref<stage::GameObject> overlay_;
};

}  // namespace wl
