#pragma once
// Input scripts as text (the format is at the top of input_script.h): one step a line, runs
// of moves a few to a line, numbers in the shortest form that reads back to the same float,
// so that InputScript::Parse of the text gives the same script.
#include <string>

#include "stage/ui/input_script.h"

namespace stage {

// The script as JSON text; `comment` (lines without "//") goes on top as a comment.
std::string InputScriptText(const InputScript& script, const std::string& comment = {});

// The shortest text of a float that reads back as the same float ("0.2", "612", "1e-07").
std::string ShortFloat(float value);

}  // namespace stage
