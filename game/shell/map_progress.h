#pragma once
// What the map shows of the child's progress: above each chapter's medallion its stars once
// the chapter is finished (child "Stars" with "Star0".."Star2"), and the "Next" arrow on the
// chapter after the furthest finished one (the first when none is; none when the last is). Chapter i's stars are the progress store's score of level i.
#include <vector>

#include "stage/core/object.h"

namespace stage {
class Button;
}

namespace wl {

// Stars shown for a score: the score itself, 0 to 3.
int StarsOfScore(float score);
void ShowChapterProgress(const std::vector<stage::Ref<stage::Button>>& buttons);

}  // namespace wl
