/*
 * Keeps two parallel lists, the row texts and their marks, in step with the `values` and
 * `selected` texts. Both setters end in applySelection(), which can only add marks; clearing
 * happens when the rows are rebuilt or a row is tapped.
 */
#include "ToggleButtonListBase.h"

ToggleButtonListBase::ToggleButtonListBase(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void ToggleButtonListBase::setValues(const QString &values)
{
    if (values != m_values) {
        m_values = values;
        emit valuesChanged();
    }
    if (values.isEmpty())
        return; // the rows stay as they are
    // Runs for an unchanged text too: the marks start from false and come back from m_selected.
    m_rows = values.split(QLatin1Char(','));
    m_marks = QList<bool>(m_rows.size(), false);
    emit rowsChanged();
    applySelection();
}

void ToggleButtonListBase::setSelected(const QString &selected)
{
    if (selected != m_selected) {
        m_selected = selected;
        emit selectedChanged();
    }
    applySelection();
}

void ToggleButtonListBase::applySelection()
{
    if (m_selected.isEmpty() || m_rows.isEmpty())
        return;
    // With rows A, B, C and `selected` "A,C", marks 0 and 2 become true; names without a row are
    // passed over.
    for (const QString &value : m_selected.split(QLatin1Char(',')))
        for (qsizetype i = 0; i < m_rows.size(); ++i)
            if (m_rows[i] == value)
                m_marks[i] = true;
    emit marksChanged();
}

bool ToggleButtonListBase::isRowSelected(int index) const
{
    return index >= 0 && index < m_marks.size() && m_marks[index];
}

void ToggleButtonListBase::rowChanged(int index, bool state)
{
    if (index < 0 || index >= m_rows.size())
        return;
    for (qsizetype i = 0; i < m_marks.size(); ++i)
        m_marks[i] = i == index ? state : false;
    if (!m_marks[index])
        m_marks[index] = true; // the tap cleared it: a choice always stays
    m_selected = m_rows[index]; // set without a notice
    emit marksChanged();
    emit change();
}
