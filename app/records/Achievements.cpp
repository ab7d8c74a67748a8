/*
 * Picks an achievement's texts by the chosen language and describes its members to the class
 * builder. The language is asked at each call, so a switch shows on the next read without
 * reloading the row.
 */
#include "app/records/Achievements.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(Achievements);

std::string Achievements::name() const { return ShellLanguage::isEnglish() ? enName : name_; }
std::string Achievements::memo() const { return ShellLanguage::isEnglish() ? enMemo : memo_; }

void Achievements::describe(NSClassBuilder<Achievements>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // The setters of name and memo fill name_ and memo_, but in English the getters answer enName
  // and enMemo, so a value set here may not be the one read back. The last three members carry no
  // column mark.
  c.field("reachParameter1", &Achievements::reachParameter1, col)
      .field("itemGroupId", &Achievements::itemGroupId, col)
      .field("enName", &Achievements::enName, col)
      .field("enMemo", &Achievements::enMemo, col)
      .field("openState", &Achievements::openState, col)
      .property("name", &Achievements::name, &Achievements::setName, col)
      .property("memo", &Achievements::memo, &Achievements::setMemo, col)
      .field("completed", &Achievements::completed)
      .field("progress", &Achievements::progress)
      .field("sortId", &Achievements::sortId);
}
