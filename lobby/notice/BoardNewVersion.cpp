/*
 * Builds the new-version notice, fills its text from a file on the configured server and sends the
 * player to the download. The board opens with a built-in text, and start launches the fetch that
 * may replace it. Each failure on the way ends the task early and leaves that text standing, so
 * the notice is usable without the file. The single button works independently of the fetch.
 */
#include "lobby/notice/BoardNewVersion.h"

#include "app/GameManager.h"
#include "app/startup/ConfigFetch.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSFrameworkRecords.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "lobby/platform/NSSDKManager.h"

ENGINE_REGISTER_COMPONENT(BoardNewVersion);

namespace {
const engine::Color Ink = engine::Color::bytes(70, 52, 30);

engine::TemplateRegistration newVersionTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardNewVersion", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::fill("BoardNewVersion", parent);
      // The mask belongs to the root and has no button, so a tap beside the panel does not close
      // this board.
      NSUIBuild::image(root, "Images/UI/mask");
      engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {600, 400});
      NSUIBuild::image(panel, "Images/UI/panel");
      engine::SceneObject* head = NSUIBuild::rect("Head", &panel->transform(), {380, 64}, {0, 200});
      NSUIBuild::image(head, "Images/UI/panelTitle");
      NSUIBuild::text(NSUIBuild::fill("Title", &head->transform()), "新版本", 30);
      auto* board = root->addComponent<BoardNewVersion>();
      // This text stays unless the fetched table has a row to replace it.
      board->text_ = NSUIBuild::text(NSUIBuild::rect("text", &panel->transform(), {520, 220}, {0, 20}),
                                     "新版本已经发布，更新后即可体验新内容。", 24, Ink, engine::TextAnchor::UpperLeft);
      board->closeButton_ = NSUIBuild::button("closeButton", &panel->transform(), {200, 64}, {0, -140},
                                              "Images/UI/buttonGreen", "前往下载");
      // Needs closeButton_ to be set already, since bound_ turns any later call into a no-op.
      board->bindButtons();
      return root;
    });
}  // namespace

void BoardNewVersion::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardNewVersion> self(this);
  if (auto* b = closeButton_.get())
    b->onClick.addListener([self] {
      if (self) self->closeClick();
    });
}

void BoardNewVersion::start() { startTask(loadNewVersionInfo()); }

// One tap both asks for the download and closes the board, whether or not the notice text has
// arrived.
void BoardNewVersion::closeClick() {
  GameManager::current()->playSoundEffect("Audio/tap_button");
  NSSDKManager::current()->downloadNewVersion();
  // Opened from a lobby button for information only: once the download page was asked for,
  // the board goes, so the lobby can be used again.
  NSUIExtend::CCClose(&transform());
}

std::string BoardNewVersion::newVersionInfoAddress() {
  const auto& config = GameManager::current()->gameConfig;
  const std::string host = config ? config->serverHost : std::string();
  const std::string channel = config ? config->channelType : std::string();
  return ConfigFetch::withTicks("http://" + host + "/" + channel + "/NewVersionInfo.txt");
}

engine::Task BoardNewVersion::loadNewVersionInfo() {
  const std::string address = newVersionInfoAddress();
  engine::Log::info("gc:{}", address);
  FetchResult r;
  co_await ConfigFetch::get(address, timeOutSeconds, 0.f, r);
  // Set before the result is looked at, so it says that the fetch has ended, not that a text was
  // found.
  loaded_ = true;
  if (!r.ok) {
    engine::Log::error("BoardNewVersion::loadNewVersionInfo: {}", r.error);
    co_return;
  }
  // An empty text would make the reader look for a built-in resource of that name.
  if (r.body.empty()) co_return;
  std::vector<std::shared_ptr<NSNewVersionInfo>> rows;
  // A reply that cannot be read as a table may throw; catching it here turns it into a log entry
  // and keeps the exception from leaving the task.
  try {
    rows = NSEntityFactory::createBySource<NSNewVersionInfo>(address, r.body);
  } catch (const std::exception& e) {
    engine::Log::error("BoardNewVersion::loadNewVersionInfo: {} does not read as a table: {}", address, e.what());
    co_return;
  }
  // A table without rows is no error, but front() below needs at least one.
  if (rows.empty()) co_return;
  // Only the first row's memo is shown; further rows are ignored. The handle is checked because
  // the text may have gone during the fetch.
  if (auto* t = text_.get()) t->setText(rows.front()->memo());
}
