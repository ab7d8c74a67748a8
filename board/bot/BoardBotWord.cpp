// The bot's checks of the bonus word.
#include <set>

#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"

// Compares three views of the word: its slots, its text and the letters on the caps. An empty word
// with no slots passes the first two.
bool BoardBot::checkWord() {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& d = *gm->saveData;
  const size_t length = d.playingCharArray.size();
  if (d.currentWordSpawnArray.size() != length)
    return fail("the word " + d.currentWord + " has " + std::to_string(length) + " slots and " +
                std::to_string(d.currentWordSpawnArray.size()) + " letters to hand out");
  size_t letters = 0;  // the word's characters: its UTF-8 bytes that begin one
  // Bytes of the form 10xxxxxx continue a character and are not counted: "né" is three bytes, the
  // last one A9, and gives 2 letters.
  for (unsigned char b : d.currentWord) letters += (b & 0xC0) != 0x80;
  if (letters != length)
    return fail("the word " + d.currentWord + " has " + std::to_string(letters) + " letters and " +
                std::to_string(length) + " slots");
  std::set<int> onCaps;
  std::string why;
  d.capDic.forEach([&](const std::string& key, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    // Once a reason is set the remaining caps are skipped, so the first finding is reported.
    if (!c || c->bonusType != CapBonusType::Letter || !why.empty()) return;
    const IndexChar l = c->indexChar;
    // Asked before l.i is used as an index. A letter on a cap must have '*' in its slot, the mark
    // of one already handed out.
    if (!gm->letterOfCurrentWord(l))
      why = "the letter on " + key + " is not the word " + d.currentWord + "'s at " + std::to_string(l.i);
    else if (d.currentWordSpawnArray[static_cast<size_t>(l.i)] != u'*')
      why = "the letter on " + key + " is still to be handed out";
    else if (!onCaps.insert(l.i).second)
      why = "the letter " + std::to_string(l.i) + " is on two caps";
  });
  return why.empty() ? true : fail(why);
}
