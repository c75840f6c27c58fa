// Dressing the shipped Playroom's characters with the garments on the clothes rack.
#include "core/characters/NookvilleCharacters.h"
#include "core/characters/PlayerDress.h"
#include "core/characters/PlayerDressController.h"
#include "core/characters/PlayerSittingController.h"
#include "platform/ui/Image.h"
#include "tests/core/PlayroomScene.h"

using namespace nook;
using namespace nook::test;

namespace {

class Dressing : public PlayroomScene {
 protected:
  // With ads off the boat below kRoomSpot is open and seats whoever lands in it, so the
  // characters come down on open floor instead.
  static constexpr glm::vec2 kFloorSpot{230.0f, -250.0f};
  static constexpr glm::vec2 kFarRightSpot{870.0f, -250.0f};  // well away from the rack and the panel
  SceneObject& intoRoom(const std::string& who, glm::vec2 spot = kFloorSpot) {
    drop(at(who), spot);
    runFor(1.5);
    return obj(who);
  }
  NookvilleCharacters& character(const std::string& who) { return *obj(who).getComponent<NookvilleCharacters>(); }
  static std::string spriteOf(const Handle<Image>& i) { return i && i->sprite ? i->sprite->name : std::string(); }
  // The folded garments lying in the room, by tag.
  std::vector<SceneObject*> folded(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (size_t i = 0; i < obj("ItemParent").childCount(); ++i) {
      SceneObject* o = obj("ItemParent").child(i);
      if (o->activeSelf() && o->tag() == tag && o->getComponent<PlayerDress>()) out.push_back(o);
    }
    return out;
  }
};

}  // namespace

TEST_F(Dressing, AFrockOverShirtAndTrousersComesBackAsTwoFoldedGarmentsThatGoOnTogether) {
  intoRoom("Woman1");
  NookvilleCharacters& w = character("Woman1");
  ASSERT_TRUE(NookvilleCharacters::shown(w.frog));

  drop(at("ShirtForWomen"), at("Woman1"), 2);  // the shirt over her frock: the frock comes off
  EXPECT_FALSE(NookvilleCharacters::shown(w.frog));
  EXPECT_TRUE(NookvilleCharacters::shown(w.shirt));
  EXPECT_EQ(spriteOf(w.shirt), "Woman2_ShirtNormal");
  ASSERT_EQ(folded("Frog").size(), 1u);
  SceneObject& frock = *folded("Frog")[0];
  EXPECT_EQ(spriteOf(Handle<Image>(frock.getComponent<Image>())), "Woman1_FrockFolded");
  runFor(1.5);

  drop(canvasOf(frock), at("Woman1"), 2);  // the frock again: shirt and trousers come off together
  EXPECT_TRUE(NookvilleCharacters::shown(w.frog));
  EXPECT_EQ(spriteOf(w.frog), "Woman1_FrockStanding");
  auto shirts = folded("FemaleShirt");
  auto trousers = folded("FemalePant");
  ASSERT_EQ(shirts.size(), 1u);
  ASSERT_EQ(trousers.size(), 1u);
  EXPECT_EQ(shirts[0]->getComponent<PlayerDress>()->mySibling.get(), trousers[0]);
  EXPECT_EQ(trousers[0]->getComponent<PlayerDress>()->mySibling.get(), shirts[0]);
  EXPECT_EQ(spriteOf(Handle<Image>(shirts[0]->getComponent<Image>())), "Woman2_ShirtFolded");
  runFor(1.5);

  drop(canvasOf(*shirts[0]), at("Woman1"), 2);  // the shirt back on: the frock folds, the trousers go too
  EXPECT_FALSE(NookvilleCharacters::shown(w.frog));
  EXPECT_TRUE(NookvilleCharacters::shown(w.pant));
  EXPECT_FALSE(trousers[0]->activeSelf());
  EXPECT_EQ(folded("Frog").size(), 1u);
}

TEST_F(Dressing, ASeatedHoldingWomanPuttingOnAFrockShowsTheSeatedHoldingFrock) {
  intoRoom("Woman1");
  drop(at("ShirtForWomen"), at("Woman1"), 2);  // into shirt and trousers first
  runFor(1.0);
  drop(at("Woman1"), at("Chair"));
  runFor(0.5);
  NookvilleCharacters& w = character("Woman1");
  ASSERT_TRUE(w.isSitting);
  drop(at("Glass"), at("Woman1"), 2);
  ASSERT_TRUE(w.itemPicker->enabled());
  drop(at("Frock"), at("Woman1"), 2);
  EXPECT_TRUE(NookvilleCharacters::shown(w.frog));
  EXPECT_EQ(spriteOf(w.frog), "Woman3_FrockSeatedHolding");
  EXPECT_TRUE(log::contains(LogLevel::Info, "Sitting & Holding"));
}

TEST_F(Dressing, AGarmentOfAnotherKindOrOverACharacterInThePanelChangesNothing) {
  intoRoom("Man1", kFarRightSpot);
  NookvilleCharacters& m = character("Man1");
  const std::string before = spriteOf(m.shirt);
  SceneObject& girls = obj("ShirtForGirls");
  drop(at("ShirtForGirls"), at("Man1"), 2);
  EXPECT_TRUE(girls.activeSelf());
  EXPECT_EQ(spriteOf(m.shirt), before);

  SceneObject& shirt = obj("ShirtForMen");
  drop(at("ShirtForMen"), at("Grandpa1"), 2);  // in the panel
  EXPECT_TRUE(shirt.activeSelf());
}

TEST_F(Dressing, EveryReleaseOfAMatchingGarmentOverACharacterDressesIt) {
  intoRoom("Man1");
  NookvilleCharacters& m = character("Man1");
  // Shirt, trousers, then the folded ones that came off, again and again.
  drop(at("ShirtForMen"), at("Man1"), 2);
  EXPECT_EQ(spriteOf(m.shirt), "Man2_ShirtNormal");
  drop(at("TrousersForMen"), at("Man1"), 2);
  EXPECT_EQ(spriteOf(m.pant), "Man3_PantStanding");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    runFor(1.5);
    auto shirts = folded("MaleShirt");
    ASSERT_FALSE(shirts.empty());
    const std::string next = shirts[0]->getComponent<PlayerDress>()->newWearSimple->name;
    drop(canvasOf(*shirts[0]), at("Man1"), 2);
    EXPECT_EQ(spriteOf(m.shirt), next);
    EXPECT_FALSE(shirts[0]->activeSelf());
  }
}

TEST_F(Dressing, AGrandfatherWearsAMansShirtAndTrousersDrawnToHisFigure) {
  // Men's clothes are drawn for a man, whose figure is taller; on a grandfather (the same tag) the
  // shirt keeps to his shoulders and the trousers to his feet.
  intoRoom("Grandpa1");
  NookvilleCharacters& g = character("Grandpa1");
  SceneObject& body = *obj("Grandpa1").child(1);
  const glm::vec2 perPixel = body.size() / glm::vec2(body.getComponent<Image>()->sprite->width,
                                                      body.getComponent<Image>()->sprite->height);
  const float top = body.size().y / 2.0f, bottom = -top;
  SceneObject& shirt = obj("ShirtForMen");
  SceneObject& trousers = obj("TrousersForMen");
  drop(at("ShirtForMen"), at("Grandpa1"), 2);
  drop(at("TrousersForMen"), at("Grandpa1"), 2);
  EXPECT_FALSE(shirt.activeSelf());
  EXPECT_FALSE(trousers.activeSelf());
  ASSERT_EQ(spriteOf(g.shirt), "Man2_ShirtNormal");
  ASSERT_EQ(spriteOf(g.pant), "Man3_PantStanding");
  struct Worn {
    SceneObject& o;
    bool fromTop;
  } worn[] = {{*g.shirt->gameObject(), true}, {*g.pant->gameObject(), false}};
  for (const Worn& w : worn) {
    SCOPED_TRACE(w.o.name());
    const auto& sprite = w.o.getComponent<Image>()->sprite;
    const glm::vec2 size = glm::vec2(sprite->width, sprite->height) * perPixel;
    EXPECT_EQ(w.o.size(), size) << "drawn at the figure's own scale";
    const float y = w.o.localPosition().y;
    if (w.fromTop)
      EXPECT_NEAR(y + size.y / 2.0f, top, 1e-3f) << "its top on his shoulders' line";
    else
      EXPECT_NEAR(y - size.y / 2.0f, bottom, 1e-3f) << "its hems at his feet";
  }

  // His own shirt back on fits his figure as it did.
  runFor(1.5);
  auto mine = folded("MaleShirt");
  ASSERT_EQ(mine.size(), 1u);
  drop(canvasOf(*mine[0]), at("Grandpa1"), 2);
  EXPECT_EQ(spriteOf(g.shirt), "Grandpa1_ShirtNormal");
  EXPECT_EQ(g.shirt->gameObject()->size(), body.size());
  EXPECT_EQ(g.shirt->gameObject()->localPosition(), glm::vec3(0.0f));
}

namespace {

class Outfits : public PlayroomScene {
 protected:
  void SetUp() override {
    PlayroomScene::SetUp();
    showGroup(1);  // the kids: Boy2 and Girl2 sit and change whole outfits
  }
  PlayerDressController& outfitsOf(const std::string& who) { return *obj(who).getComponent<PlayerDressController>(); }
  static std::string spriteOf(const Handle<Image>& i) { return i && i->sprite ? i->sprite->name : std::string(); }
  SceneObject& childInRoom(const std::string& who) {
    drop(at(who), at("Chair"));
    runFor(0.5);
    return obj(who);
  }
};

}  // namespace

TEST_F(Outfits, Dress10OnAGirlShowsOutfit13StandingAnd2SeatedAndHerOldOneComesOffFolded) {
  childInRoom("Girl2");
  PlayerDressController& g = outfitsOf("Girl2");
  ASSERT_EQ(spriteOf(g.standDress), "Dress5");
  SceneObject& outfit = obj("Dress10");
  drop(at("Dress10"), at("Girl2"), 2);
  EXPECT_FALSE(outfit.activeSelf());
  EXPECT_EQ(g.standDress->sprite, g.dressCollection.at(13));
  EXPECT_EQ(g.SitDress->sprite, g.sitDressCollection.at(2));
  EXPECT_EQ(spriteOf(g.SitDress), "Dress10_Seated");
  SceneObject* old = g._tempDress.get();
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->name(), "Dress5");
  EXPECT_EQ(old->tag(), "GirlDress");
  EXPECT_EQ(old->parent(), &obj("ItemParent"));
}

TEST_F(Outfits, ABoysOutfitOnAGirlStaysWhereItIsAndABoyWearsIt) {
  childInRoom("Girl2");
  SceneObject& outfit = obj("Dress2");
  drop(at("Dress2"), at("Girl2"), 2);
  EXPECT_TRUE(outfit.activeSelf());  // not hers: it stays in the room
  EXPECT_EQ(spriteOf(outfitsOf("Girl2").standDress), "Dress5");

  runFor(1.0);  // it falls to the floor
  EXPECT_GT(at("Dress2").y, -540.0f);
  drop(at("Boy2"), at("Swing1"));
  runFor(0.5);
  drop(at("Dress2"), at("Boy2"), 2);
  PlayerDressController& b = outfitsOf("Boy2");
  EXPECT_EQ(spriteOf(b.standDress), "Dress2");
  EXPECT_EQ(spriteOf(b.SitDress), "Dress2_Seated");  // seated index 2 - 1 (the seated list has no BoyDress)
  EXPECT_TRUE(log::contains(LogLevel::Info, "Sit Dress Index : 1"));
  EXPECT_EQ(b._tempDress->name(), "Dress1");
}
