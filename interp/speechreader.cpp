/*
 * Speaks a text paragraph by paragraph through the shared engine. read() cuts the text into a
 * queue and picks the voice; speakNext() starts one paragraph and returns, and the engine's
 * finished callback advances the index and calls it again until the queue is used up. Word
 * notifications move the host's caret by matching word numbers between the spoken and the shown
 * text. reading_ guards the callbacks and the engine calls, so a reader that is not reading leaves
 * the engine to others.
 */
#include "interp/speechreader.h"

#include "core/cp1251.h"
#include "interp/pronunciationdictionary.h"

#include <algorithm>

namespace vm {
namespace {

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the sought text
  // cannot loop. The sought text must not be empty.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Starts of the words of a text (runs of characters other than blanks and line ends).
std::vector<int> wordStarts(const QString& s) {
  std::vector<int> starts;
  for (int i = 0; i < s.size(); ++i)
    if (!isBlank(s[i]) && (i == 0 || isBlank(s[i - 1]))) starts.push_back(i);
  return starts;
}

}  // namespace

std::string SpokenParagraph(std::string_view line, const Lines* dictionary) {
  const auto b = line.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = line.find_last_not_of(" \t\r\n");
  std::string s(line.substr(b, e - b + 1));
  // Only a full stop counts as an ending: "Да" becomes "Да." and "Да!" becomes "Да!.". It is added
  // before the dictionary runs, so the dictionary sees it too.
  if (s.back() != '.') s += '.';
  if (dictionary) s = ApplyPronunciationDictionary(std::move(s), *dictionary);
  replaceAll(s, Ru("и споров"), Ru("и спороф"));
  replaceAll(s, Ru("И СПОРОВ"), Ru("И СПОРОФ"));
  return s;
}

SpeechReader::SpeechReader(SpeechEngine& engine, ReadingHost& host)
    : engine_(engine), host_(host), alive_(std::make_shared<bool>(true)) {}

SpeechReader::~SpeechReader() {
  *alive_ = false;
  // The engine is shared: it is stopped only when this reader is the one speaking.
  if (reading_) engine_.stop();
}

void SpeechReader::read(const QString& text, int selectionStart, int selectionLength, ReadingKind kind) {
  stop();
  kind_ = kind;
  const int start = selectionLength > 0 ? std::clamp(selectionStart, 0, int(text.size())) : 0;
  // The selection is cut to the text: with 10 characters, start 8 and length 5, two characters are
  // read.
  const int length = selectionLength > 0 ? std::min(selectionLength, int(text.size()) - start)
                                         : int(text.size());
  QString part = text.mid(start, length);
  // This and the '_' replacement swap one character for one, so positions in the part still match
  // the whole text.
  part.replace(QChar(0x2029), u'\n');  // paragraph ends of a selection
  if (kind == ReadingKind::Reader) part.replace(u'_', u'-');
  queue_.clear();
  int from = 0;
  for (const QString& line : part.split(u'\n')) {
    queue_.push_back({line, start + from});
    // The extra one is the line end: "аб\nвг" gives paragraphs starting at 0 and 3.
    from += int(line.size()) + 1;
  }
  const SpeechSettings settings = host_.readingSettings();
  voice_ = ChooseVoice(engine_.voices(), settings.voice);
  if (voice_.empty()) {
    fail(QStringLiteral(
        "Не найден голос для чтения вслух. Установите русский голос речевого "
        "синтезатора (пакет espeak-ng-data) и повторите."));
    return;
  }
  index_ = 0;
  reading_ = true;
  speakNext();
}

void SpeechReader::speakNext() {
  while (reading_ && index_ < queue_.size()) {
    // Settings and dictionary are fetched for every paragraph, so changes take effect at the next
    // one; the voice stays as read() chose it.
    const SpeechSettings settings = host_.readingSettings();
    Lines dictionary;
    const bool useDictionary = settings.useDictionary && kind_ != ReadingKind::PronunciationTest;
    if (useDictionary) dictionary = host_.readingDictionary(voice_);
    const std::string spoken =
        SpokenParagraph(FromQString(queue_[index_].text), useDictionary ? &dictionary : nullptr);
    if (spoken.empty()) {
      ++index_;  // a blank paragraph has nothing to say
      continue;
    }
    spoken_ = ToQString(spoken);
    spokenWords_ = wordStarts(spoken_);  // a replacement's blanks (27) still join its words
    spoken_.replace(QChar(27), u' ');
    SpeechCallbacks c;
    // The callbacks may outlive the reader; the weak pointer expires with alive_ and keeps them
    // off a destroyed object.
    std::weak_ptr<bool> alive = alive_;
    c.wordStarted = [this, alive](int offset) {
      if (!alive.expired()) wordStarted(offset);
    };
    c.finished = [this, alive] {
      if (alive.expired() || !reading_) return;
      ++index_;
      speakNext();
    };
    c.interrupted = [this, alive] {
      if (alive.expired()) return;
      // The engine now speaks for another caller, so it must not be stopped here.
      reading_ = paused_ = false;
      queue_.clear();
    };
    c.failed = [this, alive](const QString& message) {
      if (!alive.expired()) fail(message);
    };
    const QString error = engine_.speak(voice_, spoken_, EngineProsody(settings), std::move(c));
    if (!error.isEmpty()) fail(error);
    return;
  }
  if (reading_) {
    // The state is reset before the host is told, so the host may start a new reading from within
    // the call.
    reading_ = paused_ = false;
    queue_.clear();
    host_.readingFinished();
  }
}

void SpeechReader::wordStarted(int offset) {
  if (!reading_ || index_ >= queue_.size() || kind_ == ReadingKind::PronunciationTest) return;
  const SpeechSettings settings = host_.readingSettings();
  if (!settings.followCaret) return;
  // The word's number in the spoken text (a replacement's blanks were the character 27
  // and count as one word with it) is the number of the word shown.
  const std::vector<int> shown = wordStarts(queue_[index_].text);
  int number = 0;
  // With spoken words at 0, 4 and 8, offset 4 gives number 2, which is index 1 in the shown words.
  for (int s : spokenWords_)
    if (s <= offset) ++number;
  if (shown.empty()) return;
  // The clamp covers an offset before the first word and a replacement that added words. It needs
  // a non-empty list, hence the check above.
  const int word = std::clamp(number - 1, 0, int(shown.size()) - 1);
  host_.moveCaret(queue_[index_].start + shown[std::size_t(word)]);
}

void SpeechReader::pause() {
  if (!reading_ || paused_) return;
  paused_ = true;
  engine_.pause();
}

void SpeechReader::resume() {
  if (!reading_ || !paused_) return;
  paused_ = false;
  engine_.resume();
}

void SpeechReader::stop() {
  if (reading_) engine_.stop();
  reading_ = paused_ = false;
  queue_.clear();
}

void SpeechReader::fail(const QString& message) {
  if (reading_) engine_.stop();
  reading_ = paused_ = false;
  queue_.clear();
  host_.readingFailed(message);
}

}  // namespace vm
