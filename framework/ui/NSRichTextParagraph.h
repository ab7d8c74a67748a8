#pragma once
// The inline sprites of a text: tags <sprite=NAME size=N/> (any case; the
// size is optional) become one placeholder character "〇" each, and each tag
// becomes an item naming the sprite, its side length and the placeholder's
// place in the replaced text, counted in characters (not bytes).
#include <memory>
#include <string>
#include <vector>

struct NSRichTextItem {
  std::string path;
  int positionIndex = 0;
  int size = -1;  // -1: the tag gives none
  bool operator==(const NSRichTextItem&) const = default;
};

class NSRichTextParagraph {
 public:
  static constexpr const char* ReplaceChar = "〇";

  std::string text;
  std::vector<NSRichTextItem> sprites;

  // Null when the text holds no tag (or is no valid UTF-8).
  static std::unique_ptr<NSRichTextParagraph> create(const std::string& str);
};
