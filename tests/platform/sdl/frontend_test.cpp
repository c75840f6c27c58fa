// The headless front end draws what the engine holds into an offscreen picture: line meshes, toasts,
// and the frame as the end-of-frame routines see it.
#include <SDL_image.h>

#include "platform/scene/Routine.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/LineDrawing.h"
#include "platform/services/Toasts.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"
#include "tests/support/ScratchDirectory.h"

#include <fstream>
#include <functional>

#include "platform/assets/Assets.h"

using namespace nook;
using namespace nook::test;

namespace {

const Color kBlack{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

// Captures the screen at the end of the frame it was started in.
class FrameGrabber : public Component {
 public:
  Picture grabbed;
  std::string error;
  bool done = false;
  Routine Grab() {
    co_await EndOfFrame{};
    done = Screen::current().capture(grabbed, error);
  }
  static void describe(TypeBuilder<FrameGrabber>& t) { t.routine("Grab", &FrameGrabber::Grab); }
};

void addThickRedLine(float y) {
  // Across the left half of the screen, 200 canvas units thick, at world height y.
  LineDrawing::current().add({nullptr, {{-8.0f, y, 0.0f}, {0.0f, y, 0.0f}}, kRed, 200.0f});
}

class FrontEndDrawing : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<FrameGrabber>("FrameGrabber");
    HeadlessFrontEndTest::SetUp();
  }
};

}  // namespace

TEST_F(FrontEndDrawing, LinesLandWhereTheirWorldPointsAre) {
  addThickRedLine(2.5f);  // world y 2.5 -> 270 px from the top
  frames();
  Picture img = lastFrame();
  ASSERT_EQ(img.width, 1920);
  ASSERT_EQ(img.height, 1080);
  EXPECT_GT(shareNear(img, 200, 200, 900, 340, kRed), 0.99);      // on the line
  EXPECT_GT(shareNear(img, 1000, 200, 1900, 340, kBlack), 0.99);  // right of its end
  EXPECT_GT(shareNear(img, 0, 500, 1920, 1080, kBlack), 0.99);    // below it
  // Lines last one frame.
  frames();
  EXPECT_GT(shareNear(lastFrame(), 200, 200, 900, 340, kBlack), 0.99);
}

TEST_F(FrontEndDrawing, AToastShowsNearTheBottomForItsDurationAndThenGoes) {
  Toasts::current().show("Video not available", false);
  frames(30);  // half a second: fully faded in
  Picture img = lastFrame();
  const Color frame{0x4b / 255.0f, 0x3d / 255.0f, 0x66 / 255.0f, 1};  // the art kit's toast frame
  // The frame sits centred above the bottom edge, with white text in it.
  EXPECT_GT(shareNear(img, 640, 885, 750, 900, frame, 0.04f), 0.95);
  EXPECT_GT(shareNear(img, 1170, 885, 1280, 900, frame, 0.04f), 0.95);
  EXPECT_GT(shareNear(img, 780, 868, 1140, 912, {1, 1, 1, 1}, 0.1f), 0.05);
  EXPECT_GT(shareNear(img, 0, 0, 1920, 700, kBlack), 0.99);
  runFor(2.0);  // a short toast lasts 2 s
  frames();
  EXPECT_GT(shareNear(lastFrame(), 0, 0, 1920, 1080, kBlack), 0.999);
}

TEST_F(FrontEndDrawing, EndOfFrameCaptureSeesTheDrawnFrameWithoutTheToastOverlay) {
  auto* holder = engine->createObject("Grabber");
  auto* grabber = holder->addComponent<FrameGrabber>();
  Toasts::current().show("Hello", true);
  frames(20);
  addThickRedLine(2.5f);
  grabber->startCoroutine("Grab");
  frames();
  ASSERT_TRUE(grabber->done) << grabber->error;
  EXPECT_EQ(grabber->grabbed.width, Screen::current().width());
  EXPECT_EQ(grabber->grabbed.height, Screen::current().height());
  EXPECT_GT(shareNear(grabber->grabbed, 200, 200, 900, 340, kRed), 0.99);
  EXPECT_GT(shareNear(grabber->grabbed, 0, 700, 1920, 1080, kBlack), 0.999);  // no toast band
  EXPECT_LT(shareNear(lastFrame(), 900, 856, 1020, 870, kBlack), 0.05);       // but it is on screen
}

TEST_F(FrontEndDrawing, CapturedFramesEncodeAsPngThatDecodesToTheSamePixels) {
  addThickRedLine(0.0f);
  frames();
  Picture img = lastFrame();
  for (bool compressed : {true, false}) {
    std::vector<uint8_t> png;
    std::string error;
    if (compressed)
      ASSERT_TRUE(Screen::current().encodePng(img, png, error)) << error;
    else
      png = encodePngUncompressed(img);
    SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1, "PNG");
    ASSERT_NE(s, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    ASSERT_EQ(rgb->w, img.width);
    ASSERT_EQ(rgb->h, img.height);
    bool same = true;
    for (int y = 0; y < rgb->h && same; ++y)
      same = std::memcmp(static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch, &img.rgb[y * img.width * 3],
                         img.width * 3) == 0;
    SDL_FreeSurface(rgb);
    EXPECT_TRUE(same) << (compressed ? "compressed" : "uncompressed");
  }
}

TEST_F(FrontEndDrawing, SpriteTexturesAreLoadedOncePerRun) {
  std::string path = sourcePath("content/sprites/props/Apple.svg");
  SDL_Texture* first = frontEnd->renderer().texture(path);
  ASSERT_NE(first, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 96);  // rasterised at its native size
  EXPECT_EQ(h, 104);
  loadFixture("frontend/Sample");
  EXPECT_EQ(frontEnd->renderer().texture(path), first);
  EXPECT_EQ(frontEnd->renderer().textureLoads(), 1u);
}

TEST_F(FrontEndDrawing, WithoutAFrontEndThereIsNothingToCapture) {
  frontEnd.reset();
  Picture img;
  std::string error;
  EXPECT_FALSE(Screen::current().capture(img, error));
  EXPECT_EQ(error, "nothing is drawn in this run (no front end)");
}

TEST_F(FrontEndDrawing, ASpriteFileThatChangedLoadsAgainForANewSpriteObject) {
  ScratchDirectory dir;
  auto write =
      [&](const char* colour) {
        std::ofstream(dir / "Promo.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
            << "<rect width=\"40\" height=\"20\" fill=\"" << colour << "\"/></svg>";
      };
  write("#ff0000");
  auto first = std::make_shared<SpriteAsset>(SpriteAsset{"Promo", dir / "Promo.svg", 40, 20});
  SDL_Texture* a = frontEnd->renderer().texture(first);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(frontEnd->renderer().texture(first), a);
  write("#00ff00ff");  // a new download under the same name (different size on disk)
  EXPECT_EQ(frontEnd->renderer().texture(first), a);  // the same sprite object keeps its texture
  auto second = std::make_shared<SpriteAsset>(SpriteAsset{"Promo", dir / "Promo.svg", 40, 20});
  frontEnd->renderer().texture(second);
  EXPECT_EQ(frontEnd->renderer().textureLoads(), 2u);
  auto third = std::make_shared<SpriteAsset>(SpriteAsset{"Promo", dir / "Promo.svg", 40, 20});
  frontEnd->renderer().texture(third);  // unchanged file: no new load
  EXPECT_EQ(frontEnd->renderer().textureLoads(), 2u);
}

TEST_F(FrontEndDrawing, OverTheBudgetTheLeastRecentlyDrawnTexturesGo) {
  auto& r = frontEnd->renderer();
  std::string apple = sourcePath("content/sprites/props/Apple.svg"),
              chair = sourcePath("content/sprites/props/Chair.svg");
  r.setTextureBudget(250 * 1024);  // the chair (237 KB) fits, not with the apple (40 KB)
  r.texture(apple);
  frames();
  r.texture(chair);
  frames();
  EXPECT_EQ(r.cachedTextures(), 1u);
  EXPECT_LE(r.textureBytes(), 250u * 1024u);
  r.texture(chair);
  EXPECT_EQ(r.textureLoads(), 2u);  // the chair stayed
  r.texture(apple);
  EXPECT_EQ(r.textureLoads(), 3u);  // the apple had gone
}

TEST_F(FrontEndDrawing, AStillFrameIsNotDrawnAgainAndTheScreenKeepsItsPicture) {
  // Half-transparent red over black: drawing the same frame over itself would darken nothing but
  // blend it twice, so a kept picture shows the one blend.
  SceneObject* o = engine->createObject("Patch");
  o->setSize({2.0f, 2.0f});
  o->addComponent<Image>()->color = {1, 0, 0, 0.5f};
  SdlRenderer& r = frontEnd->renderer();
  frames(2);
  const size_t drawn = r.framesDrawn();
  frames(5);
  EXPECT_EQ(r.framesDrawn(), drawn);
  EXPECT_FALSE(r.lastPresentDrew());
  EXPECT_GE(shareNear(lastFrame(), 900, 480, 1020, 600, {0.5f, 0, 0, 1}, 0.03f), 0.99);

  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"moved", [&] { o->setPosition({1.0f, 0.0f, 0.0f}); }},
      {"turned", [&] { o->setLocalEulerAngles({0, 0, 30}); }},
      {"tinted", [&] { o->getComponent<Image>()->color = {0, 1, 0, 0.5f}; }},
      {"the screen lost", [&] { r.invalidate(); }},
      {"a toast", [&] { Toasts::current().show("Hello", false); }},
  };
  for (auto& c : changes) {
    frames(3);
    size_t before = r.framesDrawn();
    c.make();
    frames();
    EXPECT_EQ(r.framesDrawn(), before + 1) << c.what;
  }
  // An end-of-frame capture sees the frame even when it is the one on screen.
  runFor(3.0);  // the toast has gone
  auto* grabber = engine->createObject("Grabber")->addComponent<FrameGrabber>();
  frames(2);
  grabber->startCoroutine("Grab");
  frames();
  ASSERT_TRUE(grabber->done) << grabber->error;
  EXPECT_GE(shareNear(grabber->grabbed, 1040, 515, 1095, 565, {0, 0.5f, 0, 1}, 0.03f), 0.9);
}

TEST_F(FrontEndDrawing, ABackgroundKeepsOneRasterInABudgetOfItsOwnAcrossScenes) {
  auto& r = frontEnd->renderer();
  r.setTextureBudget(16 * 1024);  // hardly a sprite fits
  const float px = SdlRenderer::worldToCanvas({1, 0, 0}).x - SdlRenderer::worldToCanvas({0, 0, 0}).x;
  auto show = [&](const char* sprite, glm::vec2 pixels) {
    SceneObject* o = engine->createObject(sprite);
    o->setSize(pixels / px);
    o->addComponent<Image>()->sprite = engine->assets().sprite(sprite);
    return o;
  };
  SceneObject* bg = show("Bg_TestRoom", {1920, 1080});
  frames(3);
  const size_t loads = r.textureLoads();
  EXPECT_EQ(r.backgroundBytes(), size_t{1920} * 1080 * 4);

  // Shown smaller (another room, a resized window): once the size holds, its raster replaces the
  // full-screen one instead of joining it.
  bg->setSize(glm::vec2(1600, 900) / px);
  frames(3);
  EXPECT_EQ(r.textureLoads(), loads + 1);
  EXPECT_EQ(r.backgroundBytes(), size_t{1600} * 900 * 4);

  // Sprites over their budget go; the background stays.
  std::vector<SceneObject*> props;
  for (const char* s : {"Apple", "Chair", "JuiceGlass", "Boat"}) props.push_back(show(s, {200, 200}));
  frames(2);
  for (SceneObject* o : props) o->destroy();
  frames(2);
  EXPECT_LE(r.textureBytes() - r.backgroundBytes(), 16u * 1024u);
  EXPECT_EQ(r.backgroundBytes(), size_t{1600} * 900 * 4);

  // Another scene showing it at that size draws it without rasterising it again.
  loadFixture("frontend/Sample");
  frames(2);
  const size_t before = r.textureLoads();
  show("Bg_TestRoom", {1600, 900});
  frames(2);
  EXPECT_EQ(r.textureLoads(), before);
}
