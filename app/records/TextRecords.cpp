/*
 * Registers the small text records and binds their columns, with only the rules text choosing its
 * language when read.
 */
#include "app/records/TextRecords.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(RuleMemo);
NS_REGISTER_CLASS(ForbidName);
NS_REGISTER_CLASS(Words);
NS_REGISTER_CLASS(Language);

// Any choice other than English gives name_; an empty enName is not replaced by it.
std::string RuleMemo::name() const { return ShellLanguage::isEnglish() ? enName : name_; }
std::string RuleMemo::memo() const { return ShellLanguage::isEnglish() ? enMemo : memo_; }

void RuleMemo::describe(NSClassBuilder<RuleMemo>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("enName", &RuleMemo::enName, col)
      .field("enMemo", &RuleMemo::enMemo, col)
      .property("name", &RuleMemo::name, &RuleMemo::setName, col)
      .property("memo", &RuleMemo::memo, &RuleMemo::setMemo, col);
}

void ForbidName::describe(NSClassBuilder<ForbidName>& c) {
  c.field("character", &ForbidName::character, NSMark::TableCol);
}

void Words::describe(NSClassBuilder<Words>& c) { c.field("word", &Words::word, NSMark::TableCol); }

// Unlike the rule texts, name is a single plain column, so a language is listed under the same
// name whichever one is chosen.
void Language::describe(NSClassBuilder<Language>& c) {
  c.field("name", &Language::name, NSMark::TableCol)
      .field("systemLanguage", &Language::systemLanguage, NSMark::TableCol);
}
