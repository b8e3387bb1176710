#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One named declaration of the style sheet as QML and TextUtil see it: what
// TextUtil.getStyleClient(".name") gives for a style name. Reads the manager's current
// sheet at every call, so it stays valid when tests swap the sheet.
class StyleDeclaration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by StyleManager")
    Q_PROPERTY(QString selector READ selector CONSTANT)
    Q_PROPERTY(QVariantMap styles READ styles NOTIFY stylesChanged)
public:
    explicit StyleDeclaration(const QString &selector, QObject *parent = nullptr);

    QString selector() const { return m_selector; }
    // The declaration's value, else the global default, else no value.
    Q_INVOKABLE QVariant getStyle(const QString &name) const;
    QVariantMap styles() const;

signals:
    void stylesChanged();

private:
    QString m_selector;
};
