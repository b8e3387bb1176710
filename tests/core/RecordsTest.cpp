#include "model/vo/IndicatorSettingsVO.h"
#include "model/vo/IndicatorVO.h"

#include <QImage>
#include <QMetaProperty>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(Records, DefaultsOfAPlainRecord)
{
    IndicatorVO vo;
    EXPECT_EQ(vo.id(), 0);
    EXPECT_EQ(vo.rateChange(), "10");
    EXPECT_TRUE(vo.title().isNull());
    EXPECT_TRUE(std::isnan(vo.ordinal()));
    EXPECT_TRUE(std::isnan(vo.displaySymbol()));
    IndicatorSettingsVO settings;
    EXPECT_FALSE(settings.adjusted());
    EXPECT_TRUE(std::isnan(settings.ordinal()));
}

TEST(Records, SettersNotifyOnlyOnChange)
{
    IndicatorVO vo;
    QSignalSpy spy(&vo, &IndicatorVO::ordinalChanged);
    vo.setOrdinal(std::numeric_limits<double>::quiet_NaN()); // NaN to NaN is no change
    vo.setOrdinal(2);
    vo.setOrdinal(2);
    EXPECT_EQ(spy.count(), 1);
}

namespace {
// A value unlike the default for each field, different per field, so a field the copy
// drops or mixes up with another shows.
QVariant distinctValue(const QMetaProperty &p, int index)
{
    switch (p.metaType().id()) {
    case QMetaType::QString:
        return QStringLiteral("value of %1").arg(QLatin1String(p.name()));
    case QMetaType::Int:
        return 1000 + index;
    case QMetaType::Double:
        return 0.25 + index;
    case QMetaType::Bool:
        return true;
    case QMetaType::QDateTime:
        return QDateTime::fromMSecsSinceEpoch(1378389600123 + index * 60000);
    case QMetaType::QImage: {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.fill(QColor(index, 10, 20));
        return image;
    }
    default:
        ADD_FAILURE() << p.name() << ": a field type this test does not know";
        return {};
    }
}

bool same(const QVariant &a, const QVariant &b)
{
    if (a.metaType().id() == QMetaType::QImage)
        return a.value<QImage>() == b.value<QImage>();
    return a == b;
}
} // namespace

TEST(Records, CloneCopiesEveryField)
{
    IndicatorVO vo;
    const QMetaObject &meta = IndicatorVO::staticMetaObject;
    ASSERT_GE(meta.indexOfProperty("dbId"), meta.propertyOffset()); // the loops below see the fields
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        ASSERT_TRUE(p.write(&vo, distinctValue(p, i))) << p.name();
        ASSERT_TRUE(same(p.read(&vo), distinctValue(p, i))) << p.name();
    }
    const auto copy = vo.clone();
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty p = meta.property(i);
        EXPECT_TRUE(same(p.read(copy.get()), p.read(&vo))) << p.name();
    }
    // The accessors read the same fields (key, a caption that is not stored, a date).
    EXPECT_EQ(copy->id(), vo.id());
    EXPECT_EQ(copy->adjustedHistoryLabel(), vo.adjustedHistoryLabel());
    EXPECT_EQ(copy->pubDate(), vo.pubDate());
}
