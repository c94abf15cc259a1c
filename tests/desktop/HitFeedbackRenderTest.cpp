// A strike as the window draws it, through the screenshot path (the scene
// renderer on SDL's software renderer, pixels read back): in the frames
// after the blow the struck enemy flashes toward white, and sparks and blood
// show between the two fighters. Regions, colours and counts, not exact
// pixels: what the effects add is told apart by drawing the same frame
// again without them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "fight/Enemy.h"
#include "fight/EnemyController.h"
#include "fight/LevelCotroller.h"
#include "fight/MainFighter.h"
#include "fixtures/FightFixture.h"
#include "game/screens/EnemyTemplates.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kW = 960, kH = 540;

struct HitFeedbackRender : fight_test::FightFixture {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desktop::SceneRenderer> renderer;

    void SetUp() override {
        FightFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<desktop::SceneRenderer>(sdl, nullptr);  // no labels: only the world matters
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        FightFixture::TearDown();
    }

    std::vector<Uint32> Draw() {
        renderer->Draw(e);
        std::vector<Uint32> px(static_cast<std::size_t>(kW) * kH);
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4), 0) << SDL_GetError();
        return px;
    }
    struct Rgb {
        int r, g, b;
    };
    static Rgb At(const std::vector<Uint32>& px, int x, int y) {
        const Uint32 p = px[static_cast<std::size_t>(y) * kW + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // Window rect (y down) of a world box.
    SDL_Rect Window(float x0, float y0, float x1, float y1) const {
        const SDL_FPoint lo = renderer->WorldToWindow({x0, y0}), hi = renderer->WorldToWindow({x1, y1});
        return {static_cast<int>(lo.x), static_cast<int>(hi.y), static_cast<int>(hi.x - lo.x), static_cast<int>(lo.y - hi.y)};
    }
    static bool Inside(SDL_Rect r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }
};

TEST_F(HitFeedbackRender, AStrikeShowsTheEnemysFlashThenSparksAndBloodBetweenTheFighters) {
    StartLevelWithoutTutorials(2);
    spawner()->enemyNumber = 0;  // nobody else comes
    StepSeconds(LevelCotroller::kStartDelay + 0.1f);
    e.input().screenWidth = kW;
    e.input().screenHeight = kH;
    const float heroX = spawner()->mainFighterParent->position().x;
    engine::GameObject* o = e.Instantiate(game::EnemyTemplates::Enemy, spawner()->leftPool.get());
    o->SetPosition({heroX - 3, 0, 0});
    Enemy* enemy = o->GetComponent<Enemy>();
    enemy->spawn = 0;
    spawner()->leftSpawnEnemies.emplace_back(o);
    Frames(2);
    const int left = spawner()->enemiesToDestory;
    TapLeft();
    ASSERT_TRUE(StepUntil([&] { return spawner()->enemiesToDestory == left - 1; }, 1)) << "the strike";

    // The flash: the enemy's figure drawn again without its overlay; the
    // pixels it brightened, counted over the frames after the blow.
    engine::skeleton::Skeleton* sk = enemy->enemySkeleton->skeleton();
    ASSERT_NE(sk, nullptr);
    int flashed = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        const auto with = Draw();
        const engine::Color overlay = sk->overlay;
        sk->overlay.a = 0;
        const auto without = Draw();
        sk->overlay = overlay;
        const float x = enemy->gameObject().position().x;
        const SDL_Rect body = Window(x - 1.6f, -0.1f, x + 1.6f, 3.4f);
        int n = 0;
        for (int y = std::max(0, body.y); y < std::min(kH, body.y + body.h); ++y)
            for (int px = std::max(0, body.x); px < std::min(kW, body.x + body.w); ++px) {
                const Rgb a = At(with, px, y), b = At(without, px, y);
                n += a.r + a.g + a.b > b.r + b.g + b.b + 90;  // clearly brighter
            }
        flashed = std::max(flashed, n);
    }
    EXPECT_GT(flashed, 400) << "no flash on the struck enemy";

    // The particles: the same frame drawn again with every effect stopped.
    const auto with = Draw();
    std::vector<engine::ParticleSystem*> systems;
    hero()->gameObject().GetComponentsInChildren(systems);
    int live = 0;
    for (engine::ParticleSystem* p : systems) {
        live += p->particleCount();
        p->Clear();
    }
    ASSERT_GT(live, 0);
    const auto without = Draw();
    const float heroNow = spawner()->mainFighterParent->position().x;
    const float enemyNow = enemy->gameObject().position().x;
    const SDL_Rect between = Window(std::min(heroNow, enemyNow) - 3, -0.5f, std::max(heroNow, enemyNow) + 1, 4.5f);
    int changed = 0, inside = 0, spark = 0, blood = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb a = At(with, x, y), b = At(without, x, y);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++changed;
            inside += Inside(between, x, y);
            spark += a.r > 150 && a.g > 100 && a.b < a.g;      // yellow to orange
            blood += a.r > 60 && a.g < a.r / 3 && a.b < a.r / 3;  // red
        }
    EXPECT_GT(spark, 30) << "no sparks";
    EXPECT_GT(blood, 30) << "no blood";
    EXPECT_GE(inside, changed * 95 / 100) << "effects away from the fighters";
    EXPECT_LT(changed, kW * kH / 50) << "a few small quads, not a wash over the frame";
}

}  // namespace
