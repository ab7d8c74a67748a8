/*
 * Binds the payment request records to their server routes and lists which members travel in which
 * direction. A caller fills the members marked req, the record is sent on its route, and the
 * members marked res are filled from the reply. The text given to each field call is the key in
 * the message, so it has to stay as the server knows it even if the C++ member is renamed.
 */
#include "app/net/PaymentRoutes.h"

#include "app/net/PlayerData.h"

namespace {
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

// No describe here: this record adds no request or reply members to those of its base.
PaymentWrapper::PaymentWrapper() : SyncToMemoryObject("game.paymentHandler.getPaymentInfo") {}

GetTransIdForIOSVastrel::GetTransIdForIOSVastrel()
    : SyncToMemoryObject("game.paymentHandler.getTransIdForIOSVastrel") {}
void GetTransIdForIOSVastrel::describe(NSClassBuilder<GetTransIdForIOSVastrel>& c) {
  c.field("rechargeId", &GetTransIdForIOSVastrel::rechargeId, req)
      .field("giveClubId", &GetTransIdForIOSVastrel::giveClubId, req)
      .field("giveClubAreaId", &GetTransIdForIOSVastrel::giveClubAreaId, req)
      .field("amount", &GetTransIdForIOSVastrel::amount, res)
      .field("oursTransId", &GetTransIdForIOSVastrel::oursTransId, res)
      .field("noticeUrl", &GetTransIdForIOSVastrel::noticeUrl, res)
      .field("appId", &GetTransIdForIOSVastrel::appId, res);
}

GetPaymentTransState::GetPaymentTransState() : SyncToMemoryObject("game.paymentHandler.getTransState") {}
void GetPaymentTransState::describe(NSClassBuilder<GetPaymentTransState>& c) {
  // The caller supplies the id obtained earlier through GetTransIdForIOSVastrel. transState keeps
  // its initial -1, which counts as still open, when the reply lacks it.
  c.field("oursTransId", &GetPaymentTransState::oursTransId, req)
      .field("transState", &GetPaymentTransState::transState, res);
}

SubmitAppleTransInfo::SubmitAppleTransInfo() : SyncToMemoryObject("game.paymentHandler.submitAppleTransInfo") {}
void SubmitAppleTransInfo::describe(NSClassBuilder<SubmitAppleTransInfo>& c) {
  // Sensitive is a further bit beside the direction, so it is combined with req and does not
  // replace it. All three members are sent and none is read back.
  c.field("appleTransInfo", &SubmitAppleTransInfo::appleTransInfo, req | NSMark::Sensitive)
      .field("oursTransId", &SubmitAppleTransInfo::oursTransId, req)
      .field("sandbox", &SubmitAppleTransInfo::sandbox, req);
}

NS_REGISTER_CLASS(PaymentWrapper);
NS_REGISTER_CLASS(GetTransIdForIOSVastrel);
NS_REGISTER_CLASS(GetPaymentTransState);
NS_REGISTER_CLASS(SubmitAppleTransInfo);
