/*
 * Describes the shop's items, colour items and price offers to the class builder, one function per
 * class. Members marked TableCol are table columns; those without the mark hold state that belongs
 * to the running game. A new column needs both the member and its entry here.
 */
#include "app/records/ConsumeItems.h"

NS_REGISTER_CLASS(ConsumeItem);
NS_REGISTER_CLASS(ConsumeItemColor);
NS_REGISTER_CLASS(ConsumeItemPrice);

void ConsumeItem::describe(NSClassBuilder<ConsumeItem>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // The last three are left unmarked because they change while the game runs. Rows are shared, so
  // whoever sets isUse or currentNumber must also reset it.
  c.field("effectValue", &ConsumeItem::effectValue, col)
      .field("resId", &ConsumeItem::resId, col)
      .field("itemType", &ConsumeItem::itemType, col)
      .field("name", &ConsumeItem::name, col)
      .field("memo", &ConsumeItem::memo, col)
      .field("price", &ConsumeItem::price, col)
      .field("classType", &ConsumeItem::classType, col)
      .field("useNumber", &ConsumeItem::useNumber, col)
      .field("shopType", &ConsumeItem::shopType, col)
      .field("count", &ConsumeItem::count)
      .field("currentNumber", &ConsumeItem::currentNumber)
      .field("isUse", &ConsumeItem::isUse);
}

void ConsumeItemColor::describe(NSClassBuilder<ConsumeItemColor>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // Only isInRound is unmarked: it tells about the current round, not about the item.
  c.field("effectValue", &ConsumeItemColor::effectValue, col)
      .field("resId", &ConsumeItemColor::resId, col)
      .field("itemType", &ConsumeItemColor::itemType, col)
      .field("name", &ConsumeItemColor::name, col)
      .field("memo", &ConsumeItemColor::memo, col)
      .field("isInRound", &ConsumeItemColor::isInRound);
}

void ConsumeItemPrice::describe(NSClassBuilder<ConsumeItemPrice>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("consumeItemId", &ConsumeItemPrice::consumeItemId, col)
      .field("itemNumber", &ConsumeItemPrice::itemNumber, col)
      .field("price", &ConsumeItemPrice::price, col)
      .field("classType", &ConsumeItemPrice::classType, col);
}
