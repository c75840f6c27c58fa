#pragma once
// One fuzz target per reader of outside files: scenes, templates, settings layering, replay files, the
// remote configuration (answers and its cache), animation clips and controllers, pictures from the
// data folder (PNG or GIF, and GIF alone). Each takes the
// whole input as the file and returns whether the reader took it; a refused input must come back
// with a reported problem, never a crash, a hang or a runaway allocation.
//
// libFuzzer drives them through tests/fuzz/main.cpp (scripts/fuzz, clang); the normal test run feeds
// them the inputs under tests/fuzz/regressions (regression_test.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/registry/GameTypes.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/input/InputSystem.h"
#include "platform/media/ImageCheck.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Pinger.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/InputRecording.h"
#include "platform/sdl/GifDecoder.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/services/Random.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/DataDirectory.h"

namespace nook::fuzz {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// What the targets share for the whole process: a scratch folder with a mirror of the shipped
// content (links to its files, so targets can add files of their own) and one headless engine.
struct Environment {
  fs::path root, content, data;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<DataDirectory> files;
  int replays = 0;

  Environment() {
    log::setConsoleLevel(LogLevel::Off);
    std::random_device rd;
    root = fs::temp_directory_path() / ("nookville-fuzz-" + std::to_string(rd()));
    content = root / "content";
    data = root / "data";
    mirror(fs::path(NOOK_SOURCE_DIR) / "content", content);
    fs::create_directories(content / "anim" / "fuzz");
    fs::create_directories(data);
    fs::create_directories(root / "engine-data");
    registerGameTypes();
    EngineOptions options;
    options.contentDir = content.string();
    options.dataDir = (root / "engine-data").string();
    options.seed = 1;
    engine = std::make_unique<Engine>(options);
    http = std::make_unique<HttpClient>();
    files = std::make_unique<DataDirectory>(data.string());
  }

  static void mirror(const fs::path& from, const fs::path& to) {
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
      fs::path target = to / fs::relative(it->path(), from);
      if (it->is_directory())
        fs::create_directories(target);
      else if (it->is_regular_file())
        fs::create_symlink(it->path(), target);
    }
  }
};

inline Environment& env() {
  // Kept for the whole process (an engine torn down during exit would outlive what it uses); the
  // scratch folder goes at exit.
  static Environment* e = [] {
    auto* made = new Environment();
    static fs::path root = made->root;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    return made;
  }();
  return *e;
}

// A scene file as the loader reads it from content/scenes.
inline bool scene(const std::string& input) {
  return env().engine->loader().loadSceneText(input, "content/scenes/Fuzz.json").ok();
}

// A template file, read from content/templates by a fresh loader (templates are cached per loader).
inline bool templateFile(const std::string& input) {
  Environment& e = env();
  writeFile(e.content / "templates" / "FuzzTemplate.json", input);
  SceneLoader loader(*e.engine);
  std::string error;
  return loader.templateRoot("FuzzTemplate", error) != nullptr;
}

// The user's config file over the shipped defaults, then every setting reader.
inline bool settings(const std::string& input) {
  Environment& e = env();
  fs::path dir = e.root / "settings";
  fs::remove_all(dir);
  fs::create_directories(dir);
  writeFile(dir / "config.json", input);
  Settings s;
  s.mergeFile((fs::path(NOOK_SOURCE_DIR) / "content/config/default.json").string(), false);
  mergeUserSettingsFile(s, (dir / "config.json").string());
  s.mergeAssignment(input.substr(0, input.find('\n')));
  HttpOptions::fromSettings(s);
  PingOptions::fromSettings(s);
  Random::fromSettings(s);
  Reachability reach(s);
  s.getInt("render.textureCacheMB", 384);
  return fs::exists(dir / "config.json");
}

// A recording: parsed, then its first events played into the engine on the Playroom (pointer
// presses reach the physics queries).
inline bool replay(const std::string& input) {
  Environment& e = env();
  std::string error;
  auto r = parseRecording(input, "fuzz.txt", error);
  if (!r) return false;
  if (e.replays++ % 500 == 0) e.engine->loadSceneNow("Playroom");
  InputSystem* in = e.engine->system<InputSystem>();
  uint64_t frame = r->events.empty() ? 0 : r->events.front().frame;
  int frames = 0;
  for (size_t i = 0; i < r->events.size() && i < 64 && frames < 6; ++i) {
    const InputEvent& ev = r->events[i];
    if (ev.frame != frame) {
      e.engine->step();
      ++frames;
      frame = ev.frame;
    }
    if (ev.kind == InputEvent::Kind::Down) in->pressScreen({ev.x, ev.y});
    if (ev.kind == InputEvent::Kind::Move) in->moveScreen({ev.x, ev.y});
    if (ev.kind == InputEvent::Kind::Up) in->release();
    if (ev.kind == InputEvent::Kind::Key) in->releaseKey(ev.key);
  }
  e.engine->step();
  return true;
}

// A remote configuration answer, and the same text as the cached copy read at start.
inline bool remoteConfig(const std::string& input) {
  Environment& e = env();
  RemoteConfig config(*e.files, *e.http, "");
  std::map<std::string, RemoteConfig::Value> values;
  bool taken = config.parse(input, values).empty();
  e.files->write("fuzz-cache.json", input);
  RemoteConfig cached(*e.files, *e.http, "", "fuzz-cache.json");
  return taken;
}

// Plays a loaded clip for a few seconds, looping and not, as the players do.
inline void play(const AnimationClip& clip) {
  for (bool loop : {false, true}) {
    float t = 0.0f;
    for (int i = 0; i < 240; ++i, t += 1.0f / 60.0f) {
      bool ended = false;
      dueEvents(clip, loop, t, t + 1.0f / 60.0f, ended);
      float at = clipTime(clip, loop, t);
      for (auto& c : clip.curves) sampleCurve(c, at);
    }
  }
}

// An animation clip in content/anim, read by a fresh asset set (assets are cached per set).
inline bool clip(const std::string& input) {
  Environment& e = env();
  writeFile(e.content / "anim" / "fuzz" / "FuzzClip.anim", input);
  Assets assets(e.content.string());
  registerAnimAssetKinds(assets);
  std::string error;
  auto found = std::static_pointer_cast<const AnimationClip>(assets.find(AnimationClip::kAssetKind, "FuzzClip", error));
  if (found) play(*found);
  return found != nullptr;
}

// An animator controller in content/anim; its states may name the shipped clips.
inline bool controller(const std::string& input) {
  Environment& e = env();
  writeFile(e.content / "anim" / "fuzz" / "FuzzController.controller", input);
  Assets assets(e.content.string());
  registerAnimAssetKinds(assets);
  std::string error;
  return assets.find(AnimatorController::kAssetKind, "FuzzController", error) != nullptr;
}

// A picture as the promotion cache holds it: checked, then decoded (as the front end does) only when
// the check takes it. Taken when both do.
inline bool image(const std::string& input) {
  static SdlImageDecoder decoder;
  ImageInfo info;
  DecodedImage decoded;
  std::string error;
  return checkImage(input, image_formats::any, info, error) && decoder.decode(input, info, decoded, error);
}

// A GIF as the animated banner downloads it: checked, then decoded by giflib. Where both take it the
// frames must be what the check counted, each the whole screen (anything else aborts: a finding).
// A GIF the check refuses is decoded all the same, as the screen its header gives, so the decoder
// is tried on its own as well.
inline bool gif(const std::string& input) {
  ImageInfo info;
  DecodedImage decoded;
  std::string error;
  if (!checkImage(input, image_formats::gif, info, error)) {
    if (input.size() >= 10 && input.compare(0, 3, "GIF") == 0) {
      ImageInfo claimed{ImageFormat::Gif, static_cast<unsigned char>(input[6]) | static_cast<unsigned char>(input[7]) << 8,
                        static_cast<unsigned char>(input[8]) | static_cast<unsigned char>(input[9]) << 8, 1};
      const uint64_t screen = uint64_t(claimed.width) * uint64_t(claimed.height) * 4u;
      if (screen > 0) claimed.frames = static_cast<int>(std::min<uint64_t>(kMaxImageFrames, kMaxDecodedBytes / screen));
      if (claimed.frames > 0) decodeGif(input, claimed, decoded, error);
    }
    return false;
  }
  if (!decodeGif(input, info, decoded, error)) return false;
  bool whole = decoded.frames.size() == static_cast<size_t>(info.frames) && decoded.delaysMs.size() == decoded.frames.size();
  for (auto& f : decoded.frames)
    whole = whole && f && f->width == info.width && f->height == info.height &&
            f->rgba.size() == static_cast<size_t>(info.width) * info.height * 4;
  if (!whole) {
    std::fprintf(stderr, "gif: the decoder gave back other frames than the check counted (%d)\n", info.frames);
    std::abort();
  }
  return true;
}

struct Target {
  const char* name;
  bool (*run)(const std::string& input);
};

inline const std::vector<Target>& targets() {
  static const std::vector<Target> all = {{"scene", scene},       {"template", templateFile},
                                          {"settings", settings}, {"replay", replay},
                                          {"remote_config", remoteConfig}, {"clip", clip},
                                          {"controller", controller}, {"image", image},
                                          {"gif", gif}};
  return all;
}

}  // namespace nook::fuzz
