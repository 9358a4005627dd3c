/*
 * Registers a callback that puts the question about a foreign lock to the current message
 * presenter and hands back its answer.
 */
#include "ui/lockquestion.h"

#include "core/sharedfilelock.h"
#include "ui/messages.h"

#include <QApplication>
#include <QThread>

namespace vm {

void AskBeforeTakingOverForeignLocks() {
  (void)SetForeignLockDecision([](const ForeignLockOwner& owner) {
    // Widgets belong to the application's thread, so elsewhere the answer is no, unasked.
    if (!qApp || QThread::currentThread() != qApp->thread()) return false;
    return Messages().ask(QApplication::activeWindow(), QStringLiteral("Блокировка файла"),
                          BoxText(ForeignLockQuestion(owner)));
  });
}

}  // namespace vm
