// The HTML menu and the colouring passes in the real main window, and the
// headless runner as scripts use it.
#include "formfixture.h"

#include "highlight/spans.h"
#include "rtf/units.h"

#include <QFile>
#include <QProcess>

namespace {

// Adds nothing to FormFixture; its own name puts these tests into a separate gtest suite.
class HtmlInForm1 : public FormFixture {};

// Runs the built program in workDir with input as its standard input and returns what it printed.
// A non-zero exit code is recorded as a failure together with the program's error output, but the
// output is still returned, since an ASSERT cannot be used in a function that returns a value.
QByteArray runQuillet(const QStringList& args, const QString& workDir,
                      const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(QUILLET_EXE), args);
    p.write(input);
    // Signals the end of input; a program that reads its input to the end would otherwise wait
    // until the 60 seconds run out.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

} // namespace

TEST_F(HtmlInForm1, HtmlMenuWorksInHtmlDocumentsOnly) {
    run(QStringLiteral("mnufilenew"));
    EXPECT_FALSE(form->canRun(QStringLiteral("HTMTagothspan")));
    run(QStringLiteral("mnufilenewhtml"));
    ASSERT_TRUE(form->canRun(QStringLiteral("HTMTagothspan")));
    setDocument(QStringLiteral("word"));
    run(QStringLiteral("HTMTagothspan"));
    EXPECT_EQ(tb().text(), QStringLiteral("<span>word</span>"));
    run(QStringLiteral("HTMNew"));
    // The span command left the caret behind its end tag, so the template follows on directly.
    EXPECT_TRUE(tb().text().startsWith(QStringLiteral("<span>word</span><html>\r\n<head>\r\n")));
    // The formatting bar reaches the wrapping commands by name.
    setDocument(QStringLiteral("b"));
    run(QStringLiteral("htmleditb"));
    EXPECT_EQ(tb().text(), QStringLiteral("<b>b</b>"));
}

TEST_F(HtmlInForm1, ColouringPassesRunFromTheFormatMenu) {
    // Counted from 0, the first line takes 0 to 7 and the break 8 and 9, so 3 is the x between the
    // tags and 10 the first letter of "dim".
    setDocument(QStringLiteral("<b>x</b>\r\ndim y"));
    run(QStringLiteral("formatlightHTML"));
    EXPECT_EQ(tb().cursorFor(0, 1).charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(units::toBgr(tb().cursorFor(3, 1).charFormat().foreground().color()),
              highlight::kBaseColour);
    run(QStringLiteral("formatlightVB"));
    EXPECT_EQ(tb().text(), QStringLiteral("<b>x</b>\r\nDim y"));
    EXPECT_EQ(units::toBgr(tb().cursorFor(10, 1).charFormat().foreground().color()),
              highlight::kKeywordColour);
    EXPECT_EQ(tb().selStart(), 0);
}

TEST(HtmlRunner, TemplateIntoAnOpenedPage) {
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("page.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>hi</p>");
    page.close();
    // The steps run in the order given: the picked file is opened first, then the template goes in
    // at the start of its text, in front of the paragraph.
    const QByteArray out = runQuillet({QStringLiteral("--pick-file"), QStringLiteral("page.htm"),
                                       QStringLiteral("--run"), QStringLiteral("mnufileopen"),
                                       QStringLiteral("--run"), QStringLiteral("HTMNew")},
                                      dir.path());
    EXPECT_EQ(QString::fromUtf8(out),
              QStringLiteral(
                  "<html>\r\n<head>\r\n<title>Введите здесь заголовок Вашей страницы</title>\r\n"
                  "</head>\r\n\r\n<body>\r\n</body>\r\n</html><p>hi</p>\n"));
}

TEST(HtmlRunner, BasicColouringAsRtf) {
    QTemporaryDir dir;
    const QByteArray rtf = runQuillet({QStringLiteral("--run"), QStringLiteral("formatlightVB"),
                                       QStringLiteral("--output"), QStringLiteral("rtf")},
                                      dir.path(), QByteArray("dim x ' note\n"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\red0\\green0\\blue128;")); // navy
    EXPECT_TRUE(rtf.contains("\\red0\\green128\\blue0;")); // green
    // The input was lower case, so this shows that the pass rewrote the text and did not only
    // colour it.
    EXPECT_TRUE(rtf.contains("Dim"));
    EXPECT_TRUE(rtf.contains("' Note")); // "not" after a blank is a keyword, even in a comment
}
