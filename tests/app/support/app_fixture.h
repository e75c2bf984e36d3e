#pragma once
// The application frame started on the headless engine (no window, no GL, no audio device)
// with its data root and qx.cfg in a fresh temporary directory, and every event captured.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/task.h"

namespace apptest {

class AppFrame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Called with the empty root before start-up, to put data files there.
  virtual void prepareRoot() {}
  // Events as "kind fields" lines, in order, since the last clearEvents.
  const std::vector<std::string>& events() const;
  void clearEvents();
  // The captured events whose line starts with `kind` ("task" gives task+ and task-).
  std::vector<std::string> eventsOf(const std::string& kind) const;

  std::filesystem::path root_;
  std::filesystem::path previousDirectory_;
};

// A Task whose update and draw run the given functions; update's result is the
// function's (false when none is given).
class ScriptedTask : public Task {
 public:
  ScriptedTask(std::string name, std::function<bool()> onUpdate, std::function<void()> onDraw = {},
               bool isOverlay = false)
      : name_(std::move(name)), onUpdate_(std::move(onUpdate)), onDraw_(std::move(onDraw)) {
    overlay = isOverlay;
  }
  bool update() override { return onUpdate_ ? onUpdate_() : false; }
  void draw() override {
    if (onDraw_) onDraw_();
  }
  const char* name() const override { return name_.c_str(); }

 private:
  std::string name_;
  std::function<bool()> onUpdate_;
  std::function<void()> onDraw_;
};

}  // namespace apptest
