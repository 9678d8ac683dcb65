// The tests' receivables company (see tests/finance/receivables/fixture_receber.h) for a
// benchmark that drives a receivables window outside a test.
#pragma once

#include "finance/receivables/fixture_receber.h"

namespace bench {

struct AmbienteReceber : zx::test::ContasReceberTest {
    void TestBody() override {}
    void prepara() { SetUp(); }
    void encerra() { TearDown(); }
    using zx::test::ContasReceberTest::banco;
    using zx::test::ContasReceberTest::direitos;
    using zx::test::ContasReceberTest::executa;
    using zx::test::ContasReceberTest::linhas;
};

}  // namespace bench
