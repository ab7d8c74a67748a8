// A deciphered table text read as each of the framework's table records.
#include <cstddef>
#include <cstdint>

#include "framework/data/NSFrameworkRecords.h"
#include "framework/data/NSTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  NSTableReader& reader = NSTableReader::current();
  for (const NSClassInfo* type :
       {&NSNotice::staticClassInfo(), &NSOpenState::staticClassInfo(), &NSVersion::staticClassInfo(),
        &NSVersionConfig::staticClassInfo(), &NSStatusCode::staticClassInfo()}) {
    // The try block sits inside the loop, so a text refused for one record type is still parsed as
    // the types after it. Anything thrown that is not a std::exception ends the run.
    try {
      (void)reader.parse(*type, "Fuzz", text);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
