#pragma once
// The log: one line at a time to stderr and to the log file.
#include <functional>
#include <string>

namespace engine {

// A log line goes to stderr and to the log file (vortelan.log in the data root, or the
// user's state directory when the root is read-only).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(const std::string& text);
// An observer of every line (the harness's event log).
void setLogObserver(std::function<void(const std::string&)> observer);

}  // namespace engine
