/*
 * Holds the fixed texts of the insert menu: three tables of name, caption and text, and four
 * songs. insertsCommands makes one command per table row, in row order, so a row added here needs
 * no further code, while each song is fetched by its own handler when chosen. Tables and songs are
 * function-local statics, built on the first call and kept for the rest of the run. The literals
 * are decoded as UTF-8, so this source has to be saved and compiled as UTF-8.
 */
#include "inserts/reference.h"

// The values are texts and go in as written, with a decimal comma and powers of ten spelled out in
// zeros. 6,672·10^-11 needs ten zeros between the comma and the first 6; one more or less shifts
// the value tenfold.
const QList<FixedInsert>& constantInserts() {
    // The speed of light is c; the item once said "звука" (sound) while
    // inserting light's speed. The caption now says what it inserts.
    // The gravitational constant is 6,672·10^-11; a lost digit once made it
    // 6,720·10^-11.
    static const QList<FixedInsert> list = {
        {"pastespi", "Пи", "3,1415926535897932384626433832795"},
        {"pasteszvuk", "Скорость света(с)", "299792458 м/с"},
        {"pasteszar", "Заряд электрона(q)", "0,00000000000000000016 Кл"},
        {"pastesav", "Число Авогадро", "602204500000000000000000 1/моль"},
        {"pastesR", "Газовая молярная(R)", "8,31441 Дж/(моль*К)"},
        {"pastesk", "Больцмана(k)", "0,00000000000000000000001380662 Дж/К"},
        {"pastesgr", "Гравитационная(G)", "0,00000000006672 Н*м*м/(кг*кг)"},
        {"pastesg", "Ускорение вольного падения(g)", "9,80665 м/(с*с)"},
        {"pastestisk", "Нормальное атмосферное давление", "101325 Па"},
    };
    return list;
}

// A value may be a range, such as "1100-2800", so the text cannot be treated as a number followed
// by a unit.
const QList<FixedInsert>& densityInserts() {
    static const QList<FixedInsert> list = {
        {"pastegustalmaz", "Алмаз", "3515 кг/м*м*м"},
        {"pastegustal", "Алюминий", "2698 кг/м*м*м"},
        {"pastegustAc", "Ацетон", "790 кг/м*м*м"},
        {"pastegustAsf", "Асфальт", "1100-2800 кг/м*м*м"},
        {"pastegustBen", "Бензин", "800 кг/м*м*м"},
        {"pastegustBum", "Бумага", "850 кг/м*м*м"},
        {"pastegustVoda", "Вода", "1000 кг/м*м*м"},
        {"pastegustGraf", "Графит", "2265 кг/м*м*м"},
        {"pastegustAu", "Золото", "19320 кг/м*м*м"},
        {"pastegustnef", "Нефть", "800 кг/м*м*м"},
        {"pastegustHg", "Ртуть", "13546,2 кг/м*м*м"},
        {"pastegustSp", "Спирт", "790 кг/м*м*м"},
        {"pastegustsklo", "Стекло", "2900 кг/м*м*м"},
        {"pastegustCO2", "Сухой лед", "1570 кг/м*м*м"},
        {"pastegustUg", "Уголь", "1350 кг/м*м*м"},
    };
    return list;
}

// "Вода" and "Стекло" are captions among the densities too; the names and the parent that
// insertsCommands passes tell the items apart.
const QList<FixedInsert>& temperatureInserts() {
    static const QList<FixedInsert> list = {
        {"pastetempvoda", "Вода", "0 градусов Цельсия"},
        {"pastetempmol", "Молоко", "-0,6 градусов Цельсия"},
        {"pastetemppar", "Парафин", "38-56 градусов Цельсия"},
        {"pastetempst", "Сталь", "1400 градусов Цельсия"},
        {"pastetempsklo", "Стекло", "500 градусов Цельсия"},
    };
    return list;
}

namespace {
// The texts are kept with bare line feeds for reading; the document gets
// CR LF line ends.
QString withCrLf(const char* text) {
    // The replacement is a single pass: "a\nb" grows from 3 characters to 4, and the line feeds
    // just written are not replaced again. A text that already held CR LF would come out with CR
    // CR LF.
    return QString::fromUtf8(text).replace(u'\n', QStringLiteral("\r\n"));
}
} // namespace

// The raw literal starts right after the parenthesis, so no empty line comes first, and it closes
// on a line of its own, so the text ends in CR LF. The refrain is written out three times; a
// correction has to be made in all of them.
QString gymnru() {
    static const QString text = withCrLf(R"(Россия — священная наша держава,
Россия — любимая наша страна.
Могучая воля, великая слава —
Твоё достоянье на все времена!

Славься, Отечество наше свободное,
Братских народов союз вековой,
Предками данная мудрость народная!
Славься, страна! Мы гордимся тобой!

От южных морей до полярного края
Раскинулись наши леса и поля.
Одна ты на свете! Одна ты такая —
Хранимая Богом родная земля!

Славься, Отечество наше свободное,
Братских народов союз вековой,
Предками данная мудрость народная!
Славься, страна! Мы гордимся тобой!

Широкий простор для мечты и для жизни
Грядущие нам открывают года.
Нам силу даёт наша верность Отчизне.
Так было, так есть и так будет всегда!

Славься, Отечество наше свободное,
Братских народов союз вековой,
Предками данная мудрость народная!
Славься, страна! Мы гордимся тобой!
)");
    // The returned copy shares its data with the static through Qt's implicit sharing, and a
    // caller that changes it leaves the static untouched.
    return text;
}

// Six stanzas of four lines, the refrain after each verse; with the five empty lines between them
// that makes 29 line ends.
QString gymdsov() {
    static const QString text = withCrLf(R"(Союз нерушимый республик свободных
Сплотила навеки Великая Русь.
Да здравствует созданный волей народов
Единый, могучий Советский Союз!

Славься, Отечество наше свободное,
Дружбы народов надёжный оплот!
Партия Ленина — сила народная
Нас к торжеству коммунизма ведёт!

Сквозь грозы сияло нам солнце свободы,
И Ленин великий нам путь озарил:
На правое дело он поднял народы,
На труд и на подвиги нас вдохновил!

Славься, Отечество наше свободное,
Дружбы народов надёжный оплот!
Партия Ленина — сила народная
Нас к торжеству коммунизма ведёт!

В победе бессмертных идей коммунизма
Мы видим грядущее нашей страны,
И Красному знамени славной Отчизны
Мы будем всегда беззаветно верны!

Славься, Отечество наше свободное,
Дружбы народов надёжный оплот!
Партия Ленина — сила народная
Нас к торжеству коммунизма ведёт!
)");
    return text;
}

// A stanza has five different lines, and the repeats bring it to 2 * 2 + 3 + 1 = 8. They are
// spelled out, so a repeated line has to be changed in both places.
QString gymnstud() {
    // As it is sung: the first two lines of each stanza twice, the last too.
    static const QString text = withCrLf(R"(Gaudeamus igitur,
Juvenes dum sumus!
Gaudeamus igitur,
Juvenes dum sumus!
Post jucundam juventutem,
Post molestam senectutem
Nos habebit humus.
Nos habebit humus.

Ubi sunt, qui ante nos
In mundo fuere?
Ubi sunt, qui ante nos
In mundo fuere?
Vadite ad superos,
Transite ad inferos,
Ubi jam fuere.
Ubi jam fuere.

Vita nostra brevis est,
Brevi finietur,
Vita nostra brevis est,
Brevi finietur,
Venit mors velociter,
Rapit nos atrociter,
Nemini parcetur.
Nemini parcetur.

Vivat Academia!
Vivant professores!
Vivat Academia!
Vivant professores!
Vivat membrum quodlibet!
Vivant membra quaelibet!
Semper sint in flore!
Semper sint in flore!

Vivant omnes virgines,
Faciles, formosae!
Vivant omnes virgines,
Faciles, formosae!
Vivant et mulieres,
Tenerae, amabiles,
Bonae, laboriosae!
Bonae, laboriosae!

Vivat et respublica
Et qui illam regit!
Vivat et respublica
Et qui illam regit!
Vivat nostra civitas,
Maecenatum caritas,
Quae nos hic protegit!
Quae nos hic protegit!

Pereat tristitia,
Pereant osores!
Pereat tristitia,
Pereant osores!
Pereat diabolus,
Quivis antiburschius
Atque irrisores!
Atque irrisores!
)");
    return text;
}

// Four lines of verse and twice two of refrain, with two empty lines between, make ten lines.
QString gymnua() {
    // The refrain is sung twice.
    static const QString text = withCrLf(R"(Ще не вмерла України і слава, і воля,
Ще нам, браття молодії, усміхнеться доля.
Згинуть наші воріженьки, як роса на сонці,
Запануєм і ми, браття, у своїй сторонці.

Душу й тіло ми положим за нашу свободу,
І покажем, що ми, браття, козацького роду.

Душу й тіло ми положим за нашу свободу,
І покажем, що ми, браття, козацького роду.
)");
    return text;
}
