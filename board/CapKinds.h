#pragma once
// The piece classes, one per kind, found by the name "Cap" + the kind's number.
// Colour caps (100-118) behave as the base; blockers (200-212, board/blockers)
// and special caps (300-306, board/caps) have their own taps and per-frame steps.
#include "board/blockers/Blockers.h"
#include "board/Cap.h"
#include "board/caps/SpecialCaps.h"

#define BOARD_CAP_KIND(Number, Base) \
  class Cap##Number : public Base {};

BOARD_CAP_KIND(100, Cap)
BOARD_CAP_KIND(101, Cap)
BOARD_CAP_KIND(102, Cap)
BOARD_CAP_KIND(103, Cap)
BOARD_CAP_KIND(104, Cap)
BOARD_CAP_KIND(105, Cap)
BOARD_CAP_KIND(106, Cap)
BOARD_CAP_KIND(107, Cap)
BOARD_CAP_KIND(108, Cap)
BOARD_CAP_KIND(109, Cap)
BOARD_CAP_KIND(110, Cap)
BOARD_CAP_KIND(111, Cap)
BOARD_CAP_KIND(112, Cap)
BOARD_CAP_KIND(113, Cap)
BOARD_CAP_KIND(114, Cap)
BOARD_CAP_KIND(115, Cap)
BOARD_CAP_KIND(116, Cap)
BOARD_CAP_KIND(117, Cap)
BOARD_CAP_KIND(118, Cap)

#undef BOARD_CAP_KIND

// Every kind number that has a piece class, in ascending order.
const int* capKindNumbers(int& count);
// Whether the kind number has a piece class with its board template ("Cap" + number).
bool hasCapClass(int kind);
