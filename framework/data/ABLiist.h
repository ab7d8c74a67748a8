#pragma once
// One entry of the downloaded resource-bundle list: the resource path a bundle
// file holds, and that file.
#include <string>

#include "framework/data/NSEnity.h"

class ABLiist : public NSTableEnity {
  NS_CLASS(ABLiist, NSTableEnity)

 public:
  std::string abSource;  // resource path
  std::string abName;    // bundle file name under the persistent data folder
  std::string dataPath;  // bundle file (set by the reader of the list, not a column)

  static void describe(NSClassBuilder<ABLiist>& c) {
    c.field("abSource", &ABLiist::abSource, NSMark::TableCol)
        .field("abName", &ABLiist::abName, NSMark::TableCol)
        .field("dataPath", &ABLiist::dataPath);
  }
};
