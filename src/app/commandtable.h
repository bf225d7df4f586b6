#pragma once
// The one table of menu items: every command a person can choose and a
// script can run, in menu order.
#include "command/command.h"

// Parent of the top menus.
inline const QString kMenuBar = QStringLiteral("menubar");

// All commands of all subsystems that are built, plus the given ones of
// the window itself, ordered for the menus: a submenu's children stand in
// the window's order for it where it has one, else in the order their
// subsystem lists them. A later record of a submenu with the same name
// gives it its caption.
QList<Command> buildCommandTable(const QList<Command>& windowCommands);

// The menus and submenus the window defines, with their captions.
QList<Command> windowMenus();
