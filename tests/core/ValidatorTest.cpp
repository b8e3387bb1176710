/*
 * Feeds sample inputs to Validator::validate and compares the verdicts with the expected ones.
 * Tables of value, type and verdict go through check(), which reports a failing row and goes on to
 * the next. Calls that need a third argument, the default type or a built string stand outside the
 * tables.
 */
#include "utils/Validator.h"

#include <gtest/gtest.h>

namespace {
struct Case
{
    const char *value;
    const char *type;
    bool passes;
};

void check(std::initializer_list<Case> cases)
{
    const Validator validator;
    for (const Case &c : cases)
        EXPECT_EQ(validator.validate(QString::fromLatin1(c.value), QString::fromLatin1(c.type)), c.passes)
            << c.type << " '" << c.value << "'";
}
} // namespace

TEST(Validator, EmptyOrSingleBlankFailsForEveryType)
{
    const Validator validator;
    // The third argument equals the value here, so "match" fails because the input is blank, not
    // because the two differ.
    for (const char *type :
        {"email", "password", "match", "text", "number", "postcode", "creditcard", "phoneNumber", "other"}) {
        EXPECT_FALSE(validator.validate("", type, "")) << type;
        EXPECT_FALSE(validator.validate(" ", type, " ")) << type;
    }
}

TEST(Validator, Email)
{
    // One blank is dropped but not two: the address with a blank at both ends fails, although
    // either blank alone passes.
    check({
        {"ann@example.com", "email", true},
        {" ann@example.com", "email", true},
        {"ann@example.com ", "email", true},
        {"an n@example.com", "email", true}, // the one blank is dropped wherever it stands
        {" ann@example.com ", "email", false},
        {"ANN.B+tag@Mail-1.Example.ORG", "email", true},
        {"ann@example.c", "email", false},
        {"ann@example.museum", "email", true},
        {"ann@example.email", "email", true},
        {"ann@localhost", "email", false},
        {"ann@@example.com", "email", false},
        {"ann@example.com\nx", "email", false},
    });
    const Validator validator;
    EXPECT_TRUE(validator.validate("ann@example.com")); // the default type
    // A last label of 63 letters still passes and one of 64 fails; at the other end, the single
    // letter of "example.c" is too short.
    EXPECT_TRUE(validator.validate(QStringLiteral("ann@example.") + QString(63, QLatin1Char('a'))));
    EXPECT_FALSE(validator.validate(QStringLiteral("ann@example.") + QString(64, QLatin1Char('a'))));
}

TEST(Validator, TextPasswordAndMatch)
{
    check({{"x", "text", true}, {"secret", "password", true}, {"x", "unknown", false}});
    const Validator validator;
    EXPECT_FALSE(validator.validate("abc", "match"));
    EXPECT_FALSE(validator.validate("abc", "match", ""));
    EXPECT_TRUE(validator.validate("abc", "match", "abc"));
    EXPECT_TRUE(validator.validate("a bc", "match", "abc"));
    EXPECT_FALSE(validator.validate("abc", "match", "a bc")); // the match text is compared as given
}

TEST(Validator, NumbersAndPhoneNumbers)
{
    // "301 5550100" counts as ten digits once its blank is dropped, while hyphens make a phone
    // number fail.
    check({
        {"0123", "number", true},
        {"12a", "number", false},
        {"-1", "number", false},
        {"123456789", "phoneNumber", false},
        {"1234567890", "phoneNumber", true},
        {"123456789012345", "phoneNumber", true},
        {"1234567890123456", "phoneNumber", false},
        {"301-555-0100", "phoneNumber", false},
        {"301 5550100", "phoneNumber", true},
    });
}

TEST(Validator, Postcodes)
{
    // Five digits are needed but not enough: 98004 passes and 98104 fails.
    check({
        {"2023", "postcode", false},
        {"202330", "postcode", false},
        {"20233", "postcode", true},
        {"98004", "postcode", true},
        {"98104", "postcode", false},
        {"97201", "postcode", false},
        {"99501", "postcode", false},
        {"11111", "postcode", false},
        {"00000", "postcode", false},
        {"2023a", "postcode", false},
        {"099999", "postcode", false},
    });
}

TEST(Validator, CreditCards)
{
    // The Luhn sum doubles every second digit from the right: 4111111111111111 gives 8 + 7 * 2 + 8
    // = 30, a multiple of ten, and a last digit of 2 gives 31. The 18-digit number begins with the
    // same 16 digits, so its length is what fails it.
    check({
        {"4111111111111111", "creditcard", true}, {"4111 1111-1111 1111", "creditcard", true},
        {"4111111111111112", "creditcard", false},
        {"411111111111", "creditcard", false}, // 12 digits fail before the sum
        {"4222222222222", "creditcard", true}, // 13 digits
        {"41111111111111119", "creditcard", true}, // 17 digits: judged on the first 16
        {"41111111111111129", "creditcard", false}, {"411111111111111111", "creditcard", false}, // 18 digits
    });
}
