// The marketplace's instalments from the support window never count a sale twice: an order
// already invoiced (in full or in part) owes through its invoice's titles and gets none of its
// own, and an order not yet invoiced gets its titles once however often the repair runs.

#include "admin/suporte_reparos_teste.h"
#include "common/ubarra_progresso.h"

#include <functional>
#include <string>

namespace zx::test {
namespace suporte_pedidos_parcelas_faturados_teste {

const char* const kEntrada = "Gerarpoarcelascominformaonaqtdedeparcelasdopedido1";
const QString kPergunta = QStringLiteral(
    "Confirmação: Desejas gerar os titulos a receber do Marketplace Magazine Luiza?");
const QString kGerados = QStringLiteral("Atenção: Titulos gerados com sucesso. Verifique...");
constexpr int kParceiro = 36275;

struct Pedido {
    int numero;
    const char* status;
    int total;
    int nota;  // the invoice holding its items (0: none)
};

// 10 is open and not invoiced; 11 was invoiced in full; 12 in part, so it is still pending;
// 13 went out on a fiscal coupon (no invoice items) and is on its way.
const Pedido kPedidos[] = {
    {10, "Pendente", 200, 0},
    {11, "Faturado", 120, 500},
    {12, "Pendente", 90, 501},
    {13, "Em Transporte", 60, 0},
};

std::function<void(Driver&)> data(const char* texto) {
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

class SuportePedidosParcelasFaturadosTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        for (int p : {5, kParceiro}) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (" + std::to_string(p) + ", 'PESSOA')");
        }
        for (const Pedido& p : kPedidos) {
            const std::string n = std::to_string(p.numero);
            executa("INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, EMISSAO, CLIENTE, "
                    "PARCEIRO, TOTAL_PEDIDO, QUANTIDADE_PARCELAS, STATUS, NUMERO_ORDEM_COMPRA) VALUES ('X', 1, " +
                    n + ", '2024-03-05', 5, " + std::to_string(kParceiro) + ", " + std::to_string(p.total) +
                    ", 2, '" + p.status + "', 'LU-" + n + "')");
            if (p.nota == 0) {
                continue;
            }
            // The invoice of the order's items, with the title it wrote.
            const std::string nota = std::to_string(p.nota);
            executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, EMISSAO) VALUES (1, 1, " +
                    nota + ", 5, '2024-03-06')");
            executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, NUMERO_PEDIDO_IMPORTADO) "
                    "VALUES (1, 1, " + nota + ", 1, " + n + ")");
            executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                    "NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO) VALUES (1, 'NF', 'NF', 5, " +
                    nota + ", '1', 1, " + nota + ", '2024-03-06', '2024-04-06', " + std::to_string(p.total) +
                    ", " + std::to_string(p.total) + ", " + std::to_string(p.total) + ")");
        }
    }
    // Each document's titles: how many and their sum in cents.
    QStringList titulos() {
        return linhas(QStringLiteral(
            "SELECT DOCUMENTO, NUMERO, COUNT(*), CAST(SUM(VALOR) * 100 AS INTEGER) FROM MOV_CONTAS_RECEBER "
            "GROUP BY DOCUMENTO, NUMERO ORDER BY DOCUMENTO, NUMERO"));
    }
};

TEST_F(SuportePedidosParcelasFaturadosTest, CadaVendaTemSeusTitulosUmaSoVez) {
    const QStringList esperados{QStringLiteral("NF|500|1|12000"), QStringLiteral("NF|501|1|9000"),
                                QStringLiteral("PV|10|2|20000")};
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        comJanelas([&] { executaEntrada(kEntrada, {true, true}); }, {data("01032024"), data("31032024")});
        EXPECT_EQ(mensagens(), (QStringList{kPergunta, kGerados}));
        EXPECT_EQ(titulos(), esperados);
    }
}

}  // namespace suporte_pedidos_parcelas_faturados_teste
}  // namespace zx::test
