#pragma once
// The UI canvas of a scene. It registers itself with the application services
// as the canvas of the current scene, opens boards from their templates
// ("Prefabs/UI/DynamicReading/" + the board's type name) by type or by a type
// name from data, stacks them (NSuGUI3DZAxleManager), makes sprites, textures,
// materials and sounds by resource path, converts screen points, and shows
// the toast and confirm boards. A board whose template is missing opens
// nothing: the show operations answer null after logging the template's name.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/ui/NSuGUI3DZAxleManager.h"

namespace engine {
class Canvas;
class RectTransform;
struct AudioClip;
struct Material;
struct Sprite;
struct Texture;
}  // namespace engine

class BoardCommonFloatMessage;

class NSUICanvas : public NSuGUI3DZAxleManager {
 public:
  static constexpr const char* BoardFolder = "Prefabs/UI/DynamicReading/";

  engine::Canvas* canvas() const { return canvas_.get(); }
  engine::RectTransform* rootRectTrans() const;
  // The answer of the last showConfirm question.
  bool lastConfirm = false;

  // The simple (unqualified) name of a type: its registered name, else its C++ name.
  static std::string typeNameOf(std::type_index type);
  template <class T>
  static std::string typeNameOf() {
    return typeNameOf(std::type_index(typeid(T)));
  }

  // --- opening boards ---
  template <class T>
  T* show() {
    return pick<T>(open(BoardFolder + typeNameOf<T>(), nullptr), typeNameOf<T>());
  }
  template <class T>
  T* show(engine::Transform* parent) {
    return pick<T>(open(BoardFolder + typeNameOf<T>(), parent), typeNameOf<T>());
  }
  // Only when isResetYPos: made the last child when reverse, else the first.
  template <class T>
  T* show(engine::Transform* parent, bool isResetYPos, bool reverse) {
    T* board = show<T>(parent);
    if (board && isResetYPos) {
      if (reverse)
        board->transform().setAsLastSibling();
      else
        board->transform().setAsFirstSibling();
    }
    return board;
  }
  // From the template at `templatePath` instead of the type's own.
  template <class T>
  T* show(engine::Transform* parent, const std::string& templatePath) {
    return pick<T>(open(templatePath, parent), typeNameOf<T>());
  }
  // Then asks the board to run setText(message) and setTip(tip), each only if it has it.
  template <class T>
  T* show(const std::string& message, const std::string& tip) {
    T* board = show<T>();
    if (board) applyTexts(board, message, tip);
    return board;
  }
  // A board type named by data: the board's component of that type, or null.
  engine::Component* show(std::string_view typeName);
  engine::Component* show(std::string_view typeName, engine::Transform* parent);
  engine::Component* show(const std::string& path, std::string_view typeName);
  engine::Component* show(const std::string& path, std::string_view typeName, engine::Transform* parent);

  // Opened with the pop-in (NSUIExtend::CCShow).
  template <class T>
  T* showScale() {
    T* board = show<T>();
    if (board) popIn(board->transform());
    return board;
  }
  template <class T>
  T* showScale(const std::string& message, const std::string& tip) {
    T* board = show<T>();
    if (!board) return nullptr;
    popIn(board->transform());
    applyTexts(board, message, tip);
    return board;
  }
  template <class T>
  T* showScale(engine::Transform* parent) {
    T* board = show<T>(parent);
    if (board) popIn(board->transform());
    return board;
  }

  // The template root made under `parent` (null: this canvas), or null when it is missing.
  engine::SceneObject* createTemplate(std::string_view typeName, engine::Transform* parent = nullptr);
  engine::SceneObject* createTemplate(const std::string& path, std::string_view typeName,
                                      engine::Transform* parent = nullptr);

  // --- resources by path ---
  std::shared_ptr<engine::Sprite> createSprite(const std::string& name);
  template <class T>
  std::shared_ptr<engine::Sprite> createSprite(const std::string& name) {
    std::string t = typeNameOf<T>();
    return createSpriteByPath("Images/" + t + "/" + t + name);
  }
  template <class T>
  std::shared_ptr<engine::Sprite> createSprite(int id) {
    return createSprite<T>(std::to_string(id));
  }
  // Null (and the warning "{path} is not found!") when the built-in sprite is missing.
  std::shared_ptr<engine::Sprite> createSpriteByPath(const std::string& path);
  template <class T>
  std::shared_ptr<engine::Sprite> createSpriteTexture2D(int id) {
    return createSpriteTexture2DByPath("Images/" + typeNameOf<T>() + "/" + std::to_string(id));
  }
  std::shared_ptr<engine::Sprite> createSpriteTexture2DByPath(const std::string& path);
  template <class T>
  std::shared_ptr<engine::Texture> createTexture2D(int id) {
    return createTexture2DByPath("Images/" + typeNameOf<T>() + "/" + std::to_string(id));
  }
  std::shared_ptr<engine::Texture> createTexture2DByPath(const std::string& path);
  std::shared_ptr<engine::Material> createMaterial(const std::string& name);
  std::shared_ptr<engine::Material> createMaterialByPath(const std::string& path);
  std::shared_ptr<engine::AudioClip> createAudio(const std::string& fileName);

  // --- coordinates (screen pixels, origin bottom-left) ---
  engine::Vector3 getLocalPosFromScreen(engine::Vector2 screenPos, engine::RectTransform* parent) const;
  engine::Vector3 getLocalPosFromScreen(engine::Vector2 screenPos) const;
  engine::Vector3 getWoldPosFromScreen(engine::Vector2 screenPos, engine::RectTransform* parent) const;
  engine::Vector3 getWoldPosFromScreen(engine::Vector2 screenPos) const;
  engine::Vector2 getScreenPosFromWorldPos(engine::Vector3 worldPos) const;
  engine::Vector3 getLocalLeftBottomPosFromScreen() const { return getLocalPosFromScreen({0.f, 0.f}); }
  engine::Vector3 getWoldLeftBottomPosFromScreen() const { return getWoldPosFromScreen({0.f, 0.f}); }
  void SetScreenMatchMode(int, float) {}
  void ChangePos(engine::RectTransform*, float, engine::Vector2) {}

  // --- toasts and questions ---
  // The one toast of the canvas: opened when none is live, else given the new text.
  void showSingletonMessage(const std::string& msg);
  // A new toast for every call.
  void showMessage(const std::string& msg);
  // Asks a yes/no question; the answer lands in lastConfirm when the task ends.
  engine::Task showConfirm(std::string str);
  void showBuyEnergyConfirmBoard();
  BoardCommonFloatMessage* toast() const { return fm_.get(); }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  // The template's root placed as the last child of `parent` (null: this canvas), or null.
  engine::SceneObject* open(const std::string& path, engine::Transform* parent);
  // The board's component; a root without one is taken away again.
  template <class T>
  static T* pick(engine::SceneObject* root, const std::string& typeName) {
    if (!root) return nullptr;
    if (T* board = root->getComponent<T>()) return board;
    discard(root, typeName);
    return nullptr;
  }
  static void discard(engine::SceneObject* root, std::string_view typeName);
  static void popIn(engine::Transform& board);
  template <class T>
  static void applyTexts(T* board, const std::string& message, const std::string& tip) {
    if constexpr (requires { board->setText(message); }) board->setText(message);
    if constexpr (requires { board->setTip(tip); }) board->setTip(tip);
  }
  static std::string debugOnlyText();

  engine::Handle<engine::Canvas> canvas_;
  engine::Handle<BoardCommonFloatMessage> fm_;
};
