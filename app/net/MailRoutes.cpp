/*
 * Maps the mail requests and applies their replies to the player's mailbox. Deleting a mail,
 * taking its attachments and refreshing its flag change single entries by mailId, while
 * MailWrapper replaces the whole list. The three that change single entries notify listeners last,
 * after their changes are in place. The search and send requests only leave their answer on the
 * record for the caller.
 */
#include "app/net/MailRoutes.h"

#include "app/net/PlayerData.h"

namespace {
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

DeleteClubSysMailWrapper::DeleteClubSysMailWrapper() : SyncToMemoryObject("game.mailHandler.deletePlayerMail") {}
void DeleteClubSysMailWrapper::describe(NSClassBuilder<DeleteClubSysMailWrapper>& c) {
  c.field("mailId", &DeleteClubSysMailWrapper::mailId, req);
}
void DeleteClubSysMailWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // mailId is not a response member, so the mail removed is the one the request named. Call this
  // only after a reply without error, as nothing here looks at errorCode.
  removeMail(mailId);
  notifyListeners();
}

// No member is mapped and no override exists, so this class itself removes nothing from the local
// mailbox.
DeleteReadedMailsByClubIdWrapper::DeleteReadedMailsByClubIdWrapper()
    : SyncToMemoryObject("game.mailHandler.deleteReadedMailsByClubId") {}

GetMailAccessoryWrapper::GetMailAccessoryWrapper() : SyncToMemoryObject("game.mailHandler.getMailAccessory") {}
void GetMailAccessoryWrapper::describe(NSClassBuilder<GetMailAccessoryWrapper>& c) {
  // mailId and mailState go both ways: a value in the reply replaces the one that was sent, and
  // the steps after the reply work with the replaced value.
  c.field("mailId", &GetMailAccessoryWrapper::mailId, req | res)
      .field("mailState", &GetMailAccessoryWrapper::mailState, req | res)
      .field("items", &GetMailAccessoryWrapper::items, res);
}
void GetMailAccessoryWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // Taking the attachments removes the mail locally instead of changing its state, whatever
  // mailState holds.
  removeMail(mailId);
  // A mail without items skips this step, but it has already been removed and the listeners are
  // still told.
  if (!carried("items", items).empty()) syncItems(items);
  notifyListeners();
}

MailWrapper::MailWrapper() : SyncToMemoryObject("game.mailHandler.getPlayerMails") {}
void MailWrapper::describe(NSClassBuilder<MailWrapper>& c) { c.field("mails", &MailWrapper::mails, res); }
void MailWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // The list is replaced only if there is a player and the reply carried the key. An empty array
  // counts as carried and empties the mailbox, while an absent or null value leaves the old list
  // in place.
  if (auto p = player(); p && received("mails")) p->mails = mails;
}

RefreshFlagPlayerMailWrapper::RefreshFlagPlayerMailWrapper()
    : SyncToMemoryObject("game.mailHandler.refreshFlagPlayerMail") {}
void RefreshFlagPlayerMailWrapper::describe(NSClassBuilder<RefreshFlagPlayerMailWrapper>& c) {
  c.field("mailId", &RefreshFlagPlayerMailWrapper::mailId, req | res)
      .field("mailState", &RefreshFlagPlayerMailWrapper::mailState, res);
}
void RefreshFlagPlayerMailWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // An id with no local mail is skipped without error. The lookup uses mailId as it stands after
  // the reply, which may have replaced the one sent.
  if (auto m = findMail(mailId)) m->state = mailState;
  notifyListeners();
}

SearchClubIdByClubNameWrapper::SearchClubIdByClubNameWrapper()
    : SyncToMemoryObject("game.mailHandler.searchClubIdByClubName") {}
void SearchClubIdByClubNameWrapper::describe(NSClassBuilder<SearchClubIdByClubNameWrapper>& c) {
  // A name goes out and an id comes back, which can then serve as toClubId in
  // SendMailToPalyerWrapper.
  c.field("clubName", &SearchClubIdByClubNameWrapper::clubName, req)
      .field("clubId", &SearchClubIdByClubNameWrapper::clubId, res);
}

SendMailToPalyerWrapper::SendMailToPalyerWrapper() : SyncToMemoryObject("game.mailHandler.sendMailToPalyer") {}
void SendMailToPalyerWrapper::describe(NSClassBuilder<SendMailToPalyerWrapper>& c) {
  // Only the recipient and the text are sent; this request has no title, unlike the one to all
  // members of a sociaty.
  c.field("toClubId", &SendMailToPalyerWrapper::toClubId, req)
      .field("content", &SendMailToPalyerWrapper::content, req)
      .field("exist", &SendMailToPalyerWrapper::exist, res);
}

SendMailsToSociatyMembersWrapper::SendMailsToSociatyMembersWrapper()
    : SyncToMemoryObject("game.mailHandler.sendMailsToSociatyMembers") {}
void SendMailsToSociatyMembersWrapper::describe(NSClassBuilder<SendMailsToSociatyMembersWrapper>& c) {
  c.field("sociatyId", &SendMailsToSociatyMembersWrapper::sociatyId, req)
      .field("title", &SendMailsToSociatyMembersWrapper::title, req)
      .field("content", &SendMailsToSociatyMembersWrapper::content, req)
      .field("exist", &SendMailsToSociatyMembersWrapper::exist, res);
}

// The registered name is the C++ class name, which need not resemble the route:
// DeleteClubSysMailWrapper sends deletePlayerMail.
NS_REGISTER_CLASS(DeleteClubSysMailWrapper);
NS_REGISTER_CLASS(DeleteReadedMailsByClubIdWrapper);
NS_REGISTER_CLASS(GetMailAccessoryWrapper);
NS_REGISTER_CLASS(MailWrapper);
NS_REGISTER_CLASS(RefreshFlagPlayerMailWrapper);
NS_REGISTER_CLASS(SearchClubIdByClubNameWrapper);
NS_REGISTER_CLASS(SendMailToPalyerWrapper);
NS_REGISTER_CLASS(SendMailsToSociatyMembersWrapper);
