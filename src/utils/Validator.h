#pragma once

#include <QLatin1String>
#include <QString>

// Typed checks of what the user types. Holds no state; the context makes one per user.
class Validator
{
public:
    static constexpr QLatin1String TYPE_EMAIL {"email"};
    static constexpr QLatin1String TYPE_PASSWORD {"password"};
    static constexpr QLatin1String TYPE_MATCH {"match"};
    static constexpr QLatin1String TYPE_TEXT {"text"};
    static constexpr QLatin1String TYPE_NUMBER {"number"};
    static constexpr QLatin1String TYPE_POSTCODE {"postcode"};
    static constexpr QLatin1String TYPE_CREDITCARD {"creditcard"};
    static constexpr QLatin1String TYPE_PHONE_NUMBER {"phoneNumber"};

    // Top-level labels of 2 to 63 letters: ".museum" and ".email" are real domains.
    static constexpr QLatin1String EMAIL_PATTERN {"^[A-Z0-9._%+-]+@(?:[A-Z0-9-]+\\.)+[A-Z]{2,63}$"};

    // True when the value, less its first blank, passes the check of its type.
    bool validate(const QString &value, const QString &type = TYPE_EMAIL, const QString &match = QString()) const;

private:
    static bool isPostcode(const QString &value);
    static bool passesLuhn(const QString &value);
};
