#include "platform/numtest.h"

#include "platform/services.h"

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
    bool ok = false;
    const double v = locale.toDouble(s, &ok);
    if (!ok)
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
