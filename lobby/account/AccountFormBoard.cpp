/*
 * Wires a form's buttons and starts the derived form's OnLoginClick as a task on each send tap.
 */
#include "lobby/account/AccountFormBoard.h"

#include "engine/ui/Button.h"
#include "lobby/account/AccountBoards.h"
#include "lobby/boards/LobbyBoardBuild.h"

void AccountFormBoard::bindButtons() {
  // A template may bind before start() does; the flag keeps the buttons from being bound twice.
  if (bound_) return;
  bound_ = true;
  bindSend();
  LobbyBoardBuild::bind(closeButton_, this, &AccountFormBoard::closeClick);
  LobbyBoardBuild::bind(blackButton_, this, &AccountFormBoard::closeClick);
}

void AccountFormBoard::closeClick() { AccountBoards::close(this); }

void AccountFormBoard::send() {
  AccountBoards::tap();
  startTask(OnLoginClick());
}
