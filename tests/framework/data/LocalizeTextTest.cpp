// The components that localise a template's text widget when they start.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Assets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localize/NSLocalizeText.h"
#include "framework/ui/NSAppServices.h"

namespace {

// Hands out one font object made together with the instance, so the tests can compare a widget's
// font with services.font by pointer.
class FontServices : public NSDefaultAppServices {
 public:
  std::shared_ptr<engine::Font> font = std::make_shared<engine::Font>();
  std::shared_ptr<engine::Font> defaultFont() override { return font; }
};

class LocalizeTextTest : public datatest::DataTest {
 protected:
  // The base set-up runs first because the resources and the cipher helper come from it. Both word
  // tables hold a single row, so each looked-up text has exactly one English counterpart.
  void SetUp() override {
    DataTest::SetUp();
    putResource("Data/Config/NSUIWord", encipher("id\tchina\tenglish\nd\n1\t开始\tStart"));
    putResource("Data/Config/NSHelpWord", encipher("id\tchina\tenglish\nd\n1\t帮助\tHelp"));
    NSAppServices::setCurrent(&services);
  }
  // The current services point at a member of this fixture, so the pointer is cleared before the
  // fixture is destroyed.
  void TearDown() override {
    NSAppServices::setCurrent(nullptr);
    DataTest::TearDown();
  }
  // Text and font size are set before C is added, so C starts on a finished widget. Nothing is
  // localised here; that waits for the next engine step.
  template <typename C>
  engine::Text* widget(const std::string& content) {
    auto* o = engine::SceneObject::create("label");
    auto* text = o->addComponent<engine::Text>();
    text->setText(content);
    text->setFontSize(24);
    o->addComponent<C>();
    return text;
  }
  engine::Engine engine;
  FontServices services;
};

TEST_F(LocalizeTextTest, TextsAreLocalisedWhenTheComponentStarts) {
  chooseEnglish(true);
  auto* ui = widget<NSLocalizeForText>("开始");
  auto* help = widget<NSLocalizeForHelpText>("帮助");
  EXPECT_EQ(ui->text(), "开始");  // not before start
  engine.step(0.02f);
  EXPECT_EQ(ui->text(), "Start");
  EXPECT_EQ(ui->font(), services.font);
  EXPECT_EQ(help->text(), "Help");
  EXPECT_EQ(help->font(), services.font);
}

TEST_F(LocalizeTextTest, RotationOnlyInEnglish) {
  struct Case {
    bool english;
    float angle;
    engine::Vector2 size;
    int fontSize;
  };
  // The angle and the size apply to both components, while fontSize applies only to the one that
  // also changes the font: in English it goes from 24 to 16, and the other stays at 24.
  const Case cases[] = {{false, 0.f, {100.f, 100.f}, 24}, {true, 270.f, {100.f, 60.f}, 16}};
  for (const auto& c : cases) {
    chooseEnglish(c.english);
    auto* rotated = widget<NSLocalizeRotation>("开始");
    auto* sized = widget<NSLocalizeRotationAndFontSize>("开始");
    engine.step(0.02f);
    for (auto* t : {rotated, sized}) {
      EXPECT_NEAR(t->transform().localEulerAngles().z, c.angle, 1e-3f) << c.english;
      auto* rect = dynamic_cast<engine::RectTransform*>(&t->transform());
      ASSERT_NE(rect, nullptr);
      EXPECT_EQ(rect->sizeDelta(), c.size) << c.english;
    }
    EXPECT_EQ(rotated->fontSize(), 24);
    EXPECT_EQ(sized->fontSize(), c.fontSize);
    // Only the second widget's text is checked; in Chinese it must come through unchanged.
    EXPECT_EQ(sized->text(), c.english ? "Start" : "开始");
  }
}

}  // namespace
