#pragma once

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <cmath>
#include <limits>

// One economic indicator as shown and stored.
// Stored fields are the Q_PROPERTYs in declared order; the table mapper reads them,
// and the class infos below mark what is not stored as it stands.
class IndicatorVO : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("transient", "adjustedHistoryLabel,nonAdjustedHistoryLabel")
    Q_CLASSINFO("column:schedulaData", "scheduleData")
    Q_CLASSINFO("nullColumns", "iconBitmap")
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
    explicit IndicatorVO(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    int id() const { return m_id; }
    void setId(int value)
    {
        if (m_id == value)
            return;
        m_id = value;
        emit idChanged();
    }
    int dbId() const { return m_dbId; }
    void setDbId(int value)
    {
        if (m_dbId == value)
            return;
        m_dbId = value;
        emit dbIdChanged();
    }
    QString programCode() const { return m_programCode; }
    void setProgramCode(const QString &value)
    {
        if ((m_programCode == value && m_programCode.isNull() == value.isNull()))
            return;
        m_programCode = value;
        emit programCodeChanged();
    }
    QString source() const { return m_source; }
    void setSource(const QString &value)
    {
        if ((m_source == value && m_source.isNull() == value.isNull()))
            return;
        m_source = value;
        emit sourceChanged();
    }
    QString title() const { return m_title; }
    void setTitle(const QString &value)
    {
        if ((m_title == value && m_title.isNull() == value.isNull()))
            return;
        m_title = value;
        emit titleChanged();
    }
    QString titleLong() const { return m_titleLong; }
    void setTitleLong(const QString &value)
    {
        if ((m_titleLong == value && m_titleLong.isNull() == value.isNull()))
            return;
        m_titleLong = value;
        emit titleLongChanged();
    }
    QString description() const { return m_description; }
    void setDescription(const QString &value)
    {
        if ((m_description == value && m_description.isNull() == value.isNull()))
            return;
        m_description = value;
        emit descriptionChanged();
    }
    QString definition() const { return m_definition; }
    void setDefinition(const QString &value)
    {
        if ((m_definition == value && m_definition.isNull() == value.isNull()))
            return;
        m_definition = value;
        emit definitionChanged();
    }
    QDateTime pubDate() const { return m_pubDate; }
    void setPubDate(const QDateTime &value)
    {
        if (m_pubDate == value)
            return;
        m_pubDate = value;
        emit pubDateChanged();
    }
    QString infoDate() const { return m_infoDate; }
    void setInfoDate(const QString &value)
    {
        if ((m_infoDate == value && m_infoDate.isNull() == value.isNull()))
            return;
        m_infoDate = value;
        emit infoDateChanged();
    }
    QString percentChange() const { return m_percentChange; }
    void setPercentChange(const QString &value)
    {
        if ((m_percentChange == value && m_percentChange.isNull() == value.isNull()))
            return;
        m_percentChange = value;
        emit percentChangeChanged();
    }
    QString percentChangeUnit() const { return m_percentChangeUnit; }
    void setPercentChangeUnit(const QString &value)
    {
        if ((m_percentChangeUnit == value && m_percentChangeUnit.isNull() == value.isNull()))
            return;
        m_percentChangeUnit = value;
        emit percentChangeUnitChanged();
    }
    QString rateChange() const { return m_rateChange; }
    void setRateChange(const QString &value)
    {
        if ((m_rateChange == value && m_rateChange.isNull() == value.isNull()))
            return;
        m_rateChange = value;
        emit rateChangeChanged();
    }
    QString rateChangeUnitOfMeasure() const { return m_rateChangeUnitOfMeasure; }
    void setRateChangeUnitOfMeasure(const QString &value)
    {
        if ((m_rateChangeUnitOfMeasure == value && m_rateChangeUnitOfMeasure.isNull() == value.isNull()))
            return;
        m_rateChangeUnitOfMeasure = value;
        emit rateChangeUnitOfMeasureChanged();
    }
    QString link() const { return m_link; }
    void setLink(const QString &value)
    {
        if ((m_link == value && m_link.isNull() == value.isNull()))
            return;
        m_link = value;
        emit linkChanged();
    }
    QString icon() const { return m_icon; }
    void setIcon(const QString &value)
    {
        if ((m_icon == value && m_icon.isNull() == value.isNull()))
            return;
        m_icon = value;
        emit iconChanged();
    }
    QImage iconBitmap() const { return m_iconBitmap; }
    void setIconBitmap(const QImage &value)
    {
        if (m_iconBitmap.cacheKey() == value.cacheKey())
            return;
        m_iconBitmap = value;
        emit iconBitmapChanged();
    }
    QString seasonallyAdjusted() const { return m_seasonallyAdjusted; }
    void setSeasonallyAdjusted(const QString &value)
    {
        if ((m_seasonallyAdjusted == value && m_seasonallyAdjusted.isNull() == value.isNull()))
            return;
        m_seasonallyAdjusted = value;
        emit seasonallyAdjustedChanged();
    }
    QString periodicity() const { return m_periodicity; }
    void setPeriodicity(const QString &value)
    {
        if ((m_periodicity == value && m_periodicity.isNull() == value.isNull()))
            return;
        m_periodicity = value;
        emit periodicityChanged();
    }
    QString history() const { return m_history; }
    void setHistory(const QString &value)
    {
        if ((m_history == value && m_history.isNull() == value.isNull()))
            return;
        m_history = value;
        emit historyChanged();
    }
    bool newIndicator() const { return m_newIndicator; }
    void setNewIndicator(bool value)
    {
        if (m_newIndicator == value)
            return;
        m_newIndicator = value;
        emit newIndicatorChanged();
    }
    bool isNotSignificant() const { return m_isNotSignificant; }
    void setIsNotSignificant(bool value)
    {
        if (m_isNotSignificant == value)
            return;
        m_isNotSignificant = value;
        emit isNotSignificantChanged();
    }
    QString pdfURL() const { return m_pdfURL; }
    void setPdfURL(const QString &value)
    {
        if ((m_pdfURL == value && m_pdfURL.isNull() == value.isNull()))
            return;
        m_pdfURL = value;
        emit pdfURLChanged();
    }
    QString schedulaData() const { return m_schedulaData; }
    void setSchedulaData(const QString &value)
    {
        if ((m_schedulaData == value && m_schedulaData.isNull() == value.isNull()))
            return;
        m_schedulaData = value;
        emit schedulaDataChanged();
    }
    QString subscribeTopicCode() const { return m_subscribeTopicCode; }
    void setSubscribeTopicCode(const QString &value)
    {
        if ((m_subscribeTopicCode == value && m_subscribeTopicCode.isNull() == value.isNull()))
            return;
        m_subscribeTopicCode = value;
        emit subscribeTopicCodeChanged();
    }
    QString iCalFile() const { return m_iCalFile; }
    void setICalFile(const QString &value)
    {
        if ((m_iCalFile == value && m_iCalFile.isNull() == value.isNull()))
            return;
        m_iCalFile = value;
        emit iCalFileChanged();
    }
    QString deliveryCode() const { return m_deliveryCode; }
    void setDeliveryCode(const QString &value)
    {
        if ((m_deliveryCode == value && m_deliveryCode.isNull() == value.isNull()))
            return;
        m_deliveryCode = value;
        emit deliveryCodeChanged();
    }
    double ordinal() const { return m_ordinal; }
    void setOrdinal(double value)
    {
        if ((m_ordinal == value || (std::isnan(m_ordinal) && std::isnan(value))))
            return;
        m_ordinal = value;
        emit ordinalChanged();
    }
    QDateTime nextPublishDate() const { return m_nextPublishDate; }
    void setNextPublishDate(const QDateTime &value)
    {
        if (m_nextPublishDate == value)
            return;
        m_nextPublishDate = value;
        emit nextPublishDateChanged();
    }
    QString nextPublishDateMs() const { return m_nextPublishDateMs; }
    void setNextPublishDateMs(const QString &value)
    {
        if ((m_nextPublishDateMs == value && m_nextPublishDateMs.isNull() == value.isNull()))
            return;
        m_nextPublishDateMs = value;
        emit nextPublishDateMsChanged();
    }
    QString facebookPostTemplate() const { return m_facebookPostTemplate; }
    void setFacebookPostTemplate(const QString &value)
    {
        if ((m_facebookPostTemplate == value && m_facebookPostTemplate.isNull() == value.isNull()))
            return;
        m_facebookPostTemplate = value;
        emit facebookPostTemplateChanged();
    }
    QString twitterPostTemplate() const { return m_twitterPostTemplate; }
    void setTwitterPostTemplate(const QString &value)
    {
        if ((m_twitterPostTemplate == value && m_twitterPostTemplate.isNull() == value.isNull()))
            return;
        m_twitterPostTemplate = value;
        emit twitterPostTemplateChanged();
    }
    QString postLinkURL() const { return m_postLinkURL; }
    void setPostLinkURL(const QString &value)
    {
        if ((m_postLinkURL == value && m_postLinkURL.isNull() == value.isNull()))
            return;
        m_postLinkURL = value;
        emit postLinkURLChanged();
    }
    double displaySymbol() const { return m_displaySymbol; }
    void setDisplaySymbol(double value)
    {
        if ((m_displaySymbol == value || (std::isnan(m_displaySymbol) && std::isnan(value))))
            return;
        m_displaySymbol = value;
        emit displaySymbolChanged();
    }
    QString adjustedHistoryLabel() const { return m_adjustedHistoryLabel; }
    void setAdjustedHistoryLabel(const QString &value)
    {
        if ((m_adjustedHistoryLabel == value && m_adjustedHistoryLabel.isNull() == value.isNull()))
            return;
        m_adjustedHistoryLabel = value;
        emit adjustedHistoryLabelChanged();
    }
    QString nonAdjustedHistoryLabel() const { return m_nonAdjustedHistoryLabel; }
    void setNonAdjustedHistoryLabel(const QString &value)
    {
        if ((m_nonAdjustedHistoryLabel == value && m_nonAdjustedHistoryLabel.isNull() == value.isNull()))
            return;
        m_nonAdjustedHistoryLabel = value;
        emit nonAdjustedHistoryLabelChanged();
    }

    // The share texts made from the templates (not stored).
    QString twitterPostMessage() const;
    QString emailMessage() const;

    // A new record with every field copied, the key and the captions included.
    QSharedPointer<IndicatorVO> clone() const;

signals:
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
    QString m_rateChange = QStringLiteral("10");
    QString m_rateChangeUnitOfMeasure;
    QString m_link;
    QString m_icon;
    QImage m_iconBitmap;
    QString m_seasonallyAdjusted;
    QString m_periodicity;
    QString m_history;
    bool m_newIndicator = false;
    bool m_isNotSignificant = false;
    QString m_pdfURL;
    QString m_schedulaData;
    QString m_subscribeTopicCode;
    QString m_iCalFile;
    QString m_deliveryCode;
    double m_ordinal = std::numeric_limits<double>::quiet_NaN();
    QDateTime m_nextPublishDate;
    QString m_nextPublishDateMs;
    QString m_facebookPostTemplate;
    QString m_twitterPostTemplate;
    QString m_postLinkURL;
    double m_displaySymbol = std::numeric_limits<double>::quiet_NaN();
    QString m_adjustedHistoryLabel;
    QString m_nonAdjustedHistoryLabel;
};
