#pragma once
// The screen-picture recipes. Each draws its pictures, runs its checks (naming the asset
// on failure) and appends what it made to `outputs`; previews go to previewDir().
#include <string>
#include <vector>

#include "art_screens/checks.h"

namespace art {

void makeTitle(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);
void makeWindow(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);
void makeCutins(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);
void makeMenuBackgrounds(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);
void makeStaff(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);
void makeWallpapers(const std::string& dataTree, std::vector<Output>& outputs, Checks& checks);

}  // namespace art
