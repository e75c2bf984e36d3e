#pragma once
// The application frame on the headless engine with the shipped pack in a fresh root, every
// event captured, the buttons held by hand and frames run as the FrameLoop runs them. No
// first screen: each test appends its own.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/task.h"
#include "engine/recorder.h"
#include "input/input_manager.h"

namespace fronttest {

// Text drawn through a bitmap font, glyphs that stand side by side joined into one run.
struct DrawnText {
  float x, y;
  unsigned colour;
  std::string text;
};

class FrontendFrame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Puts the data into the empty root before the start: the shipped pack by default.
  virtual void prepareRoot();
  // Whether worker jobs finish where they start (as in the harness).
  virtual bool deterministicWorkers() const { return true; }

  // The logical buttons held from the next frame on (the others are released), and the
  // joystick button held (-1 none).
  void hold(const std::vector<LogicalButton>& buttons, int joystickButton = -1);
  // One press: held for one frame, then released for one.
  void press(LogicalButton button);
  // n passes of the FrameLoop.
  void frames(int n);
  // One frame with the draw recorder on.
  std::vector<engine::record::Call> recordFrame();
  // The text runs of a font's batch among the calls.
  static std::vector<DrawnText> textsOf(const std::vector<engine::record::Call>& calls, int batch);
  // The live Tasks' names, in list order.
  std::vector<std::string> taskNames() const;
  // Captured events ("kind fields"); those starting with `prefix`.
  std::vector<std::string> eventsOf(const std::string& prefix) const;
  void clearEvents();
  void writeRootFile(const std::string& relative, const std::string& bytes);
  std::string readRootFile(const std::string& relative) const;

  std::filesystem::path root_;

 private:
  std::filesystem::path previousDirectory_;
};

// A screen that does nothing, for the kinds a test stands in for.
class StandInTask : public Task {
 public:
  explicit StandInTask(const char* taskName, bool isOverlay = false) : name_(taskName) { overlay = isOverlay; }
  bool update() override { return false; }
  void draw() override {}
  const char* name() const override { return name_; }

 private:
  const char* name_;
};

}  // namespace fronttest
