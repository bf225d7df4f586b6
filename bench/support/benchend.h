#pragma once
// What a benchmark keeps from one mark to the next and that needs the
// application object (windows, documents) must go while it still stands:
// a static holder would be torn down after it, at the program's exit.
// Handed here, it is let go once the marks are done, before the
// application object ends.
#include <functional>

void releaseAtEnd(std::function<void()> release);
