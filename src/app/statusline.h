#pragma once
// The status line under the document. Screen readers see a status bar
// whose text is the line's text with the padding blanks taken out.
#include <QLabel>

class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    // The text as it is spoken: runs of blanks as one.
    QString spokenText() const { return text().simplified(); }
};
