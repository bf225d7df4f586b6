#pragma once
// Counts of a whole document's plain text (line breaks as CR LF).
#include <QString>
#include <QStringView>

#include <cstdint>

namespace transform {

// 64-bit throughout: no count of any document can overflow.
struct TextStats {
    std::uint64_t characters = 0;
    std::uint64_t withoutBlanks = 0;
    std::uint64_t words = 0;
    std::uint64_t paragraphs = 0;
};

TextStats countText(QStringView text);

// The four lines of the message, separated by a bare carriage return.
QString statisticsMessage(const TextStats& stats);

} // namespace transform
