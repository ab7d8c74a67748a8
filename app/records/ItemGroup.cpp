/*
 * Turns the contexts text of a reward list into items and keeps the result on the row. groupItems
 * parses on the first call, and the other two readers go through it, so they share the same item
 * objects. Malformed entries stay as null places, which keeps each item at the position its entry
 * has in the text.
 */
#include "app/records/ItemGroup.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/data/NSConvert.h"

NS_REGISTER_CLASS(ItemGroup);

namespace {

// Keeps empty parts: "a;;b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never empty.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::string ItemGroupItem::ToString() const {
  return "[ItemGroupItem id=" + std::to_string(itemId) + ", type=" + NSEnumName(classType) +
         ", count=" + std::to_string(itemNumber) + "]";
}

void ItemGroupItem::describe(NSClassBuilder<ItemGroupItem>& c) {
  c.field("itemId", &ItemGroupItem::itemId)
      .field("classType", &ItemGroupItem::classType)
      .field("itemNumber", &ItemGroupItem::itemNumber);
}

std::vector<std::shared_ptr<ItemGroupItem>> ItemGroup::parseContexts(const std::string& text) {
  std::vector<std::shared_ptr<ItemGroupItem>> items;
  if (text.empty()) return items;
  std::vector<std::string> entries = split(text, ';');
  // Only one trailing empty entry goes: "1,2,3;" gives one entry, while "1,2,3;;" gives two, the
  // second malformed.
  if (!entries.empty() && entries.back().empty()) entries.pop_back();
  for (const std::string& entry : entries) {
    std::vector<std::string> parts = split(entry, ',');
    // Stays null unless all three parts read, so a half-filled item never gets out. "1,20,5;7,8"
    // gives an item with class type 1, id 20 and number 5, then a null.
    std::shared_ptr<ItemGroupItem> item;
    if (parts.size() == 3) {
      try {
        auto made = std::make_shared<ItemGroupItem>();
        made->classType = static_cast<ClassType>(NSConvert::toInt(parts[0]));
        made->itemId = NSConvert::toInt(parts[1]);
        made->itemNumber = NSConvert::toInt(parts[2]);
        item = std::move(made);
      } catch (const std::exception&) {
        // A part that is not a number makes the whole entry malformed.
      }
    }
    if (!item) engine::Log::warning("ItemGroup::groupItems: malformed entry \"{}\" left empty", entry);
    items.push_back(std::move(item));
  }
  return items;
}

const std::vector<std::shared_ptr<ItemGroupItem>>& ItemGroup::groupItems() const {
  // The optional tells "not parsed yet" from "parsed to an empty list". Once it is filled, a later
  // change to contexts has no effect on the items.
  if (!groupItems_) groupItems_ = parseContexts(contexts);
  return *groupItems_;
}

std::shared_ptr<ItemGroupItem> ItemGroup::firstGroupItem() const {
  // Looks at the first place only and does not move on to a later well-formed entry.
  const auto& items = groupItems();
  return items.empty() ? nullptr : items.front();
}

std::vector<std::shared_ptr<ItemGroupItem>> ItemGroup::validGroupItems() const {
  std::vector<std::shared_ptr<ItemGroupItem>> out;
  for (const auto& item : groupItems())
    if (item) out.push_back(item);
  return out;
}

void ItemGroup::describe(NSClassBuilder<ItemGroup>& c) { c.field("contexts", &ItemGroup::contexts, NSMark::TableCol); }
