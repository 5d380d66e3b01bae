/*
 * Pins the exact text that floatText and intText give for sample numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/number_text.h"

namespace pb {
namespace {

TEST(NumberText, FloatsInGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 12345678 has eight digits, so it is rounded to seven and takes an exponent, while 9999999
    // still fits. Small values switch to an exponent between 0.0001 and 0.00001, and negative zero
    // loses its sign.
    const Case cases[] = {
        {0, "0"},
        {0.5f, "0.5"},
        {250.5f, "250.5"},
        {100, "100"},
        {11.111111f, "11.11111"},
        {1e7f, "1E+07"},
        {12345678, "1.234568E+07"},
        {-3.25f, "-3.25"},
        {9999999, "9999999"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-10f, "1.5E-10"},
        {-0.0f, "0"},
        {0.1f, "0.1"},
        {1.0f / 3, "0.3333333"},
    };
    for (const Case& c : cases) EXPECT_EQ(floatText(c.value), c.text) << "for " << c.value;
}

TEST(NumberText, IntsInDecimal) {
    EXPECT_EQ(intText(0), "0");
    EXPECT_EQ(intText(-42), "-42");
    EXPECT_EQ(intText(2147483647), "2147483647");
}

}  // namespace
}  // namespace pb
