/*
 * Compares what the workstations were told with what the database stored, and the stored rows with
 * each other. confereTudo gathers the reported documents, runs the checks area by area through the
 * shared dm, then closes it so that gfix can validate the data and history files. `em_voo` is the
 * number of operations that may have been stored without being reported, and it loosens the
 * comparisons. Failures here are recorded with EXPECT, apart from one ASSERT in confereEstoque, so
 * a broken area does not hide the next.
 */
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "cenario/cheques.h"
#include "cenario/cobranca.h"
#include "cenario/estacao.h"
#include "finance/payables/fixture_pagar.h"
#include "finance/receivables/fixture_receber.h"
#include "platform/db/ferramentas.h"
#include "support/consultas.h"
#include "support/database_fixture.h"
#include "support/processos_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consulta(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// The stored are those told, and at most `em_voo` more.
void confereInformados(const std::multiset<int>& informados, const std::multiset<int>& guardados, int em_voo) {
    // With nothing in flight the two must be equal, repetitions included.
    if (em_voo == 0) {
        EXPECT_EQ(informados, guardados) << "told to the workstations against stored";
        return;
    }
    // std::includes needs sorted ranges, which a multiset gives, and it counts repetitions: told
    // {5, 5} against stored {5} fails. With `em_voo` 1, told {1, 2} passes against stored {1, 2,
    // 3}, but {1, 2, 3, 4} exceeds the size limit below.
    EXPECT_TRUE(std::includes(guardados.begin(), guardados.end(), informados.begin(), informados.end()))
        << "something told to a workstation is not stored";
    EXPECT_LE(guardados.size(), informados.size() + em_voo) << "more stored than told and in flight";
}

std::multiset<int> numeros(const QStringList& l) {
    std::multiset<int> r;
    for (const QString& s : l) {
        // Text that is not a number becomes 0 and is still counted, so it does not drop out of the
        // comparison.
        r.insert(s.toInt());
    }
    return r;
}

}  // namespace

void confereNumeracaoNotas(const QStringList& informados, int em_voo) {
    // No repeats, a first number of 1 and a last one equal to the count together mean the series
    // runs 1 to n; none of the three proves it alone. Numbers 1, 2, 4 give count 3 and maximum 4,
    // and fail. With no invoices there are no rows and nothing to check.
    for (const QString& l : consulta(QStringLiteral(
             "SELECT SERIE, COUNT(*), COUNT(DISTINCT NUMERO), MIN(NUMERO), MAX(NUMERO) FROM MOV_NOTA_FISCAL_VENDA "
             "WHERE EMPRESA = 1 GROUP BY SERIE"))) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("series " + v.value(0).toStdString());
        EXPECT_EQ(v.value(1), v.value(2)) << "a number stored twice";
        EXPECT_EQ(v.value(3), QStringLiteral("1")) << "the first number";
        EXPECT_EQ(v.value(4), v.value(1)) << "a gap in the numbering";
    }
    // All series share one multiset, so number 1 in two series counts twice and must have been
    // told twice.
    const std::multiset<int> guardados =
        numeros(consulta(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1")));
    confereInformados(numeros(informados), guardados, em_voo);
}

// Transfers are matched by amount in cents, not by number: `informados` must hold cents.
void confereTransferencias(const QStringList& informados, int em_voo) {
    // The subqueries count the debit on the origin account, the credit on the destination account
    // and all lines of the transfer. The last count is what exposes a stray third line, and
    // COALESCE lets the unused side be NULL or 0.
    const QStringList t = consulta(QStringLiteral(
        "SELECT T.NUMERO, T.VALOR, "
        "(SELECT COUNT(*) FROM CAD_IT_CONTA I WHERE I.EMPRESA = T.EMPRESA AND I.TRANSFERENCIA = T.NUMERO AND "
        "I.CONTA = T.CONTA_ORIGEM AND COALESCE(I.DEBITO, 0) = T.VALOR AND COALESCE(I.CREDITO, 0) = 0), "
        "(SELECT COUNT(*) FROM CAD_IT_CONTA I WHERE I.EMPRESA = T.EMPRESA AND I.TRANSFERENCIA = T.NUMERO AND "
        "I.CONTA = T.CONTA_DESTINO AND COALESCE(I.CREDITO, 0) = T.VALOR AND COALESCE(I.DEBITO, 0) = 0), "
        "(SELECT COUNT(*) FROM CAD_IT_CONTA I WHERE I.EMPRESA = T.EMPRESA AND I.TRANSFERENCIA = T.NUMERO) "
        "FROM MOV_TRANSF_ENTRE_CONTAS T WHERE T.EMPRESA = 1"));
    std::multiset<int> valores;
    for (const QString& l : t) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("transfer " + v.value(0).toStdString());
        EXPECT_EQ(v.mid(2), (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}))
            << "its out line, its in line, and no other";
        // Rounded, not cut: 0.29 * 100 is 28.999999999999996 as a double, which a plain cast would
        // turn into 28.
        valores.insert(static_cast<int>(std::lround(v.value(1).toDouble() * 100)));
    }
    confereInformados(numeros(informados), valores, em_voo);
    // Taken over the whole table, without a company filter; 0 means no number is repeated.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT NUMERO) FROM MOV_TRANSF_ENTRE_CONTAS")),
              QStringList{QStringLiteral("0")});
}

void confereSaldosContas() {
    confereContas();
}

void confereTitulos(qint64 centavos_baixados, int em_voo) {
    // What a row settles is the amount paid plus the discount less the interest, since interest is
    // part of the payment but does not reduce the title. A title of 100 with 62 paid, 5 of
    // discount and 2 of interest has 65 settled and 35 left.
    const QStringList l = consulta(QStringLiteral(
        "SELECT T.NUMERO || '/' || T.PARCELA, T.VALOR, T.SALDO, T.SALDO_LIQUIDO, "
        "(SELECT COALESCE(SUM(I.VALOR_PAGO), 0) + COALESCE(SUM(I.DESCONTO_CONCEDIDO), 0) - "
        "COALESCE(SUM(I.JUROS_PAGO), 0) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = T.EMPRESA AND "
        "I.CAIXA = T.CAIXA AND I.DOCUMENTO = T.DOCUMENTO AND I.CLIENTE = T.CLIENTE AND I.NUMERO = T.NUMERO AND "
        "I.SERIE = T.SERIE AND I.PARCELA = T.PARCELA) FROM MOV_CONTAS_RECEBER T WHERE T.EMPRESA = 1"));
    for (const QString& linha : l) {
        const QStringList v = linha.split(QLatin1Char('|'));
        SCOPED_TRACE("receivable " + v.value(0).toStdString());
        const double liquido = v.value(1).toDouble() - v.value(4).toDouble();
        EXPECT_NEAR(v.value(3).toDouble(), liquido, 0.005) << "net balance against the value less its rows";
        // The net balance may go negative where the balance stops at 0: a title of 100 with 103
        // settled has -3 in SALDO_LIQUIDO and 0 in SALDO.
        EXPECT_NEAR(v.value(2).toDouble(), std::max(liquido, 0.0), 0.005) << "balance, never below 0";
    }
    // Rounded and cast to whole cents in SQL, so the total is compared as an integer, with no
    // tolerance for fractions.
    const QStringList pago = consulta(QStringLiteral(
        "SELECT CAST(ROUND(COALESCE(SUM(VALOR_PAGO), 0) * 100, 0) AS BIGINT) FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 "
        "AND DOCUMENTO <> 'CF'"));  // the coupons' own: confereCupons
    const qint64 a_mais = pago.value(0).toLongLong() - centavos_baixados;
    EXPECT_GE(a_mais, 0) << "the money settled against the rows";
    // Each operation in flight may account for one settlement of at most kMaiorBaixaCentavos. The
    // cast makes the multiplication 64-bit.
    EXPECT_LE(a_mais, static_cast<qint64>(em_voo) * kMaiorBaixaCentavos) << "the money settled against the rows";
    conferePagar();
}

// `inicial` must already include the coupons' movement, as the query reads invoices only. A
// product at 100 with invoice items of 3 out and 1 in, and purchases of 10, must now stand at 108.
void confereEstoque(const std::map<int, double>& inicial) {
    for (const auto& [produto, estoque] : inicial) {
        SCOPED_TRACE("product " + std::to_string(produto));
        // Only invoices in the three listed statuses move stock. The LEFT JOIN keeps an item whose
        // nature is not found, but it counts as 0, like one whose type is neither 'Saída' nor
        // 'Entrada'.
        const QStringList l = consulta(
            QStringLiteral(
                "SELECT P.ESTOQUE, (SELECT COALESCE(SUM(IIF(N.TIPO_CONTROLE_ESTOQUE = 'Saída', -I.QUANTIDADE, "
                "IIF(N.TIPO_CONTROLE_ESTOQUE = 'Entrada', I.QUANTIDADE, 0))), 0) FROM MOV_IT_NOTA_VENDA_PRODUTO I "
                "JOIN MOV_NOTA_FISCAL_VENDA F ON F.EMPRESA = I.EMPRESA AND F.SERIE = I.SERIE AND F.NUMERO = I.NUMERO "
                "LEFT JOIN CAD_NATUREZA_OPERACAO N ON N.EMPRESA = I.EMPRESA AND N.CADASTRO = I.NATUREZA_OPERACAO "
                "WHERE I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO AND "
                "F.STATUS IN ('NFE Autorizada', 'NFSE Autorizada', 'Faturada')) "
                "FROM CAD_PRODUTO P WHERE P.EMPRESA = 1 AND P.CADASTRO = %1")
                .arg(produto));
        // Stops the function, since front() on an empty list is undefined; the products after this
        // one are then not checked.
        ASSERT_EQ(l.size(), 1);
        const QStringList v = l.front().split(QLatin1Char('|'));
        EXPECT_NEAR(v.value(0).toDouble(), estoque + v.value(1).toDouble() + entradasCompras(produto), 0.0005)
            << "stock against its movements";
    }
}

// Expects one 'Inclusão' audit row for each stored document. The audit is read through its own
// connection, dm->Historico_Sistema, so the two counts come from separate queries.
void confereAuditoria() {
    const auto conta = [](const char* tabela) {
        return linhas_consulta(dm->Historico_Sistema,
                               QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = '%1' AND "
                                              "STATUS = 'Inclusão'")
                                   .arg(QLatin1String(tabela)))
            .value(0)
            .toInt();
    };
    const auto guardados = [](const char* tabela) {
        return consulta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = 1").arg(QLatin1String(tabela))).value(0).toInt();
    };
    for (const char* tabela : {"MOV_NOTA_FISCAL_VENDA", "MOV_TRANSF_ENTRE_CONTAS", "MOV_NOTA_FISCAL_COMPRA",
                              "MOV_ORDEM_SERVICO"}) {
        EXPECT_EQ(conta(tabela), guardados(tabela)) << "audit rows of " << tabela;
    }
}

void confereIntegridade(const QString& arquivo, bool servidor_parado) {
    const db::ConnectionParams p = paramsFor(arquivo.toStdString());
    const db::ResultadoFerramenta r = db::executa_ferramenta_firebird(
        db::caminho_ferramenta_firebird(QStringLiteral("gfix")),
        {QStringLiteral("-v"), QStringLiteral("-full"), QString::fromStdString(p.database)}, p.user, p.password,
        kEsperaProcessoMs);
    // Success of the tool is not enough: gfix reports what it finds as text, so its output must be
    // empty as well.
    EXPECT_TRUE(r.sucesso()) << arquivo.toStdString() << ": " << r.saida.toStdString();
    QString achado = r.saida;
    if (servidor_parado) {
        // A server stopped under its writers may leave pages allocated and never used (the
        // engine's own "page warnings", harmless); any error still fails.
        QStringList resto;
        for (const QString& linha : r.saida.split(QLatin1Char('\n'))) {
            const QString l = linha.trimmed();
            // Only blank lines, the summary heading and the count of page warnings are dropped.
            // Any other line, such as a count of page errors, stays in `resto` and fails the check
            // below.
            if (!l.isEmpty() && !l.endsWith(QLatin1String("Summary of validation errors")) &&
                !l.startsWith(QLatin1String("Number of database page warnings"))) {
                resto << l;
            }
        }
        achado = resto.join(QLatin1Char('\n'));
    }
    // The message shows the full output, including the lines filtered out above.
    EXPECT_TRUE(achado.trimmed().isEmpty()) << arquivo.toStdString() << ": " << r.saida.toStdString();
}

void confereTudo(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo) {
    // The counter's and the workshop's invoices share one table and its numbering, so both lists
    // are needed; with one left out, its invoices would look stored but never told.
    const QStringList notas = documentos(estacoes, QStringLiteral("nota")) + notasOficina(estacoes);
    const QStringList transferencias = documentos(estacoes, QStringLiteral("transferencia"));
    qint64 baixado = 0;
    for (const QString& b : documentos(estacoes, QStringLiteral("baixa"))) {
        baixado += b.toLongLong();
    }
    // Collection and received cheques also settle receivables, and confereTitulos adds up all
    // settlement rows except the coupons', so their cents belong in the same total.
    baixado += centavosCobranca();
    baixado += centavosChequesRecebidos(documentos(estacoes, QStringLiteral("chequerecebido")));
    {
        SCOPED_TRACE("numbering");
        confereNumeracaoNotas(notas, em_voo);
    }
    {
        SCOPED_TRACE("transfers");
        confereTransferencias(transferencias, em_voo);
    }
    {
        SCOPED_TRACE("accounts");
        confereSaldosContas();
    }
    {
        SCOPED_TRACE("titles");
        confereTitulos(baixado, em_voo);
    }
    {
        SCOPED_TRACE("purchases");
        confereCompras(documentos(estacoes, QStringLiteral("compra")),
                       documentos(estacoes, QStringLiteral("importacao")), em_voo);
    }
    {
        SCOPED_TRACE("service orders");
        confereOrdens(documentos(estacoes, QStringLiteral("ordem")), documentos(estacoes, QStringLiteral("faturada")),
                      em_voo);
    }
    {
        SCOPED_TRACE("coupons");
        confereCupons(c.pdv(), documentos(estacoes, QStringLiteral("cupom")), em_voo);
    }
    {
        SCOPED_TRACE("reports");
        confereRelatorios(documentos(estacoes, QStringLiteral("relatorio")));
        confereSped(documentos(estacoes, QStringLiteral("sped")), estoqueInicialSped());
    }
    {
        SCOPED_TRACE("stock");
        // Works on a copy, which movimentoCupons adjusts for the coupons before confereEstoque
        // adds invoices and purchases.
        std::map<int, double> estoque = c.estoqueInicial();
        movimentoCupons(estoque);
        confereEstoque(estoque);
    }
    {
        SCOPED_TRACE("audit");
        confereAuditoria();
    }
    {
        SCOPED_TRACE("authority");
        // True when the authority follows an agenda or operations were in flight; the three checks
        // of authorised documents below take it into account.
        const bool pendentes = !c.configuracao().agenda_autoridade.isEmpty() || em_voo > 0;
        // A day without the counter authorises no NF-e, and that proves nothing amiss.
        confereNFe(pendentes || documentos(estacoes, QStringLiteral("nota")).isEmpty(), em_voo, notasOficina(estacoes));
        confereCTe(documentos(estacoes, QStringLiteral("cte")), pendentes, em_voo);
        confereMDFe(documentos(estacoes, QStringLiteral("mdfe")), pendentes, em_voo);
    }
        confereEscritorio(c, estacoes, em_voo);
        confereCheques(documentos(estacoes, QStringLiteral("chequerecebido")), documentos(estacoes, QStringLiteral("deposito")), em_voo);
    // The validation wants the files to itself.
    delete dm;
    // consulta and the checks built on it dereference dm, so no check that queries the database
    // may be moved below this point.
    dm = nullptr;
    for (const QString& arquivo : {c.dados(), c.historico()}) {
        SCOPED_TRACE("gfix");
        // A restart is configured when `reinicia_apos` is 0 or more, and only then are page
        // warnings tolerated; a negative value demands empty output.
        confereIntegridade(arquivo, c.configuracao().reinicia_apos >= 0);
    }
}

}  // namespace zx::test::cenario
