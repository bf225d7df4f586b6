#pragma once
// The system's reasons for a failed file operation, in the words the user
// reads: every errno a read or a write can meet has its own sentence, and
// any other is named by its code, so that no message is in English.
#include <QString>

QString systemErrorText(int err);
