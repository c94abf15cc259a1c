// A rectangle of colour or a named sprite filling its UiRect.
#pragma once

#include <string>

#include "Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  ///< name the renderer looks up; empty draws a plain rectangle of `color`
};

}  // namespace engine
