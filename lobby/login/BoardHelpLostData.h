#pragma once
// The notice shown when the sign-in to the platform game service fails; its
// text is part of its layout. Its panel slides in when it opens; OK closes it
// at once, without a sound.
#include "lobby/boards/SlideInNoticeBoard.h"

class BoardHelpLostData : public SlideInNoticeBoard {
 public:
  void okClick() override;
};
