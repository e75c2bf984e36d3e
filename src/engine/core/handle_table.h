#pragma once
// A table of resources addressed by integer handles: slots are reused after release,
// and a handle that names no live slot finds nothing. Engine-internal.
#include <memory>
#include <vector>

#include "engine/types.h"

namespace engine::detail {

template <typename T>
class HandleTable {
 public:
  Handle add(std::unique_ptr<T> item) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(item);
        return static_cast<Handle>(i);
      }
    }
    slots_.push_back(std::move(item));
    return static_cast<Handle>(slots_.size() - 1);
  }
  T* get(Handle handle) const {
    if (handle < 0 || static_cast<std::size_t>(handle) >= slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(handle)].get();
  }
  // Takes the item out of its slot (null when the handle names nothing).
  std::unique_ptr<T> take(Handle handle) {
    if (!get(handle)) return nullptr;
    return std::move(slots_[static_cast<std::size_t>(handle)]);
  }
  template <typename F>
  void forEach(F&& f) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i]) f(static_cast<Handle>(i), *slots_[i]);
  }
  std::size_t live() const {
    std::size_t n = 0;
    for (const auto& s : slots_) n += s ? 1 : 0;
    return n;
  }
  void clear() { slots_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace engine::detail
