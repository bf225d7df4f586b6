#pragma once
// The names of the commands that code other than their own table entry
// speaks of: the window runs, checks and enables them, one command hands
// over to another, the bar places and draws its buttons by them. Said here
// once, a mistyped name fails to compile instead of finding no command at
// run time. The command tables name these commands through the same ids;
// the headless runner's --run words are looked up in the same tables.
//
// The names are the menu items' and controls' own names, so a command is
// found under the same word in the table, in a script and here.
#include <QLatin1StringView>

namespace cmd {

using Id = QLatin1StringView;

// File
inline constexpr Id mnufilenew{"mnufilenew"};
inline constexpr Id mnufilenewhtml{"mnufilenewhtml"};
inline constexpr Id mnufilesave{"mnufilesave"};
// «Открыть заново в кодировке», open only for a document with a plain-text file
inline constexpr Id reopencode{"reopencode"};
// The recent files' submenu, whose entries the window makes as it opens,
// and the item at its foot.
inline constexpr Id mnufilerecent{"mnufilerecent"};
inline constexpr Id mnufilerecentclear{"mnufilerecentclear"};

// Edit, and the context menu that repeats three of its items
inline constexpr Id editcut{"editcut"};
inline constexpr Id editcopy{"editcopy"};
inline constexpr Id editpaste{"editpaste"};
inline constexpr Id popup{"popup"};
// Takes the undo snapshot; the window runs it when the document loses the focus.
inline constexpr Id recordundo{"recordundo"};

// View
inline constexpr Id vievbar{"vievbar"};     // the status line shown
inline constexpr Id viewtools{"viewtools"}; // the formatting bar shown

// Menus switched off and on with HTML mode
inline constexpr Id htm{"htm"};
inline constexpr Id formatfichi{"formatfichi"};
inline constexpr Id formatclean{"formatclean"};
inline constexpr Id formatcode{"formatcode"};

// HTML wrapping items the bar's buttons hand over to in HTML mode
inline constexpr Id htmleditb{"htmleditb"};
inline constexpr Id htmlediti{"htmlediti"};
inline constexpr Id htmleditu{"htmleditu"};
inline constexpr Id htmledits{"htmledits"};
inline constexpr Id htmleditl{"htmleditl"};
inline constexpr Id htmleditc{"htmleditc"};
inline constexpr Id htmleditr{"htmleditr"};
inline constexpr Id htmleditsp{"htmleditsp"};

// Settings
inline constexpr Id setprogexit{"setprogexit"};       // Esc closes the window
inline constexpr Id setprogDOS2WIN{"setprogDOS2WIN"}; // recode DOS text on open
inline constexpr Id settingbit{"settingbit"};         // column words keep their ties
inline constexpr Id setprogspell{"setprogspell"};     // spelling underlined
// Recodes the document from DOS when setprogDOS2WIN is on.
inline constexpr Id autocode{"autocode"};
// The plain-text file's encoding and line breaks, as the next save writes them
inline constexpr Id setcode1251{"setcode1251"};
inline constexpr Id setcodekoi8r{"setcodekoi8r"};
inline constexpr Id setcodecp866{"setcodecp866"};
inline constexpr Id setcodeiso88595{"setcodeiso88595"};
inline constexpr Id setcodemaccyrillic{"setcodemaccyrillic"};
inline constexpr Id setcodeutf8{"setcodeutf8"};
inline constexpr Id setcodeutf16{"setcodeutf16"};
inline constexpr Id setbreakcrlf{"setbreakcrlf"};
inline constexpr Id setbreaklf{"setbreaklf"};
// The encoding and line breaks new documents get; New reads their marks
inline constexpr Id setnewcode1251{"setnewcode1251"};
inline constexpr Id setnewcodekoi8r{"setnewcodekoi8r"};
inline constexpr Id setnewcodecp866{"setnewcodecp866"};
inline constexpr Id setnewcodeiso88595{"setnewcodeiso88595"};
inline constexpr Id setnewcodemaccyrillic{"setnewcodemaccyrillic"};
inline constexpr Id setnewcodeutf8{"setnewcodeutf8"};
inline constexpr Id setnewcodeutf16{"setnewcodeutf16"};
inline constexpr Id setnewbreakcrlf{"setnewbreakcrlf"};
inline constexpr Id setnewbreaklf{"setnewbreaklf"};

// The formatting bar's controls, left to right
inline constexpr Id toolsnew{"toolsnew"};
inline constexpr Id toolsopen{"toolsopen"};
inline constexpr Id ToolsSave{"ToolsSave"};
inline constexpr Id toolsprint{"toolsprint"};
inline constexpr Id toolsundo{"toolsundo"};
inline constexpr Id toolsredo{"toolsredo"};
inline constexpr Id toolscut{"toolscut"};
inline constexpr Id toolscopy{"toolscopy"};
inline constexpr Id toolspaste{"toolspaste"};
inline constexpr Id toolsfind{"toolsfind"};
inline constexpr Id Combo3choice{"Combo3choice"}; // a font chosen in the font name box
inline constexpr Id Combo1choice{"Combo1choice"}; // a size chosen from the size box's list
inline constexpr Id Combo1enter{"Combo1enter"};   // Enter in the size box
inline constexpr Id Command13{"Command13"};       // bold
inline constexpr Id Command14{"Command14"};       // italic
inline constexpr Id Command15{"Command15"};       // underline
inline constexpr Id Command20{"Command20"};       // strike-through
inline constexpr Id Command8{"Command8"};         // align left
inline constexpr Id Command9{"Command9"};         // centre
inline constexpr Id Command10{"Command10"};       // align right
inline constexpr Id Command4{"Command4"};         // indent less
inline constexpr Id Command3{"Command3"};         // indent more
inline constexpr Id toolsAZ{"toolsAZ"};           // sort the selected lines
inline constexpr Id toolsmark{"toolsmark"};       // bullets
inline constexpr Id Command1{"Command1"};         // the symbol table

} // namespace cmd
