#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

class ConfigModel;

// Stateless helpers shared across the app: platform tests, date formatting, the signing of
// data-service addresses and the value cipher.
class CommonFunctions
{
public:
    // "IOS", "BB", "ANDROID" or "", from the runtime's platform-and-version text.
    static QString getOS();
    // iOS with a major version of 7 or more (the whole number after "OS ": 10.3 reads 10).
    static bool isMinIOS7();
    // Height of the status bar that the header bar must leave free: 0, 20 or 40.
    static int getStatusBarPadding();
    static bool getIsAtLeastICS();

    // Classic pattern letters: YYYY, YY, MMMM, MMM, MM, DD, D, L (hour 1-12), NN, A (AM/PM);
    // other characters are copied. Device-local time, English month names.
    static QString DateFormat(const QDateTime &date, const QString &pattern);
    // "Sep 5, 2013, 3:07 PM EDT": hour 1-12 and the device zone's own abbreviation at that date.
    static QString DateFormatBetter(const QDateTime &date);

    // The address with "id" and "hash" appended: the SHA-1 of the "quorvel" login's password,
    // the UTC hour stamp ("2013-09-05 09") and the part of the address after its first ".gov"
    // (path and query for an address without ".gov"). Unchanged without that login.
    static QString applyAuthToServiceURL(const ConfigModel &config, const QString &url);

    // The value as Base64 text of its Blowfish cipher text (2-byte big-endian length, UTF-8,
    // PKCS#5 padding) under the key text; "" for an empty value or key, null on failure.
    static QString encryptValue(const QString &value, const QString &key);
    // The reverse of encryptValue; "" for an empty value or key, null on failure.
    static QString decryptValue(const QString &value, const QString &key);
    // The cipher key bytes of a key text: its Base64 decoding, standard alphabet, read leniently
    // and always the same way: characters outside the alphabet are skipped, the "=" fill may be
    // missing, and the bits of a last incomplete byte are dropped. A 10-character key text thus
    // gives 7 key bytes ("QnJldmFudG" -> "Brevant").
    static QByteArray cipherKeyBytes(const QString &keyText);

    // The number's text with a leading "0" when it has one character (7 -> "07").
    static QString padZero(int number);
    // Writes "<label> - time: <clock time in ms>".
    static void logTime(const QString &label);
};
