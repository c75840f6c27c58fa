// The more-apps list: rows from the static list, in order, without the running app, each opening its
// app's store page; the static list goes once the rows are made.
#include "platform/ui/Text.h"
#include "promo/ItemLoader.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/MoreAppsScrollController.h"
#include "tests/promo/PromoTest.h"

namespace nook::test {
namespace {

// The fixture's list() builds the scene by hand, and each list test then switches it on and steps
// a frame so that the components fill "Content". Rows are read back as children of "Content", by
// index. Taps go through each row's own button and are checked against the addresses in opened().
// Whatever the test wants in the static list has to be passed to list(), because the rows are made
// soon after activation.
class MoreApps : public PromoTest {
 protected:
  // "MoreApps" with the list view and its content; the row template ("Row") is inactive.
  SceneObject* list(const std::vector<ItemElement>* apps) {
    SceneObject* o = engine->createObject("MoreApps");
    // Inactive while it is put together, so that no component starts before the template, the
    // fitter and the list are in place.
    o->setActive(false);
    SceneObject* content = engine->createObject("Content", o);
    content->setSize({600, 0});
    SceneObject* row = engine->createObject("Row", o);
    row->setSize({600, 120});
    row->setActive(false);
    auto* view = row->addComponent<ItemView>();
    view->icon = engine->createObject("Icon", row)->addComponent<Image>();
    view->appName = engine->createObject("Name", row)->addComponent<Text>();
    view->btn = engine->createObject("Get", row)->addComponent<Button>();
    auto* scroll = o->addComponent<MoreAppsScrollController>();
    scroll->_itemPrefab = row->addComponent<Image>();
    scroll->_fitter = ObjectRef(content);
    // A null list means no ItemLoader at all, which is a different case from a loader holding an
    // empty list.
    if (apps) o->addComponent<ItemLoader>()->AndroidApps = *apps;
    o->addComponent<MoreAppsHandler>();
    return o;
  }
  static SpriteRef icon(const std::string& name) {
    auto s = std::make_shared<SpriteAsset>();
    s->name = name;
    return s;
  }
};

TEST_F(MoreApps, EachOtherAppGetsARowInOrderAndTheStaticListGoes) {
  // Four entries give three rows: the one with kOwnId drops out, while the malformed id at the end
  // still gets its row.
  const std::vector<ItemElement> apps = {
      {icon("IconFarm"), "Farm", "org.maker.farm"},
      {icon("IconSelf"), "Us", kOwnId},
      {icon("IconZoo"), "Zoo", "org.maker.zoo"},
      {icon("IconOdd"), "Odd", "bad/id&x=1"},
  };
  SceneObject* o = list(&apps);
  o->setActive(true);
  step();
  SceneObject* content = o->findChild("Content");
  ASSERT_EQ(content->childCount(), 3u);
  auto* scroll = o->getComponent<MoreAppsScrollController>();
  EXPECT_EQ(scroll->_itemCount, 3);
  const char* names[] = {"Farm", "Zoo", "Odd"};
  // Higher than any row, so the first one passes the strict comparison too.
  float lastY = 1e9f;
  for (size_t i = 0; i < 3; ++i) {
    SceneObject* row = content->child(i);
    auto* view = row->getComponent<ItemView>();
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(view->appName->text, names[i]);
    EXPECT_EQ(row->localScale(), glm::vec3(1.0f));
    EXPECT_LT(row->localPosition().y, lastY);  // one under the other
    lastY = row->localPosition().y;
  }
  // Three rows of 120 and the two gaps between them; no gap follows the last row.
  EXPECT_EQ(content->size().y, 3 * 120 + 2 * scroll->spacing);
  EXPECT_EQ(content->child(1)->getComponent<ItemView>()->icon->sprite->name, "IconZoo");

  // Three clicks but two addresses: the id "bad/id&x=1" opens nothing.
  for (size_t i = 0; i < 3; ++i) content->child(i)->getComponent<ItemView>()->btn->click();
  EXPECT_EQ(opened(), (std::vector<std::string>{"https://store.test/store/apps/details?id=org.maker.farm",
                                                "https://store.test/store/apps/details?id=org.maker.zoo"}));

  // The loader is still there after the first frame and goes shortly afterwards; the rows must
  // outlive it.
  EXPECT_NE(o->getComponent<ItemLoader>(), nullptr);
  runFor(0.15);
  EXPECT_EQ(o->getComponent<ItemLoader>(), nullptr);
  EXPECT_EQ(content->childCount(), 3u);
}

TEST_F(MoreApps, WithoutAStaticListTheListStaysEmpty) {
  SceneObject* o = list(nullptr);
  o->setActive(true);
  step();
  EXPECT_EQ(o->findChild("Content")->childCount(), 0u);
  EXPECT_EQ(o->getComponent<MoreAppsScrollController>()->_itemCount, 0);
}

TEST_F(MoreApps, TheMoreGamesMarkerPutsItselfAway) {
  SceneObject* o = engine->createObject("MoreGamesMarker");
  o->addComponent<MoreGamesForCrossPromo_KQ>();
  EXPECT_TRUE(o->activeSelf());
  step();
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace nook::test
