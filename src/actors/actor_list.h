#pragma once
// One of the GameTask's seven lists of actors, in the order they were added. Walking a list
// visits every entry once, including entries appended during the walk; an entry removed
// during the walk leaves a hole that the walk's end closes, so removing never moves the
// entries still to be visited and never touches the heap once the list has grown.
#include <cstddef>
#include <vector>

struct Actor;

class ActorList {
 public:
  using iterator = std::vector<Actor*>::iterator;
  using const_iterator = std::vector<Actor*>::const_iterator;

  void push_back(Actor* actor) { items_.push_back(actor); }
  // Live entries (holes do not count).
  std::size_t size() const { return items_.size() - holes_; }
  bool empty() const { return size() == 0; }
  // Entries in order; during a walk some may be null (removed ones).
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t slots() const { return items_.size(); }
  Actor* at(std::size_t i) const { return items_[i]; }
  // The first live entry, or null.
  Actor* front() const;
  // The last live entry, or null.
  Actor* back() const;

  // Leaves a hole at slot i (its actor is the caller's to destroy).
  void punch(std::size_t i);
  // Closes the holes, keeping the order of the rest.
  void compact();
  // Forgets every entry (the caller has destroyed them).
  void clear() {
    items_.clear();
    holes_ = 0;
  }

  // The walk in progress: the slot whose actor is being updated, or -1.
  long walking = -1;

 private:
  std::vector<Actor*> items_;
  std::size_t holes_ = 0;
};
