// The data folder's lock: one holder at a time, in this process or another,
// and a holder that is killed lets it go.
#include "platform/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixtures/TempFolder.h"

namespace {

using engine::FolderLock;
using testing_support::TempFolder;

TEST(FolderLock, OneHolderAtATimeAndAKilledHolderLetsItGo) {
    TempFolder dir;
    std::string error;
    {
        // Two separate objects in one process, so the busy result shows that a second holder is
        // refused even where both sides are the same process.
        FolderLock a, b;
        ASSERT_EQ(a.Acquire(dir.path(), error), FolderLock::Result::held) << error;
        EXPECT_EQ(b.Acquire(dir.path(), error), FolderLock::Result::busy);
        EXPECT_NE(error.find("already running on the data folder \"" + dir.path() + "\""), std::string::npos) << error;
        EXPECT_FALSE(b.held());
        // b takes over from a here and must itself let go when this block ends, because the child
        // below expects to find the folder free.
        a.Release();
        EXPECT_EQ(b.Acquire(dir.path(), error), FolderLock::Result::held) << error;
    }

    // Another process holds it until it is killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock held;
        std::string e;
        // The child makes no test assertions of its own. It sends its result as one byte, and the
        // parent's blocking read keeps the parent from trying the lock before the child has it.
        const char ok = held.Acquire(dir.path(), e) == FolderLock::Result::held ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.Acquire(dir.path(), error), FolderLock::Result::busy);
    kill(child, SIGKILL);
    // Waiting until the child is gone keeps the next Acquire from racing a process that is still
    // dying and may still hold the lock.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(mine.Acquire(dir.path(), error), FolderLock::Result::held) << error;
}

TEST(FolderLock, AFolderWhereNoLockFileCanBeMadeIsSaidAndNotHeld) {
    TempFolder dir;
    FolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(dir / "missing", error), FolderLock::Result::unavailable);
    EXPECT_NE(error.find("instance.lock"), std::string::npos) << error;
    EXPECT_FALSE(lock.held());
}

}  // namespace
