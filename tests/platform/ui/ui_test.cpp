/*
 * Drives the UI with pointer input, frame by frame, and checks what reaches buttons, scroll lists
 * and the draw order. Most tests load a small fixture scene, feed pointer states in canvas units
 * through the Ui fixture, and read the result from a Recorder component that the scene's buttons
 * call. Since each feed is followed by one engine step, a press and its release fall in different
 * frames. Loading a fixture again gives fresh objects, so component pointers have to be fetched
 * anew. Other tests cover image sizes, content errors and nested canvases.
 */
#include <fstream>
#include <glm/gtc/epsilon.hpp>

#include "platform/assets/Assets.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/DrawOrder.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

// Records what buttons and drags deliver to it.
class Recorder : public Component {
 public:
  // Buttons add different amounts in some scenes, so the sum tells which of them was clicked.
  int total = 0;
  std::vector<std::string> seen;
  void Add(int n) {
    total += n;
    seen.push_back("Add " + std::to_string(n));
  }
  void onBeginDrag(const PointerEvent& e) override {
    // Positions are cut to whole numbers to make the entries easy to compare as text.
    seen.push_back("begin " + std::to_string(int(e.position.x)));
  }
  void onDrag(const PointerEvent& e) override { seen.push_back("drag " + std::to_string(int(e.position.x))); }
  void onEndDrag(const PointerEvent& e) override {
    seen.push_back("end " + std::to_string(int(e.position.x)));
  }
  // Registers the method under the name by which button bindings in the content call it.
  static void describe(TypeBuilder<Recorder>& t) { t.op("Add", &Recorder::Add); }
};

// Notes its frame updates in a shared list.
std::vector<std::string> frameLog;
// Writes to a list that outlives the test, so a test that reads it must clear it first.
class Ticker : public Component {
 public:
  void update() override { frameLog.push_back("update " + std::to_string(Time::frameCount())); }
};

// Turns gestures into single-frame pointer states, each followed by a step. The component types
// and the content directory are set up before the base SetUp starts the engine.
class Ui : public EngineTest {
 protected:
  void SetUp() override {
    TypeRegistry::instance().add<Recorder>("Recorder");
    TypeRegistry::instance().add<Ticker>("Ticker");
    options.contentDir = fixturePath("content");
    EngineTest::SetUp();
  }
  UiSystem& ui() { return *engine->system<UiSystem>(); }
  // A press is both held and newly pressed; later moves are just held.
  void press(glm::vec2 p) { feed(true, true, false, p); }
  void moveTo(glm::vec2 p) { feed(true, false, false, p); }
  // On release the pointer is no longer held, but its position still counts, as it decides whether
  // a button is clicked.
  void release(glm::vec2 p) { feed(false, false, true, p); }
  void tap(glm::vec2 p) {
    press(p);
    release(p);
  }
  // Hands over one pointer state and runs the frame that handles it. Feeding without a step would
  // leave the state unhandled.
  void feed(bool held, bool pressed, bool released, glm::vec2 p) {
    ui().feedPointer({held, pressed, released, p});
    step();
  }
  // Drags from `from` to `to` in `steps` frames.
  void drag(glm::vec2 from, glm::vec2 to, int steps) {
    press(from);
    // The moves are evenly spaced and the last lands exactly on the target: from 0 to 500 in 10
    // steps they come at 50, 100 and so on up to 500.
    for (int i = 1; i <= steps; ++i) moveTo(glm::mix(from, to, float(i) / float(steps)));
    release(to);
  }
  Recorder& rec(const std::string& name) { return *obj(name).getComponent<Recorder>(); }
  float contentX() { return obj("Content").localPosition().x; }
};

}  // namespace

TEST_F(Ui, ARootCanvasTurnsCanvasUnitsIntoWorldUnits) {
  loadFixture("ui/Buttons");
  EXPECT_FLOAT_EQ(obj("Canvas").localScale().x, 1.0f / 108.0f);
  // The button sits at 300 canvas units, which is about 2.78 world units.
  EXPECT_NEAR(obj("Play").position().x, 300.0f / 108.0f, 1e-5f);
}

TEST_F(Ui, AButtonClicksOnlyWhenReleasedOverItWhileInteractable) {
  // Play is 200 × 100 around (300, 0), so it reaches from 200 to 400 across and from -50 to 50
  // upwards. That puts (350, 40) inside and (450, 0) outside.
  struct Case {
    const char* what;
    glm::vec2 down, up;
    bool interactable, enabled;
    int clicks;
  } cases[] = {
      {"press and release over it", {300, 0}, {350, 40}, true, true, 1},
      {"over its child label", {220, 20}, {300, 0}, true, true, 1},
      {"released outside", {300, 0}, {450, 0}, true, true, 0},
      {"pressed outside", {450, 0}, {300, 0}, true, true, 0},
      {"not interactable", {300, 0}, {300, 0}, false, true, 0},
      {"disabled", {300, 0}, {300, 0}, true, false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloaded for each case, which puts the total back to zero and undoes the switches set on the
    // button.
    loadFixture("ui/Buttons");
    auto* b = obj("Play").getComponent<Button>();
    b->interactable = c.interactable;
    b->setEnabled(c.enabled);
    press(c.down);
    moveTo((c.down + c.up) * 0.5f);
    release(c.up);
    // One click on Play adds 5 through its binding in the content.
    EXPECT_EQ(rec("Recorder").total, 5 * c.clicks);
  }
}

TEST_F(Ui, ListenersFromCodeRunAfterBindingsAndCanAllBeRemoved) {
  loadFixture("ui/Buttons");
  auto* b = obj("Play").getComponent<Button>();
  std::vector<std::string> order;
  // The listener notes the total at the moment it runs. "code 5" therefore proves that the
  // content's binding had already added its 5.
  b->addListener([&] { order.push_back("code " + std::to_string(rec("Recorder").total)); });
  // One binding from the content plus the listener just added.
  EXPECT_EQ(b->listenerCount(), 2u);
  tap({300, 0});
  EXPECT_EQ(order, std::vector<std::string>{"code 5"});

  b->removeAllListeners();
  // The binding from the content is removed too, which is why the total stays at 5 after the next
  // tap.
  EXPECT_EQ(b->listenerCount(), 0u);
  tap({300, 0});
  EXPECT_EQ(rec("Recorder").total, 5);
  EXPECT_EQ(order.size(), 1u);

  int only = 0;
  int id = b->addListener([&] { ++only; });
  tap({300, 0});
  EXPECT_EQ(only, 1);
  EXPECT_TRUE(b->removeListener(id));
  tap({300, 0});
  EXPECT_EQ(only, 1);

  // A listener owned by a component goes with it.
  auto* owner = obj("Recorder").addComponent<Recorder>();
  // Passing the component as owner ties the listener to its lifetime, so nobody has to keep the
  // id.
  b->addListener([&] { ++only; }, owner);
  owner->destroy();
  step();
  EXPECT_EQ(b->listenerCount(), 0u);
  tap({300, 0});
  EXPECT_EQ(only, 1);
}

TEST_F(Ui, TheTopmostHitTargetTakesThePress) {
  // Cover and Under overlap at (-300, 0). Each case changes whether the cover catches the pointer
  // and whether the button's own canvas raises it.
  struct Case {
    const char* what;
    bool coverCatches, liftUnder;
    int underClicks;
  } cases[] = {
      {"the later sibling covers the button", true, false, 0},
      {"a cover that is no hit target lets it through", false, false, 1},
      {"a canvas sorting order lifts the button above it", true, true, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    loadFixture("ui/Buttons");
    obj("Cover").getComponent<Image>()->raycastTarget = c.coverCatches;
    // The canvas on the button lifts it only while enabled.
    obj("Under").getComponent<Canvas>()->setEnabled(c.liftUnder);
    // The cover is expected just when it catches and the button is not lifted; in the other cases
    // the button is hit.
    EXPECT_EQ(ui().hitTest({-300, 0}), c.coverCatches && !c.liftUnder ? &obj("Cover") : &obj("Under"));
    tap({-300, 0});
    EXPECT_EQ(rec("Recorder").total, c.underClicks);
  }
}

TEST_F(Ui, ClicksComeBeforeTheFrameUpdate) {
  loadFixture("ui/Buttons");
  obj("Recorder").addComponent<Ticker>();
  obj("Play").getComponent<Button>()->addListener(
      [] { frameLog.push_back("click " + std::to_string(Time::frameCount())); });
  press({300, 0});
  // The frame of the press logged an update as well, and it must not be counted.
  frameLog.clear();
  release({300, 0});
  // Both entries must carry this number: the click is delivered in the same frame as the update,
  // and before it.
  uint64_t f = engine->time().frameCount;
  EXPECT_EQ(frameLog,
            (std::vector<std::string>{"click " + std::to_string(f), "update " + std::to_string(f)}));
}

TEST_F(Ui, HitRectsFollowScaleAndRotation) {
  loadFixture("ui/Buttons");
  auto& play = obj("Play");  // 200 x 100 at (300, 0)
  // This point is 90 across and 45 up from the centre, within the half size of 100 by 50.
  EXPECT_EQ(ui().hitTest({390, 45}), &play);
  play.setLocalEulerAngles({0, 0, 90});  // now 100 wide, 200 tall
  // After the quarter turn the half size is 50 by 100, so 90 across is outside, while the 40
  // across and 95 up of the next point are inside.
  EXPECT_EQ(ui().hitTest({390, 45}), nullptr);
  EXPECT_EQ(ui().hitTest({340, 95}), &play);
  play.setLocalScale(glm::vec3(0.0f));  // popped away
  // At scale zero the rectangle has no area, and even its centre is not hit.
  EXPECT_EQ(ui().hitTest({300, 0}), nullptr);
  // Restored, so that the miss below is due to the inactive object and not to the scale.
  play.setLocalScale(glm::vec3(1.0f));
  play.setActive(false);
  EXPECT_EQ(ui().hitTest({300, 0}), nullptr);
}

TEST_F(Ui, ADragMovesTheContentAndIsNoClick) {
  loadFixture("ui/List");
  // Without this the content could glide on after the release and the positions below would not be
  // exact.
  obj("List").getComponent<ScrollRect>()->inertia = false;
  auto& r = rec("List");
  press({0, 0});
  moveTo({-5, 0});  // under the threshold: nothing yet
  EXPECT_TRUE(r.seen.empty());
  // This move crosses the threshold, so the begin and the first drag event both arrive in this
  // frame, at -20.
  moveTo({-20, 0});
  moveTo({-220, 30});
  release({-220, 30});
  // The content starts at 600. The pointer went from -20, where the drag began, to -220, so the
  // content moves by -200; the first 20 units are not made up.
  EXPECT_FLOAT_EQ(contentX(), 400.0f);                      // moved with the pointer since the drag began
  EXPECT_FLOAT_EQ(obj("Content").localPosition().y, 0.0f);  // not a vertical list
  EXPECT_EQ(r.seen, (std::vector<std::string>{"begin -20", "drag -20", "drag -220", "end -220"}));
  EXPECT_EQ(r.total, 0);  // the item's button was not clicked

  tap({-200, 0});  // a tap on the item (now at -200) clicks it
  EXPECT_EQ(r.total, 1);
}

TEST_F(Ui, ADragStopsAtTheContentsEnds) {
  // The content starts at 600 and may go down to -600. Each drag has 10 steps, and the first one
  // merely starts it: -700 begins at -70, which leaves -630 of travel, and 600 - 630 = -30. For
  // -3000 the travel of -2700 would end at -2100 and is stopped at -600.
  struct Case {
    const char* what;
    float by;
    float x;
  } cases[] = {
      {"towards the start: the first edge stays at the viewport's", 500, 600},
      {"past the end: the last edge stops at the viewport's", -3000, -600},
      {"inside the range (it follows from the first step past the threshold)", -700, -30},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    loadFixture("ui/List");
    obj("List").getComponent<ScrollRect>()->inertia = false;
    drag({0, 0}, {c.by, 0}, 10);
    EXPECT_FLOAT_EQ(contentX(), c.x);
  }
}

TEST_F(Ui, AReleasedListGlidesOnAndSlowsDown) {
  loadFixture("ui/List");
  auto* list = obj("List").getComponent<ScrollRect>();
  drag({200, 0}, {-100, 0}, 6);  // a quick flick to the left
  // Read after the frame of the release, so movement seen from here on comes from the glide and
  // not from the pointer.
  float atRelease = contentX();
  EXPECT_LT(list->velocity.x, -1000.0f);
  step(5);
  EXPECT_LT(contentX(), atRelease);  // still gliding
  // The list moves left, so its velocity is negative and the sign is turned to compare speeds.
  float speed = -list->velocity.x;
  step(10);
  EXPECT_LT(-list->velocity.x, speed);  // slowing down
  runFor(6.0);
  // The glide comes to a full stop at exactly zero instead of shrinking without end.
  EXPECT_EQ(list->velocity, glm::vec2(0.0f));
  EXPECT_GE(contentX(), -600.0f);

  // A touch stops the glide; a list with horizontal scrolling off doesn't move.
  loadFixture("ui/List");
  // The earlier pointer belonged to the scene that was just replaced.
  list = obj("List").getComponent<ScrollRect>();
  drag({200, 0}, {-100, 0}, 6);
  press({0, 0});
  // Taken after the frame that handled the touch; the next five frames pass without a release.
  float held = contentX();
  step(5);
  EXPECT_FLOAT_EQ(contentX(), held);
  release({0, 0});
  list->horizontal = false;
  drag({0, 0}, {-300, 0}, 6);
  step(10);
  EXPECT_FLOAT_EQ(contentX(), held);
}

TEST_F(Ui, SetNativeSizeTakesTheSpritesSize) {
  // The two sizes differ in both directions, so the second case can't pass on what the first left
  // behind.
  struct Case {
    const char* sprite;
    glm::vec2 size;
  } cases[] = {{"Star", {64, 48}}, {"Block", {12, 7}}};
  loadFixture("ui/Buttons");
  auto* img = obj("Play").getComponent<Image>();
  for (auto& c : cases) {
    img->sprite = engine->assets().sprite(c.sprite);
    ASSERT_TRUE(img->sprite) << c.sprite;
    img->setNativeSize();
    EXPECT_EQ(obj("Play").size(), c.size) << c.sprite;
  }
  EXPECT_EQ(engine->assets().sprite("Star"), engine->assets().sprite("Star"));  // loaded once, shared
}

TEST(SpriteSize, TheSvgTagsWidthAndHeightInPixelsAreItsNativeSize) {
  // The expected size. A width of 0 stands for a refused tag, which must yield an error and no
  // size. The accepted cases cover spaces around the equals sign, either kind of quote, a "px"
  // suffix and attributes in either order; 12.6 is rounded to 13.
  struct Case {
    const char* tag;
    int w, h;  // 0: refused
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="140" height="60">)", 140, 60},
      {R"(<svg width = ' 12.6px ' height='7px' viewBox="0 0 1 1">)", 13, 7},
      {"<svg\n  height=\"30\"\n  width=\"20\">", 20, 30},
      {R"(<svg stroke-width="3" width="50" line-height="9" height="40">)", 50, 40},  // not part of another name
      {R"(<svg width="100%" height="40">)", 0, 0},                                  // not in pixels
      {R"(<svg width="." height="40">)", 0, 0},                                     // not a number
      {R"(<svg width="40">)", 0, 0},
      {R"(<svg width="0" height="40">)", 0, 0},
  };
  ScratchDirectory dir;
  for (auto& c : cases) {
    std::string path = dir / "s.svg";
    // The temporary stream is closed at the end of this statement, so the tag is on disk before it
    // is read. The same path is overwritten for each case.
    std::ofstream(path) << c.tag << "<rect/></svg>";
    int w = 0, h = 0;
    std::string error;
    bool ok = Assets::readImageSize(path, w, h, error);
    EXPECT_EQ(ok, c.w > 0) << c.tag << ": " << error;
    if (ok) EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.tag;
    else EXPECT_NE(error.find("s.svg"), std::string::npos) << c.tag;
  }
}

TEST_F(Ui, AMissingSpriteIsReportedWithTheSceneThatAskedForIt) {
  auto r = engine->loader().loadScene("MissingSprite");
  // Asserted first because the next check indexes the list.
  ASSERT_EQ(r.errors.size(), 1u);
  // The path in the message counts from zero: first object, its first child, that child's first
  // component, then the field.
  EXPECT_EQ(r.errors[0],
            "content/scenes/MissingSprite.json: /objects/0/children/0/components/0/sprite: missing sprite "
            "\"NoSuchSprite\" (no content/sprites/**/NoSuchSprite.svg or .png)");
}

TEST_F(Ui, EveryPresentationFieldLoadsFromContent) {
  loadFixture("ui/AllTypes");
  auto* img = obj("Picture").getComponent<Image>();
  EXPECT_EQ(img->sprite->name, "Star");
  EXPECT_NEAR(img->color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_FALSE(img->raycastTarget);
  auto* t = obj("Label").getComponent<Text>();
  EXPECT_EQ(t->alignment, TextAlignment::Right);
  EXPECT_EQ(t->fontSize, 20);
  auto* s = obj("List").getComponent<ScrollRect>();
  EXPECT_FALSE(s->vertical);
  EXPECT_FLOAT_EQ(s->decelerationRate, 0.2f);
  // Starts at 0, so the 2 checked below can't be a leftover; the call must have written it.
  int order = 0;
  EXPECT_TRUE(obj("Canvas").getComponent<Canvas>()->sortingOrderOverride(order));
  EXPECT_EQ(order, 2);

  // Two mistakes in one scene give two errors in the order of the components, so loading carries
  // on after the first. The second argument appears as the source name in front of each message.
  auto bad = engine->loader().loadSceneText(
      R"({"objects": [{"components": [{"type": "Text", "alignment": "middle"}, {"type": "Image", "colour": [1, 1, 1]}]}]})",
      "inline");
  EXPECT_EQ(
      bad.errors,
      (std::vector<std::string>{
          "inline: /objects/0/components/0/alignment: expected an alignment \"left\", \"center\" or \"right\", got \"middle\"",
          "inline: /objects/0/components/1/colour: unknown field \"colour\" on Image"}));
}

TEST_F(Ui, ThePointerOfTheInputSystemDrivesTheUi) {
  // The same path the front end uses: injected input, not a direct feed.
  loadFixture("ui/Buttons");
  auto* input = engine->system<InputSystem>();
  ASSERT_NE(input, nullptr);
  // Each input gets a frame of its own. The release names no position, so the button is clicked at
  // the point last moved to, (320, 10), which is still inside it.
  input->press({300, 0});
  step();
  input->move({320, 10});
  step();
  input->release();
  step();
  EXPECT_EQ(rec("Recorder").total, 5);
}

TEST_F(Ui, AMaskedButtonTakesPressesOnlyInsideItsFrame) {
  // The masked button adds 1 and the one behind it adds 100, so the total shows who took the tap.
  struct Case {
    const char* what;
    glm::vec2 at;
    int total;
  } cases[] = {
      {"inside the frame", {150, 0}, 1},
      {"on the part cut off by the frame: the button behind gets it", {300, 0}, 100},
      {"outside both", {-300, 0}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    loadFixture("ui/Masked");
    tap(c.at);
    EXPECT_EQ(rec("Recorder").total, c.total);
  }
  // A mask switched off clips nothing.
  loadFixture("ui/Masked");
  // The mask is picked by position, as the frame's first component, so the fixture must keep it
  // there.
  obj("Frame").components()[0]->setEnabled(false);
  // The same spot gave 0 while the mask was on.
  tap({-300, 0});
  EXPECT_EQ(rec("Recorder").total, 1);
}

TEST_F(Ui, ANestedCanvasKeepsItsParentsOrderUnlessItHasItsOwn) {
  struct Case {
    const char* name;
    int innerOrder;
    bool overrideSorting;
    int expected;  // the order the inner canvas's child is drawn at
  };
  // An order of 0 with the override off counts as not set, and the parent's 5 applies. A non-zero
  // order stands even without the override, which is needed only to ask for 0 itself.
  const Case cases[] = {{"left at the default", 0, false, 5},
                        {"an order of its own", 2, false, 2},
                        {"0 on purpose", 0, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without the objects of the one before, which have the same names.
    restartEngine();
    SceneObject* outer = engine->createObject("Outer");
    outer->addComponent<Canvas>()->sortingOrder = 5;
    SceneObject* inner = engine->createObject("Inner", outer);
    auto* canvas = inner->addComponent<Canvas>();
    canvas->sortingOrder = c.innerOrder;
    canvas->overrideSorting = c.overrideSorting;
    engine->createObject("Leaf", inner);
    // Belongs to no canvas and must stay at order 0 whatever the canvases do.
    SceneObject* plain = engine->createObject("Plain");
    // -1 matches none of the expected orders, so an object absent from the draw list fails the
    // checks.
    int leafOrder = -1, plainOrder = -1;
    for (auto& e : drawOrder(*engine)) {
      if (e.object->name() == "Leaf") leafOrder = e.sortingOrder;
      if (e.object == plain) plainOrder = e.sortingOrder;
    }
    EXPECT_EQ(leafOrder, c.expected);
    EXPECT_EQ(plainOrder, 0);
  }
}
