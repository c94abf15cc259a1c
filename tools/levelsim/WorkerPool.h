// Runs level runs (or whole campaigns) on many processes at once: the game
// keeps its singletons per process, so each worker is a forked child that
// plays job after job and writes each record into memory shared with the parent.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "LevelRun.h"

namespace levelsim {

class WorkerPool {
public:
    // Plays every spec on `workers` processes (at least 1), each taking the
    // next unplayed spec as it finishes one. Records come back in spec order.
    // False with `error` when a worker died or a run could not start.
    static bool Run(const std::vector<RunSpec>& specs, int workers, std::vector<RunRecord>& out,
                    std::string& error);

    // The same for any plain record: `play(i)` makes job i's record in a worker.
    template <typename Record>
    static bool RunJobs(std::size_t count, int workers, const std::function<Record(std::size_t)>& play,
                        std::vector<Record>& out, std::string& error) {
        static_assert(std::is_trivially_copyable_v<Record>, "records cross processes as bytes");
        std::vector<unsigned char> bytes;
        const bool ok = RunBytes(
            count, sizeof(Record), workers,
            [&](std::size_t i, void* slot) {
                const Record r = play(i);
                std::memcpy(slot, &r, sizeof r);
            },
            [](void* slot) { new (slot) Record{}; }, bytes, error);
        out.resize(count);
        if (!bytes.empty()) std::memcpy(static_cast<void*>(out.data()), bytes.data(), count * sizeof(Record));
        return ok;
    }

private:
    static bool RunBytes(std::size_t count, std::size_t recordBytes, int workers,
                         const std::function<void(std::size_t, void*)>& job,
                         const std::function<void(void*)>& blank, std::vector<unsigned char>& out,
                         std::string& error);
};

}  // namespace levelsim
