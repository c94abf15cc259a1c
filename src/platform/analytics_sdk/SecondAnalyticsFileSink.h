// The second analytics service as the game ships it: a report is stamped with
// the clock's local time and buffered; a send appends one line per buffered
// event to <data folder>/analytics/second_service.jsonl,
//   {"time":"<local ISO-8601 time>","event":"<name>","json":"<the JSON text as a string>"}
// and empties the buffer. A failed send logs one error line and keeps the
// events for the next send (at most kMaxBuffered, the oldest go first).
// While no data folder is set, a send drops the buffer: there is nowhere to write.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "SecondAnalyticsService.h"

namespace engine {
struct Services;
}

namespace engine::analytics {

class SecondAnalyticsFileSink : public SecondAnalyticsService {
public:
    static constexpr const char* kFileName = "second_service.jsonl";
    static constexpr std::size_t kMaxBuffered = 1000;

    // Reads the data folder and the clock from `services` at each call; the
    // services must outlive the sink.
    explicit SecondAnalyticsFileSink(const Services& services);

    void ReportEvent(std::string_view name, std::string_view jsonText) override;
    void SendEventsBuffer() override;

    std::size_t buffered() const { return lines_.size(); }
    // The file the events go to; empty while no data folder is set.
    std::string path() const;

private:
    const Services& services_;
    std::deque<std::string> lines_;  // formatted at report time, oldest first
    bool overflowLogged_ = false;    // one line per run of overflows
};

}  // namespace engine::analytics
