// A headless screenshot of a fixture scene has the expected colours in the expected regions:
// backdrop, sorting order over hierarchy order, rotation, sprites, mirroring by negative scale,
// children over parents, inactive objects left out, text, alpha and particles; and shipped scenes
// drawn with fast copies look like the same scenes drawn as meshes; a round sprite is the same
// picture at any angle.
#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/scene/TypeInfo.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/LineDrawing.h"
#include "platform/ui/Image.h"
#include "platform/services/Toasts.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {

class SceneDrawing : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    HeadlessFrontEndTest::SetUp();
    loadFixture("frontend/Drawing");
    frames(3);
    shot = lastFrame();
  }
  Picture shot;
};

const Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kMagenta{1, 0, 1, 1}, kGreen{0, 1, 0, 1},
    kYellow{1, 1, 0, 1}, kWhite{1, 1, 1, 1};

}  // namespace

TEST_F(SceneDrawing, EachRegionHasItsColour) {
  // Screen pixels: x = 960 + canvas x, y = 540 - canvas y.
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
    Color colour;
    double share;
  };
  const Region regions[] = {
      {"backdrop", 20, 20, 200, 100, kBlue, 0.99},
      {"sorting order lifts Top over the later Cover", 280, 160, 440, 320, kMagenta, 0.99},
      {"Cover around Top", 220, 100, 250, 380, kRed, 0.99},
      {"the diamond's middle", 930, 210, 990, 270, kGreen, 0.99},
      {"the diamond's bounding-box corner stays backdrop", 866, 146, 886, 166, kBlue, 0.99},
      {"the diamond reaches its corners", 960 - 135, 238, 960 - 125, 242, kGreen, 0.99},
      {"sprite left half", 1470, 200, 1550, 280, kRed, 0.97},
      {"sprite right half", 1570, 200, 1650, 280, kYellow, 0.97},
      {"mirrored sprite left half", 1470, 600, 1550, 680, kYellow, 0.97},
      {"mirrored sprite right half", 1570, 600, 1650, 680, kRed, 0.97},
      {"child over its parent", 330, 760, 390, 820, kWhite, 0.99},
      {"parent around it (the inactive copy is not drawn)", 220, 700, 300, 740, kRed, 0.99},
      {"half-transparent red over blue", 1480, 910, 1640, 970, {0.5f, 0, 0.5f, 1}, 0.99},
  };
  for (auto& r : regions) EXPECT_GE(shareNear(shot, r.x0, r.y0, r.x1, r.y1, r.colour), r.share) << r.what;
}

TEST_F(SceneDrawing, TextAndParticlesPutWhiteWhereTheyAre) {
  // The label's box: some white letters, mostly backdrop.
  double letters = shareNear(shot, 660, 690, 1260, 890, kWhite, 0.1f);
  EXPECT_GT(letters, 0.03);
  EXPECT_LT(letters, 0.5);
  EXPECT_GT(shareNear(shot, 660, 690, 1260, 890, kBlue, 0.1f), 0.4);
  // Thirty dots in a 300 x 40 band around (0, -450).
  EXPECT_GT(shareNear(shot, 790, 960, 1130, 1020, kWhite, 0.2f), 0.2);
  EXPECT_GT(shareNear(shot, 20, 1040, 600, 1075, kBlue), 0.99);
}

TEST_F(SceneDrawing, MovingAnObjectMovesItsPixels) {
  obj("Diamond").setLocalPosition({0, -100, 0});
  frames();
  Picture after = lastFrame();
  EXPECT_GE(shareNear(after, 930, 210, 990, 270, kBlue), 0.99);
  EXPECT_GE(shareNear(after, 930, 610, 990, 670, kGreen), 0.99);
}

TEST_F(SceneDrawing, WithoutTheToastFrameAToastIsADarkBandOverTheGame) {
  Toasts::current().show("Saved", false);
  frames(30);
  // 85 % dark grey over the blue backdrop, above the bottom edge.
  EXPECT_GT(shareNear(lastFrame(), 930, 856, 990, 868, {0.11f, 0.11f, 0.26f, 1}, 0.04f), 0.95);
}

TEST_F(SceneDrawing, LinesAreDrawnRightAfterTheirOwnerOrOnTopWithoutOne) {
  const float y = 300.0f / kCanvasUnitsPerWorldUnit;  // through the diamond's middle
  LineDrawing::current().add({&obj("Backdrop"), {{-1.5f, y, 0}, {1.5f, y, 0}}, kRed, 20.0f});
  frames();
  Picture behind = lastFrame();
  EXPECT_GE(shareNear(behind, 950, 235, 970, 245, kGreen), 0.99);  // the later diamond covers it
  EXPECT_GE(shareNear(behind, 805, 235, 815, 245, kRed), 0.99);    // beside the diamond it shows
  LineDrawing::current().add({nullptr, {{-1.5f, y, 0}, {1.5f, y, 0}}, kRed, 20.0f});
  frames();
  EXPECT_GE(shareNear(lastFrame(), 950, 235, 970, 245, kRed), 0.99);
}

namespace {
class MaskDrawing : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    HeadlessFrontEndTest::SetUp();
    loadFixture("frontend/Masks");
    frames(2);
  }
};
}  // namespace

TEST_F(MaskDrawing, AMaskShowsItsDescendantsOnlyInsideItsRect) {
  Picture shot = lastFrame();
  // The viewport spans x 360..760, y 240..440 on screen; the strip is 1000 wide there.
  struct Region {
    const char* what;
    int x0, y0, x1, y1;
    Color colour;
  };
  const Region regions[] = {
      {"the strip inside the viewport", 370, 300, 600, 380, kRed},
      {"the strip left of the viewport is cut", 100, 300, 350, 380, kBlue},
      {"the strip right of the viewport is cut", 770, 300, 1000, 380, kBlue},
      {"the inner mask's child inside both", 700, 250, 730, 430, kGreen},
      {"the inner mask's child above the outer mask is cut", 700, 100, 730, 230, kBlue},
      {"an object after the masks is drawn unclipped", 1320, 300, 1400, 380, kWhite},
  };
  for (auto& r : regions) EXPECT_GE(shareNear(shot, r.x0, r.y0, r.x1, r.y1, r.colour), 0.99) << r.what;
}

TEST_F(MaskDrawing, ScrollingTheStripMovesWhatTheMaskShows) {
  obj("Strip").setLocalPosition({-600, 0, 0});  // its right end now at x -100 in the viewport
  frames();
  Picture shot = lastFrame();
  EXPECT_GE(shareNear(shot, 370, 300, 450, 380, kRed), 0.99);
  EXPECT_GE(shareNear(shot, 470, 300, 680, 380, kBlue), 0.99);
}

namespace {
// A game's own image type: drawn as the image it is.
class Sticker : public Image {
 public:
  static void describe(TypeBuilder<Sticker>& t) { t.inherit<Image>(); }
};
}  // namespace

TEST_F(SceneDrawing, AComponentDerivedFromADrawnTypeIsDrawnAsIt) {
  TypeRegistry::instance().add<Sticker>("Sticker");
  SceneObject* o = engine->createObject("Sticker", &obj("Canvas"));
  o->setLocalPosition({-600, 0, 0});  // over the backdrop between the cover and the parent
  o->setSize({100, 60});
  o->addComponent<Sticker>()->color = kGreen;
  frames();
  EXPECT_GE(shareNear(lastFrame(), 330, 520, 390, 560, kGreen), 0.99);
  o->getComponent<Sticker>()->setEnabled(false);
  frames();
  EXPECT_GE(shareNear(lastFrame(), 330, 520, 390, 560, kBlue), 0.99);
}

namespace {
// Shipped scenes drawn as they are, with whole-pixel copies of sprites rasterised at their drawn size,
// and again with every quad as a mesh of the sprite at its native size.
class ShippedSceneDrawing : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    options.seed = 1;
    HeadlessFrontEndTest::SetUp();
  }
  Picture redrawn(bool meshes) {
    SdlRenderer& r = frontEnd->renderer();
    r.setMeshesOnly(meshes);
    r.invalidate();
    r.beginFrame();
    r.drawScene(*engine);
    r.present();
    return lastFrame();
  }
};

// Mean colour of a square of pixels, 0..255 per channel.
glm::vec3 blockMean(const Picture& p, int x0, int y0, int n) {
  glm::vec3 sum(0.0f);
  for (int y = y0; y < y0 + n; ++y)
    for (int x = x0; x < x0 + n; ++x) {
      const uint8_t* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
      sum += glm::vec3(px[0], px[1], px[2]);
    }
  return sum / static_cast<float>(n * n);
}
}  // namespace

TEST_F(ShippedSceneDrawing, CopiesAtTheDrawnSizeLookLikeMeshesOfTheNativePicture) {
  // Edges may be sharper and sit on whole pixels: a block's mean moves a little, never a lot.
  const int block = 32;
  for (const char* scene : {"1.MainMenu", "Playroom", "4.Kitchen"}) {
    ASSERT_TRUE(engine->loadSceneNow(scene).empty()) << scene;
    frames(20);
    Picture fast = redrawn(false), meshes = redrawn(true);
    ASSERT_EQ(fast.width, meshes.width);
    int blocks = 0, apart = 0;
    float worst = 0.0f;
    for (int y = 0; y + block <= fast.height; y += block)
      for (int x = 0; x + block <= fast.width; x += block) {
        glm::vec3 d = glm::abs(blockMean(fast, x, y, block) - blockMean(meshes, x, y, block));
        float most = std::max({d.r, d.g, d.b});
        ++blocks;
        if (most > 8.0f) ++apart;
        if (most > worst) worst = most;
        EXPECT_LE(most, 24.0f) << scene << ": the block at " << x << ", " << y;
      }
    EXPECT_LE(apart, blocks / 50) << scene << ": blocks more than 8 apart (the worst " << worst << ")";
    redrawn(false);
  }
}

namespace {
class RoundDrawing : public HeadlessFrontEndTest {
 protected:
  void SetUp() override {
    options.contentDir = fixturePath("content");
    HeadlessFrontEndTest::SetUp();
  }
};
}  // namespace

TEST_F(RoundDrawing, ARoundSpriteDrawnSquareIsTheSamePictureTurnedAndATurnDoesNotRedrawIt) {
  struct Case {
    const char* sprite;
    glm::vec2 size;  // world units
    bool sameTurned;
  } cases[] = {
      {"Rings", {6, 6}, true},
      {"Rings", {6, 4}, false},          // an oval changes as it turns
      {"RingsWithDots", {6, 6}, false},  // the same after a quarter turn only
  };
  SdlRenderer& r = frontEnd->renderer();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + (c.size.x == c.size.y ? " drawn square" : " drawn as an oval"));
    SceneObject* o = engine->createObject("Turning");
    o->setSize(c.size);
    o->addComponent<Image>()->sprite = engine->assets().sprite(c.sprite);
    frames(3);
    const Picture upright = lastFrame();
    const size_t drawn = r.framesDrawn();
    o->setLocalEulerAngles({0, 0, 30});
    frames(2);
    if (!c.sameTurned) {
      EXPECT_EQ(r.framesDrawn(), drawn + 1);
    } else {
      EXPECT_EQ(r.framesDrawn(), drawn);
      // Drawn again, it is the upright picture.
      r.invalidate();
      frames();
      EXPECT_TRUE(lastFrame().rgb == upright.rgb);
    }
    o->destroy();
    frames(2);
  }
}
