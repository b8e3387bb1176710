#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh private storage directory and default device texts for each test;
// the fixed clock and deployment overrides are undone afterwards.
class TempStorageTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    QString storagePath(const QString &fileName) const;

    QTemporaryDir m_dir;
};
