#pragma once
// The one entry point for configuration records: whole tables, or one record
// by id, read through NSTableReader::current() and its cache, so every caller
// shares the same record objects.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/CCNotfoundException.h"
#include "framework/data/NSTableReader.h"

class NSEntityFactory {
 public:
  static std::shared_ptr<NSEnity> create(const NSClassInfo& type, int id) {
    auto e = findById(NSTableReader::current().LoadFromSourceOrCache(type), id);
    if (!e) throw CCNotfoundException(type.name() + "->id :" + std::to_string(id));
    return e;
  }
  template <class T>
  static std::shared_ptr<T> create(int id) {
    auto e = findById(NSTableReader::current().LoadFromSourceOrCache(T::staticClassInfo()), id);
    if (!e) throw CCNotfoundException(T::staticClassInfo().name() + "->id :" + std::to_string(id));
    return std::dynamic_pointer_cast<T>(e);
  }
  template <class T>
  static std::shared_ptr<T> create(int id, const std::string& source) {
    auto e = findById(NSTableReader::current().LoadFromSourceOrCache(T::staticClassInfo(), source), id);
    if (!e) throw CCNotfoundException("id :" + std::to_string(id) + ", source:" + source);
    return std::dynamic_pointer_cast<T>(e);
  }
  template <class T>
  static std::shared_ptr<T> createByName(int id, const std::string& name) {
    for (auto& e : createByName<T>(name))
      if (e->id() == id) return e;
    throw CCNotfoundException("id :" + std::to_string(id) + ", name:" + name);
  }
  // The first record of T's default table; an empty table throws std::out_of_range.
  template <class T>
  static std::shared_ptr<T> create() {
    auto all = createBySource<T>();
    if (all.empty())
      throw std::out_of_range("NSEntityFactory::create: the table of " + T::staticClassInfo().name() + " is empty");
    return all.front();
  }
  // The cached array itself.
  static NSEntityArray create(const NSClassInfo& type, const std::string& source) {
    return NSTableReader::current().LoadFromSourceOrCache(type, source);
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> createBySource() {
    return NSDataReader::typed<T>(NSTableReader::current().LoadFromSourceOrCache(T::staticClassInfo()));
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> createBySource(const std::string& source) {
    return createBySource<T>(source, std::string_view());
  }
  // Records parsed from `text` (not deciphered), cached under source + T's name; an empty
  // text reads the resource at `source`.
  template <class T>
  static std::vector<std::shared_ptr<T>> createBySource(const std::string& source, std::string_view text) {
    return NSDataReader::typed<T>(NSTableReader::current().LoadFromSourceOrCache(T::staticClassInfo(), source, text));
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> createByName(const std::string& name) {
    return createBySource<T>("Data/Tables/" + name);
  }
  template <class T>
  static void cacheTable() {
    NSTableReader::current().LoadFromSourceOrCache(T::staticClassInfo());
  }
  static void removeAllChache() { NSTableReader::ReleaseAllCache(); }

 private:
  static std::shared_ptr<NSEnity> findById(const NSEntityArray& all, int id) {
    if (!all) return nullptr;
    for (const auto& e : *all)
      if (e->id() == id) return e;
    return nullptr;
  }
};
