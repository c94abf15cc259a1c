// Placeholder: touch list (being written).
#pragma once
namespace engine {
class Input {
public:
    void BeginFrame() {}
};
}  // namespace engine
