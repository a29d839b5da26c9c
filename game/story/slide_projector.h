#pragma once
// A slide show: the strip of slides slides the next slide to the middle while its caption is
// typed below it; each slide stays for its typing time plus paddingTime, and after the last
// one finMsg is sent. The show stays on screen at the end.
#include <string>
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/component.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"
#include "stage/ui/text.h"

namespace wl {

class SlideProjector : public stage::Component {
    STAGE_COMPONENT(SlideProjector, stage::Component)
public:
    // The strip of slides; the own object when unset.
    stage::Ref<stage::Transform> content;
    // The strip's children when left empty.
    std::vector<stage::Ref<stage::Transform>> items;
    std::vector<std::string> texts;    // caption per slide
    std::vector<float> durationTimes;  // typing seconds per slide
    float paddingTime = 1;
    stage::Ref<stage::Text> messageTxt;
    // Kept for scene data: the show stays on screen either way.
    bool stayWhenFinish = false;
    int currentIndex = 0;  // -1 before the first slide
    stage::Vec3 origionPos;
    bool isShowing = false;
    MyMessage finMsg;

    // Show, then the first slide after 1 s.
    void Play();
    // Shows the show's display, once.
    void Show();
    void PlayInvoke();
    void PlayNext();
    void Skip() { Finish(); }
    void Finish();
    // Authoring: collects the strip's children and lays them side by side, one canvas width
    // apart, starting one screen to the right.
    void Init();

protected:
    void Start() override;

private:
    stage::Transform* Strip() const { return content ? content.Get() : GetTransform(); }
};

}  // namespace wl
