#pragma once

#include <QLatin1String>
#include <QMetaType>
#include <QStringList>
#include <QVariantList>

// A screen's replacement buttons for the header bar, sent as the data of "setCustomState".
class HeaderBarModel
{
    Q_GADGET
    Q_PROPERTY(QString titleLabel MEMBER titleLabel)
    Q_PROPERTY(QVariantList titleContent MEMBER titleContent)
    Q_PROPERTY(QStringList navigationContent MEMBER navigationContent)
    Q_PROPERTY(QStringList actionContent MEMBER actionContent)

public:
    // Button kinds of the two content lists.
    static constexpr QLatin1String BACK_BUTTON {"backButton"};
    static constexpr QLatin1String CANCEL_BUTTON {"cancelButton"};
    static constexpr QLatin1String ENABLED_SAVE_BUTTON {"enabledSaveButton"};
    static constexpr QLatin1String DISABLED_SAVE_BUTTON {"disabledSaveButton"};
    static constexpr QLatin1String DONE_BUTTON {"doneButton"};
    static constexpr QLatin1String EDIT_BUTTON {"editButton"};
    static constexpr QLatin1String OPTIONS_BUTTON {"optionsButton"};
    static constexpr QLatin1String NONE {"none"};

    QString titleLabel; // not read by the header bar
    QVariantList titleContent; // not read by the header bar
    QStringList navigationContent;
    QStringList actionContent;
};
Q_DECLARE_METATYPE(HeaderBarModel)
