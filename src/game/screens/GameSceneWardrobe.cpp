// The wardrobe: a card for each outfit (the hero wearing it, its name, its
// price or OWNED, and a button that buys, wears or says WORN), the coins,
// the refusal notice of the upgrade screen, back to the map.
#include <memory>
#include <string>

#include "game/screens/GameSceneParts.h"
#include "game/screens/GameSceneUi.h"
#include "platform/UiWrites.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "progression/ChoseLevel.h"
#include "progression/UIController.h"
#include "progression/Wardrobe.h"

namespace game::screens {

using engine::GameObject;
using engine::Ref;

namespace {
constexpr int kColumns = 4;
constexpr engine::Vec2 kCard{380, 360};
constexpr float kFigureScale = 90;  // reference px a skeleton unit: the hero stands about 260 px
}  // namespace

void BuildWardrobe(engine::Engine& e, GameObject* canvas, GameObject* scripts, UIController& screens,
                   const Outfits& outfits, std::shared_ptr<const engine::skeleton::SkeletonData> hero,
                   ScreenButtons& out) {
    const Palette& c = ui::Colors();
    GameObject* screen = ui::Screen(e, "Wardrobe", canvas, c.backdrop);
    auto* w = scripts->AddComponent<Wardrobe>();
    ui::Label(e, "WardrobeTitle", screen, {0, 470}, "WARDROBE", ui::Type().heading)->color = c.accent;
    w->coinText = ui::Counter(e, screen, "Coins", {760, 470}, "COINS");

    Ref<Wardrobe> ref = w;
    const int count = static_cast<int>(outfits.list.size());
    for (int i = 0; i < count; ++i) {
        const Outfit& o = outfits.list[static_cast<std::size_t>(i)];
        const int col = i % kColumns, row = i / kColumns;
        const engine::Vec2 at{-630.0f + 420 * col, 200.0f - 380 * row};
        GameObject* slot = ui::Rect(e, "Outfit", screen, at, kCard);
        Wardrobe::Entry entry;
        entry.id = o.id;
        entry.price = o.price;
        // The frame round the outfit worn, behind the card.
        entry.wornMark = ui::Decal(e, "Worn", slot, {0, 0}, {kCard.x + 14, kCard.y + 14}, c.accent);
        GameObject* card = ui::Panel(e, "Card", slot, {0, 0}, kCard, c.panel);
        ui::Label(e, "Name", card, {0, 140}, o.name, ui::Type().button);
        GameObject* fig = ui::Rect(e, "Figure", card, {-95, -160}, {120, 260});
        fig->localScale = {kFigureScale, kFigureScale, 1};
        auto* g = fig->AddComponent<engine::skeleton::SkeletonGraphic>();
        g->skeletonData = hero;
        g->initialSkinName = o.id;
        g->initialAnimation = "idle";
        g->loop = true;
        entry.priceText = ui::Label(e, "Price", card, {80, 30}, "", ui::Type().caption * 0.85f);
        entry.priceText->color = c.accent;
        engine::Button* b = ui::ButtonAt(e, "ChooseButton", card, {85, -60}, {190, 80}, "BUY");
        entry.caption = b->gameObject().GetComponentInChildren<engine::Text>();
        out.wardrobeChoose.push_back(b);
        // Where the upgrade screen shows its refusal: over the card's top.
        GameObject* info = ui::Decal(e, "NotEnoughCoins", card, {0, 140}, {370, 60}, c.danger);
        ui::Label(e, "Text", info, {0, 0}, "not enough coins", ui::Type().caption);
        info->SetActive(false);
        entry.notice = info;
        w->outfits.push_back(entry);
        // The card's button plays its own sound (a purchase, a choice or a refusal).
        ui::OnPress(b, [ref, i] { if (ref) ref->Choose(i); }, false);
    }

    out.wardrobeBack = ui::ButtonAt(e, "BackButton", screen, {-800, -440}, {240, 110}, "MAP");
    Ref<UIController> uiRef = &screens;
    ui::OnPress(out.wardrobeBack.get(), [uiRef] { if (uiRef) uiRef->BackToMap(); });

    // On the map, under its coins: what coins buy besides upgrades.
    out.mapWardrobe = ui::ButtonAt(e, "WardrobeButton", screens.chooseLevel.get(), {760, 390}, {320, 60}, "WARDROBE");
    Ref<GameObject> screenRef = screen;
    ui::OnPress(out.mapWardrobe.get(), [uiRef, screenRef, ref] {
        if (!uiRef) return;
        engine::ui::SetActive(uiRef->chooseLevel, false);
        engine::ui::SetActive(screenRef, true);
        if (ref) ref->Refresh();
    });
    screen->SetActive(false);
    screens.wardrobe = screen;
    screens.wardrobeScript = w;
}

}  // namespace game::screens
