#include "HistoryDocumentReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <cmath>

namespace {
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// Row positions are whole numbers; anything that is no number finds nothing.
qint32 position(double d)
{
    if (!std::isfinite(d) || d <= -1 || d >= double(std::numeric_limits<int>::max()))
        return -1;
    return qint32(d); // toward zero
}

QString numberText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

const QString &trueText()
{
    static const QString text = QStringLiteral("true");
    return text;
}
const QString &falseText()
{
    static const QString text = QStringLiteral("false");
    return text;
}

// ---- Qt's JSON reader ----

// A member or list element as the text the lookup lists hold; null for null and absent.
QString asText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? trueText() : falseText();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

QStringList texts(const QJsonArray &array)
{
    QStringList list;
    list.reserve(array.size());
    for (const QJsonValue &v : array)
        list.append(asText(v));
    return list;
}

// "units" and "timePeriods": an array, a single text, or else one absent element.
QStringList textList(const QJsonValue &value)
{
    if (value.isArray())
        return texts(value.toArray());
    return QStringList {value.isString() ? value.toString() : QString()};
}

// "adjusted" and "geoLevels": an array, or else one element holding the value.
QStringList valueList(const QJsonValue &value)
{
    return value.isArray() ? texts(value.toArray()) : QStringList {asText(value)};
}

qint32 positionOf(const QJsonValue &value)
{
    if (value.isDouble())
        return position(value.toDouble());
    if (value.isString())
        return position(HistoryDocumentReader::numberFromText(value.toString()));
    return -1;
}

double valueOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return HistoryDocumentReader::numberFromText(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return 0;
    default:
        return NOT_A_NUMBER;
    }
}

// ---- The one-pass reader ----

constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The digits of -?(0|[1-9][0-9]*)(.[0-9]+)? from `at`; `next` is left after them.
struct Decimal
{
    bool valid = false;
    bool negative = false;
    bool fraction = false;
    quint64 mantissa = 0; // all digits, point left out (exact while digits <= 19)
    int digits = 0; // of the mantissa, the whole part's single 0 not counted
    int fractionDigits = 0;
    const char16_t *next = nullptr;
};

inline bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

inline Decimal decimal(const char16_t *at, const char16_t *end)
{
    Decimal d;
    if (at < end && *at == u'-') {
        d.negative = true;
        ++at;
    }
    if (at >= end || !isDigit(*at))
        return d;
    if (*at == u'0') {
        ++at;
    } else {
        while (at < end && isDigit(*at)) {
            d.mantissa = d.mantissa * 10 + (*at - u'0');
            ++d.digits;
            ++at;
        }
    }
    if (at < end && *at == u'.') {
        ++at;
        if (at >= end || !isDigit(*at))
            return d;
        d.fraction = true;
        while (at < end && isDigit(*at)) {
            d.mantissa = d.mantissa * 10 + (*at - u'0');
            ++d.digits;
            ++d.fractionDigits;
            ++at;
        }
    }
    d.valid = d.digits <= 19;
    d.next = at;
    return d;
}

// A quotient of two exact doubles is rounded once: the nearest double to the decimal, which
// is what a correct conversion of the text gives. Exact while the mantissa has at most 15
// digits and the power of ten at most 22.
inline bool exactQuotient(const Decimal &d, double &out)
{
    if (d.digits > 15 || d.fractionDigits > 22)
        return false;
    out = double(d.mantissa) / POWERS_OF_TEN[d.fractionDigits];
    if (d.negative)
        out = -out;
    return true;
}

// A JSON number as Qt reads it: a whole number as a 64-bit integer turned into a double, any
// other as a correctly rounded double; a zero has no sign ("-0" and "-0.0" are 0). Anything
// this cannot read exactly (an exponent, many digits) is left to Qt.
inline bool jsonNumber(const Decimal &d, double &out)
{
    if (!d.valid)
        return false;
    if (!d.fraction) {
        if (d.digits > 18)
            return false;
        const qint64 whole = qint64(d.mantissa);
        out = double(d.negative ? -whole : whole);
        return true;
    }
    if (!exactQuotient(d, out))
        return false;
    if (out == 0)
        out = 0;
    return true;
}

class QuickReader
{
public:
    explicit QuickReader(const QString &text)
        : m_p(reinterpret_cast<const char16_t *>(text.utf16()))
        , m_end(m_p + text.size())
    {
    }

    HistoryDocumentReader::Outcome read(HistoryDocument &out);

private:
    // A member of the document's header as far as the lookup lists need it.
    struct Member
    {
        enum Kind { Absent, Null, Bool, Number, String, Array, Object };
        Kind kind = Absent;
        QString text; // of a text, a number or a Boolean
        QStringList elements; // of an array
        bool nestedElements = false; // an array element that is an array or an object
    };
    // The members of one object that may be the document (the whole one, or the "data"
    // object of the wrapped shape).
    struct Level
    {
        enum Data { NoData, NullData, ArrayData, ObjectData, OtherData };
        Member units, timePeriods, adjusted, geoLevels;
        Member labelAdjusted, labelNotAdjusted;
        int labelCount = 0; // members of "datTypeLabels" when it is an object
        Data data = NoData;
    };

    void ws()
    {
        while (m_p < m_end && (*m_p == u' ' || *m_p == u'\n' || *m_p == u'\r' || *m_p == u'\t'))
            ++m_p;
    }
    bool at(char16_t c) const { return m_p < m_end && *m_p == c; }
    // Skips the character when it is there.
    bool take(char16_t c)
    {
        if (!at(c))
            return false;
        ++m_p;
        return true;
    }

    // At '[' or '{': every element through `element` (called at its first character), with
    // the separators and blanks between them and the nesting counted.
    template <class Element> bool elements(char16_t close, Element element);
    // At '{': every member through `member`, given its name and called at its value.
    template <class MemberValue> bool members(MemberValue member);
    // `inner` only for the whole document: where a "data" object goes.
    bool level(Level &level, Level *inner, HistoryDocument &out);
    bool labels(Level &level);
    bool member(Member &member);
    bool rows(std::vector<HistoryDocument::Row> &rows);
    bool commonRow(HistoryDocument::Row &row);
    bool row(HistoryDocument::Row &row);
    bool rowElement(int index, double &number);
    bool string(QString *out);
    bool number(double &out);
    bool textNumber(double &out);
    bool literal(const char16_t *word, int length);
    bool skipValue();

    const char16_t *m_p;
    const char16_t *m_end;
    int m_depth = 0;
};

constexpr int MAX_DEPTH = 100; // deeper documents are left to Qt

template <class Element> bool QuickReader::elements(char16_t close, Element element)
{
    if (++m_depth > MAX_DEPTH)
        return false;
    ++m_p;
    ws();
    if (!take(close)) {
        do {
            ws();
            if (m_p >= m_end || !element())
                return false;
            ws();
        } while (take(u','));
        if (!take(close))
            return false;
    }
    --m_depth;
    return true;
}

template <class MemberValue> bool QuickReader::members(MemberValue member)
{
    return elements(u'}', [&] {
        QString key;
        if (!at(u'"') || !string(&key))
            return false;
        ws();
        if (!take(u':'))
            return false;
        ws();
        return m_p < m_end && member(key);
    });
}

bool QuickReader::literal(const char16_t *word, int length)
{
    if (m_end - m_p < length)
        return false;
    for (int i = 0; i < length; ++i)
        if (m_p[i] != word[i])
            return false;
    m_p += length;
    return true;
}

// At '"': the text up to the closing quote, with its escapes read; `out` may be null.
bool QuickReader::string(QString *out)
{
    ++m_p;
    const char16_t *start = m_p;
    while (m_p < m_end) {
        const char16_t c = *m_p;
        if (c == u'"') {
            if (out)
                *out = QString(reinterpret_cast<const QChar *>(start), m_p - start);
            ++m_p;
            return true;
        }
        if (c == u'\\' || c < 0x20 || (c >= 0xD800 && c <= 0xDFFF))
            break;
        ++m_p;
    }
    QString text = out ? QString(reinterpret_cast<const QChar *>(start), m_p - start) : QString();
    while (m_p < m_end) {
        const char16_t c = *m_p;
        if (c == u'"') {
            ++m_p;
            if (out)
                *out = text;
            return true;
        }
        if (c < 0x20)
            return false;
        if (c >= 0xD800 && c <= 0xDFFF) {
            // Only a pair in the right order is a character.
            if (c > 0xDBFF || m_end - m_p < 2 || m_p[1] < 0xDC00 || m_p[1] > 0xDFFF)
                return false;
            if (out)
                text.append(QChar(c)).append(QChar(m_p[1]));
            m_p += 2;
            continue;
        }
        if (c != u'\\') {
            if (out)
                text.append(QChar(c));
            ++m_p;
            continue;
        }
        if (m_end - m_p < 2)
            return false;
        char16_t unescaped = 0;
        switch (m_p[1]) {
        case u'"':
            unescaped = u'"';
            break;
        case u'\\':
            unescaped = u'\\';
            break;
        case u'/':
            unescaped = u'/';
            break;
        case u'b':
            unescaped = u'\b';
            break;
        case u'f':
            unescaped = u'\f';
            break;
        case u'n':
            unescaped = u'\n';
            break;
        case u'r':
            unescaped = u'\r';
            break;
        case u't':
            unescaped = u'\t';
            break;
        case u'u': {
            if (m_end - m_p < 6)
                return false;
            for (int i = 2; i < 6; ++i) {
                const char16_t h = m_p[i];
                const int v = isDigit(h)       ? h - u'0'
                    : (h >= u'a' && h <= u'f') ? h - u'a' + 10
                    : (h >= u'A' && h <= u'F') ? h - u'A' + 10
                                               : -1;
                if (v < 0)
                    return false;
                unescaped = char16_t(unescaped * 16 + v);
            }
            // Escaped control characters and halves of pairs are left to Qt.
            if (unescaped < 0x20 || (unescaped >= 0xD800 && unescaped <= 0xDFFF))
                return false;
            m_p += 4;
            break;
        }
        default:
            return false;
        }
        if (out)
            text.append(QChar(unescaped));
        m_p += 2;
    }
    return false;
}

// A JSON number, as Qt reads it.
bool QuickReader::number(double &out)
{
    const Decimal d = decimal(m_p, m_end);
    if (!jsonNumber(d, out))
        return false;
    m_p = d.next;
    return true;
}

// At '"' of a value: the text as a number the way rows read it.
bool QuickReader::textNumber(double &out)
{
    const char16_t *start = m_p + 1;
    const Decimal d = decimal(start, m_end);
    if (d.next && d.next < m_end && *d.next == u'"' && exactQuotient(d, out)) {
        m_p = d.next + 1;
        return true;
    }
    if (at(u'"') && m_end - m_p >= 2 && m_p[1] == u'"') {
        m_p += 2;
        out = 0; // the empty text
        return true;
    }
    QString text;
    if (!string(&text))
        return false;
    out = HistoryDocumentReader::numberFromText(text);
    return true;
}

bool QuickReader::skipValue()
{
    if (m_p >= m_end)
        return false;
    switch (*m_p) {
    case u'"':
        return string(nullptr);
    case u't':
        return literal(u"true", 4);
    case u'f':
        return literal(u"false", 5);
    case u'n':
        return literal(u"null", 4);
    case u'[':
        return elements(u']', [this] { return skipValue(); });
    case u'{':
        return members([this](const QString &) { return skipValue(); });
    default: {
        double ignored;
        return number(ignored);
    }
    }
}

// A header member's value: scalars as their texts, arrays of scalars as the texts of their
// elements; anything inside is validated.
bool QuickReader::member(Member &member)
{
    if (m_p >= m_end)
        return false;
    switch (*m_p) {
    case u'"':
        member.kind = Member::String;
        return string(&member.text);
    case u't':
        member.kind = Member::Bool;
        member.text = trueText();
        return literal(u"true", 4);
    case u'f':
        member.kind = Member::Bool;
        member.text = falseText();
        return literal(u"false", 5);
    case u'n':
        member.kind = Member::Null;
        return literal(u"null", 4);
    case u'{':
        member.kind = Member::Object;
        return skipValue();
    case u'[':
        member.kind = Member::Array;
        return elements(u']', [&] {
            if (at(u'[') || at(u'{')) {
                member.nestedElements = true;
                return skipValue();
            }
            Member element;
            if (!this->member(element))
                return false;
            member.elements.append(element.text);
            return true;
        });
    default: {
        double value;
        if (!number(value))
            return false;
        member.kind = Member::Number;
        member.text = numberText(value);
        return true;
    }
    }
}

// "datTypeLabels": an object's member count and the two captions; any other value counts as
// an empty object, as Qt's reader takes it.
bool QuickReader::labels(Level &level)
{
    if (!at(u'{'))
        return skipValue();
    QStringList keys;
    const bool read = members([&](const QString &key) {
        if (keys.contains(key))
            return false; // a member given twice is left to Qt
        keys.append(key);
        Member *caption = key == QLatin1String("adjusted") ? &level.labelAdjusted
            : key == QLatin1String("notAdjusted")          ? &level.labelNotAdjusted
                                                           : nullptr;
        if (!caption)
            return skipValue();
        return !at(u'[') && !at(u'{') && member(*caption); // an array's or object's text would be its JSON
    });
    level.labelCount = int(keys.size());
    return read;
}

// At '{' of the whole document or of the wrapped shape's "data" object.
bool QuickReader::level(Level &level, Level *inner, HistoryDocument &out)
{
    enum Seen { DATA = 1, LABELS = 2, UNITS = 4, PERIODS = 8, ADJUSTED = 16, GEO = 32 };
    int seen = 0;
    const auto once = [&seen](int key) {
        if (seen & key)
            return false; // a member given twice is left to Qt
        seen |= key;
        return true;
    };
    return members([&](const QString &key) {
        if (key == QLatin1String("data")) {
            if (!once(DATA))
                return false;
            if (at(u'[')) {
                level.data = Level::ArrayData;
                return rows(out.rows);
            }
            if (inner && at(u'{')) {
                level.data = Level::ObjectData;
                return this->level(*inner, nullptr, out);
            }
            if (at(u'n')) {
                level.data = Level::NullData;
                return literal(u"null", 4);
            }
            level.data = Level::OtherData;
            return skipValue();
        }
        if (key == QLatin1String("datTypeLabels"))
            return once(LABELS) && labels(level);
        if (key == QLatin1String("units"))
            return once(UNITS) && member(level.units);
        if (key == QLatin1String("timePeriods"))
            return once(PERIODS) && member(level.timePeriods);
        if (key == QLatin1String("adjusted"))
            return once(ADJUSTED) && member(level.adjusted);
        if (key == QLatin1String("geoLevels"))
            return once(GEO) && member(level.geoLevels);
        return skipValue();
    });
}

// At '[' of the rows.
bool QuickReader::rows(std::vector<HistoryDocument::Row> &rows)
{
    // Room for as many rows as the rest of the text can hold ("[0,0,0,0,0]," is 12 characters),
    // so that the array never moves: pages that no row reaches are never touched.
    rows.clear();
    rows.reserve(size_t(m_end - m_p) / 12);
    return elements(u']', [&] {
        HistoryDocument::Row &r = rows.emplace_back();
        if (at(u'['))
            return commonRow(r) || row(r);
        return skipValue(); // no row: no point
    });
}

// At '[' of a row as the services write them, four whole positions and a value without
// blanks ([0,12,1,3,"1234.5"]), read straight; false, and nothing read, for any other row.
bool QuickReader::commonRow(HistoryDocument::Row &row)
{
    const char16_t *p = m_p + 1;
    qint32 positions[4];
    for (qint32 &position : positions) {
        if (p >= m_end || !isDigit(*p))
            return false;
        position = *p++ - u'0';
        if (position == 0) {
            if (p < m_end && isDigit(*p))
                return false; // a leading zero
        } else {
            for (int digits = 1; p < m_end && isDigit(*p); ++p) {
                if (++digits > 9)
                    return false;
                position = position * 10 + (*p - u'0');
            }
        }
        if (p >= m_end || *p != u',')
            return false;
        ++p;
    }
    double value;
    if (p < m_end && *p == u'"') {
        const Decimal d = decimal(p + 1, m_end);
        if (!d.next || d.next >= m_end || *d.next != u'"' || !exactQuotient(d, value))
            return false;
        p = d.next + 1;
    } else {
        const Decimal d = decimal(p, m_end);
        if (!jsonNumber(d, value))
            return false;
        p = d.next;
    }
    if (p >= m_end || *p != u']')
        return false;
    m_p = p + 1;
    row.value = value;
    row.unit = positions[0];
    row.timePeriod = positions[1];
    row.adjusted = positions[2];
    row.geoLevel = positions[3];
    return true;
}

// One element of a row: a number, a numeric text, a literal, or anything else (NaN).
bool QuickReader::rowElement(int index, double &number)
{
    const char16_t c = *m_p;
    if (c == u'"')
        return textNumber(number);
    if (c == u'-' || isDigit(c))
        return this->number(number);
    const bool value = index == 4;
    if (c == u't') {
        number = value ? 1 : NOT_A_NUMBER;
        return literal(u"true", 4);
    }
    if (c == u'f') {
        number = value ? 0 : NOT_A_NUMBER;
        return literal(u"false", 5);
    }
    if (c == u'n') {
        number = value ? 0 : NOT_A_NUMBER;
        return literal(u"null", 4);
    }
    number = NOT_A_NUMBER;
    return skipValue();
}

// At '[' of a row: its first five elements, the rest validated.
bool QuickReader::row(HistoryDocument::Row &row)
{
    double numbers[5];
    int count = 0;
    if (!elements(u']', [&] {
            const int index = count++;
            return index < 5 ? rowElement(index, numbers[index]) : skipValue();
        }))
        return false;
    if (count >= 5) {
        row.unit = position(numbers[0]);
        row.timePeriod = position(numbers[1]);
        row.adjusted = position(numbers[2]);
        row.geoLevel = position(numbers[3]);
        row.value = numbers[4];
    }
    return true;
}

HistoryDocumentReader::Outcome QuickReader::read(HistoryDocument &out)
{
    using Outcome = HistoryDocumentReader::Outcome;
    ws();
    if (!at(u'{'))
        return Outcome::LeftToQt; // not an object, or not JSON: Qt's reader decides
    Level top, inner;
    if (!level(top, &inner, out))
        return Outcome::LeftToQt;
    ws();
    if (m_p != m_end)
        return Outcome::LeftToQt;
    if (top.data == Level::NoData || top.data == Level::NullData)
        return Outcome::Unusable;
    // Flat: the members stand beside the rows. Wrapped: the "data" object is the document, and
    // its rows are its own "data" array (none when that is no array). Any other "data": an
    // empty document.
    const Level empty;
    const Level &doc = top.data == Level::ArrayData ? top : top.data == Level::ObjectData ? inner : empty;
    // The lists as Qt's reader gives them (see readWithQtJson).
    const auto list = [](const Member &m, bool textsOnly, QStringList &into) {
        if (m.kind == Member::Array) {
            if (m.nestedElements)
                return false; // an element's text would be its JSON
            into = m.elements;
        } else if (textsOnly) {
            into = QStringList {m.kind == Member::String ? m.text : QString()};
        } else {
            if (m.kind == Member::Object)
                return false;
            into = QStringList {m.text};
        }
        return true;
    };
    if (!list(doc.units, true, out.units) || !list(doc.timePeriods, true, out.timePeriods)
        || !list(doc.adjusted, false, out.adjusted) || !list(doc.geoLevels, false, out.geoLevels))
        return Outcome::LeftToQt;
    if (doc.labelCount > 0)
        out.captions = HistoryDocument::Captions {doc.labelAdjusted.text, doc.labelNotAdjusted.text};
    return Outcome::Read;
}
} // namespace

double HistoryDocumentReader::numberFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : NOT_A_NUMBER;
}

HistoryDocumentReader::Outcome HistoryDocumentReader::readQuickly(const QString &history, HistoryDocument &into)
{
    into = HistoryDocument();
    return QuickReader(history).read(into);
}

std::optional<HistoryDocument> HistoryDocumentReader::read(const QString &history)
{
    if (history.isEmpty())
        return std::nullopt;
    HistoryDocument doc;
    switch (readQuickly(history, doc)) {
    case Outcome::Read:
        return doc;
    case Outcome::Unusable:
        return std::nullopt;
    case Outcome::LeftToQt:
        break;
    }
    return readWithQtJson(history);
}

std::optional<HistoryDocument> HistoryDocumentReader::readWithQtJson(const QString &history)
{
    if (history.isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(history.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return std::nullopt;
    const QJsonObject top = json.object();
    const QJsonValue data = top.value(QLatin1String("data"));
    if (data.isUndefined() || data.isNull())
        return std::nullopt;
    const QJsonObject doc = data.isArray() ? top : data.toObject(); // flat or wrapped

    HistoryDocument out;
    const QJsonObject labels = doc.value(QLatin1String("datTypeLabels")).toObject();
    if (!labels.isEmpty())
        out.captions = HistoryDocument::Captions {
            asText(labels.value(QLatin1String("adjusted"))), asText(labels.value(QLatin1String("notAdjusted")))};
    out.units = textList(doc.value(QLatin1String("units")));
    out.timePeriods = textList(doc.value(QLatin1String("timePeriods")));
    out.adjusted = valueList(doc.value(QLatin1String("adjusted")));
    out.geoLevels = valueList(doc.value(QLatin1String("geoLevels")));
    const QJsonArray rows = doc.value(QLatin1String("data")).toArray();
    out.rows.reserve(size_t(rows.size()));
    for (const QJsonValue &value : rows) {
        HistoryDocument::Row row;
        const QJsonArray r = value.toArray();
        if (value.isArray() && r.size() >= 5) {
            row.unit = positionOf(r.at(0));
            row.timePeriod = positionOf(r.at(1));
            row.adjusted = positionOf(r.at(2));
            row.geoLevel = positionOf(r.at(3));
            row.value = valueOf(r.at(4));
        }
        out.rows.push_back(row);
    }
    return out;
}
