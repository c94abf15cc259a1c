// The second analytics service: events with a name and a JSON text are
// reported into a buffer, and sending the buffer delivers them.
// SecondAnalyticsFileSink writes them to the data folder;
// SecondAnalyticsRecorder is the test double.
#pragma once

#include <string_view>

namespace engine::analytics {

class SecondAnalyticsService {
public:
    virtual ~SecondAnalyticsService() = default;

    // Buffers one event; `jsonText` is kept as given, not parsed.
    virtual void ReportEvent(std::string_view name, std::string_view jsonText) = 0;
    // Delivers every buffered event. A failure is logged on the error log by
    // the service itself and never reaches the caller.
    virtual void SendEventsBuffer() = 0;
    // Makes what was sent durable (the engine calls it at quit).
    virtual void Persist() {}
};

}  // namespace engine::analytics
