/*
 * Follows sprite tags from the raw string to images on screen. The parser is tested alone first:
 * it swaps a tag for a placeholder character and notes name, place and size. Then the whole
 * component runs on a text for a few frames, and the images are compared with the corners of the
 * placeholders in the laid-out text. Style tags count for nothing in those laid-out places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "framework/ui/NSRichText.h"
#include "framework/ui/NSRichTextParagraph.h"
#include "framework/ui/NSUIBuild.h"
#include "UiTestSupport.h"

namespace fwui::test {

// A sprite is its name, its character index in the resulting text and its size, where -1 means
// that no size was read.
struct ParseCase {
  const char* name;
  const char* input;
  const char* text;  // null: no paragraph
  std::vector<NSRichTextItem> sprites;
};

class RichTextParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParseTest, TagsBecomePlaceholdersCountedInCharacters) {
  const ParseCase& c = GetParam();
  auto p = NSRichTextParagraph::create(c.input);
  if (!c.text) {
    EXPECT_EQ(p, nullptr) << c.input;
    return;
  }
  ASSERT_NE(p, nullptr) << c.input;
  EXPECT_EQ(p->text, c.text);
  EXPECT_EQ(p->sprites, c.sprites) << c.input;
}

// The index counts characters of the output, not bytes of the input. Two Chinese characters put
// the first tag at 2; its placeholder and two more characters put the next at 5. A tag must end in
// />, so one closed by a bare > gives no paragraph. A size beyond int stops at the largest int,
// and invalid UTF-8 gives no paragraph even with a well-formed tag in it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RichTextParseTest,
    ::testing::Values(
        ParseCase{"oneTagWithASize", "Get 100 <sprite=Coin size=40/> now", "Get 100 〇 now", {{"Coin", 8, 40}}},
        ParseCase{"twoTagsInAnyCase",
                  "A<sprite=Coin/>B<SPRITE=Gem size=30 />C",
                  "A〇B〇C",
                  {{"Coin", 1, -1}, {"Gem", 3, 30}}},
        ParseCase{"noTag", "plain text", nullptr, {}}, ParseCase{"unclosedTag", "<sprite=Coin>not closed", nullptr, {}},
        // Chinese characters are three bytes each but one character.
        ParseCase{"chineseText",
                  "获得<sprite=UI/coin/>金币<sprite=UI/diamond size=24/>",
                  "获得〇金币〇",
                  {{"UI/coin", 2, -1}, {"UI/diamond", 5, 24}}},
        ParseCase{"adjacentTags", "<sprite=A/><sprite=B/>", "〇〇", {{"A", 0, -1}, {"B", 1, -1}}},
        // Only the last size counts; a size after another attribute is not read.
        ParseCase{"lastSizeCounts", "<sprite=A size=1size=2/>", "〇", {{"A", 0, 2}}},
        ParseCase{"sizeAfterAnotherAttribute", "<sprite=A scale=2 size=9/>", "〇", {{"A", 0, -1}}},
        ParseCase{"sizeBeyondInt", "x<sprite=A size=99999999999/>", "x〇", {{"A", 1, 2147483647}}},
        ParseCase{"invalidUtf8", "bad \xff<sprite=A/>", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.name); });

using RichTextTest = UiTest;

TEST_F(RichTextTest, ImagesSitOnTheirPlaceholders) {
  engine::SceneObject* o = NSUIBuild::rect("Rich", &canvasTransform(), {600.f, 100.f});
  auto* text = NSUIBuild::text(o, "Get <sprite=UI/coin/> and <sprite=UI/star size=48/>!", 30);
  text->setAlignment(engine::TextAnchor::MiddleLeft);
  auto* rich = o->addComponent<NSRichText>();
  frames(2);
  EXPECT_EQ(text->text(), "Get 〇 and 〇!");
  ASSERT_TRUE(rich->imgParent_);
  auto images = rich->imgParent_->getComponentsInChildren<engine::Image>();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0]->object().name(), "UI/coin");
  ASSERT_NE(images[0]->sprite(), nullptr);

  float w = engine::TextLayout::preferredWidth("〇", text->generationSettings({}));
  // A zero width would let the first size check pass for an image that was never sized.
  EXPECT_GT(w, 10.f);
  EXPECT_NEAR(images[0]->rectTransform().sizeDelta().x, w, 1e-3f);
  // The larger of the placeholder's width and the wanted size counts.
  EXPECT_NEAR(images[1]->rectTransform().sizeDelta().x, std::max(w, 48.f), 1e-3f);

  // Centred on the placeholder glyph: character 4 and character 10.
  const auto& v = text->vertices();
  for (auto [img, index] : {std::pair{images[0], 4}, std::pair{images[1], 10}}) {
    // A character has four vertices, with the first and third at opposite corners, so their
    // midpoint is its centre; character 10 uses vertices 40 and 42. transformPoint then takes that
    // point from the text's own space to world space, where the image's position is read.
    engine::Vector3 a = v[4 * index].position, b = v[4 * index + 2].position;
    engine::Vector3 expected = o->transform().transformPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    EXPECT_NEAR(img->transform().position().x, expected.x, 1e-3f);
    EXPECT_NEAR(img->transform().position().y, expected.y, 1e-3f);
  }
}

struct PlacementCase {
  const char* name;
  const char* text;
  int laidOut;  // the placeholder's index among the laid-out characters
};
// gtest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// failures then print the case's name.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class RichTextPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RichTextPlacement, TheImageStandsOnItsPlaceholder) {
  const PlacementCase& c = GetParam();
  engine::SceneObject* o = NSUIBuild::rect("Rich", &canvasTransform(), {600.f, 200.f});
  auto* text = NSUIBuild::text(o, c.text, 30, engine::Color::white(), engine::TextAnchor::UpperLeft);
  auto* rich = o->addComponent<NSRichText>();
  frames(2);
  auto* img = rich->imgParent_->getComponentInChildren<engine::Image>();
  ASSERT_NE(img, nullptr);
  const auto& v = text->vertices();
  // Guards the reads below: a placeholder at 3 needs vertex 14, so at least 15 of them.
  ASSERT_GT(v.size(), size_t(4 * c.laidOut + 2));
  engine::Vector3 a = v[4 * c.laidOut].position, b = v[4 * c.laidOut + 2].position;
  engine::Vector3 expected = o->transform().transformPoint({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  EXPECT_NEAR(img->transform().position().x, expected.x, 1e-3f);
  EXPECT_NEAR(img->transform().position().y, expected.y, 1e-3f);
}

// Style tags take no place among the laid-out characters: after the coloured AB the placeholder is
// at 2. A line break does take one, so after ab and a break it is at 3. The four-byte character
// counts once, which puts its placeholder at 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, RichTextPlacement,
    ::testing::Values(PlacementCase{"Plain", "ab <sprite=UI/coin/> c", 3},
                      PlacementCase{"AfterAColourTag", "<color=#ff0000>AB</color><sprite=UI/coin/>C", 2},
                      PlacementCase{"InsideStyleTags", "<b>x</b><size=40>y<sprite=UI/coin/></size>z", 2},
                      PlacementCase{"AfterALineBreak", "ab\n<sprite=UI/coin/>", 3},
                      PlacementCase{"Chinese", "获得<sprite=UI/coin/>金币", 2},
                      PlacementCase{"OutsideTheBasicPlane", "\xf0\x9f\x98\x80<sprite=UI/coin/>", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RichTextTest, ReWrappingMovesTheImagesWithTheText) {
  engine::SceneObject* o = NSUIBuild::rect("Rich", &canvasTransform(), {800.f, 200.f});
  auto* text =
      NSUIBuild::text(o, "aaaa bbbb cccc <sprite=UI/coin/>", 30, engine::Color::white(), engine::TextAnchor::UpperLeft);
  auto* rich = o->addComponent<NSRichText>();
  frames(2);
  auto* img = rich->imgParent_->getComponentInChildren<engine::Image>();
  ASSERT_NE(img, nullptr);
  engine::Vector3 before = img->transform().position();
  // Only the width changes, not the string, so the images have to follow a new layout as well as a
  // new text. With the text held to the top, added lines push the placeholder down.
  engine::RectTransform::of(*o)->setSizeDelta({120.f, 200.f});
  frames(1);
  engine::Vector3 after = img->transform().position();
  EXPECT_LT(after.y, before.y - 10.f);  // the placeholder went down a line or more
  (void)text;
}

TEST_F(RichTextTest, PlainTextGetsNoImages) {
  engine::SceneObject* o = NSUIBuild::rect("Rich", &canvasTransform(), {600.f, 100.f});
  auto* text = NSUIBuild::text(o, "no tags here", 30);
  auto* rich = o->addComponent<NSRichText>();
  frames(2);
  EXPECT_EQ(text->text(), "no tags here");
  ASSERT_TRUE(rich->imgParent_);
  // The parent for images exists even without tags, but stays empty.
  EXPECT_EQ(rich->imgParent_->transform().childCount(), 0);
}

TEST_F(RichTextTest, AMissingSpriteGivesAnImageWithoutOne) {
  engine::SceneObject* o = NSUIBuild::rect("Rich", &canvasTransform(), {600.f, 100.f});
  NSUIBuild::text(o, "x<sprite=NoSuchSprite/>", 30);
  auto* rich = o->addComponent<NSRichText>();
  // Opened before the frames are stepped, as the sprite is looked up during them. The lookup puts
  // Images/ before the name in the tag.
  engine::LogCapture log;
  frames(2);
  auto* img = rich->imgParent_->getComponentInChildren<engine::Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->sprite(), nullptr);
  EXPECT_TRUE(log.contains("Images/NoSuchSprite is not found!"));
}

}  // namespace fwui::test
