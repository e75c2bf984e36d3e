#pragma once
// The private data directory of one test, shared by the engine fixtures.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app.h"

namespace testsupport {

// A fresh, empty directory for the running test: <temp>/<prefix>_<pid>_<test name>, so
// parallel test programs and tests never share files.
std::filesystem::path freshTestDirectory(const std::string& prefix);
// Writes `bytes` to root/relative, making the folders on the way.
void writeFileUnder(const std::filesystem::path& root, const std::string& relative, std::string_view bytes);

// `base` made headless on `root`: no window or GPU, the mixer pulled by hand, worker jobs
// finished where they start (as in the harness).
engine::AppSettings headlessSettings(const std::filesystem::path& root, engine::AppSettings base = {});

}  // namespace testsupport
