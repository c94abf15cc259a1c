// The authored ad data: the shipped files load as the game needs them, and
// a fault names the file and the field.
#include <gtest/gtest.h>

#include "ads/AdsData.h"
#include "fixtures/AdsFixture.h"
#include "paths/BuildPaths.h"

namespace ads_test {
namespace {

using Qorvell::AdsSystem::AdsData;

// Loads the shipped ads.json and feeds broken texts to the same loader. AdsData::Load reads a file
// and AdsData::Parse a text, and both fill an AdsData or return false with a message. Placements
// refer to units by name, so the tests also cover that link.
struct AdsDataTest : AdsFixture {};

TEST_F(AdsDataTest, TheShippedFileHoldsOneUnitOfEachTypeAndThePlacementsOfTheScreens) {
    AdsData d;
    std::string error;
    ASSERT_TRUE(AdsData::Load(std::string(build_paths::DataDir()) + "/ads.json", engine.services(), d, error)) << error;
    for (AdType t : {AdType::Interstitial, AdType::RewardedInterstitial, AdType::RewardedVideo, AdType::Banner}) {
        int n = 0;
        // The comparison adds 0 or 1, so a second unit of a type fails as surely as a missing one.
        for (const auto& u : d.adUnits) n += u->adType == t;
        EXPECT_EQ(n, 1) << QV_AdMob_AdUnitId::AdTypeName(t);
    }
    struct Want {
        Location location;
        AdType type;
    } wants[] = {{Location::LevelComplete, AdType::RewardedVideo}, {Location::MainMenu, AdType::RewardedVideo},
                 {Location::Upgrade, AdType::RewardedVideo},       {Location::LevelEnd, AdType::Interstitial},
                 {Location::MainMenu, AdType::Banner}};
    for (const Want& w : wants) {
        bool found = false;
        // Location alone is not enough: MainMenu is wanted twice, for a rewarded video and for a
        // banner. The type comes from the unit the placement is linked to.
        for (const auto& p : d.adPlacements) found = found || (p->location == w.location && p->IsAdTypeMatching(w.type));
        EXPECT_TRUE(found) << Qorvell::AdsSystem::Editable::LocationName(w.location);
    }
    for (const auto& p : d.adPlacements)
        if (p->location == Location::LevelComplete) {
            EXPECT_TRUE(p->reward.doubleReward);
        }
}

TEST_F(AdsDataTest, AFaultNamesTheFileAndTheField) {
    // A valid unit, so the cases that use it can fail only at the fault placed after it.
    const std::string unit = R"({"name":"U","adType":"RewardedVideo","adUnitIdAndroid":"x"})";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"{", "ads.json"},
        {R"({"adUnits":[{"name":"U","adType":"Video","adUnitIdAndroid":"x"}],"adPlacements":[]})",
         "ads.json: adUnits[0].adType: \"Video\" is not one of Interstitial, RewardedInterstitial, RewardedVideo, Banner"},
        {R"({"adUnits":[)" + unit + R"(],"adPlacements":[{"name":"P","uniqueId":"p","adUnit":"V","location":"MainMenu"}]})",
         "ads.json: adPlacements[0].adUnit: no unit is named \"V\""},
        {R"({"adUnits":[)" + unit + R"(],"adPlacements":[{"name":"P","uniqueId":"p","location":"MainMenu",)"
                                    R"("limitConditions":[{"limitType":"MaxNumberInTimeFrame","numOfImpressions":-1}]}]})",
         "ads.json: adPlacements[0].limitConditions[0].numOfImpressions"},
        {R"({"adUnits":[)" + unit + R"(],"adPlacements":[{"name":"P","uniqueId":"p","location":"MainMenu"},)"
                                    R"({"name":"Q","uniqueId":"p","location":"Upgrade"}]})",
         "ads.json: adPlacements[1].uniqueId: \"p\" is another placement's too"},
        {R"({"adUnits":[)" + unit + R"(],"adPlacements":[],"extra":1})", "ads.json: extra"},
    };
    for (const Case& c : cases) {
        AdsData d;
        // A marker value: if Parse wrote into d before finding the fault, the 9 would be gone.
        d.checkAdBtnAvailability = 9;
        std::string error;
        EXPECT_FALSE(AdsData::Parse(c.text, "ads.json", engine.services(), d, error)) << c.text;
        // A substring is enough, so a case can give just the file and field path and leave the
        // rest of the wording open.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(d.checkAdBtnAvailability, 9) << "nothing is used";
    }
}

}  // namespace
}  // namespace ads_test
