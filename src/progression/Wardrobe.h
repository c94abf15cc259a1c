// The wardrobe screen: the hero's outfits, bought with coins and worn in
// every fight. What a player owns and wears is kept in the settings store
// under keys of its own (kOwnedKey: the ids, comma-separated; kWornKey: one
// id), not in the save record; the coins stay in the save record, and a
// purchase saves as an upgrade does. The first outfit is everyone's.
//
// A purchase stores the outfit (and wears it) before the save that takes the
// coins: a crash between the two leaves the player with the outfit and his
// coins, never with the coins gone and no outfit.
#pragma once

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "platform/skeleton/SkeletonComponent.h"

class GameController;

class Wardrobe : public engine::Component {
public:
    static constexpr const char* kOwnedKey = "wardrobe_owned";
    static constexpr const char* kWornKey = "wardrobe_worn";
    static constexpr float kNoticeSeconds = 2;  ///< the "not enough coins" notice, as on the upgrade screen

    struct Entry {
        std::string id;
        int price = 0;
        engine::Ref<engine::Text> caption;    ///< the button's words: BUY n, WEAR, WORN
        engine::Ref<engine::Text> priceText;  ///< the price, or OWNED
        engine::Ref<engine::GameObject> notice;   ///< "not enough coins"
        engine::Ref<engine::GameObject> wornMark; ///< the frame round the outfit worn
    };
    std::vector<Entry> outfits;  ///< in authored order; the first is everyone's
    engine::Ref<engine::Text> coinText;
    engine::Ref<GameController> controller;  ///< the coins it spends; set by the scene's assembly
    // Figures that show the outfit worn (the title's hero, the upgrade
    // screen's, the wardrobe's own); each changes skin with a choice.
    std::vector<engine::Ref<engine::skeleton::SkeletonComponent>> wearers;

    // What the store says, checked against the outfits there are.
    static std::vector<std::string> Owned(const engine::SettingsStore& store);
    // The worn id; `fallback` (the first outfit) when none is stored.
    static std::string Worn(const engine::SettingsStore& store, const std::string& fallback);
    // The outfit to wear of `ids` (the first is everyone's): the stored one
    // when it is among them and owned, else the first. Empty for no ids.
    static std::string Wearing(const engine::SettingsStore& store, const std::vector<std::string>& ids);

    // Shows the coins, prices, buttons and the outfit worn.
    void Refresh();
    // The card's button: wears an owned outfit, else buys it when the coins reach.
    void Choose(int index);
    bool owns(const std::string& id) const;
    const std::string& worn() const { return worn_; }

    void Start() override;

private:
    engine::Routine Notice(engine::Ref<engine::GameObject> info);
    void Wear(const std::string& id);
    void Read();
    std::vector<std::string> owned_;
    std::string worn_;
    std::vector<const engine::GameObject*> noticesShowing_;
};
