/*
 * Resolves column names to cell positions for the rows of one parse. The header does the name
 * lookups once per record class and keeps the result as a plan, so later rows go straight from
 * member to cell index.
 */
#include "framework/data/NSTableRow.h"

#include "framework/data/NSClassInfo.h"

NSTableHeader::NSTableHeader(std::vector<std::string> names) : names_(std::move(names)) {
  for (size_t i = 0; i < names_.size(); ++i) {
    // The keys are views into names_, which must not change afterwards. For "id", "name", "id" the
    // first index, 0, stays and "id" becomes the duplicate.
    auto [it, added] = index_.emplace(names_[i], static_cast<int>(i));
    if (!added && duplicate_.empty()) duplicate_ = names_[i];
  }
}

int NSTableHeader::indexOf(std::string_view name) const {
  auto it = index_.find(name);
  return it == index_.end() ? -1 : it->second;
}

const std::vector<int>& NSTableHeader::planFor(const NSClassInfo& type, bool* made) const {
  if (made) *made = false;
  for (const auto& [t, plan] : plans_)
    if (t == &type) return plan;
  if (made) *made = true;
  std::vector<int> plan;
  // With columns "id" and "name", members "name" and "hp" give the plan {1, -1}.
  for (const NSMember* m : type.tableColumns()) plan.push_back(indexOf(m->name()));
  plans_.emplace_back(&type, std::move(plan));
  return plans_.back().second;
}

NSTableRow::NSTableRow(std::shared_ptr<const NSTableHeader> header)
    : header_(std::move(header)), cells_(header_->size()), owned_(header_->size()) {}

NSTableRow NSTableRow::fromMap(const std::map<std::string, std::string>& cells) {
  std::vector<std::string> names;
  for (const auto& [k, v] : cells) names.push_back(k);
  NSTableRow row(std::make_shared<NSTableHeader>(std::move(names)));
  size_t i = 0;
  // Both loops walk the map in the same key order, so each index fits its name; the cells are
  // copied because the map may not outlive the row.
  for (const auto& [k, v] : cells) row.setOwnedCell(i++, v);
  return row;
}

std::optional<std::string_view> NSTableRow::find(std::string_view column) const {
  int i = header_->indexOf(column);
  if (i < 0) return std::nullopt;
  return cell(i);
}
