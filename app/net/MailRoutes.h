/*
 * Declares the mail requests, from loading and changing the mailbox to finding a club and sending.
 * Types that change the mailbox override syncToMemory, which the caller runs after a reply without
 * error; the rest are read directly through their response fields. A mail is addressed by its
 * mailId throughout, so the list from MailWrapper has to be loaded before the others can find an
 * entry locally.
 */
#pragma once
// Request records of the mail handler: the mailbox, attachments and sending. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.mailHandler.deletePlayerMail"
class DeleteClubSysMailWrapper : public SyncToMemoryObject {
  NS_CLASS(DeleteClubSysMailWrapper, SyncToMemoryObject)

 public:
  DeleteClubSysMailWrapper();
  // Names the mail for the server and, after the reply, for the local removal, so do not change it
  // between the two.
  int mailId = 0;
  void syncToMemory() override;
  static void describe(NSClassBuilder<DeleteClubSysMailWrapper>& c);
};

// "game.mailHandler.deleteReadedMailsByClubId"
class DeleteReadedMailsByClubIdWrapper : public SyncToMemoryObject {
  // Adds no fields: the request names no single mail.
  NS_CLASS(DeleteReadedMailsByClubIdWrapper, SyncToMemoryObject)

 public:
  DeleteReadedMailsByClubIdWrapper();
};

// "game.mailHandler.getMailAccessory"
class GetMailAccessoryWrapper : public SyncToMemoryObject {
  NS_CLASS(GetMailAccessoryWrapper, SyncToMemoryObject)

 public:
  GetMailAccessoryWrapper();
  int mailId = 0;
  // Sent as well as received, so the caller's value matters; a new record sends New unless it is
  // set.
  MailState mailState = MailState::New;
  std::vector<std::shared_ptr<Item>> items;
  void syncToMemory() override;
  static void describe(NSClassBuilder<GetMailAccessoryWrapper>& c);
};

// "game.mailHandler.getPlayerMails"
class MailWrapper : public SyncToMemoryObject {
  NS_CLASS(MailWrapper, SyncToMemoryObject)

 public:
  MailWrapper();
  // The complete mailbox from the reply, not a list of changes; syncToMemory puts it in place of
  // the old one.
  std::vector<std::shared_ptr<Mail>> mails;
  void syncToMemory() override;
  static void describe(NSClassBuilder<MailWrapper>& c);
};

// "game.mailHandler.refreshFlagPlayerMail"
class RefreshFlagPlayerMailWrapper : public SyncToMemoryObject {
  NS_CLASS(RefreshFlagPlayerMailWrapper, SyncToMemoryObject)

 public:
  RefreshFlagPlayerMailWrapper();
  int mailId = 0;
  // Reply only, in contrast to GetMailAccessoryWrapper. The caller sets just mailId.
  MailState mailState = MailState::New;
  void syncToMemory() override;
  static void describe(NSClassBuilder<RefreshFlagPlayerMailWrapper>& c);
};

// "game.mailHandler.searchClubIdByClubName"
class SearchClubIdByClubNameWrapper : public SyncToMemoryObject {
  NS_CLASS(SearchClubIdByClubNameWrapper, SyncToMemoryObject)

 public:
  SearchClubIdByClubNameWrapper();
  std::string clubName;
  // Stays 0 in a new record until a reply fills it.
  int clubId = 0;
  static void describe(NSClassBuilder<SearchClubIdByClubNameWrapper>& c);
};

// "game.mailHandler.sendMailToPalyer"
class SendMailToPalyerWrapper : public SyncToMemoryObject {
  NS_CLASS(SendMailToPalyerWrapper, SyncToMemoryObject)

 public:
  SendMailToPalyerWrapper();
  int toClubId = 0;
  std::string content;
  // An int filled from the reply, not a bool. It is separate from errorCode, so check
  // hasServerError first and then read this.
  int exist = 0;
  static void describe(NSClassBuilder<SendMailToPalyerWrapper>& c);
};

// "game.mailHandler.sendMailsToSociatyMembers"
class SendMailsToSociatyMembersWrapper : public SyncToMemoryObject {
  NS_CLASS(SendMailsToSociatyMembersWrapper, SyncToMemoryObject)

 public:
  SendMailsToSociatyMembersWrapper();
  // One request with this id covers the members, so the caller does not send a mail for each.
  int sociatyId = 0;
  std::string title;
  std::string content;
  int exist = 0;
  static void describe(NSClassBuilder<SendMailsToSociatyMembersWrapper>& c);
};
