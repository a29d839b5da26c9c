#pragma once
// A worn picture of the dress-up screen and the exclusion rule between kinds. A picture
// may be plain or an ImageChange that a drag tool paints in (Hide2Display) or erases.
#include <string>
#include <vector>

#include "stage/core/component.h"
#include "stage/core/type_registry.h"

namespace wl {

class DressUpSystemCreate2;
class ImageChange;

class DressUpEntityCtrl : public stage::Component {
    STAGE_COMPONENT(DressUpEntityCtrl, stage::Component)
public:
    stage::Ref<DressUpSystemCreate2> modelManager;

    bool isImageChange() const;
    // Plain: active. Painted: active and painted in completely.
    bool IsShowing() const;

    // A painted picture's finish message becomes "ShowParticle" to this component.
    void Init();
    // Wears (true) or takes off (false) the picture.
    void Show(bool value);
    void ShowImmediate();
    // A "Clear" item shows at once; any other item hides.
    void Clear();
    // The end of painting: the screen's change effect when painted in.
    void ShowParticle();

protected:
    void Start() override { Init(); }

private:
    ImageChange* Painting() const;
    void AskForEffect();
};

// Kinds on one side exclude every kind on the other.
struct MutuallyExclusiveDressUpItem {
    STAGE_RECORD(MutuallyExclusiveDressUpItem)
    std::vector<std::string> type1List;
    std::vector<std::string> type2List;

    bool Contain(const std::string& typeName) const;
    // The side holding the name (type2List when neither does) and the other side.
    void GetList(const std::string& typeName, std::vector<std::string>& sameList,
                 std::vector<std::string>& difList) const;
};

}  // namespace wl
