/*
 * Merges the window's menus, its own commands and those of the subsystems into one list with
 * unique names, ordered for building the menus. windowMenus supplies the skeleton first, and
 * buildCommandTable then adds each list in turn, so the order of those calls decides which record
 * of a repeated name is kept. Only then are the records sorted by their place in kOrders.
 */
#include "app/commandtable.h"

#include "app/settingscommands.h"

#include <QHash>

#include <algorithm>

#include "about/commands.h"
#include "documents/commands.h"
#include "editing/commands.h"
#include "highlight/commands.h"
#include "html/commands.h"
#include "inserts/commands.h"
#include "numbers/commands.h"
#include "transform/commands.h"

namespace {

// The initializer_list only points at its array. That works because kOrders is brace-initialised
// with static storage, so the arrays live as long as it does; an Order filled in by assignment
// would be left pointing at a dead one.
struct Order {
    const char* parent;
    std::initializer_list<const char*> children;
};

// Menus whose items several subsystems own, in the order they stand.
const Order kOrders[] = {
    {"menubar", {"mnufile", "edit", "view", "htm", "formatting", "paste", "settings", "help"}},
    {"mnufile",
     {"mnufilenew", "mnufilenewhtml", "mnufileopen", "reopencode", "mnufilesave", "mnufileprint",
      "mnufilepreview", "mnufilepdf", "mnufilerecent", "mnufileexit"}},
    {"edit",
     {"Editundo", "editredo", "editcut", "editcopy", "editpaste", "Editfind", "editreplace",
      "editselectall"}},
    {"view",
     {"ViewColorBack", "vievbar", "viewtools", "viewzoomin", "viewzoomout", "viewzoomreset"}},
    {"formatting",
     {"formatlight", "formatreg", "formatnum", "formatmoney", "formatsel", "formatfichi",
      "formatclean", "formatcode", "formatstat", "formatspell"}},
    {"formatlight", {"formatlightHTML", "formatlightVB"}},
    {"formatnum", {"formatnumrym", "formatnumwritenum", "formatnumNumSystem"}},
    {"formatsel",
     {"formatdrob", "formatselcol", "formatselrev", "formatselrev2", "formatselfontcolor",
      "formatseldelspace"}},
    {"formatfichi",
     {"formatfichishifr", "formatfichirutoen", "formatfichirutoen2", "formatfichifich"}},
    {"paste",
     {"pastes", "pastegust", "pastetemp", "pastenowsymbolpos", "pastenowdatetime", "gymn",
      "pastesym"}},
    {"settings",
     {"settingskurs", "setprogexit", "setprogDOS2WIN", "settingscalcpath", "settingbit",
      "setprogspell"}},
};

} // namespace

QList<Command> windowMenus() {
    auto top = [](const char* name, const char* caption) {
        // Names are plain ASCII, but captions are Cyrillic in UTF-8 and would come out garbled
        // through fromLatin1.
        return submenu(QString::fromLatin1(name), kMenuBar, QString::fromUtf8(caption));
    };
    auto sub = [](const char* name, const char* parent, const char* caption) {
        return submenu(QString::fromLatin1(name), QString::fromLatin1(parent),
                       QString::fromUtf8(caption));
    };
    return {
        top("mnufile", "Файл"),
        top("edit", "Правка"),
        top("view", "Вид"),
        top("htm", "HTML"),
        top("formatting", "Формат"),
        top("paste", "Вставка"),
        top("settings", "Настройки"),
        top("help", "Справка"),
        sub("formatlight", "formatting", "Подсветка"),
        sub("formatreg", "formatting", "Регистр"),
        sub("formatnum", "formatting", "Преобразование чисел"),
        sub("formatmoney", "formatting", "Работа с деньгами"),
        sub("formatsel", "formatting", "Обработка выделения"),
        sub("formatfichi", "formatting", "Фичи"),
        sub("formatcode", "formatting", "Перекодировка в win"),
        sub("pastes", "paste", "Постоянная"),
        sub("pastegust", "paste", "Плотность"),
        sub("pastetemp", "paste", "Температура плавления"),
        sub("pastenowsymbolpos", "paste", "Сочетание символов"),
        sub("pastenowdatetime", "paste", "Дата и время"),
        sub("gymn", "paste", "Гимн"),
    };
}

QList<Command> buildCommandTable(const QList<Command>& windowCommands) {
    QList<Command> all = windowMenus();
    auto add = [&all](const QList<Command>& list) {
        for (const Command& c : list) {
            // Searched anew for each record, since an append may move the list's storage and leave
            // an older iterator invalid. This also catches a name repeated within one list.
            auto same = std::find_if(all.begin(), all.end(),
                                     [&](const Command& o) { return o.name == c.name; });
            if (same != all.end() && same->submenu && c.submenu) {
                // Only the caption changes; the parent and the place in the list stay those of the
                // first record.
                same->caption = c.caption; // the subsystem names its own submenu
                continue;
            }
            if (same != all.end() && same->submenu && !c.submenu) {
                *same = c; // an item where the window expected a submenu
                continue;
            }
            if (same != all.end())
                continue; // first record of a name wins
            all.append(c);
        }
    };
    add(windowCommands);
    add(settingsCommands());
    add(documentsCommands());
    add(editingCommands());
    add(htmlCommands());
    add(highlightCommands());
    add(transformCommands());
    add(numbersCommands());
    add(insertsCommands());
    add(aboutCommands());

    // Rank within the parent: listed children first in their listed order,
    // the rest after them in the order they came.
    QHash<QString, int> rank;
    // Ranks restart at 0 for each parent, and the key holds both names: "edit/editcut" gets 2.
    // Matching is exact, capitals included, so a child spelt differently here counts as unlisted.
    // A listed name without a command adds nothing.
    for (const Order& o : kOrders) {
        int i = 0;
        for (const char* child : o.children)
            rank.insert(QString::fromLatin1(o.parent) + u'/' + QString::fromLatin1(child), i++);
    }
    QList<std::pair<int, int>> keys;
    // Unlisted children get 10000, which must stay above the length of any list in kOrders. The
    // index as second member settles equal ranks by order of arrival.
    for (int i = 0; i < all.size(); ++i)
        keys.append({rank.value(all[i].parent + u'/' + all[i].name, 10000), i});
    // The sort is by rank over the whole table, so only the order among children of one parent has
    // meaning. Records of different menus are mixed, and a submenu can stand after its own
    // children: formatlight is first in formatting and so comes before formatting itself.
    std::stable_sort(keys.begin(), keys.end());
    QList<Command> out;
    out.reserve(all.size());
    for (const auto& k : keys)
        out.append(all[k.second]);
    return out;
}
