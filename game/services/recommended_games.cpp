/*
 * Shows promoted games fetched from the server, in a scrolling list and in small panels, and opens
 * the one that is tapped. The first Show requests the lists, with isInit marking that it was done;
 * the answer goes into RecommendedGameDisplayItem objects, whose Fill sets text and link at once
 * and the picture when it arrives. The list controller only stores the answer and lets Update
 * place it bit by bit, while a panel fills its items directly. A tapped link passes the link check
 * and the parental gate before the plug-in gets it.
 */
#include "game/services/recommended_games.h"

#include <algorithm>

#include "game/services/android_plugin.h"
#include "game/services/http_post_and_get.h"
#include "game/services/parental_gate.h"
#include "stage/core/game_object.h"
#include "stage/core/log.h"
#include "stage/core/random.h"
#include "stage/platform/application.h"
#include "stage/render/sprite.h"

namespace wl {
namespace {

constexpr int kFeaturedList = 2;
constexpr int kGridList = 5;
constexpr int kPanelList = 1;
constexpr int kGridColumns = 5;
constexpr float kGridRowHeight = 210;

template <class T>
void ClearInstance(T*& instance, T* self) {
    // A duplicate never became the instance, so its destruction must leave the one that did in
    // place.
    if (instance == self) instance = nullptr;
}

// `count` distinct records drawn at random (all of them, shuffled, when there are fewer).
std::vector<RecommendedApp> Pick(std::vector<RecommendedApp> apps, size_t count) {
    // Each place i swaps with a random one from i to the end, so no record is drawn twice. This
    // needs Range to leave out its upper bound, as apps.size() is not a valid index. Writing i + 1
    // < size, not i < size - 1, keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < apps.size(); ++i)
        std::swap(apps[i], apps[size_t(stage::Random::Range(int(i), int(apps.size())))]);
    if (apps.size() > count) apps.resize(count);
    return apps;
}

}  // namespace

bool OpenRecommendedLink(const stage::Object* owner, const std::string& link) {
    if (!PromoListReader::IsOpenableLink(link)) {
        stage::Log::Warning("recommended game: refused to open '" + link +
                            "' (only http(s) and store links)");
        return false;
    }
    // The caller gets true once the gate is asked, whether or not the link is opened in the end.
    ParentalGate::Ask(owner, [link] {
        stage::Log::Info("recommended game: open " + link);
        AndroidPlugin::Call("ShowNewGame", link);
    });
    return true;
}

// ---- RecommendedGameDisplayItem ----

STAGE_REGISTER(RecommendedGameDisplayItem) {
    t.Field("image", &RecommendedGameDisplayItem::image)
        .Field("txt", &RecommendedGameDisplayItem::txt)
        .Field("link", &RecommendedGameDisplayItem::link);
    t.Method("Click", &RecommendedGameDisplayItem::Click);
}

void RecommendedGameDisplayItem::Start() {
    if (auto* button = GetGameObject()->GetComponent<stage::Button>())
        button->onClick.AddListener([this] { Click(); }, this);
}

void RecommendedGameDisplayItem::ChangeData(const std::string& name, const std::string& newLink) {
    if (txt) txt->SetText(name);
    link = newLink;
}

void RecommendedGameDisplayItem::ChangeData(std::shared_ptr<stage::Texture> texture) {
    if (!image || !texture) return;
    stage::Rect whole{0, 0, float(texture->Width()), float(texture->Height())};
    image->SetSprite(stage::Sprite::Create(texture, whole, {0, 0}));
}

void RecommendedGameDisplayItem::Fill(const RecommendedApp& app) {
    ChangeData(app.name, app.link);
    if (app.image.empty()) return;
    HttpPostAndGet::FetchIcon(app.image, this, [this](std::shared_ptr<stage::Texture> texture) {
        ChangeData(std::move(texture));
    });
}

void RecommendedGameDisplayItem::Click() {
    // An item can be tapped before its list has arrived, or after the list failed; that is logged
    // as information, apart from a refused link.
    if (link.empty()) {
        stage::Log::Info("recommended game: no link yet");
        return;
    }
    OpenRecommendedLink(this, link);
}

// ---- RecommendedGameListCtrl ----

RecommendedGameListCtrl* RecommendedGameListCtrl::Instance = nullptr;

STAGE_REGISTER(RecommendedGameListCtrl) {
    t.Field("scaleView", &RecommendedGameListCtrl::scaleView)
        .Field("backBtn", &RecommendedGameListCtrl::backBtn)
        .Field("topViewItems", &RecommendedGameListCtrl::topViewItems)
        .Field("itemTemplate", &RecommendedGameListCtrl::itemTemplate)
        .Field("subViewContent", &RecommendedGameListCtrl::subViewContent)
        .Field("ScrollViewContent", &RecommendedGameListCtrl::ScrollViewContent)
        .Field("isInit", &RecommendedGameListCtrl::isInit);
    t.Method("Show", &RecommendedGameListCtrl::Show).Method("Hide", &RecommendedGameListCtrl::Hide);
}

void RecommendedGameListCtrl::Awake() {
    if (!Instance) Instance = this;
}

void RecommendedGameListCtrl::OnDestroy() {
    ClearInstance(Instance, this);
}

void RecommendedGameListCtrl::Start() {
    if (backBtn) backBtn->onClick.AddListener([this] { Hide(); }, this);
}

void RecommendedGameListCtrl::Show() {
    if (scaleView) scaleView->Show();
    if (isInit) return;
    // Set before the requests go out, so showing the list again while they run does not ask twice.
    // A list that failed is not asked for again by a later Show either.
    isInit = true;
    HttpPostAndGet::FetchList(kFeaturedList, this, [this](const PromoList& l) { FillTop(l); });
    HttpPostAndGet::FetchList(kGridList, this, [this](const PromoList& l) { FillGrid(l); });
}

void RecommendedGameListCtrl::Hide() {
    if (scaleView) scaleView->Hide();
}

void RecommendedGameListCtrl::FillTop(const PromoList& list) {
    if (!list.ok) return;
    // The limit of topViewItems.size() matters beyond this method: Update uses one index for both
    // top_ and topViewItems.
    size_t n = std::min({topViewItems.size(), size_t(list.num), list.apps.size()});
    top_.assign(list.apps.begin(), list.apps.begin() + long(n));
    topNext_ = 0;
}

void RecommendedGameListCtrl::FillGrid(const PromoList& list) {
    if (!list.ok) return;
    // Rounds up to whole rows: 7 games give (7 + 4) / 5 = 2 rows, so the grid is 420 high and
    // placed at -210, and the scroll content gets 420 * 0.7 + 520 = 814. The rows follow the
    // server's num, even when fewer usable entries came.
    int rows = (list.num + kGridColumns - 1) / kGridColumns;
    if (subViewContent) {
        subViewContent->SetSizeWithCurrentAnchors(1, float(rows) * kGridRowHeight);
        subViewContent->SetAnchoredPosition({0, -kGridRowHeight / 2 * float(rows)});
    }
    if (ScrollViewContent)
        ScrollViewContent->SetSizeWithCurrentAnchors(1, float(rows) * kGridRowHeight * 0.7f + 520);
    size_t n = std::min(size_t(list.num), list.apps.size());
    stage::Log::Info("RecommendedGameListCtrl: " + std::to_string(n) + " games in the grid");
    gridApps_.assign(list.apps.begin(), list.apps.begin() + long(n));
    gridNext_ = 0;
}

void RecommendedGameListCtrl::PlaceInGrid(stage::GameObject* copy, size_t index) const {
    // Five columns across the grid's width, rows of kGridRowHeight from its top.
    stage::RectTransform* rect = copy->GetRectTransform();
    if (!rect) return;
    // Needs subViewContent, which Update has checked, already sized by FillGrid, because the row
    // count is read back from its height.
    const float cell = subViewContent->Size().x / kGridColumns;
    const float rows = subViewContent->Size().y / kGridRowHeight;
    const size_t column = index % kGridColumns, row = index / kGridColumns;
    // Positions lie evenly around zero: with two rows, index 6 is column 1 and row 1, so x = (1 -
    // 2) * cell, one cell left of the middle, and y = (1 - 0.5 - 1) * 210 = -105, the lower row.
    rect->SetAnchoredPosition({(float(column) - (kGridColumns - 1) / 2.0f) * cell,
                               (rows / 2 - 0.5f - float(row)) * kGridRowHeight});
}

void RecommendedGameListCtrl::Update() {
    // One entry of each list a frame.
    if (topNext_ < top_.size()) {
        if (auto& item = topViewItems[topNext_]) item->Fill(top_[topNext_]);
        // Moves on past a null slot too, or Update would stay on it in every later frame.
        ++topNext_;
    }
    if (gridNext_ < gridApps_.size()) {
        if (!itemTemplate || !subViewContent) {
            stage::Log::Warning("RecommendedGameListCtrl: itemTemplate or subViewContent is null");
            // Jumps to the end so that the warning comes once, not in every frame.
            gridNext_ = gridApps_.size();
            return;
        }
        stage::GameObject* copy =
            stage::Instantiate(itemTemplate.Get(), subViewContent->GetGameObject());
        // The template may be kept hidden in the scene, and a copy of it would then be hidden as
        // well.
        copy->SetActive(true);
        PlaceInGrid(copy, gridNext_);
        if (auto* item = copy->GetComponent<RecommendedGameDisplayItem>()) {
            item->Fill(gridApps_[gridNext_]);
            grid_.push_back(item);
        }
        ++gridNext_;
    }
}

// ---- RecommendedGamePanel ----

STAGE_REGISTER(RecommendedGamePanel) {
    t.Field("BGView", &RecommendedGamePanel::BGView)
        .Field("scaleView", &RecommendedGamePanel::scaleView)
        .Field("backBtn", &RecommendedGamePanel::backBtn)
        .Field("displayItems", &RecommendedGamePanel::displayItems)
        .Field("isInit", &RecommendedGamePanel::isInit);
    t.Method("Show", &RecommendedGamePanel::Show).Method("Hide", &RecommendedGamePanel::Hide);
}

void RecommendedGamePanel::Start() {
    if (backBtn) backBtn->onClick.AddListener([this] { Hide(); }, this);
}

void RecommendedGamePanel::Show() {
    if (BGView) BGView->Show();
    if (scaleView) scaleView->Show();
    if (isInit) return;
    isInit = true;
    HttpPostAndGet::FetchList(kPanelList, this, [this](const PromoList& l) { ShowList(l); });
}

void RecommendedGamePanel::Hide() {
    if (scaleView) scaleView->Hide();
    if (BGView) BGView->Hide();
}

void RecommendedGamePanel::ShowList(const PromoList& list) {
    if (!list.ok) return;
    // Keep gets the full list in the server's order; Pick shuffles a copy of its own, so the two
    // do not affect each other. The server's num plays no part in a panel.
    Keep(list.apps);
    std::vector<RecommendedApp> picks = Pick(list.apps, Picks());
    stage::Log::Info(Type().name + ": " +
                     std::to_string(std::min(picks.size(), displayItems.size())) + " games shown");
    // An entry authored hidden (so an offline child sees no empty frame) shows once filled.
    for (size_t i = 0; i < picks.size() && i < displayItems.size(); ++i)
        if (displayItems[i]) {
            displayItems[i]->GetGameObject()->SetActive(true);
            displayItems[i]->Fill(picks[i]);
        }
}

// ---- ExitWithRecommendedGame ----

ExitWithRecommendedGame* ExitWithRecommendedGame::Instance = nullptr;

STAGE_REGISTER(ExitWithRecommendedGame) {
    t.Field("exitBtn", &ExitWithRecommendedGame::exitBtn);
}

void ExitWithRecommendedGame::Awake() {
    if (!Instance) Instance = this;
}

void ExitWithRecommendedGame::OnDestroy() {
    ClearInstance(Instance, this);
}

void ExitWithRecommendedGame::Start() {
    // The base Start binds backBtn, so it has to be called here for the back button to work.
    RecommendedGamePanel::Start();
    if (exitBtn)
        exitBtn->onClick.AddListener(
            [] {
                stage::Log::Info("ExitWithRecommendedGame: exit");
                stage::Application::Quit();
            },
            this);
}

void ExitWithRecommendedGame::Keep(const std::vector<RecommendedApp>& apps) {
    appInfoList.insert(appInfoList.end(), apps.begin(), apps.end());
}

// ---- GameOverWithRecommendedGame ----

GameOverWithRecommendedGame* GameOverWithRecommendedGame::Instance = nullptr;

STAGE_REGISTER(GameOverWithRecommendedGame) {
    t.Field("closeEvent", &GameOverWithRecommendedGame::closeEvent);
}

void GameOverWithRecommendedGame::Awake() {
    if (!Instance) Instance = this;
}

void GameOverWithRecommendedGame::OnDestroy() {
    ClearInstance(Instance, this);
}

void GameOverWithRecommendedGame::Hide() {
    RecommendedGamePanel::Hide();
    // Listeners hear of the close after both views have been told to hide. The event fires on each
    // call, whether or not the panel was showing.
    closeEvent.Invoke();
}

// ---- MoreGameBtn ----

STAGE_REGISTER(MoreGameBtn) {
    t.Field("company", &MoreGameBtn::company);
    t.Method("Click", &MoreGameBtn::Click);
}

std::string MoreGameBtn::StoreAddress(const std::string& company) {
    if (company == "Honor") return "market://details?id=com.pelvandi.fennimore.huawei";
    // The publisher goes into the address already percent-encoded, so a name with a space needs
    // %20. A company without a case of its own falls back to the last publisher.
    std::string publisher = company == "quillnest"   ? "quillnest"
                            : company == "Tolvenark" ? "Tolven%20Ark"
                                                     : "Pelvandi";
    return "market://search?q=pub%3A" + publisher + "&c=apps";
}

void MoreGameBtn::Start() {
    if (auto* button = GetGameObject()->GetComponent<stage::Button>())
        button->onClick.AddListener([this] { Click(); }, this);
}

void MoreGameBtn::Click() {
    std::string address = StoreAddress(company);
    // The address is built from fixed text, with company only choosing among the variants, so it
    // goes without the link check used for the server's entries, and to the system instead of the
    // plug-in.
    ParentalGate::Ask(this, [address] {
        stage::Log::Info("MoreGameBtn: " + address);
        stage::Application::OpenURL(address);
    });
}

}  // namespace wl
