// Pictures named by the widget model: the validator reports a name that no texture answers, at the field
// that names it, and lets the object load (it draws plain white).
#include "engine/content/ContentFixtures.h"

#include "engine/content/Validator.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

// Builds a small content tree with one icon in it, then asks both the validator and the texture
// library which names have a texture. The fixture registers the component types and writes the
// icon before each test. Validate then puts one component into a template and returns the errors
// for the whole tree, so a case without errors also needs the rest of the tree to be valid.
class TextureReferenceTest : public ContentFixtures::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        UI::RegisterTypes();
        Render::RegisterTypes();
        content.WriteStartRequirements();
        const auto icon = std::filesystem::path(content.Dir()) / "ui/icons/crate.bmp";
        std::filesystem::create_directories(icon.parent_path());
        // Two bytes are no complete picture, so these tests depend on the file's name and place,
        // not on decoding it. The temporary stream closes at the end of the statement, so the file
        // is on disk before validation.
        std::ofstream(icon) << "BM";
    }
    /// The validator's errors for one template holding `component`.
    std::vector<std::string> Validate(const std::string& component) {
        // The component must be one complete JSON object, as it is pasted into the array
        // unchanged.
        content.Write("templates/Widget", R"({"name": "Widget", "components": [)" + component + "]}");
        return Content::ValidateTree(content.Dir());
    }
};

TEST_F(TextureReferenceTest, ANameThatNoTextureAnswersIsReportedAtItsField) {
    struct Case {
        const char* component;
        const char* field; // empty: no error
    } cases[] = {
        {R"({"type": "Image", "fields": {"Sprite": ""}})", ""},
        {R"({"type": "Image", "fields": {"Sprite": "Generated/Disc"}})", ""},
        {R"({"type": "Image", "fields": {"Sprite": "ui/icons/crate"}})", ""},
        {R"({"type": "Image", "fields": {"Sprite": "ui/icons/barel"}})", "Sprite"},
        {R"({"type": "Image", "fields": {"Sprite": "Generated/Dics"}})", "Sprite"},
        {R"({"type": "SpriteAnimator", "fields": {"Frames": ["ui/icons/crate", "ui/icons/none"]}})", "Frames[1]"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Validate(c.component);
        if (*c.field == 0) {
            EXPECT_TRUE(errors.empty()) << c.component << ": " << (errors.empty() ? "" : errors.front());
            continue;
        }
        // Exactly one error also shows that the good entry Frames[0] is not reported beside
        // Frames[1]. Stopping here on a mismatch keeps front() off an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_NE(errors.front().find("templates/Widget"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.field), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find("names no texture"), std::string::npos) << errors.front();
    }
}

TEST_F(TextureReferenceTest, ExistsKnowsGeneratedNamesAndFilesUnderTheRoot) {
    EXPECT_TRUE(Render::TextureLibrary::Exists("Generated/White", content.Dir()));
    // The Generated/ prefix alone is not enough; the name after it must be known too.
    EXPECT_FALSE(Render::TextureLibrary::Exists("Generated/Missing", content.Dir()));
    EXPECT_TRUE(Render::TextureLibrary::Exists("ui/icons/crate", content.Dir()));
    EXPECT_FALSE(Render::TextureLibrary::Exists("ui/icons/crate", content.Dir() + "/elsewhere"));
}

} // namespace
