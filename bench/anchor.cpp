// The anchor benchmark: the engine against the raw libraries it wraps, measured in the same run,
// plus the figures of a running game (frames, allocations, start-up, load, idle, memory).
//
//   build/release/bench/anchor [--quick] [--only NAME]
//
// Under callgrind (bench/callgrind) every measured section is collected alone and dumped under its
// name, so instruction counts can be compared as well as wall times.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <SDL.h>
#include <SDL_image.h>
#include <box2d/box2d.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NOOK_CALLGRIND 1
#endif

#include "app/registry/GameTypes.h"
#include "platform/assets/Assets.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"

// Every allocation of the process is counted (new and delete are malloc and free here, as a pair), so a frame's allocations can be read.
namespace {
std::atomic<uint64_t> gAllocations{0};
}
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace nook;
using Clock = std::chrono::steady_clock;

namespace {

bool gQuick = false;
std::string gOnly;

bool underValgrind() {
#ifdef NOOK_CALLGRIND
  return RUNNING_ON_VALGRIND != 0;
#else
  return false;
#endif
}

// Runs `body` as one measured section: wall seconds, and under callgrind a dump named `name`.
double section(const std::string& name, const std::function<void()>& body) {
#ifdef NOOK_CALLGRIND
  CALLGRIND_ZERO_STATS;
  CALLGRIND_TOGGLE_COLLECT;
#endif
  auto t0 = Clock::now();
  body();
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
#ifdef NOOK_CALLGRIND
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(name.c_str());
#else
  (void)name;
#endif
  return s;
}

bool wanted(const std::string& name) { return gOnly.empty() || name.find(gOnly) != std::string::npos; }

struct Row {
  std::string what;
  double ours = 0, raw = 0;  // seconds per operation (raw 0: no reference)
  std::string unit = "ms";
  double target = 0;  // ratio or figure; 0: none
  bool isRatio = true;
};
std::vector<Row> rows;

void print(const Row& r) {
  char line[256];
  if (r.isRatio) {
    double ratio = r.raw > 0 ? r.ours / r.raw : 0;
    char verdict[64] = "";
    if (r.target > 0)
      std::snprintf(verdict, sizeof verdict, "target <= %.2fx  %s", r.target, ratio <= r.target ? "met" : "MISSED");
    std::snprintf(line, sizeof line, "%-40s %10.3f ms %10.3f ms   ratio %5.2fx   %s", r.what.c_str(),
                  r.ours * 1e3, r.raw * 1e3, ratio, verdict);
  } else {
    std::string verdict;
    if (r.target > 0) {
      char t[64];
      std::snprintf(t, sizeof t, "target <= %g  %s", r.target, r.ours <= r.target ? "met" : "MISSED");
      verdict = t;
    }
    std::snprintf(line, sizeof line, "%-40s %12.3f %-10s %s", r.what.c_str(), r.ours, r.unit.c_str(),
                  verdict.c_str());
  }
  std::cout << line << std::endl;
}

// ------------------------------------------------------------------ physics: a box pile

// Columns of unit boxes above a wide static ground, the same in both worlds.
std::vector<b2Vec2> pileLayout(int n) {
  int cols = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  std::vector<b2Vec2> out;
  for (int i = 0; i < n; ++i) {
    int c = i % cols, r = i / cols;
    out.push_back({(c - cols * 0.5f) * 1.2f + 0.1f * (r % 3), 1.0f + r * 1.1f});
  }
  return out;
}
constexpr float kGroundHalf = 200.0f;

struct RawPile {
  b2World world{b2Vec2(0.0f, PhysicsSystem::kGravity)};
  explicit RawPile(int n) {
    // The engine's world settings.
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
    b2BodyDef gd;
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(kGroundHalf, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    b2FixtureDef gf;
    gf.shape = &gs;
    gf.friction = 0.4f;
    ground->CreateFixture(&gf);
    for (b2Vec2 p : pileLayout(n)) {
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position = p;
      d.angularDamping = 0.05f;
      d.allowSleep = false;
      b2Body* b = world.CreateBody(&d);
      b2PolygonShape s;
      s.SetAsBox(0.5f, 0.5f);
      b2FixtureDef f;
      f.shape = &s;
      f.density = 1.0f;
      f.friction = 0.4f;
      b->CreateFixture(&f);
    }
  }
  void step() { world.Step(0.02f, 8, 3); }
};

struct EnginePile {
  Engine engine;
  PhysicsSystem* physics = nullptr;
  explicit EnginePile(int n) {
    auto* ground = engine.createObject("Ground");
    ground->setPosition({0.0f, -0.5f, 0.0f});
    ground->setSize({kGroundHalf * 2, 1.0f});
    ground->addComponent<BoxCollider2D>()->friction = 0.4f;
    int i = 0;
    for (b2Vec2 p : pileLayout(n)) {
      auto* o = engine.createObject("Box" + std::to_string(i++));
      o->setPosition({p.x, p.y, 0.0f});
      o->setSize({1.0f, 1.0f});
      o->addComponent<Rigidbody2D>();
      o->addComponent<BoxCollider2D>()->friction = 0.4f;
    }
    engine.step();  // awake and start everything
    physics = engine.system<PhysicsSystem>();
  }
  void step() { physics->physicsStep(0.02f); }
};

void benchPhysics(int n, double target) {
  std::string name = "physics step, " + std::to_string(n) + " boxes";
  if (!wanted(name)) return;
  RawPile raw(n);
  EnginePile ours(n);
  int warm = 30, chunk = n >= 10000 ? 3 : n >= 1000 ? 20 : 100, rounds = n >= 10000 ? 3 : 5;
  if (gQuick || underValgrind()) chunk = std::max(1, chunk / 5), rounds = 2;
  for (int i = 0; i < warm; ++i) raw.step(), ours.step();
  double tr = 0, to = 0;
  for (int r = 0; r < rounds; ++r) {
    // Alternating chunks keep both worlds at the same point of the pile's settling.
    tr += section("physics.raw." + std::to_string(n), [&] {
      for (int i = 0; i < chunk; ++i) raw.step();
    });
    to += section("physics.ours." + std::to_string(n), [&] {
      for (int i = 0; i < chunk; ++i) ours.step();
    });
  }
  int steps = chunk * rounds;
  rows.push_back({name, to / steps, tr / steps, "ms", target});
  print(rows.back());
  // Unloading the settled pile: the scene's objects go one by one, as the raw bodies do.
  const double rawGone = section("teardown.raw." + std::to_string(n), [&] {
    for (b2Body* b = raw.world.GetBodyList(); b;) {
      b2Body* next = b->GetNext();
      raw.world.DestroyBody(b);
      b = next;
    }
  });
  const double oursGone = section("teardown.ours." + std::to_string(n), [&] {
    ours.engine.installScene("Empty", {});
  });
  rows.push_back({"physics teardown, " + std::to_string(n) + " boxes", oursGone, rawGone, "ms", 0});
  print(rows.back());
}

// ------------------------------------------------------------------ sprites

const char* kSprite = "Heart";  // a shipped SVG, drawn 64 pixels wide at its own aspect
constexpr int kSpritePx = 64;
constexpr int kSprites = 600;

glm::vec2 spriteSpot(int i) {
  // Canvas pixels, top-left origin, on fractional positions as moving things are.
  return {40.0f + static_cast<float>((i * 97) % 1800) + 0.37f, 30.0f + static_cast<float>((i * 61) % 1000) + 0.61f};
}
float spriteAngle(int i) { return static_cast<float>((i * 37) % 360) + 0.5f; }

// The best raw SDL can do: one texture at the drawn size in the renderer's format, plain copies.
struct RawSprites {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  float drawnW = 0, drawnH = 0;  // canvas pixels
  RawSprites(int w, int h, const std::string& file, SDL_ScaleMode filter) {
    target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    SDL_RenderSetLogicalSize(renderer, 1920, 1080);
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    // The size it lands on the output: the canvas scale times 64.
    int px = static_cast<int>(std::lround(kSpritePx * std::min(w / 1920.0, h / 1080.0)));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, px, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (s) {
      // Drawn at the raster's own size: a copy that needs no scaling.
      double canvasPerPx = 1.0 / std::min(w / 1920.0, h / 1080.0);
      drawnW = static_cast<float>(s->w * canvasPerPx);
      drawnH = static_cast<float>(s->h * canvasPerPx);
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      texture = SDL_CreateTextureFromSurface(renderer, c);
      SDL_FreeSurface(c);
      SDL_FreeSurface(s);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Named, not taken from the process-wide hint the engine's front end sets.
    SDL_SetTextureScaleMode(texture, filter);
  }
  ~RawSprites() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  void frame(bool turned) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < kSprites; ++i) {
      glm::vec2 p = spriteSpot(i);
      SDL_FRect r{std::floor(p.x), std::floor(p.y), drawnW, drawnH};
      if (turned)
        SDL_RenderCopyExF(renderer, texture, nullptr, &r, spriteAngle(i), nullptr, SDL_FLIP_NONE);
      else
        SDL_RenderCopyF(renderer, texture, nullptr, &r);
    }
    SDL_RenderPresent(renderer);
  }
};

struct EngineSprites {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  EngineSprites(int w, int h, bool turned) {
    EngineOptions o;
    o.seed = 1;
    engine = std::make_unique<Engine>(o);
    FrontEndOptions fo;
    fo.width = w;
    fo.height = h;
    frontEnd = std::make_unique<FrontEnd>(*engine, fo);
    SpriteRef sprite = engine->assets().sprite(kSprite);
    const float unitsPerPx = 10.0f / 1080.0f;  // the default camera: 10 world units high
    const glm::vec2 px(kSpritePx, std::round(kSpritePx * static_cast<float>(sprite->height) / sprite->width));
    for (int i = 0; i < kSprites; ++i) {
      glm::vec2 p = spriteSpot(i) + px * 0.5f;
      auto* obj = engine->createObject("Sprite" + std::to_string(i));
      obj->setPosition({(p.x - 960.0f) * unitsPerPx, (540.0f - p.y) * unitsPerPx, 0.0f});
      obj->setSize(px * unitsPerPx);
      if (turned) obj->setLocalEulerAngles({0.0f, 0.0f, -spriteAngle(i)});
      obj->addComponent<Image>()->sprite = sprite;
    }
    frontEnd->frame(engine->options().frameTime);
  }
  void frame() {
    // Drawn in full each time: the same picture again would not be drawn at all.
    SdlRenderer& r = frontEnd->renderer();
    r.invalidate();
    r.beginFrame();
    r.drawScene(*engine);
    r.present();
  }
};

// Against two anchors: raw SDL with the engine's filter (linear), the one the target is for, and
// with SDL's default (nearest), which turns a copy much more cheaply and looks jagged.
void benchSprites(int w, int h, bool turned, double target) {
  std::string name = std::string(turned ? "turned" : "plain") + " sprites x" + std::to_string(kSprites) + ", " +
                     std::to_string(w) + "x" + std::to_string(h);
  if (!wanted(name)) return;
  EngineSprites ours(w, h, turned);
  std::string file = ours.engine->assets().sprite(kSprite)->path;
  RawSprites linear(w, h, file, SDL_ScaleModeLinear), nearest(w, h, file, SDL_ScaleModeNearest);
  int chunk = gQuick || underValgrind() ? 2 : 10, rounds = gQuick || underValgrind() ? 2 : 5;
  linear.frame(turned);
  nearest.frame(turned);
  ours.frame();
  double tl = 0, tn = 0, to = 0;
  std::string tag = std::string(turned ? "turned." : "plain.") + std::to_string(h);
  for (int r = 0; r < rounds; ++r) {
    tl += section("sprites.raw." + tag, [&] {
      for (int i = 0; i < chunk; ++i) linear.frame(turned);
    });
    tn += section("sprites.rawnearest." + tag, [&] {
      for (int i = 0; i < chunk; ++i) nearest.frame(turned);
    });
    to += section("sprites.ours." + tag, [&] {
      for (int i = 0; i < chunk; ++i) ours.frame();
    });
  }
  const int n = chunk * rounds;
  rows.push_back({name + ", raw linear", to / n, tl / n, "ms", target});
  print(rows.back());
  rows.push_back({name + ", raw nearest", to / n, tn / n, "ms", 0});
  print(rows.back());
}

// ------------------------------------------------------------------ rooms

// A new engine (seed 1) drawn by the headless front end.
struct HeadlessRun {
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrontEnd> frontEnd;
  HeadlessRun() {
    EngineOptions o;
    o.seed = 1;
    engine = std::make_unique<Engine>(o);
    frontEnd = std::make_unique<FrontEnd>(*engine, FrontEndOptions{});
  }
};

struct Room : HeadlessRun {
  explicit Room(const std::string& scene) {
    engine->loadSceneNow(scene);
    for (int i = 0; i < 180; ++i) frame();  // settle: falls, entrances, first animations
  }
  void frame() { frontEnd->frame(engine->options().frameTime); }
};

// A frame as the game runs it (a frame that shows nothing new is not drawn again), and one drawn in full.
void benchRoomFrame(const std::string& scene) {
  std::string name = "frame of " + scene;
  if (!wanted(name)) return;
  Room room(scene);
  // As it runs: long enough for the periodic redraws (blinks, idle animations) to count.
  const int running = 600;
  const size_t drawn = room.frontEnd->renderer().framesDrawn();
  double t = section("frame." + scene, [&] {
    for (int i = 0; i < running; ++i) room.frame();
  });
  Row r{name + ", as it runs (" + std::to_string(running) + ")", t / running * 1e3, 0, "ms", 0, false};
  rows.push_back(r);
  print(r);
  Row d{name + ", share of frames drawn",
        100.0 * static_cast<double>(room.frontEnd->renderer().framesDrawn() - drawn) / running, 0, "%", 0, false};
  rows.push_back(d);
  print(d);
  int n = gQuick || underValgrind() ? 10 : 120;
  double full = section("frame.full." + scene, [&] {
    for (int i = 0; i < n; ++i) {
      room.frontEnd->renderer().invalidate();
      room.frame();
    }
  });
  Row f{name + ", drawn in full", full / n * 1e3, 0, "ms", 0, false};
  rows.push_back(f);
  print(f);
}

void benchAllocations(const std::string& scene) {
  std::string name = "allocations per frame, still " + scene;
  if (!wanted(name)) return;
  Room room(scene);
  int n = 120;
  size_t drawn = room.frontEnd->renderer().framesDrawn();
  // A section of its own, so that callgrind shows who allocates (callers of operator new).
  std::string sectionName = "alloc." + scene;
  std::function<void()> frames = [&] {
    for (int i = 0; i < n; ++i) room.frame();
  };
  uint64_t before = gAllocations.load();
  section(sectionName, frames);
  double per = static_cast<double>(gAllocations.load() - before) / n;
  Row r{name, per, 0, "allocs", 0, false};
  rows.push_back(r);
  print(r);
  Row d{"frames drawn, still " + scene, 100.0 * static_cast<double>(room.frontEnd->renderer().framesDrawn() - drawn) / n,
        0, "%", 0, false};
  rows.push_back(d);
  print(d);
}

void benchLoad() {
  if (!wanted("load")) return;
  int n = gQuick || underValgrind() ? 2 : 8;
  double cold = 1e9, warm = 1e9;
  for (int i = 0; i < n; ++i) {
    EngineOptions o;
    o.seed = 1;
    Engine engine(o);
    // Cold: a new run's first load (templates, sprites and clips read afresh).
    cold = std::min(cold, section("load.cold.Playroom", [&] { engine.loadSceneNow("Playroom"); }));
    warm = std::min(warm, section("load.warm.Playroom", [&] { engine.loadSceneNow("Playroom"); }));
  }
  Row c{"Playroom load, cold (min)", cold * 1e3, 0, "ms", 20, false};
  Row w{"Playroom load, warm (min)", warm * 1e3, 0, "ms", 0, false};
  rows.push_back(c);
  print(c);
  rows.push_back(w);
  print(w);
}

// ------------------------------------------------------------------ first drawn frames

// A room's load and first drawn frame in a new run (a new engine and front end, as at start-up):
// cold with an empty raster folder, warm with the folder the cold run filled.
struct FirstFrame : HeadlessRun {
  explicit FirstFrame(const std::string& rasterDir) {
    frontEnd->renderer().useDiskCache(rasterDir, uintmax_t{64} << 20);
  }
  void run(const std::string& scene) {
    engine->loadSceneNow(scene);
    frontEnd->frame(engine->options().frameTime);
  }
};

// The same pictures from raw SDL_image on one thread, made into textures of a software renderer:
// the SVGs rasterised at the drawn sizes (cold), or those rasters as PNG files in `pngDir`, one a
// picture (warm).
double rawFirstFrame(const std::vector<RasterKey>& keys, const std::string& pngDir, bool warm) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  std::vector<std::string> files;
  if (warm)
    for (auto& e : std::filesystem::directory_iterator(pngDir)) files.push_back(e.path().string());
  auto t0 = Clock::now();
  auto texture = [&](SDL_Surface* s) {
    if (!s) return;
    SDL_DestroyTexture(SDL_CreateTextureFromSurface(renderer, s));
    SDL_FreeSurface(s);
  };
  if (warm) {
    for (auto& f : files) texture(IMG_Load(f.c_str()));
  } else {
    for (auto& k : keys) {
      if (k.w <= 0) {
        texture(IMG_Load(k.path.c_str()));
        continue;
      }
      SDL_RWops* rw = SDL_RWFromFile(k.path.c_str(), "rb");
      texture(rw ? IMG_LoadSizedSVG_RW(rw, k.w, k.h) : nullptr);
      if (rw) SDL_RWclose(rw);
    }
  }
  SDL_RenderPresent(renderer);
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return s;
}

void benchFirstFrames() {
  if (!wanted("first drawn frame")) return;
  EngineOptions o;
  Engine names(o);
  char tmpl[] = "/tmp/nook-rasters-XXXXXX";
  const std::string root = mkdtemp(tmpl) ? tmpl : "./nook-rasters";
  const int reps = gQuick ? 1 : 3;
  for (const std::string& scene : names.loader().sceneNames()) {
    double cold = 1e9, warm = 1e9;
    std::vector<RasterKey> keys;
    const std::string dir = root + "/" + scene;
    for (int i = 0; i < reps; ++i) {
      std::filesystem::remove_all(dir);
      {
        FirstFrame f(dir);
        cold = std::min(cold, section("firstframe.cold." + scene, [&] { f.run(scene); }));
        keys = f.frontEnd->renderer().rasterKeys();
      }  // its raster files are written as it goes
      FirstFrame again(dir);
      warm = std::min(warm, section("firstframe.warm." + scene, [&] { again.run(scene); }));
    }
    // The raw warm side reads PNGs, as the engine's raster folder held them before its own format.
    const std::string pngDir = dir + ".png";
    std::filesystem::create_directories(pngDir);
    for (size_t k = 0; k < keys.size(); ++k)
      if (SDL_Surface* s = decodeRaster(keys[k])) {
        IMG_SavePNG(s, (pngDir + "/" + std::to_string(k) + ".png").c_str());
        SDL_FreeSurface(s);
      }
    double rawCold = 1e9, rawWarm = 1e9;
    for (int i = 0; i < reps; ++i) {
      rawCold = std::min(rawCold, rawFirstFrame(keys, pngDir, false));
      rawWarm = std::min(rawWarm, rawFirstFrame(keys, pngDir, true));
    }
    Row c{"first drawn frame, cold, " + scene, cold, rawCold, "ms", 0};
    Row w{"first drawn frame, warm, " + scene, warm, rawWarm, "ms", 0};
    for (Row* r : {&c, &w}) {
      rows.push_back(*r);
      print(*r);
    }
    Row ct{"  cold " + scene + " (target 50 ms)", cold * 1e3, 0, "ms", 50, false};
    Row wt{"  warm " + scene + " (target 20 ms)", warm * 1e3, 0, "ms", 20, false};
    for (Row* r : {&ct, &wt}) {
      rows.push_back(*r);
      print(*r);
    }
  }
  std::filesystem::remove_all(root);
}

// One room's load and first drawn frame alone, or everything but them (`withLoad` false): run whole
// under callgrind twice, the difference is their cost with every thread counted.
// With `warm`, a first run fills the raster folder before the measured one.
int firstFrameAlone(const std::string& scene, bool withLoad, bool warm) {
  char tmpl[] = "/tmp/nook-rasters-XXXXXX";
  const std::string dir = mkdtemp(tmpl) ? tmpl : "./nook-rasters";
#ifdef NOOK_CALLGRIND
  if (warm) {
    CALLGRIND_TOGGLE_COLLECT;  // the filling run is not counted
    FirstFrame(dir + "/r").run(scene);
    CALLGRIND_TOGGLE_COLLECT;
  }
#else
  if (warm) FirstFrame(dir + "/r").run(scene);
#endif
  {
    FirstFrame f(dir + "/r");
    if (withLoad) f.run(scene);
  }
  std::filesystem::remove_all(dir);
  return 0;
}

// ------------------------------------------------------------------ the program itself

std::string programPath() {
  if (const char* p = std::getenv("NOOK_PROGRAM"); p && *p) return p;
  return NOOK_PROGRAM_PATH;
}

// An X server of the bench's own (Xvfb), so a window costs what it costs on a desktop, the server's
// share measured too; without one, SDL's offscreen video driver.
struct XServer {
  pid_t pid = 0;
  std::string display;
  XServer() {
    if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      std::string fd = std::to_string(fds[1]);
      execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char buf[32] = {0};
    ssize_t n = pid > 0 ? read(fds[0], buf, sizeof buf - 1) : 0;
    close(fds[0]);
    if (n > 0) display = ":" + std::string(buf, static_cast<size_t>(n)).substr(0, std::string(buf).find('\n'));
    else stop();
  }
  ~XServer() { stop(); }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    pid = 0;
  }
};
XServer* gX = nullptr;

// Starts the program in a window (under the bench's X server or SDL's offscreen video driver, dummy
// audio), its output into `out` ("" : none); returns its pid.
pid_t launch(const std::vector<std::string>& extra, const std::string& dataDir, const std::string& out = "") {
  std::vector<std::string> args = {programPath(), "--data-dir", dataDir, "--log-level", "error"};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_t pid = fork();
  if (pid == 0) {
    if (gX && !gX->display.empty()) {
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("DISPLAY", gX->display.c_str(), 1);
    } else {
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int sink = open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(sink, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto close = s.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(s.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The program's own peak memory (VmHWM: since its exec; a child's ru_maxrss would include the
// bench's memory at the fork).
double peakMemoryMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// What a window run said at its end: the frames it drew ("drew N frames") and the room it was in
// (`ran "NAME" ...`).
long drawnFrames(const std::string& out, std::string& lastRoom) {
  std::ifstream in(out);
  std::string line;
  long n = -1;
  while (std::getline(in, line)) {
    if (line.rfind("drew ", 0) == 0) n = std::atol(line.c_str() + 5);
    if (line.rfind("ran \"", 0) == 0) lastRoom = line.substr(5, line.find('"', 5) - 5);
  }
  return n;
}

// Every shipped room in a window: the share of one core the program takes once the room has
// settled (and the X server's), the frames it drew a second over the whole run, and the peak memory.
// A room that draws ten or more frames a second animates (target 10 % of a core); one that draws
// fewer is still (target 3 %).
void benchWindows(const std::string& dataDir) {
  EngineOptions o;
  Engine engine(o);
  const std::string out = dataDir + "/window-out.txt";
  const useconds_t settle = gQuick ? 2'000'000 : 3'000'000, measure = gQuick ? 1'500'000 : 3'000'000;
  std::cout << "(windows " << (gX && !gX->display.empty() ? "under Xvfb " + gX->display : std::string("offscreen"))
            << ")\n";
  for (const std::string& scene : engine.loader().sceneNames()) {
    auto t0 = Clock::now();
    pid_t pid = launch({"--scene", scene}, dataDir, out);
    usleep(settle);
    const double c0 = cpuSeconds(pid), x0 = gX && gX->pid ? cpuSeconds(gX->pid) : 0.0;
    auto m0 = Clock::now();
    usleep(measure);
    const double wall = std::chrono::duration<double>(Clock::now() - m0).count();
    const double share = (cpuSeconds(pid) - c0) / wall, xShare = gX && gX->pid ? (cpuSeconds(gX->pid) - x0) / wall : 0;
    const double peakMb = peakMemoryMb(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    const double run = std::chrono::duration<double>(Clock::now() - t0).count();
    std::string lastRoom = scene;
    const double fps = static_cast<double>(drawnFrames(out, lastRoom)) / run;
    const bool animates = fps >= 10.0, movedOn = lastRoom != scene;
    // A room that moves on by itself (the splash) is measured while the next one loads: no target.
    const std::string how = movedOn ? "moves on to " + lastRoom : animates ? "animating" : "still";
    Row r{"window " + scene + ", share of a core (" + how + ")", share * 100.0, 0, "%",
          movedOn ? 0.0 : animates ? 10.0 : 3.0, false};
    rows.push_back(r);
    print(r);
    if (gX && gX->pid) {
      Row x{"window " + scene + ", X server's share", xShare * 100.0, 0, "%", 0, false};
      rows.push_back(x);
      print(x);
    }
    Row f{"window " + scene + ", frames drawn a second", fps, 0, "/s", 61, false};
    rows.push_back(f);
    print(f);
    if (scene == "Playroom") {
      Row m{"peak memory, Playroom window", peakMb, 0, "MB", 150, false};
      rows.push_back(m);
      print(m);
    }
  }
}

void benchProgram() {
  if (!std::filesystem::exists(programPath())) {
    std::cout << "(no program at " << programPath() << ": start-up, idle and memory not measured)\n";
    return;
  }
  char tmpl[] = "/tmp/nook-anchor-XXXXXX";
  std::string dataDir = mkdtemp(tmpl) ? tmpl : ".";
  if (wanted("first frame")) {
    // Exec to the end of the first presented frame: the run stops right after it.
    for (const char* scene : {"", "Playroom"}) {
      double best = 1e9;
      for (int i = 0; i < (gQuick ? 1 : 5); ++i) {
        std::vector<std::string> extra = {"--frames", "1"};
        if (*scene) extra.insert(extra.end(), {"--scene", scene});
        auto t0 = Clock::now();
        pid_t pid = launch(extra, dataDir);
        int status = 0;
        waitpid(pid, &status, 0);
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) best = std::min(best, s);
      }
      Row r{std::string("exec to first frame and exit, ") + (*scene ? scene : "splash"), best, 0, "s", 0.30, false};
      rows.push_back(r);
      print(r);
    }
  }
  if (wanted("window")) benchWindows(dataDir);
  std::filesystem::remove_all(dataDir);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quick") gQuick = true;
    else if (a == "--only" && i + 1 < argc) gOnly = argv[++i];
    else if (a.rfind("--first-frame", 0) == 0 && i + 1 < argc) {
      // --first-frame[-warm][-without] SCENE
      registerGameTypes();
      log::setConsoleLevel(LogLevel::Error);
      return firstFrameAlone(argv[i + 1], a.find("-without") == std::string::npos, a.find("-warm") != std::string::npos);
    }
    else {
      std::cerr << "usage: anchor [--quick] [--only NAME] | --first-frame[-warm][-without] SCENE\n";
      return 2;
    }
  }
  registerGameTypes();
  log::setConsoleLevel(LogLevel::Error);
  std::cout << "what                                     engine          raw lib\n";
  benchPhysics(100, 1.05);
  benchPhysics(1000, 1.05);
  benchPhysics(10000, 1.05);
  benchSprites(1280, 720, false, 1.20);
  benchSprites(1920, 1080, false, 1.20);
  benchSprites(1920, 1080, true, 1.5);
  benchRoomFrame("Playroom");
  benchRoomFrame("1.MainMenu");
  benchAllocations("Playroom");
  benchLoad();
  benchFirstFrames();
  if (!underValgrind()) {
    XServer x;
    gX = &x;
    benchProgram();
    gX = nullptr;
  }
  return 0;
}
