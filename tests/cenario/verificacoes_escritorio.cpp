/*
 * Checks what billing and payables left in the database against the bank files exchanged and
 * against what the workstations told. confereEscritorio drives both halves: confereCobranca loads
 * the boletos and matches them by own number with the remittances and then the returns, while
 * conferePagamentos compares totals and cheque rows with the amounts told. Money is compared in
 * whole cents. The queries go through the shared dm->Firebird, which must be connected beforehand,
 * and em_voo is the number of operations that may be stored without having been told.
 */
#include "cenario/cobranca.h"
#include "cenario/pagar.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "finance/payables/fixture_pagar.h"
#include "support/cnab/programas_cnab.h"
#include "support/cnab/registros_lidos.h"
#include "support/consultas.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <map>

namespace zx::test::cenario {
namespace {

// The file as the independent CNAB reader reads it (bank 237, CNAB 400); empty, with the
// failure told, when it cannot read it.
QJsonObject lido(const QString& arquivo, const char* tipo) {
    const SaidaPrograma s = roda_python("tests/support/cnab/leitor_cnab.py",
                                        {QStringLiteral("--banco"), QStringLiteral("237"), QStringLiteral("--layout"),
                                         QStringLiteral("400"), QStringLiteral("--arquivo"), QLatin1String(tipo), arquivo});
    EXPECT_EQ(s.codigo, 0) << arquivo.toStdString() << ": " << s.erros.toStdString();
    return s.codigo == 0 ? QJsonDocument::fromJson(s.saida).object() : QJsonObject();
}

// Name order keeps failures in the same order from run to run. A folder that does not exist gives
// an empty list and no failure here.
QStringList arquivos(const QString& pasta, const QString& filtro) {
    QStringList r;
    for (const QString& a : QDir(pasta).entryList({filtro}, QDir::Files, QDir::Name)) {
        r << QDir(pasta).filePath(a);
    }
    return r;
}

// The amount of a CNAB numeric field with two decimals, in cents.
qint64 centavos(const QString& campo) {
    // The field has no decimal separator, so its digits already are cents: 0000000012345 stands
    // for 123.45 and gives 12345. Text that is not a number gives 0.
    return campo.trimmed().toLongLong();
}

}  // namespace

void confereCobranca(const QString& pasta, int em_voo) {
    // A value given in the environment wins over the built-in one. The fallback is set before the
    // first file is read and stays set after the function returns.
    if (qEnvironmentVariableIsEmpty("ZX_SOURCE_DIR")) {
        qputenv("ZX_SOURCE_DIR", ZX_CENARIO_FONTE);
    }
    // The boletos as stored: own number -> value in cents, lot, payments and their sum, balance.
    struct Boleto {
        qint64 valor = 0;
        int lote = 0;
        int pagamentos = 0;
        qint64 pago = 0;
        qint64 saldo = 0;
    };
    // Keyed by the own number as text, so a stored number and the one read from a file must agree
    // digit for digit, leading zeros included.
    std::map<QString, Boleto> boletos;
    // ROUND and CAST turn the amounts into whole cents inside the query, so the comparisons below
    // are exact. Payment rows are tied to a title by all seven key columns; leaving one out, such
    // as PARCELA, would count the payments of another instalment as well.
    for (const QString& l : linhas_consulta(
             dm->Firebird,
             QStringLiteral("SELECT T.NUMERO_BOLETO_BANCARIO, CAST(ROUND(T.VALOR * 100, 0) AS BIGINT), "
                            "COALESCE(T.NUMERO_LOTE_BOLETO_BANCARIO, 0), "
                            "(SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = T.EMPRESA AND "
                            "I.CAIXA = T.CAIXA AND I.DOCUMENTO = T.DOCUMENTO AND I.CLIENTE = T.CLIENTE AND "
                            "I.NUMERO = T.NUMERO AND I.SERIE = T.SERIE AND I.PARCELA = T.PARCELA), "
                            "(SELECT CAST(ROUND(COALESCE(SUM(I.VALOR_PAGO), 0) * 100, 0) AS BIGINT) FROM "
                            "MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = T.EMPRESA AND I.CAIXA = T.CAIXA AND "
                            "I.DOCUMENTO = T.DOCUMENTO AND I.CLIENTE = T.CLIENTE AND I.NUMERO = T.NUMERO AND "
                            "I.SERIE = T.SERIE AND I.PARCELA = T.PARCELA), CAST(ROUND(T.SALDO * 100, 0) AS BIGINT) "
                            "FROM MOV_CONTAS_RECEBER T WHERE T.EMPRESA = 1 AND T.CLIENTE = %1")
                 .arg(kClienteBoletos))) {
        const QStringList v = l.split(QLatin1Char('|'));
        EXPECT_FALSE(boletos.count(v.value(0))) << "own number " << v.value(0).toStdString() << " on two boletos";
        boletos[v.value(0)] = {v.value(1).toLongLong(), v.value(2).toInt(), v.value(3).toInt(), v.value(4).toLongLong(),
                               v.value(5).toLongLong()};
    }
    // Without rows the loops over boletos would have nothing to check and would pass, so the
    // function ends here.
    ASSERT_FALSE(boletos.empty()) << "no boleto seeded";

    // Every remittance: each own number sent once over all of them, with its stored value, and
    // every boleto stamped with a lot in one.
    std::map<QString, int> enviados;
    const QStringList remessas = arquivos(QDir(pasta).filePath(QStringLiteral("remessas")), QStringLiteral("CB*"));
    for (const QString& a : remessas) {
        SCOPED_TRACE(a.toStdString());
        for (const QJsonObject& d : registros_lidos(lido(a, "remessa"), "detalhe")) {
            const QString nn = campo_lido(d, "nosso_numero");
            ++enviados[nn];
            const auto b = boletos.find(nn);
            if (b == boletos.end()) {
                ADD_FAILURE() << "own number " << nn.toStdString() << " sent but of no boleto";
                continue;
            }
            EXPECT_EQ(centavos(campo_lido(d, "valor_titulo")), b->second.valor) << nn.toStdString();
            EXPECT_GT(b->second.lote, 0) << nn.toStdString() << " sent but stamped with no lot";
        }
    }
    for (const auto& [nn, b] : boletos) {
        SCOPED_TRACE("boleto " + nn.toStdString());
        // The lot decides the count expected: a boleto with lot 7 must be in the files once, one
        // with lot 0 not at all. Looking with count first keeps operator[] from adding an entry
        // for an unsent boleto, which would inflate enviados.size() in the printed total.
        EXPECT_EQ(enviados.count(nn) ? enviados[nn] : 0, b.lote > 0 ? 1 : 0) << "remittances that sent it";
    }

    // Every return: each title it pays paid once, with the amount it carries, and its balance
    // gone; the titles no return pays stay as they were.
    std::map<QString, qint64> pagos;
    const QStringList retornos = arquivos(QDir(pasta).filePath(QStringLiteral("retornos")), QStringLiteral("*.ret"));
    for (const QString& a : retornos) {
        SCOPED_TRACE(a.toStdString());
        for (const QJsonObject& d : registros_lidos(lido(a, "retorno"), "detalhe")) {
            // Movement 06 is the one taken as a payment; a title that appears under other
            // movements alone is later held to be unpaid.
            if (campo_lido(d, "codigo_movimento") != QLatin1String("06")) {
                continue;
            }
            const QString nn = campo_lido(d, "nosso_numero");
            EXPECT_FALSE(pagos.count(nn)) << "own number " << nn.toStdString() << " paid by two returns";
            pagos[nn] = centavos(campo_lido(d, "valor_recebido"));
        }
    }
    int abertos = 0;
    for (const auto& [nn, b] : boletos) {
        SCOPED_TRACE("boleto " + nn.toStdString());
        const auto p = pagos.find(nn);
        if (p == pagos.end()) {
            EXPECT_EQ(b.pagamentos, 0) << "settled without a return";
            EXPECT_EQ(b.saldo, b.valor);
            continue;
        }
        EXPECT_LE(b.pagamentos, 1) << "settled more than once";
        // A return pays it but nothing is booked, so the balance must be untouched. It is counted
        // here and judged after the loop, since that depends on em_voo.
        if (b.pagamentos == 0) {
            ++abertos;  // a killed workstation's return nobody read
            EXPECT_EQ(b.saldo, b.valor);
            continue;
        }
        EXPECT_EQ(b.pago, p->second) << "paid against the return";
        // A payment above the value leaves 0 and not a negative balance: value 10000 and received
        // 10250 give 0, while received 9000 gives 1000.
        EXPECT_EQ(b.saldo, std::max<qint64>(0, b.valor - p->second));
    }
    // One unread return can carry several titles, so em_voo gives no limit for abertos; the check
    // applies when nothing was in flight.
    if (em_voo == 0) {
        EXPECT_EQ(abertos, 0) << "titles a return pays left open";
    }
    std::printf("remittances: %d, returns: %d, boletos sent: %d, paid by a return: %d\n",
                static_cast<int>(remessas.size()), static_cast<int>(retornos.size()),
                static_cast<int>(enviados.size()), static_cast<int>(pagos.size()) - abertos);
}

// centavos_pagos is the sum of the amounts told, cheques included, while cheques and repasses are
// counts. Stored figures may exceed the told ones within what em_voo allows but may not fall below
// them.
void conferePagamentos(qint64 centavos_pagos, int cheques, int repasses, int em_voo) {
    conferePagar();
    const qint64 a_mais = linhas_consulta(dm->Firebird, QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(VALOR_PAGO), 0) * "
                                                                       "100, 0) AS BIGINT) FROM MOV_IT_CONTAS_PAGAR "
                                                                       "WHERE EMPRESA = 1"))
                              .value(0)
                              .toLongLong() -
                          centavos_pagos;
    EXPECT_GE(a_mais, 0) << "the money paid against the payables' rows";
    // Each operation in flight can add at most kMaiorPagamentoCentavos. If that were 50000 with
    // em_voo 2, an excess of 0 to 100000 would pass.
    EXPECT_LE(a_mais, static_cast<qint64>(em_voo) * kMaiorPagamentoCentavos) << "the money paid against the rows";
    // The sixth column joins the value and the sum of its payments, as in 15000 paid 15000, and is
    // split again below. Issue dates are compared with the server's CURRENT_DATE, so the check
    // holds on the day the cheques were issued.
    const QStringList emitidos = linhas_consulta(
        dm->Firebird,
        QStringLiteral("SELECT C.NUMERO, C.STATUS, TRIM(IIF(C.DATA_BAIXA IS NULL, '-', 'baixado')), "
                       "IIF(C.EMISSAO = CURRENT_DATE, 'hoje', C.EMISSAO), C.VENCIMENTO - C.EMISSAO, "
                       "CAST(ROUND(C.VALOR * 100, 0) AS BIGINT) || ' paid ' || (SELECT CAST(ROUND(COALESCE(SUM(I.VALOR_PAGO), 0) "
                       "* 100, 0) AS BIGINT) FROM MOV_IT_CONTAS_PAGAR I WHERE I.EMPRESA = C.EMPRESA AND "
                       "I.CHEQUE_EMITIDO = C.NUMERO), "
                       "(SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO O WHERE O.EMPRESA = C.EMPRESA AND O.CONTA = C.CONTA "
                       "AND O.NUMERO_CHEQUE = C.NUMERO_CHEQUE) FROM MOV_CHEQUE_EMITIDO C WHERE C.EMPRESA = 1"));
    for (const QString& l : emitidos) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("company cheque " + v.value(0).toStdString());
        const QStringList pago = v.value(5).split(QStringLiteral(" paid "));
        EXPECT_EQ(pago.value(0), pago.value(1)) << "its value in cents against its payment rows";
        EXPECT_EQ(v.mid(1, 4) << v.value(6), (QStringList{QStringLiteral("Pendente"), QStringLiteral("-"), QStringLiteral("hoje"),
                                                         QString::number(kDiasCheque), QStringLiteral("1")}))
            << "status, cleared, issued, days, its number on the account";
    }
    // With 5 cheques told and em_voo 1, 5 or 6 stored ones pass.
    EXPECT_GE(static_cast<int>(emitidos.size()), cheques) << "cheques told against stored";
    EXPECT_LE(static_cast<int>(emitidos.size()), cheques + em_voo) << "cheques told against stored";
    int repassados = 0;
    for (const QString& l : linhas_consulta(
             dm->Firebird,
             QStringLiteral("SELECT C.NUMERO_CHEQUE, C.STATUS, COALESCE(C.FORNECEDOR, 0), "
                            "TRIM(IIF(C.DATA_CHEQUE_REPASSADO IS NULL, '-', IIF(C.DATA_CHEQUE_REPASSADO = CURRENT_DATE, "
                            "'hoje', C.DATA_CHEQUE_REPASSADO))), CAST(ROUND(C.VALOR * 100, 0) AS BIGINT), "
                            "(SELECT CAST(ROUND(COALESCE(SUM(I.VALOR_PAGO), 0) * 100, 0) AS BIGINT) FROM "
                            "MOV_IT_CONTAS_PAGAR I WHERE I.EMPRESA = C.EMPRESA AND I.CHEQUE_RECEBIDO = C.NUMERO) "
                            "FROM MOV_CHEQUE_RECEBIDO C WHERE C.EMPRESA = 1 AND C.NUMERO_CHEQUE >= %1")
                 .arg(kPrimeiroChequeCliente))) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("customer's cheque " + v.value(0).toStdString());
        // Deposited by the cheques' clerk instead: never passed on (the deposit's check is confereCheques').
        if (v.value(1) == QLatin1String("Pendente") || v.value(1) == QStringLiteral("Depósito Pendente")) {
            EXPECT_EQ(v.mid(2, 2), (QStringList{QStringLiteral("0"), QStringLiteral("-")})) << "supplier, passed on";
            EXPECT_EQ(v.value(5), QStringLiteral("0")) << "a pending or deposited cheque pays nothing";
            continue;
        }
        // A cheque in an unexpected state is counted too, and the next check then fails on its
        // status.
        ++repassados;
        EXPECT_EQ(v.mid(1, 3), (QStringList{QStringLiteral("Repassado"), QString::number(kFornecedorPagar),
                                            QStringLiteral("hoje")}))
            << "status, supplier, passed on";
        EXPECT_EQ(v.value(5), v.value(4)) << "its payment rows against its value, in cents";
    }
    EXPECT_GE(repassados, repasses) << "cheques passed on, told against stored";
    EXPECT_LE(repassados, repasses + em_voo) << "cheques passed on, told against stored";
}

qint64 centavosCobranca() {
    return linhas_consulta(dm->Firebird,
                           QStringLiteral("SELECT CAST(ROUND(COALESCE(SUM(VALOR_PAGO), 0) * 100, 0) AS BIGINT) FROM "
                                          "MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 AND CLIENTE = %1")
                               .arg(kClienteBoletos))
        .value(0)
        .toLongLong();
}

void confereEscritorio(const Cenario& c, const std::vector<Estacao>& estacoes, int em_voo) {
    {
        SCOPED_TRACE("billing");
        // The billing folder is looked for beside c.dados(): for /x/base.fdb it is /x/cobranca.
        confereCobranca(QFileInfo(c.dados()).absolutePath() + QStringLiteral("/cobranca"), em_voo);
    }
    {
        SCOPED_TRACE("payables");
        qint64 pago = 0;
        const QStringList cheques = documentos(estacoes, QStringLiteral("cheque"));
        QStringList repasses = documentos(estacoes, QStringLiteral("repasse"));
        // A 0 adds nothing to the sum but would be counted as a cheque passed on, and the stored
        // count would then look too small.
        repasses.removeAll(QStringLiteral("0"));  // the safe was empty
        // The three kinds of document carry their amount in cents as the whole text: a payment of
        // 1500, a cheque of 2000 and a passed-on cheque of 700 add up to 4200.
        for (const QString& p : documentos(estacoes, QStringLiteral("pagamento")) + cheques + repasses) {
            pago += p.toLongLong();
        }
        conferePagamentos(pago, static_cast<int>(cheques.size()), static_cast<int>(repasses.size()), em_voo);
    }
}

}  // namespace zx::test::cenario
