#pragma once
// The scroll views of the dress-up screens: the item list (SampleScrollView2) that plays a
// short scroll from the bottom to the top when its category opens, and the paged category
// panel (ScrollRectTable with its pages ScrollRectTableItem, page dots and swipes).
#include <limits>
#include <string>
#include <vector>

#include "game/presentation/my_message.h"
#include "stage/core/resources.h"
#include "stage/core/transform.h"
#include "stage/core/type_registry.h"

namespace stage {
class ScrollRect;
class Image;
class Sprite;
}  // namespace stage

namespace wl {

class ViewItemDisplay;

class SampleScrollView2 : public stage::Component {
    STAGE_COMPONENT(SampleScrollView2, stage::Component)
public:
    stage::Ref<stage::RectTransform> m_content;
    float btnHeightMin = 70;
    float padding = 20;
    float startTime = std::numeric_limits<float>::lowest();
    float Down2TopDuration = 0.5f;
    // At 0 or more the active children are stacked from the top with this gap whenever the
    // set of active children changes, and the content is made as tall as they are.
    float stackSpacing = -1;

    void Show();
    void Hide();
    // From the bottom to the top over Down2TopDuration.
    void ToTop();
    void ToBottom();
    void ToCenter(float value);
    // The content, found on first use (the viewport's first child).
    stage::RectTransform* Content();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    stage::ScrollRect* Scroll() const;
    void Stack();
    std::vector<stage::GameObject*> stacked_;
};

// The older list: its buttons are copies of dataParent's children, each in a "ButtonPack"
// of btnWidth x btnHeight; it starts transparent and ToBottom shows it.
class SampleScrollView : public stage::Component {
    STAGE_COMPONENT(SampleScrollView, stage::Component)
public:
    stage::Ref<stage::RectTransform> m_content;
    stage::Ref<stage::GameObject> dataParent;
    float btnWidth = 0;
    float btnHeight = 70;
    float startTime = std::numeric_limits<float>::lowest();
    float duration = 0.5f;

    void Init();
    void InitWithData(const std::vector<stage::GameObject*>& items);
    void ToTop();
    void ToBottom();
    stage::RectTransform* Content();

protected:
    void Awake() override;
    void Start() override { Init(); }
    void Update() override;

private:
    stage::GameObject* NewPack();
};

class ScrollRectTableItem;

class ScrollRectTable : public stage::Component {
    STAGE_COMPONENT(ScrollRectTable, stage::Component)
public:
    static constexpr float kMoveSeconds = 0.5f;
    stage::Ref<stage::RectTransform> content;
    std::vector<stage::Ref<ScrollRectTableItem>> items;
    int currentIndex = 0;
    stage::Ref<stage::RectTransform> indexMarkParent;
    std::vector<stage::Ref<stage::Image>> indexImgs;
    stage::TemplateRef indexTemplate;
    std::shared_ptr<stage::Sprite> lightImg;
    std::shared_ptr<stage::Sprite> darkImg;
    bool canDragMove = true;
    bool lockFirstPage = false;
    stage::Ref<ViewItemDisplay> zhuoZiView;
    std::vector<int> showZhuoZiIndexs;
    MyMessage changeIndexMsg;

    void Init();
    void MoveTo();
    // To the previous page.
    void MoveRight();
    // To the next page.
    void MoveLeft();
    void IndexUpdate();

protected:
    void Start() override;
};

// One page of a ScrollRectTable: a sideways drag beyond a twenty-fifth of the screen turns
// the page (once per second).
class ScrollRectTableItem : public stage::Component {
    STAGE_COMPONENT(ScrollRectTableItem, stage::Component)
public:
    static constexpr float kMoveLock = 1;
    stage::Ref<ScrollRectTable> scrollRectTable;
    bool isMoving = false;

    void OnScroll(stage::Vec2 value);
    void MoveEnd();

protected:
    void Start() override;
};

}  // namespace wl
