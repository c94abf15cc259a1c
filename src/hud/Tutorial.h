// The tutorial overlays that the fight shows and hides; only references.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Tutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> firstTutorial1;   ///< first tutorial, step 1
    engine::Ref<engine::GameObject> firstTutorial2;   ///< first tutorial, step 2
    engine::Ref<engine::GameObject> firstTutorial3;   ///< first tutorial, step 3
    engine::Ref<engine::GameObject> secondTutorial1;  ///< double-hit tutorial
    engine::Ref<engine::GameObject> timerTutorial;    ///< survival-countdown tutorial
    engine::Ref<engine::GameObject> bossTutorial;     ///< boss tutorial
};
