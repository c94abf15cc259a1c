// Placeholder: services (being written).
#pragma once
namespace engine {
struct Services {};
}  // namespace engine
