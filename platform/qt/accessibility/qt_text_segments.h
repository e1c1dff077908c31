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

// The piece textSegment finds, with its offsets written as the text queries give them back.
QString segmentOf(const QString& text, QAccessible::TextBoundaryType boundary, int offset, SegmentPlace place,
                  int* startOffset, int* endOffset, const QList<int>& wrapStarts = {});

// The text queries every text of ours answers alike: the pieces before, at and after an
// offset come from the subclass's segmentText (Qt's own answers loop for ever on some texts:
// a word query on a text that begins with "-", a sentence query at the end), and the whole
// text is one attribute run (Qt answers an empty run at the offset, and a screen reader that
// reads a line run by run then drops its last character).
class SegmentedTextInterface : public QAccessibleTextInterface {
  public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return segmentText(offset, boundary, SegmentPlace::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return segmentText(offset, boundary, SegmentPlace::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return segmentText(offset, boundary, SegmentPlace::After, startOffset, endOffset);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    virtual QString segmentText(int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place,
                                int* startOffset, int* endOffset) const = 0;
};

} // namespace platform
