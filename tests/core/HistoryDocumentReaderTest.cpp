/*
 * Feeds JSON texts to the reader through `readQuickly`, `read` and `readWithQtJson`, and fails
 * where the resulting documents differ. No expected document is written down: the one from
 * `readWithQtJson` is the yardstick, and a case states at most the outcome of the quick attempt.
 * Most texts go through `check`, which hands the documents to `expectSame` for a comparison field
 * by field. The inputs run from hand-written tables through generated decimals to sample files on
 * disk. The tests share no state, so they can run alone and in any order.
 */
#include "utils/HistoryDocumentReader.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstring>
#include <gtest/gtest.h>

// The one-pass reader gives what Qt's JSON reader gives, bit for bit: the documents it reads
// itself, and those it leaves to Qt.
namespace {
using Outcome = HistoryDocumentReader::Outcome;

// Used only for failure messages. A null text prints bare and an empty one as a pair of quotes, so
// a list of both gives <null> "" and the mismatch can be seen.
std::string texts(const QStringList &list)
{
    std::string out;
    for (const QString &t : list) {
        if (t.isNull())
            out += "<null>";
        else
            out.append(1, '"').append(t.toStdString()).append(1, '"');
        out += ' ';
    }
    return out;
}

// Texts compared with their null-ness (an absent text is not an empty one).
bool same(const QString &a, const QString &b)
{
    // QString's == takes a null text and an empty one as equal, hence the separate test of isNull.
    return a.isNull() == b.isNull() && a == b;
}
bool same(const QStringList &a, const QStringList &b)
{
    // The sizes must agree before the loop, which indexes b with a's positions.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i]))
            return false;
    return true;
}

// A failed ASSERT leaves only this function, not the test that called it, so the remaining cases
// still run.
void expectSame(const std::optional<HistoryDocument> &quick, const std::optional<HistoryDocument> &qt)
{
    // Guards the dereferences below: past this line both documents are there or both are absent,
    // and two absent ones count as equal.
    ASSERT_EQ(quick.has_value(), qt.has_value());
    if (!qt)
        return;
    ASSERT_EQ(quick->captions.has_value(), qt->captions.has_value());
    if (qt->captions) {
        EXPECT_TRUE(same(quick->captions->adjusted, qt->captions->adjusted));
        EXPECT_TRUE(same(quick->captions->notAdjusted, qt->captions->notAdjusted));
    }
    EXPECT_TRUE(same(quick->units, qt->units)) << texts(quick->units) << "| " << texts(qt->units);
    EXPECT_TRUE(same(quick->timePeriods, qt->timePeriods))
        << texts(quick->timePeriods) << "| " << texts(qt->timePeriods);
    EXPECT_TRUE(same(quick->adjusted, qt->adjusted)) << texts(quick->adjusted) << "| " << texts(qt->adjusted);
    EXPECT_TRUE(same(quick->geoLevels, qt->geoLevels)) << texts(quick->geoLevels) << "| " << texts(qt->geoLevels);
    // Ends the comparison on different row counts, as the loop would otherwise read past the end
    // of the shorter vector.
    ASSERT_EQ(quick->rows.size(), qt->rows.size());
    for (size_t i = 0; i < qt->rows.size(); ++i) {
        const HistoryDocument::Row &a = quick->rows[i], &b = qt->rows[i];
        EXPECT_EQ(a.unit, b.unit) << "row " << i;
        EXPECT_EQ(a.timePeriod, b.timePeriod) << "row " << i;
        EXPECT_EQ(a.adjusted, b.adjusted) << "row " << i;
        EXPECT_EQ(a.geoLevel, b.geoLevel) << "row " << i;
        // Compares the bytes because == would let -0.0 pass for 0.0 and would fail a NaN against
        // itself.
        EXPECT_EQ(std::memcmp(&a.value, &b.value, sizeof a.value), 0)
            << "row " << i << ": " << a.value << " against " << b.value;
    }
}

struct Case
{
    const char *text;
    Outcome quickly; // what the one-pass reader does with it
};

// The public `read` is compared with Qt's result whatever the outcome. The document filled by
// `readQuickly` is compared only after Outcome::Read; with any other outcome its content is not
// looked at.
void check(const QString &text, Outcome expected)
{
    HistoryDocument doc;
    const Outcome outcome = HistoryDocumentReader::readQuickly(text, doc);
    EXPECT_EQ(int(outcome), int(expected));
    expectSame(HistoryDocumentReader::read(text), HistoryDocumentReader::readWithQtJson(text));
    if (outcome == Outcome::Read)
        expectSame(doc, HistoryDocumentReader::readWithQtJson(text));
}
} // namespace

TEST(HistoryDocumentReader, DocumentsOfEveryShapeReadAsQtReadsThem)
{
    const Case cases[] = {
        // The two shapes, members in any order, blanks anywhere.
        {R"({"units":["K","PCT"],"timePeriods":["Jan2013","Feb2013"],"adjusted":["yes","no"],
            "geoLevels":["United States","South"],"datTypeLabels":{"adjusted":"SA","notAdjusted":"NSA"},
            "data":[[0,0,0,0,12.5],[1,1,1,1,"3.25"],[0,1,0,1,""]]})",
            Outcome::Read},
        {R"({"status":"OK","data":{"data":[[0,0,0,0,12.5]],"units":"K","geoLevels":["West"],"adjusted":"yes"}})",
            Outcome::Read},
        {"{\n\t\"data\" : [ [ 0 , 1 , 0 , 0 , \"7.5\" ] ] ,\r\n \"timePeriods\" : [ \"Q1 2013\" , \"Q2 2013\" ] }\n",
            Outcome::Read},
        // No usable document.
        {R"({"units":["K"]})", Outcome::Unusable},
        {R"({"data":null})", Outcome::Unusable},
        {"[1, 2]", Outcome::LeftToQt},
        {"not json", Outcome::LeftToQt},
        {R"({"data":[[0,0,0,0,1]]} x)", Outcome::LeftToQt},
        {R"({"data":[[0,0,0,0,1]])", Outcome::LeftToQt},
        {R"({"data":[[0,0,0,0,1],]})", Outcome::LeftToQt},
        {"   ", Outcome::LeftToQt},
        // A "data" that is no array: an empty document; the wrapped shape's own "data" no array: no rows.
        {R"({"data":5,"units":["K"]})", Outcome::Read},
        {R"({"data":"rows"})", Outcome::Read},
        {R"({"data":{"data":{"rows":[]},"units":["K"]}})", Outcome::Read},
        {R"({"data":{"units":["K"]}})", Outcome::Read},
        {R"({"data":[]})", Outcome::Read},
        // Single values and odd lists.
        {R"({"units":"K","timePeriods":2013,"adjusted":1,"geoLevels":"West","data":[]})", Outcome::Read},
        {R"({"units":7,"timePeriods":null,"adjusted":true,"geoLevels":null,"data":[]})", Outcome::Read},
        {R"({"units":["K",null,3.5,false],"adjusted":[1,0,"yes"],"data":[]})", Outcome::Read},
        {R"({"units":{"a":1},"data":[]})", Outcome::Read},
        {R"({"adjusted":{"a":1},"data":[]})", Outcome::LeftToQt}, // its text would be its JSON
        {R"({"geoLevels":[["West"]],"data":[]})", Outcome::LeftToQt},
        // Captions.
        {R"({"datTypeLabels":{},"data":[]})", Outcome::Read},
        {R"({"datTypeLabels":[],"data":[]})", Outcome::Read},
        {R"({"datTypeLabels":{"other":1},"data":[]})", Outcome::Read},
        {R"({"datTypeLabels":{"adjusted":5,"notAdjusted":null},"data":[]})", Outcome::Read},
        {R"({"datTypeLabels":{"adjusted":"A","adjusted":"B"},"data":[]})", Outcome::LeftToQt},
        {R"({"datTypeLabels":{"adjusted":["A"]},"data":[]})", Outcome::LeftToQt},
        // Members given twice are left to Qt where they matter.
        {R"({"data":[[0,0,0,0,1]],"data":[[0,0,0,0,2]]})", Outcome::LeftToQt},
        {R"({"units":["K"],"units":["M"],"data":[]})", Outcome::LeftToQt},
        {R"({"status":1,"status":2,"data":[]})", Outcome::Read},
        {R"({"data":[[0,0,0,0,1,{"x":1,"x":2}]]})", Outcome::Read},
        // Texts with escapes and characters beyond ASCII.
        {R"({"geoLevels":["Sa\u00efd \"Est\"\\\/\n\t\b\f\r","Café ☕","😀"],"data":[]})", Outcome::Read},
        {R"({"geoLevels":["\ud83d\ude00"],"data":[]})", Outcome::LeftToQt},
        {R"({"geoLevels":["\u0001"],"data":[]})", Outcome::LeftToQt},
        {R"({"geoLevels":["\x"],"data":[]})", Outcome::LeftToQt},
        {"{\"geoLevels\":[\"a\tb\"],\"data\":[]}", Outcome::LeftToQt}, // a raw control character
        {R"({"d\u0061ta":[[0,0,0,0,1]]})", Outcome::Read},
        // Rows of every kind.
        {R"({"units":["K"],"timePeriods":["Jan2013"],"adjusted":["1"],"geoLevels":["West"],
            "data":[7,[0,0,0],[0,0,0,0,null],[0,0,0,0,"abc"],[0,0,0,0," 4 "],["0",0.9,-1,5,2],
                    [0,0,0,0,1,"extra"],[],[true,false,null,[1],{"a":[2]}],[0,0,0,0,true],[0,0,0,0,false],
                    [0,0,0,0,[1]],[0,0,0,0,{}],[2147483647,2147483646,-0.5,-1.0,0],["1e1"," 2 ","x","",7]]})",
            Outcome::Read},
        {R"({"data":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
            Outcome::Read},
    };
    for (const Case &c : cases) {
        // Names the case in each failure message; the line reported lies in a shared helper and
        // would be the same for all cases.
        SCOPED_TRACE(c.text);
        check(QString::fromUtf8(c.text), c.quickly);
    }

    // 200 arrays inside the "data" array, well-formed but far deeper than the nested row that ends
    // the table above, which is still read quickly.
    const QString deep = QStringLiteral("{\"data\":[") + QString(200, u'[') + QString(200, u']') + QStringLiteral("]}");
    const QString marked = QChar(0xFEFF) + QStringLiteral(R"({"data":[[0,0,0,0,1]]})"); // a byte-order mark first
    for (const QString &text : {deep, marked}) {
        // Twelve characters tell the two texts apart without printing hundreds of brackets.
        SCOPED_TRACE(text.left(12).toStdString());
        check(text, Outcome::LeftToQt);
    }
}

TEST(HistoryDocumentReader, NumbersAndNumericTextsGiveQtsNumbersBitForBit)
{
    // As numbers and as texts, in the value and in the positions.
    const char *numbers[] = {"0", "-0", "7", "-7", "12.5", "-0.0", "0.0", "0.1", "-0.1", "1234.5",
        "0.30000000000000004", "123456789012345", "1234567890123456", "123456789012345678", "1234567890123456789",
        "12345678901234567890", "9007199254740993", "0.000000000000000000001", "1.000000000000000000000001",
        "99999999999.5", "1e5", "1E-5", "2.5e+3", "01", "1.", ".5", "-", "--1", "+1", "0x10"};
    // These are tried only between quotes. Bare, 1,5 would be two cells and the empty text none at
    // all.
    const char *textsOnly[] = {"", " ", " 4 ", "\\t5", "abc", "007", "+5", "5.", ".5", "1,5", "inf", "-inf", "nan",
        "NaN", "1e400", "1e-400", "0x1A", "1_000", "\\u0031\\u0032", "١٢"};
    for (const char *n : numbers) {
        SCOPED_TRACE(n);
        for (const QString &cell : {QString::fromLatin1(n), QStringLiteral("\"%1\"").arg(QLatin1String(n))}) {
            // arg() replaces every %1 at once: the cell 12.5 gives
            // [[0,0,0,0,12.5],[12.5,12.5,12.5,12.5,1]], so it stands once as the value and once in
            // each position.
            const QString text = QStringLiteral(R"({"data":[[0,0,0,0,%1],[%1,%1,%1,%1,1]]})").arg(cell);
            HistoryDocument doc;
            // No outcome is demanded here, unlike in `check`, because the list mixes valid JSON
            // numbers with forms such as 01, .5 and +1 that are valid only between quotes.
            const Outcome outcome = HistoryDocumentReader::readQuickly(text, doc);
            expectSame(HistoryDocumentReader::read(text), HistoryDocumentReader::readWithQtJson(text));
            if (outcome == Outcome::Read)
                expectSame(doc, HistoryDocumentReader::readWithQtJson(text));
        }
    }
    for (const char *t : textsOnly) {
        SCOPED_TRACE(t);
        const QString text = QStringLiteral(R"({"data":[[0,0,0,0,"%1"],["%1","%1",0,0,1]]})").arg(QString::fromUtf8(t));
        // Between quotes each of these is a well-formed JSON string, so even abc or 1e400 must not
        // send the document to Qt.
        check(text, Outcome::Read);
    }
}

// The fixed seed makes each run generate the same rows, so a failing row number can be reproduced.
TEST(HistoryDocumentReader, ManyDecimalsReadExactlyAsQtReadsThem)
{
    // Random decimals of 1 to 15 digits with the point anywhere, as numbers and as texts.
    QRandomGenerator random(29);
    QString rows;
    for (int i = 0; i < 20000; ++i) {
        // bounded(15) gives 0 to 14. Integers of up to 15 digits lie below 2^53, where a double
        // holds each one exactly.
        const int digits = 1 + int(random.bounded(15));
        // The first digit is 1 to 9, since JSON allows no leading zero.
        QString mantissa = QString::number(random.bounded(9) + 1);
        while (mantissa.size() < digits)
            mantissa += QString::number(random.bounded(10));
        const int point = int(random.bounded(digits + 1));
        // With mantissa 123, point 3 gives 123, point 1 gives 1.23 and point 0 gives .123, which
        // the next step turns into 0.123.
        QString number = point == digits ? mantissa : mantissa.left(point) + u'.' + mantissa.mid(point);
        if (number.startsWith(u'.'))
            number.prepend(u'0');
        // The sign must come after the zero is added: -.123 no longer starts with the point and
        // would stay invalid as a bare number.
        if (random.bounded(2))
            number.prepend(u'-');
        // About six in seven go in as texts, the rest as bare numbers.
        const bool asText = random.bounded(7) != 0;
        // The comma leads each row but the first, so none trails at the end. For i = 1 and the
        // text -0.5 this appends ,[0,1,0,0,"-0.5"].
        rows += QStringLiteral("%1[0,%2,0,0,%3]")
                    .arg(i ? "," : "")
                    .arg(i)
                    .arg(asText ? QStringLiteral("\"%1\"").arg(number) : number);
    }
    const QString text = QStringLiteral(R"({"data":[%1]})").arg(rows);
    check(text, Outcome::Read);
}

TEST(HistoryDocumentReader, TheSampleServicesHistoriesAreReadInOnePass)
{
    // The macro must expand to a string literal, as it is joined to the path at compile time.
    const QDir dir(QStringLiteral(BREVANTA_SOURCE_DIR "/tools/sample-services/data/history"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    // Without this an empty or missing directory would skip the loop and the test would pass
    // having read nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        check(QString::fromUtf8(file.readAll()), Outcome::Read);
    }
}

TEST(HistoryDocumentReader, ALoneHalfOfASurrogatePairIsLeftToQt)
{
    // The first high and the first low surrogate, each without its partner.
    for (const char16_t half : {char16_t(0xD800), char16_t(0xDC00)}) {
        // The half is placed in a list text, in a row's value and after the closing brace, so even
        // the end of the text has to be looked at.
        for (const QString &where : {QStringLiteral(R"({"geoLevels":["a%1"],"data":[]})"),
                 QStringLiteral(R"({"data":[[0,0,0,0,"5%1"]]})"), QStringLiteral(R"({"data":[]}%1)")}) {
            // Inserted as a QChar because UTF-8 has no valid form for a lone half; fromUtf8, used
            // for the tables, could not produce it.
            const QString text = where.arg(QChar(half));
            SCOPED_TRACE(text.toStdString());
            check(text, Outcome::LeftToQt);
        }
    }
}
