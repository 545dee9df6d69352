// The whole content tree must load without a single error: every scene, template and asset, with
// every type, field and reference known.
#include "Scripts/GameTypes.h"

#include "engine/content/Validator.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ContentValidation, TheShippedContentTreeHasNoErrors) {
    Game::RegisterTypes();
    const char* dir = std::getenv("CONTENT_DIR");
    const auto errors = Engine::Content::ValidateTree(dir ? dir : "content");
    for (const auto& e : errors) ADD_FAILURE() << e;
    EXPECT_TRUE(errors.empty());
    Engine::SceneManager::Reset();
}
