// The management window's batch send against the authority simulator: passes of the company's
// batch size, each reply written to its row, rejections kept, duplicates resolved by a query,
// and a dead authority marking nothing.

#include "gerenciar_nfe_teste.h"

#include "common/privilegios.h"
#include "common/uglobal.h"
#include "platform/net/simulador_teste.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QPushButton>
#include <QTableView>

namespace zx::test {
namespace {

class EnvioLoteTest : public GerenciarNFeTest {
protected:
    QStringList situacao() {
        return linhas(QStringLiteral("SELECT NUMERO, STATUS, CHAR_LENGTH(COALESCE(PROTOCOLO_ENVIO_NFE, '')), "
                                     "CHAR_LENGTH(COALESCE(NUMERO_RECIBO_NFE, '')) FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"));
    }
};

TEST_F(EnvioLoteTest, HundredTwentyInvoicesAtFiftyGoInThreePassesAndComeBackAuthorised) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    for (int n = 1; n <= 120; ++n) {
        nota(n, QStringLiteral("NFE Gerada"), 7);
    }
    auto j = janela();
    Driver d(j.get());
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(), 120);
    // Send; then no printing and no notice.
    messages().answers = {true, false, false};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Confirmação: Desejas Realmente Enviar a(s) Nota(s) Fiscal(is) do Lote Nº 7 ?"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, COUNT(*), COUNT(DISTINCT NUMERO_RECIBO_NFE), "
                                    "COUNT(DISTINCT PROTOCOLO_ENVIO_NFE), MIN(CHAR_LENGTH(PROTOCOLO_ENVIO_NFE)) "
                                    "FROM MOV_NOTA_FISCAL_VENDA GROUP BY STATUS")),
              QStringList{QStringLiteral("NFE Autorizada|120|3|120|15")});
    // Batches of 50, 50 and 20 under one receipt each.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA GROUP BY NUMERO_RECIBO_NFE ORDER BY 1")),
              (QStringList{QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("50")}));
    const QStringList xml = linhas(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 77"));
    ASSERT_EQ(xml.size(), 1);
    EXPECT_EQ(invalidoPeloSchema(xml[0], "procNFe_v4.00.xsd"), "");
    // The list is rebuilt: the generated ones are gone.
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(), 0);
    // Their status changes are audited under the invoice window's screen.
    const int tela_nota = busca_codigo_tela(banco(), QStringLiteral("frmmov_nota_fiscal_venda"));
    ASSERT_GT(tela_nota, 0);
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT TELA_SISTEMA, NOME_TABELA, COUNT(*) FROM HISTORICO_SISTEMA "
                                             "GROUP BY 1, 2")),
              QStringList{QString::number(tela_nota) + QStringLiteral("|MOV_NOTA_FISCAL_VENDA|120")});
}

TEST_F(EnvioLoteTest, RejectionsStayGeneratedDenialsAreMarkedAndADuplicateTakesItsProtocolFromAQuery) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia({"--rejeitar", "4", "--denegar", "3"});
    empresa("QUANTIDADE_NOTAS_LOTE = 2");
    autorizaFora(2);
    for (int n = 1; n <= 4; ++n) {
        nota(n, QStringLiteral("NFE Gerada"), n);
    }
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true, false, false};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    // The list runs 4, 3, 2, 1 in passes of two: the rejected first row is not offered again
    // in place of the last one.
    ASSERT_EQ(m.size(), 4) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Erro ao enviar as seguintes notas fiscais: \n\nNF-e: ")))
        << m[1].toStdString();
    EXPECT_TRUE(m[1].endsWith(QStringLiteral("\n778 - Rejeição: Informado NCM inexistente"))) << m[1].toStdString();
    EXPECT_EQ(situacao(), (QStringList{QStringLiteral("1|NFE Autorizada|15|15"), QStringLiteral("2|NFE Autorizada|15|15"),
                                       QStringLiteral("3|NFE Denegada|15|15"), QStringLiteral("4|NFE Gerada|0|0")}));
    // The duplicate's XML carries the authority's protocol.
    const QStringList xml = linhas(QStringLiteral("SELECT ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 2"));
    ASSERT_EQ(xml.size(), 1);
    EXPECT_EQ(invalidoPeloSchema(xml[0], "procNFe_v4.00.xsd"), "");
}

// The print offered after a send asks where and how many copies first, as "Imprimir" does:
// copies left over from an earlier print are not taken.
TEST_F(EnvioLoteTest, PrintingAfterTheSendAsksTheDestinationAndItsCopiesFirst) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    empresa("USA_IMPRESSORA_PADRAO_NFE = '1'");
    nota(1, QStringLiteral("NFE Gerada"), 3);
    auto j = janela();
    Driver d(j.get());
    quantidade_copias = 2;
    // Send, print, then no notice; the destination's "Ok" with one copy, "&Não" for the printer.
    messages().answers = {true, true, false};
    const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnenviar")); },
                                           {[](Driver& f) { f.clica(QStringLiteral("btnok")); },
                                            [](Driver& f) { f.clica(QStringLiteral("btnnao")); }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmselecao_impressora")}));
    EXPECT_EQ(quantidade_copias, 1);
    EXPECT_EQ(situacao(), QStringList{QStringLiteral("1|NFE Autorizada|15|15")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOTA_FISCAL_IMPRESSA FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("1")});
}

TEST_F(EnvioLoteTest, ADeadAuthorityOrNoBatchSizeMarksNothing) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    nota(1, QStringLiteral("NFE Gerada"));
    nota(2, QStringLiteral("NFE Gerada"));
    sim.reset();
    auto j = janela();
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    QStringList m = mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Atenção: Erro ao enviar as notas fiscais: \n\n"))) << m[1].toStdString();
    EXPECT_EQ(situacao(), (QStringList{QStringLiteral("1|NFE Gerada|0|0"), QStringLiteral("2|NFE Gerada|0|0")}));

    empresa("QUANTIDADE_NOTAS_LOTE = 0");
    messages().answers = {true};
    d.clica(QStringLiteral("btnenviar"));
    m = mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], QStringLiteral("Atenção: A Quantidade de Notas Fiscais por Lote deve ser maior que zero. Verifique..."));
    EXPECT_EQ(situacao(), (QStringList{QStringLiteral("1|NFE Gerada|0|0"), QStringLiteral("2|NFE Gerada|0|0")}));
}

}  // namespace
}  // namespace zx::test
