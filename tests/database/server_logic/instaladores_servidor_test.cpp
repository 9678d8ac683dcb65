/*
 * Checks the stock, purchase and sales triggers and procedures as a fully prepared database holds
 * them. Expected firing data are compared with Firebird's system tables, and the registry's
 * recreation lists with fixed positions. A snapshot of all user triggers and procedures then shows
 * that running the installers again changes nothing, and that it brings a disabled trigger back.
 */
#include "database/server_logic/instaladores_servidor.h"
#include "database/server_logic/logica_servidor_fixture.h"
#include "database/updater/registro_atualizacao.h"
#include "posicoes_instaladores.h"

#include <gtest/gtest.h>

#include <map>

namespace zx {
namespace {

// The base fixture has already installed the objects when a test begins, so the tests read them
// straight away.
class InstaladoresTest : public test::LogicaServidorTest {
protected:
    // Name, table, firing, position, inactive flag and source of every object of this library.
    std::vector<std::string> objetos() {
        // The filter is the system flag and not a list of names, so any user trigger or procedure
        // in the database is included, also one from outside this area. Sorting by name gives two
        // snapshots the same order, whatever order the objects were created in.
        return linhas(QStringLiteral(
            "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
            "COALESCE(RDB$TRIGGER_INACTIVE, 0), CAST(RDB$TRIGGER_SOURCE AS VARCHAR(32000)) "
            "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
            "UNION ALL SELECT RDB$PROCEDURE_NAME, NULL, NULL, NULL, NULL, "
            "CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(32000)) FROM RDB$PROCEDURES "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    }
};

TEST_F(InstaladoresTest, EachObjectHasItsTableFiringAndPositionAndIsActive) {
    struct Caso {
        const char* nome;
        const char* tabela;
        // Firebird's number plus one holds the after flag in bit 0, then two bits per event: 17 +
        // 1 = 18 = 0 + 1*2 + 2*8 is before insert or update, and 18 + 1 = 19 adds the flag for
        // after.
        int tipo;  // 1/2 before/after insert, 3/4 update, 5/6 delete, 17/18 insert or update
        // Decides the order among triggers of one table and event: MOV_NOTA_FISCAL_VENDA_03 and
        // _04 both fire after update, at 0 and then 1.
        int posicao;
    } const casos[] = {
        {"CAD_PESSOA_01", "CAD_PESSOA", 4, 0},
        {"CAD_PESSOA_03", "CAD_PESSOA", 17, 0},
        {"CAD_PRODUTO_01", "CAD_PRODUTO", 17, 0},
        {"MOV_IT_MOVIMENTACAO_ESTOQUE_01", "MOV_IT_MOVIMENTACAO_ESTOQUE", 2, 0},
        {"MOV_IT_MOVIMENTACAO_ESTOQUE_02", "MOV_IT_MOVIMENTACAO_ESTOQUE", 4, 0},
        {"MOV_IT_MOVIMENTACAO_ESTOQUE_03", "MOV_IT_MOVIMENTACAO_ESTOQUE", 6, 0},
        {"MOV_IT_NOTA_FISCAL_COMPRA_02", "MOV_IT_NOTA_FISCAL_COMPRA", 2, 0},
        {"MOV_IT_NOTA_FISCAL_COMPRA_04", "MOV_IT_NOTA_FISCAL_COMPRA", 4, 0},
        {"MOV_IT_NOTA_FISCAL_COMPRA_05", "MOV_IT_NOTA_FISCAL_COMPRA", 6, 0},
        {"MOV_NOTA_FISCAL_COMPRA_02", "MOV_NOTA_FISCAL_COMPRA", 6, 0},
        {"MOV_NOTA_FISCAL_COMPRA_06", "MOV_NOTA_FISCAL_COMPRA", 17, 0},
        {"MOV_REGISTRO_NF_DESTINADA_01", "MOV_REGISTRO_NF_DESTINADA", 2, 0},
        {"MOV_IT_NOTA_VENDA_PRODUTO_03", "MOV_IT_NOTA_VENDA_PRODUTO", 18, 0},
        {"MOV_IT_NOTA_VENDA_PRODUTO_04", "MOV_IT_NOTA_VENDA_PRODUTO", 6, 0},
        {"MOV_NOTA_FISCAL_VENDA_02", "MOV_NOTA_FISCAL_VENDA", 6, 0},
        {"MOV_NOTA_FISCAL_VENDA_03", "MOV_NOTA_FISCAL_VENDA", 4, 0},
        {"MOV_NOTA_FISCAL_VENDA_04", "MOV_NOTA_FISCAL_VENDA", 4, 1},
        {"MOV_PEDIDO_VENDA_02", "MOV_PEDIDO_VENDA", 4, 0},
        {"MOV_TABELA_PRECO_PROMOCAO_01", "MOV_TABELA_PRECO_PROMOCAO", 5, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // valor() also demands exactly one row, so a trigger that is not installed fails here too,
        // with an empty string against the expected text.
        EXPECT_EQ(valor(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                       "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) "
                                       "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(c.nome))),
                  std::string(c.tabela) + "|" + std::to_string(c.tipo) + "|" +
                      std::to_string(c.posicao) + "|0");
    }
}

TEST_F(InstaladoresTest, InstallersStandAtTheirPlacesInTheRecreationLists) {
    RegistroAtualizacao registro;
    registra_instaladores_estoque_compras_vendas(registro);
    const auto triggers = test::posicoes(registro.instaladores_trigger());
    const auto procedures = test::posicoes(registro.instaladores_procedure());
    // The missing numbers belong to other areas: 1 and 7 to 14, for example, are finance
    // installers and 5 and 6 transport ones. The stock movement triggers have no place here, as
    // instala_tudo() calls their installer directly.
    const std::map<int, QString> esperados_triggers = {
        {2, "cria_trigger_cad_pessoa_01"},
        {3, "cria_trigger_cad_pessoa_03"},
        {4, "cria_trigger_cad_produto_01"},
        {31, "cria_trigger_mov_it_nota_fiscal_compra_02"},
        {32, "cria_trigger_mov_it_nota_fiscal_compra_04"},
        {33, "cria_trigger_mov_it_nota_fiscal_compra_05"},
        {34, "cria_trigger_mov_it_nota_venda_produto_03"},
        {35, "cria_trigger_mov_it_nota_venda_produto_04"},
        {41, "cria_trigger_mov_nota_fiscal_compra_02"},
        {42, "cria_trigger_mov_nota_fiscal_compra_06"},
        {43, "cria_trigger_mov_nota_fiscal_venda_02"},
        {44, "cria_trigger_mov_nota_fiscal_venda_03"},
        {45, "cria_trigger_mov_nota_fiscal_venda_04"},
        {48, "cria_trigger_mov_pedido_venda_02"},
        {49, "cria_trigger_mov_registro_nf_destinada_01"},
        {51, "cria_trigger_mov_tabela_preco_promocao_01"},
    };
    // The coupon history and the sales invoice history procedures are not in this list for the
    // same reason; a place given to them must be added here.
    const std::map<int, QString> esperados_procedures = {
        {1, "cria_procedure_pro_busca_produto"},
        {3, "cria_procedure_pro_corrige_grade_for_duplicada"},
        {4, "cria_procedure_pro_hist_compra_mensal_produto"},
        {5, "cria_procedure_pro_hist_nota_fiscal_compra"},
        {6, "cria_procedure_pro_hist_pedido_venda"},
        {7, "cria_procedure_pro_hist_pedido_compra"},
        {9, "cria_procedure_pro_hist_venda_cliente"},
        {17, "cria_procedure_pro_mov_nota_fiscal_venda_nfe"},
        {18, "cria_procedure_pro_mov_nfe_devolucao_venda"},
        {21, "cria_procedure_pro_mov_ordem_compra"},
    };
    EXPECT_EQ(triggers, esperados_triggers);
    EXPECT_EQ(procedures, esperados_procedures);
}

TEST_F(InstaladoresTest, RunningEveryInstallerAgainLeavesTheSameSourceAndState) {
    const auto antes = objetos();
    // At least, not exactly, because the snapshot also takes in user objects that the area's list
    // does not name.
    ASSERT_GE(antes.size(), objetos_estoque_compras_vendas().size());
    std::string erros;
    // This first run starts from active, current objects and shows that repeating the installation
    // is harmless.
    ASSERT_TRUE(instala_tudo(&erros)) << erros;
    EXPECT_EQ(objetos(), antes);
    // An object switched off is active again after its installer runs.
    sql(QStringLiteral("ALTER TRIGGER CAD_PRODUTO_01 INACTIVE"));
    // The snapshot carries the inactive flag, so equality here means that the installer reset the
    // state and not only the source.
    ASSERT_TRUE(instala_tudo(&erros)) << erros;
    EXPECT_EQ(objetos(), antes);
}

}  // namespace
}  // namespace zx
