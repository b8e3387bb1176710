/*
 * Builds the table that maps each view name to the QML file and presentation model factory of its
 * screen, and looks kinds up in it. Filling the table creates no screen and no model: it stores
 * URLs and callables, and a factory makes its model when it is called with a context. A lookup
 * hands out a pointer into the table itself, so the registry has to stay alive and unchanged while
 * that pointer is in use.
 */
#include "ViewRegistry.h"

#include "navigation/ViewManager.h"
#include "presentation/HomePresentationModel.h"
#include "presentation/IndicatorDefinitionPresentationModel.h"
#include "presentation/IndicatorDetailPresentationModel.h"
#include "presentation/IndicatorReleaseSchedulePresentationModel.h"
#include "presentation/IndicatorTrendOptionsPresentationModel.h"
#include "presentation/IndicatorTrendPresentationModel.h"
#include "presentation/ReleaseCalendarPresentationModel.h"
#include "presentation/SettingsCustomOrderPresentationModel.h"
#include "presentation/SettingsDetailPresentationModel.h"
#include "presentation/SettingsPresentationModel.h"

// Returns a filled registry by value, so every call gives an independent table. A name added twice
// keeps the later kind, because the hash insert replaces the earlier one.
ViewRegistry ViewRegistry::standard()
{
    ViewRegistry registry;
    // The last empty initializer leaves the factory of this kind an empty std::function. Calling
    // that would throw std::bad_function_call, so users of a kind have to test its model before
    // calling it.
    registry.add(ViewManager::VIEW_ABOUT, {QUrl(QStringLiteral("qrc:/Brevanta/views/AboutView.qml")), {}, {}});
    registry.add(ViewManager::VIEW_HOME,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/HomeView.qml")), {}, model<HomePresentationModel>()});
    registry.add(ViewManager::VIEW_INDICATOR_DETAIL,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/IndicatorDetailView.qml")), {},
            model<IndicatorDetailPresentationModel>()});
    registry.add(ViewManager::VIEW_INDICATOR_DEFINITION,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/IndicatorDefinitionView.qml")), {},
            model<IndicatorDefinitionPresentationModel>()});
    registry.add(ViewManager::VIEW_RELEASE_CALENDAR,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/ReleaseCalendar.qml")), {},
            model<ReleaseCalendarPresentationModel>()});
    registry.add(ViewManager::VIEW_INDICATOR_RELEASE_SCHEDULE,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/IndicatorReleaseSchedule.qml")), {},
            model<IndicatorReleaseSchedulePresentationModel>()});
    registry.add(ViewManager::VIEW_SETTINGS,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/SettingsView.qml")), {}, model<SettingsPresentationModel>()});
    registry.add(ViewManager::VIEW_SETTINGS_CUSTOM_ORDER,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/SettingsCustomOrderView.qml")), {},
            model<SettingsCustomOrderPresentationModel>()});
    registry.add(ViewManager::VIEW_INDICATOR_TREND,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/IndicatorTrendView.qml")), {},
            model<IndicatorTrendPresentationModel>()});
    registry.add(ViewManager::VIEW_INDICATOR_TREND_OPTIONS,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/IndicatorTrendOptionsView.qml")), {},
            model<IndicatorTrendOptionsPresentationModel>()});
    registry.add(ViewManager::VIEW_SETTINGS_DETAIL,
        {QUrl(QStringLiteral("qrc:/Brevanta/views/SettingsDetailView.qml")), {},
            model<SettingsDetailPresentationModel>()});
    return registry;
}

const ViewKind *ViewRegistry::find(const QString &name) const
{
    // constFind neither inserts a missing name nor detaches the hash. An unknown name gives
    // nullptr, which callers must check, and a later add() may invalidate a pointer returned
    // earlier.
    const auto it = m_kinds.constFind(name);
    return it == m_kinds.cend() ? nullptr : &it.value();
}
