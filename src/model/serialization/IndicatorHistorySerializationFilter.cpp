#include "IndicatorHistorySerializationFilter.h"

#include <string_view>

namespace {

// Whether an answer, once stored as text, is one JSON object as Qt's JSON parser reads it (the
// history processor reads the stored text with that parser), checked without building the
// document: the history is kept as text, and a document tree of every answer would cost the
// download several times its own time. Storing it as text drops a byte-order mark at its start
// and gives every byte that is no UTF-8 character the replacement character, so inside texts
// any byte above 127 reads. Qt's parser is more lenient than RFC 8259 in three places, and so
// is this check: control characters inside texts, a backslash before any character but "u",
// and numbers such as "1." or ".5". Objects and lists nest at most 1,024 deep.
class JsonSyntax
{
public:
    explicit JsonSyntax(const QByteArray &text)
        : p(text.constData())
        , end(text.constData() + text.size())
    {
    }

    bool isObject()
    {
        if (end - p >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF')
            p += 3; // the byte-order mark
        skipBlanks();
        if (p == end || *p != '{' || !value(0))
            return false;
        skipBlanks();
        return p == end;
    }

private:
    static constexpr int MAX_DEPTH = 1024;

    void skipBlanks()
    {
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
    }
    bool take(char c)
    {
        skipBlanks();
        if (p == end || *p != c)
            return false;
        ++p;
        return true;
    }
    // `depth`: the objects and lists around the value.
    bool value(int depth)
    {
        skipBlanks();
        if (p == end)
            return false;
        switch (*p) {
        case '{':
            return depth < MAX_DEPTH && members(depth + 1);
        case '[':
            return depth < MAX_DEPTH && elements(depth + 1);
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }
    bool members(int depth)
    {
        ++p;
        if (take('}'))
            return true;
        do {
            skipBlanks();
            const char *const key = p;
            if (p == end || *p != '"' || !string())
                return false;
            const bool isData = depth == 1 && std::string_view(key, p - key) == "\"data\"";
            if (!take(':'))
                return false;
            skipBlanks();
            if (isData) // a null "data" holds no rows either; of a repeated name the last one counts
                hasData = p == end || *p != 'n';
            if (!value(depth))
                return false;
        } while (take(','));
        return take('}');
    }
    bool elements(int depth)
    {
        ++p;
        if (take(']'))
            return true;
        do {
            if (!value(depth))
                return false;
        } while (take(','));
        return take(']');
    }
    bool word(const char *text)
    {
        for (; *text; ++text, ++p)
            if (p == end || *p != *text)
                return false;
        return true;
    }
    int digits()
    {
        const char *start = p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p;
        return int(p - start);
    }
    bool number()
    {
        if (p != end && *p == '-')
            ++p;
        int mantissa = 0;
        if (p != end && *p == '0') {
            ++p;
            mantissa = 1;
        } else {
            mantissa = digits();
        }
        if (p != end && *p == '.') {
            ++p;
            mantissa += digits();
        }
        if (mantissa == 0)
            return false;
        if (p != end && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != end && (*p == '+' || *p == '-'))
                ++p;
            return digits() > 0;
        }
        return true;
    }
    static bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    bool string()
    {
        ++p;
        while (p != end) {
            const char c = *p;
            if (c == '"') {
                ++p;
                return true;
            }
            ++p;
            if (c != '\\')
                continue;
            if (p == end)
                return false;
            if (*p == 'u')
                for (int i = 0; i < 4; ++i)
                    if (++p == end || !isHex(*p))
                        return false;
            ++p;
        }
        return false;
    }

    const char *p;
    const char *const end;

public:
    // Whether the object read has a member "data" that is not null, the rows of every history
    // document.
    bool hasData = false;
};

} // namespace

HttpRequest::ResultReader IndicatorHistorySerializationFilter::resultReader()
{
    return [](const QByteArray &body, QString &error) {
        // An object without "data", or with a null one (an error answer, say), is no history: it
        // would replace a stored chart with none.
        JsonSyntax syntax(body);
        if (!syntax.isObject() || !syntax.hasData) {
            error = QStringLiteral("the answer is not a history document");
            return QVariant();
        }
        return QVariant(QString::fromUtf8(body));
    };
}
