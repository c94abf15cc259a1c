// The second service's buffer and its appends.
#include "SecondAnalyticsFileSink.h"

#include "JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace engine::analytics {

SecondAnalyticsFileSink::SecondAnalyticsFileSink(const Services& services)
    : services_(services), file_(services, kFileName, "the second service's events") {}

void SecondAnalyticsFileSink::ReportEvent(std::string_view name, std::string_view jsonText) {
    // Makes room before the push, so the deque never exceeds kMaxBuffered: at 1000 lines one goes
    // and the new one restores 1000.
    if (lines_.size() >= kMaxBuffered) {
        lines_.pop_front();
        if (!overflowLogged_)
            Debug::LogError("Analytics: the second service's buffer is full (" + std::to_string(kMaxBuffered) +
                            " events); the oldest events are dropped");
        overflowLogged_ = true;
    }
    const std::string time = services_.clock ? services_.clock->Now().ToIso8601() : std::string();
    // The JSON text goes in as a string value: its quotes are escaped, so malformed text cannot
    // break the line.
    lines_.push_back(JsonLinesFile::ObjectLine({{"time", time}, {"event", name}, {"json", jsonText}}));
}

void SecondAnalyticsFileSink::SendEventsBuffer() {
    for (const auto& l : lines_) file_.Add(l);
    lines_.clear();
    overflowLogged_ = false;
    // Comes after the Adds so that it covers them; the write is a runner task and may still be
    // pending when afterSend runs.
    file_.Commit(true);
    if (afterSend) afterSend();
}

}  // namespace engine::analytics
