#pragma once
// What the UI framework needs of the application object: the registered
// canvas of the current scene, sounds and music, the small per-device values,
// the default font, the language in use and the status-code texts. The
// application shell installs its own implementation with setCurrent(); until
// then (and in tests) NSDefaultAppServices answers.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
struct Font;
}  // namespace engine

class NSUICanvas;

class NSAppServices {
 public:
  // Language codes of the platform's numbering.
  static constexpr int LanguageChinese = 6;
  static constexpr int LanguageEnglish = 10;

  virtual ~NSAppServices() = default;

  // The canvas of the current scene; null when none is registered.
  virtual NSUICanvas* ui() const = 0;
  virtual void setUi(NSUICanvas* canvas) = 0;
  // False once the application object is gone or shutting down.
  virtual bool isAlive() const = 0;

  virtual void playSoundEffect(const std::string& soundEffectName) = 0;
  virtual void playBackgroudMusic(const std::string& musicName, float volume) = 0;
  // The music channel (null when there is none).
  virtual engine::AudioSource* backgroudMusic() = 0;

  // Small per-device values; empty text when nothing is stored.
  virtual std::string getLocalData(const std::string& key) = 0;
  virtual void saveLocalData(const std::string& key, const std::string& value) = 0;

  // Null: the text widgets' own default font.
  virtual std::shared_ptr<engine::Font> defaultFont() = 0;
  virtual int useSystemLanguage() const = 0;
  // The text of a status code from the status-code table; empty when unknown.
  virtual std::string statusCodeText(int code) const = 0;

  // The installed services, or the default ones when none is installed.
  static NSAppServices& current();
  // Null goes back to the default services. The caller keeps ownership.
  static void setCurrent(NSAppServices* services);
};

// The services used before the application shell installs its own: sounds on
// a pool of effect channels of a hidden object, local values in memory, the
// resources' default font, Chinese.
class NSDefaultAppServices : public NSAppServices {
 public:
  static NSDefaultAppServices& shared();

  NSUICanvas* ui() const override;
  void setUi(NSUICanvas* canvas) override;
  bool isAlive() const override { return alive; }
  void playSoundEffect(const std::string& soundEffectName) override;
  void playBackgroudMusic(const std::string& musicName, float volume) override;
  engine::AudioSource* backgroudMusic() override;
  std::string getLocalData(const std::string& key) override;
  void saveLocalData(const std::string& key, const std::string& value) override;
  std::shared_ptr<engine::Font> defaultFont() override;
  int useSystemLanguage() const override { return language; }
  std::string statusCodeText(int code) const override;

  // Test settings and records.
  bool alive = true;
  int language = LanguageChinese;
  // Sound names in the order they were asked for (played or not).
  std::vector<std::string> soundEffects;
  std::vector<std::string> music;
  // Forgets the canvas, the values and the records (between tests).
  void reset();

 private:
  struct State;
  State& state() const;
};
