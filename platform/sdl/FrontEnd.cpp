#include "platform/sdl/FrontEnd.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/assets/Assets.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Types.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/media/ImageLoading.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/services/FamilySettings.h"
#include "platform/services/Screen.h"
#include "platform/services/Toasts.h"
#include "platform/ads/AdScreen.h"

namespace nook {

namespace {

// The front end's slots in the frame loop: draw after everything moved, present after the
// end-of-frame routines (which may capture the screen).
class FrontEndSystem : public EngineSystem {
 public:
  // Cleared by ~FrontEnd while the system stays registered with the engine, so both callbacks test
  // it for null.
  FrontEnd* frontEnd = nullptr;
  int order() const override { return 900; }
  void draw() override {
    if (frontEnd) frontEnd->drawFrame();
  }
  void endOfFrame() override {
    if (frontEnd) frontEnd->finishFrame();
  }
};

}  // namespace

FrontEnd::FrontEnd(Engine& engine, FrontEndOptions options) : engine_(engine), options_(std::move(options)) {
  // Touches drive the pointer themselves; they must not come again as mouse events.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 systems = options_.headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  if (SDL_Init(systems) != 0) {
    error_ = std::string("cannot start SDL: ") + SDL_GetError();
    return;
  }
  sdlStarted_ = true;
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return;
  }
  ttfStarted_ = true;
  IMG_Init(IMG_INIT_PNG);

  if (options_.headless) {
    renderer_ = SdlRenderer::createOffscreen(options_.width, options_.height, error_);
  } else {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error_ = std::string("cannot open the window: ") + SDL_GetError();
      return;
    }
    renderer_ = SdlRenderer::createForWindow(
        window_, SdlRenderer::wantsGpu(engine_.settings().getString("render.driver", "auto")), error_);
    if (renderer_ && options_.audio) {
      std::string audioError;
      audio_ = SdlAudio::open(audioError);
      if (!audio_) log::warn(audioError + "; playing without sound");
    }
  }
  if (!renderer_) return;
  applyCacheSettings();

  auto& system = engine_.system<FrontEndSystem>() ? *engine_.system<FrontEndSystem>()
                                                  : engine_.addSystem<FrontEndSystem>();
  system.frontEnd = this;
  if (auto* screen = engine_.system<Screen>()) {
    screen->setFrameReader(
        [this](Picture& out, std::string& err) { return renderer_->readPixels(out, err); });
    screen->setPngEncoder(&FrontEnd::encodePng);
    int w = 0, h = 0;
    renderer_->outputSize(w, h);
    screen->setSize(w, h);
  }
  if (auto* images = engine_.system<ImageLoading>()) images->setDecoder(std::make_shared<SdlImageDecoder>());
  ok_ = true;
}

FrontEnd::~FrontEnd() {
  // Detaches only if the slot still points here; another front end on the same engine may have
  // taken it over.
  if (auto* system = engine_.system<FrontEndSystem>(); system && system->frontEnd == this)
    system->frontEnd = nullptr;
  if (auto* screen = engine_.system<Screen>(); screen && renderer_) {
    screen->setFrameReader(nullptr);
    screen->setPngEncoder(nullptr);
  }
  // Before SDL_image goes: this waits for a picture being decoded on the worker.
  if (auto* images = engine_.system<ImageLoading>(); images && ok_) images->setDecoder(nullptr);
  // The renderer draws into the window, so it goes first, and both go before SDL itself is shut
  // down.
  audio_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (ttfStarted_) TTF_Quit();
  IMG_Quit();
  if (sdlStarted_) SDL_Quit();
}

// Input goes in before the engine runs, so this frame already sees it. Full screen is checked
// afterwards, which picks up a setting changed during the frame.
void FrontEnd::frame(double dt, const std::vector<InputEvent>& events) {
  for (auto& e : events) applyInput(e);
  engine_.frame(dt);
  followFullscreen();
}

// The parents' corner and F11 ask through the setting; the window changes when the wish does, so a
// window manager that leaves full screen by itself is not fought.
void FrontEnd::followFullscreen() {
  if (!window_) return;
  bool wanted = engine_.settings().getBool(family::kFullscreen, false);
  if (wanted == fullscreenApplied_) return;
  // Remembers the wish that was acted on, not the window's real state; the same wish is not
  // applied again in later frames.
  fullscreenApplied_ = wanted;
  SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void FrontEnd::drawFrame() {
  renderer_->beginFrame();
  renderer_->drawScene(engine_);
}

// Completes the picture in layers, from ad banners through the toast to the ad card, then presents
// it. Anything that reads pixels has to do so before present().
void FrontEnd::finishFrame() {
  AdScreen* ads = engine_.system<AdScreen>();
  if (ads) renderer_->drawAdBanners(*ads);
  if (auto* toasts = engine_.system<Toasts>())
    if (const Toast* t = toasts->visible()) {
      // The sprite is looked up once, at the first visible toast. If it is not found, the lookup
      // is not repeated and toastFrame_ keeps its value.
      if (!toastFrameLooked_) {
        toastFrameLooked_ = true;
        if (auto sprite = engine_.assets().sprite("Toast_Frame")) toastFrame_ = sprite->path;
      }
      renderer_->drawToast(*t, engine_.time().unscaledTime, toastFrame_);
    }
  if (ads) renderer_->drawAdCard(*ads);  // above everything, toasts included
  // Reading pixels back is slow, so an unchanged frame reuses the copy already held. A failed read
  // drops the copy, and lastFrame() then reports an error instead of handing out an old picture.
  if (keepFrames_ && !options_.headless && (!kept_ || !renderer_->unchanged())) {
    kept_ = std::make_unique<Picture>();
    std::string err;
    if (!renderer_->readPixels(*kept_, err)) kept_.reset();
  }
  renderer_->present();
  // The window can be resized at any time, so Screen gets the current output size after each
  // frame.
  if (window_) {
    int w = 0, h = 0;
    renderer_->outputSize(w, h);
    if (auto* screen = engine_.system<Screen>()) screen->setSize(w, h);
  }
  if (audio_) audio_->sync(engine_);
}

// With a window this returns the copy made by finishFrame(), which exists only if keepFrames_ was
// on when a frame was finished.
bool FrontEnd::lastFrame(Picture& out, std::string& error) {
  if (options_.headless) return renderer_->readPixels(out, error);  // the surface keeps it
  if (!kept_) {
    error = "no frame was kept";
    return false;
  }
  out = *kept_;
  return true;
}

void FrontEnd::applyInput(const InputEvent& e) {
  auto* input = engine_.system<InputSystem>();
  if (!input) return;
  glm::vec2 p{e.x, e.y};
  switch (e.kind) {
    case InputEvent::Kind::Down:
      input->pressScreen(p);
      break;
    case InputEvent::Kind::Move:
      input->moveScreen(p);
      break;
    case InputEvent::Kind::Up:
      // The pointer moves to the release position first, so the release counts there and not at
      // the last reported move.
      input->moveScreen(p);
      input->release();
      break;
    case InputEvent::Kind::Key:
      input->releaseKey(e.key);
      break;
  }
}

// Acts only on a change. Losing focus and then being minimized calls this twice with true, and the
// second call returns at once.
void FrontEnd::setBackground(bool background) {
  if (background == paused_) return;
  paused_ = background;
  if (background && (mouseDown_ || fingerDown_)) {
    // A press that was going on ends here, so nothing stays held while the game stands still.
    mouseDown_ = fingerDown_ = false;
    InputEvent up;
    // Stamped with the coming frame's number, as pushPointer() does, so a replay delivers it
    // before that frame.
    up.frame = engine_.time().frameCount + 1;
    up.kind = InputEvent::Kind::Up;
    up.x = lastX_;
    up.y = lastY_;
    applyInput(up);
    if (recording_) recording_->events.push_back(up);
  }
  if (audio_) audio_->setSuspended(background);
  log::info(background ? "paused: the window is in the background" : "resumed");
}

// Pointer and back-key events are appended to out for the next frame; quit, window and app events
// take effect at once.
void FrontEnd::handleEvent(const SDL_Event& ev, std::vector<InputEvent>& out) {
  switch (ev.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(ev.window.event);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimized_ = true;
      setBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimized_ = false;
      // Back in the foreground the game resumes only if the window also has the focus; otherwise
      // it stays paused until the focus returns.
      setBackground(focusLost_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      handleMouse(ev, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(ev.type, ev.tfinger, out);
      break;
    case SDL_KEYUP:
    case SDL_KEYDOWN:
      handleKey(ev, out);
      break;
    default:
      break;
  }
}

void FrontEnd::handleWindowEvent(uint8_t event) {
  switch (event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      renderer_->invalidate();  // the picture on screen was lost or no longer fits
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focusLost_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focusLost_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    default:
      return;
  }
  // Both reasons must be gone before the game resumes: a restored window without focus stays
  // paused.
  setBackground(focusLost_ || minimized_);
}

// Clamps to the canvas, so a position outside it lands on the edge: x = -12 becomes 0. The clamped
// point is remembered as the place where setBackground() ends an interrupted press.
void FrontEnd::pushPointer(std::vector<InputEvent>& out, InputEvent::Kind kind, float x, float y) {
  InputEvent e;
  e.frame = engine_.time().frameCount + 1;
  e.kind = kind;
  e.x = std::clamp(x, 0.0f, kCanvasWidth);
  e.y = std::clamp(y, 0.0f, kCanvasHeight);
  lastX_ = e.x;
  lastY_ = e.y;
  out.push_back(e);
}

// The left button is the pointer, unless a finger already is; touches arriving as mouse events are
// dropped (the finger events carry them).
void FrontEnd::handleMouse(const SDL_Event& ev, std::vector<InputEvent>& out) {
  if (ev.type == SDL_MOUSEMOTION) {
    // Moves pass through with no button held, so the pointer also follows a hovering mouse.
    if (ev.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) return;
    pushPointer(out, InputEvent::Kind::Move, static_cast<float>(ev.motion.x),
                static_cast<float>(ev.motion.y));
    return;
  }
  if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerDown_) return;
  bool down = ev.type == SDL_MOUSEBUTTONDOWN;
  // A release without a press known here is dropped, such as the real button release after
  // setBackground() has already ended the press.
  if (!down && !mouseDown_) return;
  mouseDown_ = down;
  pushPointer(out, down ? InputEvent::Kind::Down : InputEvent::Kind::Up, static_cast<float>(ev.button.x),
              static_cast<float>(ev.button.y));
}

// One finger is the pointer; with the logical size set, finger positions are fractions of the canvas.
void FrontEnd::handleFinger(uint32_t type, const SDL_TouchFingerEvent& f, std::vector<InputEvent>& out) {
  // A touch at the fractions (0.5, 0.25) becomes the canvas point (960, 270).
  float x = f.x * kCanvasWidth, y = f.y * kCanvasHeight;
  if (type == SDL_FINGERDOWN) {
    if (fingerDown_ || mouseDown_) return;
    fingerDown_ = true;
    primaryFinger_ = f.fingerId;
    pushPointer(out, InputEvent::Kind::Down, x, y);
    return;
  }
  // Only the finger that started the press can move or end it; further fingers are ignored, even
  // if they stay down after the first one lifts.
  if (!fingerDown_ || f.fingerId != primaryFinger_) return;
  if (type == SDL_FINGERUP) fingerDown_ = false;
  pushPointer(out, type == SDL_FINGERUP ? InputEvent::Kind::Up : InputEvent::Kind::Move, x, y);
}

void FrontEnd::handleKey(const SDL_Event& ev, std::vector<InputEvent>& out) {
  SDL_Keycode key = ev.key.keysym.sym;
  // Reacting to the key's release gives one "back" per press, however long it is held and repeats.
  if (ev.type == SDL_KEYUP && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) {
    InputEvent e;
    e.frame = engine_.time().frameCount + 1;
    e.kind = InputEvent::Kind::Key;
    e.key = "back";
    out.push_back(e);
  } else if (ev.type == SDL_KEYDOWN && key == SDLK_F11 && !ev.key.repeat && window_) {
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    engine_.settings().set(family::kFullscreen, !full);  // for this run; the corner keeps it
    // Takes the window's real state as the applied one, so the toggle works even if the window
    // manager changed it. With the setting true but the window no longer full screen, full is
    // false, the wish stays true, and the difference makes followFullscreen() switch again.
    fullscreenApplied_ = full;
    followFullscreen();
  }
}

void FrontEnd::applyCacheSettings() {
  int budgetMb = engine_.settings().getInt("render.textureCacheMB", 48);
  renderer_->setTextureBudget(static_cast<size_t>(std::max(budgetMb, 16)) << 20);
  int backgroundMb = engine_.settings().getInt("render.backgroundCacheMB", 48);
  renderer_->setBackgroundBudget(static_cast<size_t>(std::max(backgroundMb, 16)) << 20);
  // A window keeps the rasters it makes on disk, so the next run decodes them instead (headless
  // runs are tests, tours and replays in scratch folders: they would only pay for the writes).
  int diskMb = engine_.settings().getInt("render.rasterDiskCacheMB", 64);
  if (window_ && diskMb > 0 && !engine_.options().dataDir.empty())
    renderer_->useDiskCache(engine_.options().dataDir + "/rasters", static_cast<uintmax_t>(diskMb) << 20);
}

// Draws the scene without running an engine frame, so no time passes in the game.
void FrontEnd::redrawPaused() {
  // Keeps the window's picture while the game stands still.
  renderer_->beginFrame();
  renderer_->drawScene(engine_);
  renderer_->present();
}

namespace {
constexpr double kStillLook = 0.1;  // seconds between frames while nothing on screen changes
double secondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

// At most kStillLook, and 0 when a timer is already due: a timer 0.03 s away gives 0.03, one 5 s
// away gives 0.1.
double FrontEnd::stillSleep() const { return std::clamp(engine_.secondsToNextTimer(), 0.0, kStillLook); }

// A still screen sleeps until input comes or the next timer is due, looking again now and then for
// what components count in their own updates. Any frame then waits for its place in the display's
// cadence (input gathered meanwhile), whatever the renderer says of vsync. Whole milliseconds,
// rounded up, so a timer is due on waking rather than a frame later.
void FrontEnd::waitForNextFrame(bool still, std::vector<InputEvent>& events) {
  SDL_Event ev;
  auto waitUntil = [&](double until, bool inputWakes) {
    for (double left = until - secondsNow(); left >= 0.001; left = until - secondsNow()) {
      if (SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(left * 1000.0)))) {
        handleEvent(ev, events);
        if (inputWakes || quit_) return;
      }
    }
  };
  if (still) waitUntil(pacer_.lastBegan() + stillSleep(), true);
  waitUntil(pacer_.earliest(), false);
}

void FrontEnd::runWindow(int maxFrames, InputRecording* recording) {
  if (!window_) return;
  const double fixed = engine_.options().frameTime;
  double last = secondsNow();
  int frames = 0;
  recording_ = recording;
  bool still = false;  // the last frame showed nothing new
  std::vector<InputEvent> events;
  while (!quit_ && !engine_.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    events.clear();
    SDL_Event ev;
    if (paused_) {
      // Nothing runs in the background; wait for the window to come back.
      if (SDL_WaitEventTimeout(&ev, 200)) handleEvent(ev, events);
      while (SDL_PollEvent(&ev)) handleEvent(ev, events);
      if (paused_) {
        redrawPaused();
        last = secondsNow();
        continue;
      }
      last = secondsNow();
    }
    if (!recording) waitForNextFrame(still, events);
    while (SDL_PollEvent(&ev)) handleEvent(ev, events);
    if (quit_) break;
    double dt = secondsNow() - last;
    if (recording) {
      // A recorded run keeps the fixed frame time so that its replay is the same run.
      if (dt < fixed) SDL_Delay(static_cast<Uint32>((fixed - dt) * 1000.0));
      dt = fixed;
      recording->events.insert(recording->events.end(), events.begin(), events.end());
    } else {
      dt = std::clamp(dt, 0.001, 0.1);
    }
    last = secondsNow();
    pacer_.began(last);
    frame(dt, events);
    pacer_.ended(renderer_->lastPresentDrew());
    ++frames;
    still = !renderer_->lastPresentDrew() && events.empty();
    if (recording) recording->frames = engine_.time().frameCount;
  }
  recording_ = nullptr;
}

// A negative frames plays the recorded number of frames. Each frame gets recording.frameTime, not
// measured time, and nothing here waits between frames.
void FrontEnd::replay(const InputRecording& recording, int frames) {
  uint64_t total = frames >= 0 ? static_cast<uint64_t>(frames) : recording.frames;
  size_t next = 0;
  uint64_t start = engine_.time().frameCount;
  for (uint64_t i = 0; i < total && !engine_.quitRequested(); ++i) {
    uint64_t f = start + i + 1;
    std::vector<InputEvent> events;
    // Events carry the number of the frame they precede: with the count at 0, those stamped 1 go
    // into the first pass. Because of <=, an event with an earlier number is delivered late
    // instead of blocking those behind it.
    while (next < recording.events.size() && recording.events[next].frame <= f)
      events.push_back(recording.events[next++]);
    frame(recording.frameTime, events);
  }
}

namespace {

// The surface borrows the picture's pixels, so the picture must outlive it. Rows are packed
// without padding, 3 bytes a pixel: a width of 100 gives a pitch of 300.
SDL_Surface* surfaceOf(const Picture& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgb.data()), image.width, image.height,
                                            24, image.width * 3, SDL_PIXELFORMAT_RGB24);
}

}  // namespace

bool FrontEnd::savePng(const Picture& image, const std::string& path, std::string& error) {
  if (image.empty()) {
    error = "no picture to save";
    return false;
  }
  SDL_Surface* s = surfaceOf(image);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  // Written beside the target and renamed only after success, so a failed write leaves an existing
  // file at path as it was.
  std::string tmp = path + ".tmp";
  int rc = IMG_SavePNG(s, tmp.c_str());
  SDL_FreeSurface(s);
  if (rc != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + (rc != 0 ? std::string(": ") + IMG_GetError() : std::string());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Encodes into memory through a custom SDL stream whose callbacks append to out; whatever out held
// before is discarded.
bool FrontEnd::encodePng(const Picture& image, std::vector<uint8_t>& out, std::string& error) {
  SDL_Surface* s = surfaceOf(image);
  if (!s) {
    error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  // A growing memory stream for IMG_SavePNG_RW.
  struct Sink {
    std::vector<uint8_t>* out;
  } sink{&out};
  out.clear();
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = [](SDL_RWops* ctx) -> Sint64 {
    return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->out->size());
  };
  rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
    // Ignores the requested offset and reports the end, because this stream can only append.
    return static_cast<Sint64>(static_cast<Sink*>(ctx->hidden.unknown.data1)->out->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
    auto* v = static_cast<Sink*>(ctx->hidden.unknown.data1)->out;
    auto* b = static_cast<const uint8_t*>(p);
    v->insert(v->end(), b, b + size * num);
    // SDL expects the number of items written, not bytes.
    return num;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // The final 1 makes SDL_image close the stream, and the close callback frees it, so rw must not
  // be used or freed after this call.
  int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = std::string("cannot encode PNG: ") + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace nook
