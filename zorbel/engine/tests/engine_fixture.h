// An engine on a fresh recording view, with helpers to set up stacks and press key sequences.
#pragma once

#include "zorbel/engine/calc.h"
#include "zorbel/engine/testing/recording_calc_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace zorbel::testing {

using Texts = std::vector<std::string>;
using Values = std::vector<double>;

// One key pressed on a stack set up directly.
struct KeyCase {
    const char* name;
    int key;
    Values before; // bottom first
    int sp;
    Values after;
    Texts boxes;
    int meflag = 0;
};

class EngineTest : public ::testing::Test {
  protected:
    // Presses each key in turn; the recorded boxes are those of the whole sequence.
    void Keys(std::initializer_list<int> keys) {
        view.BeginEvent();
        for (int k : keys)
            Press(calc, view, k);
    }
    // Types the characters of text as keys ('e' is the exponent key, '-' the sign key).
    void Type(const std::string& text) {
        view.BeginEvent();
        for (char c : text)
            Press(calc, view,
                  c == '-' ? static_cast<unsigned char>(TCalc::KeySign) : static_cast<unsigned char>(c));
    }
    void Key(int k) { Keys({k}); }

    // Puts values on the stack directly, bottom first, and sets the view offset (and the bar).
    void SetStack(std::vector<double> values, int sp = 0) {
        calc.ndx = static_cast<std::int16_t>(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            calc.ds[i] = values[i];
        calc.sp = static_cast<std::int16_t>(sp);
        view.scroll = sp;
    }
    std::vector<double> Stack() const { return std::vector<double>(calc.ds, calc.ds + calc.ndx); }

    // Texts of the boxes shown since the last Keys/Type/Key call.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const Box& b : view.boxes)
            texts.push_back(b.text);
        return texts;
    }
    std::vector<std::string> BoxCaptions() const {
        std::vector<std::string> captions;
        for (const Box& b : view.boxes)
            captions.push_back(b.caption);
        return captions;
    }

    // Presses c.key on c.before (view offset c.sp) while "42" is typed but not pushed, then
    // checks the stack and the boxes, and that the key took neither the entry nor the offset.
    void CheckKey(const KeyCase& c) {
        SetStack(c.before, c.sp);
        calc.Clear();
        Type("42");
        Key(c.key);
        std::vector<double> got = Stack();
        ASSERT_EQ(got.size(), c.after.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.after[i]) << "index " << i;
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_EQ(calc.sp, c.sp);
        EXPECT_STREQ(calc.Number, "42");
        EXPECT_TRUE(view.stackRefreshed);
    }

    RecordingCalcView view;
    TCalc calc{view};
};

} // namespace zorbel::testing
