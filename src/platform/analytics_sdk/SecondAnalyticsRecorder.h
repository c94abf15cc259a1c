// Test double of the second analytics service: keeps the reported events and
// those each send delivered.
#pragma once

#include <string>
#include <vector>

#include "SecondAnalyticsService.h"

namespace engine::analytics {

struct RecordedEvent {
    std::string name;
    std::string json;
    bool operator==(const RecordedEvent&) const = default;
};

class SecondAnalyticsRecorder : public SecondAnalyticsService {
public:
    std::vector<RecordedEvent> buffer;  ///< reported, not yet sent
    std::vector<RecordedEvent> sent;    ///< delivered by the sends, in order
    int sends = 0;                      ///< SendEventsBuffer calls

    void ReportEvent(std::string_view name, std::string_view jsonText) override {
        buffer.push_back({std::string(name), std::string(jsonText)});
    }
    void SendEventsBuffer() override {
        ++sends;
        sent.insert(sent.end(), buffer.begin(), buffer.end());
        buffer.clear();
    }
};

}  // namespace engine::analytics
