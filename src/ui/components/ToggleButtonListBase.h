#pragma once

#include <QList>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The base of ToggleButtonList.qml: single-choice rows made from a comma-joined text.
// New `values` (not empty) rebuild the rows; a `selected` from outside marks every row
// whose value it names and never clears one; a tap leaves exactly the tapped row selected,
// sets `selected` to its value without a notice and raises `change`.
class ToggleButtonListBase : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY selectedChanged)
    // The row titles, in order.
    Q_PROPERTY(QStringList rowValues READ rowValues NOTIFY rowsChanged)
public:
    explicit ToggleButtonListBase(QQuickItem *parent = nullptr);

    QString values() const { return m_values; }
    void setValues(const QString &values);
    QString selected() const { return m_selected; }
    void setSelected(const QString &selected);
    QStringList rowValues() const { return m_rows; }

    Q_INVOKABLE bool isRowSelected(int index) const;
    // A row's "change" after a tap flipped it to `state`.
    Q_INVOKABLE void rowChanged(int index, bool state);

signals:
    void valuesChanged();
    void selectedChanged();
    void rowsChanged();
    // The rows' marks changed; each row shows isRowSelected() again.
    void marksChanged();
    void change();

private:
    void applySelection();

    QString m_values;
    QString m_selected;
    QStringList m_rows;
    QList<bool> m_marks;
};
