/*
 * Keeps the installed functions in a function-local static, built on first use, so install() never
 * meets an unconstructed slot.
 */
#include "app/platform/PaymentPartner.h"

namespace {
PaymentPartner::Port& slot() {
  static PaymentPartner::Port p;
  return p;
}
}  // namespace

void PaymentPartner::install(Port port) { slot() = std::move(port); }

void PaymentPartner::pay(const Request& request) {
  if (slot().pay) slot().pay(request);
}

std::string PaymentPartner::appleTransaction() { return slot().appleTransaction ? slot().appleTransaction() : ""; }
