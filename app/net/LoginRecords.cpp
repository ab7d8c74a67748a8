/*
 * Maps the three login requests. The two logins return a cuid, and the token request takes a cuid
 * and returns tk and accountId, so a login has to finish before its key can be signed.
 */
#include "app/net/LoginRecords.h"

namespace {
// TableCol is part of both marks here, so each member below is a table column as well as a request
// or response member.
constexpr uint32_t req = NSAsyncRequestAttribute | NSMark::TableCol;
constexpr uint32_t res = NSAsyncResponseAttribute | NSMark::TableCol;
}  // namespace

ChannelData::ChannelData() : NSAsyncNetEntity("connector.entryHandler.login") {}

void ChannelData::describe(NSClassBuilder<ChannelData>& c) {
  // Sensitive is added member by member: the password and the returned key carry it, the account
  // name does not.
  c.field("uname", &ChannelData::uname, req)
      .field("upwd", &ChannelData::upwd, req | NSMark::Sensitive)
      .field("cuid", &ChannelData::cuid, res | NSMark::Sensitive);
}

LoginUserData::LoginUserData() : NSAsyncNetEntity("connector.entryHandler.signToken") {}

void LoginUserData::describe(NSClassBuilder<LoginUserData>& c) {
  // cuid is a request member here, though a response member in the other two records, so the
  // caller has to copy it over.
  c.field("imei", &LoginUserData::imei, req)
      .field("channelId", &LoginUserData::channelId, req)
      .field("cuid", &LoginUserData::cuid, req | NSMark::Sensitive)
      .field("areaId", &LoginUserData::areaId, req)
      .field("tk", &LoginUserData::tk, res | NSMark::Sensitive)
      .field("accountId", &LoginUserData::accountId, res);
}

VisterData::VisterData() : NSAsyncNetEntity("connector.entryHandler.visterLogin") {}

void VisterData::describe(NSClassBuilder<VisterData>& c) {
  // The device identifier has the key userIMEI in this request but imei in the token request.
  c.field("userIMEI", &VisterData::userIMEI, req)
      .field("channelId", &VisterData::channelId, req)
      .field("cuid", &VisterData::cuid, res | NSMark::Sensitive);
}

NS_REGISTER_CLASS(ChannelData);
NS_REGISTER_CLASS(LoginUserData);
NS_REGISTER_CLASS(VisterData);
