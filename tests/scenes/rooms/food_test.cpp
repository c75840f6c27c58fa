// Every food ("CanEat") and drink ("Drink") of every shipped room and template is eaten or drunk
// when the finger holds it to a character's mouth: food bites and is then gone, or its remains turn
// into rubbish ("BinItem"); a drink sips, and a glass that can be emptied is empty.
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/DragAndDropVantor.h"
#include "core/characters/NookvilleCharacters.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/kitchen/CoffeeCups_WaterGlass.h"
#include "scenes/sound/SoundManager.h"
#include "tests/support/TestEngine.h"

using namespace nook;
using namespace nook::test;

namespace {

constexpr int kDrinkSound = 15;
// An open spot in every room, where a character stands to be fed.
constexpr glm::vec2 kDiner{150.0f, -150.0f};

class FoodAndDrink : public EngineTest {
 protected:
  InputSystem& input() { return *engine->system<InputSystem>(); }
  static glm::vec2 canvasOf(const SceneObject& o) { return glm::vec2(o.position()) * kCanvasUnitsPerWorldUnit; }
  static glm::vec2 grip(const SceneObject& o) {
    auto* c = o.getComponent<BoxCollider2D>();
    return glm::vec2(o.localToWorld() * glm::vec4(c ? c->offset : glm::vec2(0.0f), 0.0f, 1.0f)) *
           kCanvasUnitsPerWorldUnit;
  }
  DragAndDropVantor& drag() { return *engine->findObjectOfType<DragAndDropVantor>(); }

  // A woman standing in the room, out of the panel; her face is her first child.
  SceneObject& diner() {
    std::string error;
    auto original = engine->loader().templateRoot("Woman1", error);
    EXPECT_TRUE(original) << error;
    SceneObject& w = *engine->instantiate(*original, drag().ItemParent.get());
    w.setPosition(glm::vec3(kDiner / kCanvasUnitsPerWorldUnit, 0.0f));
    w.getComponent<NookvilleCharacters>()->inPanel = false;
    for (auto* c : w.getComponentsInChildren<BoxCollider2D>()) c->isTrigger = false;
    step(2);
    return w;
  }

  std::string soundPlaying() {
    SoundManager* m = SoundManager::Instance().get();
    auto* s = m ? m->gameObject()->getComponent<AudioSource>() : nullptr;
    return s && s->isPlaying() && s->clip ? s->clip->name : std::string("(silence)");
  }
  static std::string objectSound(int index) {
    SoundManager* m = SoundManager::Instance().get();
    const auto& clip = m ? m->*SoundManager::objectSoundField(index) : AudioClipRef();
    return clip ? clip->name : std::string("(none)");
  }

  // Carries the item from where it lies to the diner's mouth and holds it there. Food raw in a pan
  // (its collider off, a button on it) is cooked first with a tap, as a child does.
  void feed(SceneObject& item, SceneObject& face) {
    auto* collider = item.getComponent<BoxCollider2D>();
    if (collider && !collider->enabled() && item.getComponent<Button>()) {
      input().press(grip(item));
      step();
      input().release();
      step(2);
      ASSERT_TRUE(collider->enabled()) << "cooked by a tap";
    }
    const glm::vec2 from = grip(item), to = canvasOf(face);
    input().press(from);
    step(2);
    ASSERT_EQ(drag().draggedObject.get(), &item) << "the finger takes it";
    for (int i = 1; i <= 6; ++i) {
      input().move(from + (to - from) * (static_cast<float>(i) / 6.0f));
      step();
    }
    step(2);
  }

  void expectEaten(SceneObject& food, SceneObject& face) {
    const ObjectRef item(&food);
    feed(food, face);
    ASSERT_TRUE(item);
    auto* bites = food.getComponent<Animator>();
    ASSERT_TRUE(bites) << "its bites are animated";
    EXPECT_TRUE(bites->enabled()) << "it bites";
    runFor(3.0);
    EXPECT_TRUE(!item || item->tag() == "BinItem") << "eaten up, or its remains are rubbish";
    input().release();
    step(2);
  }

  void expectDrunk(SceneObject& drink, SceneObject& face) {
    const ObjectRef item(&drink);
    auto* glass = drink.getComponent<CoffeeCups_WaterGlass>();
    feed(drink, face);
    ASSERT_TRUE(item);
    EXPECT_EQ(soundPlaying(), objectSound(kDrinkSound)) << "it sips";
    if (glass) {
      EXPECT_EQ(drink.getComponent<Image>()->sprite, glass->empty) << "emptied";
    }
    input().release();
    step(2);
  }

  void expectTaken(SceneObject& item, SceneObject& face) {
    SCOPED_TRACE(item.name() + " (" + item.tag() + ")");
    log::clearCaptured();
    if (item.tag() == "CanEat")
      expectEaten(item, face);
    else
      expectDrunk(item, face);
    for (auto& line : log::captured()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
};

std::vector<SceneObject*> foodAndDrinks(Engine& engine) {
  std::vector<SceneObject*> out;
  engine.forEachObject([&](SceneObject& o) {
    if ((o.tag() == "CanEat" || o.tag() == "Drink") && o.activeInHierarchy()) out.push_back(&o);
  });
  return out;
}

TEST_F(FoodAndDrink, EveryRoomsFoodIsEatenAndItsDrinksDrunk) {
  std::set<std::string> tried;
  for (const std::string& room : engine->loader().sceneNames()) {
    ASSERT_TRUE(engine->loadSceneNow(room).empty()) << room;
    step(2);
    const std::vector<SceneObject*> items = foodAndDrinks(*engine);
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(room);
      // A fresh room each time: what was eaten, and where things were moved, does not carry over.
      ASSERT_TRUE(engine->loadSceneNow(room).empty());
      step(2);
      SceneObject& face = *diner().child(0);
      SceneObject& item = *foodAndDrinks(*engine).at(i);
      tried.insert(room + "/" + item.name());  // before it is eaten up
      expectTaken(item, face);
    }
  }
  // The kitchen's fridge and table, the eating room's tray, the playroom's and the beach's glasses.
  for (const char* seen : {"4.Kitchen/Cake", "4.Kitchen/Cheese", "4.Kitchen/Banana", "4.Kitchen/MilkBottle",
                           "8.EatingRoom/Yogurt", "Playroom/Donut", "7.Beach/Glass"})
    EXPECT_TRUE(tried.count(seen)) << seen;
}

TEST_F(FoodAndDrink, EveryTemplatesFoodIsEatenAndItsDrinksDrunk) {
  int tried = 0;
  for (const std::string& name : engine->loader().templateNames()) {
    std::string error;
    auto original = engine->loader().templateRoot(name, error);
    ASSERT_TRUE(original) << name << ": " << error;
    if (original->tag() != "CanEat" && original->tag() != "Drink") continue;
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
    step(2);
    SceneObject& face = *diner().child(0);
    SceneObject& item = *engine->instantiate(*original, drag().ItemParent.get());
    item.setPosition(glm::vec3(glm::vec2(-150.0f, -300.0f) / kCanvasUnitsPerWorldUnit, 0.0f));
    step(2);
    expectTaken(item, face);
    ++tried;
  }
  EXPECT_GE(tried, 1);  // the bread slice
}

// The slice the bread board cuts is eaten, and the board then cuts the next one.
TEST_F(FoodAndDrink, ASliceCutFromTheLoafIsEatenAndTheBoardCutsAnother) {
  ASSERT_TRUE(engine->loadSceneNow("4.Kitchen").empty());
  step(2);
  SceneObject& face = *diner().child(0);
  SceneObject& board = obj("BreadPosition");
  input().press(canvasOf(obj("Loaf")));
  step();
  input().release();
  step();
  ASSERT_EQ(board.childCount(), 1u);
  expectTaken(*board.child(0), face);
  EXPECT_EQ(board.childCount(), 0u);
  input().press(canvasOf(obj("Loaf")));
  step();
  input().release();
  step();
  EXPECT_EQ(board.childCount(), 1u);
}

}  // namespace
