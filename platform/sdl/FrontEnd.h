#pragma once
// The SDL front end of one engine run: a window (or, headless, an offscreen software renderer and
// no audio device), drawing at the engine's draw slot, screen capture for end-of-frame routines,
// toasts over the game, sound, and input from mouse, touch and keys.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputRecording.h"

namespace nook {

class Engine;
class SdlRenderer;
class SdlAudio;
struct Picture;

struct FrontEndOptions {
  bool headless = true;
  bool audio = true;  // window runs only
  int width = 1920;   // offscreen size (headless)
  int height = 1080;
  int windowWidth = 1280;  // first window size
  int windowHeight = 720;
  std::string title = "Nookville";
};

class FrontEnd {
 public:
  FrontEnd(Engine& engine, FrontEndOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  bool headless() const { return options_.headless; }

  // One engine frame of `dt` seconds with these events applied first.
  void frame(double dt, const std::vector<InputEvent>& events = {});
  // The window's loop until it is closed, the game quits or `maxFrames` frames ran (< 0: no limit).
  // While the screen stays the same the loop sleeps until input or the next timer (stillSleep),
  // running a frame (not drawn) at least every 100 ms; frames are paced by measured time to at
  // most 60 a second (FramePacer), whatever the renderer says of vsync.
  // With a recording, the run steps with its fixed frame time and appends every input event.
  void runWindow(int maxFrames, InputRecording* recording = nullptr);
  // How long after a frame that showed nothing new the window sleeps before the next one: until
  // the engine's next delayed call, timed routine wait or tween delay is due, at most 100 ms.
  double stillSleep() const;
  // Runs a recording headless (events at their frames, its frame time), for `frames` frames
  // (< 0: the recording's length).
  void replay(const InputRecording& recording, int frames = -1);

  // Hands one input event to the engine's pointer and keys.
  void applyInput(const InputEvent& e);

  // The last presented frame (with toasts). Headless always; in a window after keepFrames(true).
  void keepFrames(bool keep) { keepFrames_ = keep; }
  bool lastFrame(Picture& out, std::string& error);
  static bool savePng(const Picture& image, const std::string& path, std::string& error);
  static bool encodePng(const Picture& image, std::vector<uint8_t>& out, std::string& error);

  SdlRenderer& renderer() { return *renderer_; }
  SdlAudio* audio() { return audio_.get(); }
  SDL_Window* window() const { return window_; }
  bool paused() const { return paused_; }

  // Turns one SDL event into input events (mouse, one finger, back key) and window state (quit,
  // fullscreen, background pause).
  void handleEvent(const SDL_Event& ev, std::vector<InputEvent>& out);
  bool quitRequested() const { return quit_; }

  // Called by the engine's frame loop.
  void drawFrame();
  void finishFrame();

 private:
  void setBackground(bool background);
  void handleWindowEvent(uint8_t event);
  void followFullscreen();
  void handleMouse(const SDL_Event& ev, std::vector<InputEvent>& out);
  void handleFinger(uint32_t type, const SDL_TouchFingerEvent& finger, std::vector<InputEvent>& out);
  void handleKey(const SDL_Event& ev, std::vector<InputEvent>& out);
  void pushPointer(std::vector<InputEvent>& out, InputEvent::Kind kind, float x, float y);
  void redrawPaused();
  void applyCacheSettings();
  void waitForNextFrame(bool still, std::vector<InputEvent>& events);

  Engine& engine_;
  FrontEndOptions options_;
  bool ok_ = false;
  std::string error_;
  bool sdlStarted_ = false;
  bool ttfStarted_ = false;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  bool keepFrames_ = false;
  bool toastFrameLooked_ = false;
  std::string toastFrame_;
  std::unique_ptr<Picture> kept_;
  bool paused_ = false;
  bool focusLost_ = false, minimized_ = false;
  bool quit_ = false;
  SDL_FingerID primaryFinger_ = 0;
  bool fingerDown_ = false;
  bool mouseDown_ = false;
  float lastX_ = 0, lastY_ = 0;
  bool fullscreenApplied_ = false;
  InputRecording* recording_ = nullptr;
  FramePacer pacer_;
};

}  // namespace nook
