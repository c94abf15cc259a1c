#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace engine;

namespace {
struct Counter : Component {
    int n = 0;
    Routine Count() {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    }
};
}  // namespace

TEST(Routine, StartingRunsToFirstWait) {
    Engine e;
    auto* c = e.CreateGameObject("a")->AddComponent<Counter>();
    c->StartCoroutine(c->Count());
    EXPECT_EQ(c->n, 1);
    e.Step(1 / 60.f);
    EXPECT_EQ(c->n, 2);
}
