// Print preview and PDF export through the window's commands: the PDF's
// text comes back out of it (Cyrillic included), its paper and title, a
// write that fails, and the preview's pages against Print's.
#include "formfixture.h"
#include "russianlocale.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// What a poppler tool prints for a PDF; empty when the tool is missing.
QString poppler(const QString& tool, const QStringList& args) {
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    QProcess p;
    p.start(tool, args);
    // Blocks until the tool ends, for at most 30 seconds. Only standard output is returned, so an
    // error message from the tool never mixes with the text the tests search.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The last argument "-" sends the text to standard output, where poppler() collects it, and "-enc
// UTF-8" matches the fromUtf8 decoding there.
QString pdfText(const QString& pdf) {
    return poppler(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

class PdfFixture : public FormFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, so the base set-up is not run and gtest leaves out the
        // test body. Without this check a machine without poppler would report failures, since
        // every search would run on an empty string.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        FormFixture::SetUp();
    }
    // As a member it is in place before SetUp runs and stays until the fixture is destroyed, so it
    // covers the whole test body.
    RussianLocale russian;
};

} // namespace

TEST_F(PdfFixture, CyrillicTextComesBackOutOfThePdf) {
    tb().setText(QStringLiteral("Съешь же ещё этих мягких французских булок\r\nда выпей чаю"));
    // The five characters are the word "Съешь". Bold on one part of the text brings a second font
    // face into the PDF, which the count of font rows at the end relies on. The sentence must
    // still come out whole across the change of font.
    tb().select(0, 5);
    tb().setSelBold(true);
    const QString out = path(QStringLiteral("отчёт.pdf"));
    // The queued path answers the file dialog that the next command opens, so it has to be there
    // before run().
    ui.files << out;
    run(QStringLiteral("mnufilepdf"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    const QString text = pdfText(out);
    EXPECT_TRUE(text.contains(QStringLiteral("Съешь же ещё этих мягких французских булок")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("да выпей чаю")));
    const QString info = poppler(QStringLiteral("pdfinfo"), {out});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // The expected title is the chosen name without its folder and ending: "отчёт.pdf" gives
    // "отчёт".
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           отчёт"))) << info.toStdString();
    // The fonts travel with the file, with their map back to Unicode:
    // pdffonts's columns emb, sub and uni.
    const QString fonts = poppler(QStringLiteral("pdffonts"), {out});
    // Matches the end of a pdffonts row: three yes/no columns, then the two numbers of the object
    // ID. A row ending in "yes yes yes 12 0" gives emb as capture 1 and uni as capture 3.
    // MultilineOption lets $ match at each line's end, and the heading lines hold no such columns.
    const QRegularExpression row(QStringLiteral(R"(\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+$)"),
                                 QRegularExpression::MultilineOption);
    // The loop checks nothing when no row matches, so the rows are counted and the count is
    // compared afterwards.
    int seen = 0;
    for (auto m = row.globalMatch(fonts); m.hasNext(); ++seen) {
        const QRegularExpressionMatch font = m.next();
        EXPECT_EQ(font.captured(1), QStringLiteral("yes")) << fonts.toStdString();
        EXPECT_EQ(font.captured(3), QStringLiteral("yes")) << fonts.toStdString();
    }
    EXPECT_EQ(seen, 2) << fonts.toStdString(); // regular and bold
}

TEST_F(PdfFixture, TheNameGetsItsEndingAndTheSaveDialogIsLeftAsItWas) {
    setDocument(QStringLiteral("страница"));
    // The dialog starts out with the filter and name of a text file. The export uses the same
    // dialog object and must put both back, or the next save would begin with the PDF's settings.
    ui.cd().filter = QStringLiteral("Текстовые файлы (*.txt)|*.txt|");
    ui.cd().fileName = path(QStringLiteral("письмо.txt"));
    state().documentPath = path(QStringLiteral("письмо.txt"));
    // Chosen without an ending, so the export has to add ".pdf" itself: "письмо" is read back
    // below as "письмо.pdf".
    ui.files << path(QStringLiteral("письмо"));
    run(QStringLiteral("mnufilepdf"));
    EXPECT_TRUE(pdfText(path(QStringLiteral("письмо.pdf"))).contains(QStringLiteral("страница")));
    EXPECT_EQ(ui.cd().fileName, path(QStringLiteral("письмо.txt")));
    EXPECT_EQ(ui.cd().filter, QStringLiteral("Текстовые файлы (*.txt)|*.txt|"));
    // Cancel writes nothing and says nothing.
    run(QStringLiteral("mnufilepdf"));
    // The one queued name was used up by the first export, so the second run found no answer,
    // which counts as Cancel.
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(PdfFixture, AFailedWriteIsReportedAndLeavesNoFile) {
    setDocument(QStringLiteral("текст"));
    // A file that is there stays whole; a folder that is not there gets nothing.
    const QString kept = path(QStringLiteral("kept.pdf"));
    writeFile(kept, "old");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Root may write whatever the mode bits say, so the folder can still be writable here. In that
    // case the export to kept.pdf succeeds and only the one into the missing folder fails, which
    // makes one box instead of two.
    const bool locked = !QFileInfo(dir.path()).isWritable();
    ui.files << kept << path(QStringLiteral("нет/out.pdf"));
    run(QStringLiteral("mnufilepdf"));
    run(QStringLiteral("mnufilepdf"));
    // Write permission is given back before the first ASSERT, because a failed ASSERT leaves the
    // test at once and files cannot be removed from a folder that is closed to writing.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(ui.boxes.size(), locked ? 2 : 1);
    for (const BoxRecord& b : ui.boxes) {
        EXPECT_EQ(b.icon, MsgIcon::Critical);
        EXPECT_TRUE(b.text.startsWith(QStringLiteral("Не удалось записать файл")))
            << b.text.toStdString();
    }
    if (locked) {
        EXPECT_EQ(readAll(kept), "old");
    }
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("нет"))));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("kept.pdf")}) << left.join(u' ').toStdString();
}

TEST_F(PdfFixture, ThePreviewShowsWhatPrintPrints) {
    QString text;
    for (int i = 1; i <= 120; ++i)
        text += QStringLiteral("Строка номер %1\r\n").arg(i);
    tb().setText(text);
    tb().select(tb().text().indexOf(QStringLiteral("Строка номер 7")), 200);
    const QString previewed = path(QStringLiteral("preview.pdf"));
    const QString printed = path(QStringLiteral("print.pdf"));
    ui.printers << previewed;
    run(QStringLiteral("mnufilepreview"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].kind, QStringLiteral("preview"));
    ui.printers << printed;
    run(QStringLiteral("mnufileprint"));
    const QString shown = pdfText(previewed);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Строка номер 7"))) << shown.toStdString();
    // The extracted text is compared and not the bytes, as two PDFs of the same pages can differ
    // in details such as their creation time.
    EXPECT_EQ(shown, pdfText(printed));
    // The whole document goes to the PDF, on more than one page.
    tb().select(0, 0);
    ui.files << path(QStringLiteral("all.pdf"));
    run(QStringLiteral("mnufilepdf"));
    const QString all = pdfText(path(QStringLiteral("all.pdf")));
    EXPECT_TRUE(all.contains(QStringLiteral("Строка номер 1\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("Строка номер 120")));
    EXPECT_TRUE(all.contains(u'\f'));
}
