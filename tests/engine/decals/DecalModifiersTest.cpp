// Random-colour modifiers of the decal painter: they vary each decal's tint within their range, stack
// in order, come from content and go with copies.
#include "engine/core/Random.h"
#include "engine/decals/DecalPainter.h"
#include "engine/decals/DecalTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Engine;
using namespace Engine::Decals;

// Paints decals through a DecalPainter and reads back the tint that each one received. Modifiers
// are a list on the painter, each made of two colours; a colour between the two multiplies the
// style's tint at painting time and leaves the stored style alone. SetUp seeds the random
// generator before it makes the painter, so the drawn tints repeat from run to run.
class DecalModifiersTest : public EngineTest {
protected:
    void SetUp() override {
        Random::Seed(11);
        painter = GameObject::Create("Painter")->AddComponent<DecalPainter>();
        DecalStyle style;
        style.Tint = {0.8f, 0.4f, 0.2f, 1};
        painter->SetDefaultStyle(style);
    }

    DecalPainter* painter = nullptr;
};

TEST_F(DecalModifiersTest, WithoutModifiersTheStyleTintIsPainted) {
    EXPECT_EQ(painter->Paint({0, 0, 0}, Math::Up)->Tint(), (Color{0.8f, 0.4f, 0.2f, 1}));
}

TEST_F(DecalModifiersTest, EachDecalGetsItsOwnTintWithinTheRange) {
    // Red alone has a real range: the style's 0.8 times 0.5 to 1 gives 0.4 to 0.8. The other
    // channels are multiplied by 1.
    painter->Modifiers().push_back({Color{0.5f, 1, 1, 1}, Color{1, 1, 1, 1}});
    std::set<float> reds;
    for (int i = 0; i < 20; ++i) {
        const Color tint = painter->Paint({float(i), 0, 0}, Math::Up)->Tint();
        EXPECT_GE(tint.r, 0.4f - 1e-6f);
        EXPECT_LE(tint.r, 0.8f + 1e-6f);
        EXPECT_FLOAT_EQ(tint.g, 0.4f) << "a channel whose ends agree is kept";
        EXPECT_FLOAT_EQ(tint.a, 1);
        reds.insert(tint.r);
    }
    EXPECT_GT(reds.size(), 10u) << "the tint varies from decal to decal";
    EXPECT_EQ(painter->DefaultStyle().Tint, (Color{0.8f, 0.4f, 0.2f, 1})) << "the style itself is untouched";
}

TEST_F(DecalModifiersTest, ModifiersStackInOrder) {
    painter->Modifiers().push_back({Color{0.5f, 0.5f, 0.5f, 1}, Color{0.5f, 0.5f, 0.5f, 1}});
    // The factors multiply: red is 0.8 * 0.5 * 1 = 0.4, green 0.4 * 0.5 * 0 = 0 and blue 0.2 * 0.5
    // * 1 = 0.1. Both ends of each range agree, so chance plays no part.
    painter->Modifiers().push_back({Color{1, 0, 1, 1}, Color{1, 0, 1, 1}});
    const Color tint = painter->Paint({0, 0, 0}, Math::Up)->Tint();
    EXPECT_FLOAT_EQ(tint.r, 0.4f);
    EXPECT_FLOAT_EQ(tint.g, 0);
    EXPECT_FLOAT_EQ(tint.b, 0.1f);
}

TEST_F(DecalModifiersTest, ModifiersComeFromContentAndGoWithCopies) {
    // Find looks a type up by its name, so the registration has to come first.
    RegisterTypes();
    const TypeInfo* info = TypeRegistry::Find("DecalPainter");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->FindField("modifiers"), nullptr) << "content can list them";
    painter->Modifiers().push_back({Color{0, 0, 0, 1}, Color{1, 1, 1, 1}});
    GameObject* copy = SceneManager::Instantiate(painter->GetGameObject());
    ASSERT_EQ(copy->GetComponent<DecalPainter>()->Modifiers().size(), 1u);
    EXPECT_EQ(copy->GetComponent<DecalPainter>()->Modifiers()[0].From, (Color{0, 0, 0, 1}));
}

} // namespace
