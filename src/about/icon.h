#pragma once
// Quillet's own icon, from the resources of this library: for the main
// window (QApplication::setWindowIcon) and the about box.
#include <QIcon>

QIcon quilletIcon();
