#pragma once
// The one way a file becomes the document: the open dialog, a dropped file,
// the file named at start-up and a recovered copy all come in here, and it
// alone sets what goes with a document (its text, mode, file, title, size
// box, encoding and saved state).
#include "command/command.h"

enum class OpenOrigin {
    Dialog,   // the open dialog
    Drop,     // a file dropped on the window
    StartUp,  // the file named on the command line
    Recovery, // a copy kept by a window that ended unasked
    Recent,   // the list of recent files
    Reopen,   // the document's own file read again in an encoding the user named
};

// What a window that ended unasked kept of its document.
struct RecoveredDocument {
    QByteArray rtf;          // the document, text and formatting
    QString fileName;        // the file it stood for; empty for a new one
    bool htmlMode = false;   // it was an HTML document
    textfile::Format format; // how its plain text goes to that file
};

struct OpenOptions {
    // Failures are told in a message box; the headless runner tells them
    // its own way.
    bool reportFailure = true;
    // For OpenOrigin::Recovery: the copy, in place of the file's bytes.
    const RecoveredDocument* recovered = nullptr;
    // The encoding to read the file's text in, in place of the one its
    // bytes show; the file then reads as plain text whatever it holds.
    std::optional<textfile::Encoding> encoding;
};

// Makes the file at path the document. A file that cannot be read, or whose
// text cannot be read, is refused with the reason and changes nothing.
// The caller asks the save question first where one is due. A recovered
// copy counts as never saved, so that closing asks about it; anything else
// counts as saved to its file, as read.
IoResult openDocument(Context& c, const QString& path, OpenOrigin origin,
                      const OpenOptions& options = {});

// HTML mode on or off, with the menus and the title that go with it.
void setDocumentMode(Context& c, bool html);

// True for a file of plain text (or a page's source) by its name: not RTF,
// nor a Word or OpenDocument package.
bool documentFileIsPlainText(const QString& path);

// The menu items that depend on the document's file follow it: reading the
// file again in another encoding needs a file, and one of plain text.
void showDocumentFile(Context& c);

// The document counts as saved with this text, and for a file that holds
// formatting, with this RTF; an empty text and no RTF for a new document.
void setSavedState(AppState& state, TextDigest text, bool formatted, QByteArray rtf);
