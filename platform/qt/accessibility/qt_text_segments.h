// The pieces of a read-only text that assistive technology asks for by boundary: characters,
// words, sentences, lines and paragraphs (internal to the backend). Answered from the text
// alone, in one pass over it, whatever it holds.
#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

namespace platform {

// A piece of a text: the characters from `start` up to `end` (not included). An offset that
// lies outside the text gives {-1, -1}.
struct TextSegment {
    int start = -1;
    int end = -1;
    friend bool operator==(const TextSegment&, const TextSegment&) = default;
};

// Which piece a query asks for: the one at the offset, or the one before or after it.
enum class SegmentPlace { Before, At, After };

// The pieces meet: a word runs from its first character to the next word's (the spaces and
// line feeds after it are its own), a sentence from its first character to the next one's
// (after ".", "!" or "?" and a space, or after a line feed), a paragraph up to and with its
// line feed, and a line also ends where the text is wrapped: `wrapStarts` are the offsets
// where a drawn line begins without a line feed before it. Every offset of the text lies in
// one piece; the offset at the end lies in the last piece, and in no character. Before the
// first piece and after the last lies an empty one at the text's start or end. Offset -2 is
// the caret's, which is at the start.
TextSegment textSegment(const QString& text, QAccessible::TextBoundaryType boundary, int offset,
                        SegmentPlace place, const QList<int>& wrapStarts = {});

} // namespace platform
