#pragma once
// The application object as the UI framework sees it: forwards each service
// to the live GameManager. Installed while a GameManager is alive.
#include "framework/ui/NSAppServices.h"

class GameManagerServices : public NSAppServices {
 public:
  static GameManagerServices& shared();

  NSUICanvas* ui() const override;
  void setUi(NSUICanvas* canvas) override;
  bool isAlive() const override;
  void playSoundEffect(const std::string& soundEffectName) override;
  void playBackgroudMusic(const std::string& musicName, float volume) override;
  engine::AudioSource* backgroudMusic() override;
  std::string getLocalData(const std::string& key) override;
  void saveLocalData(const std::string& key, const std::string& value) override;
  std::shared_ptr<engine::Font> defaultFont() override;
  int useSystemLanguage() const override;
  std::string statusCodeText(int code) const override;
};
