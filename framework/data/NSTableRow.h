#pragma once
// One data line of a configuration table as a record reads it: the cells by
// column name. Rows of one parse share their header, which also remembers for
// each record class which column each of its table members comes from.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NSClassInfo;

class NSTableHeader {
 public:
  explicit NSTableHeader(std::vector<std::string> names);

  const std::vector<std::string>& names() const { return names_; }
  size_t size() const { return names_.size(); }
  // Index of the column, or -1.
  int indexOf(std::string_view name) const;
  // The first name the header holds twice, or empty.
  const std::string& duplicate() const { return duplicate_; }
  // For each of the class's table members (NSClassInfo::tableColumns) the column index or -1.
  // `made` (when given) tells whether this call made the plan: the first row of the class.
  const std::vector<int>& planFor(const NSClassInfo& type, bool* made = nullptr) const;

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, int> index_;
  std::string duplicate_;
  mutable std::vector<std::pair<const NSClassInfo*, std::vector<int>>> plans_;
};

class NSTableRow {
 public:
  explicit NSTableRow(std::shared_ptr<const NSTableHeader> header);
  // A row from column name to cell text.
  static NSTableRow fromMap(const std::map<std::string, std::string>& cells);

  const NSTableHeader& header() const { return *header_; }
  std::optional<std::string_view> find(std::string_view column) const;
  std::string_view cell(int index) const { return cells_[static_cast<size_t>(index)]; }
  // Sets a cell: a view into the table text, or a text of the row's own (an unescaped cell).
  void setCell(size_t index, std::string_view text) { cells_[index] = text; }
  void setOwnedCell(size_t index, std::string_view text) {
    owned_[index].assign(text.data(), text.size());
    cells_[index] = owned_[index];
  }

 private:
  std::shared_ptr<const NSTableHeader> header_;
  std::vector<std::string_view> cells_;
  std::vector<std::string> owned_;
};
