/*
 * Keeps the parsed style sheet and hands out declaration objects that read from it. Each load,
 * whether at construction, on a density change or for a replaced text, parses the text for the
 * current image folder, registers new fonts and then signals. Declaration objects are cached by
 * selector and survive a load, so pointers given to QML stay valid while their values change.
 */
#include "style/StyleManager.h"

#include "platform/Diagnostics.h"
#include "style/Density.h"
#include "style/StyleDeclaration.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>

namespace {
const QString defaultSheetPath = QStringLiteral(":/assets/styles/brevanta.css");

QString readDefaultSheet()
{
    QFile file(defaultSheetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        diag(QStringLiteral("StyleManager: cannot read %1").arg(defaultSheetPath));
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
} // namespace

StyleManager::StyleManager()
    : m_inheriting({QStringLiteral("color"), QStringLiteral("fontFamily"), QStringLiteral("fontSize"),
        QStringLiteral("fontStyle"), QStringLiteral("fontWeight"), QStringLiteral("kerning"), QStringLiteral("leading"),
        QStringLiteral("letterSpacing"), QStringLiteral("textAlign"), QStringLiteral("textDecoration"),
        QStringLiteral("textIndent")})
{
    load(readDefaultSheet());
    // Image references resolve to the density folder, so a new density re-reads the sheet.
    connect(&Density::instance(), &Density::changed, this, [this] { load(m_text); });
}

StyleManager &StyleManager::instance()
{
    static StyleManager manager;
    return manager;
}

StyleManager *StyleManager::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void StyleManager::load(const QString &text)
{
    m_text = text;
    m_sheet = StyleSheet::parse(text, Density::instance().imageFolder());
    registerFonts();
    // These objects hold no values of their own, so once m_sheet is replaced they just tell
    // readers to ask again.
    for (StyleDeclaration *object : std::as_const(m_objects))
        emit object->stylesChanged();
    emit styleSheetChanged();
}

void StyleManager::registerFonts()
{
    // Returning before anything is recorded lets a later load under a GUI application register the
    // fonts.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return; // fonts need a GUI application
    for (const QString &source : m_sheet.fontSources()) {
        if (m_registeredFonts.contains(source))
            continue;
        // Recorded before the attempt, so a font that fails is reported once and not tried again.
        m_registeredFonts.insert(source);
        if (QFontDatabase::addApplicationFont(source) < 0)
            diag(QStringLiteral("StyleManager: cannot load font %1").arg(source));
    }
}

StyleDeclaration *StyleManager::declarationObject(const QString &selector)
{
    if (!m_sheet.declaration(selector)) {
        reportMissing(selector);
        return nullptr;
    }
    StyleDeclaration *&object = m_objects[selector];
    if (!object)
        object = new StyleDeclaration({selector}, this);
    return object;
}

StyleDeclaration *StyleManager::namedDeclaration(const QString &styleNames)
{
    QStringList selectors;
    for (const QString &name : styleNames.split(u' ', Qt::SkipEmptyParts)) {
        const QString selector = u'.' + name;
        if (m_sheet.declaration(selector))
            selectors << selector;
        else
            reportMissing(selector);
    }
    if (selectors.isEmpty())
        return nullptr;
    // Order is part of the key, since the later name wins: "a b" and "b a" get separate objects. A
    // single name gives the same key as declarationObject() uses, so both share one object.
    const QString key = selectors.join(u' ');
    StyleDeclaration *&object = m_objects[key];
    if (!object)
        object = new StyleDeclaration(selectors, this);
    return object;
}

void StyleManager::reportMissing(const QString &selector)
{
    if (m_reported.contains(selector))
        return;
    m_reported.insert(selector);
    diag(QStringLiteral("StyleManager: no style declaration for \"%1\"; using the defaults").arg(selector));
}

void StyleManager::setStyleSheetText(const QString &text)
{
    // Cleared before load(), so readers woken by its signals can report names missing from the new
    // sheet.
    m_reported.clear();
    load(text);
}

void StyleManager::restoreDefault()
{
    m_reported.clear();
    load(readDefaultSheet());
}
