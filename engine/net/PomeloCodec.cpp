/*
 * Converts between bytes and structures on the two layers of the protocol, without keeping state
 * between calls. A package is a type byte, a three-byte length and a body; a message, carried in
 * the body of a data package, is a flag byte, then an id and a route where its type has them, then
 * the payload. The encoders and decoders mirror each other, so a layout change must be made in
 * both. Malformed input is reported by throwing PomeloError, which the client turns into an
 * "error" event. The JSON helpers build and read the bodies, including the handshake.
 */
#include "engine/net/PomeloCodec.h"

#include <fmt/format.h>

#include "engine/core/JsonInput.h"

namespace engine {

namespace {
// Layout of the flag byte: bit 0 marks a compressed route, bits 1 to 3 hold the type and bit 4
// marks gzip. Type value 3 with a compressed route gives (3 << 1) | 1 = 7.
constexpr std::uint8_t routeCompressedMask = 0x01;
constexpr std::uint8_t gzipMask = 0x10;
constexpr int typeShift = 1;
// Applied after shifting right; to test the bits in place it must be shifted left first.
constexpr std::uint8_t typeMask = 0x07;
constexpr int maxIdBytes = 5;  // 32 bits in groups of seven
}  // namespace

// Responses carry an id but no route, so the receiver has to remember which route each id was sent
// on.
bool PomeloCodec::hasId(PomeloMessageType type) {
  return type == PomeloMessageType::Request || type == PomeloMessageType::Response;
}

bool PomeloCodec::hasRoute(PomeloMessageType type) {
  return type == PomeloMessageType::Request || type == PomeloMessageType::Notify || type == PomeloMessageType::Push;
}

// The range is checked before the cast, so that a byte from the wire cannot become an enum value
// without a name.
PomeloPackageType PomeloCodec::packageType(std::uint8_t typeByte) {
  if (typeByte < 1 || typeByte > 5) {
    throw PomeloError(fmt::format("PomeloCodec::packageType: unknown package type {}", typeByte));
  }
  return static_cast<PomeloPackageType>(typeByte);
}

Bytes PomeloCodec::encodePackage(PomeloPackageType type, const Bytes& body) {
  if (body.size() > maxBodySize) {
    throw PomeloError(
        fmt::format("PomeloCodec::encodePackage: body of {} bytes exceeds the 3-byte length", body.size()));
  }
  Bytes out;
  out.reserve(headerSize + body.size());
  const auto n = static_cast<std::uint32_t>(body.size());
  out.push_back(static_cast<std::uint8_t>(type));
  // The length goes out high byte first: 300 bytes become 00 01 2C.
  out.push_back(static_cast<std::uint8_t>((n >> 16) & 0xFF));
  out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The caller must supply at least four readable bytes. The type is looked up only for its
// exception, so an unknown type is refused before its length is used.
std::size_t PomeloCodec::bodyLength(const std::uint8_t* header) {
  packageType(header[0]);
  return (std::size_t{header[1]} << 16) | (std::size_t{header[2]} << 8) | std::size_t{header[3]};
}

PomeloPackage PomeloCodec::decodePackage(const Bytes& bytes) {
  if (bytes.size() < headerSize) {
    throw PomeloError(fmt::format("PomeloCodec::decodePackage: {} bytes is shorter than a header", bytes.size()));
  }
  const std::size_t n = bodyLength(bytes.data());
  // Expects exactly one package; surplus bytes are refused just as missing ones are.
  if (bytes.size() != headerSize + n) {
    throw PomeloError(fmt::format("PomeloCodec::decodePackage: header announces {} body bytes, {} present", n,
                                  bytes.size() - headerSize));
  }
  PomeloPackage p;
  p.type = packageType(bytes[0]);
  p.body.assign(bytes.begin() + headerSize, bytes.end());
  return p;
}

// Writes seven bits at a time, lowest first, with the high bit set on all but the last byte: 300
// becomes AC 02. The do loop makes id 0 produce one zero byte rather than none.
void PomeloCodec::appendId(Bytes& out, std::uint32_t id) {
  do {
    std::uint8_t group = id & 0x7F;
    id >>= 7;
    if (id != 0) group |= 0x80;
    out.push_back(group);
  } while (id != 0);
}

Bytes PomeloCodec::encodeMessage(const PomeloMessage& m) {
  const auto typeValue = static_cast<std::uint8_t>(m.type);
  if (typeValue > 3) {
    throw PomeloError(fmt::format("PomeloCodec::encodeMessage: unknown message type {}", typeValue));
  }
  if (m.gzipped) {
    throw PomeloError("PomeloCodec::encodeMessage: gzip-compressed bodies are not supported");
  }
  Bytes out;
  out.reserve(1 + maxIdBytes + 1 + m.route.size() + m.body.size());
  // The flag is ignored for types without a route, so a response cannot go out claiming a route
  // code that is not written.
  const bool compressed = hasRoute(m.type) && m.routeCompressed;
  out.push_back(static_cast<std::uint8_t>((typeValue << typeShift) | (compressed ? routeCompressedMask : 0)));
  if (hasId(m.type)) appendId(out, m.id);
  if (hasRoute(m.type)) {
    if (compressed) {
      out.push_back(static_cast<std::uint8_t>(m.routeCode >> 8));
      out.push_back(static_cast<std::uint8_t>(m.routeCode & 0xFF));
    } else {
      // The route length is stored in a single byte.
      if (m.route.size() > 255) {
        throw PomeloError(
            fmt::format("PomeloCodec::encodeMessage: route of {} bytes is longer than 255", m.route.size()));
      }
      out.push_back(static_cast<std::uint8_t>(m.route.size()));
      out.insert(out.end(), m.route.begin(), m.route.end());
    }
  }
  out.insert(out.end(), m.body.begin(), m.body.end());
  return out;
}

PomeloMessage PomeloCodec::decodeMessage(const Bytes& bytes) {
  if (bytes.empty()) throw PomeloError("PomeloCodec::decodeMessage: empty message");
  PomeloMessage m;
  std::size_t at = 0;
  const std::uint8_t flag = bytes[at++];
  // The three masks together cover 0x1F, so any of the top three bits being set is refused.
  if (flag & ~(routeCompressedMask | gzipMask | (typeMask << typeShift))) {
    throw PomeloError(fmt::format("PomeloCodec::decodeMessage: unknown flag bits in {:#04x}", flag));
  }
  const std::uint8_t typeValue = (flag >> typeShift) & typeMask;
  // The type field is three bits wide and can hold up to 7, so the values 4 to 7 still have to be
  // refused here.
  if (typeValue > 3) throw PomeloError(fmt::format("PomeloCodec::decodeMessage: unknown message type {}", typeValue));
  m.type = static_cast<PomeloMessageType>(typeValue);
  m.gzipped = (flag & gzipMask) != 0;
  if (hasId(m.type)) {
    // Wider than the final id, because the fifth group is shifted by 28 and can reach bit 34; in
    // 32 bits the excess would be lost before the range check.
    std::uint64_t id = 0;
    int shift = 0;
    for (;;) {
      if (at >= bytes.size()) throw PomeloError("PomeloCodec::decodeMessage: message ends inside its id");
      // Stops at a sixth group, when shift is 35, so a run of continuation bytes cannot push the
      // shift past the width of the type.
      if (shift >= 7 * maxIdBytes) throw PomeloError("PomeloCodec::decodeMessage: id longer than 5 bytes");
      const std::uint8_t group = bytes[at++];
      id |= std::uint64_t{group & 0x7Fu} << shift;
      shift += 7;
      if ((group & 0x80) == 0) break;
    }
    // FF FF FF FF 0F is the largest id that passes; with 10 as the last byte the value is at least
    // 2^32.
    if (id > 0xFFFFFFFFu) throw PomeloError("PomeloCodec::decodeMessage: id does not fit 32 bits");
    m.id = static_cast<std::uint32_t>(id);
  }
  if (hasRoute(m.type)) {
    if (flag & routeCompressedMask) {
      if (at + 2 > bytes.size()) throw PomeloError("PomeloCodec::decodeMessage: message ends inside its route code");
      m.routeCompressed = true;
      m.routeCode = static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
      at += 2;
    } else {
      // Checks that the length byte exists before reading it; the check after it covers the text.
      // A length of 0 is accepted and gives an empty route.
      if (at >= bytes.size()) throw PomeloError("PomeloCodec::decodeMessage: message ends before its route");
      const std::size_t n = bytes[at++];
      if (at + n > bytes.size()) throw PomeloError("PomeloCodec::decodeMessage: message ends inside its route");
      m.route.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
    }
  }
  // No length is stored for the body: it is whatever remains, possibly nothing.
  m.body.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return m;
}

Bytes PomeloCodec::jsonBytes(const nlohmann::json& value) {
  // With the replace handler, invalid UTF-8 in a string becomes the replacement character; the
  // default handler would throw.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return Bytes(text.begin(), text.end());
}

// The argument what serves only to name the body in the error text.
nlohmann::json PomeloCodec::parseJson(const Bytes& body, std::string_view what) {
  JsonParseResult parsed = parseJsonInput(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  if (!parsed.ok()) {
    throw PomeloError(
        fmt::format("PomeloCodec::parseJson: {} body is refused ({} bytes): {}", what, body.size(), parsed.error));
  }
  return std::move(parsed.value);
}

Bytes PomeloCodec::handshakeBody(std::string_view clientType, const nlohmann::json& user) {
  // The ordered type keeps "sys" ahead of "user" as inserted, where plain json would sort the
  // keys.
  nlohmann::ordered_json body;
  body["sys"]["version"] = protocolVersion;
  body["sys"]["type"] = std::string(clientType);
  body["user"] = user;
  const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return Bytes(text.begin(), text.end());
}

// Only an integer code is required. The other sections may be absent or null and then leave their
// fields as constructed.
PomeloHandshake PomeloCodec::parseHandshake(const Bytes& body) {
  const nlohmann::json reply = parseJson(body, "handshake");
  if (!reply.is_object()) throw PomeloError("PomeloCodec::parseHandshake: reply is not a JSON object");
  PomeloHandshake h;
  auto code = reply.find("code");
  const std::optional<int> exactCode = code == reply.end() ? std::nullopt : jsonInteger<int>(*code);
  if (!exactCode) throw PomeloError("PomeloCodec::parseHandshake: reply has no integer code");
  h.code = *exactCode;
  // A user value that is not an object is ignored rather than treated as an error.
  if (auto user = reply.find("user"); user != reply.end() && user->is_object()) h.user = *user;
  auto sys = reply.find("sys");
  if (sys == reply.end() || sys->is_null()) return h;
  if (!sys->is_object()) throw PomeloError("PomeloCodec::parseHandshake: sys is not an object");
  if (auto hb = sys->find("heartbeat"); hb != sys->end() && !hb->is_null()) {
    if (!hb->is_number() || hb->get<double>() < 0 || hb->get<double>() > 86400) {
      throw PomeloError("PomeloCodec::parseHandshake: heartbeat is not a number of seconds");
    }
    // Fractions are cut off: 2.9 becomes 2, and 0.5 becomes 0, which the client takes as no
    // heartbeat.
    h.heartbeatSeconds = static_cast<int>(hb->get<double>());
  }
  if (auto dict = sys->find("dict"); dict != sys->end() && !dict->is_null()) {
    if (!dict->is_object()) throw PomeloError("PomeloCodec::parseHandshake: dict is not an object");
    for (const auto& [route, c] : dict->items()) {
      const std::optional<std::uint16_t> exact = jsonInteger<std::uint16_t>(c);
      if (!exact) {
        throw PomeloError(
            fmt::format("PomeloCodec::parseHandshake: dict code of route '{}' is not a 16-bit number", route));
      }
      const std::uint16_t routeCode = *exact;
      // Both directions are kept, one for sending and one for receiving. If two routes share a
      // code, both can be sent, but a received code maps to the one stored last.
      h.routeToCode[route] = routeCode;
      h.codeToRoute[routeCode] = route;
    }
  }
  if (auto protos = sys->find("protos"); protos != sys->end() && protos->is_object()) {
    // Both sides go into one set, so a route listed for either direction is refused for sending
    // and receiving alike.
    for (const char* side : {"server", "client"}) {
      if (auto p = protos->find(side); p != protos->end() && p->is_object()) {
        for (const auto& item : p->items()) h.protobufRoutes.insert(item.key());
      }
    }
  }
  return h;
}

}  // namespace engine
