/*
 * Describes the framework's configuration records and turns status codes into messages. The
 * describe functions tie column names to members, which NSEnity::unarchive then fills from a table
 * row. The status messages come from one shared list, taken on first use from a downloaded source
 * or a table resource and kept until resetCache.
 */
#include "framework/data/NSFrameworkRecords.h"

#include <mutex>
#include <optional>

#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSLocalize.h"

NS_REGISTER_CLASS(NSNotice);
NS_REGISTER_CLASS(NSNewVersionInfo);
NS_REGISTER_CLASS(NSOpenState);
NS_REGISTER_CLASS(NSVersion);
NS_REGISTER_CLASS(NSVersionConfig);
NS_REGISTER_CLASS(NSGameConfig);
NS_REGISTER_CLASS(NSStatusCode);

// The language is asked on each call, so a switch shows without reloading the record. An empty
// enName is returned as it is.
std::string NSNotice::name() const { return NSLocalize::isEnglish() ? enName : name_; }
std::string NSNotice::memo() const { return NSLocalize::isEnglish() ? enMemo : memo_; }

void NSNotice::describe(NSClassBuilder<NSNotice>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.property("name", &NSNotice::name, &NSNotice::setName, col)
      .field("enName", &NSNotice::enName, col)
      .property("memo", &NSNotice::memo, &NSNotice::setMemo, col)
      .field("enMemo", &NSNotice::enMemo, col)
      .field("state", &NSNotice::state, col);
}

void NSOpenState::describe(NSClassBuilder<NSOpenState>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("memoryState", &NSOpenState::memoryState, col)
      .field("arcadeState", &NSOpenState::arcadeState, col)
      .field("challengeState", &NSOpenState::challengeState, col)
      .field("newVersionState", &NSOpenState::newVersionState, col)
      .field("sandboxState", &NSOpenState::sandboxState, col)
      .field("rechargeState", &NSOpenState::rechargeState, col)
      .field("questionnaireState", &NSOpenState::questionnaireState, col)
      .field("questionnaireUrl", &NSOpenState::questionnaireUrl, col)
      .field("qqGroup", &NSOpenState::qqGroup, col);
}

void NSVersion::describe(NSClassBuilder<NSVersion>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // size carries TableColQuiet, so a table without that column leaves the member as it was and
  // logs nothing.
  c.field("majorVer", &NSVersion::majorVer, col)
      .field("minorVer", &NSVersion::minorVer, col)
      .field("codeVer", &NSVersion::codeVer, col)
      .field("resVer", &NSVersion::resVer, col)
      .field("host", &NSVersion::host, col)
      .field("iosCDN", &NSVersion::iosCDN, col)
      .field("androidCDN", &NSVersion::androidCDN, col)
      .field("meno", &NSVersion::meno, col)
      .field("size", &NSVersion::size, col | NSMark::TableColQuiet);
}

void NSVersionConfig::describe(NSClassBuilder<NSVersionConfig>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("majorVer", &NSVersionConfig::majorVer, col)
      .field("minorVer", &NSVersionConfig::minorVer, col)
      .field("codeVer", &NSVersionConfig::codeVer, col)
      .field("resVer", &NSVersionConfig::resVer, col);
}

void NSGameConfig::describe(NSClassBuilder<NSGameConfig>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("channelId", &NSGameConfig::channelId, col)
      .field("areaId", &NSGameConfig::areaId, col)
      .field("serverHost", &NSGameConfig::serverHost, col)
      .field("channelType", &NSGameConfig::channelType, col);
}

std::string NSStatusCode::message() const { return NSLocalize::isEnglish() ? enMessage_ : message_; }

void NSStatusCode::describe(NSClassBuilder<NSStatusCode>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.property("message", &NSStatusCode::message, &NSStatusCode::setMessage, col)
      .property("enMessage", &NSStatusCode::enMessage, &NSStatusCode::setEnMessage, col);
}

namespace {

// The mutex guards both other members. cacheArr without a value means not loaded yet, while an
// empty list is a loaded result and is not fetched again.
struct StatusState {
  std::mutex mutex;
  std::function<std::vector<std::shared_ptr<NSStatusCode>>()> downloaded;
  std::optional<std::vector<std::shared_ptr<NSStatusCode>>> cacheArr;
};
StatusState& statusState() {
  static StatusState s;
  return s;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // cannot loop forever.
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

}  // namespace

// A list already cached stays in use until resetCache is called. The source later runs under the
// mutex, so it must not call this, resetCache or messageByCode: one thread cannot lock a
// std::mutex twice.
void NSStatusCode::setDownloadedCodesSource(std::function<std::vector<std::shared_ptr<NSStatusCode>>()> source) {
  auto& s = statusState();
  std::lock_guard lock(s.mutex);
  s.downloaded = std::move(source);
}

void NSStatusCode::resetCache() {
  auto& s = statusState();
  std::lock_guard lock(s.mutex);
  // Only this list is dropped; the tables cached by NSTableReader are not touched.
  s.cacheArr.reset();
}

std::string NSStatusCode::messageByCode(int code) {
  std::vector<std::shared_ptr<NSStatusCode>> table;
  {
    auto& s = statusState();
    std::lock_guard lock(s.mutex);
    if (!s.cacheArr) {
      std::vector<std::shared_ptr<NSStatusCode>> downloaded;
      if (s.downloaded) downloaded = s.downloaded();
      // An empty download counts as none and falls back to the table. If loading throws, cacheArr
      // stays unset and the next call tries again.
      s.cacheArr =
          !downloaded.empty() ? downloaded : NSEntityFactory::createBySource<NSStatusCode>("Data/Config/NSStatusCode");
    }
    // The copy shares the records but lets the search run unlocked, even if resetCache drops the
    // list meanwhile.
    table = *s.cacheArr;
  }
  for (const auto& record : table) {
    if (!record || record->id() != code) continue;
    std::string text = record->message();
    // An English message left empty shows the Chinese one rather than the bare code.
    if (text.empty()) text = record->message_;
    // A record with id 7 and the text "Busy" gives "Busy(7)".
    return text + "(" + std::to_string(code) + ")";
  }
  std::string fallback = NSLocalize::localizeForCode("服务器无法处理此请求\n错误码:{0}");
  // The number goes in after localizing, so the text to look up is the same for every code.
  replaceAll(fallback, "{0}", std::to_string(code));
  return fallback;
}
