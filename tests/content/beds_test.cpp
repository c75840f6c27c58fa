// Every kind of character put to bed in the shipped Playroom, looked at in the drawn picture: it
// rests on the mattress (the lowest of its pixels on the top of what it lies on, not above it and not
// sunk through), and where the place has a blanket, the blanket is drawn over part of it.
#include <glm/glm.hpp>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "core/characters/BedCollider.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "tests/platform/sdl/HeadlessFrontEnd.h"

using namespace nook;
using namespace nook::test;

namespace {

// Screen pixels where two pictures differ: what one object adds to the picture.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

Mask difference(const Picture& a, const Picture& b) {
  Mask m;
  m.width = a.width;
  m.height = a.height;
  m.on.assign(static_cast<size_t>(a.width * a.height), false);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = static_cast<size_t>(y * a.width + x) * 3;
      int d = 0;
      for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgb[i + k]) - int(b.rgb[i + k])));
      if (d <= 24) continue;
      m.on[static_cast<size_t>(y * a.width + x)] = true;
      m.minX = std::min(m.minX, x), m.maxX = std::max(m.maxX, x);
      m.minY = std::min(m.minY, y), m.maxY = std::max(m.maxY, y);
      ++m.count;
    }
  return m;
}

struct BedCase {
  const char* sleeper;  // the character put to bed
  int group;            // the popup group it is in (0 babies .. 3 grandparents), -1: the room's panel
  const char* place;    // the sleeping place it is let go on
  const char* drawn;    // what shows it asleep: the character itself, or the place's sleeping head
  const char* support;  // the picture it lies on
  const char* blanket;  // drawn over it, or null
  const char* mat;      // the rolled mat to unroll on the place first, or null
  glm::vec2 offset{0.0f};  // where on the place it is let go, from the middle of its box
};

void PrintTo(const BedCase& c, std::ostream* os) { *os << c.sleeper << " in " << c.place; }

class Beds : public HeadlessFrontEndTest, public ::testing::WithParamInterface<BedCase> {
 protected:
  InputSystem& input() { return *engine->system<InputSystem>(); }
  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit; }
  static glm::vec2 grip(SceneObject& o) {
    auto* c = o.getComponent<BoxCollider2D>();
    return glm::vec2(o.localToWorld() * glm::vec4(c->offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  }
  void tapAt(glm::vec2 p) {
    input().press(p);
    step(2);
    input().release();
    step(2);
  }
  // Takes what lies at `from` down off the panel, then straight to `to`, and lets it go there.
  void bring(glm::vec2 from, glm::vec2 to) {
    input().press(from);
    step(2);
    input().move(from + glm::vec2(0.0f, -200.0f));
    step(2);
    input().move(to);
    step(4);
    input().release();
    step(4);
  }
  void showGroup(int icon) {
    tapAt({880.0f, 430.0f});
    runFor(0.4);
    tapAt({880.0f, 430.0f - 0.8f * (150.0f + 140.0f * static_cast<float>(icon))});
  }
  // Hides or shows every picture of an object and its parts; returns what it changed.
  static std::vector<Image*> hide(SceneObject& o) {
    std::vector<Image*> hidden;
    for (Image* i : o.getComponentsInChildren<Image>())
      if (i->enabled()) {
        i->setEnabled(false);
        hidden.push_back(i);
      }
    return hidden;
  }
  static void show(const std::vector<Image*>& images) {
    for (Image* i : images) i->setEnabled(true);
  }
  // The scene as it stands, drawn without a frame passing (no blink or animation moves between two
  // pictures).
  Picture draw() {
    frontEnd->drawFrame();
    frontEnd->finishFrame();
    return lastFrame();
  }
};

}  // namespace

TEST_P(Beds, TheSleeperRestsOnTheMattressUnderItsBlanket) {
  const BedCase& c = GetParam();
  ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
  runFor(0.5);
  if (c.mat) {
    bring(grip(*engine->find(c.mat)), grip(*engine->find(c.place)));
    runFor(1.0);
    ASSERT_EQ(engine->find(c.mat), nullptr) << "the " << c.mat << " mat is unrolled";
  }
  if (c.group >= 0) {
    showGroup(c.group);
    runFor(0.5);  // the group's list has come to rest
  }
  SceneObject* sleeper = engine->find(c.sleeper);
  ASSERT_NE(sleeper, nullptr);
  bring(grip(*sleeper), grip(*engine->find(c.place)) + c.offset);
  runFor(1.0);
  SceneObject* drawn = engine->find(c.drawn);
  ASSERT_NE(drawn, nullptr) << "asleep, it shows as " << c.drawn;
  SceneObject* support = engine->find(c.support);
  ASSERT_NE(support, nullptr);
  SceneObject* blanket = c.blanket ? engine->find(c.blanket) : nullptr;
  if (c.blanket) {
    ASSERT_NE(blanket, nullptr) << c.blanket << " is shown";
  }

  if (const char* dir = std::getenv("NOOK_BED_PICTURES")) {  // to look at them: a folder to write them to
    std::string err;
    FrontEnd::savePng(draw(), std::string(dir) + "/" + c.sleeper + "_" + c.place + ".png", err);
  }
  // The sleeper's pixels, with the blanket off: all of it, also what the blanket covers.
  auto blanketImages = blanket ? hide(*blanket) : std::vector<Image*>{};
  const Picture bare = draw();
  auto sleeperImages = hide(*drawn);
  const Picture empty = draw();
  auto supportImages = hide(*support);
  const Picture nothing = draw();
  show(supportImages);
  show(sleeperImages);
  show(blanketImages);
  const Mask body = difference(bare, empty);
  const Mask bed = difference(empty, nothing);
  ASSERT_GT(body.count, 0) << "the sleeper is drawn";
  ASSERT_GT(bed.count, 0) << c.support << " is drawn";

  // The top of what it lies on, below the middle of the sleeper.
  const int column = (body.minX + body.maxX) / 2;
  int surface = -1;
  for (int y = (body.minY + body.maxY) / 2; y < bed.height && surface < 0; ++y)
    if (bed.at(column, y)) surface = y;
  ASSERT_GE(surface, 0) << "nothing under the sleeper";
  // Screen pixels (1920 x 1080, y down): it may sink into the mattress, by a third of a head at most.
  const int below = body.maxY - surface;
  EXPECT_GE(below, 0) << "it lies " << -below << " px above " << c.support;
  EXPECT_LE(below, 30) << "it sinks " << below << " px into " << c.support;
  EXPECT_GE(body.minX, bed.minX) << "it lies beyond the end of " << c.support;
  EXPECT_LE(body.maxX, bed.maxX) << "it lies beyond the end of " << c.support;

  if (c.mat) {  // a mat and its sleeper lie clear of the bunk and the big bed: no pixel on theirs
    auto sleeping = hide(*support);  // the mat with the sleeper and its blanket
    const Picture away = draw();
    auto beds = hide(*engine->find("BunkBed"));
    for (Image* i : hide(*engine->find("Bed"))) beds.push_back(i);
    const Picture noBeds = draw();
    show(beds);
    show(sleeping);
    const Mask mat = difference(draw(), away), furniture = difference(away, noBeds);
    int shared = 0;
    for (size_t i = 0; i < mat.on.size(); ++i) shared += mat.on[i] && furniture.on[i];
    EXPECT_EQ(shared, 0) << c.place << " and its sleeper lie over a bed";
  }
  if (blanket) {  // drawn over it: part of the sleeper is covered, its head is not
    const Picture tucked = draw();
    auto again = hide(*drawn);
    const Picture blanketOnly = draw();
    show(again);
    const Mask seen = difference(tucked, blanketOnly);
    EXPECT_GT(body.count - seen.count, body.count / 10) << "the blanket covers little of it";
    EXPECT_GT(seen.count, body.count / 4) << "the blanket hides it";
  }
}

namespace {
class Mats : public EngineTest {};

// An object's box (its size at an offset, in its own units) in canvas units: centre and half size.
struct Box {
  glm::vec2 mid, half;
  bool overlaps(const Box& o) const {
    return std::abs(mid.x - o.mid.x) < half.x + o.half.x && std::abs(mid.y - o.mid.y) < half.y + o.half.y;
  }
};
Box boxOf(SceneObject& o, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
  const glm::vec2 mid = glm::vec2(o.localToWorld() * glm::vec4(offset, 0.0f, 1.0f)) * kCanvasUnitsPerWorldUnit;
  return {mid, glm::abs(size * glm::vec2(o.lossyScale())) * (0.5f * kCanvasUnitsPerWorldUnit)};
}
}  // namespace

// A child reaches every mat: what takes the drop, the tap that rolls it up and the sleeper's head
// that wakes it are at least 90 units each way, on the screen, clear of each other, the panel and the
// home button.
TEST_F(Mats, EveryMatAndItsSleeperAreBigEnoughAndInTheOpen) {
  ASSERT_TRUE(engine->loadSceneNow("Playroom").empty());
  const Box screen{{0.0f, 0.0f}, {960.0f, 540.0f}};
  SceneObject* panel = engine->find("PanelBack");
  SceneObject* home = engine->find("HomeButton");
  ASSERT_TRUE(panel && home);
  const Box covered[] = {boxOf(*panel, panel->size()), boxOf(*home, home->size())};
  std::vector<Box> drops;
  const char* heads[] = {"SleepingHead3", "SleepingHead4", "SleepingHead5"};
  for (int k = 0; k < 3; ++k) {
    const std::string name = "Mivel" + std::to_string(k + 1);
    SCOPED_TRACE(name);
    SceneObject* mat = engine->find(name);
    ASSERT_NE(mat, nullptr);
    auto* box = mat->getComponent<BoxCollider2D>();
    SceneObject* tap = mat->findChild("TapArea");
    SceneObject* head = mat->findChild(heads[k]);
    ASSERT_TRUE(box && tap && head);
    head->setActive(true);
    head->getComponent<Image>()->sprite = engine->find("Nursery")->getComponent<BedCollider>()->Heads.at(0);
    head->getComponent<Image>()->setNativeSize();
    SceneObject* headTap = head->findChild("TapArea");
    ASSERT_NE(headTap, nullptr) << "the sleeper's head has a tap area";
    const Box areas[] = {boxOf(*mat, box->size, box->offset), boxOf(*tap, tap->size()),
                         boxOf(*headTap, headTap->size())};
    for (const Box& a : areas) {
      EXPECT_GE(std::min(a.half.x, a.half.y) * 2.0f, 90.0f);
      EXPECT_LE(std::abs(a.mid.x) + a.half.x, screen.half.x + 0.5f) << "off the screen";
      EXPECT_LE(std::abs(a.mid.y) + a.half.y, screen.half.y + 0.5f) << "off the screen";
      for (const Box& c : covered) EXPECT_FALSE(a.overlaps(c)) << "under the panel or the home button";
    }
    for (const Box& other : drops) EXPECT_FALSE(areas[0].overlaps(other)) << "on another mat";
    drops.push_back(areas[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Playroom, Beds,
    ::testing::Values(
        // The big bed takes every character of the panel, lying down in its pose.
        BedCase{"BabyBoy1_adult", -1, "Bed", "BabyBoy1_adult", "Bed", nullptr, nullptr},
        BedCase{"BabyGirl1", -1, "Bed", "BabyGirl1", "Bed", nullptr, nullptr},
        BedCase{"Boy1", -1, "Bed", "Boy1", "Bed", nullptr, nullptr},
        BedCase{"Girl1", -1, "Bed", "Girl1", "Bed", nullptr, nullptr},
        BedCase{"Man1", -1, "Bed", "Man1", "Bed", nullptr, nullptr},
        BedCase{"Woman1", -1, "Bed", "Woman1", "Bed", nullptr, nullptr},
        BedCase{"Grandpa1", -1, "Bed", "Grandpa1", "Bed", nullptr, nullptr},
        BedCase{"Grandma1", -1, "Bed", "Grandma1", "Bed", nullptr, nullptr},
        // And the seated kinds of the popup's groups, at their own place in it.
        BedCase{"BabyBoy2", 0, "Bed", "BabyBoy2", "Bed", nullptr, nullptr},
        BedCase{"BabyGirl2", 0, "Bed", "BabyGirl2", "Bed", nullptr, nullptr},
        BedCase{"Girl2", 1, "Bed", "Girl2", "Bed", nullptr, nullptr},
        BedCase{"Boy2", 1, "Bed", "Boy2", "Bed", nullptr, nullptr},
        BedCase{"Woman2", 2, "Bed", "Woman2", "Bed", nullptr, nullptr},
        BedCase{"Man2", 2, "Bed", "Man2", "Bed", nullptr, nullptr},
        BedCase{"Grandpa2", 3, "Bed", "Grandpa2", "Bed", nullptr, nullptr},
        BedCase{"Grandma2", 3, "Bed", "Grandma2", "Bed", nullptr, nullptr},
        // Babies (of the panel, and seated and shop babies of the popup) sleep in the bunks and on the
        // mats as a head under a blanket.
        BedCase{"BabyGirl1", -1, "Bed2", "SleepingHead2", "BunkBed", "BunkBlanket2", nullptr},
        BedCase{"BabyGirl1", -1, "Bed1", "SleepingHead", "BunkBed", "BunkBlanket1", nullptr},
        BedCase{"BabyBoy2", 0, "Bed1", "SleepingHead", "BunkBed", "BunkBlanket1", nullptr},
        BedCase{"BabyBoy3", 0, "Bed2", "SleepingHead2", "BunkBed", "BunkBlanket2", nullptr},
        BedCase{"BabyGirl1", -1, "Mivel1", "SleepingHead3", "Mivel1", "Blanket1", "Green"},
        BedCase{"BabyGirl3", 0, "Mivel1", "SleepingHead3", "Mivel1", "Blanket1", "Green"},
        BedCase{"BabyBoy2", 0, "Mivel2", "SleepingHead4", "Mivel2", "Blanket2", "Red"},
        BedCase{"BabyGirl2", 0, "Mivel3", "SleepingHead5", "Mivel3", "Blanket3", "Purple"}),
    [](const ::testing::TestParamInfo<BedCase>& i) {
      return std::string(i.param.sleeper) + "_" + i.param.place;
    });
