#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A program's command line, read by CLI11. Options are added to `Options()` as CLI11 has them,
/// one line each:
///
///     line.Options().add_option("--scene", options.scene, "start on scene NAME")->type_name("NAME");
///     line.Options().add_option("--seed", options.seed, "...")->transform(CommandLine::Whole<uint32_t>("a
///     whole number"));
///
/// A repeated option keeps its last value. `--help` prints the usage on standard output; every
/// refusal is one line, "program: why", on standard error, and the program ends with status 2.
class CommandLine {
public:
    static constexpr int kExitUsage = 2;

    /// `program` is the name the messages start with; `description` heads the usage and `footer`
    /// ends it (exit statuses, examples).
    CommandLine(std::string program, std::string description, std::string footer = {});

    CLI::App& Options() { return _app; }

    /// Reads the arguments (without the program name). Returns the status to exit with at once:
    /// 0 after printing the usage for --help, 2 after printing why the line was refused; none
    /// when the program goes on.
    std::optional<int> Parse(std::vector<std::string> arguments, std::ostream& out, std::ostream& err);
    /// The same for `main`'s arguments, printing on standard output and error.
    std::optional<int> Parse(int argc, const char* const* argv);

    /// For checks made after `Parse` (options that go together): prints "program: message" where
    /// the last `Parse` printed its errors and returns 2.
    int Refuse(const std::string& message) const;

    /// A whole number of type T, at least `min`, written in decimal; refused as
    /// "--option takes <what>, not <text>". The text is rewritten in plain decimal, so that CLI11
    /// does not read "010" as octal.
    template <typename T>
    static CLI::Validator Whole(std::string what, T min = std::numeric_limits<T>::lowest()) {
        return CLI::Validator(
            [what, min](std::string& text) -> std::string {
                T value{};
                auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                if (error != std::errc() || end != text.data() + text.size() || value < min)
                    return "takes " + what + ", not " + text;
                text = std::to_string(value);
                return {};
            },
            "");
    }
    /// A finite number of seconds above zero.
    static CLI::Validator PositiveSeconds(std::string what = "a positive number of seconds");
    /// "WIDTHxHEIGHT" in pixels within the given sizes; the refusal names the range.
    static CLI::Validator ScreenSize(int minWidth, int minHeight, int maxWidth, int maxHeight);
    /// Reads a text that `ScreenSize` accepted.
    static void ReadScreenSize(const std::string& text, int& width, int& height);

private:
    std::string Explain(const CLI::ParseError& error) const;

    std::string _program;
    CLI::App _app;
    std::ostream* _err;
};

}  // namespace platform
