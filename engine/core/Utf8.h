#pragma once
// UTF-8 checks for text that comes from outside (stored records, patch answers,
// deciphered tables): the JSON writer and the text layout need valid UTF-8.
#include <string_view>

namespace engine {

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// over-long forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

}  // namespace engine
