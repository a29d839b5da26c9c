/*
 * Decides without rendering whether a recipe stays within the limits on length and on total sound
 * generated. CheckRecipe lets RecipeSeconds read the recipe and compares the two figures it gets
 * back. CheckRecipeFile runs that over the entries of a JSON file, logs the failures and returns
 * their number; a file that cannot be read or is not an object counts as one problem.
 */
#include "stage/audio/recipe_check.h"

#include <cstdio>

#include "stage/audio/synth.h"
#include "stage/core/content_limits.h"
#include "stage/core/json_read.h"
#include "stage/core/log.h"

namespace stage {

bool CheckRecipe(const Json& recipe, bool loop, std::string* error) {
    double work = 0;
    double seconds = RecipeSeconds(recipe, loop, error, &work);
    if (seconds < 0) return false;
    double limit = loop ? limits::kLoopSeconds : limits::kClipSeconds;
    char text[128];
    if (seconds > limit) {
        std::snprintf(text, sizeof text, "%s would last %g s, more than the %g s allowed",
                      loop ? "the loop" : "the clip", seconds, limit);
        *error = text;
        return false;
    }
    // Length alone does not bound the cost: fifty layers of 1 s each still last 1 s together, but
    // they count as 50 s of sound.
    if (work > limits::kRenderSeconds) {
        std::snprintf(text, sizeof text,
                      "its notes, layers and repeats add up to %g s of sound, more than the %g s "
                      "allowed",
                      work, limits::kRenderSeconds);
        *error = text;
        return false;
    }
    return true;
}

int CheckRecipeFile(const std::string& path, bool loop) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(path, doc, error)) {
        Log::Error(path + ": " + error);
        return 1;
    }
    if (!doc.is_object()) {
        Log::Error(path + ": expected an object of named recipes");
        return 1;
    }
    int problems = 0;
    for (const auto& [name, value] : doc.items()) {
        // A music piece is not a list of clips, so with `loop` set an array goes to CheckRecipe
        // whole and is reported as not being an object.
        bool list = !loop && value.is_array();
        size_t count = list ? value.size() : 1;
        for (size_t i = 0; i < count; ++i) {
            if (CheckRecipe(list ? value[i] : value, loop, &error)) continue;
            ++problems;
            std::string where = path + ": \"" + name + "\"";
            if (list) {  // appended: GCC 12 misreads "[" + std::string (-Wrestrict)
                where += '[';
                where += std::to_string(i);
                where += ']';
            }
            Log::Error(where + ": " + error);
        }
    }
    return problems;
}

}  // namespace stage
