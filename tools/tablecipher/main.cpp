// tablecipher: enciphers plain table sources into the stored form the table
// reader deciphers (Base64 of DES-CBC), with the table key and IV of a
// deployment settings file ("tableDesKey", "tableDesIV").
//
//   tablecipher --settings deployment.json <plain.txt> <stored.txt> [<plain> <stored> ...]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"
#include "framework/data/NSComTools.h"

namespace {

int usage() {
  std::cerr << "usage: tablecipher --settings <deployment.json> <plain> <stored> [<plain> <stored> ...]\n";
  return 2;
}

// Written beside the target and renamed, so a failed run never leaves half a table.
void writeAtomically(const std::filesystem::path& target, const std::string& text) {
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::filesystem::path tmp = target;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, target);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 4 || args[0] != "--settings" || (args.size() - 2) % 2 != 0) return usage();
  try {
    engine::Settings::shared().loadFile(args[1]);
    const auto& settings = engine::Settings::shared();
    NSComTools::setTableKey(settings.text("tableDesKey"), settings.text("tableDesIV"));
    for (size_t i = 2; i < args.size(); i += 2) {
      std::ifstream in(args[i], std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + args[i]);
      std::ostringstream ss;
      ss << in.rdbuf();
      const std::string plain = ss.str();
      if (!engine::isValidUtf8(plain)) throw std::runtime_error(args[i] + " is not UTF-8 text");
      writeAtomically(args[i + 1], NSComTools::encryptTable(plain));
    }
  } catch (const std::exception& e) {
    std::cerr << "tablecipher: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
