#pragma once
// The configuration records the application reads at start-up: notices,
// feature switches, version rows, the built-in version numbers and game
// configuration, and the status-code messages.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/NSEnum.h"
#include "framework/data/NSJsonEntity.h"

NS_ENUM(ActivityState, Close = 0, Open = 1)

// A notice: title, text and whether it is shown. The title and text read in English when English is chosen.
class NSNotice : public NSTableEnity {
  NS_CLASS(NSNotice, NSTableEnity)

 public:
  std::string enName;
  std::string enMemo;
  ActivityState state = ActivityState::Close;

  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<NSNotice>& c);

 private:
  std::string name_;
  std::string memo_;
};

// The notice that announces a new version.
class NSNewVersionInfo : public NSNotice {
  NS_CLASS(NSNewVersionInfo, NSNotice)
};

// Downloaded feature switches.
class NSOpenState : public NSTableEnity {
  NS_CLASS(NSOpenState, NSTableEnity)

 public:
  ActivityState memoryState = ActivityState::Close;
  ActivityState arcadeState = ActivityState::Close;
  ActivityState challengeState = ActivityState::Close;
  ActivityState newVersionState = ActivityState::Close;
  int sandboxState = 0;
  ActivityState rechargeState = ActivityState::Close;
  ActivityState questionnaireState = ActivityState::Close;
  std::string questionnaireUrl;
  std::string qqGroup;

  static void describe(NSClassBuilder<NSOpenState>& c);
};

// One row of the downloaded version list.
class NSVersion : public NSTableEnity {
  NS_CLASS(NSVersion, NSTableEnity)

 public:
  int majorVer = 0;
  int minorVer = 0;
  int codeVer = 0;
  int resVer = 0;
  std::string host;
  std::string iosCDN;
  std::string androidCDN;
  std::string meno;
  // The byte size of the archive the row names, from the column "size" of the signed list;
  // 0 when the list names none (the deployment's bound on one archive then applies).
  int64_t size = 0;

  static void describe(NSClassBuilder<NSVersion>& c);
};

// The built-in version numbers (record 0 of "Data/Config/NSVersionConfig").
class NSVersionConfig : public NSTableEnity {
  NS_CLASS(NSVersionConfig, NSTableEnity)

 public:
  int majorVer = 0;
  int minorVer = 0;
  int codeVer = 0;
  int resVer = 0;

  static void describe(NSClassBuilder<NSVersionConfig>& c);
};

// The built-in connection configuration (record 0 of "Data/Config/NSGameConfig").
class NSGameConfig : public NSJsonEntity {
  NS_CLASS(NSGameConfig, NSJsonEntity)

 public:
  std::string channelId;
  int areaId = 0;
  std::string serverHost;
  std::string channelType;

  static void describe(NSClassBuilder<NSGameConfig>& c);
};

// A status-code message; the id is the code.
class NSStatusCode : public NSTableEnity {
  NS_CLASS(NSStatusCode, NSTableEnity)

 public:
  static constexpr int NoError = 0;
  static constexpr int OK = 200;
  static constexpr int ServerConnectError = 300;
  static constexpr int ClintNetTimeout = 475;
  static constexpr int ClintNetError = 476;
  static constexpr int ClintDownloadError = 477;
  static constexpr int ClintServerListError = 478;
  static constexpr int ClintRepeatRoute = 499;
  static constexpr int ServerInternalError = 500;
  static constexpr int ServerRepeartUniqueUser = 603;
  static constexpr int KickFromServer = 604;
  static constexpr int ServerMaintaining = 700;
  static constexpr int userIsExist = 1014;
  static constexpr int UnknowError = 4000;

  // The Chinese message, or the English one when English is chosen.
  std::string message() const;
  void setMessage(std::string v) { message_ = std::move(v); }
  const std::string& enMessage() const { return enMessage_; }
  void setEnMessage(std::string v) { enMessage_ = std::move(v); }

  // "message(code)" from the status-code table fixed at the first call (the downloaded codes
  // when there are any by then, else the built-in table); the localised two-line fallback
  // text for a code the table lacks.
  static std::string messageByCode(int code);

  // The application hands over its downloaded status codes through this source.
  static void setDownloadedCodesSource(std::function<std::vector<std::shared_ptr<NSStatusCode>>()> source);
  // Forgets the table fixed by the first messageByCode call.
  static void resetCache();

  static void describe(NSClassBuilder<NSStatusCode>& c);

 private:
  std::string message_;
  std::string enMessage_;
};
