// The fixed inserts: their texts, where they go, and the anthem texts' shape.
#include "inserts/commands.h"
#include "inserts/reference.h"
#include "qtprinters.h"

#include "commandfixture.h"

#include <QLocale>

namespace {

// Returns a reference into the list, so the list has to outlive it. An unknown name is recorded as
// a failure and the caller gets an empty command; that one is static, so the reference to it stays
// valid after the return.
const Command& find(const QList<Command>& list, const char* name) {
    for (const Command& c : list)
        if (c.name == QLatin1String(name))
            return c;
    static const Command none;
    ADD_FAILURE() << "no command " << name;
    return none;
}

class FixedInserts : public CommandFixture {
protected:
    QList<Command> commands = insertsCommands();
    // Returns the whole document after the insert, not just the inserted text, and leaves
    // resetting the document to the caller.
    QString insert(const char* name) {
        run(find(commands, name).run);
        return tb.text();
    }
};

TEST_F(FixedInserts, ReplaceTheSelectionOrGoInAtTheCaret) {
    // Position 7 is the X, after five letters, the colon and the blank.
    setDocument(QStringLiteral("число: X!"), 7, 1);
    EXPECT_EQ(insert("pastespi"), QStringLiteral("число: 3,1415926535897932384626433832795!"));
    setDocument(QStringLiteral("ab"), 1, 0);
    EXPECT_EQ(insert("pastestisk"), QStringLiteral("a101325 Паb"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(FixedInserts, TextsAsListed) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"pasteszvuk", "299792458 м/с"},
        {"pasteszar", "0,00000000000000000016 Кл"},
        {"pastesav", "602204500000000000000000 1/моль"},
        {"pastesR", "8,31441 Дж/(моль*К)"},
        {"pastesk", "0,00000000000000000000001380662 Дж/К"},
        {"pastesgr", "0,00000000006672 Н*м*м/(кг*кг)"}, // G = 6,672e-11
        {"pastesg", "9,80665 м/(с*с)"},
        {"pastegustalmaz", "3515 кг/м*м*м"},
        {"pastegustAsf", "1100-2800 кг/м*м*м"},
        {"pastegustHg", "13546,2 кг/м*м*м"},
        {"pastegustCO2", "1570 кг/м*м*м"},
        {"pastetempvoda", "0 градусов Цельсия"},
        {"pastetempmol", "-0,6 градусов Цельсия"},
        {"pastetemppar", "38-56 градусов Цельсия"},
    };
    for (const Case& c : cases) {
        // Each text is inserted into an empty document, because insert would otherwise return the
        // earlier ones as well.
        setDocument(QString());
        EXPECT_EQ(insert(c.name), QString::fromUtf8(c.text)) << c.name;
    }
    setDocument(QString());
    // The texts of these pairs are not spelled out here; only their being equal is tested.
    const QString petrol = insert("pastegustBen");
    setDocument(QString());
    EXPECT_EQ(insert("pastegustnef"), petrol);
    setDocument(QString());
    const QString acetone = insert("pastegustAc");
    setDocument(QString());
    EXPECT_EQ(insert("pastegustSp"), acetone);
}

// The constants against their measured values: a digit lost or added in a
// text shows up as a value off by far more than rounding.
TEST(FixedInsertValues, ConstantsHaveTheirPhysicalValues) {
    struct Case {
        const char* name;
        double value;
    } cases[] = {
        {"pastespi", 3.14159265358979}, {"pasteszvuk", 299792458.0}, {"pasteszar", 1.602176634e-19},
        {"pastesav", 6.02214076e23},    {"pastesR", 8.314462618},    {"pastesk", 1.380649e-23},
        {"pastesgr", 6.6743e-11},       {"pastesg", 9.80665},        {"pastestisk", 101325.0},
    };
    // The texts are written with a decimal comma, which this locale reads.
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    for (const Case& c : cases) {
        const FixedInsert* f = nullptr;
        for (const FixedInsert& i : constantInserts())
            if (QLatin1String(i.name) == QLatin1String(c.name))
                f = &i;
        ASSERT_TRUE(f) << c.name;
        // Takes what stands before the first blank, so "299792458 м/с" gives 299792458; pi has no
        // unit and is taken whole.
        const QString number = QString::fromUtf8(f->text).section(u' ', 0, 0);
        bool ok = false;
        const double v = ru.toDouble(number, &ok);
        ASSERT_TRUE(ok) << c.name;
        // Compares the ratio, as a fixed difference would say nothing about values near 1e-23. The
        // elementary charge is the loosest match: 1.6e-19 against 1.602176634e-19 gives about
        // 0.9986, still within half a percent.
        EXPECT_NEAR(v / c.value, 1.0, 0.005) << c.name << " " << f->text;
    }
}

TEST(Anthems, LinesStanzasAndLineEnds) {
    struct Case {
        QString text;
        const char* firstLine;
        int stanzas;
    } cases[] = {
        {gymnru(), "Россия — священная наша держава,", 6},
        {gymdsov(), "Союз нерушимый республик свободных", 6},
        {gymnstud(), "Gaudeamus igitur,", 7},
        {gymnua(), "Ще не вмерла України і слава, і воля,", 3},
    };
    for (const Case& c : cases) {
        const QString& t = c.text;
        EXPECT_TRUE(t.startsWith(QString::fromUtf8(c.firstLine))) << c.firstLine;
        EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
        // One line end closes the text but no blank line does, so the split below yields no empty
        // last piece.
        EXPECT_FALSE(t.endsWith(QStringLiteral("\r\n\r\n")));
        // Every line feed follows a carriage return and every return has its feed.
        EXPECT_EQ(t.count(u'\n'), t.count(QStringLiteral("\r\n")));
        EXPECT_EQ(t.count(u'\r'), t.count(QStringLiteral("\r\n")));
        // Stanzas are separated by one blank line, that is two line ends in a row, so the number
        // of pieces is the number of stanzas.
        EXPECT_EQ(t.split(QStringLiteral("\r\n\r\n")).size(), c.stanzas) << c.firstLine;
        EXPECT_FALSE(t.contains(QStringLiteral("\r\n\r\n\r\n")));
        // Blank lines come out of the split as empty strings and pass this check.
        for (const QString& line : t.split(QStringLiteral("\r\n")))
            EXPECT_FALSE(line.endsWith(u' ') || line.startsWith(u' ')) << line.toStdString();
    }
}

TEST_F(FixedInserts, AnthemsBringTheirLineBreaksIntoTheDocument) {
    struct Case {
        const char* name;
        QString text;
    } cases[] = {{"pastegymnru", gymnru()},
                 {"gymnsu", gymdsov()},
                 {"pastegymnst", gymnstud()},
                 {"pastegymnruua", gymnua()}};
    for (const Case& c : cases) {
        // The brackets show that nothing is lost or added at either end, and the equal text shows
        // that the breaks read back as carriage return and line feed.
        setDocument(QStringLiteral("<>"), 1, 0);
        EXPECT_EQ(insert(c.name), u'<' + c.text + u'>') << c.name;
    }
}

} // namespace
