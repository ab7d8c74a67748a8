#pragma once
// Shared fixture of the data tests: table texts served from memory and a
// stand-in cipher (so the reader's rules are tested apart from DES).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "framework/data/NSComTools.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSLocalize.h"
#include "framework/data/NSTableReader.h"

namespace datatest {

// Base64 framing around an XOR "cipher" whose output starts with the key, so
// that a wrong key is detected the way bad padding is.
class FakeCipher : public NSTableCipher {
 public:
  std::optional<std::string> base64Decode(std::string_view text) const override;
  std::string base64Encode(std::string_view bytes) const override;
  std::string desDecrypt(std::string_view data, std::string_view key, std::string_view iv) const override;
  std::string desEncrypt(std::string_view data, std::string_view key, std::string_view iv) const override;
  std::string md5Hex(std::string_view) const override { return "d41d8cd98f00b204e9800998ecf8427e"; }
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Serves `text` as the resource at `path`.
  void putResource(const std::string& path, const std::string& text) { resources_[path] = text; }
  int loads(const std::string& path) const {
    auto it = loadCount_.find(path);
    return it == loadCount_.end() ? 0 : it->second;
  }
  std::string encipher(const std::string& text) { return NSComTools::encryptTable(text); }
  void chooseEnglish(bool english) { language_ = english ? NSLocalize::English : 40; }

  std::map<std::string, std::string> resources_;
  std::map<std::string, int> loadCount_;
  int language_ = 40;
  engine::LogCapture log_;
};

}  // namespace datatest
