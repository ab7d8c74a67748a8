/*
 * Binds the columns of a server list row to the class and picks the English or the other text at
 * the moment name() or memo() is read.
 */
#include "app/login/ServerList.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(ServerList);

// There is no fallback: with English chosen, an empty enName gives an empty name even if name_ is
// filled.
std::string ServerList::name() const { return ShellLanguage::isEnglish() ? enName : name_; }
std::string ServerList::memo() const { return ShellLanguage::isEnglish() ? enMemo : memo_; }

void ServerList::describe(NSClassBuilder<ServerList>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  // A property and not a field: loading goes through setName() into name_, while reading follows
  // the chosen language.
  c.property("name", &ServerList::name, &ServerList::setName, col)
      .field("enName", &ServerList::enName, col)
      .field("state", &ServerList::state, col)
      .field("host", &ServerList::host, col)
      .field("port", &ServerList::port, col)
      .field("ahost", &ServerList::ahost, col)
      .field("aport", &ServerList::aport, col)
      .field("debug", &ServerList::debug, col)
      .property("memo", &ServerList::memo, &ServerList::setMemo, col)
      .field("enMemo", &ServerList::enMemo, col);
}
