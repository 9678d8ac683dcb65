// A day of sales at the till, each killed after a printer command drawn at random and started
// again from its invoice: at the end the printer, the TEF manager and the server agree, the
// till keeps nothing, and the day's Reduction Z equals the coupons on the server.
#include "app/pos/venda_caixa_teste.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace zx::test {
namespace venda_mortes_aleatorias {

const int kMortesVendas = 30;

class VendaMortesAleatoriasTest : public VendaCaixaTest {
protected:
    // The journal's last line number: the simulator numbers on from it.
    int ultima_linha() const {
        const QList<QJsonObject> d = simulador().diario();
        return d.isEmpty() ? 0 : d.back().value(QStringLiteral("n")).toInt();
    }
    // Cents of a money value as the simulator writes it.
    static qint64 centavos(const QJsonValue& v) {
        return qRound64((v.isString() ? v.toString().toDouble() : v.toDouble()) * 100);
    }
    // Cents of a column sum read back as text.
    static qint64 centavos(const QString& v) { return qRound64(v.toDouble() * 100); }
};

TEST_F(VendaMortesAleatoriasTest, ADayOfSalesKilledAtRandomPrinterCommandsEndsInAgreement) {
    // ZX_VENDA_SEMENTE repeats a run; the seed is in every failure's trace.
    const char* dada = std::getenv("ZX_VENDA_SEMENTE");
    const unsigned semente = dada != nullptr
                                 ? static_cast<unsigned>(std::strtoul(dada, nullptr, 10))
                                 : std::random_device{}();
    SCOPED_TRACE("ZX_VENDA_SEMENTE=" + std::to_string(semente));
    std::mt19937 sorteio(semente);
    // The printer's first coupon ever, sold whole: a printer whose counter still reads 0 gives
    // its coupon no CCF (the till's rule), and an invoice cannot be linked again to such a one.
    nota(kMortesVendas + 1, 1, 2.5);
    const ExecucaoVenda primeira = executa_programa(kMortesVendas + 1, false);
    ASSERT_EQ(primeira.codigo, 0) << (primeira.saida + primeira.erros).toStdString();
    int mortas = 0;
    for (int venda = 1; venda <= kMortesVendas; ++venda) {
        SCOPED_TRACE("invoice " + std::to_string(venda));
        const int itens = 1 + static_cast<int>(sorteio() % 4);
        // A price of its own for each sale: the card amounts tell the sales apart.
        nota(venda, itens, 3 + venda * 0.37);
        const bool cartao = venda % 3 == 0;
        // A run takes some 38 journal lines (status queries included) from the start-up's
        // reads to the drawer, two more an item, and some 63 more for the card's voucher: the
        // kill falls anywhere in it, or just past it.
        const int alcance = 2 * itens + (cartao ? 101 : 38) + 4;
        simulador().morre_apos(ultima_linha() + 1 + static_cast<int>(sorteio() % alcance));
        for (int tentativa = 0;; ++tentativa) {
            if (cartao && responder_->cenario().value(QStringLiteral("CRT")).toArray().isEmpty()) {
                aprova_cartao();
            }
            const ExecucaoVenda r = executa_programa(venda, cartao);
            if (!r.morto) {
                ASSERT_EQ(r.codigo, 0) << (r.saida + r.erros).toStdString();
                break;
            }
            ++mortas;
            // The kill is taken from the control file as it fires: the next run lives.
            ASSERT_EQ(tentativa, 0) << (r.saida + r.erros).toStdString();
        }
        // A kill that did not come (the sale took fewer commands) is not left for the next.
        simulador().morre_apos(0);
    }
    EXPECT_GT(mortas, 0);
    // A last start settles and carries whatever is left.
    const ExecucaoVenda fim = executa_programa(0, false);
    ASSERT_EQ(fim.codigo, 0) << (fim.saida + fim.erros).toStdString();

    EXPECT_EQ(restos_caixa(), QStringList{});
    EXPECT_EQ(saldos_divergentes(), QStringList{});
    // Every invoice was sold once: one paid coupon each, referred to by the invoice.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT N.NUMERO, (SELECT LIST(C.NUMERO || ' ' || C.STATUS || ' ' || "
                  "C.NUMERO_CUPOM_FISCAL || ' ' || C.TIPO_DOCUMENTO) FROM MOV_CUPOM_FISCAL C "
                  "WHERE C.NUMERO_DOCUMENTO = N.NUMERO), (SELECT LIST(R.NUMERO_ECF || ' ' || "
                  "R.NUMERO_CUPOM_FISCAL) FROM MOV_IT_NOTA_VENDA_REFERENCIADA R WHERE R.NUMERO = "
                  "N.NUMERO) FROM MOV_NOTA_FISCAL_VENDA N WHERE (SELECT COUNT(*) FROM "
                  "MOV_CUPOM_FISCAL C WHERE C.DOCUMENTO = 'NF' AND C.NUMERO_DOCUMENTO = N.NUMERO "
                  "AND C.STATUS = 'Faturado' AND C.TIPO_DOCUMENTO = 'RV') <> 1 OR (SELECT "
                  "COUNT(*) FROM MOV_IT_NOTA_VENDA_REFERENCIADA R JOIN MOV_CUPOM_FISCAL C ON "
                  "C.CAIXA = R.CAIXA_ECF AND C.ANO = R.ANO_ECF AND C.NUMERO = R.NUMERO_ECF AND "
                  "C.NUMERO_CUPOM_FISCAL = R.NUMERO_CUPOM_FISCAL WHERE R.NUMERO = N.NUMERO AND "
                  "C.STATUS = 'Faturado' AND C.NUMERO_DOCUMENTO = N.NUMERO) <> 1")),
              QStringList{});
    // No COO twice among the coupons, and each coupon's items sum to its total.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL "
                                    "GROUP BY NUMERO_CUPOM_FISCAL HAVING COUNT(*) > 1")),
              QStringList{});
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT C.NUMERO FROM MOV_CUPOM_FISCAL C WHERE C.STATUS = 'Faturado' AND "
                  "C.TIPO_DOCUMENTO = 'RV' AND CAST(C.TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) <> "
                  "(SELECT CAST(SUM(I.TOTAL) AS NUMERIC(15,2)) FROM MOV_IT_CUPOM_FISCAL I WHERE "
                  "I.EMPRESA = C.EMPRESA AND I.CAIXA = C.CAIXA AND I.ANO = C.ANO AND I.NUMERO = "
                  "C.NUMERO)")),
              QStringList{});

    // The printer's grand total less its cancellations is what the server holds as paid.
    const QJsonObject memoria = memoria_fiscal();
    const qint64 faturado = centavos(
        linhas(QStringLiteral("SELECT CAST(COALESCE(SUM(TOTAL_CUPOM_FISCAL), 0) AS "
                              "NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL WHERE STATUS = 'Faturado' "
                              "AND TIPO_DOCUMENTO = 'RV'"))
            .value(0));
    const qint64 cancelado = centavos(
        memoria.value(QStringLiteral("dia")).toObject().value(QStringLiteral("cancelamentos")));
    EXPECT_EQ(centavos(memoria.value(QStringLiteral("gt"))) - cancelado, faturado);

    // Each card approved is confirmed once when its coupon was paid, undone otherwise (each
    // sale has a price of its own, so the amounts name the sales).
    QList<qint64> confirmados;
    for (const QJsonObject& t : responder_->transacoes()) {
        const QString situacao = t.value(QStringLiteral("situacao")).toString();
        const int confirmacoes = t.value(QStringLiteral("confirmacoes")).toInt();
        const int desfazimentos = t.value(QStringLiteral("desfazimentos")).toInt();
        if (situacao == QLatin1String("confirmada")) {
            EXPECT_EQ(confirmacoes, 1);
            confirmados << t.value(QStringLiteral("valor")).toString().toLongLong();
        } else {
            EXPECT_EQ(situacao, QStringLiteral("desfeita"))
                << t.value(QStringLiteral("transacao")).toInt();
            EXPECT_EQ(confirmacoes, 0);
        }
        EXPECT_LE(desfazimentos, situacao == QLatin1String("desfeita") ? 1 : 0);
    }
    QList<qint64> pagos;
    for (const QString& v : linhas(QStringLiteral(
             "SELECT CAST(P.VALOR AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO P JOIN "
             "MOV_CUPOM_FISCAL C ON C.EMPRESA = P.EMPRESA AND C.CAIXA = P.CAIXA AND C.ANO = "
             "P.ANO AND C.NUMERO = P.NUMERO WHERE C.STATUS = 'Faturado' AND "
             "P.CONDICAO_PAGAMENTO = 4"))) {
        pagos << centavos(v);
    }
    std::sort(confirmados.begin(), confirmados.end());
    std::sort(pagos.begin(), pagos.end());
    EXPECT_EQ(confirmados, pagos);
    EXPECT_EQ(pagos.size(), kMortesVendas / 3);

    // The day's Reduction Z: per rate, what the paid coupons' items sold.
    const QJsonObject z = simulador().reducao_z();
    ASSERT_FALSE(z.isEmpty());
    const qint64 itens_faturados = centavos(
        linhas(QStringLiteral(
                   "SELECT CAST(COALESCE(SUM(I.TOTAL), 0) AS NUMERIC(15,2)) FROM "
                   "MOV_IT_CUPOM_FISCAL I JOIN MOV_CUPOM_FISCAL C ON C.EMPRESA = I.EMPRESA AND "
                   "C.CAIXA = I.CAIXA AND C.ANO = I.ANO AND C.NUMERO = I.NUMERO WHERE C.STATUS = "
                   "'Faturado' AND C.TIPO_DOCUMENTO = 'RV'"))
            .value(0));
    const QJsonObject totalizadores = z.value(QStringLiteral("totalizadores")).toObject();
    EXPECT_EQ(centavos(totalizadores.value(QStringLiteral("T1800"))), itens_faturados);
    for (auto t = totalizadores.begin(); t != totalizadores.end(); ++t) {
        if (t.key() != QLatin1String("T1800")) {
            EXPECT_EQ(centavos(t.value()), 0) << t.key().toStdString();
        }
    }
    EXPECT_EQ(centavos(z.value(QStringLiteral("venda_bruta"))) -
                  centavos(z.value(QStringLiteral("cancelamentos"))),
              faturado);
}

}  // namespace venda_mortes_aleatorias
}  // namespace zx::test
