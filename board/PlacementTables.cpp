/*
 * Registers the two placement row classes and binds each column name to its member, so a name here
 * must match the column in the table.
 */
#include "board/PlacementTables.h"

NS_REGISTER_CLASS(SpecifiedCaps);
NS_REGISTER_CLASS(SpecifiedPositions);

// Columns left out here would leave their members at the header's defaults.
void SpecifiedCaps::describe(NSClassBuilder<SpecifiedCaps>& c) {
  c.field("capType", &SpecifiedCaps::capType, NSMark::TableCol)
      .field("capColor", &SpecifiedCaps::capColor, NSMark::TableCol)
      .field("posX", &SpecifiedCaps::posX, NSMark::TableCol)
      .field("posY", &SpecifiedCaps::posY, NSMark::TableCol);
}

void SpecifiedPositions::describe(NSClassBuilder<SpecifiedPositions>& c) {
  c.field("roundItemType", &SpecifiedPositions::roundItemType, NSMark::TableCol)
      .field("posX", &SpecifiedPositions::posX, NSMark::TableCol)
      .field("posY", &SpecifiedPositions::posY, NSMark::TableCol);
}
