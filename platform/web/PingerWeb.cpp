// The connectivity check in the browser, which cannot send ICMP: one request to the address asked
// about. Any answer counts (the page may not read it), and its round trip is the ping time.
#include "platform/net/Pinger.h"

#include <emscripten.h>

#include <unordered_map>

namespace nook {
namespace {

struct PingBook {
  PingOptions options;
  std::unordered_map<int, std::pair<std::string, Pending<PingResult>>> active;
  bool stopped = false;
};

std::unordered_map<int, PingBook*>& owners() {
  static std::unordered_map<int, PingBook*> map;
  return map;
}
int nextId = 1;

bool dottedIpv4(const std::string& a) {
  int parts = 0, digits = 0, value = 0;
  for (char c : a) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = value = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      value = value * 10 + (c - '0');
      if (value > 255) return false;
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 3 && digits > 0;
}

PingResult failed(const std::string& address, const std::string& why) {
  PingResult r;
  r.address = address;
  r.error = "ping " + address + ": " + why;
  return r;
}

}  // namespace

struct Pinger::Impl : PingBook {};

}  // namespace nook

extern "C" void nook_ping_start(int id, const char* address, int timeoutMs);

// The page's answer to nook_ping_start. The id is dropped from owners() and active before the
// pending is resolved, so a late or repeated answer is ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void nook_ping_done(int id, int ok, double ms) {
  using namespace nook;
  auto owner = owners().find(id);
  if (owner == owners().end()) return;
  PingBook* book = owner->second;
  owners().erase(owner);
  auto it = book->active.find(id);
  if (it == book->active.end()) return;
  auto [address, pending] = std::move(it->second);
  book->active.erase(it);
  if (!ok) {
    // The elapsed time tells the two failures apart: with timeoutMs at 1000, an ms of 1000 reads
    // "no answer in time" and 999 reads "no answer".
    pending.resolve(failed(address, ms >= book->options.timeoutMs ? "no answer in time" : "no answer"));
    return;
  }
  PingResult r;
  r.ok = true;
  r.address = address;
  r.rttMs = ms;
  // Rounded to the nearest whole millisecond: 12.4 gives 12, 12.5 gives 13.
  r.time = static_cast<int>(ms + 0.5);
  pending.resolve(r);
}

namespace nook {

Pinger::Pinger(PingOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = options; }

Pinger::~Pinger() { shutdown(); }

void Pinger::shutdown() {
  if (impl_->stopped) return;
  impl_->stopped = true;
  // Moved out first, so the walk does not depend on the member map while pendings are being
  // resolved.
  auto active = std::move(impl_->active);
  impl_->active.clear();
  for (auto& [id, entry] : active) {
    owners().erase(id);
    entry.second.resolve(failed(entry.first, "cancelled, shutting down"));
  }
}

// Each refusal returns a pending that is already resolved with a failure, so callers handle one
// kind of answer.
Pending<PingResult> Pinger::ping(const std::string& address) {
  Pending<PingResult> pending;
  if (impl_->stopped) {
    pending.resolve(failed(address, "cancelled, shutting down"));
    return pending;
  }
  if (!dottedIpv4(address)) {
    pending.resolve(failed(address, "not an IPv4 address"));
    return pending;
  }
  // Zero or more answers from the options without a request; a negative value means a real one.
  // The address check comes first, so a malformed address fails in simulation too.
  if (impl_->options.simulatedMs >= 0) {
    pending.resolve(impl_->options.simulatedAnswer(address));
    return pending;
  }
  int id = nextId++;
  // Both maps are filled before the start, so an immediate answer finds its entry.
  impl_->active.emplace(id, std::make_pair(address, pending));
  owners()[id] = static_cast<PingBook*>(impl_.get());
  nook_ping_start(id, address.c_str(), impl_->options.timeoutMs);
  return pending;
}

const PingOptions& Pinger::options() const { return impl_->options; }

}  // namespace nook
