#pragma once
// What the game-server client and its request records need of the application
// object: the player record that replies are copied into, the login record
// whose token goes with every request, the device identifier the gate is asked
// with, and the data-change listeners to notify. The application object
// registers itself with setCurrent(); until then a plain holder serves.
#include <memory>
#include <string>

class PlayerData;
class LoginUserData;

class NSNetApplication {
 public:
  virtual ~NSNetApplication() = default;

  // The logged-in player's record; null before the game has been entered.
  virtual std::shared_ptr<PlayerData> netPlayerData() = 0;
  // The login record; null until the login has signed (or started signing) a token.
  virtual std::shared_ptr<LoginUserData> netLoginUser() = 0;
  virtual std::string netDeviceIdentifier() = 0;
  // Calls the application's data-change listeners.
  virtual void netInvokeEventListeners() = 0;

  // The registered application object, else the plain holder.
  static NSNetApplication& current();
  // Registers (or, with nullptr, unregisters) the application object. Not owned.
  static void setCurrent(NSNetApplication* application);
};

// The plain holder: keeps what is handed to it; the device identifier is the engine's.
class NSNetApplicationHolder : public NSNetApplication {
 public:
  std::shared_ptr<PlayerData> playerData;
  std::shared_ptr<LoginUserData> user;
  std::string deviceIdentifier;  // empty: the engine's device identifier
  int listenerCalls = 0;

  std::shared_ptr<PlayerData> netPlayerData() override { return playerData; }
  std::shared_ptr<LoginUserData> netLoginUser() override { return user; }
  std::string netDeviceIdentifier() override;
  void netInvokeEventListeners() override { ++listenerCalls; }

  // The holder used while no application object is registered.
  static NSNetApplicationHolder& shared();
};
