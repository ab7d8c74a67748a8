// A rich text from a table or a server message, split into its paragraph, sprites and placeholders.
#include <cstddef>
#include <cstdint>

#include "framework/ui/NSRichTextParagraph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)NSRichTextParagraph::create(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
  }
  return 0;
}
