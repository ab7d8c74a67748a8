#pragma once
// The partner payment as the application hands it to the native bridge, and the
// store's transaction text the bridge kept from its last pay-success answer. The
// bridge lives in the lobby layer, which installs both when it is loaded; without
// it a payment goes nowhere and the kept text is empty.
#include <functional>
#include <string>

class PaymentPartner {
 public:
  struct Request {
    std::string userId, userName, notiUrl, productId, productName, iapProductIdentify, markMsg;
    double productAmount = 0.0;
  };
  struct Port {
    std::function<void(const Request&)> pay;
    std::function<std::string()> appleTransaction;
  };

  static void install(Port port);
  static void pay(const Request& request);
  static std::string appleTransaction();
};
