/*
 * Builds the toast from a template and runs its short life. setMessage stores the text, sets the
 * clock elapsed_ back to zero and, for a new text, starts the resize task. From then on lateUpdate
 * drives everything: it restores the stacking order, advances the clock, fades the box and finally
 * destroys the object. A message set before the end therefore revives the same toast, even halfway
 * through its fade.
 */
#include "framework/ui/BoardCommonFloatMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSResizeByAP.h"
#include "framework/actions/TransformExtend.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardCommonFloatMessage);

namespace {
// A dark box in the lower part of the screen; the text sizes itself to its content.
engine::TemplateRegistration toastTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardCommonFloatMessage", [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect("BoardCommonFloatMessage", parent, {200.f, 64.f}, {0.f, -180.f});
      NSUIBuild::image(root, "Images/UI/panelDark");
      auto* group = root->addComponent<engine::CanvasGroup>();
      // Taps pass through the toast to the boards beneath it.
      group->setBlocksRaycasts(false);
      engine::SceneObject* label = NSUIBuild::rect("Text", &root->transform(), {168.f, 40.f});
      auto* text = NSUIBuild::text(label, "", 26);
      // Without overflow a long text would wrap at the 168 width instead of growing sideways.
      text->setHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
      label->addComponent<engine::ContentSizeFitter>()->setHorizontalFit(
          engine::ContentSizeFitter::FitMode::PreferredSize);
      root->addComponent<NSDonotHideMe>();
      auto* board = root->addComponent<BoardCommonFloatMessage>();
      board->message_ = text;
      board->canvasGroup_ = group;
      return root;
    });
}  // namespace

void BoardCommonFloatMessage::awake() {
  // Only a handle that is still empty is searched for; the first child subtree holding a Text
  // wins.
  if (!message_)
    for (engine::Transform* child : transform().children())
      if (auto* t = child->object().getComponentInChildren<engine::Text>(true)) {
        message_ = t;
        break;
      }
  if (!canvasGroup_) canvasGroup_ = object().getComponent<engine::CanvasGroup>();
  if (!canvasGroup_) canvasGroup_ = object().addComponent<engine::CanvasGroup>();
  // The stacking pass never hides the toast behind a board that hides what lies behind it.
  if (!object().getComponent<NSDonotHideMe>()) object().addComponent<NSDonotHideMe>();
}

void BoardCommonFloatMessage::standInFront() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  // Toasts may follow each other; any other board after this one is brought behind it.
  for (int i = transform().siblingIndex() + 1; i < parent->childCount(); ++i)
    if (!parent->child(i)->object().getComponent<BoardCommonFloatMessage>()) {
      // Moving shifts the sibling indices, so the loop must end here. With children toast A, toast
      // B, board, A skips B, meets the board and goes last; B does the same in its own late
      // update. After that neither moves again, because toasts ignore each other.
      transform().setAsLastSibling();
      return;
    }
}

engine::RectTransform* BoardCommonFloatMessage::rectTrans() const { return engine::RectTransform::of(object()); }

std::string BoardCommonFloatMessage::message() const { return message_ ? message_->text() : std::string(); }

void BoardCommonFloatMessage::setMessage(const std::string& text) {
  // An unchanged text needs no new layout, so only the display time restarts.
  if (message_ && message_->text() != text) {
    message_->setText(text);
    startTask(resize());
  }
  elapsed_ = 0.f;
  // lateUpdate leaves alpha alone during the display time, so a fade already begun has to be
  // undone here.
  if (canvasGroup_) canvasGroup_->setAlpha(1.f);
}

void BoardCommonFloatMessage::setTxtFont(std::shared_ptr<engine::Font> font) {
  if (message_) message_->setFont(std::move(font));
}

engine::Task BoardCommonFloatMessage::resize() {
  // The text's own rectangle takes its new size in the late pass of this frame.
  co_await engine::endOfFrame();
  engine::RectTransform* box = rectTrans();
  if (!box || !message_) co_return;
  // The 32 keeps the template's margin: its box is 200 wide around a 168 label. A text 300 wide
  // gives a box 332 wide, and the height stays as it is.
  float width = message_->rectTransform().rect().width + 32.f;
  TransformExtend::runAction(
      &transform(), std::make_shared<NSResizeToAP>(engine::Vector2{width, box->sizeDelta().y}, start_ani_duration));
}

void BoardCommonFloatMessage::lateUpdate() {
  standInFront();
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= display_duration + fade_out_duration) {
    // The component goes with its object, so nothing may touch members after this call.
    engine::SceneObject::destroyImmediate(&object());
  } else if (elapsed_ > display_duration && canvasGroup_) {
    // The factor 2 is one divided by fade_out_duration and has to change with it. At 1.75 s the
    // alpha is 1 - 0.25 * 2 = 0.5.
    canvasGroup_->setAlpha(1.f - (elapsed_ - display_duration) * 2.f);
  }
}
