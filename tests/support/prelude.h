#pragma once
// Included first in every test source (the build passes it with -include): what most tests use.
// Compiled as part of each unity batch, it costs little; a precompiled header would cost more.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <string>
#include <vector>
