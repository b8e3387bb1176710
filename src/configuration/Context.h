#pragma once

#include "configuration/beans/Beans.h"

#include <QObject>
#include <memory>

class IPopupView;

// The bean context: builds every singleton once, wires them, runs their post-construct
// steps, and makes a new prototype (presentation model, validator) on request.
class Context : public QObject
{
    Q_OBJECT
public:
    explicit Context(IPopupView *popupView = nullptr, QObject *parent = nullptr);
    ~Context() override;

    Beans &beans() { return m_beans; }
    EventDispatcher &bus() { return m_beans.bus; }

    // A new prototype instance: constructed with the beans, then its init() step when it has one.
    template <class T> std::unique_ptr<T> create()
    {
        std::unique_ptr<T> instance;
        if constexpr (std::is_constructible_v<T, Beans &>)
            instance = std::make_unique<T>(m_beans);
        else
            instance = std::make_unique<T>();
        if constexpr (requires(T & t) { t.init(); })
            instance->init();
        return instance;
    }

private:
    void createSingletons(IPopupView *popupView);
    void wire();
    void runInitSteps();
    void mapCommands();

    Beans m_beans;
};
