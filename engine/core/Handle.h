#pragma once
// Weak handles to engine-owned things. Scene objects and components carry a
// shared life token; a Handle reads as null as soon as its target is destroyed
// (immediately for an immediate destroy, at the end of the frame otherwise),
// never as a dangling pointer.
#include <memory>

namespace engine {

struct LifeToken {
  bool alive = true;
};

// Base of everything a Handle can point to.
class Lifetime {
 public:
  Lifetime() : life_(std::make_shared<LifeToken>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  virtual ~Lifetime() { life_->alive = false; }

  bool isAlive() const { return life_->alive; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  void markDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}                                       // implicit: a null handle reads like a null pointer
  Handle(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}  // implicit: taken from raw pointers freely

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  template <typename U>
  Handle<U> as() const {
    return Handle<U>(dynamic_cast<U*>(get()));
  }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
