// Loading a 5 MB enciphered table of 20 columns into records, against the raw
// DES-CBC decrypt of the same bytes measured in the same run: parsing and
// binding should cost no more than the cipher itself.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Des.h"
#include "framework/data/NSComTools.h"
#include "framework/data/NSEntityFactory.h"

namespace {

// The table text spells kinds as these names or as a plain number, so both spellings go through
// the binding.
NS_ENUM(BenchKind, Small = 0, Medium = 1, Large = 2)

class BenchRow : public NSTableEnity {
  // Each name given to field() below is also a column header in plainTable(). The id column has no
  // field() call here, which is why 19 fields stand against 20 columns. A column that is added or
  // renamed has to change in both places.
  NS_CLASS(BenchRow, NSTableEnity)

 public:
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0;
  float f1 = 0, f2 = 0, f3 = 0, f4 = 0;
  bool b1 = false, b2 = false;
  BenchKind k1 = BenchKind::Small, k2 = BenchKind::Small;
  std::string s1, s2, s3, s4;
  engine::Vector3 v1;

  static void describe(NSClassBuilder<BenchRow>& c) {
    constexpr uint32_t col = NSMark::TableCol;
    c.field("i1", &BenchRow::i1, col).field("i2", &BenchRow::i2, col).field("i3", &BenchRow::i3, col);
    c.field("i4", &BenchRow::i4, col).field("i5", &BenchRow::i5, col).field("i6", &BenchRow::i6, col);
    c.field("f1", &BenchRow::f1, col).field("f2", &BenchRow::f2, col).field("f3", &BenchRow::f3, col);
    c.field("f4", &BenchRow::f4, col).field("b1", &BenchRow::b1, col).field("b2", &BenchRow::b2, col);
    c.field("k1", &BenchRow::k1, col).field("k2", &BenchRow::k2, col).field("s1", &BenchRow::s1, col);
    c.field("s2", &BenchRow::s2, col).field("s3", &BenchRow::s3, col).field("s4", &BenchRow::s4, col);
    c.field("v1", &BenchRow::v1, col);
  }
};

const char* kKey = "BENCHKEY";
const char* kIv = "123456789";

// id plus 19 member columns: 20 columns, about 5 MB of UTF-8 text.
const std::string& plainTable() {
  // Built on the first call and then kept, so later calls cost nothing and the benchmarks all work
  // on the same bytes.
  static const std::string text = [] {
    std::string t = "id\ti1\ti2\ti3\ti4\ti5\ti6\tf1\tf2\tf3\tf4\tb1\tb2\tk1\tk2\ts1\ts2\ts3\ts4\tv1\n";
    t += "编号\t说明\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n";
    // The fourth entry is the number of Large written as text, so a quarter of the cells in k1 and
    // in k2 are numeric.
    const char* kinds[] = {"Small", "Medium", "Large", "2"};
    // The size is tested before each row, so the text ends at most one row beyond 5,242,880 bytes.
    // Row 1, for example, starts 1, 7, 1, -1, 13, 12, 0, 1.25 and has kinds Medium and Large.
    for (int r = 0; t.size() < (5u << 20); ++r) {
      t += std::to_string(r) + "\t" + std::to_string(r * 7) + "\t" + std::to_string(r % 100) + "\t" +
           std::to_string(-r) + "\t" + std::to_string(r * 13 % 1000) + "\t12\t" + std::to_string(r / 3) + "\t" +
           std::to_string(r % 97) + ".25\t0.5\t-3.75\t1e2\t" + (r % 2 ? "1" : "0") + "\t0\t" + kinds[r % 4] + "\t" +
           kinds[(r + 1) % 4] + "\t第" + std::to_string(r) + "关\tround_" + std::to_string(r) +
           "\t一段说明<br>第二行\tPrefabs/UI/Board" + std::to_string(r % 10) + "\t1.5,2,-3\n";
    }
    return t;
  }();
  return text;
}

// Must run before encryptTable() or any enciphered load, because it sets the table key both use.
// Raising the console level keeps lesser log lines out of the timings.
void setUp() {
  engine::Log::setConsoleLevel(engine::LogLevel::Error);
  NSComTools::setTableKey(kKey, kIv);
}

void rawDesDecrypt(benchmark::State& state) {
  setUp();
  const std::string& plain = plainTable();
  // DES works on eight-byte blocks and CBC needs an IV of that size, so only the first eight of
  // the nine characters are passed, here and in the decrypt.
  engine::Bytes cipher = engine::Des::encryptCbc(plain, kKey, std::string(kIv).substr(0, 8));
  for (auto _ : state) {
    engine::Bytes out = engine::Des::decryptCbc(cipher, kKey, std::string(kIv).substr(0, 8));
    benchmark::DoNotOptimize(out.data());
  }
  // Counted in plain-text bytes, as in the other benchmarks here, so that their throughput figures
  // compare directly even though the stored forms differ in length.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plain.size()));
}
BENCHMARK(rawDesDecrypt)->Unit(benchmark::kMillisecond);

// The whole read: Base64, DES, parse, records bound; the cache is released each time.
void loadEncipheredTable(benchmark::State& state) {
  setUp();
  const std::string stored = NSComTools::encryptTable(plainTable());
  // The loader ignores the path and returns a copy of the stored text, so no disk access is timed.
  // It holds a reference to a local string and must be removed before this function returns.
  NSTableReader::setTextLoader([&](const std::string&) { return std::optional<std::string>(stored); });
  size_t rows = 0;
  for (auto _ : state) {
    // Without this, later iterations could be served from the cache and would measure no
    // deciphering or parsing.
    NSTableReader::ReleaseAllCache();
    rows = NSEntityFactory::createBySource<BenchRow>("Data/Tables/BenchRow").size();
    benchmark::DoNotOptimize(rows);
  }
  NSTableReader::setTextLoader(nullptr);
  NSTableReader::ReleaseAllCache();
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainTable().size()));
}
BENCHMARK(loadEncipheredTable)->Unit(benchmark::kMillisecond);

// Parsing and binding alone, from plain text.
void parsePlainTable(benchmark::State& state) {
  setUp();
  for (auto _ : state) {
    auto rows = NSTableReader::current().parse(BenchRow::staticClassInfo(), "bench", plainTable());
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainTable().size()));
}
BENCHMARK(parsePlainTable)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Deciphering alone: Base64, DES and the UTF-8 check of NSComTools::DecryptDES.
void decipherTable(benchmark::State& state) {
  setUp();
  const std::string stored = NSComTools::encryptTable(plainTable());
  for (auto _ : state) {
    // The gap between this figure and rawDesDecrypt is roughly the cost of Base64 and the UTF-8
    // check.
    std::string plain = NSComTools::DecryptDES(stored);
    benchmark::DoNotOptimize(plain.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(plainTable().size()));
}
BENCHMARK(decipherTable)->Unit(benchmark::kMillisecond);

}  // namespace
