// The limits of HTTP and ping from the settings, shared by every back end.
#include "platform/net/HttpClient.h"
#include "platform/net/Pinger.h"

#include <algorithm>

#include "platform/base/Settings.h"

namespace nook {
namespace {

// Rounds to the nearest millisecond: 0.0126 s is 12.6 ms and becomes 13. Zero and negative input
// give 0, which fromSettings() then takes as "use the default".
long secondsToMs(double seconds) { return seconds <= 0 ? 0 : static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

HttpOptions HttpOptions::fromSettings(const Settings& s) {
  HttpOptions o;
  // The fallback is handed over in seconds, as the setting is: 10000 ms goes in as 10.0 and
  // secondsToMs() turns it back into 10000.
  o.connectTimeoutMs = secondsToMs(s.getDouble("net.connectTimeout", o.connectTimeoutMs / 1000.0));
  o.totalTimeoutMs = secondsToMs(s.getDouble("net.timeout", o.totalTimeoutMs / 1000.0));
  o.lowSpeedBytesPerSecond = s.getInt("net.lowSpeedLimit", static_cast<int>(o.lowSpeedBytesPerSecond));
  o.lowSpeedSeconds = s.getInt("net.lowSpeedTime", static_cast<int>(o.lowSpeedSeconds));
  double maxBytes = s.getDouble("net.maxBytes", static_cast<double>(o.maxBytes));
  // The lower bound is tested on the double, because converting a negative double to an unsigned
  // type is undefined.
  o.maxBytes = maxBytes < 1 ? 1 : static_cast<std::size_t>(maxBytes);
  o.maxRedirects = s.getInt("net.maxRedirects", static_cast<int>(o.maxRedirects));
  if (o.maxRedirects < 0) o.maxRedirects = 0;
  // A transfer is never unbounded in time.
  if (o.totalTimeoutMs <= 0) o.totalTimeoutMs = HttpOptions{}.totalTimeoutMs;
  // Runs after the conversion, so a setting too small to round up to 1 ms also gets the default.
  if (o.connectTimeoutMs <= 0) o.connectTimeoutMs = HttpOptions{}.connectTimeoutMs;
  return o;
}

PingOptions PingOptions::fromSettings(const Settings& s) {
  PingOptions o;
  o.timeoutMs = s.getInt("net.pingTimeoutMs", o.timeoutMs);
  if (o.timeoutMs < 1) o.timeoutMs = 1;
  o.allowDatagram = s.getBool("net.pingDatagram", o.allowDatagram);
  o.allowRaw = s.getBool("net.pingRaw", o.allowRaw);
  // Only the upper end is limited, to one minute. Negative values pass through, since they mean
  // that pings are really sent.
  o.simulatedMs = std::min(s.getInt("net.pingSimulatedMs", o.simulatedMs), 60000);
  return o;
}

PingResult PingOptions::simulatedAnswer(const std::string& address) const {
  PingResult r;
  r.ok = true;
  r.time = simulatedMs;
  r.rttMs = r.time;
  r.address = address;
  return r;
}

}  // namespace nook
