#pragma once
// What the two player name boards share: the name their field starts with,
// and the request with its reply (a refusal of any kind reads as a taken
// name; success stores the name, tells the listeners and closes the board).
#include <string>

#include "engine/core/Task.h"

namespace engine {
class Component;
class InputField;
}  // namespace engine

namespace PlayerNameSubmit {

constexpr const char* NameKey = "LocalPlayerName";
constexpr const char* DefaultName = "NickName";
constexpr const char* Taken = "玩家名已经存在!";
constexpr const char* Accepted = "提交成功!";

// The stored name, or "NickName" when none is stored.
std::string shownName();
// The text typed into the field (empty without one).
std::string typed(const engine::InputField* field);
// Sends `userName` unchanged with `isFree` and handles the reply on `board`, which it closes
// 0.1 s after a success; `busy` is cleared after a refusal and stays set after a success.
engine::Task send(engine::Component* board, std::string userName, int isFree, bool& busy);

}  // namespace PlayerNameSubmit
