/*
 * Checks a typed text by the rule that its type names. validate removes the first blank, refuses
 * what is then empty and picks the rule, so the helpers get a text that is not empty. An unknown
 * type fails.
 */
#include "Validator.h"

#include <QRegularExpression>

namespace {
// Compares with '0' to '9' because QChar::isDigit would also accept the digits of other scripts.
// An empty text passes, so callers have to rule it out.
bool asciiDigitsOnly(const QString &value)
{
    for (QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

bool Validator::validate(const QString &value, const QString &type, const QString &match) const
{
    QString v = value;
    const qsizetype blank = v.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        v.remove(blank, 1); // only the first blank
    if (v.isEmpty())
        return false;

    if (type == TYPE_EMAIL) {
        // The pattern lists capitals only, so the case option is what lets small letters through.
        static const QRegularExpression pattern(EMAIL_PATTERN, QRegularExpression::CaseInsensitiveOption);
        return pattern.match(v).hasMatch();
    }
    if (type == TYPE_PASSWORD || type == TYPE_TEXT)
        return true;
    if (type == TYPE_MATCH)
        return !match.isEmpty() && v == match;
    if (type == TYPE_NUMBER)
        return asciiDigitsOnly(v);
    if (type == TYPE_PHONE_NUMBER)
        return asciiDigitsOnly(v) && v.size() >= 10 && v.size() <= 15;
    if (type == TYPE_POSTCODE)
        return isPostcode(v);
    if (type == TYPE_CREDITCARD)
        return passesLuhn(v);
    return false;
}

bool Validator::isPostcode(const QString &value)
{
    // Reserved and unassigned ranges, looked for anywhere in the text.
    static const QRegularExpression excluded(QStringLiteral("00000|11111|99999|98[1-9][0-9]{2}|97[0-9]{3}|99[0-9]{3}"));
    if (excluded.match(value).hasMatch())
        return false;
    return value.size() == 5 && asciiDigitsOnly(value);
}

bool Validator::passesLuhn(const QString &value)
{
    QString digits;
    for (QChar c : value)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.size() < 13 || digits.size() > 17)
        return false;
    if (digits.size() == 17)
        digits.truncate(16);

    // Holds the digit sum of twice the index: 7 doubles to 14, and 1 + 4 = 5.
    static constexpr int doubled[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int sum = 0;
    // Positions count from the right, and every second digit is doubled. A 4 followed by fifteen
    // 1s gives 8 + 14 + 8 = 30, which passes.
    for (qsizetype i = digits.size() - 1, position = 1; i >= 0; --i, ++position) {
        const int d = digits[i].unicode() - '0';
        sum += position % 2 == 1 ? d : doubled[d];
    }
    return sum % 10 == 0;
}
