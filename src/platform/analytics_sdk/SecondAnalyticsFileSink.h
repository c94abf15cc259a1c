// The second analytics service as the game ships it: a report is stamped with
// the clock's local time and buffered; a send hands one line per buffered
// event to <data folder>/analytics/second_service.jsonl,
//   {"time":"<local ISO-8601 time>","event":"<name>","json":"<the JSON text as a string>"}
// empties the buffer, and makes the file durable (AnalyticsFile: appended
// through the engine's file service as a task of its runner). The game sends
// at a level's start and end, so the send also makes the first service's
// events durable (afterSend, set by the services). A failed write logs one
// error line a run of failures and keeps the lines for the next write.
// More than kMaxBuffered reports without a send drop the oldest.
// While no data folder is set, a send drops the buffer: there is nowhere to write.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "AnalyticsFile.h"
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
    void Persist() override { file_.Commit(true); }

    std::function<void()> afterSend;  ///< runs after each send

    std::size_t buffered() const { return lines_.size(); }  ///< reported, not yet sent
    // The file the events go to; empty while no data folder is set.
    std::string path() const { return file_.path(); }
    AnalyticsFile& file() { return file_; }

private:
    const Services& services_;
    std::deque<std::string> lines_;  // formatted at report time, oldest first
    bool overflowLogged_ = false;    // one line per run of overflows
    AnalyticsFile file_;
};

}  // namespace engine::analytics
