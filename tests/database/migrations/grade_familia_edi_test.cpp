#include "cadeia_atualizacao.h"
#include "falhas_log.h"

#include <gtest/gtest.h>

#include <QString>
#include <iostream>

namespace zx {
namespace {

class GradeFamiliaEdiTest : public test::CadeiaAtualizacaoTest {
protected:
    GradeFamiliaEdiTest() : CadeiaAtualizacaoTest({2017, 7, 39}) {}
    QString roda_passo() { return roda({2017, 7, 39}, {2017, 7, 39}); }
};

TEST_F(GradeFamiliaEdiTest, Dump) {
    const QString log1 = roda_passo();
    std::cout << "LOG1BEGIN\n" << log1.toStdString() << "LOG1END\n";
    for (const QString& f : test::falhas(log1)) std::cout << "F1: " << f.toStdString() << "\n";
    const QString log = roda_passo();
    for (const QString& f : test::falhas(log)) std::cout << "F2: " << f.toStdString() << "\n";
}

}  // namespace
}  // namespace zx
