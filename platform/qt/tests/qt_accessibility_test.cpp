// What assistive technology reads and hears from the Qt backend's widgets.
#include "platform/qt/tests/qt_backend_fixture.h"

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER
#include "platform/qt/testing/accessibility_recorder.h"
#endif

#include "platform/qt/accessibility/qt_range_extents.h"
#include "platform/qt/accessibility/qt_text_segments.h"
#include "platform/qt/controls/qt_controls.h"
#include "platform/qt/controls/qt_static_text.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::qt_tests {
namespace {

TEST_F(QtBackend, AccessibleNamesTextsAndToolTips) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    w.setText(401, "1.\n2.");
    w.setAccessibleName(405, "Stack view");
    w.setToolTip(9, "Swap (keyboard key s)");
    w.setText(74, "Mode");
    struct Case {
        const char* name;
        ControlId id;
        QAccessible::Role role;
        QString accessibleName;
        QString value;
        QString description;
    };
    const Case kCases[] = {
        {"button: its caption",          9,   QAccessible::Button,      "Swap",       "",       "Swap (keyboard key s)"},
        {"radio button: its caption",    75,  QAccessible::RadioButton, "DEC",        "",       ""                     },
        {"named static reads its text",  401, QAccessible::StaticText,  "Stack",      "1.\n2.", ""                     },
        {"static: its text is its name", 403, QAccessible::StaticText,  "Age",        "Age",    ""                     },
        {"named scroll bar",             405, QAccessible::ScrollBar,   "Stack view", "",       ""                     },
        {"group frame: its caption",     74,  QAccessible::Grouping,    "Mode",       "",       ""                     },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(w, c.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        if (!c.value.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Value), c.value);
            ASSERT_NE(a->textInterface(), nullptr);
            EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), c.value);
        }
        EXPECT_EQ(a->text(QAccessible::Description), c.description);
    }
    EXPECT_EQ(platform.control(w, 9)->toolTip(), "Swap (keyboard key s)");

    QAccessibleInterface* sci = QAccessible::queryAccessibleInterface(platform.control(w, 77));
    EXPECT_TRUE(sci->state().checkable);
    EXPECT_FALSE(sci->state().checked);
    ASSERT_NE(sci->actionInterface(), nullptr);
    sci->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 77 control"})) << "pressing it is a click";
    EXPECT_TRUE(sci->state().checked);
}

// ---- text queries by boundary ----

// Ends the test program with a failure when the queries it watches have not all returned in
// time: a query that loops would otherwise hang the suite.
class Watchdog {
  public:
    explicit Watchdog(std::chrono::seconds bound)
        : thread_([this, bound] {
              std::unique_lock lock(mutex_);
              if (!finished_.wait_for(lock, bound, [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: a text query did not return within %llds: %s\n",
                               static_cast<long long>(bound.count()), doing_.c_str());
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        finished_.notify_all();
        thread_.join();
    }
    void doing(std::string what) {
        std::lock_guard lock(mutex_);
        doing_ = std::move(what);
    }

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::string doing_;
    std::thread thread_;
};

// How a text falls into pieces at one boundary; in order, together they are the text.
struct PiecesCase {
    const char* name;
    QString text;
    QAccessible::TextBoundaryType boundary;
    std::vector<QString> pieces;
};

// Texts the displays show, and the smallest ones that trip a text interface. Each text is
// also asked for its characters, each its own piece.
const std::vector<PiecesCase>& piecesCases() {
    constexpr auto kWord = QAccessible::WordBoundary;
    constexpr auto kSentence = QAccessible::SentenceBoundary;
    constexpr auto kLine = QAccessible::LineBoundary;
    constexpr auto kParagraph = QAccessible::ParagraphBoundary;
    constexpr auto kWhole = QAccessible::NoBoundary;
    // clang-format off
    static const std::vector<PiecesCase> cases = {
        {"empty",            "",          kWord,      {}},
        {"empty",            "",          kSentence,  {}},
        {"empty",            "",          kLine,      {}},
        {"empty",            "",          kParagraph, {}},
        {"empty",            "",          kWhole,     {}},
        {"only a minus",     "-",         kWord,      {"-"}},
        {"only a minus",     "-",         kSentence,  {"-"}},
        {"only a minus",     "-",         kLine,      {"-"}},
        {"only a minus",     "-",         kParagraph, {"-"}},
        {"only a point",     ".",         kWord,      {"."}},
        {"only a point",     ".",         kSentence,  {"."}},
        {"only a point",     ".",         kLine,      {"."}},
        {"only a line feed", "\n",        kWord,      {"\n"}},
        {"only a line feed", "\n",        kSentence,  {"\n"}},
        {"only a line feed", "\n",        kLine,      {"\n"}},
        {"only a line feed", "\n",        kParagraph, {"\n"}},
        {"two line feeds",   "\n\n",      kWord,      {"\n\n"}},
        {"two line feeds",   "\n\n",      kLine,      {"\n", "\n"}},
        {"two line feeds",   "\n\n",      kParagraph, {"\n", "\n"}},
        {"a stack",          "-3.\n2.\n", kWord,      {"-3.\n", "2.\n"}},
        {"a stack",          "-3.\n2.\n", kSentence,  {"-3.\n", "2.\n"}},
        {"a stack",          "-3.\n2.\n", kLine,      {"-3.\n", "2.\n"}},
        {"a stack",          "-3.\n2.\n", kParagraph, {"-3.\n", "2.\n"}},
        {"a stack",          "-3.\n2.\n", kWhole,     {"-3.\n2.\n"}},
        {"a negative value", "-3.000000", kWord,      {"-3.000000"}},
        {"a negative value", "-3.000000", kSentence,  {"-3.000000"}},
        {"a negative value", "-3.000000", kLine,      {"-3.000000"}},
        {"scientific lines", "-1.00000000e+003\n2.5\n-", kWord,     {"-1.00000000e+003\n", "2.5\n", "-"}},
        {"scientific lines", "-1.00000000e+003\n2.5\n-", kSentence, {"-1.00000000e+003\n", "2.5\n", "-"}},
        {"scientific lines", "-1.00000000e+003\n2.5\n-", kLine,     {"-1.00000000e+003\n", "2.5\n", "-"}},
        {"words and spaces", "  Entry 0.5, stack -1", kWord,     {"  ", "Entry ", "0.5, ", "stack ", "-1"}},
        {"words and spaces", "  Entry 0.5, stack -1", kSentence, {"  Entry 0.5, stack -1"}},
        {"sentences", "Stack full. Leaving as is!  Ok?\nNext.", kWord,
            {"Stack ", "full. ", "Leaving ", "as ", "is!  ", "Ok?\n", "Next."}},
        {"sentences", "Stack full. Leaving as is!  Ok?\nNext.", kSentence,
            {"Stack full. ", "Leaving as is!  ", "Ok?\n", "Next."}},
        {"sentences", "Stack full. Leaving as is!  Ok?\nNext.", kParagraph,
            {"Stack full. Leaving as is!  Ok?\n", "Next."}},
    };
    // clang-format on
    return cases;
}

// The cases with each text's characters added.
std::vector<PiecesCase> withCharacters(const std::vector<PiecesCase>& cases) {
    std::vector<PiecesCase> all = cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i == 0 || cases[i].text != cases[i - 1].text) {
            PiecesCase chars{cases[i].name, cases[i].text, QAccessible::CharBoundary, {}};
            for (QChar ch : cases[i].text) {
                chars.pieces.emplace_back(ch);
            }
            all.push_back(chars);
        }
    }
    return all;
}

std::string describe(const PiecesCase& c, int offset, SegmentPlace place) {
    static const char* const kPlaces[] = {"before", "at", "after"};
    return std::string(c.name) + ": boundary " + std::to_string(c.boundary) + " " +
           kPlaces[static_cast<int>(place)] + " offset " + std::to_string(offset);
}

struct Answer {
    QString text;
    int start = -1;
    int end = -1;
};
using Query = std::function<Answer(int offset, QAccessible::TextBoundaryType, SegmentPlace)>;

// What every query at every offset of the text must answer: the piece that holds the offset
// (the end is in the last piece, and in no character), the one before or after it, and empty
// pieces at the ends; an offset outside the text has no piece.
void expectEveryAnswer(const PiecesCase& p, const Query& query, Watchdog& watchdog) {
    const int n = static_cast<int>(p.text.size());
    std::vector<int> starts{0};
    for (const QString& piece : p.pieces) {
        starts.push_back(starts.back() + static_cast<int>(piece.size()));
    }
    ASSERT_EQ(starts.back(), n) << p.name << ": the table's pieces make the text";
    const int count = static_cast<int>(p.pieces.size());
    auto pieceAnswer = [&](int k) {
        if (k < 0) {
            return Answer{QString(), 0, 0};
        }
        if (k >= count) {
            return Answer{QString(), n, n};
        }
        return Answer{p.pieces[static_cast<std::size_t>(k)], starts[static_cast<std::size_t>(k)],
                      starts[static_cast<std::size_t>(k) + 1]};
    };
    for (int offset = -1; offset <= n + 1; ++offset) {
        int holder = -1;
        for (int k = 0; k < count; ++k) {
            if (starts[static_cast<std::size_t>(k)] <= offset &&
                offset < starts[static_cast<std::size_t>(k) + 1]) {
                holder = k;
            }
        }
        if (offset == n) {
            holder = p.boundary == QAccessible::CharBoundary ? count : count - 1;
        }
        for (SegmentPlace place : {SegmentPlace::Before, SegmentPlace::At, SegmentPlace::After}) {
            const std::string what = describe(p, offset, place);
            watchdog.doing(what);
            Answer expected;
            if (offset < 0 || offset > n) {
                expected = Answer{QString(), -1, -1};
            } else if (n == 0) {
                expected = Answer{QString(), 0, 0};
            } else {
                const int k = place == SegmentPlace::Before ? holder - 1
                              : place == SegmentPlace::At   ? holder
                                                            : holder + 1;
                expected = pieceAnswer(k);
            }
            const Answer got = query(offset, p.boundary, place);
            EXPECT_EQ(got.text, expected.text) << what;
            EXPECT_EQ(got.start, expected.start) << what;
            EXPECT_EQ(got.end, expected.end) << what;
        }
    }
}

TEST(TextSegments, EveryBoundaryAtEveryOffsetAnswersAtOnce) {
    Watchdog watchdog(std::chrono::seconds(10));
    for (const PiecesCase& c : withCharacters(piecesCases())) {
        expectEveryAnswer(
            c,
            [&](int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place) {
                const TextSegment s = textSegment(c.text, boundary, offset, place);
                return Answer{s.start < 0 ? QString() : c.text.mid(s.start, s.end - s.start), s.start, s.end};
            },
            watchdog);
    }
    // The caret's offset is the start.
    EXPECT_EQ(textSegment("-3.\n2.\n", QAccessible::WordBoundary, -2, SegmentPlace::At), (TextSegment{0, 4}));
}

Answer askInterface(QAccessibleTextInterface* t, int offset, QAccessible::TextBoundaryType boundary,
                    SegmentPlace place) {
    Answer a;
    switch (place) {
    case SegmentPlace::Before:
        a.text = t->textBeforeOffset(offset, boundary, &a.start, &a.end);
        break;
    case SegmentPlace::At:
        a.text = t->textAtOffset(offset, boundary, &a.start, &a.end);
        break;
    case SegmentPlace::After:
        a.text = t->textAfterOffset(offset, boundary, &a.start, &a.end);
        break;
    }
    return a;
}

// clang-format off
constexpr ControlTemplate kDisplayControls[] = {
    {ControlKind::PushButton, 27,  "",   4, 4, 60, 14, kNoStyle},
    {ControlKind::PushButton, '5', "5",  4, 22, 14, 14, kNoStyle},
    {ControlKind::PushButton, 1,   "OK", 22, 22, 24, 14, kTabStop},
};
// clang-format on
constexpr DialogTemplate kDisplayWindow{
    "SHOW", "Display", 0, 0, 70, 40, kCaption | kVisible, DialogFont::SansSerif8pt, kDisplayControls};

// What a screen reader's word query on "-3.000000" hung in: each display answers every query
// itself, from the text it shows.
TEST_F(QtBackend, DisplaysAnswerEveryTextQueryAtOnce) {
    Window& shows = open(kDisplayWindow);
    Window& stack = open();
    struct Display {
        const char* name;
        Window& window;
        ControlId id;
    };
    const Display kDisplays[] = {
        {"a display button",  shows, 27 },
        {"the stack display", stack, 401},
    };
    Watchdog watchdog(std::chrono::seconds(20));
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(d.window, d.id));
        ASSERT_NE(a, nullptr);
        QAccessibleTextInterface* t = a->textInterface();
        ASSERT_NE(t, nullptr);
        for (const PiecesCase& c : withCharacters(piecesCases())) {
            d.window.setText(d.id, c.text.toStdString());
            ASSERT_EQ(t->characterCount(), c.text.size());
            expectEveryAnswer(
                c,
                [&](int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place) {
                    return askInterface(t, offset, boundary, place);
                },
                watchdog);
        }
    }
}

// The same word query hung in Qt's own line-edit interface: an edit field answers every
// query from the text it holds, wherever its caret stands.
TEST_F(QtBackend, EditFieldsAnswerEveryTextQueryAtOnce) {
    Window& w = open();
    auto* field = qobject_cast<QLineEdit*>(platform.control(w, 923));
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(a, nullptr);
    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    Watchdog watchdog(std::chrono::seconds(20));
    for (const PiecesCase& c : withCharacters(piecesCases())) {
        field->setText(c.text);
        ASSERT_EQ(t->characterCount(), c.text.size()) << c.name;
        expectEveryAnswer(
            c,
            [&](int offset, QAccessible::TextBoundaryType boundary, SegmentPlace place) {
                return askInterface(t, offset, boundary, place);
            },
            watchdog);
    }
    // Offset -2 asks at the caret.
    field->setText("-5 bpm");
    field->setCursorPosition(4);
    int start = 0;
    int end = 0;
    watchdog.doing("a word at the caret");
    EXPECT_EQ(t->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), "bpm");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 6);
}

// Both help pages, asked by every boundary at every offset: a sentence query at the end of the
// text looped for ever in Qt's default text interface. Every answer is the piece that holds
// the offset, the pieces meet, and an offset outside the text has none.
TEST_F(QtBackend, HelpPagesAnswerEveryTextQueryAtOnce) {
    platform.setHelpDirectory(ZORBEL_HELP_DIR);
    Window& w = open();
    Watchdog watchdog(std::chrono::seconds(120));
    for (const char* file : {"zorbel.hlp", "pulvo.hlp"}) {
        SCOPED_TRACE(file);
        platform.help(&w, file, HelpCommand::Index, 3);
        QTextBrowser* viewer = platform.helpViewer(file);
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(viewer)->textInterface();
        ASSERT_NE(t, nullptr);
        const QString text = viewer->document()->toPlainText();
        const int n = t->characterCount();
        ASSERT_EQ(n, text.size());
        ASSERT_GT(n, 1000) << "the page is read";
        for (auto boundary :
             {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
              QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            for (int offset = -2; offset <= n + 1; ++offset) {
                const std::string what = std::string(file) + ": boundary " + std::to_string(boundary) +
                                         " at " + std::to_string(offset);
                watchdog.doing(what);
                const Answer at = askInterface(t, offset, boundary, SegmentPlace::At);
                const Answer before = askInterface(t, offset, boundary, SegmentPlace::Before);
                const Answer after = askInterface(t, offset, boundary, SegmentPlace::After);
                if (offset == -1 || offset > n) {
                    for (const Answer& a : {at, before, after}) {
                        ASSERT_EQ(a.start, -1) << what;
                        ASSERT_TRUE(a.text.isEmpty()) << what;
                    }
                    continue;
                }
                const int o = offset == -2 ? t->cursorPosition() : offset;
                ASSERT_TRUE(at.start <= o && (o < at.end || (o == n && at.end == n))) << what;
                ASSERT_TRUE(at.end > at.start || n == 0 || (boundary == QAccessible::CharBoundary && o == n))
                    << what;
                ASSERT_EQ(before.end, at.start) << what;
                ASSERT_EQ(after.start, at.end) << what;
                for (const Answer& a : {at, before, after}) {
                    ASSERT_TRUE(0 <= a.start && a.start <= a.end && a.end <= n) << what;
                    ASSERT_EQ(a.text, text.mid(a.start, a.end - a.start)) << what;
                }
            }
        }
        platform.help(&w, file, HelpCommand::Quit, 0);
    }
}

// Everything else an edit field tells is still Qt's line edit's: its name, value, role and
// state, its caret and selection, and editing through the interface.
TEST_F(QtBackend, EditFieldsStillReadAndEditAsLineEdits) {
    Window& w = open();
    w.setAccessibleName(923, "Age");
    auto* field = qobject_cast<QLineEdit*>(platform.control(w, 923));
    ASSERT_NE(field, nullptr);
    field->setAccessibleDescription("empty: 220 - age");
    field->setText("-5");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->object(), field);
    EXPECT_EQ(a->role(), QAccessible::EditableText);
    EXPECT_EQ(a->text(QAccessible::Name), "Age");
    EXPECT_EQ(a->text(QAccessible::Value), "-5");
    EXPECT_EQ(a->text(QAccessible::Description), "empty: 220 - age");
    EXPECT_TRUE(a->state().editable);
    EXPECT_FALSE(a->state().readOnly);
    EXPECT_EQ(a->parent()->object(), field->parentWidget());

    QAccessibleTextInterface* t = a->textInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(0, 2), "-5");
    t->setCursorPosition(1);
    EXPECT_EQ(field->cursorPosition(), 1);
    EXPECT_EQ(t->cursorPosition(), 1);
    t->setSelection(0, 0, 1);
    EXPECT_EQ(field->selectedText(), "-");
    int start = -1;
    int end = -1;
    t->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    EXPECT_TRUE(t->characterRect(0).isValid());

    QAccessibleEditableTextInterface* e = a->editableTextInterface();
    ASSERT_NE(e, nullptr);
    e->insertText(2, "0");
    EXPECT_EQ(field->text(), "-50");
    e->replaceText(0, 1, "4");
    EXPECT_EQ(field->text(), "450");
    e->deleteText(2, 3);
    EXPECT_EQ(field->text(), "45");
    EXPECT_EQ(a->text(QAccessible::Value), "45");
}

// A screen reader reads a line run by run of its text attributes: an edit field's whole text
// is one run, whatever offset is asked, or the value is read cut short.
TEST_F(QtBackend, EditFieldsTellOneAttributeRunOverTheirText) {
    Window& w = open();
    auto* field = qobject_cast<QLineEdit*>(platform.control(w, 923));
    ASSERT_NE(field, nullptr);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(field)->textInterface();
    ASSERT_NE(t, nullptr);
    for (const QString& value : {QString("45"), QString("123"), QString("8:00.6"), QString("7"), QString()}) {
        field->setText(value);
        const int n = static_cast<int>(value.size());
        for (int offset = -1; offset <= n + 1; ++offset) {
            int start = -2;
            int end = -2;
            t->attributes(offset, &start, &end);
            const bool inside = offset >= 0 && offset <= n;
            EXPECT_EQ(start, inside ? 0 : -1) << value.toStdString() << " at " << offset;
            EXPECT_EQ(end, inside ? n : -1) << value.toStdString() << " at " << offset;
        }
    }
}

// Over AT-SPI a range's extents are asked as one rectangle: each line of the stack display
// lies on its own row (a line's extents that reach into the next row join the two lines in a
// screen reader's review), and a range that ends far past the text is answered from the text.
TEST_F(QtBackend, EachLineOfADisplayLiesOnItsOwnRow) {
    Window& w = open();
    auto* display = platform.control(w, 401);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(display)->textInterface();
    ASSERT_NE(t, nullptr);
    Watchdog watchdog(std::chrono::seconds(30));
    for (const char* stack : {"9.\n-0.95892427\n-3.\n", "20.\n-1.00000000e+003\n", "5.\n"}) {
        SCOPED_TRACE(stack);
        w.setText(401, stack);
        const int n = t->characterCount();
        QRect all;
        int start = 0;
        int end = 0;
        for (int offset = 0; offset < n; offset = end) {
            watchdog.doing(std::string("a line of ") + stack);
            t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            ASSERT_GT(end, start);
            const QRect row = t->characterRect(start);
            const QRect line = rangeExtents(t, start, end);
            EXPECT_EQ(line.top(), row.top()) << "line at " << start;
            EXPECT_EQ(line.height(), row.height()) << "one row tall: line at " << start;
            if (end < n) {
                EXPECT_LT(line.bottom(), t->characterRect(end).top()) << "clear of the next line: " << start;
            }
            all |= line;
        }
        watchdog.doing(std::string("the whole of ") + stack);
        EXPECT_EQ(rangeExtents(t, 0, 2147483647), all);
        EXPECT_EQ(rangeExtents(t, 0, -1), all);
        EXPECT_EQ(rangeExtents(t, -5, n), all);
        EXPECT_TRUE(rangeExtents(t, n, 2147483647).isNull());
        watchdog.doing(std::string("offsets past the end of ") + stack);
        for (int offset = n; offset < n + 2000000; ++offset) {
            ASSERT_TRUE(t->characterRect(offset).isNull()) << offset;
        }
    }
}

// The stack display's caret stands at the end of stack #0's line, the value every operation
// takes: a screen reader's "current line" reads it whole (at the end of the whole text it reads
// a blank), and a flat review starts there.
TEST_F(QtBackend, TheStackDisplaysCaretIsOnStackZerosLine) {
    Window& w = open();
    auto* display = static_cast<StaticText*>(platform.control(w, 401));
    display->setFocusPolicy(Qt::TabFocus);
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(display)->textInterface();
    ASSERT_NE(t, nullptr);
    struct Case {
        const char* stack;
        int caret;
        const char* line;
    };
    const Case kCases[] = {
        {"9.\n-0.95892427\n-3.\n", 2,  "9.\n"         },
        {"-0.95892427\n-3.\n",     11, "-0.95892427\n"},
        {"1.2e+003\n",             8,  "1.2e+003\n"   },
        {"",                       0,  ""             },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stack);
        w.setText(401, c.stack);
        EXPECT_EQ(t->cursorPosition(), c.caret);
        int start = -1;
        int end = -1;
        EXPECT_EQ(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end), c.line);
    }
}

// A control named only by what it shows keeps being named by what it shows: a unit label
// switched from km to mi is read "m:ss per mi". A name of its own stays.
TEST_F(QtBackend, ANameThatRepeatsTheTextFollowsTheText) {
    Window& w = open();
    struct Case {
        const char* control;
        ControlId id;
        const char* name;
        const char* later;
        const char* heard;
    };
    const Case kCases[] = {
        {"a unit label",        403, "Age",   "m:ss per mi", "m:ss per mi"},
        {"a push button",       9,   "Swap",  "Turn",        "Turn"       },
        {"a radio button",      101, "Miles", "Mi",          "Mi"         },
        {"a label named apart", 403, "Units", "mi per hour", "Units"      },
        {"a display",           401, "Stack", "5.\n",        "Stack"      },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.control);
        w.setAccessibleName(c.id, c.name);
        w.setText(c.id, c.later);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(w, c.id));
        EXPECT_EQ(a->text(QAccessible::Name), c.heard);
    }
}

// Symbols a screen reader spells out are read as words; what is shown stays as it is.
TEST_F(QtBackend, SymbolsAreReadAsWords) {
    Window& w = open();
    struct Case {
        const char* shown;
        const char* heard;
    };
    const Case kCases[] = {
        {"Heart-Rate Zones",                               "Heart Rate Zones"              },
        {"Can't push numbers smaller than (+/-) 1.0e-99.",
         "Can't push numbers smaller than plus or minus 1.0e-99."                          },
        {"+/- changes the sign",                           "plus or minus changes the sign"},
        {"-3. and 1.0e-99 - 2",                            "-3. and 1.0e-99 - 2"           },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.shown);
        // A label without a name of its own, a window's title and a message box's caption and text.
        w.setText(403, c.shown);
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(platform.control(w, 403));
        EXPECT_EQ(label->text(QAccessible::Name), c.heard);
        EXPECT_EQ(label->text(QAccessible::Value), c.shown);
        const DialogTemplate titledTemplate{
            "TITLED", c.shown, 0, 0, 70, 40, kCaption | kVisible, DialogFont::SansSerif8pt, kDisplayControls};
        Window& titled = open(titledTemplate);
        QWidget* frame = platform.control(titled, 27)->window();
        EXPECT_EQ(frame->windowTitle(), c.shown);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name), c.heard);
        titled.destroy();
        QString boxName;
        QString textName;
        QString textShown;
        platform.setMessageBoxPresenter([&](const BoxInfo&) {
            for (QWidget* top : QApplication::allWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top)) {
                    boxName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
                    auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    textName = QAccessible::queryAccessibleInterface(text)->text(QAccessible::Name);
                    textShown = text->text();
                }
            }
        });
        platform.messageBox(&w, c.shown, c.shown);
        EXPECT_EQ(boxName, c.heard);
        EXPECT_EQ(textName, c.heard);
        EXPECT_EQ(textShown, c.shown);
    }
}

// A line of a wrapped text ends where the text is wrapped on screen, at a word.
TEST_F(QtBackend, WrappedTextIsReadLineByLineAsDrawn) {
    Window& w = open();
    const QString text = "Resting heart rate, age and the zone";
    w.setText(403, text.toStdString());
    QAccessibleTextInterface* t =
        QAccessible::queryAccessibleInterface(platform.control(w, 403))->textInterface();
    ASSERT_NE(t, nullptr);
    QStringList lines;
    int start = 0;
    int end = 0;
    for (int offset = 0; offset < text.size(); offset = end) {
        const QString line = t->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        ASSERT_EQ(start, offset) << "lines follow each other";
        ASSERT_GT(end, start);
        lines.append(line);
        const int top = t->characterRect(start).top();
        for (int i = start; i < end; ++i) {
            EXPECT_EQ(t->characterRect(i).top(), top) << "one drawn row: " << line.toStdString();
        }
        if (end < text.size()) {
            EXPECT_GT(t->characterRect(end).top(), top) << "the next line is drawn lower";
            EXPECT_EQ(text[end - 1], QLatin1Char(' ')) << "wrapped at a word";
        }
    }
    EXPECT_GE(lines.size(), 3) << lines.join('|').toStdString();
    EXPECT_EQ(lines.join(QString()), text);
}

#ifdef ZORBEL_HAVE_ACCESSIBILITY_RECORDER

using platform::testing::AccessibilityRecorder;

TEST_F(QtBackend, EverySetTextOfAStaticIsAnnounced) {
    Window& w = open();
    w.setAccessibleName(401, "Stack");
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    QObject* stack = platform.control(w, 401);
    QObject* age = platform.control(w, 403);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        QObject* object;
        std::size_t textUpdates; // about that control
        std::size_t nameChanges; // Qt's own when the text changed, ours when it did not
    };
    const Case kCases[] = {
        {"named display: its new text",    401, "5.\n3.", stack,   1, 0},
        {"the same text is said again",    401, "5.\n3.", stack,   1, 0},
        {"unnamed static: text and name",  403, "Pulse",  age,     1, 1},
        {"unnamed, same text: still said", 403, "Pulse",  age,     1, 1},
        {"a button's caption: a new name", 9,   "Swop",   nullptr, 0, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = c.object ? c.object : platform.control(w, c.id);
        auto updates = heard.events(QAccessible::TextUpdated, about);
        ASSERT_EQ(updates.size(), c.textUpdates);
        if (!updates.empty()) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].value, QString::fromUtf8(c.text));
        }
        EXPECT_EQ(heard.events(QAccessible::NameChanged, about).size(), c.nameChanges);
    }
}

// A static text the focus can reach is a display, read as a text that cannot be edited (a
// screen reader then says its text where it says where the user is); the others are labels.
TEST_F(QtBackend, AStaticTheFocusReachesIsReadAsAText) {
    Window& w = open();
    platform.control(w, 401)->setFocusPolicy(Qt::TabFocus);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        QAccessible::Role role;
        bool readOnly, multiLine;
    };
    const Case kCases[] = {
        {"a display of lines", 401, "1.\n2.\n", QAccessible::EditableText, true,  true },
        {"a display of one",   401, "-3.",      QAccessible::EditableText, true,  false},
        {"a label",            403, "Age",      QAccessible::StaticText,   false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        w.setText(c.id, c.text);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(platform.control(w, c.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->state().readOnly, c.readOnly);
        EXPECT_FALSE(a->state().editable);
        EXPECT_EQ(a->state().multiLine, c.multiLine);
        ASSERT_NE(a->textInterface(), nullptr);
        EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), c.text);
    }
}

// A focused display tells only its own changes: a character typed into it as inserted there,
// not its whole text again when it is painted.
TEST_F(QtBackend, AFocusedDisplayTellsATypedCharacterOnce) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open();
    struct Case {
        const char* name;
        ControlId id;
    };
    const Case kCases[] = {
        {"a display of one line", 403},
        {"a display of lines",    401},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* display = static_cast<StaticText*>(platform.control(w, c.id));
        display->setFocusPolicy(Qt::TabFocus);
        display->setFocus(Qt::TabFocusReason);
        w.setText(c.id, "4");
        QTest::qWait(20);
        heard.clear();
        display->announceText("42", '2');
        display->repaint();
        QTest::qWait(20);
        const auto inserted = heard.events(QAccessible::TextInserted, display);
        ASSERT_EQ(inserted.size(), 1u);
        EXPECT_EQ(inserted[0].text, "2");
        EXPECT_TRUE(heard.events(QAccessible::TextRemoved, display).empty());
        EXPECT_TRUE(heard.events(QAccessible::TextUpdated, display).empty());
        const auto caret = heard.last(QAccessible::TextCaretMoved, display);
        ASSERT_TRUE(caret.has_value()) << "the caret moves with the text";
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(display);
        EXPECT_EQ(a->textInterface()->cursorPosition(), 2);
    }
}

// A push button that its template gives no caption shows a value: it is read as a text that
// cannot be edited, its text is its value (through a text interface from the start) and each
// change of it is said; buttons with a caption stay plain buttons, also when named otherwise.
TEST_F(QtBackend, DisplayButtonReadsOutItsTextAndItsChanges) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kDisplayWindow);
    w.setAccessibleName(27, "Display");
    w.setAccessibleName('5', "Five");
    // A screen reader may have asked for the display before its first value.
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    ASSERT_NE(early, nullptr);
    ASSERT_NE(early->textInterface(), nullptr);
    EXPECT_EQ(early->textInterface()->characterCount(), 0);
    struct Case {
        const char* name;
        ControlId id;
        const char* text;
        std::size_t changes; // text updates, and as many value changes
        QString accessibleName;
        QString value;
    };
    const Case kCases[] = {
        {"display: the new value",      27,  "5.000000", 1, "Display", "5.000000"},
        {"display: same value, silent", 27,  "5.000000", 0, "Display", "5.000000"},
        {"display: back to zero",       27,  "0",        1, "Display", "0"       },
        {"key named otherwise",         '5', "5",        0, "Five",    ""        },
        {"unnamed button: a caption",   1,   "Done",     0, "Done",    ""        },
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        w.setText(c.id, c.text);
        QObject* about = platform.control(w, c.id);
        const auto updates = heard.events(QAccessible::TextUpdated, about);
        const auto values = heard.events(QAccessible::ValueChanged, about);
        ASSERT_EQ(updates.size(), c.changes);
        ASSERT_EQ(values.size(), c.changes);
        if (c.changes > 0) {
            EXPECT_EQ(updates[0].text, QString::fromUtf8(c.text)) << "the text inserted is the new text";
            EXPECT_EQ(updates[0].name, c.accessibleName);
            EXPECT_EQ(values[0].value, QString::fromUtf8(c.text));
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(about);
        ASSERT_NE(a, nullptr);
        const bool isDisplay = c.id == 27;
        EXPECT_EQ(a->role(), isDisplay ? QAccessible::EditableText : QAccessible::Button);
        EXPECT_EQ(a->state().readOnly, isDisplay);
        EXPECT_FALSE(a->state().editable);
        EXPECT_EQ(a->text(QAccessible::Name), c.accessibleName);
        EXPECT_EQ(a->text(QAccessible::Value), c.value);
        EXPECT_EQ(w.text(c.id), c.text);
    }

    w.setToolTip(27, "Key: Esc");
    QAccessibleInterface* display = QAccessible::queryAccessibleInterface(platform.control(w, 27));
    EXPECT_EQ(display->text(QAccessible::Description), "Key: Esc") << "the tooltip is still the description";
    ASSERT_NE(display->textInterface(), nullptr);
    EXPECT_EQ(display->textInterface()->text(0, display->textInterface()->characterCount()), "0");
    ASSERT_NE(display->actionInterface(), nullptr);
    log.clear();
    display->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(log, (Log{"main cmd 27 control"})) << "pressing it is still a click";
}

// The tree a screen reader walks: a window is a frame, a dialog a dialog, the client under a
// menu bar is named as its window, a group box holds the controls inside it and a named group
// its members, the blank menu item is not offered, and a control named by its place keeps the
// name. What the program announces is a notification of a status bar, shown to no one.
TEST_F(QtBackend, AccessibleTreeGroupsAndAnnouncements) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    Window& w = open(kMenuWindow);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(platform.widget(w));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    QWidget* dec = platform.control(w, 75);
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(dec->parentWidget());
    EXPECT_EQ(client->text(QAccessible::Name), "Menus");
    EXPECT_EQ(client->parent(), top);
    QAccessibleInterface* mode = QAccessible::queryAccessibleInterface(platform.control(w, 74));
    ASSERT_EQ(mode->childCount(), 3);
    EXPECT_EQ(mode->child(0)->object(), dec);
    EXPECT_EQ(mode->child(1)->object(), platform.control(w, 77));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dec)->parent(), mode);

    w.setAccessibleGroup(9, 10, "To");
    QAccessibleInterface* miles = QAccessible::queryAccessibleInterface(platform.control(w, 101));
    ASSERT_NE(miles->parent(), nullptr);
    EXPECT_EQ(miles->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(miles->parent()->text(QAccessible::Name), "To");
    EXPECT_EQ(miles->parent()->childCount(), 2);
    EXPECT_EQ(miles->parent()->parent(), client);
    w.setAccessibleNameAt(16, "Dismiss");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.control(w, 2))->text(QAccessible::Name),
              "Dismiss");

    QAccessibleInterface* bar = nullptr;
    for (int i = 0; i < top->childCount(); ++i) {
        if (top->child(i)->role() == QAccessible::MenuBar) {
            bar = top->child(i);
        }
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->childCount(), 2) << "no blank item";
    EXPECT_EQ(bar->child(1)->text(QAccessible::Name), "Help");
    EXPECT_EQ(bar->child(0)->childCount(), 1) << "its menu";

    heard.clear();
    w.announce("5.000000");
    EXPECT_EQ(heard.spoken(), (std::vector<std::string>{"5.000000"}));

    Window& d = platform.openModal(kDialog, w, dialog, [](int) {});
    EXPECT_EQ(QAccessible::queryAccessibleInterface(platform.widget(d))->role(), QAccessible::Dialog);
    platform.endDialog(d, 1);
}

// Tab in the help window selects a link, which a screen reader does not say by itself: the
// link's text is said; Enter on it moves the caret where the page went and says that line.
TEST_F(QtBackend, HelpLinksSayTheirTextAndWhereEnterWent) {
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    platform.setHelpDirectory(ZORBEL_HELP_DIR);
    Window& w = open();
    platform.help(&w, "zorbel.hlp", HelpCommand::Index, 3);
    QTextBrowser* viewer = platform.helpViewer("zorbel.hlp");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    viewer->activateWindow();
    viewer->setFocus();
    heard.clear();
    QTest::keyClick(viewer, Qt::Key_Tab);
    QTest::keyClick(viewer, Qt::Key_Tab);
    EXPECT_EQ(heard.spoken(),
              (std::vector<std::string>{"Entering numbers, link", "The stack and its view, link"}))
        << "the first links of the page";
    heard.clear();
    QTest::keyClick(viewer, Qt::Key_Return);
    EXPECT_EQ(heard.spoken(), std::vector<std::string>{"Moved to The stack and its view"});
    QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(viewer)->textInterface();
    int start = 0;
    int end = 0;
    EXPECT_EQ(t->textAtOffset(t->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              "The stack and its view\n")
        << "the caret is where the page went";
    platform.help(&w, "zorbel.hlp", HelpCommand::Quit, 0);
}

TEST_F(QtBackend, MessageBoxIsAnnouncedAsAnAlert) {
    Window& w = open();
    AccessibilityRecorder heard;
    ASSERT_TRUE(heard.active());
    struct Case {
        const char* name;
        bool presenter;
    };
    const Case kCases[] = {
        {"answered by the presenter", true },
        {"a real box on screen",      false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        std::vector<AccessibilityRecorder::Event> alertsWhileUp;
        QTimer answer;
        if (c.presenter) {
            platform.setMessageBoxPresenter(
                [&](const BoxInfo&) { alertsWhileUp = heard.events(QAccessible::Alert); });
        } else {
            platform.setMessageBoxPresenter({});
            // Answers the box once it is up; a box that never comes ends nothing but this test.
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    alertsWhileUp = heard.events(QAccessible::Alert);
                    box->accept();
                }
            });
            answer.start(10);
        }
        platform.messageBox(&w, "Stack full.", "Quorvel Error");
        answer.stop();
        ASSERT_EQ(alertsWhileUp.size(), 1u) << "one alert, raised before the box is answered";
        EXPECT_EQ(alertsWhileUp[0].className, "QMessageBox");
        EXPECT_EQ(alertsWhileUp[0].name, "Quorvel Error");
        EXPECT_EQ(alertsWhileUp[0].value, "Stack full.");
        EXPECT_EQ(heard.events(QAccessible::Alert).size(), 1u);
    }
}

#else

TEST_F(QtBackend, AccessibilityEventsNeedQtsPlatformHeaders) {
    GTEST_SKIP() << "built without Qt's platform headers (qt6-base-private-dev): no event hook";
}

#endif

} // namespace
} // namespace platform::qt_tests
