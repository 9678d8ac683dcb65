/*
 * Checks the workshop's service orders in the database against what the workstations told, from
 * the stored orders to their invoices, receivables and committed stock. notasOficina and
 * confereOrdens both read a billed document as text of the form order, space, invoice.
 * confereOrdens first bounds the stored orders between those told and that number plus em_voo,
 * then follows each billed order through its parts, invoice and bill, and ends with the stock the
 * open orders hold.
 */
#include "cenario/estacao_oficina.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consultaOficina(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// The states in which an order still holds its parts; Faturada is not among them. The text goes as
// it stands into an IN list, so quotes and spelling must match the stored states.
const char* const kAbertasOficina = "'Aberta', 'Aguardando Peça', 'Concluida', 'Fechada'";

}  // namespace

// For 12 345 it gives 345: the order number is dropped and the invoice number kept, in the order
// told.
QStringList notasOficina(const std::vector<Estacao>& estacoes) {
    QStringList r;
    for (const QString& f : documentos(estacoes, QStringLiteral("faturada"))) {
        r << f.section(QLatin1Char(' '), 1, 1);
    }
    return r;
}

void confereOrdens(const QStringList& abertas, const QStringList& faturadas, int em_voo) {
    // Each order once, its own first version, in a state of its lifecycle.
    std::set<int> guardadas;
    int fechadas = 0;
    for (const QString& l :
         consultaOficina(QStringLiteral("SELECT NUMERO, NUMERO_ORDEM_SERVICO_ORIGINAL, "
                                        "VERSAO_ORDEM_SERVICO, STATUS FROM MOV_ORDEM_SERVICO "
                                        "WHERE EMPRESA = 1"))) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("service order " + v.value(0).toStdString());
        guardadas.insert(v.value(0).toInt());
        EXPECT_EQ(v.value(1), v.value(0)) << "its original number";
        EXPECT_EQ(v.value(2), QStringLiteral("1")) << "its version";
        EXPECT_TRUE(v.value(3) == QLatin1String("Aberta") ||
                    v.value(3) == QLatin1String("Faturada") ||
                    v.value(3) == QLatin1String("Fechada"))
            << v.value(3).toStdString();
        fechadas += v.value(3) == QLatin1String("Fechada");
    }
    // Closed and not billed only where a workstation died between the two.
    EXPECT_LE(fechadas, em_voo) << "orders closed and left unbilled";
    // A set drops repeats, so a number told twice makes it smaller than the list. Being sorted, it
    // also meets what std::includes needs.
    std::set<int> ditas;
    for (const QString& a : abertas) {
        ditas.insert(a.toInt());
    }
    EXPECT_EQ(ditas.size(), static_cast<std::size_t>(abertas.size())) << "one number told twice";
    EXPECT_TRUE(std::includes(guardadas.begin(), guardadas.end(), ditas.begin(), ditas.end()))
        << "an order told to a workstation is not stored";
    // Together with the inclusion above, 10 orders told and em_voo 2 allow 10 to 12 stored ones.
    EXPECT_LE(guardadas.size(), ditas.size() + em_voo)
        << "more orders stored than told and in flight";

    // Each billed order: "Faturada", its parts on the invoice told, on that one alone.
    for (const QString& f : faturadas) {
        const QString ordem = f.section(QLatin1Char(' '), 0, 0);
        const QString nota = f.section(QLatin1Char(' '), 1, 1);
        SCOPED_TRACE("service order " + ordem.toStdString() + " billed on invoice " +
                     nota.toStdString());
        // An order that is not stored gives an empty list and fails this comparison too.
        EXPECT_EQ(consultaOficina(
                      QStringLiteral(
                          "SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1")
                          .arg(ordem)),
                  QStringList{QStringLiteral("Faturada")});
        // Product and quantity of the order's live parts, against the invoice's lines of it.
        const QString pecas =
            QStringLiteral(
                "SELECT PRODUTO || ':' || CAST(SUM(QUANTIDADE) AS NUMERIC(15,3)) FROM "
                "MOV_IT_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %1 AND ITEM_CANCELADO = 'Não' "
                "GROUP BY PRODUTO ORDER BY PRODUTO")
                .arg(ordem);
        // Written in the same form as the parts query, with the same cast and sort, so the two
        // lists compare as text: lines of 1 and 1.5 of product 7 give 7:2.500 on either side,
        // however the quantity is split over lines.
        const QString linhas =
            QStringLiteral(
                "SELECT I.PRODUTO || ':' || CAST(SUM(I.QUANTIDADE) AS NUMERIC(15,3)) FROM "
                "MOV_IT_NOTA_VENDA_PRODUTO I WHERE I.EMPRESA = 1 AND "
                "I.NUMERO_ORDEM_SERVICO_IMPORTADO = %1 "
                "GROUP BY I.PRODUTO ORDER BY I.PRODUTO")
                .arg(ordem);
        const QStringList p = consultaOficina(pecas);
        // Two empty lists would be equal, so an order without live parts has to be caught first.
        EXPECT_FALSE(p.isEmpty()) << "billed without parts";
        EXPECT_EQ(consultaOficina(linhas), p) << "the invoices' lines against the order's parts";
        // LIST joins the distinct invoices into one text: parts all on invoice 345 give 1/345,
        // while a second invoice would lengthen the text and fail.
        EXPECT_EQ(
            consultaOficina(QStringLiteral("SELECT LIST(DISTINCT I.SERIE || '/' || I.NUMERO) FROM "
                                           "MOV_IT_NOTA_VENDA_PRODUTO I WHERE I.EMPRESA = 1 AND "
                                           "I.NUMERO_ORDEM_SERVICO_IMPORTADO = %1")
                                .arg(ordem)),
            QStringList{QStringLiteral("1/") + nota})
            << "the invoice told, and no other";
        // Its bill: the order's total, laid out in the two instalments of its due dates.
        const QStringList conta =
            consultaOficina(QStringLiteral("SELECT O.TOTAL_ORDEM_SERVICO, N.TOTAL_NOTA, (SELECT "
                                           "COUNT(*) FROM MOV_CONTAS_RECEBER T WHERE "
                                           "T.EMPRESA = N.EMPRESA AND T.CLIENTE = N.CLIENTE AND "
                                           "T.NUMERO = N.NUMERO AND T.SERIE = N.SERIE), "
                                           "(SELECT COALESCE(SUM(T.VALOR), 0) FROM "
                                           "MOV_CONTAS_RECEBER T WHERE T.EMPRESA = N.EMPRESA AND "
                                           "T.CLIENTE = N.CLIENTE AND T.NUMERO = N.NUMERO AND "
                                           "T.SERIE = N.SERIE) FROM MOV_ORDEM_SERVICO O "
                                           "JOIN MOV_NOTA_FISCAL_VENDA N ON N.EMPRESA = O.EMPRESA "
                                           "AND N.SERIE = '1' AND N.NUMERO = %2 "
                                           "WHERE O.EMPRESA = 1 AND O.NUMERO = %1")
                                .arg(ordem, nota));
        // The join gives a row when both order and invoice exist. The fatal check keeps front()
        // off an empty list, and it ends the whole function, so later orders and the stock are
        // then not checked.
        ASSERT_EQ(conta.size(), 1);
        const QStringList v = conta.front().split(QLatin1Char('|'));
        // Without this, an order and an invoice both at zero would pass as agreeing.
        EXPECT_GT(v.value(0).toDouble(), 0);
        // Half a cent absorbs floating point error but not a real difference: 150.00 against
        // 150.01 fails.
        EXPECT_NEAR(v.value(1).toDouble(), v.value(0).toDouble(), 0.005)
            << "the invoice's total against the order's";
        EXPECT_EQ(v.value(2), QStringLiteral("2")) << "its receivables";
        EXPECT_NEAR(v.value(3).toDouble(), v.value(1).toDouble(), 0.005)
            << "its receivables against its total";
    }
    // No order billed without a workstation being told, but the one in flight.
    EXPECT_LE(
        consultaOficina(
            QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND STATUS = "
                           "'Faturada'"))
            .value(0)
            .toInt(),
        faturadas.size() + em_voo);

    // The committed stock of each shared product: what the open orders' live parts hold.
    for (const int produto : kProdutos) {
        SCOPED_TRACE("product " + std::to_string(produto));
        // The query gives the committed stock less the parts held, so 5 committed with open orders
        // holding 3 and 2 gives 0.000. Nulls count as 0, and a product missing from CAD_PRODUTO
        // gives no row and fails. There is no em_voo allowance: an interrupted operation must
        // leave both sides in agreement as well.
        EXPECT_EQ(
            consultaOficina(QStringLiteral("SELECT CAST(COALESCE(P.ESTOQUE_EMPENHADO, 0) AS "
                                           "NUMERIC(15,3)) - CAST(COALESCE((SELECT "
                                           "SUM(I.QUANTIDADE) FROM MOV_IT_ORDEM_SERVICO I JOIN "
                                           "MOV_ORDEM_SERVICO O ON O.EMPRESA = "
                                           "I.EMPRESA AND O.NUMERO = I.NUMERO WHERE I.EMPRESA = "
                                           "P.EMPRESA AND I.PRODUTO = P.CADASTRO AND "
                                           "I.ITEM_CANCELADO = 'Não' AND O.STATUS IN (%1)), 0) AS "
                                           "NUMERIC(15,3)) FROM CAD_PRODUTO P "
                                           "WHERE P.EMPRESA = 1 AND P.CADASTRO = %2")
                                .arg(QLatin1String(kAbertasOficina))
                                .arg(produto)),
            QStringList{QStringLiteral("0.000")})
            << "committed stock against the open orders' parts";
    }
}

}  // namespace zx::test::cenario
