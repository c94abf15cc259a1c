// The colour logger's overloads, its palette and the developer output.
#include "QV_Logger.h"

#include <array>
#include <atomic>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {
// The Log, LogWarning and LogError overloads only fill in the missing prefix, colours or context
// and pass everything to Logger. Logger checks this one process-wide switch, has FormatLine build
// the text and picks the engine log by kind. The switch starts off, so nothing is written until
// SetDevOutput(true) is called.
std::atomic<bool> devOutput{false};

// Who a context names in a developer line.
std::string ContextName(QV_Logger::Context context) {
    // The context must not be null here, as the last fallback dereferences it; FormatLine checks
    // before calling.
    if (auto* obj = dynamic_cast<const engine::GameObject*>(context)) return obj->name;
    if (auto* c = dynamic_cast<const engine::Component*>(context)) return c->gameObject().name;
    return "object #" + std::to_string(context->serial());
}
}  // namespace

std::string_view EnumToColorHex(QV_Logger::Colors color) {
    // Indexed by the enum's number, so the order must follow Colors: entry 9 is Lime, "#00ff00ff".
    // A new colour needs its entry at the same place and a larger array size.
    static constexpr std::array<std::string_view, 20> kHex = {
        "#00ffffff", "#000000ff", "#0000ffff", "#a52a2aff", "#0000a0ff", "#ff00ffff", "#008000ff",
        "#808080ff", "#add8e6ff", "#00ff00ff", "#800000ff", "#000080ff", "#808000ff", "#ffa500ff",
        "#800080ff", "#ff0000ff", "#c0c0c0ff", "#008080ff", "#ffffffff", "#ffff00ff",
    };
    // Staying signed until the range check lets a negative value be caught before it becomes a
    // huge index.
    const auto i = static_cast<std::int32_t>(color);
    if (i < 0 || i >= static_cast<std::int32_t>(kHex.size())) return "#ffffffff";
    return kHex[static_cast<std::size_t>(i)];
}

// The empty prefix makes FormatLine leave out the brackets altogether.
void QV_Logger::Log(std::string_view text, Colors color) { Logger(LogType::Log, text, "", LogPrefixColor, color, nullptr); }
void QV_Logger::Log(std::string_view text, Context context, Colors textColor) {
    Logger(LogType::Log, text, "", LogPrefixColor, textColor, context);
}
void QV_Logger::Log(std::string_view text, std::string_view prefix, Context context) {
    Logger(LogType::Log, text, prefix, LogPrefixColor, LogTextColor, context);
}
void QV_Logger::Log(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                    Context context) {
    Logger(LogType::Log, text, prefix, prefixColor, textColor, context);
}

void QV_Logger::LogWarning(std::string_view text, Colors color) {
    Logger(LogType::Warning, text, "", WarningPrefixColor, color, nullptr);
}
void QV_Logger::LogWarning(std::string_view text, Context context, Colors textColor) {
    Logger(LogType::Warning, text, "", WarningPrefixColor, textColor, context);
}
void QV_Logger::LogWarning(std::string_view text, std::string_view prefix, Context context) {
    Logger(LogType::Warning, text, prefix, WarningPrefixColor, WarningTextColor, context);
}
void QV_Logger::LogWarning(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                           Context context) {
    Logger(LogType::Warning, text, prefix, prefixColor, textColor, context);
}

void QV_Logger::LogError(std::string_view text, Colors color) {
    Logger(LogType::Error, text, "", ErrorPrefixColor, color, nullptr);
}
void QV_Logger::LogError(std::string_view text, Context context, Colors textColor) {
    Logger(LogType::Error, text, "", ErrorPrefixColor, textColor, context);
}
void QV_Logger::LogError(std::string_view text, std::string_view prefix, Context context) {
    Logger(LogType::Error, text, prefix, ErrorPrefixColor, ErrorTextColor, context);
}
void QV_Logger::LogError(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                         Context context) {
    Logger(LogType::Error, text, prefix, prefixColor, textColor, context);
}

void QV_Logger::Logger(LogType type, std::string_view text, std::string_view prefix, Colors /*prefixColor*/,
                       Colors /*textColor*/, Context context) {
    // Shipped builds stop here: the ad system's diagnostics never reach a player.
    if (!devOutput.load(std::memory_order_relaxed)) return;
    // Built only after the switch check, so a silent call costs no string work.
    const std::string line = FormatLine(type, text, prefix, context);
    // The kinds are compared by name because their numbers do not rise with severity: Error is 1
    // and Warning is 2.
    if (type == LogType::Error)
        engine::Debug::LogError(line);
    else if (type == LogType::Warning)
        engine::Debug::LogWarning(line);
    else
        engine::Debug::Log(line);
}

// Relaxed order is enough, as the flag stands alone and publishes no other data.
void QV_Logger::SetDevOutput(bool on) { devOutput.store(on, std::memory_order_relaxed); }
bool QV_Logger::DevOutput() { return devOutput.load(std::memory_order_relaxed); }

// Does not look at the switch, so a line can be formatted while output is off. A Warning "low"
// with prefix "Ads" and an object named Shop gives: QV Warning [Ads] low (on "Shop").
std::string QV_Logger::FormatLine(LogType type, std::string_view text, std::string_view prefix, Context context) {
    std::string line = type == LogType::Error ? "QV Error" : type == LogType::Warning ? "QV Warning" : "QV Log";
    if (!prefix.empty()) line.append(" [").append(prefix).append("]");
    line.append(" ").append(text);
    if (context) line.append(" (on \"").append(ContextName(context)).append("\")");
    return line;
}
