#pragma once
// The prompt the login opens when the server list says this version of the
// app is too old to play: its panel slides in, and OK asks the native layer
// for the download page. It stays open: the login has stopped.
#include "lobby/boards/SlideInNoticeBoard.h"

class BoardUpdateNewVersion : public SlideInNoticeBoard {
 public:
  void okClick() override;
};
