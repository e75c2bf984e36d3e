// The cabinet's I/O board behind its optional plug-in. Without a usable plug-in the game
// runs stand-alone: the buttons read as released and no lamp command is sent.
#include "input/io_board.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "base/trace.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/library.h"
#include "engine/thread.h"

namespace {

bool complete(const IoBoard::EntryPoints& e) { return e.start && e.close && e.send && e.getButtons; }

// The plug-in exports plain C functions; the loader hands their addresses back untyped.
template <typename Function>
Function entryPoint(void* module, const char* name) {
  return reinterpret_cast<Function>(engine::library::symbol(module, name));
}

// The plug-in's start, called on a thread of its own. The thread keeps this state alive, so
// a start that returns after the board gave up on it writes into nothing that is gone.
struct StartCall {
  std::mutex mutex;
  std::condition_variable returned;
  bool done = false;
  int result = 0;
};

// How often a waiting start looks whether the application is stopping.
constexpr auto kStopPoll = std::chrono::milliseconds(20);

}  // namespace

IoBoard::IoBoard(const std::string& libraryPath) {
  std::error_code error;
  if (!std::filesystem::exists(libraryPath, error)) {
    // The usual case off a cabinet: information, not a failure to load.
    engine::log("board: no %s beside the program; running stand-alone",
                std::filesystem::path(libraryPath).filename().c_str());
    return;
  }
  module_ = engine::library::open(libraryPath);
  if (!module_) return;
  entry_.start = entryPoint<int (*)(int)>(module_, "qxu_start");
  entry_.close = entryPoint<void (*)()>(module_, "qxu_close");
  entry_.send = entryPoint<void (*)(int)>(module_, "qxu_send");
  entry_.getButtons = entryPoint<void (*)(unsigned char*)>(module_, "qxu_getButtons");
  if (!complete(entry_)) {
    // A plug-in missing an entry point would be called through a null pointer: treat it as absent.
    engine::log("board: %s lacks an entry point; running without the board", libraryPath.c_str());
    engine::library::close(module_);
    module_ = nullptr;
    entry_ = {};
    return;
  }
  present_ = true;
}

IoBoard::IoBoard(const EntryPoints& entryPoints) : present_(complete(entryPoints)) {
  if (present_) entry_ = entryPoints;
}

IoBoard::~IoBoard() {
  // Unloading would pull the code from under the thread still inside the plug-in's start.
  if (startAbandoned_) return;
  if (present_) {
    sendLamp(kLampAllOff);
    sendLamp(kLampBeforeClose);
    entry_.close();
    trace::emit("board", "close");
  }
  // A plug-in whose start failed is unloaded too, without the close call.
  if (module_) engine::library::close(module_);
}

bool IoBoard::startBoard(int timeoutMs) {
  if (!present_) return false;
  auto call = std::make_shared<StartCall>();
  std::thread thread;
  try {
    thread = std::thread([call, start = entry_.start] {
      const int result = start(0);
      std::lock_guard lock(call->mutex);
      call->result = result;
      call->done = true;
      call->returned.notify_all();
    });
  } catch (const std::system_error& e) {
    engine::log("board: no thread for the plug-in's start (%s); running without the board", e.what());
    present_ = false;
    return false;
  }
  bool done = false;
  int result = 0;
  {
    std::unique_lock lock(call->mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!call->done && !engine::worker::stopRequested()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) break;
      call->returned.wait_until(lock, std::min(deadline, now + kStopPoll));
    }
    done = call->done;
    result = call->result;
  }
  if (!done) {
    thread.detach();
    present_ = false;
    startAbandoned_ = true;
    if (engine::worker::stopRequested()) {
      engine::log("board: the program ends while qxu_start has not returned; the plug-in is abandoned");
    } else {
      engine::log("board: qxu_start did not return within %d ms; running without the board (the plug-in is abandoned)",
                  timeoutMs);
    }
    return false;
  }
  thread.join();
  if (trace::enabled()) trace::emit("board", "start " + std::to_string(result));
  if (result != 0) {
    engine::log("board: qxu_start failed (it returned %d); running without the board", result);
    present_ = false;
  }
  return present_;
}

void IoBoard::sendLamp(int command) {
  if (!present_) return;
  entry_.send(command);
  if (trace::enabled()) trace::emit("lamp", std::to_string(command));
}

std::uint8_t IoBoard::readButtons() {
  if (!present_) return 0;
  unsigned char buttons = 0;
  entry_.getButtons(&buttons);
  if (buttons != 0 && trace::enabled()) trace::emit("board", "buttons " + std::to_string(buttons));
  return buttons;
}

namespace {

struct BoardSingleton {
  bool standInInstalled = false;
  IoBoard::EntryPoints standIn;
  std::unique_ptr<IoBoard> board;
};

BoardSingleton& singleton() {
  static BoardSingleton s;
  return s;
}

}  // namespace

std::string ioBoardLibraryName() {
#ifdef _WIN32
  return "qxusb.dll";
#else
  return "qxusb.so";
#endif
}

IoBoard& ioBoard() {
  BoardSingleton& s = singleton();
  if (!s.board) {
    s.board = s.standInInstalled ? std::make_unique<IoBoard>(s.standIn)
                                 : std::make_unique<IoBoard>(engine::app::executableDirectory() + ioBoardLibraryName());
  }
  return *s.board;
}

void installIoBoardStandIn(const IoBoard::EntryPoints& entryPoints) {
  BoardSingleton& s = singleton();
  s.standInInstalled = true;
  s.standIn = entryPoints;
}

void shutdownIoBoard() { singleton().board.reset(); }
