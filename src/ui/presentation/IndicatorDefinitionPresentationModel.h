#pragma once

#include "model/vo/IndicatorVO.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class EventDispatcher;
struct Beans;

// The definition screen's logic: the indicator whose configured definition it shows, the
// definition as safe rich text, and its links opened with the system. A new one per screen.
class IndicatorDefinitionPresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each definition screen")
    Q_PROPERTY(IndicatorVO *indicator READ indicator NOTIFY indicatorChanged)
    // The definition with its anchors kept and everything else escaped.
    Q_PROPERTY(QString definitionText READ definitionText NOTIFY indicatorChanged)
public:
    explicit IndicatorDefinitionPresentationModel(Beans &beans, QObject *parent = nullptr);
    explicit IndicatorDefinitionPresentationModel(EventDispatcher &bus, QObject *parent = nullptr);

    IndicatorVO *indicator() const { return m_indicator; }
    // Anything but an indicator (or none) shows an empty text.
    Q_INVOKABLE void setIndicator(QObject *indicator);
    void setIndicator(IndicatorVO *indicator) { setIndicator(static_cast<QObject *>(indicator)); }
    QString definitionText() const;

    Q_INVOKABLE void openLink(const QString &link);

    // The teardown: from here on no link is opened. (QML reaches it as tearDown().)
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }
    bool isDestroyed() const { return m_bus == nullptr; }

signals:
    void indicatorChanged();

private:
    EventDispatcher *m_bus;
    QPointer<IndicatorVO> m_indicator;
    QMetaObject::Connection m_indicatorGone;
};
