// The number commands through the headless runner, as a script uses them.
#include "runquillet.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    QString out;
};

Outcome quillet(const QStringList& args, const QByteArray& input) {
    const RunOutcome r = runQuillet(args, input);
    return {r.status, r.text()};
}

TEST(NumbersRunner, MoneyInWordsInTheRussianLocale) {
    const Outcome r = quillet({"--locale", "ru_RU", "--run", "formatmoneysumma"}, "1234,56");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              QStringLiteral("одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"));
}

TEST(NumbersRunner, GroupSeparatorsAndSigns) {
    EXPECT_EQ(quillet({"--locale", "ru_RU", "--run", "formatnumwritenum"}, "1 234").out,
              QStringLiteral("одна тысяча двести тридцать четыре"));
    EXPECT_EQ(quillet({"--locale", "ru_RU", "--run", "formatnumwritenum"}, "1\u00a0234,5").out,
              QStringLiteral("одна тысяча двести тридцать четыре, пятьдесят"));
    EXPECT_EQ(quillet({"--locale", "ru_RU", "--run", "formatmoneysumma"}, "-0,5").out,
              QStringLiteral("минус ноль рублей, пятьдесят копеек"));
    const Outcome dot = quillet({"--locale", "ru_RU", "--run", "formatmoneysumma"}, "12.5");
    EXPECT_EQ(dot.status, 1); // an error box was shown
    EXPECT_EQ(dot.out, QStringLiteral("12.5"));
}

TEST(NumbersRunner, BasesWithAnswers) {
    EXPECT_EQ(quillet({"--locale", "ru_RU", "--run", "formatnumNumSystem", "--answer", "10",
                       "--answer", "16"},
                      "255")
                  .out,
              QStringLiteral("FF"));
}

TEST(NumbersRunner, NoAnswerLeftCancelsTheQuestion) {
    // An empty answer is OK on an empty field: the message, and the box again,
    // which then has no answer left and is cancelled. Nothing changes.
    const Outcome r = quillet(
        {"--locale", "ru_RU", "--run", "formatnumNumSystem", "--answer", "", "--json"}, "255");
    EXPECT_EQ(r.status, 1); // the message for the empty answer
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"text\":\"255\""))) << r.out.toStdString();
    EXPECT_EQ(r.out.count(QStringLiteral("\"kind\":\"input\"")), 2);
    EXPECT_EQ(r.out.count(QStringLiteral("\"cancelled\":true")), 1);
    EXPECT_EQ(r.out.count(QStringLiteral("Вы выделили не число")), 1);
}

} // namespace
