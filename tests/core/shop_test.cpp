// Shop characters in the shipped Playroom: the hand table, glasses from the display, snacks eaten
// in parts, "EntryWomen", chairs and the popup's groups.
#include <glm/gtc/epsilon.hpp>

#include "core/characters/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "scenes/sound/SoundManager.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// Items are dropped on the shopkeeper, or on an adult taken out of the panel, and the
// PlayerController's images, poses and sounds are read back. The hand is a pair of images,
// StandPicker and SitPicker, one for each body.
class Shop : public PlayroomScene {
 protected:
  PlayerController& shopper(const std::string& name) { return *obj(name).getComponent<PlayerController>(); }
  PlayerController& keeper() { return shopper("Shopkeeper"); }
  static constexpr glm::vec2 kKeeperChest{280.0f, 150.0f};
  // Gives an empty string while the hand has no sprite, so a comparison fails plainly instead of
  // following a null.
  std::string handSprite(PlayerController& c) {
    return c.StandPicker->sprite ? c.StandPicker->sprite->name : std::string();
  }
  bool seated(SceneObject& o) { return !o.child(0)->activeSelf() && o.child(1)->activeSelf(); }
  // The clip the sound manager plays now, or "" when it is silent.
  std::string soundPlaying() {
    // The clip is tested too, because a source may be playing without one assigned.
    auto* source = SoundManager::Instance()->gameObject()->getComponent<AudioSource>();
    return source->isPlaying() && source->clip ? source->clip->name : std::string();
  }
};

}  // namespace

TEST_F(Shop, TheHandShowsTheSpriteTheTableGivesTheItemsName) {
  struct Case {
    const char* item;
    const char* sprite;
    const char* sound;  // "" for none
  };
  // The sprite cannot be worked out from the item's name: Ticket shows the can, and Bag_3 shows
  // Shop_Bag4. The scene is not reloaded between cases, so each item must replace the sprite of
  // the one before.
  for (const Case& c : {Case{"Can3_4", "Shop_Can1", "Drink"}, Case{"Ticket", "Shop_Can1", "Drink"},
                        Case{"Bag_3", "Shop_Bag4", ""}, Case{"Cash1", "Shop_Cash1", ""},
                        Case{"ChipsPacket", "Shop_ChipsPacket", "Eat"}}) {
    SCOPED_TRACE(c.item);
    SceneObject& item = obj(c.item);
    drop(at(c.item), kKeeperChest, 1);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(handSprite(keeper()), c.sprite);
    EXPECT_EQ(keeper().SitPicker->sprite, keeper().StandPicker->sprite);
    EXPECT_TRUE(keeper().StandPicker->enabled());
    EXPECT_TRUE(keeper().PickingPos->enabled());
    EXPECT_FALSE(keeper().NormalPos->enabled());
    EXPECT_EQ(soundPlaying(), c.sound);
    // Lets the sound end before the next case. Bag_3 expects silence straight after Ticket's
    // "Drink", which would otherwise still be heard.
    runFor(1.5);
  }
}

TEST_F(Shop, AnItemNotInTheTableIsTakenAwayAndTheArmReturnsToNormal) {
  // The cash first puts the arm in the picking pose; without it the return to normal would prove
  // nothing.
  drop(at("Cash1"), kKeeperChest);
  SceneObject& glass = obj("Glass");
  drop(at("Glass"), kKeeperChest);
  EXPECT_FALSE(glass.activeSelf());
  EXPECT_TRUE(keeper().NormalPos->enabled());
  EXPECT_FALSE(keeper().PickingPos->enabled());
}

// One scene runs through the whole test: she refuses the can, tries on glasses, sits, and is
// picked up again. Each part starts from where the last one left her.
TEST_F(Shop, EntryWomenTakesNothingButTriesOnGlassesAndSits) {
  showGroup(2);  // the adults
  drop(at("EntryWomen"), kRoomSpot);
  runFor(1.0);
  PlayerController& woman = shopper("EntryWomen");
  EXPECT_FALSE(woman.inPanel);

  SceneObject& can = obj("Can3_4");
  drop(at("Can3_4"), at("EntryWomen"));
  EXPECT_TRUE(can.activeSelf());
  EXPECT_FALSE(woman.StandPicker->enabled());

  SceneObject& glasses = obj("GLasses2");
  carry(at("GLasses2"), at("EntryWomen") + glm::vec2(0.0f, 60.0f), 2);
  EXPECT_NE(drag().draggedObject.get(), &glasses);  // she took them from the finger
  ASSERT_TRUE(woman.GlassesStand->enabled());
  EXPECT_EQ(woman.GlassesStand->sprite->name, "GLasses2");
  // Both bodies get the glasses, so they stay on when she changes between standing and sitting.
  EXPECT_EQ(woman.GlassesSit->sprite->name, "GLasses2");
  EXPECT_TRUE(glasses.activeSelf());  // not in the hand: back on the display
  // The index is read from her after the glasses are taken, so the test holds whichever display
  // spot was picked.
  const SceneObject& spot = *woman.GlassesPositions.at(static_cast<size_t>(woman.RandPosForGlasses));
  EXPECT_LT(glm::distance(glasses.position(), spot.position()), 0.1f);
  release();
  runFor(1.0);
  auto& body = *glasses.getComponent<Rigidbody2D>();
  // With a gravity scale of 0 the glasses hang at their spot; the wider tolerance after a second
  // allows for a small drift only.
  EXPECT_EQ(body.gravityScale, 0.0f);  // they do not fall off the display
  EXPECT_LT(glm::distance(glasses.position(), spot.position()), 0.5f);

  SceneObject& chair = obj("Chair");
  drop(at("EntryWomen"), at("Chair"));
  runFor(0.5);
  SceneObject& w = obj("EntryWomen");
  EXPECT_TRUE(seated(w));
  EXPECT_EQ(woman.TempChair.get(), &chair);
  // She sits 0.7 units above the chair.
  EXPECT_TRUE(near(w.position(), chair.position() + glm::vec3(0.0f, 0.7f, 0.0f), 1e-2f));
  EXPECT_TRUE(log::contains(LogLevel::Info, "Hello"));

  // The finger is still down here, so getting up and freeing the chair must happen at pick-up, not
  // at release.
  carry(at("EntryWomen"), kRoomSpot);  // picked up again, it gets up
  EXPECT_FALSE(seated(w));
  EXPECT_TRUE(chair.getComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(log::contains(LogLevel::Info, "Exit Chair : Chair"));
  release();
  step(2);
}

TEST_F(Shop, ASnackIsEatenPartByPartOnlyWhileTheHeldObjectCarriesItsTag) {
  // Falling through the shopkeeper with nothing held: not eaten. (Carried round him, not past.)
  SceneObject& sandwich = obj("Sandwich");
  // This is (280, 310), 160 above the chest. The sandwich first rises in its own column and then
  // moves sideways at that height, because touching him while held would get it eaten.
  const glm::vec2 above = kKeeperChest + glm::vec2(0.0f, 160.0f);
  carry(at("Sandwich"), glm::vec2(at("Sandwich").x, above.y));
  slide(glm::vec2(at("Sandwich").x, above.y), above);
  release();
  runFor(0.5);
  // Shows that the sandwich really came down to him; otherwise the checks that it is uneaten would
  // pass without any contact.
  ASSERT_LT(at("Sandwich").y, 150.0f);  // it fell into him
  EXPECT_TRUE(sandwich.activeSelf());
  EXPECT_TRUE(sandwich.getComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(sandwich.getComponent<Animator>()->currentState(), "Still");

  SceneObject& cookie = obj("Cookie");
  carry(at("Cookie"), kKeeperChest, 1);
  // Eating starts during the carry, with the finger still down. The collider goes off at once,
  // while the body is gone a step later, hence the step before that check.
  EXPECT_EQ(cookie.getComponent<Animator>()->currentState(), "Eatable2Parts");
  EXPECT_FALSE(cookie.getComponent<BoxCollider2D>()->enabled());
  step();
  EXPECT_EQ(cookie.getComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(keeper().StandLips->sprite, keeper().Eating);  // chewing
  // The lips go back to normal after a short chew, well before the cookie has disappeared.
  runFor(0.3);
  EXPECT_EQ(keeper().StandLips->sprite, keeper().Normal);
  release();
  runFor(1.0);
  EXPECT_FALSE(cookie.activeSelf());  // eaten up
  EXPECT_EQ(keeper().StandLips->sprite, keeper().Normal);
}

TEST_F(Shop, AnAdultBackInItsGroupStandsAtHeightZeroInTheGroup) {
  showGroup(2);
  SceneObject& man = obj("Man3");
  carry(at("Man3"), kRoomSpot);
  slide(kRoomSpot, kPanelRight);
  release();
  step(3);
  PlayerController& c = shopper("Man3");
  EXPECT_TRUE(c.inPanel);
  EXPECT_EQ(man.parent(), &obj("Adults"));
  EXPECT_FLOAT_EQ(man.localPosition().y, 0.0f);
  // Any x from -386 to 320 will do, as the place along the group is not fixed; the height has to
  // be 0. Both are local to the group.
  EXPECT_GE(man.localPosition().x, -386.0f);
  EXPECT_LE(man.localPosition().x, 320.0f);
  EXPECT_TRUE(man.child(0)->activeSelf());
  EXPECT_FALSE(man.child(1)->activeSelf());

  drop(at("Man3"), kRoomSpot);  // and out again, it takes things
  runFor(1.0);
  // inPanel must be cleared first, since the drop that follows expects him to take the cash.
  EXPECT_FALSE(c.inPanel);
  drop(at("Cash2"), at("Man3"));
  EXPECT_EQ(handSprite(c), "Shop_Cash2");
}
