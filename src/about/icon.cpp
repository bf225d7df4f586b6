#include "about/icon.h"

#include <QFile>

// The resources live in this static library; naming them here makes the
// linker keep them in every program that asks for the icon.
static void initAboutResources() {
    Q_INIT_RESOURCE(about);
}

QIcon quilletIcon() {
    initAboutResources();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/quillet/icons/%1x%1/quillet.png").arg(size),
                     QSize(size, size));
    return icon;
}
