// The codec against bytes made by the npm package pomelo-protocol
// (make_pomelo_vectors.js writes pomelo_vectors.json), and against malformed input.
#include "engine/net/PomeloCodec.h"
#include "engine/net/PomeloPackageReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Takes two digits per byte, so "ac02" gives ac 02. The bound i + 1 < size makes an empty string
// give no bytes and ignores an odd last digit.
Bytes fromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The file is parsed once, on first use, and then shared read-only by the tests. If it cannot be
// opened the text is empty and the parse throws, so a missing file fails the test instead of
// leaving it with no cases.
const json& vectors() {
  static const json v = [] {
    std::ifstream in(std::string(NET_TEST_DIR) + "/pomelo_vectors.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
  }();
  return v;
}

TEST(PomeloCodec, PackagesMatchTheReferenceEncoder) {
  for (const auto& p : vectors()["packages"]) {
    SCOPED_TRACE(p["name"].get<std::string>());
    const auto type = static_cast<PomeloPackageType>(p["type"].get<int>());
    // Small vectors hold the whole package and are checked in both directions. Large ones give
    // only a length, a fill character and the expected header.
    if (p.contains("encoded")) {
      const Bytes body = fromHex(p["body"].get<std::string>());
      const Bytes encoded = fromHex(p["encoded"].get<std::string>());
      EXPECT_EQ(PomeloCodec::encodePackage(type, body), encoded);
      const PomeloPackage decoded = PomeloCodec::decodePackage(encoded);
      EXPECT_EQ(decoded.type, type);
      EXPECT_EQ(decoded.body, body);
    } else {
      // Large body: compare the header, which carries all three length bytes.
      const Bytes body(p["bodyLength"].get<std::size_t>(),
                       static_cast<std::uint8_t>(p["bodyChar"].get<std::string>()[0]));
      const Bytes encoded = PomeloCodec::encodePackage(type, body);
      EXPECT_EQ(Bytes(encoded.begin(), encoded.begin() + 4), fromHex(p["header"].get<std::string>()));
      // bodyLength() takes a pointer to the start of the package, type byte included, and not to
      // the length bytes.
      EXPECT_EQ(PomeloCodec::bodyLength(encoded.data()), body.size());
    }
  }
}

TEST(PomeloCodec, MessagesMatchTheReferenceEncoder) {
  for (const auto& v : vectors()["messages"]) {
    SCOPED_TRACE(v["name"].get<std::string>());
    PomeloMessage m;
    m.type = static_cast<PomeloMessageType>(v["type"].get<int>());
    m.id = v["id"].get<std::uint32_t>();
    m.routeCompressed = v["compressRoute"].get<bool>();
    // Vectors without a route or a code keep the message's default value, so the field is read
    // only when it has the right type.
    if (v["route"].is_string()) m.route = v["route"].get<std::string>();
    if (v["routeCode"].is_number()) m.routeCode = v["routeCode"].get<std::uint16_t>();
    m.body = fromHex(v["body"].get<std::string>());
    const Bytes encoded = fromHex(v["encoded"].get<std::string>());
    const bool gzip = v["gzip"].get<bool>();
    m.gzipped = gzip;
    // Gzip works one way here: encoding refuses it, while decoding below reports the flag and
    // returns the body bytes still packed.
    if (gzip) {
      EXPECT_THROW(PomeloCodec::encodeMessage(m), PomeloError);  // this client never writes one
    } else {
      EXPECT_EQ(PomeloCodec::encodeMessage(m), encoded);
    }
    const PomeloMessage d = PomeloCodec::decodeMessage(encoded);
    EXPECT_EQ(d.type, m.type);
    EXPECT_EQ(d.gzipped, gzip);
    EXPECT_EQ(d.body, m.body);
    // A type without an id or route does not put it on the wire, so a decoded message cannot give
    // it back; each field is compared only where the type carries it.
    if (PomeloCodec::hasId(m.type)) {
      EXPECT_EQ(d.id, m.id);
    }
    if (PomeloCodec::hasRoute(m.type)) {
      EXPECT_EQ(d.routeCompressed, m.routeCompressed);
      if (m.routeCompressed) {
        EXPECT_EQ(d.routeCode, m.routeCode);
      } else {
        EXPECT_EQ(d.route, m.route);
      }
    }
  }
}

TEST(PomeloCodec, KnownBytesFromTheProtocolDescription) {
  EXPECT_EQ(PomeloCodec::encodePackage(PomeloPackageType::Heartbeat), fromHex("03000000"));
  EXPECT_EQ(PomeloCodec::encodePackage(PomeloPackageType::HandshakeAck), fromHex("02000000"));
  // Ids are written seven bits at a time, lowest first, with the top bit set on every byte but the
  // last. 300 is 2 * 128 + 44, so it gives 2c with the top bit set, ac, and then 02. The largest
  // id needs five bytes, and its last one holds only four bits.
  for (const auto& [id, hex] : std::vector<std::pair<std::uint32_t, std::string>>{
           {0, "00"}, {1, "01"}, {127, "7f"}, {128, "8001"}, {300, "ac02"}, {0xFFFFFFFFu, "ffffffff0f"}}) {
    Bytes out;
    PomeloCodec::appendId(out, id);
    EXPECT_EQ(out, fromHex(hex)) << id;
  }
  PomeloMessage m;
  m.id = 1;
  m.route = "gate.gateHandler.queryEntry";
  m.body = text(R"({"uid":"x"})");
  const Bytes package = PomeloCodec::encodePackage(PomeloPackageType::Data, PomeloCodec::encodeMessage(m));
  // Type 04 is followed by the length 000029, which is 41: one flag byte, one id byte, one route
  // length byte, 27 route bytes and 11 body bytes. Flag 00 is an uncompressed request, 01 the id
  // and 1b the route length of 27.
  Bytes expected = fromHex(
      "040000290001"
      "1b");
  expected.insert(expected.end(), m.route.begin(), m.route.end());
  expected.insert(expected.end(), m.body.begin(), m.body.end());
  EXPECT_EQ(package, expected);
}

TEST(PomeloCodec, LargestIdSurvivesARoundTrip) {
  PomeloMessage m;
  m.type = PomeloMessageType::Response;
  // Uses all 32 bits, so a decoder that lost the top bits of the fifth group would return a
  // smaller id.
  m.id = 0xFFFFFFFFu;
  m.body = text("{}");
  EXPECT_EQ(PomeloCodec::decodeMessage(PomeloCodec::encodeMessage(m)).id, 0xFFFFFFFFu);
}

TEST(PomeloCodec, HandshakeBodyHasTheProtocolVersion) {
  // Compared as parsed JSON, so the order of the keys in the body does not matter.
  const json body = json::parse(PomeloCodec::handshakeBody("cpp-socket"));
  EXPECT_EQ(body, json::parse(R"({"sys":{"version":"0.3.0","type":"cpp-socket"},"user":{}})"));
}

TEST(PomeloCodec, HandshakeReplyGivesHeartbeatDictionaryAndProtobufRoutes) {
  const auto h =
      PomeloCodec::parseHandshake(text(R"({"code":200,"sys":{"heartbeat":3,"dict":{"a.b.c":1,"x.y.z":258},)"
                                       R"("protos":{"server":{"s.r":{}},"client":{"c.r":{}}}},"user":{"n":1}})"));
  EXPECT_EQ(h.code, 200);
  EXPECT_EQ(h.heartbeatSeconds, 3);
  // 258 does not fit in one byte, so this also catches a code cut to eight bits.
  EXPECT_EQ(h.routeToCode.at("x.y.z"), 258);
  EXPECT_EQ(h.codeToRoute.at(1), "a.b.c");
  // Routes from the server's and the client's protos end up in the same set, without a record of
  // which side listed them.
  EXPECT_TRUE(h.protobufRoutes.count("s.r"));
  EXPECT_TRUE(h.protobufRoutes.count("c.r"));
  EXPECT_EQ(h.user, json::parse(R"({"n":1})"));
  // A refusal code is not a parse error: it comes back for the caller to judge. Missing parts get
  // defaults, and user becomes an empty object, not null.
  const auto bare = PomeloCodec::parseHandshake(text(R"({"code":500})"));
  EXPECT_EQ(bare.code, 500);
  EXPECT_EQ(bare.heartbeatSeconds, 0);
  EXPECT_EQ(bare.user, json::object());
}

TEST(PomeloCodec, MalformedInputIsRefused) {
  // Each case breaks one rule. 0400000561 announces 5 body bytes but has 1, and 040000016161
  // announces 1 but has 2, so lengths must match exactly. 04ffffffff1f differs from the largest id
  // only in its last byte, 1f instead of 0f, which would set bit 32. 00010561 has id 1 and a route
  // length of 5 with one byte left.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"short package", [] { PomeloCodec::decodePackage(fromHex("0400")); }},
      {"package length too long", [] { PomeloCodec::decodePackage(fromHex("0400000561")); }},
      {"package length too short", [] { PomeloCodec::decodePackage(fromHex("040000016161")); }},
      {"package type 0", [] { PomeloCodec::decodePackage(fromHex("00000000")); }},
      {"package type 6", [] { PomeloCodec::decodePackage(fromHex("06000000")); }},
      {"empty message", [] { PomeloCodec::decodeMessage({}); }},
      {"message type 4", [] { PomeloCodec::decodeMessage(fromHex("08")); }},
      {"unknown flag bit", [] { PomeloCodec::decodeMessage(fromHex("4401")); }},
      {"id cut short", [] { PomeloCodec::decodeMessage(fromHex("0480")); }},
      {"id of six groups", [] { PomeloCodec::decodeMessage(fromHex("048080808080800001")); }},
      {"id over 32 bits", [] { PomeloCodec::decodeMessage(fromHex("04ffffffff1f")); }},
      {"route longer than message", [] { PomeloCodec::decodeMessage(fromHex("00010561")); }},
      {"route code cut short", [] { PomeloCodec::decodeMessage(fromHex("0301")); }},
      {"no route length", [] { PomeloCodec::decodeMessage(fromHex("0001")); }},
      {"handshake not JSON", [] { PomeloCodec::parseHandshake(text("{oops")); }},
      {"handshake not object", [] { PomeloCodec::parseHandshake(text("[1]")); }},
      {"handshake without code", [] { PomeloCodec::parseHandshake(text(R"({"sys":{}})")); }},
      {"dict code too large", [] { PomeloCodec::parseHandshake(text(R"({"code":200,"sys":{"dict":{"a":70000}}})")); }},
      {"dict code text", [] { PomeloCodec::parseHandshake(text(R"({"code":200,"sys":{"dict":{"a":"1"}}})")); }},
      {"heartbeat text", [] { PomeloCodec::parseHandshake(text(R"({"code":200,"sys":{"heartbeat":"3"}})")); }},
      {"route over 255 bytes",
       [] {
         PomeloMessage m;
         // The route length is stored in a single byte, where 256 would turn into 0, so the
         // encoder has to refuse it.
         m.route = std::string(256, 'r');
         PomeloCodec::encodeMessage(m);
       }},
  };
  for (const auto& [name, run] : cases) {
    // Only PomeloError passes, so an exception from the JSON library that escaped the codec would
    // fail the case.
    EXPECT_THROW(run(), PomeloError) << name;
  }
}

TEST(PomeloPackageReader, ReassemblesAStreamCutAnywhere) {
  const auto& s = vectors()["stream"];
  const Bytes stream = fromHex(s["encoded"].get<std::string>());
  std::vector<PomeloPackage> expected;
  for (const auto& p : s["packages"]) {
    expected.push_back({static_cast<PomeloPackageType>(p["type"].get<int>()), fromHex(p["body"].get<std::string>())});
  }
  // The fixed seed makes every run cut the stream in the same places, so a failing round can be
  // repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    PomeloPackageReader reader;
    std::vector<PomeloPackage> got;
    std::size_t at = 0;
    while (at < stream.size()) {
      // Round 0 feeds one byte at a time; the others feed pieces of random size.
      const std::size_t n = round == 0 ? 1 : std::min<std::size_t>(stream.size() - at, 1 + rng() % 40);
      // One piece may complete no package, one or several, so the reader is drained until next()
      // comes back empty before more bytes go in.
      reader.feed(stream.data() + at, n);
      at += n;
      while (auto p = reader.next()) got.push_back(std::move(*p));
    }
    // Stops the test on a wrong count, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(got.size(), expected.size()) << "round " << round;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, expected[i].type);
      EXPECT_EQ(got[i].body, expected[i].body);
    }
    // Every byte must have been used up; a remainder would mean that a package boundary was
    // misjudged.
    EXPECT_EQ(reader.buffered(), 0u);
  }
}

TEST(PomeloPackageReader, RefusesAnUnknownTypeAsSoonAsItArrives) {
  PomeloPackageReader reader;
  const Bytes good = PomeloCodec::encodePackage(PomeloPackageType::Heartbeat);
  reader.feed(good.data(), good.size());
  // Takes the good package out first, so the next byte fed is the start of a new header.
  ASSERT_TRUE(reader.next());
  const std::uint8_t bad = 9;
  // The error comes from feed() on the type byte alone, before the length bytes arrive, so the
  // reader does not wait for a body that an unknown type announces.
  EXPECT_THROW(reader.feed(&bad, 1), PomeloError);
}

}  // namespace
}  // namespace engine
