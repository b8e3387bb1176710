#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class EventDispatcher;
class QQuickItem;
class IndicatorModel;
struct Beans;

// The dashboard's logic: the shared indicator list the screen shows, the tap that opens an
// indicator's detail, and the write of every indicator each time the screen is created.
// A new instance every time the screen is placed; the container tears it down after.
class HomePresentationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the bean context for each dashboard placement")
    // The indicator model itself is the list: a refresh or a new order resets it, and the
    // bound list follows at once.
    Q_PROPERTY(IndicatorModel *indicators READ indicators CONSTANT)
    // The window's alert pop-up (none without a main application, as in screen tests).
    Q_PROPERTY(QQuickItem *popupAlert READ popupAlert CONSTANT)
public:
    explicit HomePresentationModel(Beans &beans, QObject *parent = nullptr);
    HomePresentationModel(EventDispatcher &bus, IndicatorModel &indicatorModel, QObject *parent = nullptr);
    ~HomePresentationModel() override;

    IndicatorModel *indicators() const;
    QQuickItem *popupAlert() const;

    // Asks for the detail screen of the tapped indicator. No indicator: nothing happens.
    Q_INVOKABLE void indicatorList_clickHandler(QObject *indicator);
    // The screen's creation step: every indicator written to the store.
    Q_INVOKABLE void updateAllIndicators();
    // The teardown: from here on the model sends nothing. (QML reaches it as tearDown(),
    // since QML's own destroy() shadows the name.)
    void destroy();
    Q_INVOKABLE void tearDown() { destroy(); }
    bool isDestroyed() const { return m_bus == nullptr; }

private:
    EventDispatcher *m_bus;
    QPointer<IndicatorModel> m_indicatorModel;
};
