// quillibar-save: shows, writes and checks the game's progress files (see SaveFileTool).

#include <iostream>
#include <string>
#include <vector>

#include "game/data/SaveFileTool.h"
#include "platform/core/Application.h"

int main(int argc, char** argv) {
    // The storage and log calls belong to an application; this one runs no frames.
    platform::Application app(platform::ApplicationConfig{.echoLog = false});
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return game::SaveFileTool::Run(arguments, std::cout, std::cerr);
}
