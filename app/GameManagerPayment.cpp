// GameManager: diamond recharge. A purchase opens an our-side transaction on the game
// server and hands the partner payment to the native bridge; the bridge's pay results
// end the wait or send the store's receipt to the server. Every receipt stays in the
// account's receipt list until the server has taken it without an error, and the
// receipts still listed go again after a login and when the recharge board opens.
#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "app/LocalKeys.h"
#include "app/net/PaymentRoutes.h"
#include "app/net/PlayerData.h"
#include "app/platform/PaymentPartner.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

namespace {

constexpr const char* Masked = "***";

struct Receipt {
  std::string ourTransId, appleTransInfo;
};

// The receipt list as stored; `readable` is false when the text is not a JSON array.
std::vector<Receipt> parseReceipts(const std::string& text, bool& readable) {
  readable = true;
  std::vector<Receipt> out;
  if (text.empty()) return out;
  const nlohmann::json list = engine::parseJsonInput(text).value;
  if (!list.is_array()) {
    readable = false;
    return out;
  }
  for (const auto& e : list) {
    auto id = e.is_object() ? e.find("ourTransId") : e.end();
    auto info = e.is_object() ? e.find("appleTransInfo") : e.end();
    if (!e.is_object() || id == e.end() || info == e.end() || !id->is_string() || !info->is_string()) {
      engine::Log::warning("GameManager: an entry of the receipt list is not a receipt; it is left out");
      continue;
    }
    out.push_back({id->get<std::string>(), info->get<std::string>()});
  }
  return out;
}

std::shared_ptr<SubmitAppleTransInfo> submission(const std::string& ourTransId, const std::string& appleTransInfo,
                                                 const std::shared_ptr<NSOpenState>& openState) {
  auto record = std::make_shared<SubmitAppleTransInfo>();
  record->appleTransInfo = appleTransInfo;
  record->oursTransId = ourTransId;
  record->sandbox = openState ? openState->sandboxState : 0;
  return record;
}

std::string dumpReceipts(const std::vector<Receipt>& list) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Receipt& r : list) out.push_back({{"ourTransId", r.ourTransId}, {"appleTransInfo", r.appleTransInfo}});
  return out.dump();
}

}  // namespace

void GameManager::payment(const std::string& productId, const std::string& productDesc, const std::string& productName,
                          int giveClubId, int giveClubAreaId) {
  // This purchase's wait starts clean: a late end of an earlier one closes nothing, and
  // no poll asks about the earlier transaction before this one's id has arrived.
  isPaymentOver = false;
  if (playerData) playerData->lastOurTransId.clear();
  startTask(getIOSServerTransId(productId, productDesc, productName, giveClubId, giveClubAreaId));
}

engine::Task GameManager::getIOSServerTransId(std::string productId, std::string /*productDesc*/,
                                              std::string productName, int giveClubId, int giveClubAreaId) {
  auto record = std::make_shared<GetTransIdForIOSVastrel>();
  record->rechargeId = productId;
  record->giveClubId = giveClubId;
  record->giveClubAreaId = giveClubAreaId;
  co_await sendAndWait(record);
  if (record->hasServerError() || !playerData) {
    isPaymentOver = true;
    co_return;
  }
  playerData->lastOurTransId = record->oursTransId;
  PaymentPartner::Request request;
  request.userId = getLocalData("BindingUserData");
  request.userName = playerData->name;
  request.notiUrl = record->noticeUrl;
  request.productId = productId;
  request.productName = productName;
  request.iapProductIdentify = record->appId;
  request.markMsg = playerData->lastOurTransId;
  request.productAmount = static_cast<double>(record->amount);
  // The account id is the device's key to its account: the log never shows it.
  engine::Log::info("userId:{}", request.userId.empty() ? "" : Masked);
  engine::Log::info("amount:{}", request.productAmount);
  engine::Log::info("markMsg:{}", request.markMsg);
  saveOurTransIdData(request.markMsg);
  PaymentPartner::pay(request);
  co_await engine::endOfFrame();
}

void GameManager::OnPaySuccess() {
  engine::Log::info("GameManager::OnPaySuccess: the store's receipt goes to the game server");
  startTask(submitTransIdToServer());
}

engine::Task GameManager::submitTransIdToServer() {
  const std::string appleTransInfo = PaymentPartner::appleTransaction();
  std::string ourTransId = playerData ? playerData->lastOurTransId : std::string();
  if (ourTransId.empty()) ourTransId = getOurTransIdData();
  saveAppleTransData(ourTransId, appleTransInfo);
  auto record = submission(ourTransId, appleTransInfo, openState);
  co_await sendAndWait(record);
  // The reply's totals are not copied: the diamonds reach the player through the wait's poll.
  if (!record->hasServerError())
    removeAppleTransData(ourTransId);
  else
    engine::Log::warning("GameManager::submitTransIdToServer: the receipt was not taken (code {}); it stays listed",
                         record->errorCode);
}

void GameManager::resubmitAppleTransData() { startTask(resubmitAppleTransDataIEnumerator()); }

engine::Task GameManager::resubmitAppleTransDataIEnumerator() {
  if (resubmitAppleTransDataDoing) co_return;
  resubmitAppleTransDataDoing = true;
  bool readable = true;
  const std::vector<Receipt> list = parseReceipts(getAppleTransData(), readable);
  if (!readable) engine::Log::error("GameManager::resubmitAppleTransData: the receipt list is not a JSON array");
  for (const Receipt& r : list) {
    auto record = submission(r.ourTransId, r.appleTransInfo, openState);
    co_await sendAndWait(record);
    if (record->hasServerError()) {
      engine::Log::warning(
          "GameManager::resubmitAppleTransData: a listed receipt was not taken (code {}); "
          "the rest waits for the next time",
          record->errorCode);
      break;
    }
    removeAppleTransData(r.ourTransId);
  }
  resubmitAppleTransDataDoing = false;
}

void GameManager::saveOurTransIdData(const std::string& ourTransId) {
  store().setString(LocalKeys::lastOurTransIdForAppleTransData(getServerUniqueId()), ourTransId);
  // Receipt records are on the device before the payment or the submission goes on.
  store().flush();
}

std::string GameManager::getOurTransIdData() const {
  return store().getString(LocalKeys::lastOurTransIdForAppleTransData(getServerUniqueId()));
}

std::string GameManager::getAppleTransData() const {
  const std::string text = store().getString(LocalKeys::appleTransData(getServerUniqueId()));
  return text.empty() ? "[]" : text;
}

void GameManager::saveAppleTransData(const std::string& ourTransId, const std::string& appleTransInfo) {
  const std::string key = LocalKeys::appleTransData(getServerUniqueId());
  const std::string text = store().getString(key);
  bool readable = true;
  std::vector<Receipt> list = parseReceipts(text, readable);
  if (!readable) {
    // Nothing is lost: the unreadable list is kept aside before a new one is begun.
    engine::Log::error("GameManager::saveAppleTransData: the receipt list is not a JSON array; it is kept under {}",
                       key + ".unreadable");
    store().setString(key + ".unreadable", text);
  }
  list.push_back({ourTransId, appleTransInfo});
  store().setString(key, dumpReceipts(list));
  store().flush();
}

void GameManager::removeAppleTransData(const std::string& ourTransId) {
  const std::string key = LocalKeys::appleTransData(getServerUniqueId());
  bool readable = true;
  std::vector<Receipt> list = parseReceipts(store().getString(key), readable);
  if (!readable) return;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->ourTransId != ourTransId) continue;
    list.erase(it);
    store().setString(key, dumpReceipts(list));
    store().flush();
    return;
  }
}
