// Deciphering stored table texts: plain text falls back after one logged
// error; Base64 that does not decipher is an error that caches nothing.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "framework/data/NSEntityFactory.h"

namespace {

// The tests store their table at Data/Tables/Word and call createBySource without a path, so the
// class name picks the resource; rename one and the other must follow.
class Word : public NSTableEnity {
  NS_CLASS(Word, NSTableEnity)

 public:
  std::string text;
  static void describe(NSClassBuilder<Word>& c) { c.field("text", &Word::text, NSMark::TableCol); }
};

class CipherTest : public datatest::DataTest {};

TEST_F(CipherTest, EncipheredTableReads) {
  // The first line names the columns, the line with d follows, and records start on the third
  // line.
  putResource("Data/Tables/Word", encipher("id\ttext\nd\n1\t你好"));
  auto words = NSEntityFactory::createBySource<Word>();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text, "你好");
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 0);
}

TEST_F(CipherTest, PlainTableReadsAfterOneLoggedError) {
  // This text is 17 bytes long, not a multiple of four, so FakeCipher::base64Decode refuses it
  // before looking at a single character.
  putResource("Data/Tables/Word", "id\ttext\nd\n1\tplain");
  auto words = NSEntityFactory::createBySource<Word>();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text, "plain");
  EXPECT_EQ(log_.count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_.contains("CCComTools::DecryptDES: ", engine::LogLevel::Error));
}

TEST_F(CipherTest, WrongKeyIsAnErrorThatCachesNothing) {
  // Enciphered before the key changes, so the stored text starts with TESTKEY1 and desDecrypt with
  // OTHERKEY throws on the prefix check.
  const std::string stored = encipher("id\ttext\nd\n1\tsecret");
  NSComTools::setTableKey("OTHERKEY", "123456789");
  putResource("Data/Tables/Word", stored);
  EXPECT_THROW(NSEntityFactory::createBySource<Word>(), NSDecipherError);
  EXPECT_TRUE(log_.contains("CCComTools::DecryptDES: ", engine::LogLevel::Error));
  NSComTools::setTableKey("TESTKEY1", "123456789");
  // With the right key back, the same resource must read normally; a result kept from the failed
  // attempt would show here.
  auto words = NSEntityFactory::createBySource<Word>();
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text, "secret");
}

TEST_F(CipherTest, DecipheredBytesThatAreNotUtf8AreAnError) {
  // FakeCipher ignores the IV, so only the key must equal the one from SetUp. Another key would
  // raise the same exception for the wrong reason. The byte 0xFF never occurs in UTF-8.
  putResource("Data/Tables/Word", NSComTools::cipher()->base64Encode(
                                      NSComTools::cipher()->desEncrypt("id\xff\xfe", "TESTKEY1", "12345678")));
  EXPECT_THROW(NSEntityFactory::createBySource<Word>(), NSDecipherError);
}

TEST_F(CipherTest, EncryptAndDecryptAreInverse) {
  const std::string text = "id\ttext\r\nd\r\n1\t中文 and ascii";
  EXPECT_EQ(NSComTools::DecryptDES(NSComTools::EncryptDES(text)), text);
  // FakeCipher returns one fixed lower-case digest for any input, so this checks that GetMD5 gives
  // it in upper case.
  EXPECT_EQ(NSComTools::GetMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
  std::vector<uint8_t> bytes{1, 2, 3};
  // Encypt changes the bytes in place and is its own inverse, so the second call must bring back
  // 1, 2, 3.
  NSComTools::Encypt(bytes);
  NSComTools::Encypt(bytes);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
