#include "platform/qt/accessibility/qt_text_segments.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

bool isSpace(QChar c) {
    return c.isSpace();
}

bool endsSentence(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?');
}

// Where the pieces of `text` begin, from 0, in order; the text's length closes the last one.
std::vector<int> pieceStarts(const QString& text, QAccessible::TextBoundaryType boundary,
                             const QList<int>& wrapStarts) {
    const int n = static_cast<int>(text.size());
    std::vector<int> starts{0};
    // The wrapped lines' starts in order, passed one by one as the text is.
    std::vector<int> wraps(wrapStarts.begin(), wrapStarts.end());
    std::sort(wraps.begin(), wraps.end());
    auto wrap = wraps.begin();
    bool sentenceClosed = false;  // a terminator and a space, or a line feed, since the last start
    bool afterTerminator = false; // the last character that is no space ends a sentence
    for (int i = 1; i < n; ++i) {
        const QChar before = text[i - 1];
        const QChar here = text[i];
        bool startsHere = false;
        switch (boundary) {
        case QAccessible::CharBoundary:
            startsHere = true;
            break;
        case QAccessible::WordBoundary:
            startsHere = isSpace(before) && !isSpace(here);
            break;
        case QAccessible::SentenceBoundary:
            if (!isSpace(before)) {
                afterTerminator = endsSentence(before);
            } else if (afterTerminator || before == QLatin1Char('\n')) {
                sentenceClosed = true;
            }
            startsHere = sentenceClosed && !isSpace(here);
            if (startsHere) {
                sentenceClosed = afterTerminator = false;
            }
            break;
        case QAccessible::LineBoundary:
            while (wrap != wraps.end() && *wrap < i) {
                ++wrap;
            }
            startsHere = before == QLatin1Char('\n') || (wrap != wraps.end() && *wrap == i);
            break;
        case QAccessible::ParagraphBoundary:
            startsHere = before == QLatin1Char('\n');
            break;
        case QAccessible::NoBoundary:
            break;
        }
        if (startsHere) {
            starts.push_back(i);
        }
    }
    starts.push_back(n);
    return starts;
}

} // namespace

TextSegment textSegment(const QString& text, QAccessible::TextBoundaryType boundary, int offset,
                        SegmentPlace place, const QList<int>& wrapStarts) {
    const int n = static_cast<int>(text.size());
    if (offset == -2) {
        offset = 0;
    }
    if (offset < 0 || offset > n) {
        return {};
    }
    const TextSegment atStart{0, 0};
    const TextSegment atEnd{n, n};
    if (n == 0) {
        return atStart;
    }
    if (boundary == QAccessible::CharBoundary && offset == n) {
        // The end is no character: before it lies the last one, after it nothing.
        return place == SegmentPlace::Before ? TextSegment{n - 1, n} : atEnd;
    }
    if (boundary == QAccessible::CharBoundary) {
        // Each character is its own piece.
        switch (place) {
        case SegmentPlace::At:
            return {offset, offset + 1};
        case SegmentPlace::Before:
            return offset == 0 ? atStart : TextSegment{offset - 1, offset};
        case SegmentPlace::After:
            return offset + 1 >= n ? atEnd : TextSegment{offset + 1, offset + 2};
        }
    }
    const std::vector<int> starts = pieceStarts(text, boundary, wrapStarts);
    // The piece that holds the offset; the end belongs to the last piece.
    const auto next = std::upper_bound(starts.begin(), starts.end() - 1, std::min(offset, n - 1));
    const auto piece = static_cast<std::size_t>(next - starts.begin()) - 1;
    const std::size_t pieces = starts.size() - 1;
    switch (place) {
    case SegmentPlace::At:
        return {starts[piece], starts[piece + 1]};
    case SegmentPlace::Before:
        return piece == 0 ? atStart : TextSegment{starts[piece - 1], starts[piece]};
    case SegmentPlace::After:
        return piece + 1 >= pieces ? atEnd : TextSegment{starts[piece + 1], starts[piece + 2]};
    }
    return {};
}

QString segmentOf(const QString& text, QAccessible::TextBoundaryType boundary, int offset, SegmentPlace place,
                  int* startOffset, int* endOffset, const QList<int>& wrapStarts) {
    const TextSegment segment = textSegment(text, boundary, offset, place, wrapStarts);
    *startOffset = segment.start;
    *endOffset = segment.end;
    return segment.start < 0 ? QString() : text.mid(segment.start, segment.end - segment.start);
}

QString SegmentedTextInterface::attributes(int offset, int* startOffset, int* endOffset) const {
    const int count = characterCount();
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = count;
    return {};
}

} // namespace platform
