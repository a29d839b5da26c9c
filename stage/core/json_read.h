#pragma once
// The one checked way every content file is read: comments allowed; syntax errors, numbers
// out of range and nesting deeper than kMaxJsonDepth come back as an error message, never as
// an exception. The number readers below convert a value only when it fits.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace stage {

using Json = nlohmann::json;

// Arrays and objects nested deeper than this are refused before parsing.
constexpr int kMaxJsonDepth = 256;

bool ParseJson(const std::string& text, Json& out, std::string& error);
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);

namespace json {
bool ToInt(const Json& j, int& out);             // an integer that fits an int
bool ToUint64(const Json& j, uint64_t& out);     // a non-negative integer
bool ToFloat(const Json& j, float& out);         // a finite number that fits a float
bool ToDouble(const Json& j, double& out);       // a finite number
bool ToString(const Json& j, std::string& out);  // a string
}  // namespace json

}  // namespace stage
