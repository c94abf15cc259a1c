// Building the outfit skins from the default skin.
#include "game/outfits/HeroOutfits.h"

#include <vector>

namespace game {
namespace {

using engine::skeleton::Attachment;
using engine::skeleton::AttachmentType;
using engine::skeleton::SkeletonData;
using engine::skeleton::Skin;

// The default skin's attachments of `slot`, recoloured, into `skin`.
void Recolour(const SkeletonData& d, const Skin& base, Skin& skin, const char* slot, const engine::Color& c) {
    const auto* s = d.FindSlot(slot);
    // A skeleton without this slot, or a default skin whose slot list ends before it, is left as
    // it is: nothing is added to the skin.
    if (!s || static_cast<std::size_t>(s->index) >= base.slots.size()) return;
    for (const auto& [name, a] : base.slots[static_cast<std::size_t>(s->index)]) {
        // Goes on from the attachment this skin already holds under the name, if there is one, so
        // earlier changes to it are kept; otherwise it starts from the default skin's.
        Attachment copy = skin.slots[static_cast<std::size_t>(s->index)].count(name)
                              ? skin.slots[static_cast<std::size_t>(s->index)].at(name)
                              : a;
        // The colour is replaced, not multiplied, alpha included.
        copy.color = c;
        skin.slots[static_cast<std::size_t>(s->index)][name] = copy;
    }
}

// The band in its outfit's shape, in the head bone's space like the authored one.
void Shape(Attachment& band, Outfit::Band style) {
    switch (style) {
        case Outfit::Band::plain:
            break;
        case Outfit::Band::wide:
            // The height is set outright while y and width are only nudged, so the wide band is
            // 0.17 high whatever the authored height was.
            band.type = AttachmentType::rect;
            band.y += 0.03f;
            band.width += 0.02f;
            band.height = 0.17f;
            break;
        case Outfit::Band::tails: {
            // The band itself and two tails flying out behind him (he faces +x).
            const float l = band.x - band.width / 2, r = band.x + band.width / 2;
            // The four edges have to be taken here, while x, y, width and height still hold the
            // authored values; they are zeroed below.
            const float b = band.y - band.height / 2, t = band.y + band.height / 2;
            band.type = AttachmentType::mesh;
            // Vertices 0 to 3 are the band's corners, 4 to 6 the first tail, 7 to 9 the second. A
            // band centred on 0,0 and 0.4 by 0.1 has l = -0.2 and b = -0.05, so the tails end at
            // (-0.5, -0.14) and (-0.44, -0.24).
            band.vertices = {{l, b},          {r, b},          {r, t},           {l, t},
                             {l + 0.02f, t - 0.01f}, {l + 0.02f, b + 0.02f}, {l - 0.30f, b - 0.09f},
                             {l + 0.02f, b + 0.05f}, {l + 0.02f, b},         {l - 0.24f, b - 0.19f}};
            // Two triangles fill the band and one each tail; the indices depend on the order of
            // the vertices above.
            band.triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9};
            // The vertices already carry the band's place and size.
            band.x = band.y = band.width = band.height = band.rotation = 0;
            break;
        }
        case Outfit::Band::none:
            // Made transparent rather than left out of the skin: a missing attachment would be
            // taken from the default skin and show the band again.
            band.color.a = 0;
            break;
    }
}

}  // namespace

std::shared_ptr<const SkeletonData> HeroOutfits::Dress(const SkeletonData& hero, const Outfits& outfits) {
    auto d = std::make_shared<SkeletonData>(hero);
    const Skin* base = hero.DefaultSkin();
    if (!base) return d;
    std::vector<Skin> added;
    for (const Outfit& o : outfits.list) {
        Skin skin;
        skin.name = o.id;
        // One entry per slot of the skeleton, needed before Recolour, which indexes this list
        // without checking its size.
        skin.slots.resize(hero.slots.size());
        const std::pair<const std::optional<engine::Color>*, std::vector<const char*>> parts[] = {
            {&o.shirt, {"torso", "upperArmL", "upperArmR"}},
            {&o.pants, {"thighL", "thighR", "shinL", "shinR"}},
            {&o.gloves, {"fistL", "fistR"}},
            {&o.belt, {"belt"}},
            {&o.headband, {"band"}},
        };
        for (const auto& [colour, slots] : parts)
            if (*colour)
                for (const char* slot : slots) Recolour(hero, *base, skin, slot, **colour);
        // Comes after the recolouring so that the shaped band keeps the outfit's headband colour.
        // A plain band without a colour adds nothing to the skin.
        if (o.band != Outfit::Band::plain)
            if (const auto* s = hero.FindSlot("band"))
                for (const auto& [name, a] : base->slots[static_cast<std::size_t>(s->index)]) {
                    auto& slot = skin.slots[static_cast<std::size_t>(s->index)];
                    Attachment band = slot.count(name) ? slot.at(name) : a;
                    Shape(band, o.band);
                    slot[name] = band;
                }
        added.push_back(std::move(skin));
    }
    // The outfits follow the skins the hero already had, in list order. The base pointer looks
    // into hero and not into the copy, so growing this list cannot move it.
    for (Skin& s : added) d->skins.push_back(std::move(s));
    return d;
}

}  // namespace game
