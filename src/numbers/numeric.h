#pragma once
// The values the number functions take: a number, the text of one (read by
// the user's locale, as the user typed or selected it), or nothing at all.
// Nothing in gives nothing out, and so does a text that is no number.
#include <QLocale>
#include <QString>

#include <optional>

class Numeric {
public:
    Numeric() = default; // null
    Numeric(std::nullopt_t) {}
    Numeric(double v) : kind_(Kind::Number), number_(v) {}
    Numeric(int v) : kind_(Kind::Number), number_(v) {}
    Numeric(qint64 v) : kind_(Kind::Number), number_(static_cast<double>(v)) {}
    Numeric(const QString& text) : kind_(Kind::Text), text_(text) {}
    Numeric(std::optional<double> v) {
        if (v) {
            kind_ = Kind::Number;
            number_ = *v;
        }
    }

    bool isNull() const { return kind_ == Kind::Null; }
    // The value, reading a text by the user's locale.
    std::optional<double> value() const;
    // The value, reading a text by the given locale.
    std::optional<double> value(const QLocale& locale) const;

private:
    enum class Kind { Null, Number, Text };
    Kind kind_ = Kind::Null;
    double number_ = 0;
    QString text_;
};
