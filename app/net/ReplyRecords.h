#pragma once
// Records nested in game-server replies: items and mail attachments, mails,
// round and achievement results, activity states, account and rank rows, shop
// activity states. Every member is a response member; the numbers that a reply
// may leave out start as -99.
#include <memory>
#include <string>
#include <vector>

#include "app/net/NSAsyncNetEntity.h"
#include "app/net/ServerEnums.h"

// A reward, price or item count: which item, what it counts, how many.
class Item : public NSAsyncNetEntity {
  NS_CLASS(Item, NSAsyncNetEntity)

 public:
  Item() = default;
  int itemId = NSObj::default_value;
  ClassType classType = ClassType::None;
  int itemNumber = NSObj::default_value;
  static void describe(NSClassBuilder<Item>& c);
};

// A mail attachment.
class Accessory : public NSAsyncNetEntity {
  NS_CLASS(Accessory, NSAsyncNetEntity)

 public:
  Accessory() = default;
  int itemNumber = NSObj::default_value;
  int itemId = NSObj::default_value;
  ClassType classType = ClassType::None;
  static void describe(NSClassBuilder<Accessory>& c);
};

class Mail : public NSAsyncNetEntity {
  NS_CLASS(Mail, NSAsyncNetEntity)

 public:
  Mail() = default;
  std::string sendName;
  std::string title;
  std::string content;
  std::vector<std::shared_ptr<Accessory>> accessory;
  NSDateTime sendTime = NSObj::default_time();
  NSDateTime readTime = NSObj::default_time();
  MailState state = MailState::New;
  int type = 0;
  int badgeId = 0;
  int borderId = 0;
  int societyResId = 0;
  int societyId = 0;
  static void describe(NSClassBuilder<Mail>& c);
};

// One adventure (or puzzle) round's result.
class RoundData : public NSAsyncNetEntity {
  NS_CLASS(RoundData, NSAsyncNetEntity)

 public:
  RoundData() = default;
  int round = 0;
  int star = 0;
  float score = 0.f;
  RoundState state = RoundState::NotPass;
  static void describe(NSClassBuilder<RoundData>& c);
};

class AchievementData : public NSAsyncNetEntity {
  NS_CLASS(AchievementData, NSAsyncNetEntity)

 public:
  AchievementData() = default;
  int achieveId = NSObj::default_value;
  int progress = NSObj::default_value;
  RoundState completed = RoundState::NotPass;
  static void describe(NSClassBuilder<AchievementData>& c);
};

// The memory activity's state: its round, score and the states of its rounds.
class ActivityMemoryRoundData : public NSAsyncNetEntity {
  NS_CLASS(ActivityMemoryRoundData, NSAsyncNetEntity)

 public:
  ActivityMemoryRoundData() = default;
  int round = NSObj::default_value;
  float score = static_cast<float>(NSObj::default_value);
  std::vector<int> states;
  static void describe(NSClassBuilder<ActivityMemoryRoundData>& c);
};

// A player of an account, as the account list shows it.
class AccountPlayer : public NSAsyncNetEntity {
  NS_CLASS(AccountPlayer, NSAsyncNetEntity)

 public:
  AccountPlayer() = default;
  int accountId = 0;
  int areaId = 0;
  int playerId = 0;
  std::string playerName;
  int round = 0;
  int diamond = 0;
  int stars = 0;
  static void describe(NSClassBuilder<AccountPlayer>& c);
};

// What the account settings show of an account.
class AccountDevInfo : public NSAsyncNetEntity {
  NS_CLASS(AccountDevInfo, NSAsyncNetEntity)

 public:
  AccountDevInfo() = default;
  std::string name;
  bool isBindAccountPassword = false;
  std::string phoneNumber;
  bool isBindPhone = false;
  static void describe(NSClassBuilder<AccountDevInfo>& c);
};

// A row of a round's rank list.
class RoundPlayer : public NSAsyncNetEntity {
  NS_CLASS(RoundPlayer, NSAsyncNetEntity)

 public:
  RoundPlayer() = default;
  int round = NSObj::default_value;
  int playerId = NSObj::default_value;
  std::string playerName;
  int score = 0;
  int borderId = 1;
  int badgeId = 1;
  static void describe(NSClassBuilder<RoundPlayer>& c);
};

// A row of the adventure stars rank list.
class RoundStarPlayer : public NSAsyncNetEntity {
  NS_CLASS(RoundStarPlayer, NSAsyncNetEntity)

 public:
  RoundStarPlayer() = default;
  int borderId = 0;
  int badgeId = 0;
  int round = 0;
  std::string name;
  int stars = 0;
  static void describe(NSClassBuilder<RoundStarPlayer>& c);
};

// A row of the puzzle stars rank list.
class PuzzleRoundStarPlayer : public NSAsyncNetEntity {
  NS_CLASS(PuzzleRoundStarPlayer, NSAsyncNetEntity)

 public:
  PuzzleRoundStarPlayer() = default;
  int borderId = 0;
  int badgeId = 0;
  int puzzleRound = 0;
  std::string name;
  int puzzleStars = 0;
  static void describe(NSClassBuilder<PuzzleRoundStarPlayer>& c);
};

class ServerShopActivityData : public NSAsyncNetEntity {
  NS_CLASS(ServerShopActivityData, NSAsyncNetEntity)

 public:
  ServerShopActivityData() = default;
  int shopActivityId = NSObj::default_value;
  SellState state = SellState::No;
  static void describe(NSClassBuilder<ServerShopActivityData>& c);
};

// A mail recipient as a send form would hold it; not mapped.
class MailItem : public NSAsyncNetEntity {
  NS_CLASS(MailItem, NSAsyncNetEntity)

 public:
  MailItem() = default;
  std::string clubName;
  int borderId = 0;
  int badgeId = 0;
  int clubId = 0;
  MailType type = MailType::System;
};
