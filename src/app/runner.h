#pragma once
// The headless runner: runs menu items of a real main window with
// scripted dialogs, for scripts and for end-to-end tests.
#include "text/result.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Command;

struct RunnerStep {
    enum Kind { Run, Select, Type, SizeBox, FontBox } kind;
    QString value;
};

struct RunnerOptions {
    QList<RunnerStep> steps;
    QStringList answers, buttons, files, colors, printers;
    QString settingsPath;
    QString locale;
    QString output = QStringLiteral("text");
    bool json = false;
    QString document; // the file named on the command line
    bool help = false;
    bool listCommands = false; // print the command table and stop
    bool headless = false;     // any runner option was given
};

// Parses the arguments after the program's name; a bad option fails with
// what is wrong.
Result<RunnerOptions> parseRunnerArguments(const QStringList& args);

QString runnerUsage();

// The command table, one command a line: name, parent, caption and
// shortcut (portable text), separated by tabs.
QString commandListing(const QList<Command>& commands);

// Prints the command table of a window that is never shown.
int listCommands();

// Runs the steps; needs a QApplication. Writes the output to stdout and
// reasons to stderr; returns the exit status.
int runHeadless(const RunnerOptions& options);
