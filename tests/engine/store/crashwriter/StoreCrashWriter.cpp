// Saves without end into the store of a folder, for the kill test: every frame
// sets each key to the frame's number (with some padding, so that a write takes
// a while) and saves many times; the end of the frame hands the entries to the
// store's writer. Every eighth frame it also flushes and then prints the frame's
// number: from then on the file holds that frame or a later one.
//   store_crash_writer FOLDER
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: store_crash_writer FOLDER\n", stderr);
    return 2;
  }
  engine::Engine engine;
  engine::PreferenceStore store(argv[1]);
  long frame = std::stol(store.getString("frame", "0"));
  const std::string padding(200, 'x');
  for (;;) {
    ++frame;
    const std::string value = std::to_string(frame);
    for (int k = 0; k < 40; ++k) {
      store.setString("key" + std::to_string(k), value + padding);
      store.save();
    }
    store.setString("frame", value);
    store.save();
    engine.step(1.f / 60.f);
    if (frame % 8 == 0 && store.flush()) {
      std::printf("%ld\n", frame);
      std::fflush(stdout);
    }
  }
}
