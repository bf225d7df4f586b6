// The editing commands end to end: the program's headless runner as a
// process, the document on standard input.
#include "runquillet.h"

#include <gtest/gtest.h>

namespace {

using Outcome = RunOutcome;

// Arguments are carried out in the order given, within one run, so a snapshot recorded by one
// --run is there for a later one.
Outcome quillet(const QStringList& args, const QByteArray& input) {
    return runQuillet(args, input);
}

TEST(EditingRunner, CommandsOnTheDocument) {
    struct Case {
        const char* what;
        QStringList args;
        QByteArray input;
        QByteArray output;
    };
    // --select takes a start and a length: 1,1 in "abc" is "b", and 0,0 selects nothing, which
    // makes replace work on the whole document. The first --answer is the text sought, the second
    // its replacement. Replaced text is not searched again: "aaaa" becomes "aa", not "a". The
    // output ends in a line feed that the document does not have.
    const Case cases[] = {
        {"replace all in the whole document",
         {"--select", "0,0", "--run", "editreplace", "--answer", "кот", "--answer", "пёс"},
         "Кот и КОТ",
         "пёс и пёс\n"},
        {"replace all in the selection",
         {"--select", "0,4", "--run", "editreplace", "--answer", "aa", "--answer", "a"},
         "aaaa aaaa",
         "aa aaaa\n"},
        {"sort the selected lines",
         {"--locale", "ru_RU", "--run", "toolsAZ"},
         "груша\r\nАрбуз\r\nяблоко",
         "Арбуз\r\nгруша\r\nяблоко\n"},
        {"undo with no snapshot empties, redo brings back",
         {"--run", "Editundo", "--run", "editredo"},
         "abc",
         "abc\n"},
        {"redo with nothing undone changes nothing", {"--run", "editredo"}, "abc", "abc\n"},
        {"undo goes back to the snapshot",
         {"--run", "recordundo", "--type", "xyz", "--run", "toolsundo"},
         "abc",
         "abc\n"},
        {"cut to the clipboard",
         {"--select", "1,1", "--run", "editcut", "--output", "clipboard"},
         "abc",
         "b\n"},
        {"find selects",
         {"--select", "0,0", "--run", "Editfind", "--answer", "Б", "--output", "selection"},
         "абв",
         "б\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = quillet(c.args, c.input);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Compared as bytes, so the sort case also proves that the \r\n line ends survive.
        EXPECT_EQ(r.out, c.output);
    }
}

TEST(EditingRunner, FormattingReachesTheRtf) {
    Outcome r = quillet({"--run", "Command13", "--run", "Command9", "--output", "rtf"}, "abc");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(r.out.indexOf("\\b"), -1) << r.out.toStdString();
    EXPECT_NE(r.out.indexOf("\\qc"), -1) << r.out.toStdString();

    // The lowest byte of the colour is red: 0x0000FF must come out as red 255, not blue.
    r = quillet({"--run", "formatselfontcolor", "--pick-color", "0x0000FF", "--output", "rtf"},
                "abc");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NE(r.out.indexOf("\\red255\\green0\\blue0"), -1) << r.out.toStdString();

    r = quillet({"--run", "Command13", "--run", "formatclean", "--output", "rtf"}, "abc");
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The space after \b matters: it matches bold being switched on, but not \b0, which switches
    // it off.
    EXPECT_EQ(r.out.indexOf("\\b "), -1) << r.out.toStdString();
}

} // namespace
