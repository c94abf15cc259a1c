// A headless engine with a recorder for each analytics service and the
// wrapper's class-wide state reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "analytics/FirebaseAnalyticsEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/analytics_sdk/FirstAnalyticsRecorder.h"
#include "platform/analytics_sdk/SecondAnalyticsRecorder.h"

namespace analytics_test {

// Gives analytics tests an engine whose two analytics services are recorders, so that a test can
// read back what was sent. The engine is declared first because the recorder references are
// initialised from its services. A test calls CreateEvents and logs through the wrapper.
struct AnalyticsFixture : ::testing::Test {
    using Events = QV::FirebaseAnalytics::FirebaseAnalyticsEvents;
    using LogType = Events::LogType;
    using Suffix = Events::Suffix;

    engine::Engine engine;
    // Install puts the recorder into the service slot and returns a reference to it, which is
    // valid only as long as the engine.
    engine::analytics::FirstAnalyticsRecorder& first =
        engine::Services::Install<engine::analytics::FirstAnalyticsRecorder>(engine.services().firstAnalytics);
    engine::analytics::SecondAnalyticsRecorder& second =
        engine::Services::Install<engine::analytics::SecondAnalyticsRecorder>(engine.services().secondAnalytics);

    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::Debug::Clear();
        Events::ResetForTests();
    }
    void TearDown() override {
        Events::ResetForTests();
        engine::Debug::Clear();
        engine::Debug::SetEcho(true);
    }

    // The flag is set after the component is added, so it applies to events logged once this
    // returns.
    Events& CreateEvents(bool canRepeatEvents = false) {
        auto* c = engine.CreateGameObject("FirebaseAnalytics")->AddComponent<Events>();
        c->canRepeatEvents = canRepeatEvents;
        return *c;
    }
};

}  // namespace analytics_test
