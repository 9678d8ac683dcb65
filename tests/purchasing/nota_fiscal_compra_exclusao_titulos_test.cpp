// Deleting a launched purchase invoice through its window takes its payable titles along: the
// titles of its document (supplier, number, series) and the BNDES-card titles kept under the
// entry's own number for the card's operator; another document's titles stay.
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace exclusao_titulos_compra {

class ExclusaoTitulosNotaCompraTest : public NotaCompraTest {
protected:
    // No cheque of the payables stands in the way.
    TelaQueResponde cheques_{QStringLiteral("frmcons_situacao_cheque_contas_pagar"), [] { confirmado = true; }};
    void titulo(int fornecedor, int numero, const char* serie, int parcela) {
        executa("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
                "VENCIMENTO, VALOR, SALDO, REFERENCIA) VALUES (1, 'NF', " +
                std::to_string(fornecedor) + ", " + std::to_string(numero) + ", '" + serie + "', " +
                std::to_string(parcela) + ", DATE '2024-06-01', DATE '2024-07-01', 50, 50, 'NF')");
    }
};

TEST_F(ExclusaoTitulosNotaCompraTest, TheInvoicesTitlesAndItsCardTitlesGoAndOthersStay) {
    // Entry 7 is the supplier's invoice 900 series 1, paid partly by the BNDES card of carrier 21.
    guardaNota(7, 900, "1", "Lançada", ", FORNECEDOR_CARTAO_BNDES", ", 21");
    guardaItem(7, 1, kProduto1, 6, 1, "Lançada");
    titulo(kFornecedor, 900, "1", 1);
    titulo(kFornecedor, 900, "1", 2);
    titulo(kTransportadora, 7, "1", 1);  // the card's instalment, under the entry's number
    titulo(kFornecedor, 900, "2", 1);    // the same number in another series
    titulo(kFornecedor, 901, "1", 1);    // another invoice of the supplier
    titulo(kTransportadora, 900, "1", 1);  // the carrier's own document 900
    auto j = abre(7);
    mensagens();
    messages().answers = {true, true};
    Driver d(j.get());
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{"0"});
    EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR || '/' || NUMERO || '/' || SERIE || '/' || PARCELA "
                                    "FROM MOV_CONTAS_PAGAR ORDER BY FORNECEDOR, NUMERO, SERIE, PARCELA")),
              (QStringList{QStringLiteral("20/900/2/1"), QStringLiteral("20/901/1/1"), QStringLiteral("21/900/1/1")}))
        << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 0);
}

}  // namespace exclusao_titulos_compra
}  // namespace zx::test
