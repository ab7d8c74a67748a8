/*
 * Tests text at two levels: TextLayout called directly with a settings value, and the Text widget,
 * which lays itself out and reports through onLayoutChanged. Glyph sizes depend on the font, so
 * widths are mostly checked by comparison or within a tolerance, while counts of glyphs, vertices
 * and notices are exact. Widget tests run engine steps, since that is when notices go out and the
 * fitter resizes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "UiFixture.h"

namespace engine::test {

using TextTest = UiFixture;

namespace {
// Leaves everything but the font size at its default; tests that wrap, cut or align set the
// extents themselves.
TextSettings settings(int size = 20) {
  TextSettings s;
  s.fontSize = size;
  return s;
}
}  // namespace

// The layout tests measure with a real font, so a face that cannot be opened shows up here under
// its own name.
TEST_F(TextTest, TheDefaultFaceOpens) { ASSERT_NE(FontFace::defaultFace(), nullptr); }

TEST_F(TextTest, PreferredWidthGrowsWithTheText) {
  float prev = 0.f;
  for (const char* s : {"", "a", "ab", "abc", "abc def", "abc def ghi"}) {
    float w = TextLayout::preferredWidth(s, settings());
    // The empty text has nothing shorter to exceed. Its width still becomes the value that "a"
    // must beat.
    if (*s) {
      EXPECT_GT(w, prev) << s;
    }
    prev = w;
  }
  EXPECT_GT(TextLayout::preferredWidth("abc", settings(40)), TextLayout::preferredWidth("abc", settings(20)));
}

TEST_F(TextTest, EveryCharacterGetsFourVertices) {
  for (const char* s : {"Hello", "a b  c", "你好，世界", "两行\n文字", "<color=#ff0000>red</color> x"}) {
    TextSettings st = settings();
    // A box this large cuts nothing off. Characters beyond the box height get no glyph, which
    // would upset the counts below.
    st.extents = {1000, 1000};
    auto r = TextLayout::layout(s, st);
    // Blanks count as well, tags do not: "a b  c" gives 6 * 4 = 24 vertices, and the coloured "red
    // x" gives 5 * 4 = 20.
    EXPECT_EQ(r.vertices.size(), 4u * TextLayout::visibleText(s, true).size()) << s;
    EXPECT_EQ(r.glyphs.size() * 4, r.vertices.size()) << s;
  }
}

TEST_F(TextTest, ChineseTextLaysOutWithInk) {
  auto r = TextLayout::layout("中文测试", settings(30));
  // One glyph for each character, not for each of its three UTF-8 bytes.
  ASSERT_EQ(r.glyphs.size(), 4u);
  for (auto& g : r.glyphs) EXPECT_FALSE(g.blank);
  // Ideographs are about as wide as the font is large.
  EXPECT_NEAR(r.width, 4 * 30.f, 12.f);
  EXPECT_TRUE(FontFace::defaultFace()->hasGlyph(U'中'));
}

TEST_F(TextTest, RichTextTagsAreNotShownUnlessRichTextIsOff) {
  auto on = TextLayout::visibleText("<b>A</b><color=red>B</color><size=40>C</size>", true);
  EXPECT_EQ(on, U"ABC");
  auto off = TextLayout::visibleText("<b>A</b>", false);
  EXPECT_EQ(off, U"<b>A</b>");
  // A tag that is not understood stays as text.
  EXPECT_EQ(TextLayout::visibleText("<sprite=Coin/>", true), U"<sprite=Coin/>");
  TextSettings s = settings();
  auto r = TextLayout::layout("<color=#00ff00>G</color>", s);
  ASSERT_EQ(r.glyphs.size(), 1u);
  // The tag vanishes from the text but leaves its colour on the glyph, here 00ff00 as full green
  // with full alpha.
  EXPECT_EQ(r.glyphs[0].color, (Color{0, 1, 0, 1}));
}

TEST_F(TextTest, LongTextWrapsAndIsCutAtTheBoxHeight) {
  TextSettings s = settings(20);
  s.extents = {100, 1000};
  auto wrapped = TextLayout::layout("one two three four five six", s);
  EXPECT_GT(wrapped.lineCount, 1);
  EXPECT_LE(wrapped.width, 100.f);
  // A height of 30 holds one line of size 20 but not two. The lines that do not fit are left out
  // of the glyphs, not just hidden.
  s.extents = {100, 30};
  auto cut = TextLayout::layout("one two three four five six", s);
  EXPECT_EQ(cut.lineCount, 1);
  EXPECT_LT(cut.glyphs.size(), wrapped.glyphs.size());
  s.extents = {100, 1000};
  // There are no spaces to break at, so lines must be able to break between the characters: twelve
  // at size 20 need about 240 against a width of 100.
  auto cjk = TextLayout::layout("中文中文中文中文中文中文", s);
  EXPECT_GT(cjk.lineCount, 1);
}

TEST_F(TextTest, InvalidUtf8IsShownAsReplacementCharacters) {
  // The byte ff can never occur in UTF-8, and e4 b8 is a three-byte character without its last
  // byte. Each of the three bad bytes gives its own replacement, and the a before them survives.
  auto chars = TextLayout::visibleText(std::string("a\xff\xe4\xb8", 4), false);
  EXPECT_EQ(chars, (std::u32string{U'a', 0xFFFD, 0xFFFD, 0xFFFD}));
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
  TextSettings s = settings(20);
  s.extents = {400, 100};
  s.alignment = TextAnchor::UpperLeft;
  auto left = TextLayout::layout("Hi", s);
  s.alignment = TextAnchor::MiddleRight;
  auto right = TextLayout::layout("Hi", s);
  // The box is centred on zero and runs from -200 to 200. With four vertices for each glyph, index
  // 4 is the first vertex of the second letter. Y grows upwards, so the upper line has the larger
  // value.
  EXPECT_LT(left.vertices[0].position.x, -150.f);
  EXPECT_GT(right.vertices[4].position.x, 150.f);
  EXPECT_GT(left.vertices[0].position.y, right.vertices[0].position.y);
}

TEST_F(TextTest, TextWidgetVerticesAndLayoutListener) {
  SceneObject* o = rect("Label", {0, 0}, {300, 60});
  auto* t = o->addComponent<Text>();
  t->setFontSize(24);
  t->setText("Score 100");
  // Asking for the vertices makes the layout at once, without an engine step. The space counts
  // among the nine characters.
  EXPECT_EQ(t->vertices().size(), 4u * 9);
  int layouts = 0;
  t->onLayoutChanged.addListener([&] { ++layouts; });
  engine_->step(0.016f);  // already laid out: the pending notice goes out once
  int afterFirst = layouts;
  engine_->step(0.016f);
  EXPECT_EQ(layouts, afterFirst);
  RectTransform::of(*o)->setSizeDelta({100, 60});
  engine_->step(0.016f);
  EXPECT_EQ(layouts, afterFirst + 1);
}

TEST_F(TextTest, ALayoutIsMadeAgainOnlyWhenWhatItShowsChanged) {
  SceneObject* box = rect("Box", {0, 0}, {400, 200});
  SceneObject* o = rect("Label", {0, 0}, {300, 60}, &box->transform());
  auto* t = o->addComponent<Text>();
  t->setFontSize(24);
  t->setText("Score 100");
  int layouts = 0;
  t->onLayoutChanged.addListener([&] { ++layouts; });
  // Sends out the notice of the first layout, so that it is not counted against the first row.
  engine_->step(0.016f);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool newLayout;
  };
  // The rows run in order on one label and build on each other. "The same font size" is no change
  // only because the row before set 30, and the screen size matters only because the label is by
  // then stretched over the canvas. Moving or removing a row can change what later ones expect.
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the same text again", [&] { t->setText("Score 100"); }, false},
      {"a move",
       [&] {
         RectTransform::of(*o)->setAnchoredPosition({30, 10});
       },
       false},
      {"the parent moving",
       [&] {
         RectTransform::of(*box)->setAnchoredPosition({-20, 0});
       },
       false},
      {"new text", [&] { t->setText("Score 200"); }, true},
      {"a font size", [&] { t->setFontSize(30); }, true},
      {"the same font size", [&] { t->setFontSize(30); }, false},
      {"a colour", [&] { t->setColor(Color(1, 0, 0, 1)); }, true},
      {"an alignment", [&] { t->setAlignment(TextAnchor::MiddleCenter); }, true},
      {"its own size",
       [&] {
         RectTransform::of(*o)->setSizeDelta({200, 60});
       },
       true},
      {"its parent's size under stretched anchors",
       [&] {
         // Stretching changes the label's size and makes a layout of its own. The step and the
         // reset get that out of the way, so that only the parent's new size is counted.
         RectTransform::of(*o)->stretchToParent();
         engine_->step(0.016f);
         layouts = 0;
         RectTransform::of(*box)->setSizeDelta({500, 200});
       },
       true},
      {"a new parent of another size", [&] { o->transform().setParent(&canvasObject_->transform(), false); }, true},
      {"the screen size", [&] { Device::setScreenSize(1920, 1280); }, true},
  };
  for (const auto& c : cases) {
    layouts = 0;
    c.change();
    engine_->step(0.016f);
    // The second step would catch a notice that is sent twice or comes late: a change must give
    // exactly one.
    engine_->step(0.016f);
    EXPECT_EQ(layouts, c.newLayout ? 1 : 0) << c.what;
  }
}

TEST_F(TextTest, AFitterSizesTheBoxToItsText) {
  SceneObject* o = rect("Toast", {0, 0}, {10, 10});
  auto* t = o->addComponent<Text>();
  t->setFontSize(20);
  // Keeps the text on one line, since the box starts only 10 wide and would otherwise wrap it.
  t->setHorizontalOverflow(HorizontalWrapMode::Overflow);
  auto* fit = o->addComponent<ContentSizeFitter>();
  fit->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  t->setText("a short text");
  engine_->step(0.016f);
  float w1 = RectTransform::of(*o)->size().x;
  // The box is resized during the step, so its size is read only after it.
  EXPECT_NEAR(w1, t->preferredWidth(), 1.f);
  t->setText("a much, much longer text than before");
  engine_->step(0.016f);
  EXPECT_GT(RectTransform::of(*o)->size().x, w1 + 50.f);
}

}  // namespace engine::test
