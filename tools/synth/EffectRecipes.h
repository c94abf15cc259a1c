// The sound effects: title cues, UI sounds and the fighters' pools of
// punches, shouts, hurt grunts and whooshes. Pool recipes take the variant
// index and `heavy` (the enemy's darker, heavier version).
#pragma once

#include "Clip.h"
#include "RecipeArgs.h"

namespace synth::EffectRecipes {

Clip TitleImpact(const RecipeArgs& a);  ///< low boom with a crack and a short room
Clip TitleRise(const RecipeArgs& a);    ///< noise swoosh sweeping up
Clip TitleChime(const RecipeArgs& a);   ///< bright two-bell chime

Clip UiClick(const RecipeArgs& a);      ///< short crisp tick
Clip UiUpgrade(const RecipeArgs& a);    ///< two blips stepping up a fifth
Clip UiRefused(const RecipeArgs& a);    ///< two low buzzes stepping down

Clip Punch(const RecipeArgs& a);        ///< thump with a pitch drop, noise crack and slap
Clip Attack(const RecipeArgs& a);       ///< short shout ("hah", "hai", "yah")
Clip Damage(const RecipeArgs& a);       ///< hurt grunt ("ugh", "oof", "agh")
Clip Whoosh(const RecipeArgs& a);       ///< band of noise sweeping past

}  // namespace synth::EffectRecipes
