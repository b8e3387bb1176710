#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

// What the history processor takes from a history document: the series captions, the four
// lookup lists and the rows, each row's positions and value already read as numbers.
struct HistoryDocument
{
    struct Row
    {
        // An element of "data" that is no array of at least five elements gives no point.
        static constexpr qint32 NOT_A_ROW = std::numeric_limits<qint32>::min();

        double value = 0;
        // Positions in the lookup lists, -1 for anything that is no number of one (a position
        // past the end of its list finds nothing either).
        qint32 unit = NOT_A_ROW;
        qint32 timePeriod = -1;
        qint32 adjusted = -1;
        qint32 geoLevel = -1;

        bool isPoint() const { return unit != NOT_A_ROW; }
    };
    struct Captions
    {
        QString adjusted; // the texts of "adjusted" and "notAdjusted"; null where absent
        QString notAdjusted;
    };

    std::optional<Captions> captions; // only when "datTypeLabels" is an object with members
    QStringList units;
    QStringList timePeriods;
    QStringList adjusted;
    QStringList geoLevels;
    std::vector<Row> rows; // every element of the rows' array, in order
};

// Reads a history document (the flat or the wrapped shape) in one pass over its text, without
// building a JSON tree: tens of nanoseconds a row. What it does not read itself with certainty
// of Qt's result (an unusual number such as 1e5, an escape in a member name, a member given
// twice, a syntax error, …) it leaves to Qt's JSON reader, which decides those documents.
class HistoryDocumentReader
{
public:
    // The document, or none when it is not usable: empty, not JSON, not an object, or without
    // a "data" member (or a null one).
    static std::optional<HistoryDocument> read(const QString &history);

    // The same from Qt's JSON reader alone: the reference that `read` keeps to.
    static std::optional<HistoryDocument> readWithQtJson(const QString &history);

    enum class Outcome { Read, Unusable, LeftToQt };
    // The one-pass reader alone; `into` is complete only when the outcome is Read.
    static Outcome readQuickly(const QString &history, HistoryDocument &into);

    // A text as a number the way rows read it: its value when it is numeric text (blanks
    // around it allowed), 0 when it is empty, NaN otherwise.
    static double numberFromText(const QString &text);
};
