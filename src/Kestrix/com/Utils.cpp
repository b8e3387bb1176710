/*
 * Helpers for the error log, small value files, diagnostic dumps, number text and cached artwork
 * bitmaps. The log is itself a value file: LogError() reads it back through ReadObjectFromFile(),
 * adds a record and stores it again with WriteObjectToFile(). File trouble goes to the diagnostics
 * and is not returned to the caller. The bitmap cache is the only state kept here between calls.
 */
#include "Utils.h"

#include "Amf3.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Diagnostics.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMetaProperty>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

QString Utils::GetVersion()
{
    return QStringLiteral(BREVANTA_VERSION_LABEL " (" BREVANTA_VERSION_NUMBER ")");
}

QString Utils::logDate(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    const QLocale c = QLocale::c();
    // The sign is chosen apart from the digits, because an offset of -30 minutes has 0 whole hours
    // and would lose it. -240 minutes gives "-0400".
    const int offsetMin = local.offsetFromUtc() / 60;
    const QString offset = QStringLiteral("%1%2%3")
                               .arg(offsetMin < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                               .arg(std::abs(offsetMin) / 60, 2, 10, QLatin1Char('0'))
                               .arg(std::abs(offsetMin) % 60, 2, 10, QLatin1Char('0'));
    return c.toString(local, QStringLiteral("ddd MMM d HH:mm:ss")) + QStringLiteral(" GMT") + offset + QLatin1Char(' ')
        + c.toString(local, QStringLiteral("yyyy"));
}

void Utils::LogError(const QString &message)
{
    const QString record = QLatin1Char('[') + logDate(Clock::now()) + QStringLiteral("] ") + message;
    const QVariant earlier = ReadObjectFromFile(ERROR_LOG_FILE);
    // The file holds the whole log as one string, so a record is added by rewriting all of it.
    // When the file gives no string, the log starts again with this record.
    const QString log
        = earlier.typeId() == QMetaType::QString ? earlier.toString() + QStringLiteral("\r\n") + record : record;
    const QString rule(17, QLatin1Char('-'));
    diag(rule);
    diag(record);
    diag(rule);
    WriteObjectToFile(log, ERROR_LOG_FILE);
}

void Utils::WriteObjectToFile(const QVariant &object, const QString &fileName)
{
    // Written aside and renamed, so a failed write never leaves half a file behind.
    QSaveFile file(Device::instance().storagePath(fileName));
    // The steps stop at the first failure. Without a successful commit() the file's earlier
    // content stays in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(Amf3::encode(object)) < 0 || !file.commit())
        diag(QStringLiteral("Utils: could not write %1: %2").arg(fileName, file.errorString()));
}

QVariant Utils::ReadObjectFromFile(const QString &fileName)
{
    QFile file(Device::instance().storagePath(fileName));
    // A missing file is a normal case and is not reported. A stored null also comes back as an
    // invalid QVariant, so callers cannot tell the two apart.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        diag(QStringLiteral("Utils: could not read %1: %2").arg(fileName, file.errorString()));
        return {};
    }
    const auto value = Amf3::decode(file.readAll());
    if (!value) {
        diag(QStringLiteral("Utils: %1 holds no readable value").arg(fileName));
        return {};
    }
    return *value;
}

// Calls itself for nested maps and lists, indenting by two spaces a level; each entry ends with a
// newline, which Tr() trims off at the end.
QString Utils::describe(const QVariant &object, int indent)
{
    const QString pad(indent * 2, QLatin1Char(' '));
    QString out;
    if (object.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = object.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out += pad + it.key() + QStringLiteral(":\n") + describe(it.value(), indent + 1);
    } else if (object.typeId() == QMetaType::QVariantList || object.typeId() == QMetaType::QStringList) {
        const QVariantList list = object.toList();
        for (qsizetype i = 0; i < list.size(); ++i)
            out += pad + QStringLiteral("[%1]:\n").arg(i) + describe(list[i], indent + 1);
    } else if (QObject *obj = object.value<QObject *>()) {
        const QMetaObject *mo = obj->metaObject();
        out += pad + QString::fromLatin1(mo->className()) + QLatin1Char('\n');
        // Starting at propertyOffset() leaves out inherited properties such as objectName.
        // Property values are printed as plain text and not followed, so objects that point at
        // each other cannot cause endless recursion.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            out += pad + QStringLiteral("  ") + QString::fromLatin1(mo->property(i).name()) + QStringLiteral(" = ")
                + mo->property(i).read(obj).toString() + QLatin1Char('\n');
    } else {
        out += pad + object.toString() + QLatin1Char('\n');
    }
    return out;
}

void Utils::Tr(const QVariant &object, const QString &label)
{
    diag(QString(20, QLatin1Char('=')) + label + QString(22, QLatin1Char('=')));
    diag(describe(object).trimmed());
    diag(QString(49, QLatin1Char('=')));
}

// Groups the digits before the point in threes and pads a single decimal to two: "1234567.5"
// becomes "1,234,567.50". Text without a point gets no decimals.
QString Utils::AddCommas(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        grouped += whole[i];
        const qsizetype following = whole.size() - 1 - i;
        // A comma goes in where a multiple of three characters is left. The digit test keeps it
        // from following a sign: "-123456" gives "-123,456".
        if (whole[i].isDigit() && following > 0 && following % 3 == 0)
            grouped += QLatin1Char(',');
    }
    if (point < 0)
        return grouped;
    QString fraction = text.mid(point + 1);
    if (fraction.size() == 1)
        fraction += QLatin1Char('0');
    return grouped + QLatin1Char('.') + fraction;
}

namespace {
// One pass of a box blur of `radius` pixels, horizontally then vertically.
void boxBlur(QImage &img, int radius)
{
    if (radius <= 0 || img.isNull())
        return;
    // Each pass needs a separate target, since writing into the source would feed blurred pixels
    // into the next averages.
    QImage tmp(img.size(), img.format());
    auto pass = [radius](const QImage &src, QImage &dst, bool horizontal) {
        const int w = src.width(), h = src.height();
        const int len = horizontal ? w : h, lines = horizontal ? h : w;
        for (int line = 0; line < lines; ++line) {
            for (int i = 0; i < len; ++i) {
                int sum[4] = {0, 0, 0, 0}, n = 0;
                // The window is cut at the edges and n counts what is left: with radius 2 the
                // first pixel averages 3 pixels, an inner one 5.
                for (int k = std::max(0, i - radius); k <= std::min(len - 1, i + radius); ++k) {
                    const QRgb p = horizontal ? src.pixel(k, line) : src.pixel(line, k);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), sum[3] += qAlpha(p);
                    ++n;
                }
                const QRgb out = qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n);
                horizontal ? dst.setPixel(i, line, out) : dst.setPixel(line, i, out);
            }
        }
    };
    pass(img, tmp, true);
    pass(tmp, img, false);
}
} // namespace

// The class alone is the cache key. A later call with another size, scale or blur gets the first
// bitmap unless force is set, which draws it again and replaces the entry.
QImage Utils::GetFXGBitmapData(std::type_index art, const std::function<std::unique_ptr<VectorArt>()> &make,
    double width, double height, double scale, double blur, bool force)
{
    static QHash<std::type_index, QImage> cache;
    auto it = cache.find(art);
    if (it == cache.end() || force) {
        QImage bitmap(int(width * scale), int(height * scale), QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::transparent);
        {
            // The painter must be gone before the blur reads and writes the bitmap, hence the
            // inner block.
            QPainter painter(&bitmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            make()->paint(painter);
        }
        // The radius counts bitmap pixels and is not multiplied by scale; a blur of 1.2 is rounded
        // up to 2.
        if (blur > 0)
            boxBlur(bitmap, int(std::ceil(blur)));
        it = cache.insert(art, bitmap);
    }
    return it.value();
}
