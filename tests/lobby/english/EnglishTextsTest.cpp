// English: with English chosen, every registered layout (template) and every scene shows no
// Chinese text; every Chinese text written in the code has an English row in the word table its
// lookup reads (the interface-word or help-word table for a layout's caption, the code-word table
// for the rest); and every row of the three tables is a usable translation.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/records/TextRecords.h"
#include "engine/core/SceneLoad.h"
#include "engine/resources/TemplatePaths.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalizeWord.h"
#include "SourceTexts.h"
#include "support/RoundsTestSupport.h"

namespace englishtest {
namespace {

constexpr const char* CodeWords = "Data/Config/NSCodeWord";
constexpr const char* UiWords = "Data/Config/NSUIWord";
constexpr const char* HelpWords = "Data/Config/NSHelpWord";

// Chinese texts in the sources that no screen shows, each with why.
const std::map<std::string, std::string> NeverShown = {
    {"UserActionResultCode.kInitSuccess://初始化SDK成功回调", "a log line of the native bridge"},
    {"UserActionResultCode.kInitFail://初始化SDK失败回调", "a log line of the native bridge"},
    {"UserActionResultCode.kLoginSuccess://登陆成功回调", "a log line of the native bridge"},
    {"{}天 ", "the day count of a time format no screen uses"},
};

class EnglishTextsTest : public roundstest::RoundsTest {
 protected:
  void choose(bool english) {
    gm_->useSystemLanguage = english ? NSLocalize::English : 6;
    gm_->resetDefalutFont();
  }

  // Every text holding Chinese that a template or a scene shows, with the first place it was seen
  // ("Prefabs/UI/DynamicReading/BoardLogin" or "scene Logon"): English chosen, after its first
  // frame (some captions are localised when their component starts); Chinese chosen, as built
  // (its captions, before any code sets a text).
  std::map<std::string, std::string> shownChinese(bool english) {
    choose(english);
    // The language list names each language in its own tongue.
    std::set<std::string> languageNames;
    for (const auto& l : NSEntityFactory::createBySource<Language>()) languageNames.insert(l->name);
    std::map<std::string, std::string> shown;
    auto walk = [&](const std::string& where) {
      for (engine::SceneObject* root : engine_->roots())
        for (engine::Text* t : root->getComponentsInChildren<engine::Text>(true))
          if (hasChinese(t->text()) && !languageNames.count(t->text())) shown.emplace(t->text(), where);
    };
    // `make` builds and answers the object it built under the canvas, if any.
    auto build = [&](const std::string& where, const std::function<engine::SceneObject*()>& make) {
      const auto before = engine_->roots();
      engine::Handle<engine::SceneObject> built(make());
      if (!english) walk(where);
      frame();
      if (english) walk(where);
      if (engine::SceneObject* o = built.get()) engine::SceneObject::destroyImmediate(o);
      for (engine::SceneObject* root : engine_->roots())
        if (std::find(before.begin(), before.end(), root) == before.end()) engine::SceneObject::destroyImmediate(root);
      frame();
    };
    engine::Transform* canvas = &gm_->canvas()->object().transform();
    for (const std::string& path : engine::registeredTemplatePaths())
      build(path, [&]() -> engine::SceneObject* {
        engine::SceneObject* o = engine::Templates::shared().instantiate(path, canvas);
        if (o) built_.insert(path);
        return o;
      });
    for (int n = 0; n <= AppScenes::Splash; ++n)
      if (const auto* scene = engine::SceneRegistry::shared().find(n))
        build("scene " + scene->name, [&]() -> engine::SceneObject* {
          scene->build();
          return nullptr;
        });
    return shown;
  }

  static std::map<std::string, std::string> table(const char* source) {
    std::map<std::string, std::string> words;
    for (const auto& w : NSEntityFactory::createBySource<NSLocalizeWord>(source)) words.emplace(w->china, w->english);
    return words;
  }

  std::set<std::string> built_;
};

TEST_F(EnglishTextsTest, EveryLayoutAndSceneShowsEnglish) {
  const auto shown = shownChinese(true);
  // The walk reaches the boards of every layer.
  for (const char* board : {"BoardLogin", "BoardRoundPause", "BoardSingleRoundPause", "BoardSetting", "BoardHelp"})
    EXPECT_TRUE(built_.count(std::string(NSUICanvas::BoardFolder) + board)) << board;
  EXPECT_GT(built_.size(), 100u);
  std::string missing;
  for (const auto& [text, where] : shown) missing += "\n  " + where + ": \"" + text + "\"";
  EXPECT_TRUE(shown.empty()) << shown.size() << " Chinese texts without English:" << missing;
}

TEST_F(EnglishTextsTest, EveryChineseTextInTheCodeHasItsEnglishRow) {
  const auto captions = shownChinese(false);
  const auto code = table(CodeWords), ui = table(UiWords), help = table(HelpWords);
  const auto texts = textsUnder(GAME_SOURCE_DIR, {"framework", "app", "board", "rounds", "single", "lobby"});
  ASSERT_GT(texts.size(), 300u);
  std::string missing;
  int count = 0;
  for (const SourceText& s : texts) {
    if (NeverShown.count(s.text)) continue;
    const bool caption = captions.count(s.text) && s.call != "localizeForCode";
    const char* wanted = s.call == "localizeForUI"     ? UiWords
                         : s.call == "localizeForHelp" ? HelpWords
                         : caption                     ? "Data/Config/NSUIWord or NSHelpWord"
                                                       : CodeWords;
    const bool found = s.call == "localizeForUI"     ? ui.count(s.text) > 0
                       : s.call == "localizeForHelp" ? help.count(s.text) > 0
                       : caption                     ? ui.count(s.text) + help.count(s.text) > 0
                                                     : code.count(s.text) > 0;
    if (found) continue;
    ++count;
    std::string shown = s.text;
    for (size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at)) shown.replace(at, 1, "\\n");
    missing += "\n  " + s.where + ": \"" + shown + "\" needs a row in " + wanted;
  }
  EXPECT_EQ(count, 0) << missing;
}

TEST_F(EnglishTextsTest, EveryRowIsAUsableTranslation) {
  // The format holes "{0}", "{1}", ... of a text.
  auto holes = [](const std::string& s) {
    std::multiset<std::string> out;
    for (size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1)) {
      const size_t close = s.find('}', open);
      if (close != std::string::npos) out.insert(s.substr(open, close - open + 1));
    }
    return out;
  };
  for (const char* source : {CodeWords, UiWords, HelpWords}) {
    std::set<std::string> keys;
    for (const auto& w : NSEntityFactory::createBySource<NSLocalizeWord>(source)) {
      SCOPED_TRACE(std::string(source) + " row " + std::to_string(w->id()) + " \"" + w->china + "\"");
      EXPECT_TRUE(keys.insert(w->china).second) << "a second row for one text is never read";
      EXPECT_TRUE(hasChinese(w->china));
      EXPECT_FALSE(w->english.empty());
      EXPECT_FALSE(hasChinese(w->english));
      EXPECT_EQ(holes(w->english), holes(w->china)) << w->english;
    }
  }
}

}  // namespace
}  // namespace englishtest
