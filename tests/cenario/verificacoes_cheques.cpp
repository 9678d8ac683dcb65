/*
 * Checks the customers' cheques a run left in the database against what the workstations were
 * told. A first pass takes each told cheque and demands its row, the one receivable payment it
 * made and its credit in the cash account. A second pass walks company 1's stored cheques and
 * demands the traces of a deposit on the deposited ones and their absence on the others. Told
 * counts are the lower bound, told plus `em_voo` the upper. Rows arrive as text with '|' between
 * columns, so most checks compare strings, and SQL turns amounts into whole cents first.
 */
#include "cenario/cheques.h"
#include "cenario/verificacoes.h"

#include "app/udm.h"
#include "support/consultas.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace zx::test::cenario {
namespace {

QStringList consultaCheques(const QString& sql) {
    return linhas_consulta(dm->Firebird, sql);
}

// The cheque's statement lines whose history starts with `historico`: "<count>|<account>|<debit
// cents>|<credit cents>|<dated today>" (account and date of the first).
QString linhasChequeConta(const QString& numero, const char* historico) {
    // `numero` is the cheque row's own NUMERO, not the number written on the cheque. The
    // aggregates return one row even when nothing matches: "0|0|0|0|-". Digits sort before
    // letters, so MIN gives 'hoje' only when no matching line has another date; one older line
    // among today's shows its own date instead.
    return consultaCheques(
               QStringLiteral("SELECT COUNT(*), COALESCE(MIN(CONTA), 0), CAST(ROUND(COALESCE(SUM(DEBITO), 0) * 100, 0) AS "
                              "BIGINT), CAST(ROUND(COALESCE(SUM(CREDITO), 0) * 100, 0) AS BIGINT), "
                              "COALESCE(MIN(IIF(DATA = CURRENT_DATE, 'hoje', DATA)), '-') FROM CAD_IT_CONTA "
                              "WHERE EMPRESA = 1 AND DOCUMENTO = 'CH' AND NUMERO = %1 AND HISTORICO STARTING WITH '%2'")
                   .arg(numero, QString::fromUtf8(historico)))
        .value(0);
}

}  // namespace

qint64 centavosChequesRecebidos(const QStringList& recebidos) {
    qint64 c = 0;
    for (const QString& r : recebidos) {
        // An entry reads "<account> <cheque number> <cents>": "1234 17 15000" adds 15000. A
        // missing or non-numeric third part adds 0 without failing.
        c += r.section(QLatin1Char(' '), 2, 2).toLongLong();
    }
    return c;
}

void confereCheques(const QStringList& recebidos, const QStringList& depositos, int em_voo) {
    // Counted from the day of the check, like CURRENT_DATE in the queries, so the check has to run
    // on the day the cheques were taken.
    const QString vencimento = QDate::currentDate().addDays(kDiasVencimentoCheque).toString(Qt::ISODate);
    std::set<QString> ditos;
    for (const QString& r : recebidos) {
        SCOPED_TRACE("cheque taken " + r.toStdString());
        // Account and cheque number identify the cheque; the cents are left out, so one cheque
        // told with two different values fails too.
        EXPECT_TRUE(ditos.insert(r.section(QLatin1Char(' '), 0, 1)).second) << "told twice";
        // NUMERO, customer, value, due date, status, the payables' rows it pays.
        const QStringList l = consultaCheques(
            QStringLiteral("SELECT C.NUMERO, C.CLIENTE, CAST(ROUND(C.VALOR * 100, 0) AS BIGINT), C.VENCIMENTO, C.STATUS, "
                           "(SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR P WHERE P.EMPRESA = C.EMPRESA AND "
                           "P.CHEQUE_RECEBIDO = C.NUMERO) FROM MOV_CHEQUE_RECEBIDO C WHERE C.EMPRESA = 1 AND C.BANCO = 1 "
                           "AND C.AGENCIA = '%1' AND C.NUMERO_CONTA = '%2' AND C.NUMERO_CHEQUE = %3")
                .arg(QLatin1String(kAgenciaChequeCaixa), r.section(QLatin1Char(' '), 0, 0), r.section(QLatin1Char(' '), 1, 1)));
        // ASSERT leaves the whole routine: after a missing or repeated row, neither the remaining
        // cheques nor the deposits are checked. It has to come before front(), which needs a
        // non-empty list.
        ASSERT_EQ(l.size(), 1) << "stored once";
        const QStringList v = l.front().split(QLatin1Char('|'));
        EXPECT_EQ(v.mid(1, 3), (QStringList{QString::number(kClienteTitulos), r.section(QLatin1Char(' '), 2, 2), vencimento}))
            << "customer, value in cents, due date";
        // A deposit may have picked the cheque up after the counter took it, so both states are
        // right here; the second pass tells them apart.
        EXPECT_TRUE(v.value(4) == QLatin1String("Pendente") || v.value(4) == QStringLiteral("Depósito Pendente"))
            << v.value(4).toStdString();
        EXPECT_EQ(v.value(5), QStringLiteral("0")) << "a cheque taken by the counter is not passed on";
        // The one receivable it paid, its whole value once.
        EXPECT_EQ(consultaCheques(QStringLiteral("SELECT COUNT(*), CAST(ROUND(COALESCE(SUM(VALOR_PAGO), 0) * 100, 0) AS "
                                                 "BIGINT), MIN(CLIENTE) FROM MOV_IT_CONTAS_RECEBER WHERE EMPRESA = 1 AND "
                                                 "CHEQUE_RECEBIDO = %1")
                                      .arg(v.value(0)))
                      .value(0),
                  QStringLiteral("1|%1|%2").arg(v.value(2)).arg(kClienteTitulos))
            << "its payment row: count, cents, customer";
        // Money in is a credit: a cheque of 15000 cents must give count 1, the cash account, debit
        // 0, credit 15000, hoje.
        EXPECT_EQ(linhasChequeConta(v.value(0), "Cobrança Cheque Nº"),
                  QStringLiteral("1|%1|0|%2|hoje").arg(kContaChequeCaixa).arg(v.value(2)))
            << "its line into the cash account";
    }
    // Only cheques with the counter's branch code are counted, so others in the table don't
    // disturb the difference. With 11 told and `em_voo` 1, 11 or 12 stored pass; 10 give -1 and 13
    // give 2, and both fail.
    const int a_mais = consultaCheques(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_RECEBIDO WHERE EMPRESA = 1 AND "
                                                      "AGENCIA = '%1'")
                                           .arg(QLatin1String(kAgenciaChequeCaixa)))
                           .value(0)
                           .toInt() -
                       static_cast<int>(recebidos.size());
    EXPECT_GE(a_mais, 0) << "cheques taken, stored against told";
    EXPECT_LE(a_mais, em_voo) << "cheques taken, stored against told";

    int ditos_depositados = 0;
    int recusados = 0;
    for (const QString& d : depositos) {
        // A deposit entry reads "<deposited> <refused>", one per deposit made: "3 1" adds 3 here
        // and 1 to the refusals.
        ditos_depositados += d.section(QLatin1Char(' '), 0, 0).toInt();
        recusados += d.section(QLatin1Char(' '), 1, 1).toInt();
    }
    int depositados = 0;
    // No branch filter here, so a deposit that wrongly took a passed-on cheque, or any other not
    // meant for it, is seen as well.
    for (const QString& l : consultaCheques(
             QStringLiteral("SELECT C.NUMERO, C.STATUS, C.CONTA, IIF(C.DATA_CHEQUE_DEPOSITADO = CURRENT_DATE, 'hoje', "
                            "COALESCE(C.DATA_CHEQUE_DEPOSITADO, '-')), COALESCE(C.FORNECEDOR, 0), "
                            "COALESCE(C.DATA_CHEQUE_REPASSADO, '-'), CAST(ROUND(C.VALOR * 100, 0) AS BIGINT), "
                            "(SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR P WHERE P.EMPRESA = C.EMPRESA AND "
                            "P.CHEQUE_RECEBIDO = C.NUMERO), (SELECT COUNT(*) FROM MOV_IT_CHEQUE_RECEBIDO H WHERE "
                            "H.EMPRESA = C.EMPRESA AND H.NUMERO = C.NUMERO AND H.HISTORICO = 'Cheque Depositado na "
                            "Conta Bancária') FROM MOV_CHEQUE_RECEBIDO C WHERE C.EMPRESA = 1"))) {
        const QStringList v = l.split(QLatin1Char('|'));
        SCOPED_TRACE("customer's cheque " + v.value(0).toStdString() + " " + v.value(1).toStdString());
        const QString retirada = linhasChequeConta(v.value(0), "Retirada p/ Depósito");
        if (v.value(1) != QStringLiteral("Depósito Pendente")) {
            // Never deposited: a passed-on cheque above all.
            EXPECT_EQ(v.value(8), QStringLiteral("0")) << "a deposit history row";
            EXPECT_TRUE(retirada.startsWith(QStringLiteral("0|"))) << "a withdrawal for a deposit: " << retirada.toStdString();
            continue;
        }
        ++depositados;
        EXPECT_EQ(v.mid(2, 4), (QStringList{QString::number(kContaDepositoCheque), QStringLiteral("hoje"), QStringLiteral("0"),
                                            QStringLiteral("-")}))
            << "account, deposited, supplier, passed on";
        EXPECT_EQ(v.value(7), QStringLiteral("0")) << "a deposited cheque pays no payable";
        EXPECT_EQ(v.value(8), QStringLiteral("1")) << "its deposit history rows";
        const QStringList r = retirada.split(QLatin1Char('|'));
        EXPECT_EQ(r.value(0), QStringLiteral("1")) << "its withdrawal lines: " << retirada.toStdString();
        // Which account held the cheque isn't fixed here; it just can't be the one the deposit
        // pays into.
        EXPECT_NE(r.value(1), QString::number(kContaDepositoCheque)) << "out of the account that held it";
        // The reverse of the counter's credit: the full value stands as debit and the credit is 0.
        EXPECT_EQ(r.mid(2), (QStringList{v.value(6), QStringLiteral("0"), QStringLiteral("hoje")}))
            << "its withdrawal: debit, credit, date";
    }
    // Refusals are only printed; no check compares them.
    std::printf("customers' cheques taken: %d, deposited: %d, refused at the deposit: %d\n",
                static_cast<int>(recebidos.size()), depositados, recusados);
    EXPECT_GE(depositados, ditos_depositados) << "cheques deposited, stored against told";
    EXPECT_LE(depositados, ditos_depositados + em_voo) << "cheques deposited, stored against told";
}

}  // namespace zx::test::cenario
