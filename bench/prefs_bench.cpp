// Protected preference reads and writes against their floor, one 1000-round PBKDF2 derivation.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/api/Crypto.h"
#include "platform/api/PreferenceStoreFactory.h"
#include "state/DESEncryption.h"
#include "state/Global.h"
#include "state/SecurePrefs.h"

namespace {

// A real SQLite store in a fresh temporary folder, installed as rd::prefs() while it lives.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rampdrive-bench-XXXXXX");
    dir_ = mkdtemp(pattern.data());
    store_ = rd::openPreferenceStore(dir_ / "prefs.db");
    rd::setPrefs(store_.get());
  }
  ~TempStore() {
    rd::setPrefs(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<rd::PreferenceStore> store_;
};

void BM_Pbkdf2Floor(benchmark::State& state) {
  const rd::crypto::Bytes salt = rd::crypto::randomBytes(8);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rd::crypto::pbkdf2HmacSha1(rd::Global::prefPassword(), salt,
                                                        rd::DESEncryption::Iterations, 8));
  }
}
BENCHMARK(BM_Pbkdf2Floor);

void BM_ProtectedRead(benchmark::State& state) {
  TempStore store;
  rd::SecurePrefs::SetString("LevelNum", "12", rd::Global::prefPassword());
  rd::prefs().flush();
  for (auto _ : state) {
    benchmark::DoNotOptimize(rd::SecurePrefs::GetInt("LevelNum", "1", rd::Global::prefPassword()));
  }
}
BENCHMARK(BM_ProtectedRead);

void BM_ProtectedWrite(benchmark::State& state) {
  TempStore store;
  for (auto _ : state) rd::SecurePrefs::SetString("LevelNum", "12", rd::Global::prefPassword());
}
BENCHMARK(BM_ProtectedWrite);

}  // namespace

BENCHMARK_MAIN();
