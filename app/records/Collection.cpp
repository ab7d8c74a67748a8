/*
 * Describes borders and badges to the class builder; a border's lockState has no column mark,
 * since it is not part of the table row.
 */
#include "app/records/Collection.h"

NS_REGISTER_CLASS(Border);
NS_REGISTER_CLASS(Badge);

void Border::describe(NSClassBuilder<Border>& c) {
  c.field("name", &Border::name, NSMark::TableCol)
      .field("resId", &Border::resId, NSMark::TableCol)
      .field("lockState", &Border::lockState);
}

void Badge::describe(NSClassBuilder<Badge>& c) {
  c.field("name", &Badge::name, NSMark::TableCol).field("resId", &Badge::resId, NSMark::TableCol);
}
