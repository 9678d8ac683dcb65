/*
 * Checks the purchase invoices a run stored against the typed entry numbers and imported access
 * keys the workstations were told. One query brings each invoice with its lines and payables
 * already summed, and the loop sorts them by supplier into typed and imported ones, since each
 * kind has its own rules. The sets gathered there are then compared with the told ones: everything
 * told must be stored, and at most `em_voo` more. Two last queries look for duplicates and for
 * payables without an invoice. The launched quantities are also summed per product, for the stock
 * check.
 */
#include "cenario/estacao_compras.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consultaCompras(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// Repeats collapse in the set, so the caller has to compare sizes to notice them. Text that isn't
// a number becomes 0.
std::set<int> numerosCompras(const QStringList& l) {
    std::set<int> r;
    for (const QString& s : l) {
        r.insert(s.toInt());
    }
    return r;
}

}  // namespace

void confereCompras(const QStringList& digitadas, const QStringList& importadas, int em_voo) {
    // NUMERO, supplier, status, total, the lines' sum, the lines, the lines not launched, the
    // payables' count and sum.
    const QStringList l = consultaCompras(
        QStringLiteral("SELECT N.NUMERO, N.FORNECEDOR, N.STATUS, N.TOTAL_NOTA, "
                       "(SELECT COALESCE(SUM(I.TOTAL), 0) FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE "
                       "I.EMPRESA = N.EMPRESA AND "
                       "I.NUMERO = N.NUMERO), "
                       "(SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = "
                       "N.EMPRESA AND I.NUMERO = N.NUMERO), "
                       "(SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE I.EMPRESA = "
                       "N.EMPRESA AND I.NUMERO = N.NUMERO AND "
                       "I.STATUS IS DISTINCT FROM 'Lançada'), "
                       "(SELECT COUNT(*) FROM MOV_CONTAS_PAGAR T WHERE T.EMPRESA = N.EMPRESA AND "
                       "T.DOCUMENTO = 'NF' AND "
                       "T.FORNECEDOR = N.FORNECEDOR AND T.NUMERO = N.NUMERO_NOTA_FISCAL AND "
                       "T.SERIE = N.SERIE_NOTA_FISCAL), "
                       "(SELECT COALESCE(SUM(T.VALOR), 0) FROM MOV_CONTAS_PAGAR T WHERE T.EMPRESA "
                       "= N.EMPRESA AND T.DOCUMENTO = 'NF' "
                       "AND T.FORNECEDOR = N.FORNECEDOR AND T.NUMERO = N.NUMERO_NOTA_FISCAL AND "
                       "T.SERIE = N.SERIE_NOTA_FISCAL), "
                       "REPLACE(COALESCE(N.IDENTIFICACAO_ARQUIVO_XML, ''), ' ', '') FROM "
                       "MOV_NOTA_FISCAL_COMPRA N WHERE N.EMPRESA = 1"));
    const std::set<int> ditas = numerosCompras(digitadas);
    const std::set<QString> lidas(importadas.begin(), importadas.end());
    std::set<int> guardadas;
    std::set<QString> chaves;
    for (const QString& linha : l) {
        // Index 9, after the columns listed above, is the access key with its spaces removed, or
        // empty when the row has none.
        const QStringList v = linha.split(QLatin1Char('|'));
        SCOPED_TRACE("purchase invoice " + v.value(0).toStdString());
        const int numero = v.value(0).toInt();
        EXPECT_EQ(v.value(2), QStringLiteral("Lançada"));
        EXPECT_GT(v.value(5).toInt(), 0) << "stored without its lines";
        EXPECT_EQ(v.value(6), QStringLiteral("0")) << "lines left out of the stock";
        // The supplier alone decides the kind: the clerks type for one, the files come from the
        // other. An invoice of any third supplier falls into the else branch and fails there.
        const bool digitada = v.value(1).toInt() == kFornecedorCompras;
        if (digitada) {
            guardadas.insert(numero);
            // Half a cent of tolerance absorbs floating-point noise yet catches a real cent:
            // 100.00 against 100.01 fails.
            EXPECT_NEAR(v.value(3).toDouble(), v.value(4).toDouble(), 0.005)
                << "its total against its lines";
            // Its due dates: the condition's three instalments adding up to the total, or none
            // where the clerk's workstation died before it laid them out.
            if (ditas.count(numero) || v.value(7) != QLatin1String("0")) {
                // An untold invoice with 0 payables skips this check; with 1 or 2 it is tested and
                // fails, because the instalments must be there all together or not at all. A told
                // one must have all three.
                EXPECT_EQ(v.value(7), QStringLiteral("3")) << "its payables";
                EXPECT_NEAR(v.value(8).toDouble(), v.value(3).toDouble(), 0.005)
                    << "its payables against its total";
            }
        } else {
            EXPECT_EQ(v.value(1).toInt(), kEmitenteXmlCompras);
            EXPECT_EQ(v.value(5), QStringLiteral("2")) << "the file's lines";
            EXPECT_EQ(v.value(9).size(), 44) << "the file's access key";
            // Typed entries are told by entry number, so a told number that turns up on an
            // imported invoice means the two were mixed up.
            EXPECT_FALSE(ditas.count(numero)) << "told as typed";
            // A file stored twice counts once in this set; the duplicate query further down is
            // what catches it.
            chaves.insert(v.value(9));
        }
    }
    // Sets against lists: 5 typed and 3 imported with one typed number repeated give 4 + 3 against
    // 8, and fail.
    EXPECT_EQ(ditas.size() + lidas.size(),
              static_cast<std::size_t>(digitadas.size() + importadas.size()))
        << "one invoice told saved twice";
    // std::includes needs both ranges sorted, which std::set guarantees. Untold entries pass here
    // and are limited by the sum below.
    EXPECT_TRUE(std::includes(guardadas.begin(), guardadas.end(), ditas.begin(), ditas.end()))
        << "a typed purchase told to a workstation is not stored";
    EXPECT_TRUE(std::includes(chaves.begin(), chaves.end(), lidas.begin(), lidas.end()))
        << "an imported file told to a workstation is not stored";
    // Typed and imported share one allowance, as a killed workstation may have been doing either:
    // with 4 and 3 told and `em_voo` 1, up to 8 stored pass.
    EXPECT_LE(guardadas.size() + chaves.size(), ditas.size() + lidas.size() + em_voo)
        << "more purchases stored than told and in flight";
    // No supplier document entered twice, nor one file.
    EXPECT_EQ(consultaCompras(QStringLiteral(
                  "SELECT COUNT(*) - COUNT(DISTINCT FORNECEDOR || '/' || NUMERO_NOTA_FISCAL || '/' "
                  "|| SERIE_NOTA_FISCAL), "
                  "COUNT(IDENTIFICACAO_ARQUIVO_XML) - COUNT(DISTINCT IDENTIFICACAO_ARQUIVO_XML) "
                  "FROM MOV_NOTA_FISCAL_COMPRA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("0|0")});
    // No payable of these suppliers without its invoice.
    EXPECT_EQ(consultaCompras(QStringLiteral("SELECT COUNT(*) FROM MOV_CONTAS_PAGAR T WHERE "
                                             "T.EMPRESA = 1 AND T.FORNECEDOR IN (%1, %2) AND T.DOCUMENTO = 'NF' AND NOT "
                                             "EXISTS (SELECT 1 FROM MOV_NOTA_FISCAL_COMPRA N WHERE "
                                             "N.EMPRESA = T.EMPRESA AND N.FORNECEDOR = "
                                             "T.FORNECEDOR AND N.NUMERO_NOTA_FISCAL = T.NUMERO AND "
                                             "N.SERIE_NOTA_FISCAL = T.SERIE)")
                                  .arg(kFornecedorCompras)
                                  .arg(kEmitenteXmlCompras)),
              QStringList{QStringLiteral("0")});
}

// Counts only launched lines whose operation enters and moves stock. Lines of 10 and 5 launched
// and one of 3 not launched give 15. The inner join drops a line whose operation isn't registered,
// and a product without purchases gives 0.
double entradasCompras(int produto) {
    return consultaCompras(
               QStringLiteral(
                   "SELECT COALESCE(SUM(I.QUANTIDADE), 0) FROM MOV_IT_NOTA_FISCAL_COMPRA I "
                   "JOIN CAD_NATUREZA_OPERACAO N ON N.EMPRESA = I.EMPRESA AND N.CADASTRO = "
                   "I.NATUREZA_OPERACAO "
                   "WHERE I.EMPRESA = 1 AND I.PRODUTO = %1 AND I.STATUS = 'Lançada' AND "
                   "N.TIPO_CONTROLE_ESTOQUE = 'Entrada' AND N.MOVIMENTA_ESTOQUE = '2'")
                   .arg(produto))
        .value(0)
        .toDouble();
}

}  // namespace zx::test::cenario
