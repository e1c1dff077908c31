#include "platform/qt/accessibility/qt_character_rects.h"

#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"
#include "platform/qt/qt_text.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The rectangles, in the widget's coordinates, of the characters of `text` as drawn into
// `box` from its top (or centred in it) with each line left-aligned or centred; a line feed
// has a rectangle of no width at the end of its line.
// Lays out, then places: both steps share the lines.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
QList<QRect> characterRects(const QFont& font, const QRect& box, bool centreLines, bool centreBlock,
                            bool wrap, const QString& text) {
    QList<QRect> rects(text.size());
    struct Line {
        qsizetype start, length;
        QList<QRectF> chars;
        qreal width, height;
    };
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) {
            end = text.size();
        }
        const QString para = text.mid(start, end - start);
        const std::size_t before = lines.size();
        QTextLayout layout(para, font);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            Line l{start + line.textStart(), line.textLength(), {}, line.naturalTextWidth(), line.height()};
            for (int i = line.textStart(); i <= line.textStart() + line.textLength(); ++i) {
                const qreal x = line.cursorToX(i);
                const qreal next = i < line.textStart() + line.textLength() ? line.cursorToX(i + 1) : x;
                l.chars.append(QRectF(x, 0, next - x, line.height()));
            }
            lines.push_back(std::move(l));
        }
        layout.endLayout();
        if (lines.size() == before) {
            lines.push_back(Line{
                start, 0, {QRectF(0, 0, 0, QFontMetricsF(font).height())}, 0, QFontMetricsF(font).height()});
        }
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    qreal total = 0;
    for (const Line& l : lines) {
        total += l.height;
    }
    qreal y = box.top() + (centreBlock ? (box.height() - total) / 2 : 0);
    for (const Line& l : lines) {
        const qreal x0 = box.left() + (centreLines ? (box.width() - l.width) / 2 : 0);
        for (qsizetype i = 0; i < l.chars.size(); ++i) {
            const qsizetype at = l.start + i;
            if (at < rects.size()) {
                rects[at] = l.chars[i].translated(x0, y).toAlignedRect();
            }
        }
        y += l.height;
    }
    return rects;
}

} // namespace

QList<QRect> labelCharacterRects(const StaticText* label) {
    if (label->pitchedLines()) {
        // One line per line feed, each at the pitch the label draws it.
        const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                           -label->margin());
        const int left = inner.left() + std::max(0, label->indent());
        const bool centre = label->alignment().testFlag(Qt::AlignHCenter);
        const QString text = label->text();
        QList<QRect> rects(text.size());
        qsizetype start = 0;
        for (int row = 0; start <= text.size(); ++row) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0) {
                end = text.size();
            }
            const QRect line(left, inner.top() + qRound(label->linePitch() * row), inner.right() + 1 - left,
                             QFontMetrics(label->font()).height());
            const QList<QRect> chars =
                characterRects(label->font(), line, centre, false, false, text.mid(start, end - start + 1));
            for (qsizetype i = 0; i < chars.size() && start + i < rects.size(); ++i) {
                rects[start + i] = chars[i];
            }
            start = end + 1;
        }
        return rects;
    }
    if (label->oneLine()) {
        // The drawn end of a text too long for its line: the characters cut off before the
        // ellipsis have no rectangle.
        const QString text = label->text();
        const QString drawn = label->drawnText();
        QList<QRect> drawnRects =
            characterRects(label->font(), label->textBox(), label->alignment().testFlag(Qt::AlignHCenter),
                           false, false, drawn);
        if (drawn == text) {
            return drawnRects;
        }
        QList<QRect> rects(text.size());
        const qsizetype kept = std::max<qsizetype>(0, drawn.size() - 1); // after the ellipsis
        for (qsizetype i = 0; i < kept && i < text.size(); ++i) {
            rects[text.size() - kept + i] = drawnRects[drawn.size() - kept + i];
        }
        return rects;
    }
    QRect box =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const Qt::Alignment align = label->alignment();
    if (label->indent() > 0) {
        if (align.testFlag(Qt::AlignLeft)) {
            box.setLeft(box.left() + label->indent());
        }
        if (align.testFlag(Qt::AlignTop)) {
            box.setTop(box.top() + label->indent());
        }
    }
    return characterRects(label->font(), box, (align & Qt::AlignHCenter) != 0, false, label->wordWrap(),
                          label->text());
}

QList<QRect> buttonCharacterRects(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return characterRects(button->font(), box, true, true, false, withoutMnemonic(button->text()));
}

} // namespace platform
