#pragma once
// Recorded input: pointer and key events with the frame they belong to, and what a replay needs to
// repeat the run (seed, frame time, starting scene, length). A text file, one line per event:
//   nookville-input 1
//   seed 12345
//   frame-time 0.0166666667
//   scene Playroom
//   frames 600
//   12 down 960 540
//   13 move 970 545.5
//   20 up 970 545.5
//   40 key back
// Pointer positions are screen pixels of the 1920 x 1080 canvas, origin top-left.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nook {

class Engine;

struct InputEvent {
  enum class Kind { Down, Move, Up, Key };
  uint64_t frame = 0;  // applied before this frame runs (engine frame count after it runs)
  Kind kind = Kind::Move;
  float x = 0.0f, y = 0.0f;
  std::string key;  // Key: the key released ("back")
  friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

struct InputRecording {
  uint64_t seed = 0;
  double frameTime = 1.0 / 60.0;
  std::string scene;
  uint64_t frames = 0;             // frames the recorded run lasted
  std::vector<InputEvent> events;  // by frame
  friend bool operator==(const InputRecording&, const InputRecording&) = default;
};

// An hour of input at 60 frames a second is a few megabytes; larger files are refused.
inline constexpr std::uintmax_t kMaxRecordingBytes = 32u * 1024u * 1024u;
inline constexpr uint64_t kMaxRecordingFrames = 100000000;  // as --frames

std::string formatRecording(const InputRecording& r);
// Parses a recording; on a problem returns nullopt and sets `error` ("FILE:LINE: what"). Names
// holding control characters are refused.
std::optional<InputRecording> parseRecording(const std::string& text, const std::string& fileName,
                                             std::string& error);
// Refuses a recording that would not read back the same (a scene name holding a CR, a NUL or
// another control character, or starting with a blank; a key name that is not one word).
bool writeRecording(const InputRecording& r, const std::string& path, std::string& error);
std::optional<InputRecording> readRecording(const std::string& path, std::string& error);

// A short fingerprint of the run's state: active scene, frame, every object's path, activity,
// world position, rotation, scale and component states. Two runs that ended alike print the same.
std::string stateDigest(const Engine& engine);

}  // namespace nook
