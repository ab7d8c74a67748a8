#pragma once
// A record with an integer id that fills itself from one row of a
// configuration table through its members marked as table columns; and the
// marker base of every configuration record.
#include <cstdint>

#include "framework/data/NSDataReader.h"
#include "framework/data/NSObj.h"
#include "framework/data/NSTableRow.h"

class NSEnity : public NSObj {
  NS_CLASS(NSEnity, NSObj)

 public:
  static constexpr float ENCRYPT_FLOAT_DIGITS = 1000.0f;

  int id() const { return id_; }
  void setId(int v) { id_ = v; }

  // A per-object mask, 1 to 65534, drawn from the local clock at construction.
  int encryptRandomValue;

  virtual void archive() {}
  // Fills the table members from one row. Missing columns and cells that do not convert are
  // logged and leave the member as it was; an entity-typed member takes the shared entity of
  // its type's default table whose id the cell holds, which stays untouched.
  virtual void unarchive(const NSTableRow& row, NSDataReader& dataReader);

  int64_t encryptInt(int v) const { return static_cast<int64_t>(v ^ encryptRandomValue); }
  int decryptInt(int64_t v) const { return static_cast<int>(v ^ encryptRandomValue); }
  int64_t encryptFloat(float v) const { return static_cast<int64_t>(v * ENCRYPT_FLOAT_DIGITS) ^ encryptRandomValue; }
  float decryptFloat(int64_t v) const { return static_cast<float>(v ^ encryptRandomValue) / ENCRYPT_FLOAT_DIGITS; }

  static void describe(NSClassBuilder<NSEnity>& c);

 protected:
  NSEnity();

 private:
  void readEntityMember(const NSMember& m, std::string_view cell, NSDataReader& reader);
  void readArrayMember(const NSMember& m, std::string_view cell);
  int id_ = 0;
};

class NSTableEnity : public NSEnity {
  NS_CLASS(NSTableEnity, NSEnity)

 protected:
  NSTableEnity() = default;
};

template <class T>
std::vector<std::shared_ptr<T>> NSDataReader::typed(const NSEntityArray& all) {
  std::vector<std::shared_ptr<T>> out;
  if (!all) return out;
  out.reserve(all->size());
  for (const auto& e : *all)
    if (auto t = std::dynamic_pointer_cast<T>(e)) out.push_back(std::move(t));
  return out;
}
