#include "platform/numtest.h"

#include "platform/services.h"

#include <algorithm>
#include <cmath>

std::optional<double> parseNumber(const QString& text, const QLocale& locale) {
    QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // Where the locale groups digits with a space-like character, people
    // type an ordinary blank or a no-break space; both mean the same.
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && group[0].isSpace()) {
        for (QChar& c : s)
            if (c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F))
                c = group[0];
    }
    // The words "inf" and "nan", which the locale's parser takes, are not
    // numbers a person means: a number has digits.
    if (!std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const double v = locale.toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool numtest(Services& ui, const QString& value) {
    if (parseNumber(value))
        return true;
    ui.msgBox(QStringLiteral("Вы выделили не число"), MsgButtons::Ok, MsgIcon::Critical,
              QStringLiteral("Quillet"));
    return false;
}
