#pragma once
// A one-line (or multi-line) text entry: a click selects it, then typed text
// is appended and Backspace removes the last character; Return (on a single
// line) or a click elsewhere ends the edit. The text is shown in its text
// component (as asterisks for passwords), the placeholder while it is empty.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public PointerClickHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public TextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

  const std::string& text() const { return text_; }
  // Cut to the character limit; listeners hear a change.
  void setText(const std::string& t);
  void setTextWithoutNotify(const std::string& t);
  Text* textComponent() const { return textComponent_.get(); }
  void setTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* g);
  // Characters (code points) at most; 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int n);
  ContentType contentType() const { return contentType_; }
  void setContentType(ContentType t);
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool m) { multiLine_ = m; }
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool r) { readOnly_ = r; }
  bool isFocused() const { return focused_; }

  void activateInputField();
  void deactivateInputField();

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  void onPointerClick(PointerEventData& e) override;
  void onSelect() override;
  void onDeselect() override;
  void onTextInput(const std::string& utf8) override;
  void onKey(Key key) override;

 private:
  void assign(std::string t, bool notify);
  bool accepts(char32_t c, size_t position) const;
  void refreshDisplay();

  std::string text_;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool multiLine_ = false, readOnly_ = false, focused_ = false;
};

}  // namespace engine
