/*
 * Builds two commands under the formatlight parent, each of which hands the context's document
 * control to one whole-document colouring pass.
 */
#include "highlight/commands.h"

#include "highlight/passes.h"

QList<Command> highlightCommands() {
    return {
        item(QStringLiteral("formatlightHTML"), QStringLiteral("formatlight"),
             QStringLiteral("HTML"), [](Context& c) { SelHTML(c.tb); }),
        item(QStringLiteral("formatlightVB"), QStringLiteral("formatlight"),
             QStringLiteral("Visual Basic"), [](Context& c) { VBLight(c.tb); }),
    };
}
