// The game's executable: parses the running flags and hands over to the engine's application loop.
#include "Scripts/GameTypes.h"

#include "engine/runtime/Application.h"

int main(int argc, char** argv) {
    auto options = Engine::Application::ParseArguments(argc, argv);
    if (!options) return 2;
    return Engine::Application::Run(*options, &Game::RegisterTypes);
}
