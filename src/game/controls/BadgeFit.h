// Keeps an outlined badge (ui::Badge: its outline and an inner "Box") around
// the ink of some labels that share its parent, with a margin, as their text
// and size change (a tier word appearing, BIG TEXT switched on). It never
// shrinks below its least size.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class BadgeFit : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> labels;  ///< siblings of the badge, centre-anchored
    float margin = 14;                              ///< between the ink and the outline, reference px
    engine::Vec2 minSize{0, 0};

    void LateUpdate() override;
};

}  // namespace game
