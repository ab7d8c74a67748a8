// The update publisher of a development deployment.
//
//   publish pubkey  --keys DIR
//   publish sign    --keys DIR FILE...
//   publish archive --keys DIR --settings FILE --from FOLDER --out ARCHIVE --version A.B.C.D
//   publish release --keys DIR --settings FILE --from FOLDER --channel-dir DIR --version A.B.C.D --host HOST:PORT
//   publish release --keys DIR --archive ZIP --channel-dir DIR --version A.B.C.D --host HOST:PORT
//
// DIR holds the publisher's key pair (made on first use; the private key stays
// there). An archive is a zip of FOLDER encrypted (AES-256) with the setting
// "updateArchivePassword"; its detached "<archive>.sig" covers the version it is
// published as and the SHA-256 of its bytes (engine/archive/ArchiveStatement.h).
// `sign` writes "<file>.sig" over a file's bytes. `--archive` publishes an
// archive made elsewhere as it is, in place of packing FOLDER. `release` writes
// DIR/updates/A.B.C.D.zip, adds its row (with the archive's size) to
// DIR/Version.txt, whose address the client builds as "http://" + host + "/" +
// androidCDN, and signs the list again ("Version.txt.sig").
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/archive/ArchiveStatement.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Settings.h"
#include "tools/publish/PublisherKey.h"

namespace fs = std::filesystem;

namespace {

int usage() {
  std::cerr << "usage:\n"
               "  publish pubkey  --keys DIR\n"
               "  publish sign    --keys DIR FILE...\n"
               "  publish archive --keys DIR --settings FILE --from FOLDER --out ARCHIVE --version A.B.C.D\n"
               "  publish release --keys DIR --settings FILE --from FOLDER --channel-dir DIR --version A.B.C.D "
               "--host HOST:PORT\n"
               "  publish release --keys DIR --archive ZIP --channel-dir DIR --version A.B.C.D --host HOST:PORT\n";
  return 2;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeSignature(const PublisherKey& key, const fs::path& file) {
  writeText(fs::path(file.string() + ".sig"), key.signHex(readFile(file)) + "\n");
}

// Every file and folder under `from`, named relative to it with "/".
std::vector<engine::ZipArchive::Input> entriesOf(const fs::path& from) {
  if (!fs::is_directory(from)) throw std::runtime_error(from.string() + " is not a folder");
  std::vector<engine::ZipArchive::Input> out;
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const std::string name = fs::relative(e.path(), from).generic_string();
    if (e.is_directory())
      out.push_back({name + "/", {}});
    else if (e.is_regular_file())
      out.push_back({name, readFile(e.path())});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return out;
}

bool parseVersion(const std::string& text, int (&v)[4]) {
  std::istringstream in(text);
  char dot = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(in >> v[i]) || v[i] < 0) return false;
    if (i < 3 && (!(in >> dot) || dot != '.')) return false;
  }
  return in.peek() == std::char_traits<char>::eof();
}

// Packs the archive (or copies the prepared one, `prepared`) and signs it for `version`;
// answers its size in bytes.
std::uintmax_t makeArchive(const PublisherKey& key, const fs::path& from, const fs::path& prepared, const fs::path& out,
                           const int (&v)[4]) {
  const std::string password = engine::Settings::shared().text("updateArchivePassword");
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  if (prepared.empty())
    engine::ZipArchive::packFile(out, entriesOf(from), password, engine::ZipEncryption::Aes256);
  else
    writeText(out, readFile(prepared));
  const std::string bytes = readFile(out);
  const std::string version = engine::ArchiveStatement::versionText(v[0], v[1], v[2], v[3]);
  writeText(fs::path(out.string() + ".sig"), key.signHex(engine::ArchiveStatement::of(version, bytes)) + "\n");
  return bytes.size();
}

constexpr const char* kListHeader =
    "id\tmajorVer\tminorVer\tcodeVer\tresVer\thost\tiosCDN\tandroidCDN\tmeno\tsize\n"
    "编号\t主版本\t次版本\t代码版本\t资源版本\t主机\tiOS路径\t安卓路径\t备注\t大小\n";

// Adds a row to the channel's version list (made with its two header lines when missing).
void addVersionRow(const fs::path& list, const int (&v)[4], const std::string& host, const std::string& path,
                   std::uintmax_t size) {
  std::string text = fs::exists(list) ? readFile(list) : std::string(kListHeader);
  std::istringstream rows(text);
  std::string line;
  int nextId = 1;
  for (int n = 0; std::getline(rows, line); ++n) {
    if (n == 0 && (line.size() < 5 || line.compare(line.size() - 5, 5, "\tsize") != 0))
      throw std::runtime_error(list.string() + " has no size column last; its header must be: " +
                               std::string(kListHeader).substr(0, std::string(kListHeader).find('\n')));
    if (n >= 2 && !line.empty()) ++nextId;
  }
  if (!text.empty() && text.back() != '\n') text += "\n";
  std::ostringstream row;
  row << nextId << "\t" << v[0] << "\t" << v[1] << "\t" << v[2] << "\t" << v[3] << "\t" << host << "\t" << path << "\t"
      << path << "\t\t" << size << "\n";
  writeText(list, text + row.str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  std::map<std::string, std::string> opt;
  std::vector<std::string> files;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return usage();
      opt[a.substr(2)] = argv[++i];
    } else {
      files.push_back(a);
    }
  }
  if (!opt.count("keys")) return usage();
  try {
    const PublisherKey key = PublisherKey::openOrCreate(opt["keys"]);
    if (opt.count("settings")) engine::Settings::shared().loadFile(opt["settings"]);
    if (command == "pubkey") {
      std::cout << key.publicKeyHex() << "\n";
    } else if (command == "sign") {
      if (files.empty()) return usage();
      for (const auto& f : files) writeSignature(key, f);
    } else if (command == "archive" || command == "release") {
      if (!opt.count("version") || opt.count("from") == opt.count("archive") ||
          (opt.count("from") && !opt.count("settings")))
        return usage();
      int v[4];
      if (!parseVersion(opt["version"], v)) {
        std::cerr << "publish: the version must be four numbers A.B.C.D\n";
        return 2;
      }
      if (command == "archive") {
        if (!opt.count("out")) return usage();
        makeArchive(key, opt["from"], opt["archive"], opt["out"], v);
        return 0;
      }
      for (const char* k : {"channel-dir", "host"})
        if (!opt.count(k)) return usage();
      const fs::path channelDir = opt["channel-dir"];
      fs::path absolute = fs::absolute(channelDir).lexically_normal();
      if (absolute.filename().empty()) absolute = absolute.parent_path();
      const std::string channel = absolute.filename().string();
      const std::string archiveName =
          "updates/" + engine::ArchiveStatement::versionText(v[0], v[1], v[2], v[3]) + ".zip";
      const std::uintmax_t size = makeArchive(key, opt["from"], opt["archive"], channelDir / archiveName, v);
      addVersionRow(channelDir / "Version.txt", v, opt["host"], channel + "/" + archiveName, size);
      writeSignature(key, channelDir / "Version.txt");
      std::cout << channel << "/" << archiveName << "\n";
    } else {
      return usage();
    }
  } catch (const std::exception& e) {
    std::cerr << "publish: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
