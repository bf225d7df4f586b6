#include "document/documentedit.h"
#include "document/treelayout.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Paragraphs of many lengths, so that how many lines each wraps to is
// hard to guess from its length.
QString manyParagraphs(int count) {
    QString text;
    quint32 seed = 7;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int words = 1 + int((seed >> 16) % 60);
        for (int w = 0; w < words; ++w)
            text += (w % 3 == 0) ? QStringLiteral("широкое ") : QStringLiteral("il ");
        text += QLatin1Char('\n');
    }
    return text;
}

// A shown editor on our layout with many paragraphs, scrolled to the middle
// when asked, its layout having seen only what was shown.
void showMany(DocumentEdit& edit, bool middle) {
    installLayout(edit.document(), LayoutChoice::Tree);
    edit.resize(640, 480);
    edit.show();
    edit.setPlainText(manyParagraphs(20000));
    QApplication::processEvents();
    if (middle) {
        QScrollBar* bar = edit.verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
    }
}

} // namespace

// Scrolling up into paragraphs whose heights were only estimated must not
// make the text in view jump: each step moves it by exactly the step.
TEST(TreeLayoutView, ScrollingUpKeepsTheTextInViewSteady) {
    DocumentEdit edit;
    showMany(edit, true);
    ASSERT_NE(qobject_cast<TreeLayout*>(edit.document()->documentLayout()), nullptr);
    QScrollBar* bar = edit.verticalScrollBar();
    for (int step = 0; step < 150; ++step) {
        const QTextCursor atTop = edit.cursorForPosition(QPoint(10, 10));
        const int before = edit.cursorRect(atTop).top();
        bar->setValue(bar->value() - 37);
        QApplication::processEvents();
        ASSERT_EQ(edit.cursorRect(atTop).top() - before, 37) << "step " << step;
    }
    // Only what came near the view was laid out.
    auto* layout = static_cast<TreeLayout*>(edit.document()->documentLayout());
    EXPECT_LT(layout->laidOutBlocks(), 5000);
}

// Keys that move the caret far away scroll to it, and it is still in view
// once the paragraphs around it have their real heights.
TEST(TreeLayoutView, TheCaretStaysInViewWhenKeysMoveItFar) {
    DocumentEdit edit;
    showMany(edit, false);
    const auto inView = [&] {
        QApplication::processEvents();
        return edit.viewport()->rect().contains(edit.cursorRect());
    };
    QTest::keyClick(&edit, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(inView()) << "Ctrl+End";
    EXPECT_EQ(edit.textCursor().position(), edit.document()->characterCount() - 1);
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(&edit, Qt::Key_PageUp);
        EXPECT_TRUE(inView()) << "PageUp " << i;
    }
    QTextCursor middle(edit.document()->findBlockByNumber(10000));
    edit.setTextCursor(middle);
    EXPECT_TRUE(inView()) << "middle";
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(&edit, Qt::Key_PageDown);
        EXPECT_TRUE(inView()) << "PageDown " << i;
    }
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(inView()) << "Ctrl+Home";
}

// What the layout cannot draw hands the document to Qt's layout, and it
// is drawn there; a document that holds such things from the start never
// gets ours.
TEST(TreeLayoutView, TablesAndImagesGoToQtsLayout) {
    DocumentEdit edit;
    installLayout(edit.document(), LayoutChoice::Tree);
    edit.resize(400, 300);
    edit.show();
    edit.setPlainText(QStringLiteral("before\nafter"));
    QApplication::processEvents();
    ASSERT_NE(qobject_cast<TreeLayout*>(edit.document()->documentLayout()), nullptr);
    QTextCursor c(edit.document());
    c.insertTable(2, 2);
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<TreeLayout*>(edit.document()->documentLayout()), nullptr);
    const QTextBlock cell = edit.document()->findBlockByNumber(1);
    EXPECT_GT(edit.document()->documentLayout()->blockBoundingRect(cell).height(), 0);

    QTextDocument withImage;
    QTextImageFormat image;
    image.setName(QStringLiteral("nothing.png"));
    image.setWidth(10);
    image.setHeight(10);
    QTextCursor(&withImage).insertImage(image);
    EXPECT_FALSE(TreeLayout::canLayOut(withImage));
    installLayout(&withImage, LayoutChoice::Tree);
    EXPECT_EQ(qobject_cast<TreeLayout*>(withImage.documentLayout()), nullptr);
}

// A narrower or wider view breaks every line anew, and most paragraphs get
// only an estimated place: the paragraph at the top of the view stays there.
TEST(TreeLayoutView, ResizingKeepsTheParagraphAtTheTop) {
    DocumentEdit edit;
    showMany(edit, true);
    // The paragraph in the view's first row of pixels.
    const auto atTop = [&] { return edit.cursorForPosition(QPoint(0, 1)).block().blockNumber(); };
    const int top = atTop();
    for (const int width : {300, 900, 640}) {
        edit.resize(width, 480);
        QApplication::processEvents();
        EXPECT_EQ(atTop(), top) << width;
    }
}
