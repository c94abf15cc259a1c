// Runs level runs on many processes at once: the game keeps its singletons
// per process, so each worker is a forked child that plays run after run and
// writes each record into memory shared with the parent.
#pragma once

#include <string>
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
};

}  // namespace levelsim
