#pragma once
// One row of a word table: a Chinese source text and its English form.
#include <string>

#include "framework/data/NSEnity.h"

class NSLocalizeWord : public NSTableEnity {
  NS_CLASS(NSLocalizeWord, NSTableEnity)

 public:
  std::string china;
  std::string english;

  static void describe(NSClassBuilder<NSLocalizeWord>& c) {
    c.field("china", &NSLocalizeWord::china, NSMark::TableCol);
    c.field("english", &NSLocalizeWord::english, NSMark::TableCol);
  }
};
