#pragma once
// The question asked when a file the program changes is locked by a copy of the program on
// another computer, whose process cannot be checked from here (core/sharedfilelock.h).

namespace vm {

// Sets the program's decision on such locks: a Yes/No question in front of the active
// window naming the file, the computer, the process and since when the lock stands. Asked
// off the window thread, the lock is not taken over. The shell calls this at start.
void AskBeforeTakingOverForeignLocks();

}  // namespace vm
