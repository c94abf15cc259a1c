// The colour logger: its palette, its text size, silence in shipped builds
// and the plain developer output.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/QV_Logger.h"

using C = QV_Logger::Colors;

namespace {
// Every entry point once, with and without prefix, context and text.
void CallEveryOverload(QV_Logger::Context ctx) {
    QV_Logger::Log("text", C::Red);
    QV_Logger::Log("", ctx, C::Blue);
    QV_Logger::Log("text", "Banner", ctx);
    QV_Logger::Log("text", "", C::Teal, C::LightBlue, ctx);
    QV_Logger::LogWarning("", C::Yellow);
    QV_Logger::LogWarning("text", ctx, C::Orange);
    QV_Logger::LogWarning("text", "Ad placement Limit", nullptr);
    QV_Logger::LogWarning("text", "Interstitial", C::Orange, C::Yellow, ctx);
    QV_Logger::LogError("text", C::Maroon);
    QV_Logger::LogError("text", nullptr, C::Red);
    QV_Logger::LogError("", "", ctx);
    QV_Logger::LogError("text", "Rewarded", C::Red, C::Maroon, ctx);
    QV_Logger::Logger(QV_Logger::LogType::Log, "", "", C::Black, C::White, ctx);
}

// An empty component, used to pass a component as the context where the other calls pass a game
// object.
struct Speaker : engine::Component {};

// The developer switch is static and so shared by all tests. The destructor turns it off even when
// a test leaves early, which the silence test depends on. It always sets false and doesn't restore
// an earlier value, so scopes must not be nested.
struct DevOutputScope {
    DevOutputScope() { QV_Logger::SetDevOutput(true); }
    ~DevOutputScope() { QV_Logger::SetDevOutput(false); }
};
}  // namespace

TEST(QV_Logger, EnumToColorHexGivesThePaletteString) {
    // The order of the rows matters: a colour's position in the table is also its expected numeric
    // value, from 0 for Aqua_Cyan to 19 for Yellow.
    const std::vector<std::pair<C, const char*>> table = {
        {C::Aqua_Cyan, "#00ffffff"}, {C::Black, "#000000ff"},  {C::Blue, "#0000ffff"},   {C::Brown, "#a52a2aff"},
        {C::DarkBlue, "#0000a0ff"},  {C::Magenta, "#ff00ffff"}, {C::Green, "#008000ff"},  {C::Grey, "#808080ff"},
        {C::LightBlue, "#add8e6ff"}, {C::Lime, "#00ff00ff"},    {C::Maroon, "#800000ff"}, {C::Navy, "#000080ff"},
        {C::Olive, "#808000ff"},     {C::Orange, "#ffa500ff"},  {C::Purple, "#800080ff"}, {C::Red, "#ff0000ff"},
        {C::Silver, "#c0c0c0ff"},    {C::Teal, "#008080ff"},    {C::White, "#ffffffff"},  {C::Yellow, "#ffff00ff"},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto [colour, hex] = table[i];
        // Pins the number behind each colour. Inserting a colour in the middle of the enum would
        // shift the later ones and fail here, even if their hex strings stayed right.
        EXPECT_EQ(static_cast<std::int32_t>(colour), static_cast<std::int32_t>(i)) << hex;
        EXPECT_EQ(EnumToColorHex(colour), hex) << "value " << i;
    }
}

TEST(QV_Logger, EnumToColorHexOfAValueOutsideThePaletteIsWhite) {
    // 20 is the first value past Yellow, and -1 and the int limits check the range at both ends,
    // so the lookup can't simply index by the value.
    for (std::int32_t v : {20, 21, -1, 1000, INT_MIN, INT_MAX})
        EXPECT_EQ(EnumToColorHex(static_cast<C>(v)), "#ffffffff") << v;
}

TEST(QV_Logger, DefaultColoursAndTextSizeAreThoseOfTheKinds) {
    EXPECT_EQ(QV_Logger::TextSize, 25);
    EXPECT_EQ(QV_Logger::LogPrefixColor, C::Teal);
    EXPECT_EQ(QV_Logger::LogTextColor, C::LightBlue);
    EXPECT_EQ(QV_Logger::WarningPrefixColor, C::Orange);
    EXPECT_EQ(QV_Logger::WarningTextColor, C::Yellow);
    EXPECT_EQ(QV_Logger::ErrorPrefixColor, C::Red);
    EXPECT_EQ(QV_Logger::ErrorTextColor, C::Maroon);
}

TEST(QV_Logger, WritesNothingUnlessTheDeveloperOutputIsOn) {
    engine::Engine engine;
    engine::GameObject* placement = engine.CreateGameObject("Rewarded");
    engine::Debug::Clear();
    // The silence checks mean something only with the switch off, so the test stops here if
    // another test left it on.
    ASSERT_FALSE(QV_Logger::DevOutput());
    // Runs once without and once with a context, since every overload has to accept null.
    CallEveryOverload(nullptr);
    CallEveryOverload(placement);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    EXPECT_TRUE(engine::Debug::ErrorLines().empty());
}

TEST(QV_Logger, DeveloperOutputWritesPlainLinesToTheirLogs) {
    engine::Engine engine;
    engine::GameObject* banner = engine.CreateGameObject("BannerHolder");
    auto* component = banner->AddComponent<Speaker>();
    engine::Debug::Clear();
    {
        // The inner block limits how long the output is on: the destructor at its end turns it off
        // before the last call.
        DevOutputScope dev;
        QV_Logger::Log("Ad loaded", "Banner", C::Teal, C::LightBlue);
        QV_Logger::LogWarning("shown 3 of 3 times", "Ad placement Limit", banner);
        // A component as context is reported by the name of the game object it sits on, so this
        // line ends the same way as the banner's.
        QV_Logger::Log("no prefix", component, C::Red);
        QV_Logger::LogError("Load failed", C::Maroon);
    }
    QV_Logger::Log("after", C::Red);  // off again
    // Logs and warnings share one list in call order, while errors go to a list of their own. The
    // colours leave no trace in the text, an absent prefix drops its brackets, and an absent
    // context drops the ending.
    const std::vector<std::string> lines = {
        "QV Log [Banner] Ad loaded",
        "QV Warning [Ad placement Limit] shown 3 of 3 times (on \"BannerHolder\")",
        "QV Log no prefix (on \"BannerHolder\")",
    };
    EXPECT_EQ(engine::Debug::Lines(), lines);
    EXPECT_EQ(engine::Debug::ErrorLines(), std::vector<std::string>{"QV Error Load failed"});
}
