#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"
#include "engine/crypto/Ed25519.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/Sha256.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

using engine::Base64;
using engine::Bytes;
using engine::CryptoError;
using engine::Des;
using engine::Ed25519;
using engine::Md5;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

template <typename F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const CryptoError& e) {
    return e.what();
  }
  return "(no error)";
}

// Made with (key "k3y!Test" = 6b33792154657374, IV "20240601" = 3230323430363031):
//   printf '%s' "$plain" | openssl enc -des-cbc -K 6b33792154657374 -iv 3230323430363031
//       -provider legacy -provider default -base64 -A   (one line)
struct DesVector {
  const char* plain;
  const char* base64;
};
const DesVector kDesVectors[] = {
    {"", "yBVzg7/6VdU="},
    {"abcdefgh", "hpfrRE21tLZ4zXAyN8AloA=="},  // a whole block gains a whole padding block
    {R"({"uid":"device-1","score":1200})", "7jfARBwJO1giU1IoVt8hAYqIPlKkZTfiLBdCgD+8FEo="},
    {"中文表格\t第二列", "F3eTYkX8RkeZkt1PgGIvqavOt0X5zf6U"},
};
constexpr const char* kKey = "k3y!Test";
// Longer than a block on purpose: only the first 8 bytes count.
constexpr const char* kIv = "20240601999";

}  // namespace

TEST(Des, MatchesOpensslVectors) {
  for (const auto& v : kDesVectors) {
    SCOPED_TRACE(v.plain);
    EXPECT_EQ(Base64::encode(Des::encryptCbc(v.plain, kKey, kIv)), v.base64);
    EXPECT_EQ(engine::toText(Des::decryptCbc(Base64::decode(v.base64), kKey, kIv)), v.plain);
  }
}

TEST(Des, HexKeyVector) {
  // printf 'hello' | openssl enc -des-cbc -K 0123456789abcdef -iv 0000000000000000 -provider legacy -provider default |
  // xxd -p
  Bytes key = engine::fromHex("0123456789abcdef");
  Bytes iv(8, 0);
  EXPECT_EQ(engine::toHex(Des::encryptCbc("hello", key, iv)), "d40747c31c123d26");
  EXPECT_EQ(engine::toText(Des::decryptCbc(engine::fromHex("d40747c31c123d26"), key, iv)), "hello");
}

TEST(Des, ParityBitsOfTheKeyDoNotMatter) {
  // "k3y!Test" with the low bit of every byte flipped is the same DES key.
  Bytes key = engine::toBytes(kKey);
  for (auto& b : key) b ^= 1;
  EXPECT_EQ(Base64::encode(Des::encryptCbc(kDesVectors[2].plain, key, kIv)), kDesVectors[2].base64);
}

TEST(Des, BadInputGivesClearErrors) {
  Bytes cipher = Base64::decode(kDesVectors[2].base64);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      // Changes more than the ignored low bits: "k3y!Test" -> "k3y!Tesz".
      {"wrong key", [&] { Des::decryptCbc(cipher, "k3y!Tesz", kIv); }, "Des::decryptCbc: bad padding"},
      {"flipped last block",
       [&] {
         Bytes c = cipher;
         c.back() ^= 0x5a;
         Des::decryptCbc(c, kKey, kIv);
       },
       "Des::decryptCbc: bad padding"},
      {"partial block",
       [&] {
         Bytes c(cipher.begin(), cipher.end() - 3);
         Des::decryptCbc(c, kKey, kIv);
       },
       "Des::decryptCbc: cipher text of 29 bytes"},
      {"empty cipher text", [&] { Des::decryptCbc(Bytes{}, kKey, kIv); }, "Des::decryptCbc: cipher text of 0 bytes"},
      {"short key", [&] { Des::decryptCbc(cipher, "k3y!Tes", kIv); }, "Des::decryptCbc: key must be 8 bytes, got 7"},
      {"long key", [&] { Des::encryptCbc("x", "k3y!Test1", kIv); }, "Des::encryptCbc: key must be 8 bytes, got 9"},
      {"short iv", [&] { Des::encryptCbc("x", kKey, "1234567"); },
       "Des::encryptCbc: initialisation vector must be at least 8 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string e = errorOf(c.call);
    EXPECT_THAT(e, StartsWith(c.message));
    EXPECT_THAT(e, testing::Not(HasSubstr(kKey)));
  }
}

TEST(Des, WrongIvOnlyGarblesTheFirstBlock) {
  // CBC: the IV feeds only the first block, so this is not detectable; it is documented behaviour, not an error.
  Bytes out = Des::decryptCbc(Base64::decode(kDesVectors[2].base64), kKey, "00000000");
  std::string text = engine::toText(out);
  EXPECT_EQ(text.substr(8), std::string(kDesVectors[2].plain).substr(8));
}

TEST(Des, ConcurrentUseFromManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        const auto& v = kDesVectors[i % 4];
        if (engine::toText(Des::decryptCbc(Base64::decode(v.base64), kKey, kIv)) != v.plain) ++failures;
        if (errorOf([&] { Des::decryptCbc(Base64::decode(v.base64), "k3y!Tesz", kIv); }).find("bad padding") ==
            std::string::npos)
          ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

// printf '%s' "$plain" | openssl base64 -A
TEST(Base64, MatchesOpensslVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe\x01\x80", 5), "AP/+AYA="},  // printf '\x00\xff\xfe\x01\x80' | openssl base64 -A
  };
  for (const auto& [plain, text] : vectors) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Base64::encode(plain), text);
    EXPECT_EQ(engine::toText(Base64::decode(text)), plain);
    EXPECT_TRUE(Base64::isValid(text));
  }
}

TEST(Base64, IgnoresLineBreaksAndSpaces) {
  EXPECT_EQ(engine::toText(Base64::decode(" Zm9v\r\nYmFy\n")), "foobar");
  EXPECT_TRUE(Base64::isValid("Zm9v\nYg==\n"));
}

TEST(Base64, RefusesWhatIsNotBase64) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zm9v!mFy", "not a Base64 character at offset 4"},
      {"名字\t年龄", "not a Base64 character at offset 0"},
      {"Zm9vY", "not a multiple of 4"},
      {"Zm9vYg=", "not a multiple of 4"},
      {"Z===", "misplaced padding"},
      {"=Zm9", "misplaced padding"},
      {"Zg==Zm8=", "data after padding"},
      {"Zg=a", "data after padding"},
      {"Zm9v-_8=", "not a Base64 character"},  // the URL alphabet is not the standard one
  };
  for (const auto& [text, why] : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64::isValid(text));
    // A structured binding is named again for the closure (clang 14 cannot capture one).
    std::string e = errorOf([input = text] { Base64::decode(input); });
    EXPECT_THAT(e, StartsWith("Base64::decode: "));
    EXPECT_THAT(e, HasSubstr(why));
  }
}

// printf '%s' "$plain" | openssl md5
TEST(Md5, MatchesOpensslVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"中文表格\t第二列", "da3135b81b51aa63fdf44268fecc6b16"},
  };
  for (const auto& [plain, digest] : vectors) EXPECT_EQ(Md5::hex(plain), digest) << plain;
}

// printf '%s' "$plain" | sha256sum
TEST(Sha256, MatchesCoreutilsVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const auto& [plain, digest] : vectors) EXPECT_EQ(engine::Sha256::hex(plain), digest) << plain;
}

TEST(Md5, OfAFile) {
  auto dir = std::filesystem::temp_directory_path() / ("md5test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "a.txt", std::ios::binary);
    // More than one read chunk, so the digest spans several updates.
    std::string big(200000, 'x');
    out << big;
  }
  EXPECT_EQ(Md5::hexOfFile(dir / "a.txt"), Md5::hex(std::string(200000, 'x')));
  EXPECT_THAT(errorOf([&] { Md5::hexOfFile(dir / "missing.txt"); }), StartsWith("Md5::hexOfFile: cannot open"));
  std::filesystem::remove_all(dir);
}

namespace {
// Made with:
//   openssl genpkey -algorithm ed25519 -out key.pem && openssl pkey -in key.pem -pubout -out pub.pem
//   openssl pkey -pubin -in pub.pem -outform DER | tail -c 32 | xxd -p -c 64
//   printf 'update archive 1.0.1.0' > msg.bin
//   openssl pkeyutl -sign -inkey key.pem -rawin -in msg.bin -out sig.bin && xxd -p -c 64 sig.bin
// The private key was thrown away.
constexpr const char* kPublicPem =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAjNpUKZ9cFFoeilc2T8dURyNK3bs1OrTunwp2NJUAL+A=\n"
    "-----END PUBLIC KEY-----\n";
constexpr const char* kPublicHex = "8cda54299f5c145a1e8a57364fc75447234addbb353ab4ee9f0a763495002fe0";
constexpr const char* kMessage = "update archive 1.0.1.0";
constexpr const char* kSignatureHex =
    "6b1772184a6f17c0ea9a354eb726d57f8ec698b3fc6675d3d91e17ce92f33e49"
    "ab9f6fcffa3127013250eaacb2ed3390ec5e2c408057a6a6569586a9a3a7d60f";
}  // namespace

TEST(Ed25519, GoodAndBadSignatures) {
  Bytes raw = engine::fromHex(kPublicHex);
  Bytes sig = engine::fromHex(kSignatureHex);
  Bytes flipped = sig;
  flipped[10] ^= 0x01;
  Bytes otherKey = raw;
  otherKey[0] ^= 0x01;
  EXPECT_TRUE(Ed25519::verify(kMessage, sig, raw));
  EXPECT_TRUE(Ed25519::verify(kMessage, sig, kPublicPem));
  EXPECT_FALSE(Ed25519::verify("update archive 1.0.1.1", sig, raw));
  EXPECT_FALSE(Ed25519::verify(kMessage, flipped, raw));
  EXPECT_FALSE(Ed25519::verify(kMessage, Bytes(sig.begin(), sig.end() - 1), raw));
  EXPECT_FALSE(Ed25519::verify(kMessage, Bytes{}, raw));
  // A different point may not even decode as a key; either way nothing verifies.
  try {
    EXPECT_FALSE(Ed25519::verify(kMessage, sig, otherKey));
  } catch (const CryptoError&) {
  }
}

TEST(Ed25519, KeyFromSettingText) {
  Bytes raw = engine::fromHex(kPublicHex);
  EXPECT_EQ(Ed25519::publicKeyFromText(kPublicHex), raw);
  EXPECT_EQ(Ed25519::publicKeyFromText(std::string("  ") + kPublicPem), raw);
  EXPECT_EQ(Ed25519::publicKeyFromText("8CDA54299F5C145A1E8A57364FC75447234ADDBB353AB4EE9F0A763495002FE0\n"), raw);
  const std::pair<const char*, const char*> bad[] = {
      {"8cda54", "expected 64 hex digits or PEM text, got 6"},
      {"zzda54299f5c145a1e8a57364fc75447234addbb353ab4ee9f0a763495002fe0", "expected 64 hex digits"},
      {"-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", "not a PEM public key"},
  };
  for (const auto& [text, why] : bad) {
    std::string e = errorOf([input = text] { Ed25519::publicKeyFromText(input); });
    EXPECT_THAT(e, StartsWith("Ed25519::publicKeyFromText: ")) << text;
    EXPECT_THAT(e, HasSubstr(why)) << text;
  }
}

TEST(Ed25519, MalformedKeyIsAnError) {
  Bytes sig = engine::fromHex(kSignatureHex);
  EXPECT_THAT(errorOf([&] { Ed25519::verify(kMessage, sig, Bytes(31, 1)); }),
              StartsWith("Ed25519::verify: public key must be 32 raw bytes or PEM text, got 31"));
  EXPECT_THAT(
      errorOf([&] { Ed25519::verify(kMessage, sig, "-----BEGIN PUBLIC KEY-----\n!!\n-----END PUBLIC KEY-----"); }),
      StartsWith("Ed25519::verify: not a PEM public key"));
  // An RSA or EC key in PEM is not the publisher's kind of key.
  const char* ecKey =
      "-----BEGIN PUBLIC KEY-----\n"
      "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEE6PtyGpDHQMbBoyXMYxmJli296vs\n"
      "Uja/+viI83E9WSqZgbb6ZujpL1zbhwF4kfAL0OtPYHwueY/C11L+B9/hhg==\n"
      "-----END PUBLIC KEY-----\n";
  // (openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 | openssl pkey -pubout)
  EXPECT_THAT(errorOf([&] { Ed25519::verify(kMessage, sig, ecKey); }),
              StartsWith("Ed25519::verify: the PEM key is not an Ed25519 key"));
}

TEST(Crypto, GlobalContextKeepsDesUnavailable) {
  // The legacy provider lives in the private context only.
  Des::encryptCbc("x", kKey, kIv);
  EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
  EXPECT_EQ(c, nullptr);
  EVP_CIPHER_free(c);
  ERR_clear_error();
}
