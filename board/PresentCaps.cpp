/*
 * Registers the present-caps row class and binds its two columns.
 */
#include "board/PresentCaps.h"

NS_REGISTER_CLASS(PresentCaps);

void PresentCaps::describe(NSClassBuilder<PresentCaps>& c) {
  c.field("capType", &PresentCaps::capType, NSMark::TableCol).field("prMol", &PresentCaps::prMol, NSMark::TableCol);
}
