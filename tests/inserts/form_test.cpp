// The insert menu and the symbol table inside the real main window.
#include "app/accesskeys.h"
#include "inserts/symboltable.h"
#include "qtprinters.h"

#include "formfixture.h"

#include <QMenu>

namespace {

// Leaves out separators, so positions count real entries only. A null menu gives an empty list,
// and the comparison then fails in place of a crash.
QStringList captions(QMenu* menu) {
    QStringList out;
    if (menu)
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                out << captionOf(a);
    return out;
}

using InsertMenu = FormFixture;

TEST_F(InsertMenu, SubmenusInOrder) {
    EXPECT_EQ(captions(form->menuFor(QStringLiteral("pastenowsymbolpos"))),
              (QStringList{"Алфавит", "Случайные цифры", "Случайные символы"}));
    EXPECT_EQ(captions(form->menuFor(QStringLiteral("pastesymbolabetka"))),
              (QStringList{"Английский", "Русский", "Украинский"}));
    EXPECT_EQ(captions(form->menuFor(QStringLiteral("pastenowdatetime"))),
              (QStringList{"Дата цифрами", "Время", "Время прописью"}));
    EXPECT_EQ(captions(form->menuFor(QStringLiteral("gymn"))),
              (QStringList{"России", "Советского Союза", "Студентов", "Украины"}));
    // value(1) is the second entry and yields an empty string when the list is shorter.
    EXPECT_EQ(captions(form->menuFor(QStringLiteral("pastes"))).value(1),
              QStringLiteral("Скорость света(с)"));
    EXPECT_TRUE(
        captions(form->menuFor(QStringLiteral("paste"))).contains(QStringLiteral("Символ")));
}

TEST_F(InsertMenu, SymbolTableIsModelessAndClosesWithTheWindow) {
    form->show();
    setDocument(QStringLiteral("abc"));
    run(QStringLiteral("pastesym"));
    // A QPointer turns null when the window is destroyed, which the check after the close relies
    // on.
    QPointer<QWidget> table = form->ownedWindow(QStringLiteral("table"));
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(table->isModal());
    // The main window goes on working while the table is open.
    run(QStringLiteral("pastesymbolabetkaen"));
    EXPECT_EQ(tb().text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    auto* t = qobject_cast<SymbolTable*>(table.data());
    ASSERT_TRUE(t);
    // Cells are counted from character code 32, so the cell for 0xC6 in cp1251 is 198 - 32 = 166.
    t->cellDblClick(0xC6 - 32); // "Ж"
    // Selects the A, so the picked character has to replace it and not merely be inserted.
    tb().select(0, 1);
    t->toDocument();
    EXPECT_EQ(tb().text(), QStringLiteral("ЖBCDEFGHIJKLMNOPQRSTUVWXYZ"));

    tb().setText(QString()); // nothing to save: the window closes at once
    form->state().savedText.clear();
    form->close();
    // Closing may either destroy the table or just hide it; both count.
    if (table) {
        EXPECT_FALSE(table->isVisible());
    }
}

} // namespace
