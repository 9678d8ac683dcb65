/*
 * Sets up and tears down the database state the cheque window tests share, and reads back what the
 * windows wrote. A test inserts its cheques, opens a window with abre, drives it through the
 * returned Driver, then compares cheque columns, statement lines and history rows. One window and
 * one driver are held at a time, so a new abre ends the previous pair. The readers query the
 * database directly, so they see what was stored and not what the window displays.
 */
#include "cheque_ciclo_test.h"

#include "app/registro_telas.h"
#include "finance/banking/telas_banco.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test {

void CicloChequeTest::SetUp() {
    ContasPagarTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be looked
    // for here before the database is used.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    registra_telas_banco();
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
}

void CicloChequeTest::TearDown() {
    // The driver holds a raw pointer to the window, so it goes first, here and in abre.
    driver_.reset();
    janela_.reset();
    ContasPagarTest::TearDown();
}

void CicloChequeTest::chequeRecebido(const ChequeRecebidoTeste& c) {
    executa(QStringLiteral("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, "
                           "NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, "
                           "STATUS, CONTA, FORNECEDOR) VALUES (1, %1, 1, '%2', '%3', %4, DATE '%5', DATE '2024-07-20', "
                           "%6, 12, 'MARIA DAS DORES', '%7', 'VENDA', '%8', %9, %10)")
                .arg(c.numero)
                .arg(c.agencia, c.numero_conta)
                .arg(c.numero_cheque)
                .arg(c.emissao.toString(Qt::ISODate))
                .arg(c.valor)
                .arg(c.titular, c.status)
                .arg(c.conta)
                .arg(c.fornecedor > 0 ? QString::number(c.fornecedor) : QStringLiteral("NULL"))
                .toStdString());
}

Driver& CicloChequeTest::abre(const QString& tela) {
    driver_.reset();
    janela_ = criaTela(tela);
    // The driver shows it; showing it again would bring back a window that closed itself.
    driver_ = std::make_unique<Driver>(janela_.get());
    return *driver_;
}

QString CicloChequeTest::coluna(int numero, const char* col, const char* tabela) {
    // The column may be an SQL expression, such as STATUS || '|' || CONTA; a missing row gives an
    // empty string.
    return linhas(QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = 1 AND NUMERO = %3")
                      .arg(QString::fromLatin1(col), QString::fromLatin1(tabela))
                      .arg(numero))
        .value(0);
}

QStringList CicloChequeTest::linhasCheque(int numero, int desde) {
    return linhas(QStringLiteral("SELECT CONTA, HISTORICO, DATA, DEBITO, CREDITO FROM CAD_IT_CONTA WHERE EMPRESA = 1 "
                                 "AND DOCUMENTO = 'CH' AND NUMERO = %1 ORDER BY DATA, SEQ")
                      .arg(numero))
        .mid(desde);
}

int CicloChequeTest::contaLinhas() {
    return linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE EMPRESA = 1")).value(0).toInt();
}

QStringList CicloChequeTest::historicoCheque(int numero) {
    return linhas(
        QStringLiteral("SELECT HISTORICO FROM MOV_IT_CHEQUE_RECEBIDO WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQ")
            .arg(numero));
}

}  // namespace zx::test
