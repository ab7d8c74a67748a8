/*
 * Lists the other players that belong to the game-service account. The board template lays out the
 * column heads and an empty container; start() then runs loadAccountPlayers, which queries by
 * service player id and channel and shows one row item per player inside the container. Each row
 * receives its record through LoadData and keeps it. Heads and cells share the same horizontal
 * offsets, so the two templates must be changed together.
 */
#include "lobby/account/BoardSettingLoadAccountPlayer.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/LoginRecords.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/boards/LobbyBoardBuild.h"
#include "lobby/platform/GameCenterManager.h"

ENGINE_REGISTER_COMPONENT(BoardSettingLoadAccountPlayer);
ENGINE_REGISTER_COMPONENT(BoardSettingLoadAccountPlayerItem);

namespace {
// The vertical step between rows. The row itself is built 8 units lower, 62, which leaves a gap
// between neighbours.
constexpr float RowHeight = 70.f;

const engine::TemplateRegistration listTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingLoadAccountPlayer", [](engine::Transform* parent) {
      const engine::Vector2 size{660.f, 460.f};
      LobbyBoardBuild::Frame f = LobbyBoardBuild::frame("BoardSettingLoadAccountPlayer", parent, size, "切换角色");
      auto* board = f.root->addComponent<BoardSettingLoadAccountPlayer>();
      board->blackButton_ = f.black;
      board->closeButton_ = LobbyBoardBuild::closeButton(f.panel, size);
      const char* heads[] = {"名字", "关卡", "星星", "钻石"};
      // The centres fall at -210, -70, 70 and 210, the same offsets the row template gives its
      // cells.
      for (int i = 0; i < 4; ++i)
        LobbyBoardBuild::label("Head", f.panel, heads[i], 22, {-210.f + 140.f * static_cast<float>(i), 130.f},
                               {130.f, 36.f});
      board->context_ = NSUIBuild::rect("context_", f.panel, {600.f, 300.f}, {0.f, -40.f});
      board->bindButtons();
      return f.root;
    });

const engine::TemplateRegistration rowTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardSettingLoadAccountPlayerItem", [](engine::Transform* parent) {
      engine::SceneObject* root =
          NSUIBuild::rect("BoardSettingLoadAccountPlayerItem", parent, {600.f, RowHeight - 8.f});
      NSUIBuild::image(root, "Images/UI/panelDark");
      auto* row = root->addComponent<BoardSettingLoadAccountPlayerItem>();
      engine::Transform* t = &root->transform();
      // The lambda copies the pointer t, and each cell starts empty until LoadData fills it.
      auto cell = [t](const char* name, float x) {
        return NSUIBuild::text(NSUIBuild::rect(name, t, {130.f, 40.f}, {x, 0.f}), "", 22);
      };
      row->nameTxt_ = cell("nameTxt_", -210.f);
      row->roundTxt_ = cell("roundTxt_", -70.f);
      row->starsTxt_ = cell("starsTxt_", 70.f);
      row->diamondTxt_ = cell("diamondTxt_", 210.f);
      // The button sits on the row's root object, beside the background image, not on a child of
      // its own.
      row->buyItemButton_ = root->addComponent<engine::Button>();
      row->bindButtons();
      return root;
    });
}  // namespace

void BoardSettingLoadAccountPlayer::bindButtons() {
  // Called from the template and again from start(); the flag limits it to one binding per
  // handler.
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(closeButton_, this, &BoardSettingLoadAccountPlayer::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &BoardSettingLoadAccountPlayer::closeClick);
}

void BoardSettingLoadAccountPlayer::start() {
  bindButtons();
  startTask(loadAccountPlayers());
}

void BoardSettingLoadAccountPlayer::closeClick() { AccountBoards::close(this); }

engine::Task BoardSettingLoadAccountPlayer::loadAccountPlayers() {
  GameManager* gm = GameManager::current();
  auto record = std::make_shared<AccountPlayerData>();
  GameCenterManager* service = GameCenterManager::current();
  // Without a running service the query still goes out, with an empty id; a missing user likewise
  // gives an empty channel.
  record->cuid = service ? service->getPlayerId() : std::string();
  record->channelId = gm->user ? gm->user->channelId : std::string();
  co_await record->sync();
  // A failed query simply shows no rows.
  NSUICanvas* ui = RoundScreens::canvas();
  engine::SceneObject* context = context_.get();
  // The canvas, the container and the manager are checked only after the await, since any of them
  // may have gone while the request was pending. gm is used again below, so this test has to stay
  // ahead of it.
  if (!ui || !context || !GameManager::IsAlive()) co_return;
  const int own = gm->playerData ? gm->playerData->id() : NSObj::default_value;
  int index = 0;
  for (const auto& player : record->accountPlayers) {
    // Null entries and the player's own record are passed over before index moves, so they leave
    // no gap in the list.
    if (!player || player->playerId == own) continue;
    auto* row = ui->show<BoardSettingLoadAccountPlayerItem>(&context->transform());
    if (!row) continue;
    // Rows go down from 115 in steps of 70: 115, 45, -25 and so on. index grows only when a row is
    // really placed.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&row->transform()))
      rt->setAnchoredPosition({0.f, 115.f - RowHeight * static_cast<float>(index++)});
    row->LoadData(player);
  }
}

void BoardSettingLoadAccountPlayerItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  LobbyBoardBuild::bind(buyItemButton_, this, &BoardSettingLoadAccountPlayerItem::buyItemClick);
}

void BoardSettingLoadAccountPlayerItem::LoadData(std::shared_ptr<AccountPlayer> accountPlayer) {
  // The row shares ownership, so the record outlives the query that brought it. A null record is
  // stored too, but the texts then stay as they were.
  accountPlayer_ = std::move(accountPlayer);
  if (!accountPlayer_) return;
  if (engine::Text* t = nameTxt_.get()) t->setText(accountPlayer_->playerName);
  if (engine::Text* t = roundTxt_.get()) t->setText(std::to_string(accountPlayer_->round));
  if (engine::Text* t = starsTxt_.get()) t->setText(std::to_string(accountPlayer_->stars));
  if (engine::Text* t = diamondTxt_.get()) t->setText(std::to_string(accountPlayer_->diamond));
}
