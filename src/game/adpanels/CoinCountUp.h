// A label that counts coins up, from one value to another, once no
// full-screen ad covers it (the player sees the coins arrive).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class CoinCountUp : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    std::string prefix;             ///< before the number ("+")
    std::string suffix;             ///< after it (" coins")
    float seconds = 1.2f;           ///< length of the count
    bool hideAfter = false;         ///< hide the label a while after the count

    static constexpr float kHideDelay = 2.5f;

    // Counts the label from `from` to `to`.
    void Play(int from, int to);

private:
    engine::Routine Count(int from, int to);
    void Show(int value);
};

}  // namespace game
