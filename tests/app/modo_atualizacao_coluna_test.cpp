// The update-mode switch on a database that still lacks its column, and which workstations the
// poll leaves alone, on the template database.
#include "common/aviso_modo_atualizacao.h"
#include "common/janelas_compartilhadas.h"
#include "common/metadados_banco.h"
#include "common/modo_atualizacao.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"

namespace zx {
namespace {

// Starts each case from a database without the MODO_ATUALIZACAO column and with a second company,
// so the checks have to add the column themselves.
class ModoAtualizacaoColunaTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        // Dropped only if present, since dropping a column that does not exist is an error in
        // Firebird.
        if (verifica_campo_existe(banco(), QStringLiteral("CAD_EMPRESA"), QStringLiteral("MODO_ATUALIZACAO"))) {
            executa("ALTER TABLE CAD_EMPRESA DROP MODO_ATUALIZACAO");
        }
        executa("INSERT INTO CAD_EMPRESA (CADASTRO) VALUES (2)");
    }
    void TearDown() override {
        // The callback may hold a reference to a case's local counter, so it must not outlive the
        // case; the flags are global too.
        mostra_aviso_modo_atualizacao = nullptr;
        modo_off_line = false;
        falha_conexao_servidor = false;
        dispensa_aviso_modo_atualizacao = false;
        test::JanelaTest::TearDown();
    }
};

// In the rows, 1 stands for off and 2 for on. Switching on changes company 1 only: "1|2" beside
// "2|1".
TEST_F(ModoAtualizacaoColunaTest, TheFirstCheckAddsTheColumnSwitchedOffOnEveryCompany) {
    EXPECT_FALSE(verifica_modo_atualizacao(banco()));
    EXPECT_TRUE(verifica_campo_existe(banco(), QStringLiteral("CAD_EMPRESA"), QStringLiteral("MODO_ATUALIZACAO")));
    EXPECT_EQ(linhas("SELECT CADASTRO, MODO_ATUALIZACAO FROM CAD_EMPRESA ORDER BY CADASTRO"),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1")}));
    // Once there, a later check neither adds it again nor resets what was switched on.
    grava_modo_atualizacao(banco(), true);
    EXPECT_TRUE(verifica_modo_atualizacao(banco()));
    EXPECT_EQ(linhas("SELECT CADASTRO, MODO_ATUALIZACAO FROM CAD_EMPRESA ORDER BY CADASTRO"),
              (QStringList{QStringLiteral("1|2"), QStringLiteral("2|1")}));
}

TEST_F(ModoAtualizacaoColunaTest, TheNoticeShowsOnlyOnAWorkstationThatMustLeave) {
    int avisos = 0;
    mostra_aviso_modo_atualizacao = [&] { ++avisos; };
    struct Caso {
        const char* nome;
        bool ligado, off_line, falha_servidor, dispensado;
        int esperado;
    } casos[] = {
        {"update mode on", true, false, false, false, 1},
        {"update mode off", false, false, false, false, 0},
        {"off-line workstation", true, true, false, false, 0},
        {"server failed at start-up", true, false, true, false, 0},
        {"released by the technician", true, false, false, true, 0},
    };
    // Each pass sets all the conditions, so order does not matter. Update mode on gives 1 notice,
    // and the same with modo_off_line set gives 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        grava_modo_atualizacao(banco(), c.ligado);
        modo_off_line = c.off_line;
        falha_conexao_servidor = c.falha_servidor;
        dispensa_aviso_modo_atualizacao = c.dispensado;
        // Reset just before the call, so only that call's notices are counted.
        avisos = 0;
        avisa_modo_atualizacao(banco());
        EXPECT_EQ(avisos, c.esperado);
    }
}

}  // namespace
}  // namespace zx
