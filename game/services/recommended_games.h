#pragma once
// The cross-promotion panels (lists from HttpPostAndGet): each entry shows a game's name and
// icon and, tapped, opens its store link once a grown-up passed the parental gate.
//   RecommendedGameDisplayItem   one entry: image, text, link
//   RecommendedGameListCtrl      the more-games screen: a featured row (list 2) and a grid
//                                of all games (list 5), five a row, 210 UI units a row
//   ExitWithRecommendedGame      the exit dialog: three random games (list 1), back, exit
//   GameOverWithRecommendedGame  the end-of-level panel: a random game per entry, back, and
//                                `closeEvent` when it hides
//   MoreGameBtn                  opens the publisher's store page
// Each panel fetches once per scene lifetime, on its first Show; entries keep their authored
// content until a list arrives, and their picture until the icon arrives.
#include <string>
#include <vector>

#include "game/presentation/view_item_display.h"
#include "game/services/promo_list.h"
#include "stage/core/event_list.h"
#include "stage/render/texture.h"
#include "stage/ui/button.h"
#include "stage/ui/image.h"
#include "stage/ui/text.h"

namespace wl {

// Hands a link on: http(s) and store links go to the plug-in's "ShowNewGame" after the
// parental gate; anything else is refused with a log line (false).
bool OpenRecommendedLink(const stage::Object* owner, const std::string& link);

class RecommendedGameDisplayItem : public stage::Component {
    STAGE_COMPONENT(RecommendedGameDisplayItem, stage::Component)
public:
    stage::Ref<stage::Image> image;
    stage::Ref<stage::Text> txt;
    std::string link;

    void ChangeData(const std::string& name, const std::string& newLink);
    void ChangeData(std::shared_ptr<stage::Texture> texture);
    // Name, link, then the icon when it arrives.
    void Fill(const RecommendedApp& app);
    void Click();

protected:
    void Start() override;
};

class RecommendedGameListCtrl : public stage::Component {
    STAGE_COMPONENT(RecommendedGameListCtrl, stage::Component)
public:
    static RecommendedGameListCtrl* Instance;

    stage::Ref<ViewItemDisplay> scaleView;
    stage::Ref<stage::Button> backBtn;
    std::vector<stage::Ref<RecommendedGameDisplayItem>> topViewItems;
    stage::Ref<stage::GameObject> itemTemplate;
    stage::Ref<stage::RectTransform> subViewContent;
    stage::Ref<stage::RectTransform> ScrollViewContent;
    bool isInit = false;

    void Show();
    void Hide();
    // Entries of the grid made so far.
    const std::vector<stage::Ref<RecommendedGameDisplayItem>>& GridItems() const { return grid_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FillTop(const PromoList& list);
    void FillGrid(const PromoList& list);
    void PlaceInGrid(stage::GameObject* copy, size_t index) const;

    std::vector<RecommendedApp> top_;
    std::vector<RecommendedApp> gridApps_;
    size_t topNext_ = 0;
    size_t gridNext_ = 0;
    std::vector<stage::Ref<RecommendedGameDisplayItem>> grid_;
};

// The exit dialog and the end-of-level panel share their work.
class RecommendedGamePanel : public stage::Component {
    STAGE_COMPONENT(RecommendedGamePanel, stage::Component)
public:
    stage::Ref<ViewItemDisplay> BGView;
    stage::Ref<ViewItemDisplay> scaleView;
    stage::Ref<stage::Button> backBtn;
    std::vector<stage::Ref<RecommendedGameDisplayItem>> displayItems;
    bool isInit = false;

    void Show();
    virtual void Hide();

protected:
    void Start() override;
    // How many random games to show.
    virtual size_t Picks() const { return displayItems.size(); }
    virtual void Keep(const std::vector<RecommendedApp>& apps) { (void)apps; }
    void ShowList(const PromoList& list);
};

class ExitWithRecommendedGame : public RecommendedGamePanel {
    STAGE_COMPONENT(ExitWithRecommendedGame, RecommendedGamePanel)
public:
    static ExitWithRecommendedGame* Instance;
    stage::Ref<stage::Button> exitBtn;
    std::vector<RecommendedApp> appInfoList;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    size_t Picks() const override { return 3; }
    void Keep(const std::vector<RecommendedApp>& apps) override;
};

class GameOverWithRecommendedGame : public RecommendedGamePanel {
    STAGE_COMPONENT(GameOverWithRecommendedGame, RecommendedGamePanel)
public:
    static GameOverWithRecommendedGame* Instance;
    stage::EventList closeEvent;

    void Hide() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MoreGameBtn : public stage::Component {
    STAGE_COMPONENT(MoreGameBtn, stage::Component)
public:
    // "Honor", or the publisher: "Pelvandi", "Tolvenark", "quillnest", "all".
    std::string company = "all";

    static std::string StoreAddress(const std::string& company);
    void Click();

protected:
    void Start() override;
};

}  // namespace wl
