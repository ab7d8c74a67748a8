/*
 * Lists the languages as rows and switches the game to the one chosen. The board's start() reads
 * the table, shows one row template per record and gives each row its record and the board's
 * transform. A click on a row either closes the board through that parent or changes the manager's
 * language and font, stores the choice and loads the logon scene.
 */
#include "lobby/settings/BoardSettingLanguage.h"

#include <exception>
#include <string>

#include "app/GameManager.h"
#include "app/records/TextRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/boards/LobbyBoardBuild.h"

ENGINE_REGISTER_COMPONENT(BoardSettingLanguage);
ENGINE_REGISTER_COMPONENT(BoardSettingLanguageItem);

namespace {
// The distance from one row to the next; the button is 12 lower, 76 - 12 = 64, which leaves a gap
// between rows.
constexpr float RowHeight = 76.f;

const engine::TemplateRegistration languageTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingLanguage", [](engine::Transform* parent) {
      const engine::Vector2 size{480.f, 420.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSettingLanguage", parent, size, "语言");
      auto* board = f.root->addComponent<BoardSettingLanguage>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      board->context_ = NSUIBuild::rect("context_", f.panel, {400.f, 300.f}, {0.f, -30.f});
      board->bindButtons();
      return f.root;
    });

const engine::TemplateRegistration itemTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingLanguageItem", [](engine::Transform* parent) {
      engine::Button* b =
          NSUIBuild::button("BoardSettingLanguageItem", parent, {360.f, RowHeight - 12.f}, {}, "Images/UI/button", "");
      auto* row = b->object().addComponent<BoardSettingLanguageItem>();
      row->buyItemButton_ = b;
      row->nameTxt_ = NSUIBuild::text(NSUIBuild::fill("nameTxt_", &b->transform()), "", 28);
      row->bindButtons();
      return &b->object();
    });
}  // namespace

void BoardSettingLanguage::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardSettingLanguage::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardSettingLanguage::closeClick);
}

void BoardSettingLanguage::start() {
  bindButtons();
  std::vector<std::shared_ptr<Language>> rows;
  // A table that cannot be read leaves rows empty, so the board still opens and can be closed.
  try {
    rows = NSEntityFactory::createBySource<Language>();
  } catch (const std::exception& e) {
    engine::Log::error("BoardSettingLanguage::start: the table Language could not be read: {}", e.what());
  }
  NSUICanvas* ui = RoundScreens::canvas();
  engine::SceneObject* context = context_.get();
  if (!ui || !context) return;
  int index = 0;
  for (const auto& language : rows) {
    if (!language) continue;
    auto* row = ui->show<BoardSettingLanguageItem>(&context->transform());
    if (!row) continue;
    // Only a placed row raises index, so skipped records leave no hole. The rows stand at 110, 34,
    // -42 and so on down the list.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform()))
      rt->setAnchoredPosition({0.f, 110.f - RowHeight * static_cast<float>(index++)});
    // Passes the board's transform, not the list's, because the row closes whatever it is given.
    row->LoadData(language, &transform());
  }
}

void BoardSettingLanguage::closeClick() { AccountBoards::close(this); }

void BoardSettingLanguageItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(buyItemButton_, this, &BoardSettingLanguageItem::buyItemClick);
}

void BoardSettingLanguageItem::LoadData(std::shared_ptr<Language> language, engine::Transform* parent) {
  recharge_ = std::move(language);
  // Held as an object handle, so the row can tell whether the board still exists when it is
  // clicked.
  parent_ = parent ? &parent->object() : nullptr;
  if (recharge_)
    if (engine::Text* t = nameTxt_.get()) t->setText(recharge_->name);
}

void BoardSettingLanguageItem::buyItemClick() {
  AccountBoards::tap();
  if (!recharge_) return;
  GameManager* gm = GameManager::current();
  if (recharge_->systemLanguage == gm->useSystemLanguage) {
    if (engine::SceneObject* p = parent_.get()) NSUIExtend::CCClose(&p->transform());
    return;
  }
  // Language and font are set before the scene is loaded, so the new screens are built with them.
  gm->useSystemLanguage = recharge_->systemLanguage;
  gm->resetDefalutFont();
  // Without a local system record the language still changes now but is not stored.
  if (gm->localSystemData) {
    gm->localSystemData->languageId = recharge_->id();
    gm->saveLocalSystemData();
  }
  gm->LoadSceneLevel(NSSceneType::Logon);
}
