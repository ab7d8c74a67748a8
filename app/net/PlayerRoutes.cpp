/*
 * Gives each player handler record its route and its field table. The constructor passes the route
 * to the base class, and describe pairs each message key with a member and a direction: req
 * members are filled by the caller before sending, res members are filled from the reply. Records
 * with no res member of their own add nothing to what their base reads back. Keys and routes are
 * part of the agreement with the server, so renaming a member must leave its text alone.
 */
#include "app/net/PlayerRoutes.h"

#include "app/net/PlayerData.h"

namespace {
// Direction marks for the tables below. NSMark::Sensitive is added to them with a bitwise or, so a
// marked field still keeps its direction.
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

BindingAccountPassword::BindingAccountPassword() : NSAsyncNetEntity("game.playerHandler.bindingAccountPassword") {}
void BindingAccountPassword::describe(NSClassBuilder<BindingAccountPassword>& c) {
  // Both the name and the password carry the Sensitive mark, as they do in the other two records
  // that send this pair.
  c.field("userName", &BindingAccountPassword::userName, req | NSMark::Sensitive)
      .field("userPassword", &BindingAccountPassword::userPassword, req | NSMark::Sensitive);
}

BindingUser::BindingUser() : NSAsyncNetEntity("game.playerHandler.bindingUser") {}
void BindingUser::describe(NSClassBuilder<BindingUser>& c) {
  // Here cuid is sent by the caller; bindingType says which kind of binding is meant and accountId
  // goes with it unmarked.
  c.field("cuid", &BindingUser::cuid, req | NSMark::Sensitive)
      .field("bindingType", &BindingUser::bindingType, req)
      .field("accountId", &BindingUser::accountId, req);
}

ChangeAccountPassword::ChangeAccountPassword() : NSAsyncNetEntity("game.playerHandler.changeAccountPassword") {}
void ChangeAccountPassword::describe(NSClassBuilder<ChangeAccountPassword>& c) {
  // Has the same two fields as BindingAccountPassword; only the route tells the server that an
  // existing password is to change. No old password is among the fields.
  c.field("userName", &ChangeAccountPassword::userName, req | NSMark::Sensitive)
      .field("userPassword", &ChangeAccountPassword::userPassword, req | NSMark::Sensitive);
}

ChangeUserByAccountPassword::ChangeUserByAccountPassword()
    : NSAsyncNetEntity("game.playerHandler.changeUserByAccountPassword") {}
void ChangeUserByAccountPassword::describe(NSClassBuilder<ChangeUserByAccountPassword>& c) {
  // The direction of cuid is reversed here: name and password go out, and the cuid that belongs to
  // them comes back. It stays Sensitive on the way in as well.
  c.field("userName", &ChangeUserByAccountPassword::userName, req | NSMark::Sensitive)
      .field("userPassword", &ChangeUserByAccountPassword::userPassword, req | NSMark::Sensitive)
      .field("cuid", &ChangeUserByAccountPassword::cuid, res | NSMark::Sensitive);
}

GetAccountDevInfo::GetAccountDevInfo() : NSAsyncNetEntity("game.playerHandler.getAccountDevInfo") {}
void GetAccountDevInfo::describe(NSClassBuilder<GetAccountDevInfo>& c) {
  // The reply value is a nested record held by pointer, so read it only after checking that it was
  // filled.
  c.field("cuid", &GetAccountDevInfo::cuid, req | NSMark::Sensitive)
      .field("accountDevInfo", &GetAccountDevInfo::accountDevInfo, res);
}

// Has no field table: the route alone makes the request, and this class adds no reply members to
// those of SyncToMemoryObject.
GetEnergyWrapper::GetEnergyWrapper() : SyncToMemoryObject("game.playerHandler.getEnergy") {}

GetPlayerBordersWrapper::GetPlayerBordersWrapper() : NSAsyncNetEntity("game.playerHandler.getPlayerBorders") {}
void GetPlayerBordersWrapper::describe(NSClassBuilder<GetPlayerBordersWrapper>& c) {
  // The only mapped member is a reply list, so the caller has nothing to fill before sending.
  c.field("borders", &GetPlayerBordersWrapper::borders, res);
}

AccountPlayerData::AccountPlayerData() : NSAsyncNetEntity("game.playerHandler.loadAccountPlayer") {}
void AccountPlayerData::describe(NSClassBuilder<AccountPlayerData>& c) {
  // Sends cuid and channelId and receives a list of accounts, where GetAccountDevInfo receives a
  // single record.
  c.field("cuid", &AccountPlayerData::cuid, req | NSMark::Sensitive)
      .field("channelId", &AccountPlayerData::channelId, req)
      .field("accountPlayers", &AccountPlayerData::accountPlayers, res);
}

OpinionWrapper::OpinionWrapper() : SyncToMemoryObject("game.playerHandler.opinion") {}
void OpinionWrapper::describe(NSClassBuilder<OpinionWrapper>& c) {
  // The text is sent without the Sensitive mark, unlike the account fields above.
  c.field("opinionContent", &OpinionWrapper::opinionContent, req);
}

PlayerServerDataWrapper::PlayerServerDataWrapper() : SyncToMemoryObject("game.playerHandler.updatePlayerInfo") {}
void PlayerServerDataWrapper::describe(NSClassBuilder<PlayerServerDataWrapper>& c) {
  // All seven values go from client to server. The record does not collect them itself; the caller
  // copies them in before sending, and one it skips goes into the request still holding its
  // initial 0.
  c.field("localBorderId", &PlayerServerDataWrapper::localBorderId, req)
      .field("localBadgeId", &PlayerServerDataWrapper::localBadgeId, req)
      .field("localPuzzleRound", &PlayerServerDataWrapper::localPuzzleRound, req)
      .field("localPuzzleStars", &PlayerServerDataWrapper::localPuzzleStars, req)
      .field("localTotalMatches", &PlayerServerDataWrapper::localTotalMatches, req)
      .field("localTotalPlayingDuration", &PlayerServerDataWrapper::localTotalPlayingDuration, req)
      .field("localSingleScore", &PlayerServerDataWrapper::localSingleScore, req);
}

UpdatePlayerNameWrapper::UpdatePlayerNameWrapper() : SyncToMemoryObject("game.playerHandler.updatePlayerName") {}
void UpdatePlayerNameWrapper::describe(NSClassBuilder<UpdatePlayerNameWrapper>& c) {
  // This userName is the player's name and not the login name of the account records, and it has
  // no Sensitive mark.
  c.field("userName", &UpdatePlayerNameWrapper::userName, req).field("isFree", &UpdatePlayerNameWrapper::isFree, req);
}

UpdateUserData::UpdateUserData() : NSAsyncNetEntity("game.playerHandler.updateUserData") {}
void UpdateUserData::describe(NSClassBuilder<UpdateUserData>& c) {
  // The language travels as a number and the version as text; neither is read back.
  c.field("language", &UpdateUserData::language, req).field("version", &UpdateUserData::version, req);
}

// Each record class of this file has its line in this list, including GetEnergyWrapper, which has
// no field table. A new record needs one too.
NS_REGISTER_CLASS(BindingAccountPassword);
NS_REGISTER_CLASS(BindingUser);
NS_REGISTER_CLASS(ChangeAccountPassword);
NS_REGISTER_CLASS(ChangeUserByAccountPassword);
NS_REGISTER_CLASS(GetAccountDevInfo);
NS_REGISTER_CLASS(GetEnergyWrapper);
NS_REGISTER_CLASS(GetPlayerBordersWrapper);
NS_REGISTER_CLASS(AccountPlayerData);
NS_REGISTER_CLASS(OpinionWrapper);
NS_REGISTER_CLASS(PlayerServerDataWrapper);
NS_REGISTER_CLASS(UpdatePlayerNameWrapper);
NS_REGISTER_CLASS(UpdateUserData);
