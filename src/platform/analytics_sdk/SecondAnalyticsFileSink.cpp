// The second service's buffer and its appends.
#include "SecondAnalyticsFileSink.h"

#include "JsonLinesFile.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace engine::analytics {

// Formats events at report time and holds the lines in a bounded queue until a send joins them
// into a single append. The queue is emptied when that append succeeds or when there is no folder
// to write to; after a failure the whole batch stays, ahead of newer events, for the next send.
SecondAnalyticsFileSink::SecondAnalyticsFileSink(const Services& services) : services_(services) {}

std::string SecondAnalyticsFileSink::path() const { return JsonLinesFile::PathIn(services_.dataPath, kFileName); }

void SecondAnalyticsFileSink::ReportEvent(std::string_view name, std::string_view jsonText) {
    // With 1000 lines held, the next report evicts the oldest before adding its own, so the size
    // never passes the limit.
    if (lines_.size() >= kMaxBuffered) {
        lines_.pop_front();
        if (!overflowLogged_)
            Debug::LogError("Analytics: the second service's buffer is full (" + std::to_string(kMaxBuffered) +
                            " events); the oldest events are dropped");
        overflowLogged_ = true;
    }
    const std::string time = services_.clock ? services_.clock->Now().ToIso8601() : std::string();
    lines_.push_back(JsonLinesFile::ObjectLine({{"time", time}, {"event", name}, {"json", jsonText}}));
}

void SecondAnalyticsFileSink::SendEventsBuffer() {
    if (lines_.empty()) return;
    const std::string file = path();
    if (file.empty()) {
        lines_.clear();
        return;
    }
    std::string text;
    for (const auto& l : lines_) text += l;
    if (auto err = JsonLinesFile::Append(file, text); !err.empty()) {
        Debug::LogError("Analytics: could not send " + std::to_string(lines_.size()) +
                        " second-service events: " + err + "; they are kept for the next send");
        return;
    }
    lines_.clear();
    // A successful send lets the next overflow be logged again.
    overflowLogged_ = false;
}

}  // namespace engine::analytics
