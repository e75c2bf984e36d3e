#pragma once
// The pack the build shipped (build/game/qx.p), read once for every content test.
#include <string>
#include <vector>

#include "pack/stored_zip.h"

namespace content_test {

std::string packPath();
// The entries of the shipped pack, or null (with the reason in `error`) when it is unreadable.
const std::vector<pack::Entry>* shippedPack(std::string* error = nullptr);
const pack::Entry* findEntry(const std::vector<pack::Entry>& entries, const std::string& name);

}  // namespace content_test
