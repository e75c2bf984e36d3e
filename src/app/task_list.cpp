#include "app/task_list.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/trace.h"
#include "app/music_caption.h"
#include "input/input_manager.h"

namespace {

// Kinds are small numbers; anything outside the table builds nothing.
constexpr int kTaskKindSlots = 64;

std::array<TaskFactory, kTaskKindSlots>& factories() {
  static std::array<TaskFactory, kTaskKindSlots> table{};
  return table;
}

}  // namespace

void registerTaskFactory(int kind, TaskFactory factory) {
  if (kind < 0 || kind >= kTaskKindSlots) return;
  factories()[static_cast<std::size_t>(kind)] = factory;
}

TaskFactory taskFactory(int kind) {
  if (kind < 0 || kind >= kTaskKindSlots) return nullptr;
  return factories()[static_cast<std::size_t>(kind)];
}

std::vector<int> registeredTaskKinds() {
  std::vector<int> kinds;
  for (int kind = 0; kind < kTaskKindSlots; ++kind) {
    if (factories()[static_cast<std::size_t>(kind)]) kinds.push_back(kind);
  }
  return kinds;
}

namespace {
std::array<AppendedTaskFactory, static_cast<std::size_t>(AppendedTask::Count)>& appendedFactories() {
  static std::array<AppendedTaskFactory, static_cast<std::size_t>(AppendedTask::Count)> table{};
  return table;
}
}  // namespace

void registerAppendedTask(AppendedTask which, AppendedTaskFactory factory) {
  const auto index = static_cast<std::size_t>(which);
  if (index < appendedFactories().size()) appendedFactories()[index] = factory;
}

void appendTask(AppendedTask which) {
  const auto index = static_cast<std::size_t>(which);
  if (index >= appendedFactories().size()) return;
  if (AppendedTaskFactory factory = appendedFactories()[index]) taskList().append(factory());
}

TaskList::TaskList() : musicCaption_(std::make_unique<MusicCaption>()) {}

TaskList::~TaskList() {
  destroyAll();
}

void TaskList::append(std::unique_ptr<Task> task) {
  if (!task) return;
  if (trace::enabled()) trace::emit("task+", task->name());
  tasks_.push_back(std::move(task));
}

void TaskList::createTask(int kind, int a, int b) {
  // The new screen must not see the press that opened it.
  inputManager().resetInput();
  if (TaskFactory factory = taskFactory(kind)) append(factory(a, b));
}

Task* TaskList::activeTask() const {
  for (auto it = tasks_.rbegin(); it != tasks_.rend(); ++it) {
    if (!(*it)->overlay) return it->get();
  }
  return nullptr;
}

bool TaskList::isActive(const Task* task) const {
  const Task* active = activeTask();
  return active != nullptr && active == task;
}

std::list<std::unique_ptr<Task>>::iterator TaskList::destroy(std::list<std::unique_ptr<Task>>::iterator it) {
  // The Tasks it owns go first, wherever they stand; `it` stays valid, as list iterators do
  // when other elements are erased.
  const Task* owner = it->get();
  for (auto owned = tasks_.begin(); owned != tasks_.end();) {
    if (owned != it && (*owned)->owner == owner) {
      owned = destroy(owned);
    } else {
      ++owned;
    }
  }
  // Named before it goes: a destructor no longer knows its own class.
  if (trace::enabled()) trace::emit("task-", (*it)->name());
  std::unique_ptr<Task> doomed = std::move(*it);
  it = tasks_.erase(it);
  doomed.reset();
  return it;
}

void TaskList::updatePass() {
  // A list iterator survives appends at the end, so Tasks appended during the pass are
  // reached by the same walk.
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if ((*it)->update()) {
      it = destroy(it);
    } else {
      ++it;
    }
  }
}

void TaskList::settlePass() {
  for (auto& task : tasks_) task->settle();
}

void TaskList::drawPass() {
  for (auto& task : tasks_) task->draw();
}

void TaskList::destroyAll() {
  for (auto it = tasks_.begin(); it != tasks_.end();) it = destroy(it);
}

void TaskList::destroyMusicCaption() { musicCaption_.reset(); }

void TaskList::ensureMusicCaption() {
  if (!musicCaption_) musicCaption_ = std::make_unique<MusicCaption>();
}

TaskList& taskList() {
  static TaskList list;
  return list;
}
