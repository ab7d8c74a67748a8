/*
 * Holds the text of an entry field and keeps it, its display and its listeners in step. Typed
 * text, Backspace and the public setters all end in assign(), which cuts to the limit, stores,
 * refreshes the display and then notifies. Editing works on decoded code points while text_ stays
 * UTF-8. Focus gates typing, and each way of losing it clears focused_ before onEndEdit is
 * invoked.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::u32string decode(const std::string& s) { return TextLayout::visibleText(s, false); }

// Writes each code point as one to four UTF-8 bytes, the lead byte holding the top bits and each
// later byte six more. U+00E9 becomes C3 A9.
std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}
}  // namespace

void InputField::setText(const std::string& t) { assign(t, true); }
void InputField::setTextWithoutNotify(const std::string& t) { assign(t, false); }

void InputField::setTextComponent(Text* t) {
  textComponent_ = t;
  refreshDisplay();
}

void InputField::setPlaceholder(Graphic* g) {
  placeholder_ = g;
  refreshDisplay();
}

// A negative limit becomes 0, which means none. Text already present is cut at once, and listeners
// hear of it if it changed.
void InputField::setCharacterLimit(int n) {
  characterLimit_ = std::max(0, n);
  assign(text_, true);
}

void InputField::setContentType(ContentType t) {
  contentType_ = t;
  refreshDisplay();
}

// Filters typed characters only; assign() does not call it, so text set from code keeps characters
// that typing would refuse. A minus sign passes in the number types only at position 0.
bool InputField::accepts(char32_t c, size_t pos) const {
  if (c == U'\r' || (c == U'\n' && !multiLine_)) return false;
  if (c < 0x20 && c != U'\n') return false;
  switch (contentType_) {
    case ContentType::IntegerNumber: return (c >= U'0' && c <= U'9') || (c == U'-' && pos == 0);
    case ContentType::DecimalNumber: return (c >= U'0' && c <= U'9') || c == U'.' || (c == U'-' && pos == 0);
    case ContentType::Alphanumeric:
      return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    default: return true;
  }
}

void InputField::assign(std::string t, bool notify) {
  std::u32string chars = decode(t);
  if (characterLimit_ > 0 && chars.size() > static_cast<size_t>(characterLimit_)) {
    chars.resize(static_cast<size_t>(characterLimit_));
    t = encode(chars);
  } else {
    t = encode(chars);  // invalid UTF-8 comes out as replacement characters
  }
  // Compared before the move replaces text_. The display is refreshed ahead of the event, so
  // listeners find both already up to date.
  bool changed = t != text_;
  text_ = std::move(t);
  refreshDisplay();
  if (changed && notify) onValueChanged.invoke(text_);
}

void InputField::refreshDisplay() {
  if (auto* t = textComponent_.get()) {
    if (contentType_ == ContentType::Password)
      t->setText(std::string(decode(text_).size(), '*'));
    else
      t->setText(text_);
  }
  if (auto* p = placeholder_.get()) p->canvasRenderer().setAlpha(text_.empty() ? 1.f : 0.f);
}

void InputField::activateInputField() {
  if (!isInteractable()) return;
  EventSystem::shared().setSelected(&object());
  focused_ = true;
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection is dropped: an onDeselect() arriving from that call then returns
  // early, and onEndEdit is not invoked twice.
  focused_ = false;
  if (EventSystem::shared().currentSelected() == &object()) EventSystem::shared().setSelected(nullptr);
  onEndEdit.invoke(text_);
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onSelect() {
  if (isInteractable()) focused_ = true;
}

void InputField::onDeselect() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::onTextInput(const std::string& utf8) {
  if (!focused_ || readOnly_ || !isInteractable()) return;
  std::u32string chars = decode(text_);
  for (char32_t c : decode(utf8)) {
    // Checked per character, so a long input is taken in part: with a limit of 5, "abc" plus "def"
    // gives "abcde". Refused characters use up no room.
    if (characterLimit_ > 0 && chars.size() >= static_cast<size_t>(characterLimit_)) break;
    if (accepts(c, chars.size())) chars.push_back(c);
  }
  assign(encode(chars), true);
}

void InputField::onKey(Key key) {
  if (!focused_) return;
  switch (key) {
    case Key::Backspace:
      if (!readOnly_ && !text_.empty()) {
        // Decoded first so that a character of several bytes goes as a whole.
        std::u32string chars = decode(text_);
        chars.pop_back();
        assign(encode(chars), true);
      }
      break;
    case Key::Return:
      if (multiLine_ && !readOnly_)
        onTextInput("\n");
      else
        deactivateInputField();
      break;
    case Key::Escape: deactivateInputField(); break;
    default: break;
  }
}

}  // namespace engine
