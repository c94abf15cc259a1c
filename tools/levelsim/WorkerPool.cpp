// fork() after LevelRun::Prepare: the children start with the decoded clips
// and parsed skeletons of the parent, shared copy-on-write.
#include "WorkerPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace levelsim {
namespace {

// Lives in memory mapped into parent and children alike. A record has to hold its data inline: a
// pointer to a child's heap would mean nothing in the parent.
struct SharedBlock {
    std::atomic<std::size_t> next{0};
    RunRecord records[1];  // as many as there are specs
};

// fetch_add hands out each index once across the processes. With 3 specs and 2 workers, 0 to 2 are
// played, and drawing 3 and 4 ends the two loops.
void Work(SharedBlock& block, const std::vector<RunSpec>& specs) {
    for (;;) {
        const std::size_t i = block.next.fetch_add(1);
        if (i >= specs.size()) return;
        block.records[i] = LevelRun::Play(specs[i]);
    }
}

}  // namespace

bool WorkerPool::Run(const std::vector<RunSpec>& specs, int workers, std::vector<RunRecord>& out,
                     std::string& error) {
    out.clear();
    if (specs.empty()) return true;
    const std::size_t bytes = sizeof(SharedBlock) + sizeof(RunRecord) * specs.size();
    void* mem = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        error = std::string("cannot map memory for the results: ") + std::strerror(errno);
        return false;
    }
    // Built before the first fork, so that the children find the counter and records ready.
    auto* block = new (mem) SharedBlock;
    for (std::size_t i = 0; i < specs.size(); ++i) new (&block->records[i]) RunRecord{};

    std::vector<pid_t> children;
    for (int w = 0; w < std::max(1, workers); ++w) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        if (pid == 0) {
            Work(*block, specs);
            // _exit skips the exit handlers and static destructors inherited from the parent, but
            // also the stdio flush, hence the flush by hand.
            std::fflush(nullptr);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    // Reads a failed fork from `error`, so callers must pass it in empty. Workers already started
    // are still waited for below.
    bool ok = error.empty();
    for (const pid_t pid : children) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ok = false;
            if (error.empty())
                error = "a worker ended abnormally (" +
                        (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                             : "status " + std::to_string(WEXITSTATUS(status))) +
                        ")";
        }
    }
    // Copied before the unmapping, and also after a failure, when some records may be unplayed.
    out.assign(block->records, block->records + specs.size());
    ::munmap(mem, bytes);
    // Reports the first bad record in spec order; a worker's failure found above keeps its own
    // message.
    for (const RunRecord& r : out) {
        if (!ok) break;
        if (r.error[0]) {
            error = "level " + std::to_string(r.spec.level) + ": " + r.error;
            ok = false;
        } else if (!r.done) {
            error = "level " + std::to_string(r.spec.level) + " was not played";
            ok = false;
        }
    }
    return ok;
}

}  // namespace levelsim
