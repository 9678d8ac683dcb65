/*
 * Prepares company 1 for payables by direct SQL, works the payables windows by script and checks
 * the stored balances against the payment rows. preparaContasPagar comes after the receivables
 * preparation and before any title, payment or cheque is written, since it adds to that company
 * and reloads the session. The functions that return a std::function press nothing themselves:
 * they build a script that comJanelas runs later on the window it was given for. conferePagar can
 * be called after any step, because it reads the tables afresh and keeps nothing between calls.
 */
#include "finance/payables/fixture_pagar.h"

#include "app/sessao.h"
#include "app/udm.h"
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "finance/payables/telas_pagar.h"
#include "platform/db/connection.h"
#include "support/consultas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>

namespace zx::test {

namespace {

// Puts quotes around the text as it stands, so the values given to the fixture must not contain an
// apostrophe.
std::string texto(const QString& s) {
    return "'" + s.toStdString() + "'";
}

// Names one instalment by all six key columns. A default title gives EMPRESA = 1 AND DOCUMENTO =
// 'NF' AND FORNECEDOR = 30 AND NUMERO = 1 AND SERIE = '1' AND PARCELA = 1.
std::string chave_pagar(const TituloPagarTeste& t) {
    return "EMPRESA = 1 AND DOCUMENTO = " + texto(t.documento) + " AND FORNECEDOR = " + std::to_string(t.fornecedor) +
           " AND NUMERO = " + std::to_string(t.numero) + " AND SERIE = " + texto(t.serie) +
           " AND PARCELA = " + std::to_string(t.parcela);
}

}  // namespace

// The factory keeps its own copy of aoAbrir, because it is called long after this constructor has
// returned. The object must stay alive for as long as the screen may be opened by this name.
TelaQueAbre::TelaQueAbre(const QString& n, std::function<void()> aoAbrir) : nome(n) {
    registerScreen(nome, [aoAbrir](QWidget* pai) -> std::unique_ptr<QDialog> {
        aoAbrir();
        auto dlg = std::make_unique<QDialog>(pai);
        // The rejection is queued, so it runs only when events are next processed, after the
        // caller has received the dialog. A direct call would reject it before it was ever shown.
        QMetaObject::invokeMethod(dlg.get(), "reject", Qt::QueuedConnection);
        return dlg;
    });
}

TelaQueAbre::~TelaQueAbre() {
    unregisterScreen(nome);
}

void ContasPagarTest::SetUp() {
    ContasReceberTest::SetUp();
    // An ASSERT or a skip in the base SetUp does not stop this one, so it is asked for before
    // anything is inserted.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    preparaContasPagar();
}

// A free function rather than part of SetUp, so that a fixture with another base can call it after
// preparing the receivables itself.
void preparaContasPagar() {
    registra_telas_pagar();
    // The statements run in this order: payment form 3 is inserted before the UPDATE that makes it
    // the company's form for own cheques.
    const char* sql[] = {
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (31, 'TRANSPORTADORA LONGE', '2')",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) "
        "VALUES (32, 'VENDEDOR OUTRA EMPRESA', '2', 2)",
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA) VALUES (33, 'VENDEDOR DA CASA', '2', 1)",
        "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA, SALDO) "
        "VALUES (1, 4, 'APLICACAO', 'Aplicação Financeira', '1234-5', '7700-1', 0)",
        "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, TIPO_BAIXA, TARIFA_RECEBER) "
        "VALUES (1, 3, 'CHEQUE EMITIDO', 'Financeiro', 0)",
        "UPDATE CAD_EMPRESA SET FORMA_PAGAMENTO_CHEQUE_EMITIDO = 3 WHERE CADASTRO = 1",
    };
    for (const char* s : sql) {
        dm->Firebird.execute(s);
    }
    // Comes last, so that the session is loaded with the rows and the company setting written
    // above already in place.
    carrega_dados_sessao();
}

// Recomputes every payable of company 1 from its payment rows. Interest is left out of the sum:
// only the amount paid and the discount lower a balance.
void conferePagar() {
    // The key is joined with '/' because the result's columns are split on '|' below. The COALESCE
    // calls make a title without payment rows count 0 instead of null.
    const QStringList l = linhas_consulta(
        dm->Firebird,
        QStringLiteral("SELECT T.DOCUMENTO || '/' || T.FORNECEDOR || '/' || T.NUMERO || '/' || T.PARCELA, T.VALOR, "
                       "T.SALDO, T.SALDO_LIQUIDO, (SELECT COALESCE(SUM(I.VALOR_PAGO), 0) + "
                       "COALESCE(SUM(I.DESCONTO_CONCEDIDO), 0) FROM MOV_IT_CONTAS_PAGAR I WHERE I.EMPRESA = T.EMPRESA "
                       "AND I.DOCUMENTO = T.DOCUMENTO AND I.FORNECEDOR = T.FORNECEDOR AND I.NUMERO = T.NUMERO AND "
                       "I.SERIE = T.SERIE AND I.PARCELA = T.PARCELA) FROM MOV_CONTAS_PAGAR T WHERE T.EMPRESA = 1"));
    for (const QString& linha : l) {
        const QStringList v = linha.split(QLatin1Char('|'));
        SCOPED_TRACE("payable " + v.value(0).toStdString());
        // For a title of 100 with rows adding up to 130 this gives -30: SALDO_LIQUIDO must then be
        // -30 and SALDO 0. With rows of 40 both must be 60.
        const double liquido = v.value(1).toDouble() - v.value(4).toDouble();
        EXPECT_NEAR(v.value(3).toDouble(), liquido, 0.005) << "net balance against the value less its rows";
        EXPECT_NEAR(v.value(2).toDouble(), liquido < 0 ? 0 : liquido, 0.005) << "balance, never below 0";
    }
}

void ContasPagarTest::tituloPagar(const TituloPagarTeste& t) {
    // Only a negative saldo stands for the full value; 0 is written as given and makes a title
    // with nothing left to pay.
    const double saldo = t.saldo < 0 ? t.valor : t.saldo;
    executa("INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, "
            "VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA) VALUES (1, " +
            texto(t.documento) + ", " + std::to_string(t.fornecedor) + ", " + std::to_string(t.numero) + ", " +
            texto(t.serie) + ", " + std::to_string(t.parcela) + ", DATE '2024-06-01', DATE '2024-07-01', " +
            std::to_string(t.valor) + ", " + std::to_string(saldo) + ", " + std::to_string(saldo) + ", " +
            texto(t.referencia) + ")");
}

// Writes the row with interest and discount 0 and the fixed date 2024-06-20. seq tells apart
// several payments of one instalment, so the caller gives each its own.
void ContasPagarTest::pagamentoPagar(const TituloPagarTeste& t, int seq, double valor, int conta, int forma,
                                     int cheque_emitido, int cheque_recebido) {
    // A cheque number of 0, the default, is stored as NULL, so the row points to no cheque instead
    // of to a cheque numbered 0.
    const auto ou_nulo = [](int n) { return n > 0 ? std::to_string(n) : std::string("NULL"); };
    executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
            "DATA_PAGAMENTO, VALOR_PAGO, JUROS_PAGO, DESCONTO_CONCEDIDO, CONTA, FORMA_PAGAMENTO, CHEQUE_EMITIDO, "
            "CHEQUE_RECEBIDO) VALUES (1, " +
            texto(t.documento) + ", " + std::to_string(t.fornecedor) + ", " + std::to_string(t.numero) + ", " +
            texto(t.serie) + ", " + std::to_string(t.parcela) + ", " + std::to_string(seq) + ", DATE '2024-06-20', " +
            std::to_string(valor) + ", 0, 0, " + std::to_string(conta) + ", " + std::to_string(forma) + ", " +
            ou_nulo(cheque_emitido) + ", " + ou_nulo(cheque_recebido) + ")");
}

void ContasPagarTest::chequeEmitido(const ChequeEmitidoTeste& c) {
    executa("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, "
            "FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS, DATA_BAIXA) VALUES (1, " +
            std::to_string(c.numero) + ", " + std::to_string(c.conta) + ", " + std::to_string(c.numero_cheque) +
            ", DATE '2024-06-20', DATE '" + c.vencimento.toString(Qt::ISODate).toStdString() + "', " +
            std::to_string(c.valor) + ", " + std::to_string(c.fornecedor) + ", " + texto(c.destinatario) +
            ", 'PAGTO DOS TITULOS', " + texto(c.status) + ", NULL)");
    // Draws codes until the next one lies past this cheque. With numero 3 and the next code at 1,
    // it draws 1, 2 and 3 and stops at 4; a cheque the program numbers later then cannot collide
    // with this one. A generator already past the number is left alone.
    while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_EMITIDO")) <= c.numero) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_CHEQUE_EMITIDO"));
    }
}

QString ContasPagarTest::saldoPagar(const TituloPagarTeste& t) {
    // value(0) gives an empty string when no title has this key, so a missing title shows up as a
    // failed comparison and not as a crash.
    return linhas(QString::fromStdString("SELECT SALDO, SALDO_LIQUIDO FROM MOV_CONTAS_PAGAR WHERE " + chave_pagar(t)))
        .value(0);
}

std::function<void(Driver&)> preencheBaixaDinheiro(const QString& valor, const QString& desconto, const QString& data) {
    // Captures by copy, because the script runs after the arguments of this call are gone.
    return [=](Driver& p) {
        p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
        p.tecla(Qt::Key_Return);
        p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
        p.tecla(Qt::Key_Return);
        p.digita(QStringLiteral("edtdata_pagamento"), data);
        p.digita(QStringLiteral("edtvalor_pago"), valor);
        // Without a discount the field is not touched and keeps what the dialog put there.
        if (!desconto.isEmpty()) {
            p.digita(QStringLiteral("edtdesconto"), desconto);
        }
        p.tecla(Qt::Key_F10);
    };
}

QStringList gravaComF10(Driver& d, std::vector<std::function<void(Driver&)>> roteiros) {
    return comJanelas(
        [&d] {
            // The focus moves first, so the field being edited loses it before F10 is pressed.
            d.foca(QStringLiteral("btngravar"));
            d.tecla(Qt::Key_F10);
            QCoreApplication::processEvents();
        },
        std::move(roteiros));
}

std::function<void(Driver&)> condicaoAPrazo(int parcelas, const QString& valor) {
    // valor is the amount of each instalment, not the total: 3 and "50,00" ask for 150,00 in all.
    // The instalments are generated before btngravar, which stores them.
    return [=](Driver& c) {
        c.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
        c.tecla(Qt::Key_F6);
        c.digita(QStringLiteral("edtvencimento_a_prazo"), QStringLiteral("20/07/2024"));
        c.digita(QStringLiteral("edtparcelas_a_prazo"), QString::number(parcelas));
        c.digita(QStringLiteral("edtvalor_parcela_a_prazo"), valor);
        c.clica(QStringLiteral("btngerar_a_prazo"));
        c.clica(QStringLiteral("btngravar"));
        QCoreApplication::processEvents();
    };
}

void escolheOpcaoPagar(Driver& d, Qt::Key tecla) {
    d.tecla(Qt::Key_F6);
    auto* menu = d.controle<QMenu>(QStringLiteral("pm_opcao"));
    // This ASSERT returns from this function only; the caller goes on, with the test already
    // marked as failed.
    ASSERT_TRUE(menu->isVisible()) << "F6 shows the popup";
    // The key goes to the menu itself, since it is the popup and not the desk that has to take it.
    QTest::keyClick(menu, tecla);
    QCoreApplication::processEvents();
    d.foca(QStringLiteral("dbcontas_pagar"));
}

}  // namespace zx::test
