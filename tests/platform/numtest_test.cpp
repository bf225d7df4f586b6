#include "platform/numtest.h"
#include "platform/scriptedservices.h"

#include <gtest/gtest.h>

TEST(ParseNumber, RussianLocale) {
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    // An empty optional means the text must be refused. An empty string is refused too, not read
    // as zero, and 12.5 fails because the Russian decimal sign is the comma. Thousands may be
    // split by an ordinary or a no-break space.
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"1234,56", 1234.56},
        {"1 234,56", 1234.56},
        {"1\u00A0234,56", 1234.56},
        {"-0,5", -0.5},
        {"+7", 7},
        {"  42 ", 42},
        {"1,5e3", 1500},
        {"12.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = parseNumber(QString::fromUtf8(c.text), ru);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
        // Dereferencing an empty optional is undefined, so values are compared only when both
        // exist; a mismatch has already failed on the line above.
        if (v && c.value) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
}

TEST(ParseNumber, EnglishLocaleUsesFullStop) {
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    EXPECT_DOUBLE_EQ(*parseNumber(QStringLiteral("12.5"), en), 12.5);
    EXPECT_DOUBLE_EQ(*parseNumber(QStringLiteral("1,234.5"), en), 1234.5);
}

TEST(Numtest, RejectsWithTheCriticalMessage) {
    // numtest() takes no locale, so the default decides how 12,5 reads. The default belongs to the
    // whole process and is set to the C locale at the end, so that later tests don't run with the
    // Russian one.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ScriptedServices ui;
    EXPECT_TRUE(numtest(ui, QStringLiteral("12,5")));
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_FALSE(numtest(ui, QStringLiteral("двенадцать")));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Вы выделили не число"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quillet"));
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Critical);
    QLocale::setDefault(QLocale::c());
}

TEST(ScriptedServices, AQueuedButtonWaitsForABoxThatHasIt) {
    ScriptedServices ui;
    ui.buttons << MsgResult::No;
    // An OK-only box has no No button: it returns Ok and leaves the queued No for the next box,
    // which does offer it.
    EXPECT_EQ(ui.msgBox(QStringLiteral("info"), MsgButtons::Ok, MsgIcon::Information, QString()),
              MsgResult::Ok);
    EXPECT_EQ(
        ui.msgBox(QStringLiteral("save?"), MsgButtons::YesNoCancel, MsgIcon::Question, QString()),
        MsgResult::No);
    EXPECT_TRUE(ui.buttons.isEmpty());
}

TEST(ScriptedServices, AQueuedAnswerIsOkAndNoAnswerLeftIsCancel) {
    ScriptedServices ui;
    ui.answers << QString() << QStringLiteral("two");
    const std::optional<QString> empty =
        ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString());
    ASSERT_TRUE(empty.has_value()); // OK on an empty field is not Cancel
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()),
              QStringLiteral("two"));
    EXPECT_EQ(ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()), std::nullopt);
    // Input boxes are recorded as well, the cancelled one included: two queued answers and one
    // call past them make three entries.
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_FALSE(ui.boxes[0].cancelled);
    EXPECT_TRUE(ui.boxes[2].cancelled);
}

TEST(ScriptedServices, AQuestionAskedForeverEndsTheScript) {
    ScriptedServices ui;
    ui.answers << QStringLiteral("one");
    EXPECT_EQ(ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()),
              QStringLiteral("one"));
    // With the only answer used up, kUnansweredLimit further calls still count as Cancel and the
    // one after them throws. Code that keeps asking until it gets a reply therefore stops instead
    // of looping forever.
    for (int i = 0; i < ScriptedServices::kUnansweredLimit; ++i)
        EXPECT_FALSE(ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()));
    EXPECT_THROW(ui.inputBox(QStringLiteral("?"), QStringLiteral("Quillet"), QString()),
                 ScriptExhausted);
}

TEST(FontFamilies, EachFamilyOnceWithoutItsFoundry) {
    // Five names become three: a bracketed ending is cut off, names differing only in case count
    // as one under the first spelling, and brackets inside a name stay.
    EXPECT_EQ(distinctFamilies({QStringLiteral("Nimbus Roman [UKWN]"),
                                QStringLiteral("Nimbus Roman [urw]"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("dejavu sans"), QStringLiteral("Noto [Sans] Mono")}),
              (QStringList{QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto [Sans] Mono")}));
}

TEST(NameFilters, EveryPatternReachesTheDialog) {
    // The string alternates descriptions and patterns. A description that already shows its
    // pattern is kept, while RTF gets (*.rtf) added; the closing bar adds no entry.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Текстовые файлы (*.txt)|*.txt|RTF|*.rtf|HTML|*.htm|")),
              (QStringList{QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("RTF (*.rtf)"),
                           QStringLiteral("HTML (*.htm)")}));
    // Qt separates patterns by spaces, so the semicolons have to go.
    EXPECT_EQ(qtNameFilters(QStringLiteral(
                  "Изображения (*.jpg; *.bmp; *.gif; *.png)|*.jpg;*.bmp;*.gif;*.png")),
              QStringList{QStringLiteral("Изображения (*.jpg *.bmp *.gif *.png)")});
    EXPECT_EQ(qtNameFilters(QStringLiteral("*.exe")), QStringList{QStringLiteral("*.exe")});
    EXPECT_EQ(qtNameFilters(QStringLiteral("*.exe|*.exe|Все файлы|*|")),
              (QStringList{QStringLiteral("*.exe (*.exe)"), QStringLiteral("Все файлы (*)")}));
    // Programs are chosen by permission: every name passes the name filter.
    const QString programs = QStringLiteral("Программы|<programs>|Все файлы|*|");
    EXPECT_EQ(qtNameFilters(programs),
              (QStringList{QStringLiteral("Программы (*)"), QStringLiteral("Все файлы (*)")}));
    // Filters are numbered from 1, and a number past the last pair, here 3, is simply not a
    // programs filter.
    EXPECT_TRUE(isProgramsFilter(programs, 1));
    EXPECT_FALSE(isProgramsFilter(programs, 2));
    EXPECT_FALSE(isProgramsFilter(programs, 3));
}
