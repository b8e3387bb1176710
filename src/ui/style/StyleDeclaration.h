#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// A declaration of the style sheet as QML and TextUtil see it: what
// TextUtil.getStyleClient("name") gives for a style name ("a b": both, the later wins).
// Reads the manager's current sheet at every call, so it stays valid when tests swap it.
class StyleDeclaration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by StyleManager")
    Q_PROPERTY(QString selector READ selector CONSTANT)
    Q_PROPERTY(QVariantMap styles READ styles NOTIFY stylesChanged)
public:
    explicit StyleDeclaration(const QStringList &selectors, QObject *parent = nullptr);

    QString selector() const { return m_selectors.join(u' '); }
    // The declaration's value, else the global default, else no value.
    Q_INVOKABLE QVariant getStyle(const QString &name) const;
    QVariantMap styles() const;

signals:
    void stylesChanged();

private:
    QStringList m_selectors; // least specific first
};
