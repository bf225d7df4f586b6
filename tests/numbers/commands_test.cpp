// The number and money commands on a real document with scripted boxes.
#include "numbers/commands.h"
#include "qtprinters.h"

#include "commandfixture.h"

#include "russianlocale.h"

#include <QLocale>

namespace {

// Checks the number and money commands end to end: a selection goes in, and the tests compare the
// text left in the document and the boxes recorded in ui.boxes. Box records pile up over the runs
// of one test, so checks by index or size depend on the order of the runs. Questions that the
// commands ask take their replies from ui.answers, which must be filled before the command runs.
class NumbersCommands : public CommandFixture {
protected:
    // Runs the command on a document holding exactly the selection.
    QString runOn(const QString& selection, const Handler& h) {
        setDocument(selection);
        run(h);
        return tb.text();
    }
    void answer(const QStringList& answers) {
        // Drops replies that an earlier case left unused, so they cannot answer the next case's
        // questions.
        ui.answers.clear();
        for (const QString& a : answers)
            ui.answers.enqueue(a);
    }

private:
    // Lives as long as the fixture, so the tests run with a decimal comma: 12,5 is a number here
    // and 12.5 is not.
    RussianLocale locale_;
};

TEST_F(NumbersCommands, NumberInWordsReplacesTheSelection) {
    // The selection starts at 6 and is 2 long, which covers just "21"; the words around it must
    // survive.
    setDocument(QStringLiteral("итого 21 шт."), 6, 2);
    run(formatnumwritenum);
    EXPECT_EQ(tb.text(), QStringLiteral("итого двадцать один шт."));
    EXPECT_TRUE(ui.boxes.isEmpty());
    // The fraction is read as hundredths, so ,5 is fifty and not five.
    EXPECT_EQ(runOn(QStringLiteral("12,5"), formatnumwritenum),
              QStringLiteral("двенадцать, пятьдесят"));
    // The minus must be kept even though the whole part is zero and has no sign of its own.
    EXPECT_EQ(runOn(QStringLiteral("-0,5"), formatnumwritenum),
              QStringLiteral("минус ноль, пятьдесят"));
    EXPECT_EQ(runOn(QStringLiteral("1 234"), formatnumwritenum),
              QStringLiteral("одна тысяча двести тридцать четыре"));
}

TEST_F(NumbersCommands, NumberInWordsRefusesEmptyAndNonNumbers) {
    // A selection of length 0 gets its own message, different from the one for text that is not a
    // number.
    setDocument(QStringLiteral("abc"), 1, 0);
    run(formatnumwritenum);
    EXPECT_EQ(tb.text(), QStringLiteral("abc"));
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the list.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вы не выделили число"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));

    for (const char* notNumber : {"abc", "12.5", "1,2,3"}) {
        // Without this, messages() would still hold the boxes of the previous inputs and the
        // one-message check would fail.
        ui.boxes.clear();
        EXPECT_EQ(runOn(QString::fromUtf8(notNumber), formatnumwritenum),
                  QString::fromUtf8(notNumber));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Вы выделили не число")}) << notNumber;
    }
}

TEST_F(NumbersCommands, MoneyInWords) {
    struct Case {
        void (*command)(Context&);
        const char* selection;
        const char* words;
    } cases[] = {
        {formatmoneysumma, "1234,56",
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
        {formatmoneysumma, "1 234,56",
         "одна тысяча двести тридцать четыре рубля, пятьдесят шесть копеек"},
        {formatmoneysumma, "-0,5", "минус ноль рублей, пятьдесят копеек"},
        {formatmoneysummagrn, "2,02", "две гривни, две копейки"},
        {formatmoneysummadol, "21,21", "двадцать один доллар, двадцать один цент"},
        {formatmoneysummaeuro, "5", "пять евро, ноль центов"},
    };
    // The cases cover the word forms: 4 takes "рубля", 0 and 5 take the plural, 21 takes the
    // singular, and "две" agrees with the feminine гривни and копейки.
    for (const Case& c : cases)
        EXPECT_EQ(runOn(QString::fromUtf8(c.selection), c.command), QString::fromUtf8(c.words))
            << c.selection;
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(NumbersCommands, MoneyRefusesEmptySelectionAndNonNumbers) {
    // Unlike the plain number command, the money command answers an empty selection with the same
    // message as a non-number, hence two equal messages below.
    setDocument(QStringLiteral("сумма"), 0, 0);
    run(formatmoneysumma);
    EXPECT_EQ(tb.text(), QStringLiteral("сумма"));
    EXPECT_EQ(runOn(QStringLiteral("12.5"), formatmoneysummaeuro), QStringLiteral("12.5"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Вы выделили не число"),
                                       QStringLiteral("Вы выделили не число")}));
}

TEST_F(NumbersCommands, ConversionDividesByTheRate) {
    state.dollarRate = 28.5;
    state.euroRate = 40;
    EXPECT_EQ(runOn(QStringLiteral("57"), formatmoneydollar), QStringLiteral("2"));
    // 100 / 28.5 is written with 15 significant digits.
    EXPECT_EQ(runOn(QStringLiteral("100"), formatmoneydollar), QStringLiteral("3,50877192982456"));
    EXPECT_EQ(runOn(QStringLiteral("1 000"), formatmoneyeuro), QStringLiteral("25"));
    EXPECT_EQ(runOn(QStringLiteral("-0,5"), formatmoneyeuro), QStringLiteral("-0,0125"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(NumbersCommands, ConversionBeyondTheLargestDoubleChangesNothing) {
    // 1e307 / 0.01 would be 1e309, past the largest double of about 1.8e308. The input itself is
    // accepted as a number, since the message is about size.
    state.dollarRate = 0.01;
    EXPECT_EQ(runOn(QStringLiteral("1e307"), formatmoneydollar), QStringLiteral("1e307"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Число слишком велико для перевода")});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
}

TEST_F(NumbersCommands, ConversionWithoutARateSaysWhereToSetIt) {
    // A zero rate counts as not set: the text stays and a box names the currency and the settings
    // page.
    state.dollarRate = 0;
    state.euroRate = 0;
    EXPECT_EQ(runOn(QStringLiteral("57"), formatmoneydollar), QStringLiteral("57"));
    EXPECT_EQ(runOn(QStringLiteral("57"), formatmoneyeuro), QStringLiteral("57"));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("доллара")));
    EXPECT_TRUE(ui.boxes[1].text.contains(QStringLiteral("евро")));
    for (const BoxRecord& b : ui.boxes)
        EXPECT_TRUE(b.text.contains(QStringLiteral("Настройки › Курсы валют")))
            << b.text.toStdString();
}

TEST_F(NumbersCommands, Roman) {
    // Fractions are rounded with halves going to the even neighbour: 2,5 gives II and 3,5 gives
    // IV. Zero gives an empty string, so the selection disappears without a message.
    struct Case {
        const char* selection;
        const char* result;
    } cases[] = {{"1", "I"}, {"1994", "MCMXCIV"}, {"3999", "MMMCMXCIX"}, {"5000", "MMMMM"},
                 {"0", ""},  {"2,5", "II"},       {"3,5", "IV"}};
    for (const Case& c : cases)
        EXPECT_EQ(runOn(QString::fromUtf8(c.selection), formatnumrym), QString::fromUtf8(c.result))
            << c.selection;
    EXPECT_TRUE(ui.boxes.isEmpty());

    // 5001 is the first number past the limit, as 5000 still converts above. The three refusals
    // must stay in this order to match the box indexes below.
    EXPECT_EQ(runOn(QStringLiteral("5001"), formatnumrym), QStringLiteral("5001"));
    EXPECT_EQ(runOn(QStringLiteral("-5"), formatnumrym), QStringLiteral("-5"));
    EXPECT_EQ(runOn(QStringLiteral("V"), formatnumrym), QStringLiteral("V"));
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Нужно вводить числа до 5000"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes[1].text,
              QStringLiteral("Римскими цифрами пишутся только положительные числа"));
    EXPECT_EQ(ui.boxes[1].icon, MsgIcon::Critical);
    EXPECT_EQ(ui.boxes[2].text, QStringLiteral("Вы выделили не число"));
}

TEST_F(NumbersCommands, BasesConvert) {
    struct Case {
        const char* selection;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"255", "10", "16", "FF"},   {"255", "10", "2", "11111111"}, {"101", "2", "10", "5"},
        {"0", "2", "36", "0"},       {"12,5", "10", "10", "1205"},   {"-5", "10", "10", "5"},
        {"255", "10,4", "16", "FF"}, // the base is rounded to a whole number
    };
    for (const Case& c : cases) {
        // Replies are used in the order of the questions: source base first, then target base.
        answer({QString::fromUtf8(c.from), QString::fromUtf8(c.to)});
        EXPECT_EQ(runOn(QString::fromUtf8(c.selection), formatnumNumSystem),
                  QString::fromUtf8(c.result))
            << c.selection << " " << c.from << "->" << c.to;
    }
    // ui.boxes records questions as well as messages; the first two entries are the questions of
    // the first case.
    ASSERT_GE(ui.boxes.size(), 2);
    EXPECT_EQ(
        ui.boxes[0].text,
        QStringLiteral("Введите систему из которой будет произведен расчет(до 10 включительно"));
    EXPECT_EQ(
        ui.boxes[1].text,
        QStringLiteral("Введите систему в которую будет произведен расчет(до 36 включительно"));
    // Questions are not counted by messages(), so it is empty although ui.boxes is not.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(NumbersCommands, BasesAboveTheLimitDoNothing) {
    // One above the limit of 1000000000, the command stops before asking anything, so no replies
    // are queued. The limit itself still converts.
    EXPECT_EQ(runOn(QStringLiteral("1000000001"), formatnumNumSystem),
              QStringLiteral("1000000001"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    answer({QStringLiteral("10"), QStringLiteral("16")});
    EXPECT_EQ(runOn(QStringLiteral("1000000000"), formatnumNumSystem), QStringLiteral("3B9ACA00"));
}

TEST_F(NumbersCommands, BadBasesAreAskedAgain) {
    // The first question refuses the empty reply, abc, 1 and 11, then takes 8; the second refuses
    // 37 and 0, then takes 16. Octal 777 is 7*64 + 7*8 + 7 = 511, which is 1FF.
    answer({QString(), QStringLiteral("abc"), QStringLiteral("1"), QStringLiteral("11"),
            QStringLiteral("8"), QStringLiteral("37"), QStringLiteral("0"), QStringLiteral("16")});
    EXPECT_EQ(runOn(QStringLiteral("777"), formatnumNumSystem), QStringLiteral("1FF"));
    // One message for each of the six refused replies, in the order given.
    EXPECT_EQ(
        messages(),
        (QStringList{QStringLiteral("Вы выделили не число"), QStringLiteral("Вы выделили не число"),
                     QStringLiteral("Число меньше 2"), QStringLiteral("Число больше 10"),
                     QStringLiteral("Число больше 36"), QStringLiteral("Число меньше 2")}));
    for (const BoxRecord& b : ui.boxes) {
        // Picked by text, because the repeated questions are recorded among the messages.
        if (b.text == u"Число больше 36") {
            EXPECT_EQ(b.icon, MsgIcon::Information);
        }
    }
}

} // namespace
