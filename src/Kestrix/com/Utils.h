#pragma once

#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <typeindex>

class QPainter;

// Vector artwork that draws itself at scale 1; bitmaps of it are cached per class.
class VectorArt
{
public:
    virtual ~VectorArt() = default;
    virtual void paint(QPainter &painter) const = 0;
};

class Utils
{
public:
    // Version label + " (" + version number + ")", both supplied by the build.
    static QString GetVersion();

    // Appends one dated record to "errorLogFile.txt" in the storage directory.
    static void LogError(const QString &message);
    static constexpr QLatin1String ERROR_LOG_FILE {"errorLogFile.txt"};

    // One AMF 3 value per file in the storage directory.
    static void WriteObjectToFile(const QVariant &object, const QString &fileName);
    // Null when the file is missing or holds nothing readable.
    static QVariant ReadObjectFromFile(const QString &fileName);

    // Dumps an object's nested structure as three diagnostic lines.
    static void Tr(const QVariant &object, const QString &label = QString());

    static QString AddCommas(const QString &text);

    // A bitmap of the artwork class Art, drawn once per class and cached for the run.
    template <class Art>
    static QImage GetFXGBitmapData(double width, double height, double scale = 1, double blur = 0, bool force = false)
    {
        return GetFXGBitmapData(
            typeid(Art), [] { return std::unique_ptr<VectorArt>(new Art); }, width, height, scale, blur, force);
    }
    static QImage GetFXGBitmapData(std::type_index art, const std::function<std::unique_ptr<VectorArt>()> &make,
        double width, double height, double scale, double blur, bool force);

    // The log record's date form: "Thu Sep 5 10:00:00 GMT-0400 2013" (device-local time).
    static QString logDate(const QDateTime &time);
    // A nested listing of a value (maps, lists, QObjects' properties).
    static QString describe(const QVariant &object, int indent = 0);
};
