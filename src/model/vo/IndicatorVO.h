/*
 * Holds an indicator's figures, texts, dates and templates as a QObject record, with one private
 * member behind each property. Writes go through RecordField::assign with the matching change
 * signal, and reads return the member, except that the history is first fetched from its row if
 * need be. The property list also drives clone(), so a field without a property is neither stored
 * nor copied. The share texts are worked out from the current fields at each call. The class infos
 * name properties as text, so renaming a property they mention means changing both places.
 */
#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <limits>

#include "RecordField.h"

// One economic indicator as shown and stored.
// Stored fields are the Q_PROPERTYs in declared order; the table mapper reads them,
// and the class infos below mark what is not stored as it stands. The history document is
// read from its row when it is first used (the dashboard never needs it).
class IndicatorVO : public StoredRecord, public QEnableSharedFromThis<IndicatorVO>
{
    Q_OBJECT
    Q_CLASSINFO("transient", "adjustedHistoryLabel,nonAdjustedHistoryLabel")
    Q_CLASSINFO("column:schedulaData", "scheduleData")
    Q_CLASSINFO("nullColumns", "iconBitmap")
    Q_CLASSINFO("deferred", "history")
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdChanged)
    Q_PROPERTY(QString programCode READ programCode WRITE setProgramCode NOTIFY programCodeChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString titleLong READ titleLong WRITE setTitleLong NOTIFY titleLongChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString definition READ definition WRITE setDefinition NOTIFY definitionChanged)
    Q_PROPERTY(QDateTime pubDate READ pubDate WRITE setPubDate NOTIFY pubDateChanged)
    Q_PROPERTY(QString infoDate READ infoDate WRITE setInfoDate NOTIFY infoDateChanged)
    Q_PROPERTY(QString percentChange READ percentChange WRITE setPercentChange NOTIFY percentChangeChanged)
    Q_PROPERTY(
        QString percentChangeUnit READ percentChangeUnit WRITE setPercentChangeUnit NOTIFY percentChangeUnitChanged)
    Q_PROPERTY(QString rateChange READ rateChange WRITE setRateChange NOTIFY rateChangeChanged)
    Q_PROPERTY(QString rateChangeUnitOfMeasure READ rateChangeUnitOfMeasure WRITE setRateChangeUnitOfMeasure NOTIFY
            rateChangeUnitOfMeasureChanged)
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QImage iconBitmap READ iconBitmap WRITE setIconBitmap NOTIFY iconBitmapChanged)
    Q_PROPERTY(
        QString seasonallyAdjusted READ seasonallyAdjusted WRITE setSeasonallyAdjusted NOTIFY seasonallyAdjustedChanged)
    Q_PROPERTY(QString periodicity READ periodicity WRITE setPeriodicity NOTIFY periodicityChanged)
    Q_PROPERTY(QString history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(bool newIndicator READ newIndicator WRITE setNewIndicator NOTIFY newIndicatorChanged)
    Q_PROPERTY(bool isNotSignificant READ isNotSignificant WRITE setIsNotSignificant NOTIFY isNotSignificantChanged)
    Q_PROPERTY(QString pdfURL READ pdfURL WRITE setPdfURL NOTIFY pdfURLChanged)
    Q_PROPERTY(QString schedulaData READ schedulaData WRITE setSchedulaData NOTIFY schedulaDataChanged)
    Q_PROPERTY(
        QString subscribeTopicCode READ subscribeTopicCode WRITE setSubscribeTopicCode NOTIFY subscribeTopicCodeChanged)
    Q_PROPERTY(QString iCalFile READ iCalFile WRITE setICalFile NOTIFY iCalFileChanged)
    Q_PROPERTY(QString deliveryCode READ deliveryCode WRITE setDeliveryCode NOTIFY deliveryCodeChanged)
    Q_PROPERTY(double ordinal READ ordinal WRITE setOrdinal NOTIFY ordinalChanged)
    Q_PROPERTY(QDateTime nextPublishDate READ nextPublishDate WRITE setNextPublishDate NOTIFY nextPublishDateChanged)
    Q_PROPERTY(
        QString nextPublishDateMs READ nextPublishDateMs WRITE setNextPublishDateMs NOTIFY nextPublishDateMsChanged)
    Q_PROPERTY(QString facebookPostTemplate READ facebookPostTemplate WRITE setFacebookPostTemplate NOTIFY
            facebookPostTemplateChanged)
    Q_PROPERTY(QString twitterPostTemplate READ twitterPostTemplate WRITE setTwitterPostTemplate NOTIFY
            twitterPostTemplateChanged)
    Q_PROPERTY(QString postLinkURL READ postLinkURL WRITE setPostLinkURL NOTIFY postLinkURLChanged)
    Q_PROPERTY(double displaySymbol READ displaySymbol WRITE setDisplaySymbol NOTIFY displaySymbolChanged)
    Q_PROPERTY(QString adjustedHistoryLabel READ adjustedHistoryLabel WRITE setAdjustedHistoryLabel NOTIFY
            adjustedHistoryLabelChanged)
    Q_PROPERTY(QString nonAdjustedHistoryLabel READ nonAdjustedHistoryLabel WRITE setNonAdjustedHistoryLabel NOTIFY
            nonAdjustedHistoryLabelChanged)

public:
    // Records are handed out through shared pointers, as clone() and sharedRecord() do. Such a
    // record should have no parent, since the parent would delete it as well.
    explicit IndicatorVO(QObject *parent = nullptr)
        : StoredRecord(parent)
    {
    }

    int id() const { return m_id; }
    // The setters follow one pattern: member, new value, and a pointer to the matching signal.
    // Every signal has the same type, so the compiler does not notice a mismatched one.
    void setId(int value) { RecordField::assign(this, m_id, value, &IndicatorVO::idChanged); }
    // Signed here, while the dbId of IndicatorConfigVO is unsigned, so comparing the two mixes
    // signed and unsigned numbers.
    int dbId() const { return m_dbId; }
    void setDbId(int value) { RecordField::assign(this, m_dbId, value, &IndicatorVO::dbIdChanged); }
    QString programCode() const { return m_programCode; }
    void setProgramCode(const QString &value)
    {
        RecordField::assign(this, m_programCode, value, &IndicatorVO::programCodeChanged);
    }
    QString source() const { return m_source; }
    void setSource(const QString &value) { RecordField::assign(this, m_source, value, &IndicatorVO::sourceChanged); }
    QString title() const { return m_title; }
    void setTitle(const QString &value) { RecordField::assign(this, m_title, value, &IndicatorVO::titleChanged); }
    // Independent of title(): when it is empty, nothing here falls back to the shorter one.
    QString titleLong() const { return m_titleLong; }
    void setTitleLong(const QString &value)
    {
        RecordField::assign(this, m_titleLong, value, &IndicatorVO::titleLongChanged);
    }
    QString description() const { return m_description; }
    void setDescription(const QString &value)
    {
        RecordField::assign(this, m_description, value, &IndicatorVO::descriptionChanged);
    }
    // IndicatorConfigVO has a field of this name too, as it has for both post templates and the
    // post link.
    QString definition() const { return m_definition; }
    void setDefinition(const QString &value)
    {
        RecordField::assign(this, m_definition, value, &IndicatorVO::definitionChanged);
    }
    // An invalid QDateTime until it is set, so check isValid() before formatting it.
    QDateTime pubDate() const { return m_pubDate; }
    void setPubDate(const QDateTime &value)
    {
        RecordField::assign(this, m_pubDate, value, &IndicatorVO::pubDateChanged);
    }
    // A text of its own and not derived from pubDate; setting one leaves the other unchanged.
    QString infoDate() const { return m_infoDate; }
    void setInfoDate(const QString &value)
    {
        RecordField::assign(this, m_infoDate, value, &IndicatorVO::infoDateChanged);
    }
    // Kept as text. The share texts insert it as it stands, and turn it into a number only to
    // choose a direction when displaySymbol does not settle it.
    QString percentChange() const { return m_percentChange; }
    void setPercentChange(const QString &value)
    {
        RecordField::assign(this, m_percentChange, value, &IndicatorVO::percentChangeChanged);
    }
    // The share texts do not use this unit; they take the percent sign from the template or write
    // the word "percent".
    QString percentChangeUnit() const { return m_percentChangeUnit; }
    void setPercentChangeUnit(const QString &value)
    {
        RecordField::assign(this, m_percentChangeUnit, value, &IndicatorVO::percentChangeUnitChanged);
    }
    // Also a text. The share texts pass it through FormatHelper::FormatLongNumber before inserting
    // it, so what they show can differ from what this returns.
    QString rateChange() const { return m_rateChange; }
    void setRateChange(const QString &value)
    {
        RecordField::assign(this, m_rateChange, value, &IndicatorVO::rateChangeChanged);
    }
    QString rateChangeUnitOfMeasure() const { return m_rateChangeUnitOfMeasure; }
    // The unit is held apart from the figure, so code that replaces rateChange with a figure in
    // another unit has to set this as well.
    void setRateChangeUnitOfMeasure(const QString &value)
    {
        RecordField::assign(this, m_rateChangeUnitOfMeasure, value, &IndicatorVO::rateChangeUnitOfMeasureChanged);
    }
    QString link() const { return m_link; }
    void setLink(const QString &value) { RecordField::assign(this, m_link, value, &IndicatorVO::linkChanged); }
    QString icon() const { return m_icon; }
    void setIcon(const QString &value) { RecordField::assign(this, m_icon, value, &IndicatorVO::iconChanged); }
    // Returned by value, which is cheap because QImage shares its pixels until one copy is
    // changed. A null image means that no bitmap is held.
    QImage iconBitmap() const { return m_iconBitmap; }
    void setIconBitmap(const QImage &value)
    {
        RecordField::assign(this, m_iconBitmap, value, &IndicatorVO::iconBitmapChanged);
    }
    // A text and not a flag, unlike the bool adjusted of the settings and of the history points,
    // so the two cannot be compared directly.
    QString seasonallyAdjusted() const { return m_seasonallyAdjusted; }
    void setSeasonallyAdjusted(const QString &value)
    {
        RecordField::assign(this, m_seasonallyAdjusted, value, &IndicatorVO::seasonallyAdjustedChanged);
    }
    QString periodicity() const { return m_periodicity; }
    void setPeriodicity(const QString &value)
    {
        RecordField::assign(this, m_periodicity, value, &IndicatorVO::periodicityChanged);
    }
    // The first call may read the row and so can cost far more than the other getters. Use
    // hasHistory() when only the presence of a history matters.
    QString history() const
    {
        // Without this, m_history could still be empty while the document waits in its row.
        loadDeferredFields();
        return m_history;
    }
    // A read of a history still in its row that another thread can run (the record keeps it
    // unread); null when it is read here or held already.
    std::shared_ptr<DeferredTextRead> historyReadElsewhere() const
    {
        // The same name as in the "deferred" class info; the two must stay alike.
        return readDeferredTextElsewhere(QLatin1String("history"));
    }
    // Whether there is a history, without reading a long one that is still in its row.
    bool hasHistory() const { return historyReadElsewhere() || !history().isEmpty(); }
    // Replacing a history that is still in its row therefore costs a read of the old one first.
    void setHistory(const QString &value)
    {
        loadDeferredFields(); // what it replaces, so that the same text again is no change
        RecordField::assign(this, m_history, value, &IndicatorVO::historyChanged);
    }
    bool newIndicator() const { return m_newIndicator; }
    void setNewIndicator(bool value)
    {
        RecordField::assign(this, m_newIndicator, value, &IndicatorVO::newIndicatorChanged);
    }
    // The flag is negative: true means not significant, and the default false leaves the indicator
    // unmarked.
    bool isNotSignificant() const { return m_isNotSignificant; }
    void setIsNotSignificant(bool value)
    {
        RecordField::assign(this, m_isNotSignificant, value, &IndicatorVO::isNotSignificantChanged);
    }
    QString pdfURL() const { return m_pdfURL; }
    void setPdfURL(const QString &value) { RecordField::assign(this, m_pdfURL, value, &IndicatorVO::pdfURLChanged); }
    // The spelling of this property is tied to the "column:schedulaData" class info, which maps it
    // to the column scheduleData. Correcting the name here alone would break that link.
    QString schedulaData() const { return m_schedulaData; }
    void setSchedulaData(const QString &value)
    {
        RecordField::assign(this, m_schedulaData, value, &IndicatorVO::schedulaDataChanged);
    }
    // Separate from deliveryCode; neither setter updates the other.
    QString subscribeTopicCode() const { return m_subscribeTopicCode; }
    void setSubscribeTopicCode(const QString &value)
    {
        RecordField::assign(this, m_subscribeTopicCode, value, &IndicatorVO::subscribeTopicCodeChanged);
    }
    // This and deliveryCode have the same names as the two texts of IndicatorMappingVO, whose rows
    // carry an indicator's number beside them.
    QString iCalFile() const { return m_iCalFile; }
    void setICalFile(const QString &value)
    {
        RecordField::assign(this, m_iCalFile, value, &IndicatorVO::iCalFileChanged);
    }
    QString deliveryCode() const { return m_deliveryCode; }
    void setDeliveryCode(const QString &value)
    {
        RecordField::assign(this, m_deliveryCode, value, &IndicatorVO::deliveryCodeChanged);
    }
    // NaN stands for no position. Every ordered comparison with NaN is false, so code that sorts
    // by this must deal with unset values separately.
    double ordinal() const { return m_ordinal; }
    void setOrdinal(double value) { RecordField::assign(this, m_ordinal, value, &IndicatorVO::ordinalChanged); }
    // The next date exists twice, here as a QDateTime and in nextPublishDateMs as text. Nothing
    // here keeps them in step, so a caller that changes one must see to the other.
    QDateTime nextPublishDate() const { return m_nextPublishDate; }
    void setNextPublishDate(const QDateTime &value)
    {
        RecordField::assign(this, m_nextPublishDate, value, &IndicatorVO::nextPublishDateChanged);
    }
    QString nextPublishDateMs() const { return m_nextPublishDateMs; }
    void setNextPublishDateMs(const QString &value)
    {
        RecordField::assign(this, m_nextPublishDateMs, value, &IndicatorVO::nextPublishDateMsChanged);
    }
    // Despite its name, this is the template that emailMessage() fills. While it is empty, that
    // message is empty too, without even the link.
    QString facebookPostTemplate() const { return m_facebookPostTemplate; }
    void setFacebookPostTemplate(const QString &value)
    {
        RecordField::assign(this, m_facebookPostTemplate, value, &IndicatorVO::facebookPostTemplateChanged);
    }
    // Used by twitterPostMessage(). Each placeholder is filled at its first occurrence, so a
    // second "&changeValue" in the template would stay as it is.
    QString twitterPostTemplate() const { return m_twitterPostTemplate; }
    void setTwitterPostTemplate(const QString &value)
    {
        RecordField::assign(this, m_twitterPostTemplate, value, &IndicatorVO::twitterPostTemplateChanged);
    }
    // Appended after a space to both share texts, so the templates need no placeholder for it.
    QString postLinkURL() const { return m_postLinkURL; }
    void setPostLinkURL(const QString &value)
    {
        RecordField::assign(this, m_postLinkURL, value, &IndicatorVO::postLinkURLChanged);
    }
    // A double compared exactly with 1, 2, 3 and 4 when the share texts choose a direction. A
    // value such as 1.5 matches none, and the percentage decides.
    double displaySymbol() const { return m_displaySymbol; }
    void setDisplaySymbol(double value)
    {
        RecordField::assign(this, m_displaySymbol, value, &IndicatorVO::displaySymbolChanged);
    }
    // The two captions are marked transient, so they are not stored and have to be set again on a
    // record read from the table. They are still properties, which is why clone() copies them.
    QString adjustedHistoryLabel() const { return m_adjustedHistoryLabel; }
    void setAdjustedHistoryLabel(const QString &value)
    {
        RecordField::assign(this, m_adjustedHistoryLabel, value, &IndicatorVO::adjustedHistoryLabelChanged);
    }
    QString nonAdjustedHistoryLabel() const { return m_nonAdjustedHistoryLabel; }
    void setNonAdjustedHistoryLabel(const QString &value)
    {
        RecordField::assign(this, m_nonAdjustedHistoryLabel, value, &IndicatorVO::nonAdjustedHistoryLabelChanged);
    }

    // Screens are opened with an indicator as their data.
    QSharedPointer<QObject> sharedRecord() override { return sharedFromThis(); }

    // The share texts made from the templates (not stored).
    QString twitterPostMessage() const;
    // Made from facebookPostTemplate. It writes "0.3 percent" where the template has
    // "&changePercent%" and the change is "0.3", while the twitter text keeps the sign.
    QString emailMessage() const;

    // A new record with every field copied, the key and the captions included.
    QSharedPointer<IndicatorVO> clone() const;

signals:
    // The signals have no arguments. The share texts are not properties and have no signal, so a
    // view that shows one must listen to the fields it is made from: its template, displaySymbol,
    // percentChange, rateChange and postLinkURL.
    void idChanged();
    void dbIdChanged();
    void programCodeChanged();
    void sourceChanged();
    void titleChanged();
    void titleLongChanged();
    void descriptionChanged();
    void definitionChanged();
    void pubDateChanged();
    void infoDateChanged();
    void percentChangeChanged();
    void percentChangeUnitChanged();
    void rateChangeChanged();
    void rateChangeUnitOfMeasureChanged();
    void linkChanged();
    void iconChanged();
    void iconBitmapChanged();
    void seasonallyAdjustedChanged();
    void periodicityChanged();
    // Passed to RecordField::assign after the old history is loaded, so the comparison is with the
    // real old text and not with an unread one.
    void historyChanged();
    void newIndicatorChanged();
    void isNotSignificantChanged();
    void pdfURLChanged();
    void schedulaDataChanged();
    void subscribeTopicCodeChanged();
    void iCalFileChanged();
    void deliveryCodeChanged();
    void ordinalChanged();
    void nextPublishDateChanged();
    void nextPublishDateMsChanged();
    void facebookPostTemplateChanged();
    void twitterPostTemplateChanged();
    void postLinkURLChanged();
    void displaySymbolChanged();
    void adjustedHistoryLabelChanged();
    void nonAdjustedHistoryLabelChanged();

private:
    // Both numbers start at 0, so 0 cannot be told from a number that was never set.
    int m_id = 0;
    int m_dbId = 0;
    QString m_programCode;
    QString m_source;
    QString m_title;
    QString m_titleLong;
    QString m_description;
    QString m_definition;
    QDateTime m_pubDate;
    QString m_infoDate;
    QString m_percentChange;
    QString m_percentChangeUnit;
    // Starts as the text "10" and not as null, so isEmpty() does not show whether a figure was
    // ever set.
    QString m_rateChange = QStringLiteral("10");
    QString m_rateChangeUnitOfMeasure;
    QString m_link;
    QString m_icon;
    QImage m_iconBitmap;
    QString m_seasonallyAdjusted;
    QString m_periodicity;
    // Use history() even inside the class, because this member alone does not show whether a
    // document is still unread.
    QString m_history;
    bool m_newIndicator = false;
    bool m_isNotSignificant = false;
    QString m_pdfURL;
    QString m_schedulaData;
    QString m_subscribeTopicCode;
    QString m_iCalFile;
    QString m_deliveryCode;
    // A real 0 stays a usable position because the unset state is NaN.
    double m_ordinal = std::numeric_limits<double>::quiet_NaN();
    QDateTime m_nextPublishDate;
    QString m_nextPublishDateMs;
    QString m_facebookPostTemplate;
    QString m_twitterPostTemplate;
    QString m_postLinkURL;
    // NaN equals none of the four symbols, so an indicator without a symbol takes its direction
    // from the percentage.
    double m_displaySymbol = std::numeric_limits<double>::quiet_NaN();
    QString m_adjustedHistoryLabel;
    QString m_nonAdjustedHistoryLabel;
};
