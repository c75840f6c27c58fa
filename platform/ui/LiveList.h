#pragma once
// The components a system drives, held weakly: destroyed ones drop out on the next walk. A walk
// holds each member alive until it ends, so a callback that frees a later member (an animation event
// that destroys objects, a sound that ends a scene) leaves a destroyed member behind, which reads
// as not active, never a freed one.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Handle.h"

namespace nook {

template <class T>
class LiveList {
 public:
  void add(T* c) {
    if (c) items_.push_back(Handle<T>(c));
  }
  // The live members in the order they were added; check isActiveAndEnabled before each use.
  std::vector<std::shared_ptr<T>> live() {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(items_.size());
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Handle<T>& h) { return h.none(); }),
                 items_.end());
    for (auto& h : items_) out.push_back(h.lock());
    return out;
  }
  std::vector<T*> pointers() {
    std::vector<T*> out;
    for (auto& p : live()) out.push_back(p.get());
    return out;
  }

 private:
  std::vector<Handle<T>> items_;
};

}  // namespace nook
