// Every text the calculator shows in a message box, in one place.
#pragma once

namespace zorbel::msg {

inline constexpr const char* kErrorCaption = "Quorvel Error";
inline constexpr const char* kMathCaption = "Calculator Math Error Trap";

// Entry editing.
inline constexpr const char* kNoHexInput = "No hex input allowed.";
inline constexpr const char* kNoHexModeInput = "No hex mode input allowed.";
inline constexpr const char* kTooManyDigits = "Can't add character.\nToo Many Digits.";
inline constexpr const char* kExponentTooBig = "Can't add character\ne -value too big.";
inline constexpr const char* kNumberLong = "Number long.\nDeleting some digits.\nRe-enter.";

// Stack movement.
inline constexpr const char* kPushOutOfRange = "Number out of range.\nMust be < +1.0e274 and\n > -1.0e274";
inline constexpr const char* kPushStackFull = "Stack is full.\nCan't push another number.";
inline constexpr const char* kPushTooSmall =
    "Can't push numbers smaller than (+/-) 1.0e-99.\nWould cause overflow problems\nwith other operations.";
inline constexpr const char* kPopGoToSci = "Go to SCI mode.\nNumber very large!";
inline constexpr const char* kPopCantSave = "Number out of range.\nCan't Save on Pop!";
inline constexpr const char* kPopNothing = "Can't.\nNothing is on \nthe stack to pop.";
inline constexpr const char* kPopOutOfRange = "Number out of range\nfor small edit box.";
inline constexpr const char* kSwapShort = "Stack too short to swap";
inline constexpr const char* kRotShort = "Stack too short to rot";
inline constexpr const char* kDupeFull = "Stack is full.\nCan't Dupe.";
inline constexpr const char* kDupeShort = "Stack too short to dupe";

// Arithmetic.
inline constexpr const char* kAddShort = "Stack too short to add";
inline constexpr const char* kSubtractShort = "Stack too short to subtract!";
inline constexpr const char* kMultiplyShort = "Stack too short to multiply";
inline constexpr const char* kDivideShort = "Stack too short to div";
inline constexpr const char* kOperandOutOfRange = "One of the 2 numbers is\nout of range";
inline constexpr const char* kResultOverflows = "Result overflows.  Leaving as is.";
inline constexpr const char* kDivideByZero = "Can't divide by 0.\nLeaving as is.";
inline constexpr const char* kDivisorSmall = "Divisor very small!\nWould cause overflow.\nLeaving as is.";
inline constexpr const char* kQuotientOutOfRange = "Result out of range.\nLeaving as is.";

// Functions.
inline constexpr const char* kOutOfRange = "Leaving as is.\nOut of Range";
inline constexpr const char* kOutOfRangeDot = "Leaving as is.\nOut of Range.";
inline constexpr const char* kNotPositive = "Value at stack #0 must be\npositive numbers";
inline constexpr const char* kNegativeRoot = "Can't take a negative root!";
inline constexpr const char* kNotUnit = "Value at stack #0 must be\nbetween 1 and -1";
inline constexpr const char* kRecipZero = "Leaving as is.\nCan't divide by 0.";
inline constexpr const char* kNotEnough = "Not enough numbers on stack.";
inline constexpr const char* kStackFull = "Stack full";

// Statistics.
inline constexpr const char* kSumOverflow = "Sum:would cause internal overflow.";
inline constexpr const char* kMeanOverflow = "Mean:would cause internal overflow.";
inline constexpr const char* kStdevShort = "Stack too short!";
inline constexpr const char* kStdevSumRange = "Numbers out of range inside Stdev.\nLeaving as is";
inline constexpr const char* kStdevInternal = "Stdev: internal computations\nout of range.";

// Display modes.
inline constexpr const char* kGoingToSci = "Going to SCI mode.\nToo many digits.";
inline constexpr const char* kNoHexDisplay = "No Hex input allowed.";

// The math-error hook, by kind 1 to 5.
inline constexpr const char* kMathDomain = "Would cause domain error.\nLeaving number unchanged.";
inline constexpr const char* kMathSingularity = "Would cause singularity.\nLeaving number unchanged.";
inline constexpr const char* kMathOverflow = "Would overflow.\nLeaving number unchanged.";
inline constexpr const char* kMathUnderflow = "Would underflow.\nLeaving number unchanged.";
inline constexpr const char* kMathDigitLoss = "Would cause digit loss.\nLeaving number unchanged.";

// Every text above, captions first: what the resource dump and the translations list. A text
// added above goes here too.
inline constexpr const char* kAllTexts[] = {
    kErrorCaption,  kMathCaption,    kNoHexInput,         kNoHexModeInput,
    kTooManyDigits, kExponentTooBig, kNumberLong,         kPushOutOfRange,
    kPushStackFull, kPushTooSmall,   kPopGoToSci,         kPopCantSave,
    kPopNothing,    kPopOutOfRange,  kSwapShort,          kRotShort,
    kDupeFull,      kDupeShort,      kAddShort,           kSubtractShort,
    kMultiplyShort, kDivideShort,    kOperandOutOfRange,  kResultOverflows,
    kDivideByZero,  kDivisorSmall,   kQuotientOutOfRange, kOutOfRange,
    kOutOfRangeDot, kNotPositive,    kNegativeRoot,       kNotUnit,
    kRecipZero,     kNotEnough,      kStackFull,          kSumOverflow,
    kMeanOverflow,  kStdevShort,     kStdevSumRange,      kStdevInternal,
    kGoingToSci,    kNoHexDisplay,   kMathDomain,         kMathSingularity,
    kMathOverflow,  kMathUnderflow,  kMathDigitLoss,
};

} // namespace zorbel::msg
