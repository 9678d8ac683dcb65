// The data module's shared movement datasets: blank texts of inserted rows, the Z-reduction's
// default and audit.
#include "app/udm.h"
#include "common/salvamento.h"
#include "platform/db/clientdataset.h"
#include "support/janela_teste.h"

namespace zx::test {
namespace movimentos_dm {

using MovimentosDmTest = JanelaTest;

// Drives two shared datasets of the data module through append, edit and salva_alteracoes, then
// reads the tables back with SQL to see what was stored. The provider's key parameters are set
// before the dataset opens. Each test saves twice through one dataset, first the inserted row and
// then a change to it, because the two saves follow different rules.
TEST_F(MovimentosDmTest, BlankTextsOfInsertedRowsAreStoredAsNullButChangesKeepThem) {
    auto& c = dm->cdscheque_recebido;
    dm->MOV_CHEQUE_RECEBIDO.param("EMPRESA") = 1;
    dm->MOV_CHEQUE_RECEBIDO.param("NUMERO") = 1;
    c.open();
    c.append();
    c.fieldByName("EMPRESA").setValue(1);
    c.fieldByName("NUMERO").setValue(1);
    c.fieldByName("OBSERVACAO").setValue("   ");
    c.fieldByName("NOME_CLIENTE").setValue("FULANO");
    ASSERT_TRUE(salva_alteracoes(banco(), c));
    EXPECT_EQ(linhas(QStringLiteral("SELECT OBSERVACAO, NOME_CLIENTE FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QStringLiteral("<null>|FULANO")});
    c.edit();
    c.fieldByName("NOME_CLIENTE").setValue("");
    ASSERT_TRUE(salva_alteracoes(banco(), c));
    // COALESCE tells the two outcomes apart: a NULL would read as NULO, while the empty text kept
    // by the change reads as an empty string.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COALESCE(NOME_CLIENTE, 'NULO') FROM MOV_CHEQUE_RECEBIDO")),
              QStringList{QString()});
}

TEST_F(MovimentosDmTest, AZReductionIsPendingToSendAndOnlyItsInsertionIsAudited) {
    auto& z = dm->cdscupom_fiscal_reducao_z;
    dm->MOV_CUPOM_FISCAL_REDUCAO_Z.param("EMPRESA") = 1;
    dm->MOV_CUPOM_FISCAL_REDUCAO_Z.param("NUMERO") = 3;
    z.open();
    z.append();
    // The default is already in the field right after append, before the test sets anything.
    EXPECT_EQ(z.fieldByName("STATUS_ENVIO").asString(), QStringLiteral("Pendente"));
    z.fieldByName("EMPRESA").setValue(1);
    z.fieldByName("NUMERO").setValue(3);
    z.fieldByName("NUMERO_SERIE_CRIPTOGRAFADO").setValue("X");
    z.fieldByName("DATA_MOVIMENTO_CRIPTOGRAFADO").setValue("X");
    ASSERT_TRUE(salva_alteracoes(banco(), z));
    z.edit();
    z.fieldByName("STATUS_ENVIO").setValue("Enviado");
    ASSERT_TRUE(salva_alteracoes(banco(), z));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS_ENVIO FROM MOV_CUPOM_FISCAL_REDUCAO_Z")),
              QStringList{QStringLiteral("Enviado")});
    // Two saves went through, yet one history row is expected: the change to Enviado reaches the
    // table without leaving a row here.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA, STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("MOV_CUPOM_FISCAL_REDUCAO_Z|Inclusão")});
}

}  // namespace movimentos_dm
}  // namespace zx::test
