/*
 * Shows the how-to-play pages one at a time. The template builds every page up front, stacked in
 * the same place on the panel, and stores them in helps_ in reading order. start() shows the
 * first, and each click on the next button moves `index` forward and either switches the visible
 * page or, past the last one, closes the board.
 */
#include "rounds/help/BoardHelp.h"
#include "framework/data/NSLocalize.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/RoundScreens.h"

ENGINE_REGISTER_COMPONENT(BoardHelp);

namespace {
struct Page {
  const char* title;
  const char* text;
};

// Adding an entry is enough for a new page: the loop below, the page counter and nextClick() all
// take their limits from the number of entries.
constexpr Page Pages[] = {
    {"怎样玩", "交换相邻的两个棋子,\n让三个或更多同色棋子连成一线,\n它们就会翻开消失。"},
    {"特殊棋子", "一次连起四个、五个或六个棋子,\n会变出火箭、原子、外星人和炸弹,\n点一下就能清掉一大片。"},
    {"过关", "在步数用完之前完成关卡目标,\n剩下的步数会变成额外的分数,\n分数越高星星越多。"},
};

engine::TemplateRegistration helpTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardHelp", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardHelp", parent);
      NSUIBuild::image(root, "Images/UI/mask");
      auto* board = root->addComponent<BoardHelp>();
      engine::SceneObject* panel = NSUIBuild::rect("board_", &root->transform(), {540.f, 410.f});
      NSUIBuild::image(panel, "Images/UI/panel");
      board->board_ = panel;
      int i = 0;
      // `i` is raised while the object name is built, so it already counts from 1 when the footer
      // uses it: the first page is named help1 and reads 1/3.
      for (const Page& page : Pages) {
        engine::SceneObject* p =
            NSUIBuild::rect("help" + std::to_string(++i), &panel->transform(), {500.f, 320.f}, {0.f, 30.f});
        NSUIBuild::text(NSUIBuild::rect("Title", &p->transform(), {480.f, 60.f}, {0.f, 125.f}),
                        NSLocalize::localizeForHelp(page.title), 36, engine::Color::bytes(70, 52, 30));
        NSUIBuild::text(NSUIBuild::rect("Text", &p->transform(), {460.f, 190.f}, {0.f, 0.f}),
                        NSLocalize::localizeForHelp(page.text), 26, engine::Color::bytes(70, 52, 30));
        NSUIBuild::text(NSUIBuild::rect("Page", &p->transform(), {200.f, 36.f}, {0.f, -130.f}),
                        std::to_string(i) + "/" + std::to_string(std::size(Pages)), 24,
                        engine::Color::bytes(120, 100, 70));
        board->helps_.emplace_back(p);
      }
      board->nextButton_ = NSUIBuild::button("nextButton_", &panel->transform(), {220.f, 56.f}, {0.f, -150.f},
                                             "Images/UI/buttonGreen", "下一页");
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardHelp::bindButtons() {
  // Both the template and start() call this; the flag keeps a click from advancing two pages.
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardHelp> self(this);
  if (engine::Button* b = nextButton_.get())
    b->onClick.addListener([self] {
      if (self) self->nextClick();
    });
}

void BoardHelp::start() {
  bindButtons();
  index = 0;
  // Needed because the template leaves all pages as built, on top of each other.
  showHelp(0);
}

void BoardHelp::showHelp(int shown) {
  // Shows one page and hides the others in a single pass; an index outside the list would hide
  // them all.
  for (int i = 0; i < static_cast<int>(helps_.size()); ++i) RoundScreens::setShown(helps_[i].get(), i == shown);
}

void BoardHelp::nextClick() {
  RoundScreens::tapSound();
  index += 1;
  // With three pages, clicks one and two show indexes 1 and 2; the third makes index 3, which is
  // not below the size, so the board closes. An empty list closes on the first click.
  if (index < static_cast<int>(helps_.size()))
    showHelp(index);
  else
    NSUIExtend::CCClose(&transform());
}
