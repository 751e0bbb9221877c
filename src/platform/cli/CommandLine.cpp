/*
 * Wraps a CLI11 parse so that its outcome is a status to exit with, or none to go on. Parse turns
 * a help request into the usage text and a parse error into one line, which Explain words from the
 * error's type and the words left over, and Refuse prints. The validators return an empty text for
 * a good value and otherwise the end of a sentence, which Explain puts after the option's name.
 * Parse also sets the stream that later calls of Refuse print to.
 */
#include "platform/cli/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace platform {

namespace {

// CLI11 starts most messages with the option's name and ": ".
std::pair<std::string, std::string> SplitName(const std::string& message) {
    // Splits at the first ": ", so a later one stays in the second part; without one the name is
    // empty.
    const std::size_t colon = message.find(": ");
    if (colon == std::string::npos) return {std::string(), message};
    return {message.substr(0, colon), message.substr(colon + 2)};
}

}  // namespace

// _program is declared before _app, so it is already filled when _app's constructor reads it.
CommandLine::CommandLine(std::string program, std::string description, std::string footer)
    : _program(std::move(program)), _app(std::move(description), _program), _err(&std::cerr) {
    // CLI11 copies these defaults into an option when it is added, so this has to come before the
    // first add_option.
    _app.option_defaults()->take_last();
    if (!footer.empty()) _app.footer(std::move(footer));
    _app.get_formatter()->column_width(34);
}

std::optional<int> CommandLine::Parse(std::vector<std::string> arguments, std::ostream& out,
                                      std::ostream& err) {
    _err = &err;
    // CLI11 takes a vector of arguments last first, popping from its back.
    std::reverse(arguments.begin(), arguments.end());
    try {
        _app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        // The usage of the command the help was asked of (a subcommand's own, if any).
        const CLI::App* asked = &_app;
        for (const CLI::App* sub = asked; sub;) {
            // Without a filter this gives the subcommands met on the line, so the walk ends at the
            // deepest one chosen.
            const auto chosen = sub->get_subcommands();
            sub = chosen.empty() ? nullptr : chosen.front();
            if (sub) asked = sub;
        }
        out << asked->help();
        return 0;
    } catch (const CLI::ParseError& error) {
        return Refuse(Explain(error));
    }
    return std::nullopt;
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    // The min skips the program name yet keeps the range valid when argc is 0.
    return Parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), std::cout, std::cerr);
}

int CommandLine::Refuse(const std::string& message) const {
    *_err << _program << ": " << message << "\n";
    return kExitUsage;
}

std::string CommandLine::Explain(const CLI::ParseError& error) const {
    const std::string message = error.what();
    // The words CLI11 could not place, the chosen command's included: an unknown option among
    // them is the first thing wrong, whatever else CLI11 found missing.
    std::vector<const CLI::App*> apps{&_app};
    for (const CLI::App* sub : _app.get_subcommands()) apps.push_back(sub);
    std::optional<std::string> stray;
    for (const CLI::App* app : apps)
        for (const std::string& word : app->remaining()) {
            if (!word.empty() && word[0] == '-') return "unknown option " + word;
            if (!stray) stray = word;
        }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) && stray) {
        // The filter that accepts everything lists the declared subcommands, the plain call those
        // chosen: a command was expected if some exist and none was given.
        const bool commandExpected = _app.get_subcommands().empty() &&
                                     !_app.get_subcommands([](const CLI::App*) { return true; }).empty();
        if (commandExpected) return "unknown command " + *stray;
        const auto chosen = _app.get_subcommands();
        return "unexpected argument " + *stray + (chosen.empty() ? "" : " after " + chosen.front()->get_name());
    }
    const auto [name, rest] = SplitName(message);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && !name.empty())
        return "missing value after " + name;
    // Our checks say "takes ..., not ..." after the option's name.
    if (dynamic_cast<const CLI::ValidationError*>(&error) && !name.empty()) return name + " " + rest;
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        const auto chosen = _app.get_subcommands();
        // If the phrase is absent, find gives npos and substr keeps the whole message.
        const std::string missing = message.substr(0, message.find(" is required"));
        if (!chosen.empty()) return chosen.front()->get_name() + " needs " + missing;
        return missing + " is required";
    }
    return message;
}

CLI::Validator CommandLine::PositiveSeconds(std::string what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            char* end = nullptr;
            const float value = std::strtof(text.c_str(), &end);
            // The end test refuses "3s", isfinite refuses "inf", "nan" and an overflow such as
            // "1e99", and the last test refuses zero and below.
            if (text.empty() || !end || *end != '\0' || !std::isfinite(value) || !(value > 0.0f))
                return "takes " + what + ", not " + text;
            return {};
        },
        "");
}

CLI::Validator CommandLine::ScreenSize(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const std::size_t x = text.find('x');
            int width = 0, height = 0;
            const char* begin = text.data();
            const char* stop = text.data() + text.size();
            bool ok = x != std::string::npos;
            if (ok) {
                auto [wEnd, wError] = std::from_chars(begin, begin + x, width);
                auto [hEnd, hError] = std::from_chars(begin + x + 1, stop, height);
                // Both numbers must fill their side of the 'x': "1280x720" gives 1280 and 720,
                // while "1280x720p" stops short of the end and is refused.
                ok = wError == std::errc() && wEnd == begin + x && hError == std::errc() && hEnd == stop;
            }
            if (!ok || width < minWidth || height < minHeight || width > maxWidth || height > maxHeight)
                return "takes WIDTHxHEIGHT in pixels from " + std::to_string(minWidth) + "x" +
                       std::to_string(minHeight) + " to " + std::to_string(maxWidth) + "x" +
                       std::to_string(maxHeight) + ", not " + text;
            return {};
        },
        "");
}

void CommandLine::ReadScreenSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    // Takes the 'x' for granted, as ScreenSize refuses a text without one.
    std::from_chars(text.data(), text.data() + x, width);
    std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
}

}  // namespace platform
