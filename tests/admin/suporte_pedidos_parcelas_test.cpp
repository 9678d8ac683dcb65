// The marketplace's sales orders laid out as receivable titles from the support window: each
// order of the partner issued in the range gets its instalments from its count and payment
// condition, orders that have titles, other partners' orders and orders outside the range are
// left alone, and an order the database refuses is rolled back alone. After every scenario
// each title's balance is still its value less its payments.

#include "admin/suporte_reparos_teste.h"
#include "common/ubarra_progresso.h"

#include <QDate>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zx::test {
namespace suporte_pedidos_parcelas_teste {

const char* const kEntrada = "Gerarpoarcelascominformaonaqtdedeparcelasdopedido1";
const QString kPergunta = QStringLiteral(
    "Confirmação: Desejas gerar os titulos a receber do Marketplace Magazine Luiza?");
const QString kGerados = QStringLiteral("Atenção: Titulos gerados com sucesso. Verifique...");

constexpr int kParceiro = 36275;
constexpr int kOutroParceiro = 99;
constexpr int kCondicao = 20;
// The condition's instalments: days after the issue and share in per cent.
const int kDias[] = {30, 60, 90};
constexpr double kPercentual = 33.33;

struct Pedido {
    int numero;
    int parceiro;
    const char* emissao;
    double total;
    int parcelas;
    const char* condicao;  // SQL literal
    const char* status = "Pendente";
};

// Orders 1 and 2 are laid out; 3 has a title already; 4 is another partner's; 5 is issued
// after the range; 6 is cancelled.
const Pedido kPedidos[] = {
    {1, kParceiro, "2024-03-05", 300.00, 3, "20"},
    {2, kParceiro, "2024-03-10", 100.00, 3, "NULL"},
    {3, kParceiro, "2024-03-12", 50.00, 1, "NULL"},
    {4, kOutroParceiro, "2024-03-15", 80.00, 2, "NULL"},
    {5, kParceiro, "2024-04-01", 90.00, 1, "NULL"},
    {6, kParceiro, "2024-03-20", 70.00, 1, "NULL", "Cancelado"},
};

std::function<void(Driver&)> data(const char* texto) {
    return [texto](Driver& p) {
        p.digita(QStringLiteral("edtprocura"), QString::fromLatin1(texto));
        p.clica(QStringLiteral("btnok"));
    };
}

double centavos(double v) {
    return std::round(v * 100) / 100;
}

QString linha(int numero, int parcela, const QDate& vencimento, double valor, double saldo) {
    return QStringLiteral("%1|%2|5|%3|%4|%5")
        .arg(numero)
        .arg(parcela)
        .arg(vencimento.toString(Qt::ISODate))
        .arg(std::lround(valor * 100))
        .arg(std::lround(saldo * 100));
}

class SuportePedidosParcelasTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
        for (int p : {5, kParceiro, kOutroParceiro}) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (" + std::to_string(p) +
                    ", 'PESSOA " + std::to_string(p) + "')");
        }
        executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " +
                std::to_string(kCondicao) + ", '30/60/90')");
        for (int i = 0; i < 3; ++i) {
            executa(
                "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, "
                "PRAZO, PERCENTUAL) VALUES (1, " +
                std::to_string(kCondicao) + ", " + std::to_string(i + 1) + ", " +
                std::to_string(kDias[i]) + ", " + std::to_string(kPercentual) + ")");
        }
        for (const Pedido& p : kPedidos) {
            executa(
                "INSERT INTO MOV_PEDIDO_VENDA (EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, "
                "EMISSAO, CLIENTE, PARCEIRO, TOTAL_PEDIDO, QUANTIDADE_PARCELAS, "
                "CONDICAO_PAGAMENTO, STATUS, NUMERO_ORDEM_COMPRA) VALUES ('X', 1, " +
                std::to_string(p.numero) + ", '" + p.emissao + "', 5, " +
                std::to_string(p.parceiro) + ", " + std::to_string(p.total) + ", " +
                std::to_string(p.parcelas) + ", " + p.condicao + ", '" + p.status + "', 'LU-" +
                std::to_string(p.numero) + "')");
        }
        // Order 3's one title, 20.00 of its 50.00 paid.
        executa(
            "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
            "SERIE, PARCELA, NUMERO_DOCUMENTO, EMISSAO, VENCIMENTO, VALOR, SALDO, "
            "SALDO_LIQUIDO) VALUES (1, 'PV', 'PV', 5, 3, '1', 1, 3, '2024-03-12', "
            "'2024-04-12', 50, 30, 30)");
        executa(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
            "SERIE, PARCELA, SEQ, VALOR_PAGO, DATA_PAGAMENTO) VALUES (1, 'PV', 'PV', 5, 3, "
            "'1', 1, 1, 20, '2024-03-20')");
    }

    void executaPeriodo(std::initializer_list<bool> respostas) {
        comJanelas([&] { executaEntrada(kEntrada, respostas); },
                   {data("01032024"), data("31032024")});
    }

    QStringList titulos() {
        return linhas(QStringLiteral(
            "SELECT NUMERO, PARCELA, CLIENTE, VENCIMENTO, CAST(VALOR * 100 AS INTEGER), "
            "CAST(SALDO * 100 AS INTEGER) FROM MOV_CONTAS_RECEBER ORDER BY NUMERO, PARCELA"));
    }
    // The titles whose balance is not their value less their payments (none expected).
    QStringList saldosErrados() {
        return linhas(QStringLiteral(
            "SELECT R.NUMERO, R.PARCELA FROM MOV_CONTAS_RECEBER R WHERE ABS(R.VALOR - "
            "COALESCE((SELECT SUM(P.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER P WHERE P.EMPRESA = "
            "R.EMPRESA AND P.CAIXA = R.CAIXA AND P.DOCUMENTO = R.DOCUMENTO AND P.CLIENTE = "
            "R.CLIENTE AND P.NUMERO = R.NUMERO AND P.SERIE = R.SERIE AND P.PARCELA = "
            "R.PARCELA), 0) - R.SALDO) > 0.005"));
    }

    // Order 1 under the condition: each share of 300.00, the rounding's remainder on the last.
    static QStringList titulosPedido1() {
        const double parte = centavos(300.00 * kPercentual / 100);
        const QDate emissao(2024, 3, 5);
        QStringList l;
        for (int i = 0; i < 3; ++i) {
            const double v = i < 2 ? parte : centavos(300.00 - 2 * parte);
            l << linha(1, i + 1, emissao.addDays(kDias[i]), v, v);
        }
        return l;
    }
    // Order 2 without a condition: three equal parts due monthly from a month after the issue.
    static QStringList titulosPedido2() {
        const double parte = centavos(100.00 / 3);
        const QDate emissao(2024, 3, 10);
        QStringList l;
        for (int i = 0; i < 3; ++i) {
            const double v = i < 2 ? parte : centavos(100.00 - 2 * parte);
            l << linha(2, i + 1, emissao.addMonths(i + 1), v, v);
        }
        return l;
    }
    static QString titulo3() { return linha(3, 1, QDate(2024, 4, 12), 50, 30); }
};

TEST_F(SuportePedidosParcelasTest, ParcelasDosPedidosDoParceiroNoPeriodo) {
    executaPeriodo({true, true});

    EXPECT_EQ(mensagens(), (QStringList{kPergunta, kGerados}));
    const QStringList esperados = titulosPedido1() + titulosPedido2() + QStringList{titulo3()};
    EXPECT_EQ(titulos(), esperados);
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT CAST(SUM(VALOR) * 100 AS INTEGER) FROM MOV_CONTAS_RECEBER WHERE NUMERO = 1")),
        QStringList{QStringLiteral("30000")});
    // The titles carry the order as their document.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT DISTINCT CAIXA, DOCUMENTO, SERIE, EMISSAO, NUMERO_DOCUMENTO, REFERENCIA, "
                  "OBSERVACAO, ENTRADA, A_VISTA FROM MOV_CONTAS_RECEBER WHERE NUMERO = 1")),
              QStringList{QStringLiteral("PV|PV|1|2024-03-05|1|PEDIDO DE VENDA Nº 1|LU-1|1|1")});
    EXPECT_EQ(saldosErrados(), QStringList{});

    // A second run finds every order with its titles and adds nothing.
    executaPeriodo({true, true});
    EXPECT_EQ(mensagens(), (QStringList{kPergunta, kGerados}));
    EXPECT_EQ(titulos(), esperados);
    EXPECT_EQ(saldosErrados(), QStringList{});
}

TEST_F(SuportePedidosParcelasTest, NaoNaoMudaNada) {
    executaEntrada(kEntrada, {false});

    EXPECT_EQ(mensagens(), QStringList{kPergunta});
    EXPECT_EQ(titulos(), QStringList{titulo3()});
    EXPECT_EQ(saldosErrados(), QStringList{});
}

TEST_F(SuportePedidosParcelasTest, PedidoRecusadoDesfeitoSozinho) {
    // The second instalment of order 1 is refused: its first goes back with it.
    executa("CREATE EXCEPTION TESTE_TITULO_RECUSADO 'titulo recusado pelo teste'");
    executa(
        "CREATE TRIGGER TESTE_TITULO_RECUSADO FOR MOV_CONTAS_RECEBER BEFORE INSERT AS "
        "BEGIN IF (NEW.NUMERO = 1 AND NEW.PARCELA = 2) THEN EXCEPTION "
        "TESTE_TITULO_RECUSADO; END");

    executaPeriodo({true, true, true});

    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 3) << m.join(u'\n').toStdString();
    EXPECT_EQ(m[0], kPergunta);
    EXPECT_TRUE(m[1].contains(QStringLiteral("titulo recusado pelo teste"))) << m[1].toStdString();
    EXPECT_EQ(m[2], kGerados);
    EXPECT_EQ(titulos(), titulosPedido2() + QStringList{titulo3()});
    EXPECT_EQ(saldosErrados(), QStringList{});
}

}  // namespace suporte_pedidos_parcelas_teste
}  // namespace zx::test
