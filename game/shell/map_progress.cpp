/*
 * Turns stored level scores into star rows and places the Next arrow on the map. All scores are
 * read first, because the arrow depends on the last finished chapter.
 */
#include "game/shell/map_progress.h"

#include <cmath>

#include "game/shell/total_game_manager.h"
#include "stage/core/game_object.h"
#include "stage/ui/button.h"

namespace wl {

int StarsOfScore(float score) {
    // The negated test also sends NaN to 0; 0.4 rounds to 0 and 2.5 to 3.
    if (!(score > 0)) return 0;
    return int(std::min(3.0f, std::round(score)));
}

void ShowChapterProgress(const std::vector<stage::Ref<stage::Button>>& buttons) {
    const TotalGameManager* progress = TotalGameManager::Instance();
    std::vector<int> stars(buttons.size());
    int next = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        stars[i] = StarsOfScore(progress->LevelScore(int(i)));
        // Stars 3, 0, 2, 0 give next = 3: a gap does not hold the arrow back.
        if (stars[i] > 0) next = int(i) + 1;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        stage::Button* button = buttons[i].Get();
        if (!button) continue;
        stage::GameObject* medallion = button->GetGameObject();
        if (stage::GameObject* row = medallion->FindChild("Stars")) {
            row->SetActive(stars[i] > 0);
            for (int k = 0; k < 3; ++k)
                if (stage::GameObject* star = row->FindChild("Star" + std::to_string(k)))
                    star->SetActive(k < stars[i]);
        }
        if (stage::GameObject* arrow = medallion->FindChild("Next")) arrow->SetActive(int(i) == next);
    }
}

}  // namespace wl
