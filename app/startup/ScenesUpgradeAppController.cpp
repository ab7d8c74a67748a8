#include "app/startup/ScenesUpgradeAppController.h"

#include "app/GameManager.h"
#include "app/startup/DownloadProgressBar.h"
#include "app/startup/UpdateSelection.h"
#include "engine/archive/ZipArchive.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Permissions.h"

ENGINE_REGISTER_COMPONENT(ScenesUpgradeAppController);

void ScenesUpgradeAppController::start() {
  // The answers are neither awaited nor used.
  for (const char* p : Permissions) engine::Permissions::shared().request(p);
  startTask(next());
  GameManager::current()->setCurrentSceneLevel(NSSceneType::UpgradeApp);
}

engine::Task ScenesUpgradeAppController::next() {
  GameManager* gm = GameManager::current();
  // One game holds the data folder, so whatever an unpack left there was cut short by an earlier run.
  if (const std::size_t n = engine::ZipArchive::removeLeftovers(engine::Paths::dataDir()))
    engine::Log::warning("ScenesUpgradeAppController: removed {} leftovers of an interrupted update", n);
  gm->readVersionConfig();
  gm->loadLocalVersion();
  co_await gm->loadServerVersions();

  if (!gm->versions.empty()) {
    // Copy the rows: the list must not change under the walk.
    const auto rows = gm->versions;
    for (const auto& row : rows) {
      const VersionNumbers listed{row->majorVer, row->minorVer, row->codeVer, row->resVer};
      if (!UpdateSelection::isNewer(listed, GameManager::numbersOf(*gm->currentVersion))) continue;
      if (auto* bar = slider_.get()) {
        if (!bar->object().activeSelf()) bar->object().setActive(true);
        bar->setValue(0.f);
      }
      bool installed = false;
      co_await gm->downloadUpdateFiles(slider_, row->host, row->androidCDN, listed, row->size, installed);
      if (!installed) {
        // The version stays uninstalled and is tried again at the next start; later rows
        // build on it, so the walk ends here.
        engine::Log::warning("ScenesUpgradeAppController::next: the update to {}.{}.{}.{} failed; stopping here",
                             row->majorVer, row->minorVer, row->codeVer, row->resVer);
        break;
      }
      if (auto* bar = slider_.get()) bar->setValue(1.f);
      if (!gm->recordInstalledUpdate(listed)) break;
    }
    co_await gm->loadABList();
    gm->loadIFix();
  }

  co_await gm->loadActivityState();
  co_await gm->loadNotice();
  co_await gm->loadStatusCode();
  gm->LoadSceneLevel(NSSceneType::Logon);
}
