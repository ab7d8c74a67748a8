#pragma once
// The thin static layer between the game and the phone's native entry points:
// each call hands its argument to the native bridge of the platform, and a
// failing call is caught and written to the error log, so that nothing the
// native layer does can stop the game.
#include <string>

class SDKIOSManager {
 public:
  static void init();
  static void payIOS(const std::string& json);
  static void downloadNewVersionByIOS();
  static void addQQGroupByIOS(const std::string& groupNum);
  static void getNewIDFAByIOS();

 private:
  static void callNative(const char* entryPoint, const std::string& argument);
};
