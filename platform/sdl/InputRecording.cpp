/*
 * Turns recorded input into text and back, stores it as a file, and boils an engine's state down
 * to a short hash. parseRecording goes line by line: the first line that counts must be the
 * header, and later ones go to readLine, which stores a setting or passes the line to readEvent to
 * append an event. A line reader reports a problem as text, and parseRecording adds the file name
 * and line number. Writing first refuses what would not survive the trip, then formats into a
 * temporary file that is renamed to the target. stateDigest stands apart and only walks the scene
 * trees.
 */
#include "platform/sdl/InputRecording.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <sstream>

#include "platform/base/JsonFile.h"
#include "platform/scene/Engine.h"

namespace nook {

namespace {

const char* kindName(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::Down:
      return "down";
    case InputEvent::Kind::Move:
      return "move";
    case InputEvent::Kind::Up:
      return "up";
    case InputEvent::Kind::Key:
      return "key";
  }
  return "?";
}

// 17 significant digits are enough for any finite double to read back as the same value; 0.1 is
// written as 0.10000000000000001.
std::string number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Digits only, so signs and blanks are refused. The largest 19-digit number still fits in 64 bits,
// so stoull cannot overflow and throw.
bool parseUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 19) return false;
  out = std::stoull(s);
  return true;
}

// strtod must use up the whole word: "1.5x" stops at the x and fails. "inf", "nan" and overflowing
// values such as 1e999 fail as not finite. `out` is written even on failure.
bool parseFinite(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == 0 && std::isfinite(out);
}

// A coordinate that a float can hold (the input clamps it to the canvas later).
bool parseCoordinate(const std::string& s, float& out) {
  double d = 0;
  // Compared as a double before narrowing, because converting a value outside float's range is
  // undefined; 1e39 is refused here.
  if (!parseFinite(s, d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = static_cast<float>(d);
  return true;
}

bool hasControl(const std::string& s) {
  // Unsigned, so that the bytes of UTF-8 letters, 0x80 and up, are not taken for negative values
  // below 0x20.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// What would not read back as written: a line ending, a NUL or another control character in a name
// (a CR at the end would go with the line's CRLF), blanks that the reader skips or splits at.
std::string unwritable(const InputRecording& r) {
  if (hasControl(r.scene)) return "the scene name holds a control character";
  // readLine skips the blanks after the word "scene", so a leading one would be lost.
  if (!r.scene.empty() && r.scene[0] == ' ') return "the scene name starts with a blank";
  for (auto& e : r.events)
    if (e.kind == InputEvent::Kind::Key && (e.key.empty() || hasControl(e.key) || e.key.find(' ') != std::string::npos))
      return "the key name \"" + e.key + "\" is not one word";
  return {};
}

}  // namespace

// Checks nothing itself: names must already have passed `unwritable` for the text to read back the
// same.
std::string formatRecording(const InputRecording& r) {
  std::string out = "nookville-input 1\n";
  out += "seed " + std::to_string(r.seed) + "\n";
  out += "frame-time " + number(r.frameTime) + "\n";
  // An empty name leaves "scene " with nothing after it, which readLine takes back as an empty
  // name.
  out += "scene " + r.scene + "\n";
  out += "frames " + std::to_string(r.frames) + "\n";
  for (auto& e : r.events) {
    out += std::to_string(e.frame) + " " + kindName(e.kind);
    if (e.kind == InputEvent::Kind::Key)
      out += " " + e.key;
    else
      out += " " + number(e.x) + " " + number(e.y);
    out += "\n";
  }
  return out;
}

namespace {

// The readers of one line each return what is wrong with it, or nothing when it was read.
std::string readHeader(const std::vector<std::string>& w) {
  if (w.size() != 2 || w[0] != "nookville-input")
    return "not an input recording (no \"nookville-input\" header)";
  if (w[1] != "1") return "unknown recording version \"" + w[1] + "\"";
  return {};
}

// Gets every line that does not start with a setting's word. `w` has at least one word, as
// parseRecording skips blank lines.
std::string readEvent(const std::vector<std::string>& w, const std::string& line, InputRecording& r) {
  InputEvent e;
  if (!parseUnsigned(w[0], e.frame)) return "unknown line \"" + line + "\"";
  // Several events may share a frame: 12, 12, 13 is accepted, while 12 followed by 11 is not.
  if (!r.events.empty() && e.frame < r.events.back().frame) return "events are out of frame order";
  if (w.size() == 3 && w[1] == "key") {
    e.kind = InputEvent::Kind::Key;
    e.key = w[2];
    // Splitting at whitespace leaves other control characters, such as a NUL, inside a word.
    if (hasControl(e.key)) return "the key name holds a control character";
  } else if (w.size() == 4 && (w[1] == "down" || w[1] == "move" || w[1] == "up")) {
    e.kind = w[1] == "down"   ? InputEvent::Kind::Down
             : w[1] == "move" ? InputEvent::Kind::Move
                              : InputEvent::Kind::Up;
    if (!parseCoordinate(w[2], e.x) || !parseCoordinate(w[3], e.y))
      return "pointer position needs two numbers";
  } else {
    return "event needs \"down|move|up X Y\" or \"key NAME\"";
  }
  r.events.push_back(e);
  return {};
}

std::string readLine(const std::vector<std::string>& w, const std::string& line, InputRecording& r) {
  if (w[0] == "seed") {
    if (w.size() != 2 || !parseUnsigned(w[1], r.seed)) return "seed needs a whole number";
  } else if (w[0] == "frame-time") {
    if (w.size() != 2 || !parseFinite(w[1], r.frameTime) || r.frameTime <= 0 || r.frameTime > 1)
      return "frame-time needs a number of seconds above 0 and at most 1";
  } else if (w[0] == "scene") {
    // Taken from the raw line, not the words, so blanks inside the name survive: in "  scene  Play
    // room" the search starts at index 7 and the name at 9.
    size_t at = line.find_first_not_of(" \t", line.find("scene") + 5);
    r.scene = at == std::string::npos ? "" : line.substr(at);
    if (hasControl(r.scene)) return "the scene name holds a control character";
  } else if (w[0] == "frames") {
    if (w.size() != 2 || !parseUnsigned(w[1], r.frames) || r.frames > kMaxRecordingFrames)
      return "frames needs a whole number up to " + std::to_string(kMaxRecordingFrames);
  } else {
    return readEvent(w, line, r);
  }
  return {};
}

}  // namespace

std::optional<InputRecording> parseRecording(const std::string& text, const std::string& fileName,
                                             std::string& error) {
  // A setting that the text leaves out keeps its default from InputRecording.
  InputRecording r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool sawHeader = false;
  while (std::getline(in, line)) {
    // Skipped lines count too, so the number in an error is the one an editor shows.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;  // a line of blanks
    // Blank lines and comments may come before the header, but nothing else.
    std::string problem = sawHeader ? readLine(w, line, r) : readHeader(w);
    sawHeader = true;
    if (!problem.empty()) {
      error = fileName + ":" + std::to_string(lineNo) + ": " + problem;
      return std::nullopt;
    }
  }
  if (!sawHeader) {
    error = fileName + ":1: empty file, not an input recording";
    return std::nullopt;
  }
  return r;
}

bool writeRecording(const InputRecording& r, const std::string& path, std::string& error) {
  // Checked before any file is touched.
  if (std::string why = unwritable(r); !why.empty()) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  // The text goes to a neighbour of the target first, so a failed write leaves an existing
  // recording as it was.
  std::string tmp = path + ".tmp";
  {
    // Binary mode keeps the line endings as formatted. The enclosing block closes the stream
    // before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
    out << formatRecording(r);
    // Pushes the buffered text out now, so that a full disk shows in the stream's state before the
    // rename.
    out.flush();
    if (!out) {
      error = "cannot write " + path;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::optional<InputRecording> readRecording(const std::string& path, std::string& error) {
  std::string text, why;
  if (!readRegularFile(path, text, why, kMaxRecordingBytes)) {
    // A reason that itself starts with "cannot be read" would only say the same twice, so it is
    // left out.
    error = "cannot read " + path + (why.rfind("cannot be read", 0) == 0 ? "" : ": " + why);
    return std::nullopt;
  }
  return parseRecording(text, path, error);
}

namespace {

// Adds one line for the object, then its children depth first, so the order of siblings and
// components counts too. A destroyed object is left out with everything below it.
void digestObject(const SceneObject& o, const std::string& parentPath, std::string& out) {
  if (o.isDestroyed()) return;
  std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
  glm::vec3 p = o.position();
  glm::vec3 r = o.eulerAngles();
  glm::vec3 s = o.lossyScale();
  char buf[256];
  // Fixed decimals keep most differences too small to matter out of the digest.
  std::snprintf(buf, sizeof buf, " %d %.4f %.4f %.4f %.3f %.4f %.4f %.1f %.1f", o.activeSelf() ? 1 : 0, p.x,
                p.y, p.z, r.z, s.x, s.y, o.size().x, o.size().y);
  out += path + " " + o.tag() + buf;
  // One mark per component: x destroyed, + enabled, - disabled.
  for (auto& c : o.components())
    out += std::string(" ") + (c->isDestroyed() ? "x" : c->enabled() ? "+" : "-");
  out += "\n";
  for (auto& k : o.children()) digestObject(*k, path, out);
}

}  // namespace

std::string stateDigest(const Engine& engine) {
  auto& e = const_cast<Engine&>(engine);
  std::string text = e.activeSceneName() + " " + std::to_string(e.time().frameCount) + "\n";
  for (auto& root : e.activeScene().roots()) digestObject(*root, "", text);
  // The "~" keeps the scenes apart: a persistent root Hud is listed as "~/Hud", one in the active
  // scene as "Hud".
  for (auto& root : e.persistentScene().roots()) digestObject(*root, "~", text);
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[32];
  // Padded with zeros, so a digest has 16 hex digits whatever its value.
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

}  // namespace nook
