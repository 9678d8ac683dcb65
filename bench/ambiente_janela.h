// The tests' window environment (current-schema template, company 1, its administrator) for a
// benchmark that drives a real window outside a test.
#pragma once

#include "support/cache_teste.h"
#include "support/janela_teste.h"

namespace bench {

struct AmbienteJanela : zx::test::JanelaTest {
    void TestBody() override {}
    // Timed on the cache the program's databases get, not the tests' smaller one.
    void prepara() {
        zx::test::usaCacheDoPrograma();
        SetUp();
    }
    void encerra() { TearDown(); }
    using zx::test::JanelaTest::banco;
    using zx::test::JanelaTest::executa;
};

}  // namespace bench
