#pragma once
// Checks sound recipes before anything is synthesized: the recipe reads, and what it renders
// stays within the documented lengths (limits::kClipSeconds, limits::kLoopSeconds).
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace stage {

// True when the recipe may be synthesized; otherwise the reason is in `error`.
bool CheckRecipe(const nlohmann::json& recipe, bool loop, std::string* error);

// Checks a whole file of sound groups (`loop` false) or music pieces (`loop` true) and logs
// each problem with the file, the group and the clip; returns the number of problems.
int CheckRecipeFile(const std::string& path, bool loop);

}  // namespace stage
