// The backdrop builder.
#include "game/scenery/SceneryTemplates.h"

#include "platform/Camera.h"
#include "platform/Prefab.h"
#include "platform/SpriteRenderer.h"
#include "support/BackgroundParalax.h"
#include "support/BackgroundParallax.h"
#include "support/CarMoveForward.h"
#include "support/EndlessPlatformSpawn.h"
#include "support/RandomPropSpawn.h"

namespace game {
namespace {

using engine::GameObject;

// A tile template: a prefab, so the scenery can clone it as it needs more.
GameObject* BuildTile(engine::Engine& e, const SceneryShape& shape, GameObject* parent, int order, const char* name) {
    // The shape is captured by value, so the template can run long after the authored record is
    // gone. `name` is captured as a bare pointer and must outlive it; the callers pass string
    // literals.
    engine::Engine::Template make = [shape, order, name](engine::Engine& eng) {
        GameObject* o = SceneryTemplates::BuildShape(eng, shape, nullptr, order);
        o->name = name;
        return o;
    };
    GameObject* o = e.Instantiate(make, parent);
    // Stores the very template that built this tile, so a clone made from it gets the same shape,
    // order and name.
    o->AddComponent<engine::Prefab>()->source = make;
    return o;
}

// Reads b.loop without a test, so call it only when the backdrop has one.
void BuildLoop(engine::Engine& e, const Backdrop& b, GameObject* stage, engine::Camera* cam) {
    GameObject* loop = e.CreateGameObject("Loop", stage);
    auto* p = loop->AddComponent<BackgroundParallax>();
    p->camera = cam;
    p->parallaxEffect = b.loopParallax;
    // Three lengths side by side: the jump by one length is never seen.
    for (int i = -1; i <= 1; ++i) {
        // With a strip 40 wide at x 0, the copies stand at -40, 0 and 40. Parts are placed from
        // their shape's centre and move along.
        SceneryShape copy = *b.loop;
        copy.at.x += static_cast<float>(i) * b.loop->size.x;
        GameObject* strip = SceneryTemplates::BuildShape(e, copy, loop, SceneryTemplates::kLoopOrder);
        // The middle copy, standing where the strip was authored, serves as the bounds.
        if (i == 0) p->bgBounds = strip;
    }
}

void BuildLayers(engine::Engine& e, const Backdrop& b, GameObject* stage, engine::Camera* cam) {
    GameObject* layers = e.CreateGameObject("Layers", stage);
    auto* p = layers->AddComponent<BackgroundParalax>();
    p->playerCam = cam;
    p->startSensitivity = b.startSensitivity;
    p->endSensitivity = b.endSensitivity;
    const int n = static_cast<int>(b.layers.size());
    for (int k = 0; k < n; ++k) {
        GameObject* root = e.CreateGameObject("Layer" + std::to_string(k), layers);
        // Front first: the last layer is the farthest and draws first.
        const int order = SceneryTemplates::kFarthestLayerOrder + (n - 1 - k);
        // With three layers the orders are -78, -79 and -80 from front to back. Up to 40 layers
        // stay behind the floor's -40; a 41st would put the front one level with it.
        for (const SceneryShape& t : b.layers[static_cast<std::size_t>(k)]) BuildTile(e, t, root, order, "Tile");
        p->backgrounds.push_back(root);
    }
    if (!b.overlay.empty()) {
        // SceneryStage looks this child up by the name "Overlay" to hang it on the camera, so the
        // two must change together.
        GameObject* overlay = e.CreateGameObject("Overlay", stage);
        for (const SceneryShape& s : b.overlay) SceneryTemplates::BuildShape(e, s, overlay, SceneryTemplates::kOverlayOrder);
        p->overlay = overlay;
    }
}

void BuildFloor(engine::Engine& e, const Backdrop& b, GameObject* stage, engine::Camera* cam) {
    GameObject* floor = e.CreateGameObject("Floor", stage);
    auto* p = floor->AddComponent<EndlessPlatformSpawn>();
    p->playerCam = cam;
    for (const SceneryShape& t : b.platforms) p->platforms.push_back(BuildTile(e, t, floor, SceneryTemplates::kFloorOrder, "Platform"));
}

void BuildProps(engine::Engine& e, const Backdrop& b, GameObject* stage) {
    GameObject* props = e.CreateGameObject("Props", stage);
    for (const SceneryProp& prop : b.props) {
        // Each x gets its own object and its own spawn component; only x differs, while y and the
        // parts come from the shared shape.
        for (float x : prop.xs) {
            SceneryShape s = prop.shape;
            s.at.x = x;
            GameObject* o = SceneryTemplates::BuildShape(e, s, props, SceneryTemplates::kPropOrder);
            o->name = "Prop";
            auto* spawn = o->AddComponent<RandomPropSpawn>();
            spawn->layer = prop.layer;
            spawn->minSpawnDistance = prop.minSpawnDistance;
            spawn->spawnProbability = prop.spawnProbability;
        }
    }
}

void BuildCar(engine::Engine& e, const SceneryCar& c, GameObject* stage) {
    GameObject* car = SceneryTemplates::BuildShape(e, c.body, stage, SceneryTemplates::kCarOrder);
    car->name = "Car";
    // Flips the whole tree, wheels and spokes included, because they are children of the car. The
    // speed is passed on unchanged.
    if (c.mirror) car->localScale.x = -1;
    auto* drive = car->AddComponent<CarMoveForward>();
    drive->moveSpeed = c.moveSpeed;
    drive->accelerationTime = c.accelerationTime;
    for (const SceneryShape& w : c.wheels) {
        // One order above the body, and the spoke one above that: -20, -19, -18. As a child of the
        // car the wheel travels with it.
        GameObject* wheel = SceneryTemplates::BuildShape(e, w, car, SceneryTemplates::kCarOrder + 1);
        wheel->name = "Wheel";
        // A light spoke across the hub shows the wheel turning.
        SceneryShape spoke;
        // A wheel 1 by 1 gets a spoke 0.8 by 0.14. Its position stays at zero, the hub, and as the
        // wheel's child it turns with it.
        spoke.size = {w.size.x * 0.8f, w.size.y * 0.14f};
        spoke.color = {0.75f, 0.75f, 0.78f, 1};
        SceneryTemplates::BuildShape(e, spoke, wheel, SceneryTemplates::kCarOrder + 2);
        drive->wheels.push_back(wheel);
    }
}

}  // namespace

GameObject* SceneryTemplates::BuildShape(engine::Engine& e, const SceneryShape& shape, GameObject* parent, int order) {
    GameObject* o = e.CreateGameObject("Shape", parent);
    o->localPosition = {shape.at.x, shape.at.y, 0};
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->shape = shape.ellipse ? engine::SpriteRenderer::Shape::Ellipse : engine::SpriteRenderer::Shape::Box;
    s->size = shape.size;
    s->topWidth = shape.top;
    s->color = shape.color;
    s->bottomColor = shape.bottom;
    s->sortingOrder = order;
    // Parts hang under their shape, so their positions count from its centre, and they share its
    // order, so one number places the whole figure among the scenery.
    for (const SceneryShape& part : shape.parts) BuildShape(e, part, o, order);
    return o;
}

engine::Engine::Template SceneryTemplates::Make(const Backdrop& backdrop) {
    // Holds its own copy of the backdrop, so the template does not depend on the caller's list and
    // can be run again for each level load.
    return [backdrop](engine::Engine& e) {
        // Looked up at each build, not when Make is called, so the scenery follows the camera that
        // is current then.
        engine::Camera* cam = engine::Camera::main.get();
        GameObject* stage = e.CreateGameObject("Scenery");
        // The loop and car tests are required, as their builders read the optional value. Layers
        // and props are built regardless and may be empty holders.
        if (backdrop.loop) BuildLoop(e, backdrop, stage, cam);
        BuildLayers(e, backdrop, stage, cam);
        if (!backdrop.platforms.empty()) BuildFloor(e, backdrop, stage, cam);
        BuildProps(e, backdrop, stage);
        if (backdrop.car) BuildCar(e, *backdrop.car, stage);
        return stage;
    };
}

}  // namespace game
