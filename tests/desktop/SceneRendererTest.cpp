// The scene renderer on SDL's software renderer, without a display: what
// matters of a frame (the image's colour in its place, a label's ink where
// the layout put it, the hero drawn where he stands, trigger outlines only
// in developer mode), not exact pixels. Then the row spans it fills
// one-colour triangles with: each pixel once, one rect a row for a convex
// shape, gaps kept, clipped, and the pixels SDL's triangle filler covers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "paths/BuildPaths.h"
#include "desktop/SceneRenderer.h"
#include "desktop/TriangleSpans.h"
#include "desktop/TtfFontMetrics.h"
#include "platform/BoxTrigger2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGeometry.h"
#include "platform/skeleton/SkeletonGraphic.h"

namespace {

// Renders a small scene into a memory surface and judges it by comparing frames pixel by pixel.
// The fixture builds an engine with a camera, a hero, a coloured box and a label. Its Frame helper
// steps the engine, whose render hook calls the renderer, and reads the target back. Most scene
// tests take one frame with a thing and one without it, then count differing pixels in the window
// rect where it belongs and in the whole window. The span tests at the end need no engine: they
// turn rects back into pixel sets and compare those.
constexpr int kW = 640, kH = 360;  // a third of the UI's reference frame

// SetUp runs before each test and builds everything afresh, so a test may hide the hero or
// recolour the box without affecting the next one. The order in SetUp matters: the surface backs
// the SDL renderer, and that renderer and the font are handed to the scene renderer.
struct SceneRendererTest : ::testing::Test {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::shared_ptr<desktop::TtfFontMetrics> font;
    std::unique_ptr<desktop::SceneRenderer> renderer;
    engine::Engine e;
    // Borrowed pointers to components created in SetUp; the fixture does not delete them.
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::skeleton::SkeletonAnimation* hero = nullptr;

    void SetUp() override {
        // The last argument 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        font = desktop::TtfFontMetrics::Load(build_paths::FontFile());
        e.ui().SetFont(font);
        e.input().screenWidth = kW;
        e.input().screenHeight = kH;
        renderer = std::make_unique<desktop::SceneRenderer>(sdl, font);
        // The hook captures the fixture and uses the renderer on each rendered frame, so no frame
        // may run after TearDown has reset it.
        e.onRender = [this](engine::Engine& eng) { renderer->Draw(eng); };

        engine::GameObject* cam = e.CreateGameObject("Camera");
        // Half the view height: 10 world units fill 360 rows, which gives the 36 pixels a unit
        // that the window positions in the tests rest on.
        cam->AddComponent<engine::Camera>()->orthographicSize = 5;

        engine::GameObject* h = e.CreateGameObject("Hero");
        h->localPosition = {0, -2, 0};
        hero = h->AddComponent<engine::skeleton::SkeletonAnimation>();
        hero->dataPath = "skeletons/hero.json";
        hero->initialAnimation = "idle";
        hero->loop = true;

        engine::GameObject* canvas = e.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* box = e.CreateGameObject("Box", canvas);
        auto* r = box->AddComponent<engine::UiRect>();
        r->anchoredPosition = {-600, 300};  // upper left of the centre
        r->size = {300, 150};
        image = box->AddComponent<engine::Image>();
        image->color = {1, 0, 0, 1};
        engine::GameObject* text = e.CreateGameObject("Label", canvas);
        auto* tr = text->AddComponent<engine::UiRect>();
        // Reference point (960 + 500, 540 - 300) is (1460, 240), so the rect's centre lies near
        // window (487, 280) with y down, and its width of 600 becomes 200 pixels, about x 387 to
        // 587.
        tr->anchoredPosition = {500, -300};  // lower right
        tr->size = {600, 200};
        label = text->AddComponent<engine::Text>();
        label->text = "Fight jq";
        label->fontSize = 90;
        label->color = {1, 1, 1, 1};
    }
    // Takes things down in reverse: the scene renderer holds the SDL renderer, which draws into
    // the surface, so the surface goes last. The null checks matter because googletest also calls
    // TearDown after a failed assertion in SetUp. The main camera is static and would otherwise
    // carry over into the next test.
    void TearDown() override {
        engine::Camera::main.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    // Renders a few frames and returns the last, read back as the host does.
    std::vector<Uint32> Frame() {
        e.RunFrames(3, 1.0f / 60);
        std::vector<Uint32> px(static_cast<std::size_t>(kW) * kH);
        // The check is an EXPECT because ASSERT macros return without a value and cannot be used
        // in a function that returns one. The pitch is kW * 4 bytes, since each ARGB8888 pixel
        // takes four.
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4), 0) << SDL_GetError();
        return px;
    }
    static Uint32 At(const std::vector<Uint32>& px, int x, int y) { return px[static_cast<std::size_t>(y) * kW + x]; }
    // Pixels that differ between two frames inside a window rect (y down).
    static int Differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, SDL_Rect r) {
        int n = 0;
        // The rect is clamped to the window, so callers may pass one that sticks out past an edge
        // without reading beyond the vectors.
        for (int y = std::max(0, r.y); y < std::min(kH, r.y + r.h); ++y)
            for (int x = std::max(0, r.x); x < std::min(kW, r.x + r.w); ++x) n += At(a, x, y) != At(b, x, y);
        return n;
    }
};

TEST_F(SceneRendererTest, FillsAnImageWithItsColourWhereTheCanvasPlacesIt) {
    const auto px = Frame();
    // Reference centre (960 - 600, 540 + 300) is (120, 280) pixels up, (120, 80) down.
    EXPECT_EQ(At(px, 120, 80), 0xFFFF0000u);
    // Half the box is 50 x 25 pixels, so this point lies 5 pixels inside the left and top edges,
    // and the two checks after it lie 5 pixels outside the bottom and right edges.
    EXPECT_EQ(At(px, 120 - 45, 80 - 20), 0xFFFF0000u);  // inside its 100 x 50 pixels
    EXPECT_NE(At(px, 120, 80 + 30), 0xFFFF0000u);       // just below it
    EXPECT_NE(At(px, 120 + 55, 80), 0xFFFF0000u);       // just right of it
}

TEST_F(SceneRendererTest, DrawsALabelsInkInsideItsLaidOutBounds) {
    hero->gameObject().SetActive(false);  // it moves between frames
    const auto withText = Frame();
    // Only the label's text changes between the two frames, so every pixel that differs belongs to
    // its ink.
    label->text = "";
    const auto without = Frame();

    // The label's ink bounds, from its frame to window pixels.
    const engine::Rect b = [&] {
        // The text is put back before measuring, because the bounds asked for must be those of the
        // text in the first frame.
        label->text = "Fight jq";
        return label->bounds();
    }();
    // Read from right to left: the label's own space to the canvas, then the canvas to the screen.
    const engine::Affine2 m = *e.ui().canvases()[0]->canvasToScreen() *
                              engine::UiRect::Resolve(label->gameObject()).toCanvas;
    const engine::Vec3 lo = m.Apply({b.x, b.y}), hi = m.Apply({b.x + b.w, b.y + b.h});
    // Screen y runs upwards here and window y downwards, so the upper edge hi.y becomes the rect's
    // top row, kH - hi.y.
    const SDL_Rect ink{static_cast<int>(lo.x), kH - static_cast<int>(hi.y), static_cast<int>(hi.x - lo.x) + 1,
                       static_cast<int>(hi.y - lo.y) + 1};
    ASSERT_GT(ink.w, 30);
    const int inside = Differing(withText, without, ink);
    EXPECT_GT(inside, ink.w * ink.h / 5) << "too little ink where the label is";
    const SDL_Rect whole{0, 0, kW, kH};
    // A pixel of slack around the box for the software renderer's edges.
    const SDL_Rect slack{ink.x - 2, ink.y - 2, ink.w + 4, ink.h + 4};
    // Equal counts for the whole window and for the box with its slack mean that no pixel outside
    // the box differs.
    EXPECT_EQ(Differing(withText, without, whole), Differing(withText, without, slack)) << "ink outside the label";
    // White text: its brightest pixel is white.
    Uint32 brightest = 0;
    // The lowest byte of an ARGB pixel is blue, which is enough to judge white text. At does no
    // range check, so the ink box has to lie inside the window.
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x) brightest = std::max(brightest, At(withText, x, y) & 0xFFu);
    EXPECT_GE(brightest, 250u);
}

TEST_F(SceneRendererTest, DrawsTheHerosSkeletonWhereHeStands) {
    const auto withHero = Frame();
    hero->gameObject().SetActive(false);
    const auto without = Frame();

    ASSERT_NE(hero->skeleton(), nullptr);
    // The bounds are read after the hero is hidden, so the test counts on the skeleton still
    // holding the pose of the last frame that showed him.
    const engine::Rect b = engine::skeleton::SkeletonGeometry::Bounds(*hero->skeleton());
    ASSERT_GT(b.w, 0);
    // 36 pixels a unit, the hero's origin at world (0, -2): window (320, 252).
    const float ppu = kH / 10.0f;
    // Skeleton y runs upwards, so the top row comes from b.y + b.h. The 2 pixels taken off and the
    // 4 added leave room for truncation and for edge pixels.
    const SDL_Rect body{static_cast<int>(320 + b.x * ppu) - 2, static_cast<int>(252 - (b.y + b.h) * ppu) - 2,
                        static_cast<int>(b.w * ppu) + 4, static_cast<int>(b.h * ppu) + 4};
    const int drawn = Differing(withHero, without, body);
    // A figure does not fill its bounding box, so a tenth of the box is enough to show that he is
    // there.
    EXPECT_GT(drawn, body.w * body.h / 10) << "the hero is not drawn where he stands";
    EXPECT_EQ(Differing(withHero, without, {0, 0, kW, kH}), drawn) << "hero pixels away from the hero";
}

TEST_F(SceneRendererTest, OutlinesTriggersOnlyInDeveloperMode) {
    engine::GameObject* zone = e.CreateGameObject("Zone");
    zone->localPosition = {-6, 2, 0};
    zone->AddComponent<engine::BoxTrigger2D>()->size = {2, 2};
    hero->gameObject().SetActive(false);
    const auto plain = Frame();
    renderer->showTriggers = true;
    const auto dev = Frame();
    // The box spans world x -7..-5, y 1..3: window x 68..140, y 72..144.
    EXPECT_GT(Differing(plain, dev, {66, 70, 8, 76}), 40) << "no left edge";
    // This square keeps 12 pixels away from each side of the box, so a filled trigger would change
    // it and an outline does not.
    EXPECT_EQ(Differing(plain, dev, {80, 84, 48, 48}), 0) << "an outline is not filled";
}

TEST_F(SceneRendererTest, DrawsLiveParticlesAsSmallQuadsAtTheirPlace) {
    hero->gameObject().SetActive(false);
    engine::GameObject* fx = e.CreateGameObject("Blood");
    fx->localPosition = {4, 2, 0};  // window (464, 108)
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    // With no speed the particles stay where they were emitted, and a lifetime of 10 seconds far
    // outlasts the three frames, or 0.05 seconds, that Frame runs.
    ps->startSpeed = {0, 0};
    ps->startSize = {0.5f, 0.5f};  // 18 pixels
    ps->startLifetime = {10, 10};
    ps->startColor = {0, 1, 0, 1};
    // Without a steady rate the burst is the only source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 5}};
    const auto before = Frame();
    ps->Play();
    const auto after = Frame();
    ASSERT_GT(ps->particleCount(), 0);
    EXPECT_EQ(At(after, 464, 108), 0xFF00FF00u);
    // 18 pixels centred on (464, 108) start at (455, 99). Three quarters of that square must
    // change, and the last check allows 2 more pixels on each side but nothing beyond.
    EXPECT_GT(Differing(before, after, {455, 99, 18, 18}), 18 * 18 * 3 / 4);
    EXPECT_EQ(Differing(before, after, {0, 0, kW, kH}), Differing(before, after, {453, 97, 22, 22}));
}

TEST_F(SceneRendererTest, DrawsAUiSkeletonWhereItsRectPlacesIt) {
    hero->gameObject().SetActive(false);
    // The parent is the canvas object that also holds the box, so the figure is placed from the
    // canvas centre and not from the box.
    engine::GameObject* figure = e.CreateGameObject("Figure", image->gameObject().parent());
    auto* r = figure->AddComponent<engine::UiRect>();
    r->anchoredPosition = {600, 200};  // reference (1560, 740): window (520, 113)
    figure->localScale = {60, 60, 1};  // skeleton units to reference pixels
    auto* g = figure->AddComponent<engine::skeleton::SkeletonGraphic>();
    g->dataPath = "skeletons/hero.json";
    g->freeze = true;  // the same pose in both frames
    const auto with = Frame();
    figure->SetActive(false);
    const auto without = Frame();

    ASSERT_NE(g->skeleton(), nullptr);
    const engine::Rect b = engine::skeleton::SkeletonGeometry::Bounds(*g->skeleton());
    // The scale of 60 reference pixels a unit is divided by 3 because the window is a third of the
    // reference frame.
    const float ppu = 60 / 3.0f;  // screen pixels a skeleton unit
    const SDL_Rect body{static_cast<int>(520 + b.x * ppu) - 2, static_cast<int>(113 - (b.y + b.h) * ppu) - 2,
                        static_cast<int>(b.w * ppu) + 4, static_cast<int>(b.h * ppu) + 4};
    const int drawn = Differing(with, without, body);
    EXPECT_GT(drawn, body.w * body.h / 10);
    EXPECT_EQ(Differing(with, without, {0, 0, kW, kH}), drawn);
}

TEST_F(SceneRendererTest, AnUnchangedFrameIsNotDrawnAgainUntilSomethingChangesOrTheWindowLosesIt) {
    hero->gameObject().SetActive(false);  // it moves between frames
    renderer->skipUnchanged = true;
    // Single steps are used here instead of Frame, because drewLastFrame tells about one frame and
    // Frame would run two more after the one of interest.
    e.Step(1.0f / 60);
    EXPECT_TRUE(renderer->drewLastFrame()) << "the first frame";
    e.Step(1.0f / 60);
    EXPECT_FALSE(renderer->drewLastFrame()) << "the same frame again";
    // What the target holds is still that frame.
    EXPECT_EQ(At(Frame(), 120, 80), 0xFFFF0000u);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases run in order on the same scene and their changes add up: the box stays blue from
    // the first case on, which the final check relies on.
    const Case cases[] = {
        {"an image's colour", [&] { image->color = {0, 0, 1, 1}; }},
        {"a label's text", [&] { label->text = "Fight jr"; }},
        {"a figure shown", [&] { hero->gameObject().SetActive(true); }},
        {"the window lost its pixels", [&] { renderer->Invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        e.Step(1.0f / 60);
        EXPECT_TRUE(renderer->drewLastFrame());
        // Hiding the hero again is itself a change, so a frame is run to draw it before the next
        // case. Without that step the case that calls Invalidate would see a redraw caused by the
        // hero.
        hero->gameObject().SetActive(false);
        e.Step(1.0f / 60);
    }
    EXPECT_EQ(At(Frame(), 120, 80), 0xFF0000FFu) << "the last change is what the target shows";
}

TEST_F(SceneRendererTest, LabelsStayRightWhenTheGlyphAtlasGrowsMidFrame) {
    hero->gameObject().SetActive(false);
    const auto alone = Frame();
    // Many large glyphs in a label drawn after the checked one: the atlas
    // grows while the frame is recorded, after the checked label's cells
    // were found.
    engine::GameObject* big = e.CreateGameObject("Big", image->gameObject().parent());
    auto* r = big->AddComponent<engine::UiRect>();
    r->anchoredPosition = {-500, -300};
    r->size = {10, 10};
    auto* t = big->AddComponent<engine::Text>();
    t->color = {0, 0, 0, 0};  // drawn, but leaves no mark
    for (char32_t c = U'A'; c <= U'Z'; ++c) t->text += static_cast<char>(c);
    t->text += "abcdefghijklmnopqrstuvwxyz0123456789";
    t->fontSize = 150;
    // Frame is not used here: it would run three frames and return the last, by which time the
    // atlas has already grown.
    e.Step(1.0f / 60);  // the one frame in which the atlas grows
    std::vector<Uint32> after(alone.size());
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, after.data(), kW * 4), 0) << SDL_GetError();
    // Window x >= 400 holds the checked label and none of the transparent one.
    EXPECT_EQ(Differing(alone, after, {400, 0, kW - 400, kH}), 0) << "the label changed when the atlas grew";
}

using SpanPixels = std::set<std::pair<int, int>>;  // (x, y)

// Turns rects back into the pixels they cover and counts each pixel met again. Rects {0,0,3,1} and
// {2,0,2,1} give pixels 0 to 3 of row 0 and one overlap. The casts drop fractions, so the result
// is exact for rects on whole pixels.
SpanPixels SpanCover(const std::vector<SDL_FRect>& rects, int& overlaps) {
    SpanPixels p;
    overlaps = 0;
    for (const SDL_FRect& r : rects)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) overlaps += !p.insert({x, y}).second;
    return p;
}

// Builds an ellipse as separate triangles, three points each, that meet at the centre. The end
// angle of one segment is computed by the same expression as the start angle of the next, so
// neighbours share their edge exactly.
std::vector<SDL_FPoint> FanPoints(float cx, float cy, float rx, float ry, int segments) {
    std::vector<SDL_FPoint> pts;
    for (int i = 0; i < segments; ++i) {
        const float a0 = 6.2831853f * i / segments, a1 = 6.2831853f * (i + 1) / segments;
        pts.push_back({cx, cy});
        pts.push_back({cx + rx * std::cos(a0), cy + ry * std::sin(a0)});
        pts.push_back({cx + rx * std::cos(a1), cy + ry * std::sin(a1)});
    }
    return pts;
}

TEST(TriangleSpans, CoversEachPixelOnceWithOneRectARowForConvexShapes) {
    struct Case {
        const char* name;
        std::vector<SDL_FPoint> points;
        int rows;          // rects expected (one a row)
        int pixels;        // -1: not checked
    };
    const std::vector<SDL_FPoint> quad = {{10, 30}, {10, 10}, {50, 10}, {10, 30}, {50, 10}, {50, 30}};
    const std::vector<SDL_FPoint> rotated = {{30, 5}, {55, 30}, {30, 55}, {30, 5}, {30, 55}, {5, 30}};
    // The fan reaches from y 27.7 to 52.3. The rows whose middle lies in that range are 28 to 51,
    // which makes 24; the square from y 5 to 55 makes 50 in the same way.
    const Case cases[] = {
        {"an upright quad, two triangles", quad, 20, 40 * 20},
        {"a fan of 24 thin triangles", FanPoints(40, 40, 20, 12.3f, 24), 24, -1},
        {"a rotated square", rotated, 50, -1},
    };
    // One filler serves all cases, so anything wrongly kept from an earlier fill would show in a
    // later one.
    desktop::TriangleSpans spans;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_FRect> rects;
        spans.Fill(c.points.data(), static_cast<int>(c.points.size() / 3), 200, 200, rects);
        int overlaps = 0;
        const SpanPixels p = SpanCover(rects, overlaps);
        EXPECT_EQ(overlaps, 0);
        // Triangles that meet on a row must be joined into one rect: the quad's two triangles give
        // 20 rects, not 40.
        EXPECT_EQ(static_cast<int>(rects.size()), c.rows);
        if (c.pixels >= 0) {
            EXPECT_EQ(static_cast<int>(p.size()), c.pixels);
        }
    }
}

TEST(TriangleSpans, KeepsGapsAndClipsToTheTarget) {
    // Two triangles apart on the same rows, the second half outside the target.
    const std::vector<SDL_FPoint> pts = {{0, 0}, {10, 0}, {0, 10}, {35, 0}, {45, 0}, {35, 10}};
    std::vector<SDL_FRect> rects;
    desktop::TriangleSpans().Fill(pts.data(), 2, 40, 5, rects);
    int overlaps = 0;
    const SpanPixels p = SpanCover(rects, overlaps);
    for (const auto& [x, y] : p) {
        EXPECT_LT(x, 40);
        EXPECT_LT(y, 5);
        EXPECT_FALSE(x >= 10 && x < 35) << "the gap between them is filled at " << x << "," << y;
    }
    // At the middle of the fifth row, y 4.5, the triangles still span x 0 to 5.5 and 35 to 40.5,
    // so both have pixels on each of the five rows.
    EXPECT_EQ(rects.size(), 10u) << "two spans a row over five rows";
}

TEST(TriangleSpans, CoverWhatSdlsTriangleFillerCoversButForEdgePixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    const std::vector<SDL_FPoint> pts = FanPoints(50.3f, 47.6f, 30, 21, 24);
    std::vector<SDL_Vertex> v;
    for (SDL_FPoint p : pts) v.push_back({p, {255, 255, 255, 255}, {0, 0}});
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    // SDL queues draw commands, and the pixels are read straight from the surface below, so the
    // queue must be carried out first.
    SDL_RenderFlush(r);
    SpanPixels sdl;
    // Rows are stepped by the pitch, since a surface row may be longer than its visible pixels.
    // Any blue marks a covered pixel, because the target was cleared to black and the shape is
    // white.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFu) sdl.insert({x, y});
    std::vector<SDL_FRect> rects;
    desktop::TriangleSpans().Fill(pts.data(), static_cast<int>(pts.size() / 3), 100, 100, rects);
    int overlaps = 0;
    const SpanPixels ours = SpanCover(rects, overlaps);
    // Counts pixels covered by one side only, in both directions, so both missing and surplus
    // pixels add to it.
    int differ = 0;
    for (const auto& px : ours) differ += !sdl.count(px);
    for (const auto& px : sdl) differ += !ours.count(px);
    // The shape's area is nearly 2000 pixels. This floor keeps the comparison from passing on an
    // almost empty picture, and the next check then allows fewer than about 100 differing pixels.
    EXPECT_GT(sdl.size(), 1500u);
    EXPECT_LT(differ, static_cast<int>(sdl.size()) / 20) << "more than the edges differ";
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

}  // namespace
