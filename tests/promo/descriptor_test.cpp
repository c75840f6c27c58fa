// Reading the promotion descriptor: versions, the list, the running app's own entry, broken text.
#include "tests/promo/PromoTest.h"

namespace nook::test {
namespace {

// Hands texts straight to the handlers' static parseResponse and compares what comes back, with no
// download and no handler object. Refused text gives a null descriptor and an error line with the
// handler's prefix. Accepted text always gives a version, 0 where none can be read. AppsCount and
// Items can differ in length, because the running app is counted but left out of Items.
class PromoDescriptor : public PromoTest {};

// A version counts when it is a whole number within 32 signed bits, written as a number or as a
// string of digits: "12" reads 12 and -3 stays -3, while 7.5, "12x" and 4294967296, which is 2 to
// the power 32, all read 0.
TEST_F(PromoDescriptor, VersionsAndListsReadAsTheyAreWritten) {
  struct Case {
    const char* json;
    bool accepted;
    int32_t version;
    int32_t count;
    std::vector<std::string> ids;  // of Items, "-" for an entry with no id
  };
  const Case cases[] = {
      {R"({"Version": 7, "AppsList-Android": [{"Id": "a.b"}, {"Id": "c_d"}]})", true, 7, 2, {"a.b", "c_d"}},
      {R"({"Version": "12", "AppsList-Android": []})", true, 12, 0, {}},
      {R"({"AppsList-Android": [{"AppTitle": "x"}]})", true, 0, 1, {"-"}},
      {R"({"Version": "abc"})", true, 0, 0, {}},
      {R"({"Version": 7.5})", true, 0, 0, {}},
      {R"({"Version": 4294967296})", true, 0, 0, {}},
      {R"({"Version": "12x"})", true, 0, 0, {}},
      {R"({"Version": -3, "AppsList-iOS": [{"Id": "ios.only"}]})", true, -3, 0, {}},
      // The running app is counted but never listed; entries of another shape read as having no id.
      {R"({"Version": 2, "AppsList-Android": [{"Id": "org.nookville.game"}, {"Id": 5}, {"Id": "z"}]})", true, 2, 3,
       {"-", "z"}},
      {R"({"Version": 1, "AppsList-Android": 3})", false, 0, 0, {}},
      {R"({"Version": 1, "AppsList-Android": {"Id": "a"}})", false, 0, 0, {}},
      {R"([{"Version": 1}])", false, 0, 0, {}},
      {R"({"Version": 1, "AppsList-Android": [)", false, 0, 0, {}},
      {"", false, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Emptied for each case, so the error line of a refused text is not held against the next one.
    log::clearCaptured();
    CrossPromoDescriptorRef desc = SelfCrossPromotionHandler::parseResponse(c.json);
    ASSERT_EQ(desc != nullptr, c.accepted);
    EXPECT_EQ(log::contains(LogLevel::Error, "SelfCrossPromo: Json parse error"), !c.accepted);
    // A refused text has no descriptor to look into, so the zeros in its row are not compared.
    if (!desc) continue;
    EXPECT_EQ(desc->Version, c.version);
    EXPECT_EQ(desc->AppsCount, c.count);
    std::vector<std::string> ids;
    for (const AppItem& item : desc->Items) ids.push_back(item.Id.value_or("-"));
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(PromoDescriptor, EachHandlerReportsWithItsOwnPrefix) {
  GifCrossPromotionHandler_KQ::parseResponse("not json");
  NativeAdsHandler::parseResponse("not json");
  EXPECT_TRUE(log::contains(LogLevel::Error, "Gif Ads: Json parse error"));
  EXPECT_TRUE(log::contains(LogLevel::Error, "NativeAds: Json parse error"));
}

// The unknown key "x" must be passed over without losing the entry.
TEST_F(PromoDescriptor, EntriesKeepTheirTitleAndAddress) {
  auto desc = GifCrossPromotionHandler_KQ::parseResponse(
      R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Farm", "IconUrl": "http://127.0.0.1/f.gif", "Id": "f", "x": 1}]})");
  ASSERT_TRUE(desc);
  ASSERT_EQ(desc->Items.size(), 1u);
  EXPECT_EQ(desc->Items[0].AppTitle, "Farm");
  EXPECT_EQ(desc->Items[0].IconUrl, "http://127.0.0.1/f.gif");
}

}  // namespace
}  // namespace nook::test
