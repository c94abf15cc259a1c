// Placeholder: box triggers and queries (being written).
#pragma once
namespace engine {
class Engine;
class Physics2D {
public:
    explicit Physics2D(Engine& e) : engine_(e) {}
    void Step() {}
    void DeliverEvents() {}
private:
    Engine& engine_;
};
}  // namespace engine
