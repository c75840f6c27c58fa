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
  // Calls f(T&) on the live members in the order they were added, each held alive for its call;
  // check isActiveAndEnabled before each use. Members added during the walk wait for the next one.
  // Nothing is allocated: the list is compacted in place before a walk that no other walk encloses.
  template <class F>
  void forEach(F&& f) {
    if (walks_ == 0)
      items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Handle<T>& h) { return h.none(); }),
                   items_.end());
    ++walks_;
    struct Leave {
      int& walks;
      ~Leave() { --walks; }
    } leave{walks_};
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (std::shared_ptr<T> p = items_[i].lock()) f(*p);
  }
  std::vector<T*> pointers() {
    std::vector<T*> out;
    forEach([&](T& t) { out.push_back(&t); });
    return out;
  }

 private:
  std::vector<Handle<T>> items_;
  int walks_ = 0;
};

}  // namespace nook
