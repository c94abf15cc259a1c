// Placeholder: UI system (being written).
#pragma once
namespace engine {
class Engine;
class UiSystem {
public:
    explicit UiSystem(Engine& e) : engine_(e) {}
    void ProcessInput() {}
private:
    Engine& engine_;
};
}  // namespace engine
