// Bends a text label's glyph quads along a curve: each visible glyph is
// lifted by the curve's height at its place across the label and turned to
// follow the curve's slope. Runs each time the object is enabled.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"
#include "progression/AnimationCurve.h"

namespace Qorvell::Utils {

class CurvedText : public engine::Component {
public:
    engine::Ref<engine::Text> m_TextComponent;  ///< the label on the same object, found in Awake
    AnimationCurve VertexCurve = DefaultCurve();  ///< height over the label's width, 0..1
    float CurveScale = 1;                         ///< multiplies the curve's height

    // Two arches, flat at both ends and in the middle.
    static AnimationCurve DefaultCurve();
    static AnimationCurve CopyAnimationCurve(const AnimationCurve& curve) { return curve; }

    void Awake() override;
    void OnEnable() override { WrapText(); }
    // Re-lays the label's current text along the curve.
    void WrapText();
};

}  // namespace Qorvell::Utils
