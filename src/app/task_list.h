#pragma once
// The one list of live Tasks: its order is both the update order and the drawing order.
// A screen hands over by appending the next screen and reporting itself finished; a screen
// opened on top of another is appended after it.
#include <list>
#include <memory>
#include <vector>

#include "app/task.h"

class MusicCaption;

// Kind numbers of the top-level screens built by createTask.
enum TaskKindNumber : int {
  kTaskBoot = 0,
  kTaskTitle = 3,
  kTaskGame = 4,
  kTaskDiagnostics = 8,
  kTaskOptions = 9,
  kTaskExtraMenu = 10,
};
// Tasks that one layer appends but another layer builds (the game's notices and credits, the
// front end's gallery and sound test): the builder is registered by main/, like the kinds.
enum class AppendedTask : int { UnlockNotice, StaffCredits, Gallery, SoundTest, Count };

// What callers pass for arguments a kind does not use.
inline constexpr int kNoTaskArgument = 0xFFFF;

// Builds the Task of one kind from createTask's two arguments; null when it cannot.
using TaskFactory = std::unique_ptr<Task> (*)(int a, int b);

class TaskList {
 public:
  TaskList();
  ~TaskList();
  TaskList(const TaskList&) = delete;
  TaskList& operator=(const TaskList&) = delete;

  // Takes ownership and puts the Task at the end; a Task appended during the update pass
  // is updated later in the same pass. A null task appends nothing.
  void append(std::unique_ptr<Task> task);
  // Clears the input's transient state (always), then builds the screen of `kind` and
  // appends it; a kind with no factory builds nothing.
  void createTask(int kind, int a, int b);
  // Whether `task` is the activeTask: the last Task in the list that is not an overlay.
  bool isActive(const Task* task) const;
  Task* activeTask() const;

  // The FrameLoop's update pass: each Task in order, destroying those that finish together
  // with the Tasks they own.
  void updatePass();
  // Every Task's settle(), in order, after the update pass: drawn or not, a frame runs it.
  void settlePass();
  // The FrameLoop's draw pass over the Tasks (the MusicCaption is drawn by the loop after it).
  void drawPass();
  // Shutdown: destroys every Task still in the list, in list order (owned Tasks just before
  // their owner).
  void destroyAll();
  // Shutdown: destroys the MusicCaption (after destroyAll).
  void destroyMusicCaption();
  // Start-up: a list whose MusicCaption was destroyed by an earlier shutdown in the same
  // process gets a new one.
  void ensureMusicCaption();

  const std::list<std::unique_ptr<Task>>& tasks() const { return tasks_; }
  // Null only after destroyMusicCaption.
  MusicCaption* musicCaption() const { return musicCaption_.get(); }

  // Weak pointers through which Tasks find each other; the list never destroys through them.
  // game is set by the GameTask; the others by the constructor of their Task and cleared by
  // its destructor.
  Task* game = nullptr;
  Task* options = nullptr;
  Task* extraMenu = nullptr;
  Task* gallery = nullptr;
  Task* reloadBanner = nullptr;
  Task* missionComplete = nullptr;
  Task* staffCredits = nullptr;

 private:
  std::list<std::unique_ptr<Task>>::iterator destroy(std::list<std::unique_ptr<Task>>::iterator it);

  std::list<std::unique_ptr<Task>> tasks_;
  std::unique_ptr<MusicCaption> musicCaption_;
};

// The singleton, created with its MusicCaption on first use.
TaskList& taskList();

// The table createTask builds from: each kind's factory is registered by the code that owns
// the screen (the programs in main/ register every kind before the start). Registering null
// removes a kind.
void registerTaskFactory(int kind, TaskFactory factory);
TaskFactory taskFactory(int kind);
// The kinds that have a factory, in increasing order.
std::vector<int> registeredTaskKinds();

// The builder of an appended Task; appendTask appends what it builds (nothing when none is
// registered). Unlike createTask it leaves the input alone.
using AppendedTaskFactory = std::unique_ptr<Task> (*)();
void registerAppendedTask(AppendedTask which, AppendedTaskFactory factory);
void appendTask(AppendedTask which);
