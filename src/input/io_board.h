#pragma once
// The optional cabinet I/O board, driven by the plug-in qxusb.so (qxusb.dll on Windows)
// from the program directory: two operator buttons and two lamps.
#include <cstdint>
#include <string>

enum LampCommand : int {
  kLampYellowOff = 4,
  kLampYellowOn = 5,
  kLampYellowBlink = 6,
  kLampRedOff = 7,
  kLampRedOn = 8,
  kLampRedBlink = 9,
  kLampAllOff = 10,
  kLampAllOn = 11,
  kLampAllBlink = 12,
  kLampAllBidi = 13,
  kLampBeforeClose = 16,
  kLampAfterStart = 17,
};

inline constexpr std::uint8_t kBoardServiceButton = 1;
inline constexpr std::uint8_t kBoardAbandonButton = 2;

class IoBoard {
 public:
  // The plug-in's four entry points.
  struct EntryPoints {
    int (*start)(int) = nullptr;
    void (*close)() = nullptr;
    void (*send)(int) = nullptr;
    void (*getButtons)(unsigned char*) = nullptr;
  };

  // Loads the plug-in at `libraryPath`; a library that lacks an entry point is absent.
  explicit IoBoard(const std::string& libraryPath);
  // A board driven by given entry points (the harness's stand-in), as if loaded.
  explicit IoBoard(const EntryPoints& entryPoints);
  // Lamps off (10), then 16, then close; then unloads the library (also after a failed start).
  // A board whose start was abandoned gets no call and stays loaded: a thread may still be
  // inside the plug-in.
  ~IoBoard();
  IoBoard(const IoBoard&) = delete;
  IoBoard& operator=(const IoBoard&) = delete;

  // How long the plug-in's start may take before the board counts as failed.
  static constexpr int kStartTimeoutMs = 10000;

  bool present() const { return present_; }
  // Runs on the worker thread: calls start(0); a non-zero result clears present. The call
  // runs on a thread of its own: when it has not returned within `timeoutMs`, or the
  // application stops first, the board counts as failed and that thread is left behind,
  // never joined.
  bool startBoard(int timeoutMs = kStartTimeoutMs);
  // Whether a start that never returned was left behind.
  bool startAbandoned() const { return startAbandoned_; }
  void sendLamp(int command);
  std::uint8_t readButtons();

 private:
  bool present_ = false;
  bool startAbandoned_ = false;
  void* module_ = nullptr;
  EntryPoints entry_;
};

// The singleton: on first use it loads the plug-in from the program directory, unless a
// stand-in was installed before.
IoBoard& ioBoard();
// Installs the stand-in entry points that the first ioBoard() call will use.
void installIoBoardStandIn(const IoBoard::EntryPoints& entryPoints);
// Ends the singleton now (lamps off, close, unload) instead of at program exit, for a caller
// that must see those calls before its own shutdown (the harness's event log). A later
// ioBoard() call starts over. Does nothing when the singleton was never created.
void shutdownIoBoard();
// The plug-in's file name on this platform.
std::string ioBoardLibraryName();
