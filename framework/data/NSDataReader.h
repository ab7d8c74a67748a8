#pragma once
// The table source handed to records while they read a row: it gives the
// parsed (and cached) tables that entity-typed members refer to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/NSClassInfo.h"

class NSEnity;

using NSEntityList = std::vector<std::shared_ptr<NSEnity>>;
// A parsed table: shared, never changed once parsed.
using NSEntityArray = std::shared_ptr<const NSEntityList>;

class NSDataReader {
 public:
  virtual ~NSDataReader() = default;

  // The table resource at `source`.
  virtual NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type, const std::string& source) = 0;
  // The given text, or the resource at `source` when `text` is empty; cached under source + type name.
  virtual NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type, const std::string& source,
                                              std::string_view text) = 0;
  // The default table of `type`: "Data/Tables/" + its name.
  virtual NSEntityArray LoadFromSourceOrCache(const NSClassInfo& type) = 0;

  template <class T>
  std::vector<std::shared_ptr<T>> LoadFromSourceOrCache() {
    return typed<T>(LoadFromSourceOrCache(T::staticClassInfo()));
  }

  // The records of a parsed table as T.
  template <class T>
  static std::vector<std::shared_ptr<T>> typed(const NSEntityArray& all);
};
