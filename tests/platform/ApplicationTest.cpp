// Quit tells the game once and asks the host loop to end.
#include <gtest/gtest.h>

#include "platform/Application.h"

using namespace engine;

TEST(Application, QuitRaisesQuittingOnceEvenWhenCalledAgainFromTheCallback) {
    Application app;
    int raised = 0;
    bool sawQuitting = false;
    app.quitting.Subscribe([&] {
        ++raised;
        sawQuitting = app.isQuitting();
        app.Quit();
    });
    EXPECT_FALSE(app.isQuitting());
    app.Quit();
    app.Quit();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sawQuitting) << "callbacks see the application quitting";
    EXPECT_TRUE(app.quitRequested);
}
