#pragma once
// An event of an ad client: handlers subscribe and get a token to unsubscribe with. Raising calls
// every handler subscribed at that moment, in subscription order; one that throws is logged and
// the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace nook {

template <class... A>
class AdEvent {
 public:
  using Handler = std::function<void(A...)>;

  uint64_t subscribe(Handler h) {
    handlers_.push_back({++next_, std::move(h)});
    return next_;
  }
  void unsubscribe(uint64_t token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  void clear() { handlers_.clear(); }
  size_t subscribers() const { return handlers_.size(); }

  void raise(const char* name, A... args) const {
    auto copy = handlers_;
    for (auto& e : copy) {
      try {
        e.handler(args...);
      } catch (const std::exception& ex) {
        log::error(std::string("ad event ") + name + ": " + ex.what());
      } catch (...) { log::error(std::string("ad event ") + name + ": unknown exception"); }
    }
  }

 private:
  struct Entry {
    uint64_t token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  uint64_t next_ = 0;
};

// Who the ads are for: every client is set up for a child audience.
struct AdAudience {
  bool childDirected = true;
  bool underAgeOfConsent = true;
  std::string maxContentRating = "G";
};

}  // namespace nook
