#pragma once
// A reward list of the tables: "classType,itemId,itemNumber" entries joined by
// ";" in the contexts column, parsed once into items on first use.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

// One reward of a list (a plain record, never read from a table).
class ItemGroupItem : public NSObj {
  NS_CLASS(ItemGroupItem, NSObj)

 public:
  int itemId = 0;
  ClassType classType = ClassType::None;
  int itemNumber = 0;

  // "[ItemGroupItem id=<itemId>, type=<class type name>, count=<itemNumber>]"
  std::string ToString() const override;

  static void describe(NSClassBuilder<ItemGroupItem>& c);
};

class ItemGroup : public NSTableEnity {
  NS_CLASS(ItemGroup, NSTableEnity)

 public:
  std::string contexts;

  // One place per entry of contexts; a malformed entry (not exactly three parts, or a part
  // that is not a decimal integer) leaves its place null, so consumers skip null places.
  const std::vector<std::shared_ptr<ItemGroupItem>>& groupItems() const;
  // The first place of groupItems; null when there is none or the first entry is malformed.
  std::shared_ptr<ItemGroupItem> firstGroupItem() const;
  // The well-formed items only, in order.
  std::vector<std::shared_ptr<ItemGroupItem>> validGroupItems() const;

  // The parse itself: entries split at ";" (a trailing empty entry dropped), parts at ",".
  static std::vector<std::shared_ptr<ItemGroupItem>> parseContexts(const std::string& text);

  static void describe(NSClassBuilder<ItemGroup>& c);

 private:
  mutable std::optional<std::vector<std::shared_ptr<ItemGroupItem>>> groupItems_;
};
