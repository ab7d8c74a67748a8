#pragma once
// One game-server endpoint (a gate or a connector), and the plain result-code
// entity of the protocol layer.
#include <string>

#include "app/net/NSAsyncNetEntity.h"

class NSPomeloConfig : public NSAsyncNetEntity {
  NS_CLASS(NSPomeloConfig, NSAsyncNetEntity)

 public:
  NSPomeloConfig() = default;
  NSPomeloConfig(std::string h, int p) : host(std::move(h)), port(p) {}
  std::string host;
  int port = 0;
  static void describe(NSClassBuilder<NSPomeloConfig>& c);
};

// A result code read from a table; kept for the protocol layer's table, used by nothing.
class NSPomeloEntity : public NSEnity {
  NS_CLASS(NSPomeloEntity, NSEnity)

 public:
  NSPomeloEntity() = default;
  int code = 0;
  static void describe(NSClassBuilder<NSPomeloEntity>& c);
};
