#pragma once
// What an operation gives back: done, with what it made, or the reason it
// failed, in words fit for a message box. Header-only, so that every
// library can use it, the RTF one included.
#include <QString>

#include <utility>

// A result is never dropped unread: a failure it carries would go unseen.

// The value of a result that makes nothing.
struct NoValue {};

template <class T = NoValue> struct [[nodiscard]] Result {
    bool ok = true;
    QString error; // why, when !ok
    T value = {};  // what was made, when ok

    static Result success(T v = {}) { return {true, {}, std::move(v)}; }
    static Result failure(QString why) { return {false, std::move(why), {}}; }
    explicit operator bool() const { return ok; }
    const T* operator->() const { return &value; }
    T* operator->() { return &value; }
};

// What a file operation gives back.
using IoResult = Result<>;
