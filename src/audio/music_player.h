#pragma once
// Plays one music track at a time: an intro once, then a loop for ever, streamed from two
// Ogg Vorbis files into the engine's looping stream buffer. The game thread starts tracks,
// sets the volume and starts fade-outs; the FrameLoop advances a running fade.
//
// Each track has a worker that keeps the one-second buffer filled half a second at a time,
// woken by the buffer's position notifications at its two halves. In the game it is a
// thread of its own; with deterministic workers (the harness, hand-pulled tests) it runs on
// the game thread, one pass per serviceWorker() call, so that the output is reproducible
// sample for sample. No lock is used: the worker owns the decoders while it runs and the
// game thread tells it to end only through the command, then waits for it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/ogg_stream.h"
#include "engine/stream.h"
#include "engine/thread.h"
#include "engine/types.h"

class MusicPlayer {
 public:
  static constexpr int kBufferBytes = 176400;  // one second of 44,100 Hz 16-bit stereo
  static constexpr int kHalfBytes = kBufferBytes / 2;
  static constexpr int kWaitMs = 10;           // how often a waiting worker looks at the command
  static constexpr int kCommandRun = 1;
  static constexpr int kCommandStop = 4;

  // Where the worker of a track runs. Engine: a thread, or the game thread when the
  // engine runs with deterministic workers; Thread and ByHand force one of the two.
  enum class WorkerMode { Engine, Thread, ByHand };

  // One track: its decoders and the command the game thread gives its worker.
  struct StreamState {
    std::unique_ptr<OggStream> intro;  // none once the intro has been used up
    std::unique_ptr<OggStream> loop;
    std::atomic<int> command{kCommandRun};
    bool repeat = true;  // the loop restarts at its end
    // The worker's own: the buffer's notification event, the next half to fill, the block
    // a half is decoded into (made once, so the fill loop allocates nothing).
    engine::Event event;
    int fills = 0;
    std::vector<std::uint8_t> block;
    std::atomic<bool> workerEnded{false};
  };

  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Stops the current track, sets the level to masterVolume and starts `intro` once
  // followed by `loop`; true on failure (a missing or unplayable file, logged).
  bool play(const std::string& intro, const std::string& loop);
  // Stops and releases the current track, if any: command 4 (and a wake-up), then the
  // worker is joined, within the time of a fill in progress.
  void stop();
  // Clamps to 0..1, ends any fade and applies the level to the playing buffer.
  void setLevel(float value);
  // Starts a fade-out: `step` is subtracted from level once per frame.
  void fadeOut(float step);
  // The level every new track starts at, clamped to 0..1; the playing track keeps its level.
  void setMasterVolume(float volume);
  // A worker that runs on the game thread does one pass of its loop (one fill when a
  // notification came); nothing for a worker thread. Called once per frame.
  void serviceWorker();

  bool playing() const { return stream != nullptr; }
  // Whether the current track's worker is still in its loop (false once it has left it
  // after a stop request, a decoding error or a failed start).
  bool workerRunning() const { return stream != nullptr && !stream->workerEnded.load(); }
  // Worker threads alive in the process (each player has at most one).
  static int liveWorkerThreads();

  // Fields the FrameLoop's fade step works on.
  std::atomic<engine::Handle> buffer{engine::kNone};  // written once by the worker; kNone while no music sounds
  float level = 1.0f;                                 // linear volume 0..1
  float fadeStep = 0.0f;
  bool fading = false;
  float masterVolume = 1.0f;

  engine::stream::Format format;  // the buffer's format, from the loop file
  std::unique_ptr<StreamState> stream;
  std::thread thread;
  std::thread::id threadId;
  WorkerMode workerMode = WorkerMode::Engine;
  // The files of the current track; empty while stopped.
  std::string introFile;
  std::string loopFile;

 private:
  bool handDriven() const;
  void release();
  // The worker: start (buffer, notifications, first fill, play), one pass of its loop
  // (false: leave it), the end (stop the buffer).
  bool workerStart();
  bool workerPass(int waitMs);
  void workerEnd();
  void workerThread();
  bool fillHalf(int half);
  // Decodes into the block from `from` on, passing from the intro into the loop and
  // wrapping the loop; false on a decoding error.
  bool decodeInto(std::uint8_t* block, int bytes);

  // The level's volume in hundredths of a decibel, for the worker's first volume call;
  // written by the game thread in setLevel.
  std::atomic<int> levelVolume_{0};
};

// The buffer volume of a linear level, in hundredths of a decibel: 2000 * log10(level)
// truncated toward zero (0.5 gives -602), and -10000 (silence) for 0 or less.
int musicVolumeHundredthsDb(float level);
// Whether a fade has reached 0: the level is 0 or below, or so small that its volume is
// already silence. Float steps of level x 0.00625 leave a few millionths above 0 after the
// 160th frame; this keeps the fade at the 160 (and 150) frames it is meant to last.
bool musicLevelSilent(float level);

// The singleton, created on first use; it stops any music when the program exits.
MusicPlayer& musicPlayer();
