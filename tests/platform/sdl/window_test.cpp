// The real window under a virtual X display: the letterboxed canvas is on screen, clicks arrive in
// canvas pixels, and sound plays (into SDL's disk audio driver, so it can be checked). The test runs
// itself again under xvfb-run; it is skipped where xvfb-run is missing.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/assets/Assets.h"
#include "platform/ads/AdScreen.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AppServices.h"
#include "platform/services/Device.h"
#include "platform/services/ParentalGate.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Rect.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {

constexpr const char* kInside = "NOOK_WINDOW_TEST_INSIDE";

std::string self() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Runs this test program's test `name` under a fresh virtual display of the given size.
void runUnderXvfb(const std::string& name, int w, int h, const std::string& extraEnv = "") {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  // A display number of our own: tests run side by side.
  int display = 100 + ::getpid() % 800;
  while (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
  // The X and D-Bus client libraries keep some memory until exit: no leak check in there.
  std::string cmd = std::string(kInside) +
                    "=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + extraEnv +
                    " xvfb-run -n " + std::to_string(display) + " -s '-screen 0 " + std::to_string(w) + "x" +
                    std::to_string(h) + "x24' '" + self() + "' --gtest_filter=" + name + " > /dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_EQ(rc, 0) << "under xvfb: " << cmd;
}

bool inside() { return std::getenv(kInside) != nullptr; }

SDL_Event click(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = 1;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

class Window : public EngineTest {
 protected:
  void SetUp() override {
    if (!inside()) return;
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
    FrontEndOptions o;
    o.headless = false;
    o.windowWidth = 1280;
    o.windowHeight = 800;  // not 16:9: the canvas is letterboxed
    frontEnd = std::make_unique<FrontEnd>(*engine, o);
    ASSERT_TRUE(frontEnd->ok()) << frontEnd->error();
  }
  void TearDown() override {
    if (!inside()) return;
    frontEnd.reset();
    EngineTest::TearDown();
  }
  std::unique_ptr<FrontEnd> frontEnd;
};

}  // namespace

TEST_F(Window, ShowsTheLetterboxedSceneAndTakesClicksInCanvasPixels) {
  if (!inside())
    return runUnderXvfb("Window.ShowsTheLetterboxedSceneAndTakesClicksInCanvasPixels", 1280, 800);
  loadFixture("frontend/Drawing");
  frontEnd->keepFrames(true);
  InputRecording rec;
  frontEnd->runWindow(3, &rec);
  // Window pixels: the 1280 x 720 canvas (2/3 of 1920 x 1080) sits between two 40-pixel bars.
  SDL_Event down = click(SDL_MOUSEBUTTONDOWN, 640, 400);
  SDL_PushEvent(&down);
  frontEnd->runWindow(1, &rec);
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_NEAR(Input::pointerPosition().x, 0, 2);  // the canvas centre
  EXPECT_NEAR(Input::pointerPosition().y, 0, 2);
  SDL_Event up = click(SDL_MOUSEBUTTONUP, 320, 130);
  SDL_PushEvent(&up);
  frontEnd->runWindow(1, &rec);
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_NEAR(Input::pointerPosition().x, 480 - 960, 2);
  EXPECT_NEAR(Input::pointerPosition().y, 540 - 135, 2);

  std::vector<InputEvent> presses;
  for (auto& e : rec.events)
    if (e.kind != InputEvent::Kind::Move) presses.push_back(e);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].kind, InputEvent::Kind::Down);
  EXPECT_EQ(presses[1].kind, InputEvent::Kind::Up);

  Picture img;
  std::string error;
  ASSERT_TRUE(frontEnd->lastFrame(img, error)) << error;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 800);
  auto at = [](int canvasScreenX, int canvasScreenY) {  // canvas pixels to window pixels
    return glm::ivec2(canvasScreenX * 2 / 3, 40 + canvasScreenY * 2 / 3);
  };
  glm::ivec2 a = at(280, 160), b = at(440, 320), c = at(1470, 600), d = at(1550, 680);
  EXPECT_GT(shareNear(img, 0, 0, 1280, 38, {0, 0, 0, 1}), 0.99);      // top bar
  EXPECT_GT(shareNear(img, 0, 762, 1280, 800, {0, 0, 0, 1}), 0.99);   // bottom bar
  EXPECT_GT(shareNear(img, 10, 50, 120, 90, {0, 0, 1, 1}), 0.99);     // backdrop
  EXPECT_GT(shareNear(img, a.x, a.y, b.x, b.y, {1, 0, 1, 1}), 0.97);  // sorting order
  EXPECT_GT(shareNear(img, c.x, c.y, d.x, d.y, {1, 1, 0, 1}), 0.95);  // mirrored sprite

  // F11 toggles fullscreen.
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  frontEnd->runWindow(1, &rec);
  EXPECT_TRUE(SDL_GetWindowFlags(frontEnd->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_PushEvent(&f11);
  frontEnd->runWindow(1, &rec);
  EXPECT_FALSE(SDL_GetWindowFlags(frontEnd->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A window told to draw in software starts no graphics driver (SDL would otherwise load GL to
// present the window's surface) and shows the same canvas.
class SoftwareWindow : public Window {
 protected:
  void SetUp() override {
    options.settings.set("render.driver", "software");
    Window::SetUp();
  }
};

TEST_F(SoftwareWindow, DrawsWithoutLoadingAGraphicsDriver) {
  if (!inside()) return runUnderXvfb("SoftwareWindow.DrawsWithoutLoadingAGraphicsDriver", 1280, 800);
  EXPECT_TRUE(frontEnd->renderer().software());
  loadFixture("frontend/Drawing");
  frontEnd->keepFrames(true);
  frontEnd->runWindow(2);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libGL"), std::string::npos) << line;
    EXPECT_EQ(line.find("libEGL"), std::string::npos) << line;
  }
  Picture img;
  std::string error;
  ASSERT_TRUE(frontEnd->lastFrame(img, error)) << error;
  EXPECT_GT(shareNear(img, 10, 50, 120, 90, {0, 0, 1, 1}), 0.99);  // backdrop, below the top bar
}

TEST_F(Window, PlaysAudioSourcesThroughTheMixer) {
  if (!inside()) {
    std::string file = (std::filesystem::temp_directory_path() /
                        ("nook-window-sound-" + std::to_string(::getpid()) + ".raw"))
                           .string();
    runUnderXvfb("Window.PlaysAudioSourcesThroughTheMixer", 640, 480,
                 "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "'");
    // Samples were written and not all of them are silence.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 4000u);
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }));
    return;
  }
  ASSERT_NE(frontEnd->audio(), nullptr) << "no audio device";
  auto* speaker = engine->createObject("Speaker")->addComponent<AudioSource>();
  speaker->clip = engine->assets().clip("Beep");
  ASSERT_TRUE(speaker->clip);
  speaker->play();
  InputRecording paced;  // fixed frame time, paced to real time
  frontEnd->runWindow(2, &paced);
  EXPECT_EQ(frontEnd->audio()->channelsInUse(), 1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  // The game's audio pause pauses the channel; stopping the source frees it.
  AudioSystem::current().setPaused(true);
  frontEnd->runWindow(1, &paced);
  EXPECT_EQ(Mix_Paused(-1), 1);
  AudioSystem::current().setPaused(false);
  frontEnd->runWindow(1, &paced);
  EXPECT_EQ(Mix_Paused(-1), 0);
  frontEnd->runWindow(40, &paced);  // the half-second clip ends
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(frontEnd->audio()->channelsInUse(), 0);
  EXPECT_EQ(frontEnd->audio()->chunksLoaded(), 1u);
}

TEST_F(Window, AnAdCardTakesTheClickOnItsCloseButtonAndGoes) {
  if (!inside()) return runUnderXvfb("Window.AnAdCardTakesTheClickOnItsCloseButtonAndGoes", 1280, 800);
  engine->settings().set(AdScreen::kAutoCloseSetting, 0.0);  // a window never closes it by itself
  loadFixture("frontend/Drawing");
  frontEnd->keepFrames(true);
  std::vector<AdCardEnd> ended;
  ASSERT_TRUE(AdScreen::current().present({"AdMob", "Interstitial", "unit", false}, AdCardEnd::Closed,
                                          [&ended](AdCardEnd how) { ended.push_back(how); }));
  frontEnd->runWindow(3);
  Picture img;
  std::string error;
  ASSERT_TRUE(frontEnd->lastFrame(img, error)) << error;
  // Canvas pixels (1750..1890, 30..170) are the close button: window pixels at 2/3, below a 40-pixel bar.
  EXPECT_GT(shareNear(img, 1170, 62, 1258, 150, {0.85f, 0.25f, 0.25f, 1}, 0.1f), 0.5);
  EXPECT_GT(shareNear(img, 10, 50, 120, 90, {0.07f, 0.08f, 0.13f, 1}), 0.95);  // the scene is covered

  // A click in the game's middle does nothing; one on the close button ends the card.
  for (auto [x, y] : {std::pair{640, 400}, std::pair{1213, 107}}) {
    SDL_Event down = click(SDL_MOUSEBUTTONDOWN, x, y);
    SDL_PushEvent(&down);
    frontEnd->runWindow(1);
    EXPECT_FALSE(Input::pointerHeld());
    SDL_Event up = click(SDL_MOUSEBUTTONUP, x, y);
    SDL_PushEvent(&up);
    frontEnd->runWindow(1);
  }
  EXPECT_EQ(AdScreen::current().card(), nullptr);
  EXPECT_EQ(ended, std::vector<AdCardEnd>{AdCardEnd::Closed});
  frontEnd->runWindow(1);
  ASSERT_TRUE(frontEnd->lastFrame(img, error)) << error;
  EXPECT_GT(shareNear(img, 10, 50, 120, 90, {0, 0, 1, 1}), 0.99);  // the game's backdrop again
}

// The shell's panels in the real window: the exit panel on the back key and the parental gate in
// front of the rate page, drawn over the shipped menu.
namespace {

class ShellWindow : public EngineTest {
 protected:
  void SetUp() override {
    if (!inside()) return;
    options.settings.set("services.recordUrls", true);  // a window run would open a browser
    EngineTest::SetUp();
    FrontEndOptions o;
    o.headless = false;
    o.windowWidth = 1280;
    o.windowHeight = 720;  // two thirds of the canvas, no bars
    frontEnd = std::make_unique<FrontEnd>(*engine, o);
    ASSERT_TRUE(frontEnd->ok()) << frontEnd->error();
    frontEnd->keepFrames(true);
  }
  void TearDown() override {
    if (!inside()) return;
    frontEnd.reset();
    EngineTest::TearDown();
  }
  Picture shown() {
    Picture img;
    std::string error;
    EXPECT_TRUE(frontEnd->lastFrame(img, error)) << error;
    return img;
  }
  // Canvas units (centre origin, y up) to window pixels.
  static glm::ivec2 px(glm::vec2 canvas) {
    return {static_cast<int>((canvas.x + 960.0f) * 2 / 3), static_cast<int>((540.0f - canvas.y) * 2 / 3)};
  }
  void clickAt(glm::vec2 canvas) {
    const glm::ivec2 p = px(canvas);
    SDL_Event down = click(SDL_MOUSEBUTTONDOWN, p.x, p.y);
    SDL_PushEvent(&down);
    frontEnd->runWindow(2, nullptr);
    SDL_Event up = click(SDL_MOUSEBUTTONUP, p.x, p.y);
    SDL_PushEvent(&up);
    frontEnd->runWindow(3, nullptr);
  }
  std::unique_ptr<FrontEnd> frontEnd;
};

}  // namespace

TEST_F(ShellWindow, ShowsTheExitPanelOnTheBackKeyAndTheGateBeforeTheRatePage) {
  if (!inside()) return runUnderXvfb("ShellWindow.ShowsTheExitPanelOnTheBackKeyAndTheGateBeforeTheRatePage", 1280, 720);
  ASSERT_TRUE(engine->loadSceneNow("0.Splash").empty());
  frontEnd->runWindow(2, nullptr);
  Device::current().store().setInt("privacy", 1);
  ASSERT_TRUE(engine->loadSceneNow("1.MainMenu").empty());
  frontEnd->runWindow(3, nullptr);
  const Color frame{0xb2 / 255.0f, 0x8d / 255.0f, 1.0f, 1};  // the popup frame's lilac
  const glm::ivec2 edge = px({-432.0f, 0.0f});               // on the frame's left border
  EXPECT_LT(shareNear(shown(), edge.x - 4, edge.y - 20, edge.x + 4, edge.y + 20, frame), 0.5);

  SDL_Event escape{};
  escape.type = SDL_KEYUP;
  escape.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&escape);
  frontEnd->runWindow(3, nullptr);
  SceneObject* exitPanel = engine->find("Canvas")->findChild("ExitPanel");
  ASSERT_TRUE(exitPanel && exitPanel->activeInHierarchy());
  EXPECT_GT(shareNear(shown(), edge.x - 4, edge.y - 20, edge.x + 4, edge.y + 20, frame), 0.9);
  clickAt(worldToCanvas(exitPanel->findChild("No")->position()));
  EXPECT_FALSE(exitPanel->activeInHierarchy());

  clickAt(worldToCanvas(engine->find("Canvas")->findChild("ShellButtons/Rate")->position()));
  ParentalGate& gate = ParentalGate::current();
  ASSERT_TRUE(gate.showing());
  frontEnd->runWindow(2, nullptr);
  const Color navy{0x3a / 255.0f, 0x4f / 255.0f, 0xb8 / 255.0f, 1};  // the gate's frame
  const glm::ivec2 gateEdge = px({-530.0f, 0.0f});
  EXPECT_GT(shareNear(shown(), gateEdge.x - 3, gateEdge.y - 30, gateEdge.x + 3, gateEdge.y + 30, navy, 0.12f), 0.8);
  clickAt(gate.closeCentre());
  EXPECT_FALSE(gate.showing());
  EXPECT_TRUE(Device::current().app().openedUrls().empty());
}
