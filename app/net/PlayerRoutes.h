/*
 * Declares the records through which the client talks to the player handler. A caller creates one,
 * fills its request members and sends it; the reply then fills the remaining members of the same
 * object, so request and answer sit side by side. Which member belongs to which side is set only
 * in each class's describe function, not by its place in the class. Records whose reply may also
 * change the stored player derive from SyncToMemoryObject, the others directly from
 * NSAsyncNetEntity.
 */
#pragma once
// Request records of the player handler: account binding and passwords, account lists, energy, borders, opinions,
// player info, name and user data. One class per route; each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.playerHandler.bindingAccountPassword"
class BindingAccountPassword : public NSAsyncNetEntity {
  // The macro repeats the class and its direct base, so both names must be changed together with
  // the class line above.
  NS_CLASS(BindingAccountPassword, NSAsyncNetEntity)

 public:
  BindingAccountPassword();
  std::string userName;
  // Request member, like userName; both are empty until the caller sets them.
  std::string userPassword;
  static void describe(NSClassBuilder<BindingAccountPassword>& c);
};

// "game.playerHandler.bindingUser"
class BindingUser : public NSAsyncNetEntity {
  NS_CLASS(BindingUser, NSAsyncNetEntity)

 public:
  BindingUser();
  std::string cuid;
  // Starts as Unkown, so the caller has to choose the real type before sending.
  BindingType bindingType = BindingType::Unkown;
  int accountId = 0;
  static void describe(NSClassBuilder<BindingUser>& c);
};

// "game.playerHandler.changeAccountPassword"
class ChangeAccountPassword : public NSAsyncNetEntity {
  NS_CLASS(ChangeAccountPassword, NSAsyncNetEntity)

 public:
  ChangeAccountPassword();
  std::string userName;
  // The password to be set; the record has no member for the previous one.
  std::string userPassword;
  static void describe(NSClassBuilder<ChangeAccountPassword>& c);
};

// "game.playerHandler.changeUserByAccountPassword"
class ChangeUserByAccountPassword : public NSAsyncNetEntity {
  NS_CLASS(ChangeUserByAccountPassword, NSAsyncNetEntity)

 public:
  ChangeUserByAccountPassword();
  std::string userName;
  std::string userPassword;
  // Filled by the reply; the caller sets only the name and password.
  std::string cuid;
  static void describe(NSClassBuilder<ChangeUserByAccountPassword>& c);
};

// "game.playerHandler.getAccountDevInfo"
class GetAccountDevInfo : public NSAsyncNetEntity {
  NS_CLASS(GetAccountDevInfo, NSAsyncNetEntity)

 public:
  GetAccountDevInfo();
  std::string cuid;
  // Null until a reply has filled it.
  std::shared_ptr<AccountDevInfo> accountDevInfo;
  static void describe(NSClassBuilder<GetAccountDevInfo>& c);
};

// "game.playerHandler.getEnergy"
class GetEnergyWrapper : public SyncToMemoryObject {
  // Names SyncToMemoryObject as base, in step with the class line; the class has no members of its
  // own.
  NS_CLASS(GetEnergyWrapper, SyncToMemoryObject)

 public:
  GetEnergyWrapper();
};

// "game.playerHandler.getPlayerBorders"
class GetPlayerBordersWrapper : public NSAsyncNetEntity {
  NS_CLASS(GetPlayerBordersWrapper, NSAsyncNetEntity)

 public:
  GetPlayerBordersWrapper();
  // Reply member: border ids as plain numbers, empty before the reply.
  std::vector<int> borders;
  static void describe(NSClassBuilder<GetPlayerBordersWrapper>& c);
};

// "game.playerHandler.loadAccountPlayer"
class AccountPlayerData : public NSAsyncNetEntity {
  NS_CLASS(AccountPlayerData, NSAsyncNetEntity)

 public:
  AccountPlayerData();
  std::string cuid;
  // Sent together with cuid; only accountPlayers comes from the server.
  std::string channelId;
  // Each entry is a separate shared record, so one can be kept after this request object is gone.
  std::vector<std::shared_ptr<AccountPlayer>> accountPlayers;
  static void describe(NSClassBuilder<AccountPlayerData>& c);
};

// "game.playerHandler.opinion"
class OpinionWrapper : public SyncToMemoryObject {
  NS_CLASS(OpinionWrapper, SyncToMemoryObject)

 public:
  OpinionWrapper();
  // Request member; the class maps no reply member of its own.
  std::string opinionContent;
  static void describe(NSClassBuilder<OpinionWrapper>& c);
};

// "game.playerHandler.updatePlayerInfo"
class PlayerServerDataWrapper : public SyncToMemoryObject {
  NS_CLASS(PlayerServerDataWrapper, SyncToMemoryObject)

 public:
  PlayerServerDataWrapper();
  // These seven are the client's own values on their way to the server, as the prefix local says.
  // They are copies: changing them here does not touch PlayerData.
  int localBorderId = 0;
  int localBadgeId = 0;
  int localPuzzleRound = 0;
  int localPuzzleStars = 0;
  int localTotalMatches = 0;
  int localTotalPlayingDuration = 0;
  // The only fractional value of the seven; the others are whole numbers.
  float localSingleScore = 0.f;
  static void describe(NSClassBuilder<PlayerServerDataWrapper>& c);
};

// "game.playerHandler.updatePlayerName"
class UpdatePlayerNameWrapper : public SyncToMemoryObject {
  NS_CLASS(UpdatePlayerNameWrapper, SyncToMemoryObject)

 public:
  UpdatePlayerNameWrapper();
  std::string userName;
  // A number and not a bool, so it is sent as 0 or another integer. It starts at 0.
  int isFree = 0;
  static void describe(NSClassBuilder<UpdatePlayerNameWrapper>& c);
};

// "game.playerHandler.updateUserData"
class UpdateUserData : public NSAsyncNetEntity {
  NS_CLASS(UpdateUserData, NSAsyncNetEntity)

 public:
  UpdateUserData();
  // Sent as a number; a caller that leaves it alone sends the record with language 0.
  int language = 0;
  std::string version;
  static void describe(NSClassBuilder<UpdateUserData>& c);
};
