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
#include <new>

namespace levelsim {
namespace {

// The shared block: the next job's index, then the records, each
// `recordBytes` long and aligned for any record.
constexpr std::size_t kHeader = alignof(std::max_align_t) * ((sizeof(std::atomic<std::size_t>) +
                                                              alignof(std::max_align_t) - 1) /
                                                             alignof(std::max_align_t));

}  // namespace

// Workers are not handed a share of the jobs in advance: each claims the next index from a counter
// in the shared block, so a slow job holds up only its own worker. The parent plays nothing
// itself; it waits for the children and then copies the records out.
bool WorkerPool::RunBytes(std::size_t count, std::size_t recordBytes, int workers,
                          const std::function<void(std::size_t, void*)>& job,
                          const std::function<void(void*)>& blank, std::vector<unsigned char>& out,
                          std::string& error) {
    out.clear();
    if (count == 0) return true;
    const std::size_t bytes = kHeader + recordBytes * count;
    void* mem = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (mem == MAP_FAILED) {
        error = std::string("cannot map memory for the results: ") + std::strerror(errno);
        return false;
    }
    // The counter has to live in the mapping: in ordinary memory each child would count on its own
    // copy after fork() and play every job.
    auto* next = new (mem) std::atomic<std::size_t>{0};
    unsigned char* records = static_cast<unsigned char*>(mem) + kHeader;
    // Done before the first fork, so a record that no worker gets to still reads as a default one.
    for (std::size_t i = 0; i < count; ++i) blank(records + i * recordBytes);

    std::vector<pid_t> children;
    for (int w = 0; w < std::max(1, workers); ++w) {
        const pid_t pid = ::fork();
        // Workers already started still take jobs and are waited for below, but the call returns
        // false.
        if (pid < 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        if (pid == 0) {
            for (;;) {
                // With 3 jobs and 2 workers, 0, 1 and 2 are each handed out once; the next two
                // claims get 3 and 4 and end both loops.
                const std::size_t i = next->fetch_add(1);
                if (i >= count) break;
                job(i, records + i * recordBytes);
            }
            // _exit() skips the exit handlers and static destructors inherited from the parent,
            // and with them the flushing of stdio, so that is done by hand.
            std::fflush(nullptr);
            ::_exit(0);
        }
        children.push_back(pid);
    }
    bool ok = error.empty();
    for (const pid_t pid : children) {
        int status = 0;
        // A signal can interrupt the wait; only then is it repeated.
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
    // Copied even after a failure, and only once the children have been waited for, since they
    // write here.
    out.assign(records, records + recordBytes * count);
    ::munmap(mem, bytes);
    return ok;
}

bool WorkerPool::Run(const std::vector<RunSpec>& specs, int workers, std::vector<RunRecord>& out,
                     std::string& error) {
    bool ok = RunJobs<RunRecord>(
        specs.size(), workers, [&](std::size_t i) { return LevelRun::Play(specs[i]); }, out, error);
    // Reports the first bad record in spec order, and looks at none when the pool itself failed,
    // so that error is kept.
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
