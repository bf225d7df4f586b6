// The window as a person meets it: boxes that can be left, dialogs whose
// Cancel changes nothing, failed launches that say so, the keyboard back in
// the text after the bar, and a window that fits its screen.
#include "formfixture.h"

#include "app/formatbar.h"
#include "platform/cp1251.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTest>

namespace {

QStringList messageTexts(const ScriptedServices& ui) {
    QStringList out;
    for (const BoxRecord& b : ui.boxes)
        if (b.kind == u"message")
            out << b.text;
    return out;
}

} // namespace

TEST_F(FormFixture, CancelledInputBoxesEndTheCommandWithNothingChanged) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const struct {
        const char* command;
        bool html;
    } cases[] = {
        {"formatnumNumSystem", false},   {"pastesymbolrndnum", false},
        {"pastesymbolrndsymbol", false}, {"Editfind", false},
        {"editreplace", false},          {"settingskurs", false},
        {"htmleditsize", true},          {"HTMTable", true},
    };
    state().euroRate = 30;
    for (const auto& c : cases) {
        run(QString::fromLatin1(c.html ? "mnufilenewhtml" : "mnufilenew"));
        setDocument(QStringLiteral("255"));
        ui.boxes.clear();
        run(QString::fromLatin1(c.command));
        EXPECT_EQ(tb().text(), QStringLiteral("255")) << c.command;
        ASSERT_EQ(ui.boxes.size(), 1) << c.command << ": no message, no second question";
        EXPECT_TRUE(ui.boxes[0].cancelled) << c.command;
    }
    EXPECT_EQ(state().euroRate, 30);
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, AnEmptyOrWrongAnswerIsToldAndAskedAgain) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setDocument(QStringLiteral("255"));
    ui.answers << QString() << QStringLiteral("abc");
    run(QStringLiteral("formatnumNumSystem"));
    EXPECT_EQ(messageTexts(ui), QStringList(2, QStringLiteral("Вы выделили не число")));
    EXPECT_EQ(ui.boxes.size(), 5); // two answers told, and the third question cancelled
    EXPECT_EQ(tb().text(), QStringLiteral("255"));

    ui.boxes.clear();
    ui.answers << QString() << QStringLiteral("3");
    run(QStringLiteral("pastesymbolrndnum"));
    EXPECT_EQ(messageTexts(ui), QStringList{QStringLiteral("Вы должны вводить целые числа")});
    EXPECT_EQ(tb().length(), 3);
    QLocale::setDefault(QLocale::c());
}

TEST_F(FormFixture, CancelledColourDialogsChangeNothing) {
    ui.colors << 0x123456;
    run(QStringLiteral("ViewColorBack"));
    run(QStringLiteral("ViewColorBack")); // cancelled
    EXPECT_EQ(tb().backColor(), 0x123456u);

    setDocument(QStringLiteral("text"));
    ui.colors << 0xFFFFFF;
    run(QStringLiteral("formatselfontcolor"));
    run(QStringLiteral("formatselfontcolor")); // cancelled: stays white, not black
    tb().select(1, 1);
    QTextCursor c = tb().cursorFor(1, 1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 255, 255));

    ui.buttons << MsgResult::No;
    form->close();
    EXPECT_EQ(loadSettings(form->settingsPath()).settings.backColor, 0x123456u);
}

TEST_F(FormFixture, AFailedLaunchNamesWhatCouldNotBeOpened) {
    ui.launchesFail = true;
    for (const char* name : {"helpdoc", "helpsite", "helpmail"}) {
        if (!form->canRun(QString::fromLatin1(name)))
            GTEST_SKIP() << "built without the help menu";
        ui.boxes.clear();
        ui.launches.clear();
        run(QString::fromLatin1(name));
        ASSERT_EQ(ui.launches.size(), 1);
        ASSERT_EQ(ui.boxes.size(), 1) << name;
        EXPECT_TRUE(ui.boxes[0].text.contains(ui.launches[0].target)) << name;
        EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
    }
    ui.launchesFail = false;
    ui.boxes.clear();
    run(QStringLiteral("helpsite"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(FormFixture, TheCalculatorIsChosenAmongProgramsOrAllFiles) {
    ui.files << QStringLiteral("/usr/bin/true");
    run(QStringLiteral("settingscalcpath"));
    EXPECT_EQ(state().calcPath, QStringLiteral("/usr/bin/true"));
    const CommonDialogState& cd = ui.cd();
    EXPECT_EQ(qtNameFilters(cd.filter),
              (QStringList{QStringLiteral("Программы (*)"), QStringLiteral("Все файлы (*)")}));
    EXPECT_TRUE(isProgramsFilter(cd.filter, cd.filterIndex));
}
