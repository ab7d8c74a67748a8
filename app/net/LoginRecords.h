#pragma once
// The request records of the login connector: the login of a bound account,
// the visitor login and the token signing. Their members are also table
// columns, so a stored or built-in row can fill them.
#include <string>

#include "app/net/NSAsyncNetEntity.h"

// "connector.entryHandler.login": account name and password in, account key out.
class ChannelData : public NSAsyncNetEntity {
  NS_CLASS(ChannelData, NSAsyncNetEntity)

 public:
  ChannelData();
  std::string uname;
  std::string upwd;
  std::string cuid;
  static void describe(NSClassBuilder<ChannelData>& c);
};

// "connector.entryHandler.signToken": the login record whose token goes with every later request.
class LoginUserData : public NSAsyncNetEntity {
  NS_CLASS(LoginUserData, NSAsyncNetEntity)

 public:
  LoginUserData();
  std::string imei;
  std::string channelId;
  std::string cuid;
  int areaId = 0;
  // Empty until the token has been signed; the request envelope then carries JSON null.
  std::string tk;
  int accountId = 0;
  static void describe(NSClassBuilder<LoginUserData>& c);
};

// "connector.entryHandler.visterLogin": the device identifier in, a new account key out.
class VisterData : public NSAsyncNetEntity {
  NS_CLASS(VisterData, NSAsyncNetEntity)

 public:
  VisterData();
  std::string userIMEI;
  std::string channelId;
  std::string cuid;
  static void describe(NSClassBuilder<VisterData>& c);
};
