#pragma once
// A document, scripted services and a stand-in window: enough to run one
// command without the main window. Tests of whole menus use Form1.
#include "command/command.h"
#include "fakewindow.h"
#include "platform/scriptedservices.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include "qtprinters.h"

#include <gtest/gtest.h>

// The command of that name in a list, or null.
inline const Command* findCommand(const QList<Command>& list, const QString& name) {
    for (const Command& c : list)
        if (c.name == name)
            return &c;
    return nullptr;
}

class CommandFixture : public ::testing::Test {
protected:
    DocumentControl tb;
    ScriptedServices ui;
    AppState state;
    FakeWindow window;
    Context ctx{tb, ui, state, window};

    // Puts text in the document and selects [start, start+length).
    void setDocument(const QString& text, qsizetype start = 0, qsizetype length = -1) {
        tb.setText(text);
        tb.select(start, length < 0 ? tb.length() - start : length);
    }
    // The texts of the message boxes shown, in order.
    QStringList messages() const {
        QStringList out;
        for (const BoxRecord& b : ui.boxes)
            if (b.kind == u"message")
                out << b.text;
        return out;
    }
    // Runs a command inside one edit block, as the window does.
    void run(const Handler& h) {
        const CommandScope scope(tb);
        h(ctx);
    }
};
