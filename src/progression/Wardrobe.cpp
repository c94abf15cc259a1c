// The wardrobe's purchases, choices and what the settings store keeps of them.
#include "progression/Wardrobe.h"

#include <algorithm>

#include "fight/GameController.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/UiWrites.h"
#include "progression/ButtonSounds.h"
#include "progression/TimedNotice.h"
#include "progression/UIController.h"

using engine::ui::SetActive;
using engine::ui::SetText;

namespace {

// Empty pieces are dropped: "a,,b," gives a and b, and an empty text gives no ids.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        // With no comma left, find returns npos and the min cuts it to the text's length, so the
        // last id is still taken; `from` then passes the end and the loop stops.
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) out.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

// Split reads this back unchanged as long as no id is empty or contains a comma.
std::string Join(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += (s.empty() ? "" : ",") + id;
    return s;
}

}  // namespace

std::vector<std::string> Wardrobe::Owned(const engine::SettingsStore& store) {
    return Split(store.GetString(kOwnedKey, ""));
}

std::string Wardrobe::Worn(const engine::SettingsStore& store, const std::string& fallback) {
    const std::string worn = store.GetString(kWornKey, "");
    return worn.empty() ? fallback : worn;
}

// For ids a, b with b owned, a stored b is worn; a stored c, or b when it isn't owned, gives a.
std::string Wardrobe::Wearing(const engine::SettingsStore& store, const std::vector<std::string>& ids) {
    if (ids.empty()) return {};
    const std::string worn = Worn(store, ids.front());
    const std::vector<std::string> owned = Owned(store);
    const bool known = std::find(ids.begin(), ids.end(), worn) != ids.end();
    const bool own = worn == ids.front() || std::find(owned.begin(), owned.end(), worn) != owned.end();
    // An outfit taken out of the data, or one never bought (a hand-edited
    // store), is not worn: the first one is.
    return known && own ? worn : ids.front();
}

// The first outfit counts as owned without being in the stored list.
bool Wardrobe::owns(const std::string& id) const {
    return (!outfits.empty() && outfits.front().id == id) || std::find(owned_.begin(), owned_.end(), id) != owned_.end();
}

void Wardrobe::Start() {
    Read();
    Refresh();
}

// Takes both cached members from the store; the ids keep the authored order because Wearing treats
// the first as the default.
void Wardrobe::Read() {
    const engine::SettingsStore& store = engine().services().settings();
    owned_ = Owned(store);
    std::vector<std::string> ids;
    for (const Entry& e : outfits) ids.push_back(e.id);
    worn_ = Wearing(store, ids);
}

void Wardrobe::Refresh() {
    Read();
    if (const GameController* gc = controller.get()) SetText(coinText, gc->incomeCoinsNum);
    for (const Entry& e : outfits) {
        const bool own = owns(e.id), wearing = e.id == worn_;
        // Worn is tested before owned, since the outfit worn is also an owned one.
        SetText(e.caption, wearing ? "WORN" : own ? "WEAR" : "BUY");
        SetText(e.priceText, own ? "OWNED" : std::to_string(e.price) + " coins");
        SetActive(e.wornMark, wearing);
    }
    // An outfit's id doubles as the skin's name. The skin is set only when it is missing or
    // differs, so a refresh leaves figures already dressed alone.
    for (auto& w : wearers)
        if (w && w->skeleton() && (!w->skeleton()->skin() || w->skeleton()->skin()->name != worn_))
            w->skeleton()->SetSkin(worn_);
}

void Wardrobe::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(outfits.size())) return;
    // Ownership is decided on what the store says now, not on the lists from the last refresh.
    Read();
    const Entry& e = outfits[static_cast<std::size_t>(index)];
    if (owns(e.id)) {
        if (ButtonSounds* s = ButtonSounds::instance.get()) s->RegularButtonSound();
        Wear(e.id);
        return;
    }
    // Needed only for buying: an owned outfit can be put on without a controller.
    GameController* gc = controller.get();
    if (!gc) return;
    if (gc->incomeCoinsNum < e.price) {
        if (ButtonSounds* s = ButtonSounds::instance.get()) s->NegativeButtonSound();
        if (std::find(noticesShowing_.begin(), noticesShowing_.end(), e.notice.get()) == noticesShowing_.end())
            StartCoroutine(Notice(e.notice));
        return;
    }
    if (ButtonSounds* s = ButtonSounds::instance.get()) s->UpgradeButtonSound();
    engine::SettingsStore& store = engine().services().settings();
    {
        // The inner scope ends the batch, holding both writes, before Save is called.
        engine::SettingsBatch batch(store);
        // The list was read afresh above, so joining it writes back every earlier purchase with
        // the new id last: "a" becomes "a,b".
        owned_.push_back(e.id);
        store.SetString(kOwnedKey, Join(owned_));
        store.SetString(kWornKey, e.id);
    }
    store.Save();
    gc->incomeCoinsNum -= e.price;
    if (UIController* ui = UIController::instance.get()) ui->ShowCoins(gc->incomeCoinsNum);
    gc->SaveData();
    // Reads the store again, so the card goes from BUY straight to WORN and the figures change
    // skin.
    Refresh();
}

// Makes no ownership check of its own: Choose calls it only for owned outfits, and Wearing would
// fall back to the first for others.
void Wardrobe::Wear(const std::string& id) {
    engine::SettingsStore& store = engine().services().settings();
    store.SetString(kWornKey, id);
    store.Save();
    Refresh();
}

engine::Routine Wardrobe::Notice(engine::Ref<engine::GameObject> info) {
    return progression::TimedNotice(noticesShowing_, std::move(info), kNoticeSeconds);
}
