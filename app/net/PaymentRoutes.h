#pragma once
// Request records of the payment handler: diamond recharge transactions. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.paymentHandler.getPaymentInfo"
class PaymentWrapper : public SyncToMemoryObject {
  NS_CLASS(PaymentWrapper, SyncToMemoryObject)

 public:
  PaymentWrapper();
};

// "game.paymentHandler.getTransIdForIOSVastrel"
class GetTransIdForIOSVastrel : public SyncToMemoryObject {
  NS_CLASS(GetTransIdForIOSVastrel, SyncToMemoryObject)

 public:
  GetTransIdForIOSVastrel();
  std::string rechargeId;
  int giveClubId = 0;
  int giveClubAreaId = 0;
  float amount = 0.f;
  std::string oursTransId;
  std::string noticeUrl;
  std::string appId;
  static void describe(NSClassBuilder<GetTransIdForIOSVastrel>& c);
};

// "game.paymentHandler.getTransState"
class GetPaymentTransState : public SyncToMemoryObject {
  NS_CLASS(GetPaymentTransState, SyncToMemoryObject)

 public:
  GetPaymentTransState();
  std::string oursTransId;
  // 0 paid, 1 failed, any other value still open (also a reply without it).
  int transState = -1;
  static void describe(NSClassBuilder<GetPaymentTransState>& c);
};

// "game.paymentHandler.submitAppleTransInfo"
class SubmitAppleTransInfo : public SyncToMemoryObject {
  NS_CLASS(SubmitAppleTransInfo, SyncToMemoryObject)

 public:
  SubmitAppleTransInfo();
  std::string appleTransInfo;
  std::string oursTransId;
  int sandbox = 0;
  static void describe(NSClassBuilder<SubmitAppleTransInfo>& c);
};
