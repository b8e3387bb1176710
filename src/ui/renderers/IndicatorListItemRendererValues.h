#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class IndicatorVO;

// Everything a dashboard row shows for one indicator, worked out in one call so that the
// row's setValues only copies texts and flags into its children.
class IndicatorListItemRendererValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasIndicator READ hasIndicator NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString level READ level NOTIFY changed)
    Q_PROPERTY(QString changeFigure READ changeFigure NOTIFY changed)
    Q_PROPERTY(QString changeUnit READ changeUnit NOTIFY changed)
    Q_PROPERTY(bool upArrow READ upArrow NOTIFY changed)
    Q_PROPERTY(bool downArrow READ downArrow NOTIFY changed)
    Q_PROPERTY(bool dash READ dash NOTIFY changed)
    Q_PROPERTY(bool asterisk READ asterisk NOTIFY changed)
    Q_PROPERTY(bool degree READ degree NOTIFY changed)
    Q_PROPERTY(bool newStrip READ newStrip NOTIFY changed)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY changed)
public:
    using QObject::QObject;

    // Reads an IndicatorVO (anything else, or none, clears every value). "Now" is Clock's.
    Q_INVOKABLE void read(QObject *indicator);
    void read(const IndicatorVO *indicator);

    bool hasIndicator() const { return m_hasIndicator; }
    QString title() const { return m_title; }
    QString level() const { return m_level; }
    QString changeFigure() const { return m_changeFigure; }
    QString changeUnit() const { return m_changeUnit; }
    bool upArrow() const { return m_up; }
    bool downArrow() const { return m_down; }
    bool dash() const { return m_dash; }
    bool asterisk() const { return m_asterisk; }
    bool degree() const { return m_degree; }
    bool newStrip() const { return m_new; }
    // The list picture "indicatorIcon_<dbId>.png" of the screen's density; empty when the
    // app has no picture for that indicator.
    QString iconSource() const { return m_iconSource; }

signals:
    void changed();

private:
    bool m_hasIndicator = false;
    QString m_title;
    QString m_level;
    QString m_changeFigure;
    QString m_changeUnit;
    bool m_up = false;
    bool m_down = false;
    bool m_dash = false;
    bool m_asterisk = false;
    bool m_degree = false;
    bool m_new = false;
    QString m_iconSource;
};
