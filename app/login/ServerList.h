#pragma once
// One row of the server list that the configuration host publishes per
// channel ("ServerList.txt", a plain table text): the server area, its state,
// the gate of the login connector (ahost:aport) and the gate of the game
// connector (host:port), and how requests travel. The login uses the first row.
#include <string>

#include "app/net/ServerEnums.h"
#include "framework/data/NSEnity.h"

class ServerList : public NSEnity {
  NS_CLASS(ServerList, NSEnity)

 public:
  std::string enName;
  ServerListState state = ServerListState::Normal;
  std::string host;
  int port = 0;
  std::string ahost;
  int aport = 0;
  ConnectType debug = ConnectType::ASync;
  std::string enMemo;

  // The English name or note when English is chosen.
  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<ServerList>& c);

 private:
  std::string name_, memo_;
};
