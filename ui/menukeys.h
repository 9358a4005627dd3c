#pragma once
// The Alt+letter keys of menus: every title and item of one menu gets a Russian letter of its
// own caption that no other entry of that menu has. A word's first letter is taken before a
// letter inside a word; where captions compete for few letters, an earlier entry gives way
// to a later one that has no other choice.
#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace vm {

// For each caption, the position of its key letter; -1 for a caption without a Russian
// letter left (more entries than letters).
std::vector<int> MenuKeyPositions(const QStringList& captions);

// The position of the key letter for one caption among entries whose letters are taken
// (lower case), -1 when none is left: for a caption that changes while the menu stays.
int MenuKeyPositionAmong(const QString& caption, const QSet<QChar>& taken);

// The caption with "&" before the letter at `position` (none for -1); an "&" of the caption
// itself is doubled so that it shows.
QString WithMenuKey(const QString& caption, int position);

// The caption without its key mark.
QString WithoutMenuKey(const QString& text);

// The key letter of a marked caption, in lower case; a null QChar when it has none.
QChar MenuKeyLetter(const QString& text);

// Gives every entry of a menu bar or menu, and of the submenus below them, its key.
void GiveMenuKeys(const QList<QAction*>& entries);

// Gives the entries of a window's own menu bar and of the menus below it their keys, and
// again each time a menu opens, so that entries it fills in or renames have theirs too. A key
// an entry has already (a digit of a recent file) stays; the others take letters left free.
void GiveMenuBarKeys(QMenuBar& bar);

// A new caption for an entry whose menu stays as it is: its key is a letter that no other
// entry of the menu has. Nothing changes when the caption is the one shown.
void SetMenuEntryCaption(QAction* entry, const QString& caption);

}  // namespace vm
