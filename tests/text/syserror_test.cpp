// Every reason a file operation can give the user is in Russian.
#include "text/syserror.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>

TEST(SystemErrorText, TheErrorsAFileMeetsHaveTheirOwnWords) {
    // ENOSPC and EDQUOT share one text, as do EACCES and EPERM: a full disk and a spent quota read
    // alike to the user.
    const struct {
        int err;
        const char* text;
    } cases[] = {
        {EROFS, "диск доступен только для чтения"},
        {ENOSPC, "на диске не осталось места"},
        {EDQUOT, "на диске не осталось места"},
        {EACCES, "нет прав доступа"},
        {EPERM, "нет прав доступа"},
        {ENOENT, "файл или папка не найдены"},
        {EFBIG, "файл слишком большой"},
        {EBUSY, "файл занят другой программой"},
        {EIO, "ошибка ввода-вывода"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorText(c.err), QString::fromUtf8(c.text)) << c.err;
}

TEST(SystemErrorText, AnyOtherIsNamedByItsCode) {
    // The code is put in from EPROTO itself, since its number depends on the platform; on Linux it
    // is 71.
    EXPECT_EQ(systemErrorText(EPROTO), QStringLiteral("системная ошибка (код %1)").arg(EPROTO));
    // No reason is left in the system's English.
    for (int err = 1; err < 134; ++err) {
        const QString t = systemErrorText(err);
        // One Latin letter anywhere fails the check, while the digits of a code may stand.
        EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << err;
    }
}
