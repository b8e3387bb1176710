#include "CommonFunctions.h"

#include "model/ConfigModel.h"
#include "model/types/ServiceSource.h"
#include "platform/BlowfishCipher.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"

#include <QCryptographicHash>
#include <QLocale>

namespace {

constexpr qsizetype MaxValueBytes = 0xFFFF; // the length prefix has two bytes

// The part of an address that its signature covers.
QString signedPart(const QString &url)
{
    const qsizetype gov = url.indexOf(QLatin1String(".gov"));
    if (gov >= 0) {
        const QString rest = url.mid(gov + 4);
        const qsizetype second = rest.indexOf(QLatin1String(".gov"));
        return second >= 0 ? rest.left(second) : rest;
    }
    // No ".gov" host (a loopback deployment): path and query, as a ".gov" host gives them.
    const qsizetype scheme = url.indexOf(QLatin1String("://"));
    const qsizetype hostStart = scheme >= 0 ? scheme + 3 : 0;
    qsizetype cut = -1;
    for (const QChar c : {u'/', u'?', u'#'}) {
        const qsizetype at = url.indexOf(c, hostStart);
        if (at >= 0 && (cut < 0 || at < cut))
            cut = at;
    }
    return cut < 0 ? QString() : url.mid(cut);
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

QString CommonFunctions::getOS()
{
    const QString platform = Device::instance().platformVersion();
    if (platform.contains(QLatin1String("IOS")))
        return QStringLiteral("IOS");
    if (platform.contains(QLatin1String("QNX")))
        return QStringLiteral("BB");
    if (platform.contains(QLatin1String("AND")))
        return QStringLiteral("ANDROID");
    return QStringLiteral("");
}

bool CommonFunctions::isMinIOS7()
{
    if (getOS() != QLatin1String("IOS"))
        return false;
    const QString os = Device::instance().osText();
    const qsizetype at = os.indexOf(QLatin1String("OS "));
    if (at < 0)
        return false;
    qsizetype end = at + 3;
    while (end < os.size() && os.at(end).isDigit())
        ++end;
    bool ok = false;
    const int major = os.mid(at + 3, end - at - 3).toInt(&ok);
    return ok && major >= 7;
}

int CommonFunctions::getStatusBarPadding()
{
    if (!isMinIOS7())
        return 0;
    return Device::instance().screenDpi() >= 320 ? 40 : 20;
}

bool CommonFunctions::getIsAtLeastICS()
{
    QString os = Device::instance().osText();
    const qsizetype prefix = os.indexOf(QLatin1String("Linux "));
    if (prefix >= 0)
        os.remove(prefix, 6);
    const qsizetype dash = os.indexOf(u'-');
    if (dash >= 0)
        os.truncate(dash);
    return os.startsWith(u'3');
}

QString CommonFunctions::DateFormat(const QDateTime &date, const QString &pattern)
{
    if (!date.isValid())
        return QStringLiteral("");
    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const auto token = [&](QLatin1String letters) {
            if (!QStringView(pattern).mid(i).startsWith(letters))
                return false;
            i += letters.size();
            return true;
        };
        if (token(QLatin1String("YYYY")))
            out += QString::number(d.year()).rightJustified(4, u'0');
        else if (token(QLatin1String("YY")))
            out += twoDigits(d.year() % 100);
        else if (token(QLatin1String("MMMM")))
            out += english.monthName(d.month(), QLocale::LongFormat);
        else if (token(QLatin1String("MMM")))
            out += english.monthName(d.month(), QLocale::ShortFormat);
        else if (token(QLatin1String("MM")))
            out += twoDigits(d.month());
        else if (token(QLatin1String("DD")))
            out += twoDigits(d.day());
        else if (token(QLatin1String("D")))
            out += QString::number(d.day());
        else if (token(QLatin1String("L")))
            out += QString::number(t.hour() % 12 == 0 ? 12 : t.hour() % 12);
        else if (token(QLatin1String("NN")))
            out += twoDigits(t.minute());
        else if (token(QLatin1String("A")))
            out += t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
        else
            out += pattern.at(i++);
    }
    return out;
}

QString CommonFunctions::DateFormatBetter(const QDateTime &date)
{
    const QDateTime local = date.toLocalTime();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(local, QStringLiteral("MMM d, yyyy, h:mm AP")) + u' ' + local.timeZoneAbbreviation();
}

QString CommonFunctions::applyAuthToServiceURL(const ConfigModel &config, const QString &url)
{
    const auto login = config.getLoginBySource(ServiceSource::QUORVEL);
    if (!login)
        return url;
    const QDateTime now = Clock::now().toUTC();
    const QString stamp = QString::number(now.date().year()) + u'-' + padZero(now.date().month()) + u'-'
        + padZero(now.date().day()) + u' ' + padZero(now.time().hour());
    const QByteArray input = (login->password + stamp + signedPart(url)).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex());
    return url + (url.contains(u'?') ? u'&' : u'?') + QStringLiteral("id=") + login->username + QStringLiteral("&hash=")
        + hash;
}

QString CommonFunctions::padZero(int number)
{
    const QString text = QString::number(number);
    return text.size() == 1 ? u'0' + text : text;
}

void CommonFunctions::logTime(const QString &label)
{
    diag(label + QStringLiteral(" - time: ") + QString::number(Clock::currentMSecsSinceEpoch()));
}

QByteArray CommonFunctions::cipherKeyBytes(const QString &keyText)
{
    return QByteArray::fromBase64(keyText.toLatin1());
}

QString CommonFunctions::encryptValue(const QString &value, const QString &key)
{
    if (value.isEmpty() || key.isEmpty())
        return QStringLiteral("");
    const QByteArray utf8 = value.toUtf8();
    std::optional<QByteArray> cipherText;
    if (utf8.size() <= MaxValueBytes) {
        QByteArray plain;
        plain.reserve(utf8.size() + 2);
        plain.append(char((utf8.size() >> 8) & 0xFF));
        plain.append(char(utf8.size() & 0xFF));
        plain.append(utf8);
        cipherText = BlowfishCipher::encrypt(cipherKeyBytes(key), plain);
    }
    if (!cipherText) {
        diag(QStringLiteral("An encryption error occured."));
        return QString();
    }
    return QString::fromLatin1(cipherText->toBase64());
}

QString CommonFunctions::decryptValue(const QString &value, const QString &key)
{
    if (value.isEmpty() || key.isEmpty())
        return QStringLiteral("");
    const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    std::optional<QByteArray> plain;
    if (decoded && !decoded.decoded.isEmpty() && decoded.decoded.size() % 8 == 0)
        plain = BlowfishCipher::decrypt(cipherKeyBytes(key), decoded.decoded);
    if (plain && plain->size() >= 2) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(plain->constData());
        const qsizetype length = (qsizetype(bytes[0]) << 8) | bytes[1];
        if (length <= plain->size() - 2)
            return QString::fromUtf8(plain->constData() + 2, length);
    }
    diag(QStringLiteral("A decryption error occured."));
    return QString();
}
