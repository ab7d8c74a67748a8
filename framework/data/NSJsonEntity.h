#pragma once
// A table record that is also mapped to and from JSON by its request and
// response markers: the base that the game-server request records build on
// (they add the route, the busy flag, the error code and the sending).
#include <nlohmann/json.hpp>

#include "framework/data/NSEnity.h"
#include "framework/data/NSJsonMapping.h"

class NSJsonEntity : public NSTableEnity {
  NS_CLASS(NSJsonEntity, NSTableEnity)

 public:
  using NSEnity::unarchive;
  // Takes from the configuration entity of this record's own class with this record's id every
  // table column that is not a response member; nothing when there is no such entity.
  virtual void unarchiveFromLocal();
  // Fills the response members from a reply object (NSJsonMapping::read).
  virtual void unarchive(const nlohmann::json& data);
  virtual nlohmann::json ToResponseJson() const { return ToJson(NSMark::AsyncResponse); }
  virtual nlohmann::json ToRequestJson() const { return ToJson(NSMark::AsyncRequest); }
  virtual nlohmann::json ToJson(uint32_t marker) const { return NSJsonMapping::write(*this, marker); }

 protected:
  NSJsonEntity() = default;
};
