#pragma once
// Included first in every test source: what most tests use. The build compiles it once, as the
// precompiled header of all test code (cmake/Zentorix.cmake), so it holds only headers every
// test target reaches (gtest, Qt Core, the standard library), whatever else the target links.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>

#include <memory>
#include <string>
#include <vector>
