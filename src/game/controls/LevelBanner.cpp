// Showing the level banner.
#include "game/controls/LevelBanner.h"

#include <string>

#include <algorithm>

#include "fight/GameController.h"
#include "platform/Time.h"
#include "platform/UiRect.h"

namespace game {

void LevelBanner::Update() {
    const GameController* gc = controller.get();
    const engine::GameObject* live = gc ? gc->level.get() : nullptr;
    // A change of level object marks a new start, which is how a restart of the same level is
    // noticed too. The stored pointer is only compared, never followed.
    if (live != level_) {
        level_ = live;
        pending_ = live != nullptr;
        if (!live && banner) banner->SetActive(false);
    }
    // The request stays pending while the loading panel is up, so the show time starts once it has
    // gone.
    if (pending_ && !(loading && loading->activeInHierarchy())) {
        pending_ = false;
        left_ = kShowSeconds;
        const int index = gc->activeLevel - 1;
        if (numberText) numberText->text = "LEVEL " + std::to_string(gc->activeLevel);
        if (nameText && index >= 0 && index < static_cast<int>(gc->levels.size()))
            nameText->text = gc->levels[static_cast<std::size_t>(index)].level.name;
        if (banner) banner->SetActive(true);
        // Fitting comes after both texts are set, since it measures their ink.
        FitToText();
    }
    if (left_ > 0) {
        left_ -= time().deltaTime;
        if (left_ <= 0 && banner) banner->SetActive(false);
    }
}

void LevelBanner::FitToText() {
    if (!banner || !numberText || !nameText) return;
    auto* box = banner->GetComponent<engine::UiRect>();
    auto* numberRect = numberText->gameObject().GetComponent<engine::UiRect>();
    auto* nameRect = nameText->gameObject().GetComponent<engine::UiRect>();
    if (!box || !numberRect || !nameRect) return;
    // Taken once, before the first resize; read later, it would make one long name's width the
    // minimum for all that follow.
    if (builtWidth_ < 0) builtWidth_ = box->size.x;
    constexpr float kEdge = 4;  // the outline's width
    const float nameSize = nameText->fontSize, numberSize = numberText->fontSize;
    const float pad = 0.28f * nameSize, gap = 0.14f * nameSize;
    // Ink, but never less than the font's capitals (and descenders for the
    // name), so the box keeps one height whatever letters a name has.
    const engine::Rect n = numberText->bounds(), m = nameText->bounds();
    // Extents are measured from each label's own position, y up: at size 40 the number reaches at
    // least 14.8 above and below it.
    const float numberTop = std::max(n.y + n.h, 0.37f * numberSize), numberBottom = std::min(n.y, -0.37f * numberSize);
    const float nameTop = std::max(m.y + m.h, 0.45f * nameSize), nameBottom = std::min(m.y, -0.5f * nameSize);
    // From the top: outline, pad, number, gap, name, pad, outline. Capital-height lines at sizes
    // 40 and 50 give 8 + 14 + 29.6 + 7 + 47.5 + 14 = 120.1.
    const float height = 2 * kEdge + pad + (numberTop - numberBottom) + gap + (nameTop - nameBottom) + pad;
    const float width = std::max(builtWidth_, std::max(n.w, m.w) + 2 * (pad + kEdge));
    box->size = {width, height};
    if (engine::GameObject* inner = banner->Find("Box"))
        if (auto* r = inner->GetComponent<engine::UiRect>()) r->size = {width - 2 * kEdge, height - 2 * kEdge};
    // Each line is set in from its own edge of the box, and the gap is what remains between them.
    // In the same example the number sits at 27.25 and the name at -17.05, leaving 12.45 - 5.45 =
    // 7.
    numberRect->anchoredPosition.y = height / 2 - kEdge - pad - numberTop;
    nameRect->anchoredPosition.y = -height / 2 + kEdge + pad - nameBottom;
    numberRect->size.x = nameRect->size.x = width - 2 * kEdge;
}

}  // namespace game
