#pragma once
// The bar buttons' pictures drawn by hand, for desktops whose icon theme
// lacks one.
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

// The picture of the bar control named, size by size pixels, drawn in
// `ink`; the blue touches are lightened on a dark button.
QPixmap drawPicture(const QString& name, int size, const QColor& ink, bool darkButton);
// The same at the sizes the bar asks for, in the palette's button-text
// colour, so that the pictures stand out in light and dark themes alike.
QIcon drawnIcon(const QString& name, const QPalette& palette);
