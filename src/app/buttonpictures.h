#pragma once
// The bar buttons' pictures drawn by hand, for desktops whose icon theme
// lacks one.
#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture of the bar control named, size by size pixels.
QPixmap drawPicture(const QString& name, int size);
// The same at the sizes the bar asks for.
QIcon drawnIcon(const QString& name);
