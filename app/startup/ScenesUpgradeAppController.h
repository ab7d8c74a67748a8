#pragma once
// Controller of the update scene (scene 0): asks for the phone's permissions,
// then brings the client up to date (versions, update archives, bundle list,
// hot-patch file, open states, notice, status codes) and loads the logon scene.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

class DownloadProgressBar;

class ScenesUpgradeAppController : public engine::Component {
 public:
  static constexpr std::array<const char*, 6> Permissions = {"android.permission.CAMERA",
                                                             "android.permission.RECORD_AUDIO",
                                                             "android.permission.ACCESS_FINE_LOCATION",
                                                             "android.permission.ACCESS_COARSE_LOCATION",
                                                             "android.permission.READ_EXTERNAL_STORAGE",
                                                             "android.permission.WRITE_EXTERNAL_STORAGE"};

  // Hidden until the first download.
  engine::Handle<DownloadProgressBar> slider_;

  // The start-up sequence; ends by loading the logon scene.
  engine::Task next();

 protected:
  void start() override;
};
