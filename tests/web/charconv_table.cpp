// The floating-point to_chars/from_chars the game's text goes through (saves,
// JSON, command-line numbers), against a table of what the standard says they
// give. Built natively (the table checks itself against the real library) and
// for the web build, where the shim in src/platform/webcompat/charconv stands in.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {
// Counted by Check and turned into the exit status at the end of main.
int failures = 0;

// Reports a mismatch and goes on, so one run lists every case that differs.
void Check(const std::string& what, const std::string& got, const std::string& want) {
    if (got == want) return;
    ++failures;
    std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what.c_str(), got.c_str(), want.c_str());
}

// A template, so that a float goes to the float overload: 0.1f gives "0.1", where the same value
// as a double would need many more digits.
template <typename T>
std::string Shortest(T v) {
    // Room for any finite double in fixed notation too, the largest of which has 309 digits before
    // the point.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : "error";
}
std::string Fixed(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : "error";
}
}  // namespace

int main() {
    struct D {
        double v;
        const char* shortest;
        // An empty text means the fixed form is not checked.
        const char* fixed;
    };
    // Without a format, to_chars takes the shorter of the two notations, and fixed when they tie.
    // 1e-04 has five characters against six for 0.0001, while 100 beats 1e+02. Large whole numbers
    // in fixed notation show the exact value stored, which is why 12345678901234567890 ends in
    // 7168.
    const D doubles[] = {
        {0.0001, "1e-04", "0.0001"},
        {1e6, "1e+06", "1000000"},
        {123456, "123456", "123456"},
        {1e22, "1e+22", "10000000000000000000000"},
        {0.1, "0.1", "0.1"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
        {-2.5, "-2.5", "-2.5"},
        {-0.0, "-0", "-0"},
        {0, "0", "0"},
        {1e-7, "1e-07", "0.0000001"},
        {123.456, "123.456", "123.456"},
        {100, "100", "100"},
        {12345678901234567890.0, "12345678901234567168", "12345678901234567168"},
        {double(0.3f), "0.30000001192092896", "0.30000001192092896"},
        {1.5e300, "1.5e+300", ""},
        {0.016666666666666666, "0.016666666666666666", "0.016666666666666666"},
    };
    for (const D& d : doubles) {
        Check("to_chars(" + std::string(d.shortest) + ")", Shortest(d.v), d.shortest);
        if (*d.fixed) Check("to_chars(" + std::string(d.shortest) + ", fixed)", Fixed(d.v), d.fixed);
    }
    struct F {
        float v;
        const char* shortest;
    };
    for (const F& f : {F{0.1f, "0.1"}, F{1e10f, "1e+10"}, F{3.14159f, "3.14159"}, F{16777216.f, "16777216"},
                       F{1e-5f, "1e-05"}, F{0.3f, "0.3"}, F{1.f / 60, "0.016666668"}})
        Check("to_chars(float " + std::string(f.shortest) + ")", Shortest(f.v), f.shortest);

    // from_chars: what it reads, how far, and what it refuses.
    struct In {
        const char* text;
        std::errc ec;
        // Characters read, which is where the returned pointer must stand.
        int used;
        double value;  // when read
    };
    // Reading stops at the first character that can't continue the number and still succeeds, as
    // with the x after -2.5e3. Unlike strtod, from_chars refuses leading spaces and a plus sign. A
    // number too large is still read to its end, so 1e400 counts five characters.
    const In ins[] = {
        {"1.5", std::errc{}, 3, 1.5},
        {"-2.5e3x", std::errc{}, 6, -2500},
        {"0x10", std::errc{}, 1, 0},  // hexadecimal only with chars_format::hex
        {" 1", std::errc::invalid_argument, 0, 0},
        {"+1", std::errc::invalid_argument, 0, 0},
        {"abc", std::errc::invalid_argument, 0, 0},
        {"", std::errc::invalid_argument, 0, 0},
        {"1e400", std::errc::result_out_of_range, 5, 0},
        {"0.016666666666666666", std::errc{}, 20, 0.016666666666666666},
    };
    for (const In& in : ins) {
        // A value that no case expects, so a success that wrote nothing would be noticed.
        double v = -1;
        const char* end = in.text + std::strlen(in.text);
        const auto r = std::from_chars(in.text, end, v);
        const std::string what = std::string("from_chars(\"") + in.text + "\")";
        Check(what + " error", r.ec == std::errc{} ? "none" : std::make_error_code(r.ec).message(),
              in.ec == std::errc{} ? "none" : std::make_error_code(in.ec).message());
        Check(what + " length", std::to_string(r.ptr - in.text), std::to_string(in.used));
        // Compared as shortest text, which differs for any two different doubles and also tells -0
        // from 0.
        if (in.ec == std::errc{}) Check(what + " value", Shortest(v), Shortest(in.value));
    }
    float f = 0;
    // Fits a double but is over the largest float, about 3.4e38, so the float overload must apply
    // its own range.
    const char* big = "1e39";
    Check("from_chars(float \"1e39\") error",
          std::make_error_code(std::from_chars(big, big + 4, f).ec).message(),
          std::make_error_code(std::errc::result_out_of_range).message());
    if (failures == 0) std::printf("charconv: every case as the standard gives it\n");
    return failures == 0 ? 0 : 1;
}
