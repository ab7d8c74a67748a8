#pragma once
// One letter of the bonus word carried by a Letter bonus: the character and its index in the word.
struct IndexChar {
  char16_t c = u'\0';
  int i = -1;
  bool operator==(const IndexChar&) const = default;
};
