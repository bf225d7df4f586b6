#pragma once
// The document control: the one rich-text document of the window, offered
// in the units its callers speak. Positions are 0-based indexes into
// text(), where every paragraph break reads as CR LF and so counts two.
// All mapping to QTextCursor positions lives here and nowhere else.
#include "document/documentedit.h"
#include "document/filekind.h"
#include "document/pageprint.h"
#include "document/zoomdevice.h"
#include "office/office.h"
#include "text/result.h"
#include "text/textdigest.h"
#include "text/textfile.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTimer;
struct DocumentImage; // a copy of a document's text and formats (documentundo.cpp)

// A property that can be on, off or both over a selection.
enum class Tri { Off, On, Mixed };

class DocumentControl : public QObject {
    Q_OBJECT
public:
    explicit DocumentControl(QWidget* parent = nullptr);
    ~DocumentControl() override;

    DocumentEdit* widget() const { return edit_; }
    QTextDocument* document() const;

    // --- text and selection -------------------------------------------
    QString text() const; // line breaks as CR LF
    // The same reading of any document.
    static QString plainTextOf(const QTextDocument& doc);
    void setText(const QString& text); // replaces the document, unformatted
    qsizetype length() const;          // text().size(), without building it
    // TextDigest::of(text()), without the copy with CR LF breaks.
    TextDigest textDigest() const;

    qsizetype selStart() const;
    qsizetype selLength() const;
    void setSelStart(qsizetype pos);  // collapses the selection to pos
    void setSelLength(qsizetype len); // extends from selStart
    void select(qsizetype start, qsizetype length);
    QString selText() const;
    void setSelText(const QString& text);
    // Rich text when it starts with "{\rtf", otherwise inserted as text.
    void setSelRTF(const QString& rtfOrText);

    QByteArray textRTF() const;
    IoResult setTextRTF(const QByteArray& rtf);
    // The whole document as a .docx or .odt package.
    QByteArray textPackage(office::Kind kind) const;

    // --- the one-level undo ---------------------------------------------
    // The snapshot is the document as it was when last taken (before any:
    // the empty document); Undo puts it back and keeps the document it
    // replaced for Redo. Neither goes through RTF: the edits made since the
    // snapshot are recorded as they happen and taken back, and where a
    // whole new text replaced the document, a copy of its text and formats
    // stands in for them (see documentundo.cpp).
    void takeUndoSnapshot();
    // The document becomes the snapshot; what it held goes to Redo unless
    // it already equals the snapshot, when what Redo holds stays.
    void undoToSnapshot();
    // The document becomes what the last Undo replaced; with no Undo yet,
    // nothing changes.
    void redoUndone();

    // --- character formatting of the selection ----------------------------
    Tri selBold() const;
    Tri selItalic() const;
    Tri selUnderline() const;
    Tri selStrikeThru() const;
    Tri selBullet() const;
    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelStrikeThru(bool on);
    void setSelBullet(bool on);

    // Empty when mixed.
    QString selFontName() const;
    void setSelFontName(const QString& name);
    // std::nullopt when mixed.
    std::optional<double> selFontSize() const;
    void setSelFontSize(double points);
    // The colour the selection's first character (or the caret's) is
    // drawn in: its own, or the page's text colour.
    quint32 selColor() const;
    void setSelColor(quint32 bgr);

    // 0 left, 1 right, 2 centre; std::nullopt when mixed.
    std::optional<int> selAlignment() const;
    void setSelAlignment(int alignment);
    int selIndent() const; // twips
    void setSelIndent(int twips);
    int selRightIndent() const; // twips
    void setSelRightIndent(int twips);

    quint32 backColor() const;
    void setBackColor(quint32 bgr);
    void setFontName(const QString& name);

    // Geometry in twips; the window applies it to the widget.
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void setGeometryListener(std::function<void()> f) { geometryChanged_ = std::move(f); }

    // --- methods --------------------------------------------------------
    // Selects the next occurrence after the caret, ignoring case, wrapping to
    // the start. Returns false when the text does not occur.
    bool find(const QString& what);
    // A plain-text file is read in the encoding its bytes show, and the
    // document remembers how the file was written (textFormat()).
    IoResult loadFile(const QString& path);
    // The same for bytes already read from the file at path, read as `how`
    // says. A text that cannot be read leaves the document as it was.
    IoResult loadData(const QString& path, const QByteArray& data, ReadAs how);
    // The same for a plain-text file already decoded.
    void loadText(const QString& path, textfile::Decoded file);
    // A big text in a shown view goes in behind its first screen: the
    // first part at once, so that the window shows it, and the rest a
    // piece at a time while the window stays live. Meanwhile the view can
    // be scrolled and read but not edited.
    bool isLoading() const { return !rest_.isNull(); }
    // Whether a big text goes in behind its first screen in a view that is
    // hidden now but about to be shown (a window starting with a file).
    void setLoadBehind(bool hidden) { behindWhileHidden_ = hidden; }
    // Puts in what is still to come, at once: whatever reads or changes
    // the whole document calls it first.
    void finishLoading() const;
    // Called once the whole text is in; at once when it already is.
    void whenLoaded(std::function<void()> f);
    // What the user should hear about the file last loaded, though it was
    // read: that it held bytes its encoding does not allow. Empty otherwise.
    QString loadNotice() const { return loadNotice_; }
    // What the package last loaded held that the document does not show or
    // a save would not keep; empty after any other load.
    const office::ReadInfo& packageInfo() const { return packageInfo_; }

    // How the document's plain text goes to its file: what the plain-text
    // file it came from was, or what the user chose for the next save.
    // A new or rich-text document has the default. Every setting is
    // reported, so that the menus and the status line show it.
    const textfile::Format& textFormat() const { return format_; }
    void setTextFormat(const textfile::Format& f);
    // --- the view ---------------------------------------------------------
    // The view's magnification in percent; 100 shows the document as it
    // is. Only the view changes: text, formats, positions and printing
    // stay as they are.
    int zoom() const { return zoom_; }
    void setZoom(int percent);

    // Prints the selection, or the whole document when nothing is selected
    // (see pageprint::printDocument).
    [[nodiscard]] Result<int> selPrint(QPagedPaintDevice& printer,
                                       const pageprint::PageReport& report = {}) const;
    void setFocus();

    // Every command runs inside one edit block: the layout is brought up
    // to date once, at its end. Nested calls are counted.
    void beginCommand();
    void endCommand();

    // Conversions between text() positions and QTextDocument positions.
    // A position inside a CR LF pair rounds down for starts, up for ends.
    int toDocPos(qsizetype textPos, bool roundUp = false) const;
    qsizetype toTextPos(int docPos) const;
    QTextCursor cursorFor(qsizetype start, qsizetype length) const;

Q_SIGNALS:
    void textFormatChanged();
    void zoomChanged(int percent);

private:
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& c);
    template <typename F> void mergeCharFormat(F&& apply);
    void mergeBlockFormat(const QTextBlockFormat& f);
    QTextBlockFormat firstBlockFormat() const;
    Tri charTri(const std::function<bool(const QTextCharFormat&)>& test) const;

    void leaveView();
    // Lays the shown document out for the zoom (its layout's device).
    void applyZoom();
    void backIntoView();
    // Before the whole document is replaced: the edit record that leads
    // back to the snapshot is about to go, so the snapshot is copied out.
    void keepSnapshotOutOfRecord();
    void undoAll();
    // Replaces the whole text with `text`, whose CR LF, CR, LF and paragraph
    // separators become paragraph breaks.
    void putText(const QString& text);
    // The big text's first part into the document, the rest to come (see
    // isLoading).
    void startLoading(QString text);
    void loadMore();
    void appendText(QStringView piece) const;
    void endLoading();

    DocumentEdit* edit_;
    QTextDocument* doc_;
    // While the whole text is replaced in a shown view, the view shows this
    // and the document is out of it (see setText).
    std::unique_ptr<QTextDocument> standIn_;
    QObject* docOwner_ = nullptr;
    QTextCursor block_; // holds the edit block of a running command
    QTextCursor sel_;   // the selection while a command runs
    quint32 backColor_ = 0xFFFFFF;
    int blockDepth_ = 0;
    int top_ = 300, width_ = 10695, height_ = 6075;
    std::function<void()> geometryChanged_;
    // The one-level undo. recordIsSnapshot_: Qt's undo record of the
    // document leads back to the snapshot; else snapshotCopy_ is the
    // snapshot (none: the empty document). redoCopy_ is what Undo replaced
    // (none: no Undo yet).
    bool recordIsSnapshot_ = false;
    std::shared_ptr<const DocumentImage> snapshotCopy_;
    std::shared_ptr<const DocumentImage> redoCopy_;
    textfile::Format format_;
    QString loadNotice_;
    std::unique_ptr<ZoomDevice> zoomDevice_;
    int zoom_ = 100;
    office::ReadInfo packageInfo_;
    IoResult setTextPackage(const QByteArray& data, office::Kind kind);
    // The text still to go in from restFrom_, and the timer that puts it in.
    mutable QString rest_;
    mutable qsizetype restFrom_ = 0;
    QTimer* more_ = nullptr;
    std::function<void()> loaded_;
    bool behindWhileHidden_ = false;
};
