// Checks a content tree: content_validator [content_dir]. Everything, sounds included, is read from
// content_dir alone (default: $CONTENT_DIR, else ./content). Prints every error; exits 1 when there is any.
#include "engine/content/ContentLoader.h"
#include "engine/content/Validator.h"
#include "Scripts/GameTypes.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: content_validator [content_dir]\n";
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : Engine::Content::ContentLoader::DefaultRoot();
    Game::RegisterTypes();
    const auto errors = Engine::Content::ValidateTree(dir);
    for (const auto& e : errors) std::cout << e << '\n';
    std::cout << dir << ": " << errors.size() << (errors.size() == 1 ? " error" : " errors") << '\n';
    return errors.empty() ? 0 : 1;
}
