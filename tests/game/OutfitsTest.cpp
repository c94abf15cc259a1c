// The outfits file: the shipped one reads and dresses the hero (a skin per
// outfit, changing only what it names); each way an outfit can be wrong is
// refused with the file, the outfit and the field named.
#include "game/outfits/Outfits.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/TempFolder.h"
#include "game/outfits/HeroOutfits.h"
#include "paths/BuildPaths.h"
#include "platform/skeleton/SkeletonCache.h"

using game::Outfits;
using testing_support::TempFolder;

namespace {

// Works on the real files: the outfits are loaded, the shipped hero is dressed in them, and every
// listed outfit is compared with its skin in the result. Outfits added to the file later are
// checked without touching this test, as long as there are at least two and the first one is free.
TEST(Outfits, TheShippedOutfitsReadAndEachDressesTheHeroInItsOwnSkin) {
    Outfits o;
    std::string error;
    const std::string data = build_paths::DataDir();
    ASSERT_TRUE(Outfits::Load(data + "/outfits.json", o, error)) << error;
    ASSERT_GE(o.list.size(), 2u);
    EXPECT_EQ(o.list.front().price, 0);
    std::string loadError;
    // The hero's path is relative, so the cache needs its root before TryLoad is called.
    engine::skeleton::SkeletonCache::SetRoot(data);
    const auto hero = engine::skeleton::SkeletonCache::TryLoad("skeletons/hero.json", &loadError);
    ASSERT_TRUE(hero) << loadError;
    const auto dressed = game::HeroOutfits::Dress(*hero, o);
    // Dress adds one skin per outfit to those the hero already has: with one skin of its own and
    // two outfits, three are expected.
    ASSERT_EQ(dressed->skins.size(), hero->skins.size() + o.list.size());
    // A skin's slots are addressed by index, so the two slots are looked up by name once, on the
    // dressed data the skins belong to.
    const int torso = dressed->FindSlot("torso")->index, eye = dressed->FindSlot("eye")->index;
    for (const game::Outfit& outfit : o.list) {
        SCOPED_TRACE(outfit.id);
        const auto* skin = dressed->FindSkin(outfit.id);
        ASSERT_TRUE(skin);
        EXPECT_TRUE(skin->slots[static_cast<std::size_t>(eye)].empty()) << "an outfit never changes the face";
        const auto* shirt = skin->Find(torso, "torso");
        // The skin has a shirt exactly when the outfit names one. This also lets the block below
        // read outfit.shirt, which would otherwise be an empty optional.
        EXPECT_EQ(shirt != nullptr, outfit.shirt.has_value());
        if (shirt) {
            EXPECT_FLOAT_EQ(shirt->color.r, outfit.shirt->r);
        }
    }
    EXPECT_EQ(hero->skins.size(), 1u) << "the shared data is left as read";
}

// Each wrong outfit is placed second, after a good one, so the messages must say outfits[1] and
// cannot get by with naming the first.
TEST(Outfits, EachWrongOutfitIsRefusedWithTheFileTheOutfitAndTheFieldNamed) {
    const std::string first = R"({"id": "classic", "name": "CLASSIC", "price": 0})";
    struct Case {
        const char* what;
        std::string outfits;  // after the first, good one
        const char* named;
    } cases[] = {
        {"no id", R"({"name": "A", "price": 5})", "outfits.json: outfits[1].id: missing field"},
        {"an id twice", R"({"id": "classic", "name": "A", "price": 5})", "outfits[1].id: \"classic\" is used twice"},
        {"an id with capitals", R"({"id": "Red", "name": "A", "price": 5})", "outfits[1].id: \"Red\" must be"},
        {"the default skin's name", R"({"id": "default", "name": "A", "price": 5})", "outfits[1].id: \"default\""},
        {"a price below 0", R"({"id": "a", "name": "A", "price": -1})", "outfits[1].price"},
        {"a colour that is none", R"({"id": "a", "name": "A", "price": 5, "shirt": "red"})",
         "outfits[1].shirt: \"red\" is not a colour"},
        {"an unknown headband", R"({"id": "a", "name": "A", "price": 5, "headband": {"style": "hat"}})",
         "outfits[1].headband.style: \"hat\" is not one of"},
        {"a misspelt field", R"({"id": "a", "name": "A", "price": 5, "shrit": "#ffffff"})", "outfits[1].shrit: unknown field"},
        {"a name too long", R"({"id": "a", "name": "A VERY LONG OUTFIT NAME", "price": 5})", "outfits[1].name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        TempFolder::Write(dir / "outfits.json", "{\"outfits\": [" + first + "," + c.outfits + "]}");
        Outfits o;
        // The list starts with one entry, so a size of 1 after the refusal shows that Load neither
        // emptied it nor added the good first outfit.
        o.list.push_back({});
        std::string error;
        EXPECT_FALSE(Outfits::Load(dir / "outfits.json", o, error));
        // Searched for rather than compared whole, so a case may give just the part of the message
        // that matters.
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(o.list.size(), 1u) << "nothing of a refused file is used";
    }
    // The first outfit is everyone's: it cannot cost anything; and there is room for eight.
    TempFolder dir;
    // The outfit is well formed apart from its price, which would be accepted at any place but the
    // first.
    TempFolder::Write(dir / "outfits.json", R"({"outfits": [{"id": "a", "name": "A", "price": 5}]})");
    Outfits o;
    std::string error;
    EXPECT_FALSE(Outfits::Load(dir / "outfits.json", o, error));
    EXPECT_NE(error.find("outfits[0].price: the first outfit"), std::string::npos) << error;
    std::string nine;
    // Builds nine outfits with ids o0 to o8, a comma before each but the first. Ids differ and
    // prices are 0, so the count is the one thing wrong.
    for (int i = 0; i < 9; ++i) nine += std::string(i ? "," : "") + "{\"id\": \"o" + std::to_string(i) + "\", \"name\": \"O\", \"price\": 0}";
    TempFolder::Write(dir / "outfits.json", "{\"outfits\": [" + nine + "]}");
    EXPECT_FALSE(Outfits::Load(dir / "outfits.json", o, error));
    EXPECT_NE(error.find("expected 1 to 8 outfits, found 9"), std::string::npos) << error;
}

}  // namespace
