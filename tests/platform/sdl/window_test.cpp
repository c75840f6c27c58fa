// The real window under a virtual X display: the letterboxed canvas is on screen, clicks arrive in
// canvas pixels, and sound plays (into SDL's disk audio driver, so it can be checked). The test runs
// itself again under xvfb-run; it is skipped where xvfb-run is missing.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/LineDrawing.h"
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
  std::string cmd = std::string(kInside) + "=1 SDL_VIDEODRIVER=x11 " + extraEnv + " xvfb-run -n " +
                    std::to_string(display) + " -s '-screen 0 " +
                    std::to_string(w) + "x" + std::to_string(h) + "x24' '" + self() + "' --gtest_filter=" + name +
                    " > /dev/null 2>&1";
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

TEST_F(Window, ShowsTheLetterboxedCanvasAndTakesClicksInCanvasPixels) {
  if (!inside()) return runUnderXvfb("Window.ShowsTheLetterboxedCanvasAndTakesClicksInCanvasPixels", 1280, 800);
  frontEnd->keepFrames(true);
  // A red band over the top half of the canvas, every frame.
  InputRecording rec;
  for (int i = 0; i < 3; ++i) {
    LineDrawing::current().add({nullptr, {{-9.0f, 2.5f, 0.0f}, {9.0f, 2.5f, 0.0f}}, {1, 0, 0, 1}, 540.0f});
    frontEnd->runWindow(1, &rec);
  }
  // Window pixels: the 1280 x 720 canvas sits between two 40-pixel bars.
  SDL_Event down = click(SDL_MOUSEBUTTONDOWN, 640, 400), up = click(SDL_MOUSEBUTTONUP, 320, 130);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  LineDrawing::current().add({nullptr, {{-9.0f, 2.5f, 0.0f}, {9.0f, 2.5f, 0.0f}}, {1, 0, 0, 1}, 540.0f});
  frontEnd->runWindow(1, &rec);

  std::vector<InputEvent> pointer;
  for (auto& e : rec.events)
    if (e.kind != InputEvent::Kind::Move) pointer.push_back(e);
  ASSERT_EQ(pointer.size(), 2u);
  EXPECT_EQ(pointer[0].kind, InputEvent::Kind::Down);
  EXPECT_NEAR(pointer[0].x, 960, 2);
  EXPECT_NEAR(pointer[0].y, 540, 2);
  EXPECT_EQ(pointer[1].kind, InputEvent::Kind::Up);
  EXPECT_NEAR(pointer[1].x, 480, 2);
  EXPECT_NEAR(pointer[1].y, 135, 2);

  Picture img;
  std::string error;
  ASSERT_TRUE(frontEnd->lastFrame(img, error)) << error;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 800);
  EXPECT_GT(shareNear(img, 0, 0, 1280, 38, {0, 0, 0, 1}), 0.99);       // top bar
  EXPECT_GT(shareNear(img, 20, 60, 1260, 380, {1, 0, 0, 1}), 0.99);     // upper half of the canvas
  EXPECT_GT(shareNear(img, 0, 420, 1280, 800, {0, 0, 0, 1}), 0.99);     // lower half and bottom bar
}

TEST_F(Window, PlaysSoundThroughTheMixer) {
  if (!inside()) {
    std::string file = (std::filesystem::temp_directory_path() / ("nook-window-sound-" + std::to_string(::getpid()) + ".raw")).string();
    runUnderXvfb("Window.PlaysSoundThroughTheMixer", 640, 480, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "' NOOK_SOUND_FILE='" + file + "'");
    // Samples were written and not all of them are silence.
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    ASSERT_GT(bytes.size(), 4000u);
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; }));
    return;
  }
  ASSERT_NE(frontEnd->audio(), nullptr) << "no audio device";
  Mix_Chunk* c = frontEnd->audio()->chunk(sourcePath("content/audio/clicks/Click1.ogg"));
  ASSERT_NE(c, nullptr);
  ASSERT_GE(Mix_PlayChannel(0, c, 0), 0) << Mix_GetError();
  frontEnd->runWindow(30);
}
