// Label measuring and wrapping, the input field's editing, and the draw list handed to the renderer.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace UiTest {
namespace {

// The separator goes in front of every line but the first, so one line comes back unchanged and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out;
}

// UTF-8 continuation bytes have the form 10xxxxxx. For "é" (C3 A9), C3 & C0 is C0, a lead byte,
// while A9 & C0 is 80, a continuation. A line starting with the latter was cut inside a character.
bool StartsWithContinuationByte(const std::string& s) {
    return !s.empty() && (static_cast<unsigned char>(s[0]) & 0xC0) == 0x80;
}

class TextTest : public UiFixture {
protected:
    // Each call builds its own canvas, so a test that counts text runs should call this once. On
    // the pixel canvas `width` is in screen pixels and can be compared with Font::MeasureWidth
    // directly.
    Label* MakeLabel(const std::string& text, float width, float fontSize = 20) {
        GameObject* go = Widget(PixelCanvas(), "Label", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {width, 100});
        auto* label = go->AddComponent<Label>();
        label->SetText(text);
        label->SetFontSize(fontSize);
        return label;
    }
};

TEST_F(TextTest, TheShippedFontIsUsedForMeasuring) {
    EXPECT_FALSE(Font::UsingFallback());
    // A proportional font: "i" is narrower than "W".
    EXPECT_LT(Font::MeasureWidth("iiii", 20), Font::MeasureWidth("WWWW", 20));
    const float small = Font::MeasureWidth("Hello", 20);
    // The tolerance is 5% of the doubled width, so advances need only scale roughly with the font
    // size.
    EXPECT_NEAR(Font::MeasureWidth("Hello", 40), 2 * small, 0.05f * 2 * small);
}

TEST_F(TextTest, WrappedLinesFitTheWidthAndBreakOnlyBetweenWords) {
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps on running";
    Label* label = MakeLabel(text, 200);
    UiSystem::Layout();
    const auto& lines = label->Lines();
    // Stops the test if the text did not really wrap; with fewer lines the checks on neighbouring
    // lines below would prove little.
    ASSERT_GT(lines.size(), 2u);
    // Joining with single spaces must restore the input, so each break replaces exactly one space
    // and no word is lost, split or repeated.
    EXPECT_EQ(Join(lines, " "), text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(Font::MeasureWidth(lines[i], 20), 200.0f) << lines[i];
        // The last line has no successor and is left out, which also keeps lines[i + 1] in range.
        if (i + 1 < lines.size()) {
            // Greedy: the next line's first word would not have fitted.
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(Font::MeasureWidth(lines[i] + " " + next, 20), 200.0f) << lines[i];
        }
    }
    // A wrapped label reaches the renderer as one text run with its breaks written as newlines,
    // not as one run per line.
    const auto& draw = UiSystem::BuildDrawList();
    ASSERT_EQ(draw.texts.size(), 1u);
    EXPECT_EQ(draw.texts[0].text, Join(lines, "\n"));
}

TEST_F(TextTest, WordLongerThanALineBreaksAtCodePoints) {
    const std::string word = "ééééééééééééééééééééééééééééééééééééééééé";
    Label* label = MakeLabel("go " + word, 100);
    UiSystem::Layout();
    const auto& lines = label->Lines();
    ASSERT_GT(lines.size(), 2u);
    // The long word does not fill up the rest of the first line: it starts on a line of its own
    // and is split from there.
    EXPECT_EQ(lines[0], "go");
    // The pieces are joined without a separator because a break inside a word consumes no
    // character; a lost or doubled "é" would show up in the final comparison.
    std::string rest;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_FALSE(StartsWithContinuationByte(lines[i])) << "line " << i << " starts inside a code point";
        EXPECT_LE(Font::MeasureWidth(lines[i], 20), 100.0f);
        rest += lines[i];
    }
    EXPECT_EQ(rest, word);
}

TEST_F(TextTest, NewlinesAlwaysBreakAndUnwrappedTextBreaksOnlyThere) {
    Label* label = MakeLabel("one two three four five six\nseven", 60);
    label->SetWrap(false);
    UiSystem::Layout();
    // With wrapping off the 60-pixel width has no effect, so the only break is the newline in the
    // text.
    EXPECT_EQ(label->Lines(), (std::vector<std::string>{"one two three four five six", "seven"}));
    label->SetWrap(true);
    UiSystem::Layout();
    EXPECT_GT(label->Lines().size(), 3u);
    // "seven" must stay alone on the last line: wrapping treats each newline-separated part by
    // itself and does not pull words across the newline.
    EXPECT_EQ(label->Lines().back(), "seven");
}

TEST_F(TextTest, LabelRebreaksWhenTheCanvasScaleChangesItsWidth) {
    GameObject* root = GameObject::Create("Canvas");
    // The second screen size is twice this reference in both directions, so the canvas scale goes
    // from 1 to 2: the 150-unit width becomes 300 pixels and font size 20 becomes 40.
    root->AddComponent<Canvas>()->SetReferenceResolution({1000, 500});
    GameObject* go = Widget(root, "Label", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {150, 100});
    auto* label = go->AddComponent<Label>();
    label->SetText("alpha beta gamma delta");
    label->SetFontSize(20);
    UiSystem::SetScreenSize({1000, 500});
    UiSystem::Layout();
    // Taken by value on purpose: a reference could follow the label's own list through the next
    // layout, and the comparison would then pass whatever happened.
    const auto lines = label->Lines();
    UiSystem::SetScreenSize({2000, 1000});
    UiSystem::Layout();
    EXPECT_EQ(label->Lines(), lines) << "text and width scale together";
    EXPECT_FLOAT_EQ(label->FontSizePixels(), 40.0f);
    // At half the font size about twice as much text fits the same width, so a label that kept its
    // old breaks would fail here.
    label->SetFontSize(10);
    UiSystem::Layout();
    EXPECT_LT(label->Lines().size(), lines.size());
}

using FontFallback = EngineTest;

// Runs on EngineTest directly, since measuring and wrapping through Font need no canvas or screen.
TEST_F(FontFallback, MissingFontMeasuresWithAFixedAdvanceAndWarnsOnce) {
    LogCapture log;
    Font::SetFontPath("/nonexistent/NoSuchFont.ttf");
    EXPECT_FLOAT_EQ(Font::MeasureWidth("abcd", 10), 4 * 10 * Font::FALLBACK_ADVANCE);
    // The two "é" take four bytes but must count as two advances, so the fallback works on code
    // points as well.
    EXPECT_FLOAT_EQ(Font::MeasureWidth("éé", 10), 2 * 10 * Font::FALLBACK_ADVANCE);
    EXPECT_TRUE(Font::UsingFallback());
    // This holds only while four characters fit in 30 pixels and all nine do not, that is for a
    // FALLBACK_ADVANCE above 1/3 and at most 3/4. Check it if that constant changes.
    EXPECT_EQ(Font::Wrap("aaaa bbbb", 10, 30), (std::vector<std::string>{"aaaa", "bbbb"}));
    // Three calls have measured or wrapped with the missing font by now, yet one warning is logged
    // in total.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The font path is static state that outlives this test, so it is put back; otherwise later
    // tests would measure with the fallback.
    Font::SetFontPath(Font::DEFAULT_FONT_PATH);
    EXPECT_FALSE(Font::UsingFallback());
}

// ---- input field -----------------------------------------------------------------------------------

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = PixelCanvas();
        GameObject* box = Box(canvas, "Field", 0, 0, 300, 50);
        field = box->AddComponent<InputField>();
        // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the label over the whole
        // field, so both labels share the field's rect.
        GameObject* textObject = Widget(box, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        text = textObject->AddComponent<Label>();
        GameObject* placeholderObject = Widget(box, "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        placeholder = placeholderObject->AddComponent<Label>();
        placeholder->SetText("Enter a code");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        // Both callbacks write into this fixture through `this`, so they must be removed before
        // the fixture goes away, as TearDown does.
        field->OnValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
        field->OnEndEdit().AddListener([this](const std::string& t) { ends.push_back(t); });
        // A target at (500, 500)-(550, 550), clear of the field, for tests that need a press on
        // something else.
        Box(canvas, "Elsewhere", 500, 500, 50, 50);
        UiSystem::Layout();
    }
    // The field ends its edit when the context drops it, after this fixture's vectors are gone.
    void TearDown() override {
        field->OnValueChanged().RemoveAllListeners();
        field->OnEndEdit().RemoveAllListeners();
        UiFixture::TearDown();
    }
    void Tap(Vector2 p) {
        UiSystem::PointerDown(0, p);
        UiSystem::PointerUp(0, p);
    }

    InputField* field = nullptr;
    Label* text = nullptr;
    Label* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypedTextGoesInAtTheCaretAndEditingKeysWorkOnCodePoints) {
    EXPECT_FALSE(UiSystem::WantsTextInput());
    // No field has the focus yet, so this text must be dropped, not kept for the field that is
    // tapped next.
    UiSystem::TextInput("ignored");
    EXPECT_EQ(field->Text(), "");
    Tap({10, 10});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(UiSystem::WantsTextInput());
    // A hex escape takes in every hex digit that follows it. This literal works because "l" is not
    // one; a letter from a to f right after \xA9 would need a split string.
    UiSystem::TextInput("h\xC3\xA9llo"); // "héllo"
    EXPECT_EQ(text->Text(), "h\xC3\xA9llo");
    EXPECT_FALSE(placeholder->Enabled());
    struct Step {
        UiKey key;
        const char* text;
        std::size_t caret;
    };
    // The steps build on each other, so their order matters. Typing leaves the caret at 5, counted
    // in code points. The fourth step removes both bytes of "é" and moves the caret from 2 to 1,
    // Delete then takes the "l" after the caret, and Backspace at 0 and Delete at the end change
    // nothing.
    const Step steps[] = {
        {UiKey::Backspace, "h\xC3\xA9ll", 4}, {UiKey::Left, "h\xC3\xA9ll", 3}, {UiKey::Left, "h\xC3\xA9ll", 2},
        {UiKey::Backspace, "hll", 1},         {UiKey::Delete, "hl", 1},        {UiKey::Home, "hl", 0},
        {UiKey::Backspace, "hl", 0},          {UiKey::End, "hl", 2},           {UiKey::Delete, "hl", 2},
    };
    for (const auto& s : steps) {
        UiSystem::KeyDown(s.key);
        EXPECT_EQ(field->Text(), s.text);
        EXPECT_EQ(field->CaretPosition(), s.caret) << "after key " << static_cast<int>(s.key);
    }
    UiSystem::KeyDown(UiKey::Home);
    UiSystem::TextInput("a\nb");
    EXPECT_EQ(field->Text(), "abhl") << "control characters are dropped";
    // One entry per real change: caret moves and deletions with nothing to delete report nothing,
    // and text typed in one call reports once however many characters it holds.
    EXPECT_EQ(changes, (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "hll", "hl", "abhl"}));
    UiSystem::KeyDown(UiKey::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abhl"}));
}

TEST_F(InputFieldTest, CharacterLimitCutsTypedTextAndEscapeRestoresTheText) {
    field->SetCharacterLimit(4);
    Tap({10, 10});
    UiSystem::TextInput("ab");
    // Two places are left under the limit of 4, so two of the three "é" go in. The result is six
    // bytes long, which shows that the limit counts code points.
    UiSystem::TextInput("\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->Text(), "ab\xC3\xA9\xC3\xA9");
    // Return accepts the text, and that makes it the text Escape goes back to in the next edit.
    UiSystem::KeyDown(UiKey::Return);
    Tap({10, 10});
    // Both deletions hit the end of the text, so the new edit must have begun with the caret
    // there.
    UiSystem::KeyDown(UiKey::Backspace);
    UiSystem::KeyDown(UiKey::Backspace);
    EXPECT_EQ(field->Text(), "ab");
    UiSystem::KeyDown(UiKey::Escape);
    EXPECT_EQ(field->Text(), "ab\xC3\xA9\xC3\xA9");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndEmptyTextShowsThePlaceholder) {
    Tap({10, 10});
    UiSystem::TextInput("x");
    // The press lands on the "Elsewhere" box, and the edit must end with its text kept and
    // reported once.
    Tap({510, 510});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    UiSystem::TextInput("y");
    EXPECT_EQ(field->Text(), "x");
    // Setting the text from code has to update the placeholder too, even though the field is not
    // being edited.
    field->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
}

TEST_F(InputFieldTest, FocusedFieldDrawsACaretAfterTheText) {
    Tap({10, 10});
    UiSystem::TextInput("abc");
    UiSystem::Layout();
    const auto& draw = UiSystem::BuildDrawList();
    ASSERT_FALSE(draw.order.empty());
    // An order entry's index refers to the array of its own kind, so the kind must be known before
    // `quads` is indexed. Being last in the order puts the caret on top of the text.
    ASSERT_EQ(draw.order.back().kind, UiDrawItem::Kind::Quad);
    const UiQuad& caret = draw.quads[draw.order.back().index];
    const Rect textRect = RectOf(&text->GetGameObject());
    // The text starts at the left edge of its rect, so the caret belongs one measured "abc"
    // further right, measured at the size in pixels and not in canvas units.
    EXPECT_NEAR(caret.rect.x, textRect.x + Font::MeasureWidth("abc", text->FontSizePixels()), 0.5f);
}

// ---- draw list -----------------------------------------------------------------------------------

class DrawListTest : public UiFixture {
protected:
    Image* MakeImage(float x, float y, float w, float h) {
        GameObject* go = Box(PixelCanvas(), "Image", x, y, w, h);
        // Box has already added the Image, so it is fetched here and not added a second time.
        auto* image = go->GetComponent<Image>();
        image->SetSprite("panel");
        return image;
    }
};

TEST_F(DrawListTest, ImageTypesEmitTheirQuads) {
    struct Case {
        const char* name;
        ImageType type;
        FillMethod method;
        int origin;
        float amount;
        // `rects` and `uvs` run in parallel and must have the same length; both empty means that
        // no quad is expected.
        std::vector<Rect> rects;
        std::vector<Rect> uvs;
    };
    // A fill cuts the rect and its uv alike. A quarter of the 200-pixel width from the right is 50
    // pixels at x = 100 + 150 = 250, with u starting at 0.75. Screen y and v both grow downwards,
    // so the bottom half starts at y = 150 and v = 0.5.
    const Case cases[] = {
        {"simple", ImageType::Simple, FillMethod::Horizontal, 0, 1, {{100, 100, 200, 100}}, {{0, 0, 1, 1}}},
        {"filled from the right",
         ImageType::Filled,
         FillMethod::Horizontal,
         1,
         0.25f,
         {{250, 100, 50, 100}},
         {{0.75f, 0, 0.25f, 1}}},
        {"filled from the bottom",
         ImageType::Filled,
         FillMethod::Vertical,
         0,
         0.5f,
         {{100, 150, 200, 50}},
         {{0, 0.5f, 1, 0.5f}}},
        {"filled from the top",
         ImageType::Filled,
         FillMethod::Vertical,
         1,
         0.5f,
         {{100, 100, 200, 50}},
         {{0, 0, 1, 0.5f}}},
        {"empty fill", ImageType::Filled, FillMethod::Horizontal, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        // Clears the previous case's canvas; its quads would otherwise be counted with this one's.
        SceneManager::Reset();
        Image* image = MakeImage(100, 100, 200, 100);
        image->SetType(c.type);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        UiSystem::Layout();
        const auto& draw = UiSystem::BuildDrawList();
        ASSERT_EQ(draw.quads.size(), c.rects.size()) << c.name;
        for (std::size_t i = 0; i < c.rects.size(); ++i) {
            EXPECT_TRUE(RectNear(draw.quads[i].rect, c.rects[i])) << c.name;
            EXPECT_TRUE(RectNear(draw.quads[i].uv, c.uvs[i], 1e-6f)) << c.name;
            EXPECT_EQ(draw.quads[i].sprite, "panel");
        }
    }
}

TEST_F(DrawListTest, SlicedImageKeepsItsCornersAndShrinksThemToFit) {
    Image* image = MakeImage(0, 0, 200, 100);
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 20, 30, 40}); // left, bottom, right, top
    image->SetSpriteBorder({0.1f, 0.2f, 0.3f, 0.4f});
    UiSystem::Layout();
    // A copy, not a reference, because it is assigned again after the second layout.
    auto draw = UiSystem::BuildDrawList();
    // The quads come row by row from the top left, so 0, 4 and 8 are the first corner, the middle
    // and the last corner. The middle is 200 - 10 - 30 = 160 wide and 100 - 40 - 20 = 40 high.
    ASSERT_EQ(draw.quads.size(), 9u);
    EXPECT_TRUE(RectNear(draw.quads[0].rect, {0, 0, 10, 40})) << "top-left corner";
    EXPECT_TRUE(RectNear(draw.quads[4].rect, {10, 40, 160, 40})) << "middle";
    EXPECT_TRUE(RectNear(draw.quads[8].rect, {170, 80, 30, 20})) << "bottom-right corner";
    EXPECT_TRUE(RectNear(draw.quads[0].uv, {0, 0, 0.1f, 0.4f}, 1e-6f));
    EXPECT_TRUE(RectNear(draw.quads[8].uv, {0.7f, 0.8f, 0.3f, 0.2f}, 1e-6f));

    image->GetComponent<RectTransform>()->SetSizeDelta({20, 30}); // borders 40 wide, 60 high: halved
    UiSystem::Layout();
    draw = UiSystem::BuildDrawList();
    // Both axes shrink by half (20 / 40 and 30 / 60), giving left 5, bottom 10, right 15 and top
    // 20. Nothing is left between the corners, the empty quads are skipped, and the bottom-right
    // corner moves from index 8 to 3.
    ASSERT_EQ(draw.quads.size(), 4u) << "only the corners remain";
    EXPECT_TRUE(RectNear(draw.quads[0].rect, {0, 0, 5, 20}));
    EXPECT_TRUE(RectNear(draw.quads[3].rect, {5, 20, 15, 10}));
}

TEST_F(DrawListTest, DrawOrderFollowsTheTreeAndCarriesGroupAlphaAndClipping) {
    GameObject* canvas = PixelCanvas();
    GameObject* scroll = Box(canvas, "Scroll", 0, 0, 100, 100);
    GameObject* content = Widget(scroll, "Content", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 300});
    scroll->AddComponent<ScrollRect>()->SetContent(content->GetComponent<RectTransform>());
    // Covers y 80 to 130 and so crosses the viewport's lower edge at 100: it is still emitted,
    // with the viewport as its clip rect.
    GameObject* item = Box(content, "Item", 0, 80, 100, 50);
    item->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    Box(content, "Hidden", 0, 200, 100, 50); // wholly outside the viewport: not drawn
    GameObject* faded = Box(canvas, "Faded", 200, 0, 50, 50);
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* caption = Widget(faded, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<Label>();
    caption->SetText("Hi");
    UiSystem::Layout();
    const auto& draw = UiSystem::BuildDrawList();
    // The four are the scroll box, the item, the faded box and its caption. "Content" has no image
    // and adds no entry.
    ASSERT_EQ(draw.order.size(), 4u);
    EXPECT_EQ(draw.quads[draw.order[0].index].rect, (Rect{0, 0, 100, 100}));
    const UiQuad& itemQuad = draw.quads[draw.order[1].index];
    EXPECT_EQ(itemQuad.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(itemQuad.clip, (Rect{0, 0, 100, 100}));
    EXPECT_FLOAT_EQ(draw.quads[draw.order[2].index].color.a, 0.5f);
    ASSERT_EQ(draw.order[3].kind, UiDrawItem::Kind::Text);
    const UiTextRun& run = draw.texts[draw.order[3].index];
    EXPECT_EQ(run.text, "Hi");
    // The group's alpha reaches the child label as well as the image on the group's own object.
    EXPECT_FLOAT_EQ(run.color.a, 0.5f);
    // The caption is not under the scroll rect, so its clip is the whole screen.
    EXPECT_EQ(run.clip, (Rect{0, 0, 1920, 1080}));
}

} // namespace
} // namespace UiTest
