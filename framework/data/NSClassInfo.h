#pragma once
// The member descriptors of record classes: for each class its name, base,
// factory, class markers and members (name, field or property, declared type,
// markers, getter and setter). A class describes itself in one place:
//
//   class NSVersion : public NSTableEnity {
//     NS_CLASS(NSVersion, NSTableEnity)
//    public:
//     int majorVer = 0;
//     static void describe(NSClassBuilder<NSVersion>& c) { c.field("majorVer", &NSVersion::majorVer, NSMark::TableCol);
//     }
//   };
//
// Inherited members come first, in the order the classes list them.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/data/NSMark.h"
#include "framework/data/NSType.h"

class NSObj;
class NSClassInfo;

enum class NSMemberKind { Field, Property };

class NSMember {
 public:
  NSMember(std::string name, NSMemberKind kind, const NSType& type, uint32_t marks)
      : name_(std::move(name)), kind_(kind), type_(&type), marks_(marks) {}
  virtual ~NSMember() = default;

  const std::string& name() const { return name_; }
  NSMemberKind kind() const { return kind_; }
  bool isField() const { return kind_ == NSMemberKind::Field; }
  bool isProperty() const { return kind_ == NSMemberKind::Property; }
  const NSType& type() const { return *type_; }
  uint32_t marks() const { return marks_; }
  bool has(uint32_t mark) const { return (marks_ & mark) == mark; }
  bool sensitive() const { return has(NSMark::Sensitive); }
  const NSClassInfo& owner() const { return *owner_; }

  virtual NSValue get(const NSObj& obj) const = 0;
  // Converts `value` to the declared type and stores it. Throws on a failed conversion.
  virtual void set(NSObj& obj, const NSValue& value) const = 0;
  // Converts a text (a table cell) to the declared type and stores it. Throws on failure.
  virtual void setText(NSObj& obj, std::string_view text) const = 0;

 private:
  friend class NSClassInfo;
  std::string name_;
  NSMemberKind kind_;
  const NSType* type_;
  uint32_t marks_;
  const NSClassInfo* owner_ = nullptr;
};

// Typed access, for reading a member as its own C++ type.
template <class T>
class NSTypedMember : public NSMember {
 public:
  using NSMember::NSMember;
  virtual T getTyped(const NSObj& obj) const = 0;
};

template <class C, class T>
class NSFieldMember final : public NSTypedMember<T> {
 public:
  NSFieldMember(std::string name, T C::*ptr, uint32_t marks)
      : NSTypedMember<T>(std::move(name), NSMemberKind::Field, NSTypeOf<T>(), marks), ptr_(ptr) {}
  T getTyped(const NSObj& obj) const override { return static_cast<const C&>(obj).*ptr_; }
  NSValue get(const NSObj& obj) const override { return NSTypeTraits<T>::toValue(static_cast<const C&>(obj).*ptr_); }
  void set(NSObj& obj, const NSValue& v) const override { static_cast<C&>(obj).*ptr_ = NSTypeTraits<T>::fromValue(v); }
  void setText(NSObj& obj, std::string_view text) const override {
    if constexpr (std::is_same_v<T, std::string>)
      (static_cast<C&>(obj).*ptr_).assign(text.data(), text.size());
    else
      static_cast<C&>(obj).*ptr_ = NSTypeTraits<T>::fromText(text);
  }

 private:
  T C::*ptr_;
};

template <class C, class T>
class NSPropertyMember final : public NSTypedMember<T> {
 public:
  using Getter = std::function<T(const C&)>;
  using Setter = std::function<void(C&, T)>;
  NSPropertyMember(std::string name, Getter g, Setter s, uint32_t marks)
      : NSTypedMember<T>(std::move(name), NSMemberKind::Property, NSTypeOf<T>(), marks),
        get_(std::move(g)),
        set_(std::move(s)) {}
  T getTyped(const NSObj& obj) const override { return get_(static_cast<const C&>(obj)); }
  NSValue get(const NSObj& obj) const override { return NSTypeTraits<T>::toValue(get_(static_cast<const C&>(obj))); }
  void set(NSObj& obj, const NSValue& v) const override { store(obj, NSTypeTraits<T>::fromValue(v)); }
  void setText(NSObj& obj, std::string_view text) const override { store(obj, NSTypeTraits<T>::fromText(text)); }

 private:
  void store(NSObj& obj, T v) const {
    if (!set_) throw std::invalid_argument("Property set method not found.");
    set_(static_cast<C&>(obj), std::move(v));
  }
  Getter get_;
  Setter set_;
};

template <class C>
class NSClassBuilder;

class NSClassInfo {
 public:
  using Factory = std::shared_ptr<NSObj> (*)();

  // Describes class C (its static describe(NSClassBuilder<C>&), when it has one).
  template <class C>
  static std::unique_ptr<const NSClassInfo> make(std::string name, const NSClassInfo* base);

  NSClassInfo(const NSClassInfo&) = delete;
  NSClassInfo& operator=(const NSClassInfo&) = delete;

  const std::string& name() const { return name_; }
  const NSClassInfo* base() const { return base_; }
  uint32_t classMarks() const { return classMarks_; }
  bool hasClassMark(uint32_t m) const { return (classMarks_ & m) == m; }
  // This class or one derived from `other`.
  bool isA(const NSClassInfo& other) const;
  bool canCreate() const { return factory_ != nullptr; }
  // A new record made with the default constructor; throws for a class that cannot be made.
  std::shared_ptr<NSObj> create() const;

  // All members, inherited first; a member a derived class declares again replaces the inherited one.
  const std::vector<const NSMember*>& members() const { return members_; }
  const std::vector<const NSMember*>& fields() const { return fields_; }
  const std::vector<const NSMember*>& properties() const { return properties_; }
  // The members marked as table columns, in member order.
  const std::vector<const NSMember*>& tableColumns() const { return tableColumns_; }
  const NSMember* findField(std::string_view name) const;
  const NSMember* findProperty(std::string_view name) const;
  // The property of that name, else the field.
  const NSMember* find(std::string_view name) const;

  // Classes by name, for those that registered (NS_REGISTER_CLASS, or first use of the class).
  static const NSClassInfo* byName(std::string_view name);

 private:
  template <class C>
  friend class NSClassBuilder;
  NSClassInfo(std::string name, const NSClassInfo* base, Factory factory);
  void addMember(std::unique_ptr<NSMember> m);
  void finish();

  std::string name_;
  const NSClassInfo* base_;
  Factory factory_;
  uint32_t classMarks_ = 0;
  std::vector<std::unique_ptr<NSMember>> own_;
  std::vector<const NSMember*> members_, fields_, properties_, tableColumns_;
};

template <class C>
class NSClassBuilder {
 public:
  explicit NSClassBuilder(NSClassInfo& info) : info_(info) {}

  template <class T>
  NSClassBuilder& field(std::string name, T C::*ptr, uint32_t marks = 0) {
    info_.addMember(std::make_unique<NSFieldMember<C, T>>(std::move(name), ptr, marks));
    return *this;
  }
  // A property with read and write behaviour of its own. The getter may return by value or by
  // reference; the setter may take its value by value or by reference (or be nullptr: read-only).
  template <class G, class S>
  NSClassBuilder& property(std::string name, G getter, S setter, uint32_t marks = 0) {
    using Raw = std::invoke_result_t<G, const C&>;
    using T = std::remove_cvref_t<Raw>;
    typename NSPropertyMember<C, T>::Setter set;
    if constexpr (!std::is_null_pointer_v<S>) set = [setter](C& c, T v) { std::invoke(setter, c, std::move(v)); };
    info_.addMember(std::make_unique<NSPropertyMember<C, T>>(
        std::move(name), [getter](const C& c) -> T { return std::invoke(getter, c); }, std::move(set), marks));
    return *this;
  }
  NSClassBuilder& classMarks(uint32_t marks) {
    info_.classMarks_ |= marks;
    return *this;
  }

 private:
  NSClassInfo& info_;
};

namespace nsdetail {
// Registers the class by name and hands the descriptor back.
std::unique_ptr<const NSClassInfo> keep(std::unique_ptr<const NSClassInfo> info);
}

template <class C>
std::unique_ptr<const NSClassInfo> NSClassInfo::make(std::string name, const NSClassInfo* base) {
  Factory factory = nullptr;
  if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
    factory = []() -> std::shared_ptr<NSObj> { return std::make_shared<C>(); };
  std::unique_ptr<NSClassInfo> info(new NSClassInfo(std::move(name), base, factory));
  NSClassBuilder<C> builder(*info);
  if constexpr (requires(NSClassBuilder<C> & b) { C::describe(b); }) C::describe(builder);
  info->finish();
  return info;
}

template <class R>
requires std::is_base_of_v<NSObj, R> std::string NSTypeTraits<std::shared_ptr<R>>::name() {
  return R::staticClassInfo().name();
}

// Declares a record class's descriptor. Put it first in the class body; the class then
// describes its members in `static void describe(NSClassBuilder<Type>& c)`.
#define NS_CLASS(Type, Base)                                                          \
 public:                                                                              \
  static const ::NSClassInfo& staticClassInfo() {                                     \
    static const std::unique_ptr<const ::NSClassInfo> info =                          \
        ::nsdetail::keep(::NSClassInfo::make<Type>(#Type, &Base::staticClassInfo())); \
    return *info;                                                                     \
  }                                                                                   \
  const ::NSClassInfo& classInfo() const override { return staticClassInfo(); }       \
                                                                                      \
 public:

// Makes a class known by name from the start of the program (for look-ups by type name).
#define NS_REGISTER_CLASS(Type) \
  [[maybe_unused]] static const bool nsClassRegistered_##Type = (Type::staticClassInfo(), true)
