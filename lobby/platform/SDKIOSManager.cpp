/*
 * Turns five game requests into calls on the shared native bridge, each naming an entry point and
 * passing one string, which is empty where the request carries no data.
 */
#include "lobby/platform/SDKIOSManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"

void SDKIOSManager::init() { callNative(engine::NativeBridge::kInit, ""); }
void SDKIOSManager::payIOS(const std::string& json) { callNative(engine::NativeBridge::kPay, json); }
void SDKIOSManager::downloadNewVersionByIOS() { callNative(engine::NativeBridge::kDownloadNewVersion, ""); }
void SDKIOSManager::addQQGroupByIOS(const std::string& groupNum) {
  callNative(engine::NativeBridge::kAddQQGroup, groupNum);
}
void SDKIOSManager::getNewIDFAByIOS() { callNative(engine::NativeBridge::kGetNewIDFA, ""); }

void SDKIOSManager::callNative(const char* entryPoint, const std::string& argument) {
  // Callers get no result: a failure shows only in the log, and the second handler covers thrown
  // values that have no what() text.
  try {
    engine::NativeBridge::shared().call(entryPoint, argument);
  } catch (const std::exception& e) {
    engine::Log::error("SDKIOSManager::{}: {}", entryPoint, e.what());
  } catch (...) {
    engine::Log::error("SDKIOSManager::{}: the native call failed", entryPoint);
  }
}
