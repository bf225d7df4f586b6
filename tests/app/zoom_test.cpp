// The view's zoom: its steps and bounds, the three commands and the wheel,
// the status line, and that nothing but the view changes.
#include "app/statusline.h"
#include "app/zoom.h"
#include "documents/pdf.h"
#include "formfixture.h"
#include "testfiles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QWheelEvent>

// Checks the zoom first as plain arithmetic, then through the form, where commands and wheel
// events move the view from step to step. The later tests take the same document at two zooms and
// compare what must stay equal: its RTF, selection, font size, PDF and saved file. The last ones
// follow the zoom into Qt's own layout once a table is inserted, and through a close into a second
// form.
TEST(Zoom, StepsStayWithinTheirBounds) {
    struct Case {
        int from, in, out;
    };
    for (const Case& c : {Case{100, 110, 90}, Case{50, 67, 50}, Case{400, 400, 300},
                          Case{105, 110, 100}, Case{10, 50, 50}, Case{1000, 400, 400}}) {
        EXPECT_EQ(zoom::stepIn(c.from), c.in) << c.from;
        EXPECT_EQ(zoom::stepOut(c.from), c.out) << c.from;
    }
    EXPECT_EQ(zoom::clamped(10), 50);
    EXPECT_EQ(zoom::clamped(5000), 400);
    EXPECT_EQ(zoom::clamped(125), 125);
    EXPECT_TRUE(zoom::statusText(100).isEmpty());
    EXPECT_EQ(zoom::statusText(250), QStringLiteral("Масштаб 250 %"));
}

TEST_F(FormFixture, ZoomCommandsAndTheWheelStepTheView) {
    // More runs than there are steps up to the bound, so the surplus ones must leave the zoom
    // where it is.
    for (int i = 0; i < 20; ++i)
        run(QStringLiteral("viewzoomin"));
    EXPECT_EQ(tb().zoom(), 400);
    run(QStringLiteral("viewzoomreset"));
    EXPECT_EQ(tb().zoom(), 100);
    for (int i = 0; i < 20; ++i)
        run(QStringLiteral("viewzoomout"));
    EXPECT_EQ(tb().zoom(), 50);
    run(QStringLiteral("viewzoomreset"));
    // Ctrl+wheel: a notch a step, half notches add up; without Ctrl it scrolls.
    QWidget* view = tb().widget()->viewport();
    // The delta is in eighths of a degree, as Qt gives it, and 120 is one notch of a common wheel.
    auto wheel = [view](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &e);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(tb().zoom(), 110);
    // Half a notch changes nothing yet; the next 60 completes 120 and takes the step from 110 to
    // 125.
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(tb().zoom(), 110);
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(tb().zoom(), 125);
    // Two notches in one event are two steps: 125 to 110, then 110 to 100.
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(tb().zoom(), 100);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(tb().zoom(), 100);
    EXPECT_EQ(form->command(QStringLiteral("viewzoomin"))->shortcut,
              QKeySequence(Qt::CTRL | Qt::Key_Plus));
}

TEST_F(FormFixture, ZoomChangesOnlyTheView) {
    showWindow();
    tb().setText(QStringLiteral("Первая строка текста\r\nвторая строка"));
    tb().select(0, 6);
    tb().setSelBold(true);
    tb().setSelFontSize(14);
    // A selection inside the six characters set to 14, so that it has a single font size to
    // report.
    tb().select(1, 3);
    const QByteArray rtf = tb().textRTF();
    const QString size = form->sizeComboText();
    QTextDocument* doc = tb().document();
    // The height of the first paragraph in the layout is the measure of the zoom.
    const double height = doc->documentLayout()->blockBoundingRect(doc->firstBlock()).height();
    const Result<QByteArray> pdfBefore = documentPdf(*doc, QStringLiteral("t"));

    tb().setZoom(400);
    const double zoomed = doc->documentLayout()->blockBoundingRect(doc->firstBlock()).height();
    // Four times in principle; 3.5 leaves room for heights that do not scale exactly. A paragraph
    // 20 high must come out above 70.
    EXPECT_GT(zoomed, height * 3.5);
    EXPECT_EQ(tb().textRTF(), rtf);
    EXPECT_EQ(tb().selStart(), 1);
    EXPECT_EQ(tb().selLength(), 3);
    // The size in the document is still 14, not the 56 that it looks like at 400 %.
    EXPECT_EQ(tb().selFontSize(), std::optional<double>(14));
    EXPECT_EQ(form->sizeComboText(), size);
    // The printed pages are the same size, whatever the view.
    const Result<QByteArray> pdfAfter = documentPdf(*doc, QStringLiteral("t"));
    ASSERT_TRUE(pdfBefore && pdfAfter);
    // Only the sizes are compared, with 64 bytes of leeway, so the two files need not match byte
    // for byte.
    EXPECT_NEAR(double(pdfAfter.value.size()), double(pdfBefore.value.size()), 64);
    // Saved as RTF, the file is what it is at 100 %.
    const QString at400 = path(QStringLiteral("400.rtf"));
    const QString at100 = path(QStringLiteral("100.rtf"));
    // Each save takes its path from this queue, so the same document is written to two files, one
    // at each zoom.
    ui.files << at400;
    run(QStringLiteral("mnufilesave"));
    tb().setZoom(100);
    ui.files << at100;
    run(QStringLiteral("mnufilesave"));
    EXPECT_EQ(readAll(at400), readAll(at100));
    EXPECT_NEAR(doc->documentLayout()->blockBoundingRect(doc->firstBlock()).height(), height, 0.5);
}

TEST_F(FormFixture, ZoomGoesOverToQtsLayoutWhenADocumentNeedsIt) {
    tb().setText(QStringLiteral("до таблицы"));
    // Set before the table exists, so the change of layout has to carry the zoom over.
    tb().setZoom(200);
    QTextCursor c(tb().document());
    c.movePosition(QTextCursor::End);
    c.insertTable(2, 2);
    // The change of layout waits for the event loop, so the events must run before the layout is
    // looked at.
    QApplication::processEvents(); // our layout hands over to Qt's
    EXPECT_NE(tb().document()->documentLayout()->paintDevice(), nullptr);
    tb().setZoom(100);
    // Under Qt's layout the zoom is carried by a paint device set on it: there is one at 200, and
    // at 100 it must be gone.
    EXPECT_EQ(tb().document()->documentLayout()->paintDevice(), nullptr);
}

TEST_F(FormFixture, TheStatusLineShowsTheZoomAndTheSettingsKeepIt) {
    showWindow();
    EXPECT_FALSE(form->formatLabel()->text().contains(QStringLiteral("Масштаб")));
    run(QStringLiteral("viewzoomin"));
    EXPECT_TRUE(form->formatLabel()->isVisible());
    // Only the start is compared, since other text may follow the zoom in the label.
    EXPECT_TRUE(form->formatLabel()->text().startsWith(QStringLiteral("Масштаб 110 %")))
        << form->formatLabel()->text().toStdString();
    run(QStringLiteral("viewzoomreset"));
    EXPECT_FALSE(form->formatLabel()->text().contains(QStringLiteral("Масштаб")));
    tb().setZoom(175);
    form->close();
    ASSERT_TRUE(form->isClosed());
    ScriptedServices again;
    // The second form has services of its own, so 175 can reach it only through the settings the
    // first one left.
    EXPECT_EQ(startAgain(again)->tb().zoom(), 175);
}
