#include "commandfixture.h"

#include "testfiles.h"
#include "text/cp1251.h"
#include "transform/autocode.h"
#include "transform/cipher.h"
#include "transform/commands.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

class TransformCommands : public CommandFixture {
protected:
    // Built anew for each test, because googletest constructs a fresh fixture object every time.
    QList<Command> commands = transformCommands();

    void runNamed(const QString& name) {
        const Command* c = findCommand(commands, name);
        // A failed assertion here leaves only this helper, not the calling test. It is still
        // needed, because the next line dereferences the pointer.
        ASSERT_NE(c, nullptr) << name.toStdString();
        run(c->run);
    }
};

TEST_F(TransformCommands, MenuItems) {
    struct Item {
        QString name, parent, caption;
        QKeySequence shortcut;
    };
    // The list is compared position by position, so a command added or moved needs its row at the
    // same place here. An empty shortcut means the command has none.
    const QList<Item> items = {
        {"formatregup", "formatreg", "Верхний", {}},
        {"formatregdown", "formatreg", "Нижний", {}},
        {"formatregfirst", "formatreg", "Верхний для первых букв слов", {}},
        {"formatregsecond", "formatreg", "Нижний для не первых букв слов", {}},
        {"formatregrnd", "formatreg", "Произвольный", {}},
        {"formatdrob", "formatsel", "Разбить по слогам(рус)", {}},
        {"formatselcol", "formatsel", "Расположить слова в колонку", {}},
        {"formatselrev", "formatsel", "Реверс пословно", {}},
        {"formatselrev2", "formatsel", "Реверс побуквенно", {}},
        {"formatseldelspace", "formatsel", "Удалить лишние пробелы", {}},
        {"formatfichishifr", "formatfichi", "Шифровать/Дешифровать", QKeySequence(Qt::Key_F7)},
        {"formatfichirutoen",
         "formatfichi",
         "Написать русский текст английскими буквами побуквенно(для SMS)",
         {}},
        {"formatfichirutoen2",
         "formatfichi",
         "Написать русский текст английскими буквами по-геймерски",
         {}},
        {"formatfichifich", "formatfichi", "Зафичить слово", {}},
        {"formatcodeDOS", "formatcode", "c DOS", {}},
        {"formatcodeKOI", "formatcode", "c KOI", {}},
        {"formatcodeWIN", "formatcode", "c ISO", {}},
        {"formatstat", "formatting", "Статистика", QKeySequence(Qt::Key_F8)},
        {"autocode", kToolbar, "Автоперекодировка DOS", {}},
    };
    // Must stop the test on a mismatch, since the loop uses one index for both lists and could run
    // past the end of the shorter one.
    ASSERT_EQ(commands.size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_EQ(commands[i].name, items[i].name);
        EXPECT_EQ(commands[i].parent, items[i].parent) << items[i].name.toStdString();
        EXPECT_EQ(commands[i].caption, items[i].caption) << items[i].name.toStdString();
        EXPECT_EQ(commands[i].shortcut, items[i].shortcut) << items[i].name.toStdString();
        EXPECT_TRUE(bool(commands[i].run)) << items[i].name.toStdString();
    }
}

TEST_F(TransformCommands, RewriteOnlyTheSelection) {
    struct Case {
        QString name, selection, result;
    };
    // Some results end in a separator the selection lacked: reversing by words turns "один два
    // три" into "три два один " with a closing blank, and the column ends with a line break.
    const QList<Case> cases = {
        {"formatregup", "привет мир", "ПРИВЕТ МИР"},
        {"formatregdown", "ПРИВЕТ Мир", "привет мир"},
        {"formatregfirst", "привет мир", "Привет Мир"},
        {"formatregsecond", "ПРИВЕТ МИР", "Привет Мир"},
        {"formatdrob", "мама кошка", "ма=ма кош=ка"},
        {"formatselcol", "один два три", "один\r\nдва\r\nтри\r\n"},
        {"formatselrev", "один два три", "три два один "},
        {"formatselrev2", "один два три", "нидо авд ирт "},
        {"formatseldelspace", "один   два три", "один два три "},
        {"formatfichirutoen", "Привет, мир!", "Privet, mir!"},
        {"formatfichirutoen2", "Привет", "/7PuBeT"},
        {"formatfichifich", "Хорошо", "}{0R060"},
    };
    for (const Case& c : cases) {
        // The markers on both sides stay outside the selection, which therefore starts at 2; a
        // command that reached beyond its selection would damage them.
        setDocument("<<" + c.selection + ">>", 2, c.selection.size());
        runNamed(c.name);
        EXPECT_EQ(tb.text(), "<<" + c.result + ">>") << c.name.toStdString();
        EXPECT_TRUE(ui.boxes.isEmpty()) << c.name.toStdString();
    }
}

TEST_F(TransformCommands, NothingSelectedChangesNothing) {
    for (const Command& c : commands) {
        // These act without a selection, so the rule tested here does not apply to them.
        if (c.parent == "formatcode" || c.name == "formatstat" || c.name == "autocode")
            continue;
        // The length must be given as 0, because the default of -1 selects to the end. The double
        // blank and the line break give the commands something to alter if they wrongly took the
        // whole text.
        setDocument("Один  два\r\nтри", 3, 0);
        runNamed(c.name);
        EXPECT_EQ(tb.text(), "Один  два\r\nтри") << c.name.toStdString();
        EXPECT_EQ(tb.selStart(), 3) << c.name.toStdString();
    }
}

TEST_F(TransformCommands, RandomCaseChangesOnlyLetters) {
    // Five characters repeated 2000 times, two of them letters, make 4000 letters. About 2000
    // should come out as capitals, with a standard deviation near 32, so the limits of 1800 and
    // 2200 lie more than six deviations away.
    const QString text = QString("аБ1, ").repeated(2000);
    setDocument(text);
    runNamed("formatregrnd");
    const QString out = tb.text();
    ASSERT_EQ(out.size(), text.size());
    int upper = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Comparing lower-case forms lets the case differ but still catches a changed or moved
        // letter.
        ASSERT_EQ(out[i].toLower(), text[i].toLower());
        if (!text[i].isLetter()) {
            ASSERT_EQ(out[i], text[i]);
        }
        upper += out[i].isUpper();
    }
    EXPECT_GT(upper, 1800);
    EXPECT_LT(upper, 2200);
}

TEST_F(TransformCommands, SyllablesReadTheOptionWhenRun) {
    setDocument("в дом с котом");
    runNamed("formatdrob");
    EXPECT_EQ(tb.text(), "в дом с ко=том");
    // The command list already exists at this point, so the option takes effect only if the
    // handler asks the window on each run. With it on, the one-letter words "в" and "с" are tied
    // to the next word by "_".
    window.setChecked("settingbit", true);
    setDocument("в дом с котом");
    runNamed("formatdrob");
    EXPECT_EQ(tb.text(), "в_дом с_ко=том");
}

TEST_F(TransformCommands, CipherRoundTripsThroughTheDocument) {
    // Every character of the code page; line breaks as the document has them.
    QString text = u"  начало  "_s;
    // CR and LF are left out as single characters and added afterwards as pairs.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            text += cp1251::toUnicode(static_cast<unsigned char>(b));
    text += u"\r\n\r\n\tконец  "_s;
    setDocument("[" + text + "]", 1, text.size());
    runNamed("formatfichishifr");
    EXPECT_TRUE(ui.boxes.isEmpty());
    const QString encrypted = tb.text().mid(1, tb.length() - 2);
    // Encryption keeps one character for each one of the text and adds two frame lengths around
    // it.
    EXPECT_EQ(encrypted.size(), text.size() + 2 * transform::kFrameLength);
    EXPECT_FALSE(encrypted.contains(u' '));
    // The same command also decrypts, so the second run must select exactly what the first wrote,
    // without the brackets.
    tb.select(1, encrypted.size());
    runNamed("formatfichishifr");
    EXPECT_EQ(tb.text(), "[" + text + "]");
}

TEST_F(TransformCommands, CipherWarnsBeforeLosingCharacters) {
    setDocument(u"цена 5 ℵ"_s);
    // The answer has to be queued before the command runs, because the box takes it while the
    // command is working. No leaves the text untouched.
    ui.buttons.enqueue(MsgResult::No);
    runNamed("formatfichishifr");
    EXPECT_EQ(tb.text(), u"цена 5 ℵ"_s);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "Quillet");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);

    ui.buttons.enqueue(MsgResult::Yes);
    // Selects everything again before each run, so the result does not depend on what the previous
    // command left selected.
    tb.select(0, tb.length());
    runNamed("formatfichishifr");
    tb.select(0, tb.length());
    runNamed("formatfichishifr");
    // The loss is permanent: the character missing from the code page was replaced on encryption
    // and comes back as "?".
    EXPECT_EQ(tb.text(), u"цена 5 ?"_s);
    // One box came from the refused run and one from the accepted run.
    EXPECT_EQ(ui.boxes.size(), 2); // decrypting asks nothing
}

TEST_F(TransformCommands, StatisticsBox) {
    // Nothing is selected, yet the figures cover the whole document.
    setDocument("один два\r\nтри ", 0, 0);
    runNamed("formatstat");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "Статистика");
    EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Information);
    // The first line has 4 + 1 + 3 characters, the break counts as 2 and the last line has 3 + 1,
    // which makes 14. Taking away the two blanks leaves 12, so CR and LF still count there.
    EXPECT_EQ(ui.boxes[0].text,
              "Символов - 14\rСимволов(без пробелов) - 12\rСлов - 4\rАбзацев - 2");
    EXPECT_EQ(tb.text(), "один два\r\nтри ");

    // An empty document has zero paragraphs, not one.
    setDocument("");
    runNamed("formatstat");
    EXPECT_EQ(ui.boxes[1].text, "Символов - 0\rСимволов(без пробелов) - 0\rСлов - 0\rАбзацев - 0");
}

TEST_F(TransformCommands, CodePagesConvertTheWholeDocument) {
    struct Case {
        QString name;
        QByteArray bytes;
    };
    // Each byte string holds the same two lines in a different encoding, so one expected text
    // serves all the rows.
    const QList<Case> cases = {
        {"formatcodeDOS", "\x8f\xe0\xa8\xa2\xa5\xe2\r\n\xac\xa8\xe0"},
        {"formatcodeKOI", "\xf0\xd2\xc9\xd7\xc5\xd4\r\n\xcd\xc9\xd2"},
        {"formatcodeWIN", "\xbf\xe0\xd8\xd2\xd5\xe2\r\n\xdc\xd8\xe0"},
    };
    for (const Case& c : cases) {
        // Decoding with the wrong code page gives the garbled text such a file would show. Only
        // three characters are selected, yet the whole document must be converted.
        setDocument(cp1251::decode(c.bytes), 2, 3);
        runNamed(c.name);
        EXPECT_EQ(tb.text(), "Привет\r\nмир") << c.name.toStdString();
    }
    // Nothing to convert: the document and its formatting stay.
    setDocument("Latin 123\r\n", 0, 5);
    tb.setSelBold(true);
    runNamed("formatcodeDOS");
    EXPECT_EQ(tb.text(), "Latin 123\r\n");
    // Selects the bold word again, so that the check covers exactly the characters formatted
    // above.
    tb.select(0, 5);
    EXPECT_EQ(tb.selBold(), Tri::On);
}

TEST_F(TransformCommands, AutocodeConvertsAnOpenedDosFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dos.txt");
    // "Добро пожаловать", a line break and "в город" in CP866.
    writeFile(path, "\x84\xae\xa1\xe0\xae \xaf\xae\xa6\xa0\xab\xae\xa2\xa0\xe2\xec\r\n\xa2 "
                    "\xa3\xae\xe0\xae\xa4");
    // If the load failed, the conversion would have no DOS text to work on, so the test stops
    // here.
    ASSERT_TRUE(tb.loadFile(path));
    autocode(tb);
    EXPECT_EQ(tb.text(), "Добро пожаловать\r\nв город");
    // Windows text is left alone, as is an empty document.
    autocode(tb);
    // The second call sees text that is already readable; converting it again would garble it.
    EXPECT_EQ(tb.text(), "Добро пожаловать\r\nв город");
    setDocument("");
    autocode(tb);
    EXPECT_EQ(tb.text(), "");
}
