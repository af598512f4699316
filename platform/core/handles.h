// Numbered tables of the core's objects (images, sounds, timers): handles
// count from 1 up and are never reused; 0 and numbers never issued, or
// released, find nothing.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace core {

template <class T>
class Handles {
  std::vector<std::optional<T>> items_;

 public:
  int Add(T item) {
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size());
  }

  T* Find(int handle) {
    if (handle < 1 || handle > static_cast<int>(items_.size())) return nullptr;
    std::optional<T>& slot = items_[handle - 1];
    return slot ? &*slot : nullptr;
  }

  void Remove(int handle) {
    if (Find(handle)) items_[handle - 1].reset();
  }
};

}  // namespace core
