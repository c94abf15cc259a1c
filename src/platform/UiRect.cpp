// Rect placement of UI objects down the hierarchy.
#include "UiRect.h"

#include <vector>

#include "Canvas.h"
#include "GameObject.h"

namespace engine {

UiPlacement UiRect::Place(const GameObject& obj, const UiPlacement& parent) {
    // These defaults make an object without a UiRect fill its parent with a centred pivot.
    Vec2 amin{0, 0}, amax{1, 1}, pos, sz, pv{0.5f, 0.5f};
    if (const UiRect* r = obj.GetComponent<UiRect>()) {
        amin = r->anchorMin;
        amax = r->anchorMax;
        pos = r->anchoredPosition;
        sz = r->size;
        pv = r->pivot;
    }
    const Rect& p = parent.rect;
    const float w = (amax.x - amin.x) * p.w + sz.x;
    const float h = (amax.y - amin.y) * p.h + sz.y;
    // For a parent with x = -100 and w = 200, both anchors at 0.5 and an anchored offset of 30,
    // the pivot lands at -100 + 100 + 30 = 30.
    const float px = p.x + (amin.x + (amax.x - amin.x) * pv.x) * p.w + pos.x;
    const float py = p.y + (amin.y + (amax.y - amin.y) * pv.y) * p.h + pos.y;
    const Vec3 lp = obj.localPosition;
    const Affine2 local = Affine2::Compose({px + lp.x, py + lp.y, lp.z}, obj.localRotation, obj.localScale);
    // The rect is relative to the pivot, so rotation and scale act about it: a width of 100 with
    // pivot 0.5 starts at x = -50.
    return {parent.toCanvas * local, {-pv.x * w, -pv.y * h, w, h}};
}

UiPlacement UiRect::Resolve(const GameObject& obj, const Canvas** canvas) {
    // The path from the outermost canvas (or the top ancestor) down to obj.
    // Kept between calls (every label asks at every frame); Place never comes back here.
    thread_local std::vector<const GameObject*> path;
    path.clear();
    const Canvas* root = nullptr;
    std::size_t rootIndex = 0;
    for (const GameObject* o = &obj; o; o = o->parent()) {
        path.push_back(o);
        if (const Canvas* c = o->GetComponent<Canvas>()) {
            root = c;
            rootIndex = path.size() - 1;
        }
    }
    if (canvas) *canvas = root;
    UiPlacement at;
    std::size_t i;
    if (root) {
        at = root->rootPlacement();
        i = rootIndex;
    } else {
        at = Place(*path.back(), UiPlacement{});
        i = path.size() - 1;
    }
    while (i-- > 0) at = Place(*path[i], at);
    return at;
}

}  // namespace engine
