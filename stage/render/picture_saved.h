#pragma once
// Internal to stage/render: told of each picture the player saved. On desktop it is in the
// pictures folder already; the browser build hands it to the browser as a download.
#include <string>

namespace stage {

void PictureSaved(const std::string& path);

}  // namespace stage
