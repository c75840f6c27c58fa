#pragma once
// The components a system drives, held weakly: destroyed ones drop out on the next walk.
#include <algorithm>
#include <vector>

#include "platform/scene/Handle.h"

namespace nook {

template <class T>
class LiveList {
 public:
  void add(T* c) {
    if (c) items_.push_back(Handle<T>(c));
  }
  // The live members in the order they were added.
  std::vector<T*> live() {
    std::vector<T*> out;
    out.reserve(items_.size());
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Handle<T>& h) { return h.none(); }),
                 items_.end());
    for (auto& h : items_) out.push_back(h.get());
    return out;
  }

 private:
  std::vector<Handle<T>> items_;
};

}  // namespace nook
