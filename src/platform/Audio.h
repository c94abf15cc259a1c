// Placeholder: audio model (being written).
#pragma once
namespace engine {
class AudioSystem {
public:
    void Advance(float) {}
};
}  // namespace engine
