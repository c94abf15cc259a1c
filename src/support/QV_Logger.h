// The colour logger through which the ad system hands over its diagnostic
// lines: a prefix (who speaks) and a text, each with a palette colour, and an
// optional context object.
//
// Shipped builds write nothing: every entry point funnels into Logger, which
// returns at once. Developers turn on a plain output with SetDevOutput(true)
// (the command line's --dev). A line then goes to the engine log as
//   QV Log [Banner] Ad loaded
//   QV Warning [Ad placement Limit] shown 3 of 3 times (on "Rewarded")
//   QV Error Load failed
// that is: "QV " + kind, " [prefix]" unless the prefix is empty, " " + text,
// and ` (on "name")` when a context is given (the object's name, a
// component's object's name, else "object #<serial>"). Log and Warning lines
// go to the debug log, Error lines to the error log. Colours and TextSize
// belong to a rich-text console and are not shown in this plain layout.
// Main loop only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

class QV_Logger {
public:
    enum class LogType : std::int32_t { Log = 0, Error = 1, Warning = 2 };

    enum class Colors : std::int32_t {
        Aqua_Cyan = 0,
        Black = 1,
        Blue = 2,
        Brown = 3,
        DarkBlue = 4,
        Magenta = 5,
        Green = 6,  ///< half-intensity green; full green is Lime
        Grey = 7,
        LightBlue = 8,
        Lime = 9,
        Maroon = 10,
        Navy = 11,
        Olive = 12,
        Orange = 13,
        Purple = 14,
        Red = 15,
        Silver = 16,
        Teal = 17,
        White = 18,
        Yellow = 19,
    };

    // The scene object or asset a line concerns; may be null.
    using Context = const engine::Object*;

    static constexpr Colors LogPrefixColor = Colors::Teal;
    static constexpr Colors LogTextColor = Colors::LightBlue;
    static constexpr Colors WarningPrefixColor = Colors::Orange;
    static constexpr Colors WarningTextColor = Colors::Yellow;
    static constexpr Colors ErrorPrefixColor = Colors::Red;
    static constexpr Colors ErrorTextColor = Colors::Maroon;

    static inline std::int32_t TextSize = 25;  ///< text size of written lines (rich-text consoles)

    // The short forms use their kind's default colours where none is given.
    static void Log(std::string_view text, Colors color = LogTextColor);
    static void Log(std::string_view text, Context context, Colors textColor);
    static void Log(std::string_view text, std::string_view prefix, Context context);
    static void Log(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                    Context context = nullptr);

    static void LogWarning(std::string_view text, Colors color = WarningTextColor);
    static void LogWarning(std::string_view text, Context context, Colors textColor);
    static void LogWarning(std::string_view text, std::string_view prefix, Context context);
    static void LogWarning(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                           Context context = nullptr);

    static void LogError(std::string_view text, Colors color = ErrorTextColor);
    static void LogError(std::string_view text, Context context, Colors textColor);
    static void LogError(std::string_view text, std::string_view prefix, Context context);
    static void LogError(std::string_view text, std::string_view prefix, Colors prefixColor, Colors textColor,
                         Context context = nullptr);

    // The one place a line is written; silent unless the developer output is on.
    static void Logger(LogType type, std::string_view text, std::string_view prefix, Colors prefixColor,
                       Colors textColor, Context context);

    static void SetDevOutput(bool on);
    static bool DevOutput();

    // The plain line Logger writes in developer output (see the top of this file).
    static std::string FormatLine(LogType type, std::string_view text, std::string_view prefix, Context context);
};

// "#rrggbbaa" in lower case for a palette colour; "#ffffffff" for any value
// outside the palette.
std::string_view EnumToColorHex(QV_Logger::Colors color);
