#pragma once
// Encoding and decoding of the Pomelo wire format: packages (a 4-byte header of
// type and big-endian body length, then the body) and the data messages inside
// them (flag byte, base-128 id, route as text or dictionary code, body). Pure
// functions, so the bytes can be checked against another encoder; malformed
// input throws PomeloError and never reads past the given bytes.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// A protocol violation by the peer or a body this client does not speak.
class PomeloError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PomeloPackageType : std::uint8_t {
  Handshake = 1,
  HandshakeAck = 2,
  Heartbeat = 3,
  Data = 4,
  Kick = 5,
};

enum class PomeloMessageType : std::uint8_t {
  Request = 0,
  Notify = 1,
  Response = 2,
  Push = 3,
};

struct PomeloPackage {
  PomeloPackageType type = PomeloPackageType::Data;
  Bytes body;
};

// One data message. A route travels either as text or, when the handshake's
// dictionary knows it, as a 16-bit code (`routeCompressed`).
struct PomeloMessage {
  PomeloMessageType type = PomeloMessageType::Request;
  std::uint32_t id = 0;  // request and response only
  bool routeCompressed = false;
  std::string route;            // when !routeCompressed (request, notify, push)
  std::uint16_t routeCode = 0;  // when routeCompressed
  bool gzipped = false;         // only ever decoded, to be refused by the caller
  Bytes body;
};

// What the server's handshake reply tells the client.
struct PomeloHandshake {
  int code = 0;
  int heartbeatSeconds = 0;  // 0: no heartbeat
  std::map<std::string, std::uint16_t> routeToCode;
  std::map<std::uint16_t, std::string> codeToRoute;
  // Routes whose bodies the server describes for protobuf encoding; this client
  // speaks JSON only and refuses them.
  std::set<std::string> protobufRoutes;
  nlohmann::json user = nlohmann::json::object();
};

class PomeloCodec {
 public:
  static constexpr std::size_t headerSize = 4;
  static constexpr std::size_t maxBodySize = 0xFFFFFF;
  static constexpr const char* protocolVersion = "0.3.0";

  static Bytes encodePackage(PomeloPackageType type, const Bytes& body = {});
  // The body length a header announces; throws on an unknown package type.
  static std::size_t bodyLength(const std::uint8_t* header);
  static PomeloPackageType packageType(std::uint8_t typeByte);
  // Exactly one whole package; throws when the length disagrees with the bytes.
  static PomeloPackage decodePackage(const Bytes& bytes);

  static Bytes encodeMessage(const PomeloMessage& message);
  static PomeloMessage decodeMessage(const Bytes& bytes);

  static bool hasId(PomeloMessageType type);
  static bool hasRoute(PomeloMessageType type);

  // Base-128 id, least significant group first.
  static void appendId(Bytes& out, std::uint32_t id);

  // {"sys":{"version":"0.3.0","type":clientType},"user":user}
  static Bytes handshakeBody(std::string_view clientType, const nlohmann::json& user = nlohmann::json::object());

  // Throws PomeloError when the reply is not a JSON object or its dictionary is malformed.
  static PomeloHandshake parseHandshake(const Bytes& body);

  // A JSON body as UTF-8 bytes; invalid UTF-8 in strings is replaced, not thrown.
  static Bytes jsonBytes(const nlohmann::json& value);
  // Parses a body; throws PomeloError when it is not JSON.
  static nlohmann::json parseJson(const Bytes& body, std::string_view what);
};

}  // namespace engine
