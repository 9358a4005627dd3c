#include "ui/menukeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vm {
namespace {

bool isRussianLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

// The letter positions of a caption in the order they are offered: the first letters of
// its words, then the other letters; each letter (in lower case) once.
struct Choices {
  std::vector<int> initial;  // positions of word-initial letters
  std::vector<int> all;      // initial ones first, then the rest
};

Choices choicesOf(const QString& caption) {
  Choices c;
  QSet<QChar> seen;
  auto offer = [&](int i, std::vector<int>& into) {
    const QChar lower = caption[i].toLower();
    if (seen.contains(lower)) return;
    seen.insert(lower);
    into.push_back(i);
  };
  for (int i = 0; i < caption.size(); ++i)
    if (isRussianLetter(caption[i]) && (i == 0 || !caption[i - 1].isLetter())) offer(i, c.initial);
  c.all = c.initial;
  for (int i = 0; i < caption.size(); ++i)
    if (isRussianLetter(caption[i])) offer(i, c.all);
  return c;
}

// Letters shared out among captions: an entry takes a free letter of its choices where it
// can, else one held by another entry that can move to a letter of its own.
class KeyMatching {
 public:
  KeyMatching(const QStringList& captions, const std::vector<Choices>& choices)
      : captions_(captions), choices_(choices), chosen_(captions.size(), -1) {}

  void share(bool initialOnly) {
    initialOnly_ = initialOnly;
    for (int i = 0; i < captions_.size(); ++i) {
      if (chosen_[i] >= 0) continue;
      if (takeFree(i)) continue;
      QSet<QChar> visited;
      reroute(i, visited);
    }
  }
  const std::vector<int>& chosen() const { return chosen_; }

 private:
  const std::vector<int>& offered(int entry) const {
    return initialOnly_ ? choices_[entry].initial : choices_[entry].all;
  }
  QChar letterAt(int entry, int position) const { return captions_[entry][position].toLower(); }
  void give(int entry, int position) {
    chosen_[entry] = position;
    holder_[letterAt(entry, position)] = entry;
  }
  bool takeFree(int entry) {
    for (int p : offered(entry))
      if (!holder_.contains(letterAt(entry, p))) {
        give(entry, p);
        return true;
      }
    return false;
  }
  bool reroute(int entry, QSet<QChar>& visited) {
    for (int p : offered(entry)) {
      const QChar letter = letterAt(entry, p);
      if (visited.contains(letter)) continue;
      visited.insert(letter);
      const auto held = holder_.constFind(letter);
      if (held == holder_.constEnd() || reroute(*held, visited)) {
        give(entry, p);
        return true;
      }
    }
    return false;
  }

  const QStringList& captions_;
  const std::vector<Choices>& choices_;
  std::vector<int> chosen_;
  QHash<QChar, int> holder_;
  bool initialOnly_ = true;
};

}  // namespace

std::vector<int> MenuKeyPositions(const QStringList& captions) {
  std::vector<Choices> choices;
  for (const QString& c : captions) choices.push_back(choicesOf(c));
  KeyMatching matching(captions, choices);
  matching.share(true);
  matching.share(false);
  return matching.chosen();
}

int MenuKeyPositionAmong(const QString& caption, const QSet<QChar>& taken) {
  for (int p : choicesOf(caption).all)
    if (!taken.contains(caption[p].toLower())) return p;
  return -1;
}

QString WithMenuKey(const QString& caption, int position) {
  QString out;
  for (int i = 0; i < caption.size(); ++i) {
    if (i == position) out += QLatin1Char('&');
    if (caption[i] == QLatin1Char('&')) out += QLatin1Char('&');
    out += caption[i];
  }
  return out;
}

QString WithoutMenuKey(const QString& text) {
  QString out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

QChar MenuKeyLetter(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

void GiveMenuKeys(const QList<QAction*>& entries) {
  QList<QAction*> named;
  QStringList captions;
  for (QAction* a : entries) {
    if (a->isSeparator()) continue;
    named << a;
    captions << WithoutMenuKey(a->text());
  }
  const std::vector<int> keys = MenuKeyPositions(captions);
  for (int i = 0; i < named.size(); ++i) {
    named[i]->setText(WithMenuKey(captions[i], keys[static_cast<size_t>(i)]));
    if (QMenu* sub = named[i]->menu()) GiveMenuKeys(sub->actions());
  }
}

namespace {

// Entries without a key get a letter no other entry of the menu has; a key the window gave
// an entry itself (a digit of a recent file) stays.
void giveMissingKeys(const QList<QAction*>& entries) {
  QSet<QChar> taken;
  for (QAction* a : entries)
    if (!a->isSeparator()) taken.insert(MenuKeyLetter(a->text()));
  for (QAction* a : entries) {
    if (a->isSeparator() || !MenuKeyLetter(a->text()).isNull()) continue;
    const QString caption = WithoutMenuKey(a->text());
    const int key = MenuKeyPositionAmong(caption, taken);
    if (key < 0) continue;
    taken.insert(caption[key].toLower());
    a->setText(WithMenuKey(caption, key));
  }
}

// The menu and the menus below it give their entries keys as they open.
void keepKeysOnOpening(QMenu* menu) {
  static const char* const kKept = "vmMenuKeysKept";
  if (menu->property(kKept).toBool()) return;
  menu->setProperty(kKept, true);
  auto give = [menu] {
    giveMissingKeys(menu->actions());
    for (QAction* a : menu->actions())
      if (QMenu* sub = a->menu()) keepKeysOnOpening(sub);
  };
  QObject::connect(menu, &QMenu::aboutToShow, menu, give);
  give();
}

}  // namespace

void GiveMenuBarKeys(QMenuBar& bar) {
  giveMissingKeys(bar.actions());
  for (QAction* a : bar.actions())
    if (QMenu* menu = a->menu()) keepKeysOnOpening(menu);
}

void SetMenuEntryCaption(QAction* entry, const QString& caption) {
  if (WithoutMenuKey(entry->text()) == caption) return;
  QSet<QChar> taken;
  for (QObject* holder : entry->associatedObjects())
    if (auto* menu = qobject_cast<QWidget*>(holder))
      for (QAction* sibling : menu->actions())
        if (sibling != entry) taken.insert(MenuKeyLetter(sibling->text()));
  entry->setText(WithMenuKey(caption, MenuKeyPositionAmong(caption, taken)));
}

}  // namespace vm
