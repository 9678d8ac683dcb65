// Road (c): a new company pays a supplier. Its first registrations typed through their windows,
// the cash-flow setting turned on, an expense in two instalments, the first paid in cash and
// the second by a company cheque at the payables desk, the account statement and the payables
// report. After every step the rows, the balances and the printed values are held against what
// was typed.

#include "estradas/estrada.h"

#include "common/relogio.h"

#include <QLabel>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QMenu>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace zx::test::estradas {
namespace {

// The payables desk's popup (F6) and its choice by the key of its mnemonic.
void opcao(Driver& d, Qt::Key tecla) {
    // The popup belongs to the grid's F6 handling, so the grid has to hold the focus before the
    // key is sent.
    d.foca(QStringLiteral("dbcontas_pagar"));
    d.tecla(Qt::Key_F6);
    auto* m = d.controle<QMenu>(QStringLiteral("pm_opcao"));
    // This ASSERT leaves opcao and nothing more: the caller carries on, and the failure shows up
    // again in the database checks of the test. It also keeps a null menu from reaching keyClick.
    ASSERT_TRUE(m && m->isVisible()) << "F6 shows the desk's popup";
    QTest::keyClick(m, tecla);
    // The choice may leave work in the event queue, so the queue is run before the caller looks at
    // the desk again.
    QCoreApplication::processEvents();
}

// The first pending title of the desk marked and paid by `pagamento` (3: cash, 4: company
// cheque), its dialog worked by `dialogo`.
QStringList pagaPrimeiro(Driver& mesa, Qt::Key pagamento, const Roteiro& dialogo) {
    auto* g = mesa.controle<QTableView>(QStringLiteral("dbcontas_pagar"));
    // ASSERT needs a function returning void, so the failure is recorded by hand and an empty list
    // returned. The check comes before any key because Home and the mark would have no row to act
    // on.
    if (g->model()->rowCount() == 0) {
        ADD_FAILURE() << "the payables desk lists no pending title";
        return {};
    }
    mesa.foca(QStringLiteral("dbcontas_pagar"));
    // Home puts the cursor on the first row, so the mark made by key 2 falls on the title
    // expected, wherever the cursor stood before.
    mesa.tecla(Qt::Key_Home);
    opcao(mesa, Qt::Key_2);
    // Marking and paying are two separate visits to the popup. The second runs inside comJanelas
    // because the payment dialog opens from it and is worked by `dialogo` while the choice is
    // still being handled.
    return comJanelas([&] { opcao(mesa, pagamento); }, {dialogo});
}

class EstradaPagar : public EstradaTest {};

// One long test on one database, where each step lives on the rows of the step before: the codes 1
// and 2 given to accounts and payment forms are typed again later. ASSERT stands where the next
// steps would be meaningless after a failure, EXPECT where they can still run and tell more. Rows
// carry a decimal point (173.64) and windows and reports a comma (173,64), so the expected texts
// differ by where they are read.
TEST_F(EstradaPagar, UmaDespesaPagaEmDinheiroEEmChequeChegaAoExtratoEAoRelatorio) {
    // --- the registrations a first payment needs
    ASSERT_TRUE(cadastraBanco237());
    cadastra("cad_conta", [](Driver& d) {
        d.digita(QStringLiteral("cbtipo_conta"), QStringLiteral("Caixa"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("CAIXA DA LOJA"));
    }, QStringLiteral("cash account"));
    // The account type is not typed here, unlike in the cash account above; the row checked below
    // expects Conta Corrente all the same.
    cadastra("cad_conta", [](Driver& d) {
        d.digita(QStringLiteral("edtbanco"), QStringLiteral("237"));
        d.digita(QStringLiteral("edtagencia"), QStringLiteral("1234"));
        d.digita(QStringLiteral("edtdigito_agencia"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtnumero_conta"), QStringLiteral("67890"));
        d.digita(QStringLiteral("edtdigito_numero_conta"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("BRADESCO MOVIMENTO"));
    }, QStringLiteral("bank account"));
    // Fixes the codes the payments rely on: 1 is the cash account, 2 the bank account. The cash
    // account has no bank, which appears as <null> in the joined row.
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, TIPO_CONTA, BANCO FROM CAD_CONTA WHERE EMPRESA = 1 "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|CAIXA DA LOJA|Caixa|<null>"),
                           QStringLiteral("2|BRADESCO MOVIMENTO|Conta Corrente|237")}));
    ASSERT_TRUE(cadastraForma(QStringLiteral("DINHEIRO")));
    ASSERT_TRUE(cadastraForma(QStringLiteral("CHEQUE DA EMPRESA")));
    // Order of registration matters: DINHEIRO must be form 1, typed in the cash payment, and
    // CHEQUE DA EMPRESA form 2, typed in the settings.
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, TIPO_BAIXA FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = 1 "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|DINHEIRO|Financeiro"), QStringLiteral("2|CHEQUE DA EMPRESA|Financeiro")}));
    cadastra("cad_pessoa", [](Driver& d) {
        d.digita(QStringLiteral("edtnome"), QStringLiteral("PAPELARIA CENTRAL LTDA"));
        // Typed as bare digits; the row checked below must hold it with its punctuation,
        // 11.222.333/0001-81.
        d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11222333000181"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA DO PAPEL"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("20"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.clica(QStringLiteral("cbtipo_fornecedor"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("3550308"));
    }, QStringLiteral("supplier"));
    // The supplier's code is read back rather than assumed, since the expense window is given it.
    // An empty QString compares equal to a null one, so the ASSERT_NE stops on either, before the
    // next query is built with nothing after its equals sign.
    const QString fornecedor = valor(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = 'PAPELARIA CENTRAL LTDA'"));
    ASSERT_NE(fornecedor, QString()) << "the supplier was not stored";
    ASSERT_EQ(valor(QStringLiteral("SELECT TIPO_FORNECEDOR || '|' || CNPJ_CPF FROM CAD_PESSOA WHERE CADASTRO = ") + fornecedor),
              QStringLiteral("2|11.222.333/0001-81"));
    // The cost centre and the instruction are typed into the expense by code 1, and the chart
    // account by its full code, so all three must exist before it.
    ASSERT_TRUE(cadastraCentroCusto(QStringLiteral("ADMINISTRACAO")));
    ASSERT_TRUE(cadastraInstrucao(QStringLiteral("PAGAMENTO NO VENCIMENTO")));
    ASSERT_TRUE(
        cadastraPlano(QStringLiteral("02010101001"), QStringLiteral("MATERIAL DE ESCRITORIO"), QStringLiteral("Despesa")));

    // --- a new company keeps no statement: the statement window says which setting governs it
    vistas();
    QString sem_fluxo;
    menu("mov_extrato_financeiro", {[](Driver& consulta) { consulta.clica(QStringLiteral("btnselecionar")); },
                                    [&](Driver& extrato) {
                                        // A missing or hidden label leaves sem_fluxo empty, and
                                        // the check after the menu call then fails with its
                                        // message instead of the script stopping on a null
                                        // pointer.
                                        if (auto* aviso = extrato.controle<QLabel>(QStringLiteral("lblfluxo_caixa"));
                                            aviso && aviso->isVisible()) {
                                            sem_fluxo = aviso->text();
                                        }
                                    }});
    EXPECT_TRUE(sem_fluxo.contains(QStringLiteral("Controla Fluxo de Caixa / Conta Corrente")))
        << "the statement window, with the cash-flow setting off, named no setting: " << sem_fluxo.toStdString();

    // --- the settings: payments post to the accounts, company cheques are form 2
    vistas();
    const QStringList config = configura([](Driver& c) {
        abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
        c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
        c.digita(QStringLiteral("edtforma_pagamento_cheque_emitido"), QStringLiteral("2"));
    });
    // The clicked box is expected as 2, and the second 2 is the code of CHEQUE DA EMPRESA. The
    // test stops here on a mismatch because the account lines checked later depend on this
    // setting.
    ASSERT_EQ(valor(QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA || '|' || FORMA_PAGAMENTO_CHEQUE_EMITIDO FROM CAD_EMPRESA "
                                   "WHERE CADASTRO = 1")),
              QStringLiteral("2|2"))
        << "settings: " << config.join(u' ').toStdString() << " / " << vistas().join(u'\n').toStdString();

    // --- an expense of 347,28 in two instalments of 173,64
    const QDate vence = relogio().date().addDays(30);
    // Both are filled while the payment condition's window is open and checked after the expense
    // is stored, so a fault in the instruction does not hide what was saved.
    QString instrucao;
    bool busca_instrucao = false;
    vistas();
    const QStringList despesa = menu("mov_despesa", {[&](Driver& d) {
        d.digita(QStringLiteral("edtfornecedor"), fornecedor);
        d.digita(QStringLiteral("edtemissao"), hoje());
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("347,28"));
        d.digita(QStringLiteral("edtdocumento"), QStringLiteral("NF 4711"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PAPEL E TONER"));
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("02010101001"));
        // Saving the expense brings up the payment condition, so its script is handed to grava and
        // runs before grava returns. The titles come from what is saved in that second window.
        grava(d, {[&](Driver& c) {
            // The instruction typed is taken, and a search button beside it offers the others.
            c.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
            // Tab leaves the code field, which is what brings the description; read before that,
            // the text would not yet answer for the code typed.
            c.tecla(Qt::Key_Tab);
            instrucao = c.texto(QStringLiteral("edtdescricao_instrucao_cobranca"));
            busca_instrucao = c.janela()->findChild<QAbstractButton*>(QStringLiteral("sbinstrucao_cobranca")) != nullptr;
            c.tecla(Qt::Key_F6);
            c.digita(QStringLiteral("edtvencimento_a_prazo"), vence.toString(QStringLiteral("dd/MM/yyyy")));
            c.digita(QStringLiteral("edtparcelas_a_prazo"), QStringLiteral("2"));
            // 347,28 divided by 2 is exactly 173,64, so no odd cent has to be placed on one of the
            // instalments.
            c.digita(QStringLiteral("edtvalor_parcela_a_prazo"), QStringLiteral("173,64"));
            c.clica(QStringLiteral("btngerar_a_prazo"));
            c.clica(QStringLiteral("btngravar"));
        }});
    }});
    const QStringList titulos = linhas(QStringLiteral(
        "SELECT DOCUMENTO, PARCELA, VALOR, SALDO, VENCIMENTO FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1 ORDER BY PARCELA"));
    // The size is asserted before titulos[0] and titulos[1] are read.
    ASSERT_EQ(titulos.size(), 2) << "expense: " << despesa.join(u' ').toStdString() << " / "
                                 << vistas().join(u'\n').toStdString();
    // section(1, 3) keeps PARCELA, VALOR and SALDO of the five columns, counted from 0. An unpaid
    // title has its balance equal to its value.
    EXPECT_EQ(titulos[0].section(u'|', 1, 3), QStringLiteral("1|173.64|173.64"));
    EXPECT_EQ(titulos[1].section(u'|', 1, 3), QStringLiteral("2|173.64|173.64"));
    // DISTINCT returns a single row only if both instalments carry the same instruction.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DISTINCT INSTRUCAO_COBRANCA FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(instrucao, QStringLiteral("PAGAMENTO NO VENCIMENTO")) << "the collection instruction typed was dropped";
    EXPECT_TRUE(busca_instrucao) << "the payment condition's collection instruction has no search button";
    // Recording a debt moves no account. This zero is also the starting point for the cash
    // payment, whose line must be the first.
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringLiteral("0"));

    // --- the first instalment paid in cash from the cash account
    vistas();
    QStringList dinheiro;
    menu("mov_contas_pagar", {[&](Driver& mesa) {
        dinheiro = pagaPrimeiro(mesa, Qt::Key_3, [&](Driver& p) {
            p.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
            p.tecla(Qt::Key_Return);
            p.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("1"));
            p.tecla(Qt::Key_Return);
            p.digita(QStringLiteral("edtdata_pagamento"), hoje());
            p.digita(QStringLiteral("edtvalor_pago"), QStringLiteral("173,64"));
            grava(p);
        });
    }});
    const QStringList aviso_dinheiro = vistas();
    // The clerk is told what was paid, how much and from where.
    const QStringList pago_dinheiro = aviso_dinheiro.filter(QStringLiteral("Atenção: Pagamento Gravado com Sucesso: "));
    // Exactly one notice must match. The discarded vistas() call before each payment matters here:
    // the cheque's notice starts with the same words, and a leftover from the cash payment would
    // make two.
    ASSERT_EQ(pago_dinheiro.size(), 1) << aviso_dinheiro.join(u'\n').toStdString();
    // Checked in two pieces because the title's number stands between them; /1 is the instalment.
    EXPECT_TRUE(pago_dinheiro[0].contains(QStringLiteral(": 1 Título(s) (Nº ")) &&
                pago_dinheiro[0].contains(QStringLiteral("/1), R$ 173,64, Conta 1 - ")))
        << pago_dinheiro[0].toStdString();
    ASSERT_EQ(linhas(QStringLiteral("SELECT PARCELA, SALDO FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1 ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|173.64")}))
        << "cash payment: " << dinheiro.join(u' ').toStdString() << " / " << aviso_dinheiro.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, CONTA, FORMA_PAGAMENTO FROM MOV_IT_CONTAS_PAGAR WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("173.64|1|1")});
    // The account starts with no lines, so a debit of 173.64 leaves 0 - 173.64 = -173.64.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO, SALDO FROM CAD_IT_CONTA ORDER BY SEQ")),
              QStringList{QStringLiteral("1|173.64|0|-173.64")})
        << "the cash payment's line on the cash account; shown: " << aviso_dinheiro.join(u'\n').toStdString();

    // --- the second by a company cheque on the bank account, due in ten days
    vistas();
    QStringList cheque;
    menu("mov_contas_pagar", {[&](Driver& mesa) {
        // The first instalment now has a zero balance, so the first pending title has to be the
        // second one; the /2 in the notice below proves it.
        cheque = pagaPrimeiro(mesa, Qt::Key_4, [&](Driver& p) {
            digitaLinha(p, QStringLiteral("dbcheques"),
                        {{"CONTA", QStringLiteral("2")},
                         {"NUMERO_CHEQUE", QStringLiteral("850001")},
                         {"DIAS", QStringLiteral("10")},
                         {"VALOR", QStringLiteral("173,64")}});
            grava(p);
        });
    }});
    const QStringList aviso_cheque = vistas();
    const QStringList pago_cheque = aviso_cheque.filter(QStringLiteral("Atenção: Pagamento Gravado com Sucesso: "));
    ASSERT_EQ(pago_cheque.size(), 1) << aviso_cheque.join(u'\n').toStdString();
    EXPECT_TRUE(pago_cheque[0].contains(QStringLiteral("/2), R$ 173,64, Cheque Emitido Nº 850001 da Conta 2 - ")))
        << pago_cheque[0].toStdString();
    // Saved but not cleared, the cheque must be Pendente; the zero lines on account 2 and the
    // statement's uncleared amount both follow from that.
    ASSERT_EQ(linhas(QStringLiteral("SELECT NUMERO_CHEQUE, CONTA, VALOR, STATUS FROM MOV_CHEQUE_EMITIDO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("850001|2|173.64|Pendente")})
        << "the company cheque typed with Tab along its row and saved: " << cheque.join(u' ').toStdString() << " / "
        << aviso_cheque.join(u'\n').toStdString();
    ASSERT_EQ(linhas(QStringLiteral("SELECT PARCELA, SALDO FROM MOV_CONTAS_PAGAR WHERE EMPRESA = 1 ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|0")}));
    // The cheque dialog was given no payment form, so the 2 in FORMA_PAGAMENTO has to match the
    // setting. The last column ties the payment to cheque 1, and is null for cash.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, VALOR_PAGO, CONTA, FORMA_PAGAMENTO, CHEQUE_EMITIDO FROM "
                                    "MOV_IT_CONTAS_PAGAR WHERE EMPRESA = 1 ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|173.64|1|1|<null>"), QStringLiteral("2|173.64|2|2|1")}));
    // The cheque moves the bank account once it clears, not before.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA WHERE CONTA = 2")), QStringLiteral("0"));
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList());

    // --- the statement: the cash account's payment line and balance, the bank account's
    // cheque not yet cleared
    QStringList caixa, banco;
    QString saldo_caixa, saldo_banco, nao_compensado;
    menu("mov_extrato_financeiro", {[&](Driver& consulta) {
        consulta.foca(QStringLiteral("dbconsulta"));
        consulta.clica(QStringLiteral("btnselecionar"));
    }, [&](Driver& e) {
        e.digita(QStringLiteral("edtcodigo"), QStringLiteral("1"));
        e.tecla(Qt::Key_Tab);
        caixa = linhasGrade(e, QStringLiteral("dbit_conta"));
        saldo_caixa = e.texto(QStringLiteral("edtsaldo_atual"));
        // The same window is reused for the second account, so an empty grid here also shows that
        // the cash account's line was cleared.
        e.digita(QStringLiteral("edtcodigo"), QStringLiteral("2"));
        e.tecla(Qt::Key_Tab);
        banco = linhasGrade(e, QStringLiteral("dbit_conta"));
        saldo_banco = e.texto(QStringLiteral("edtsaldo_atual"));
        nao_compensado = e.texto(QStringLiteral("edtcheque_nao_compensado"));
    }});
    const QStringList no_extrato = vistas();
    ASSERT_EQ(caixa.size(), 1) << "statement of the cash account: " << caixa.join(u'\n').toStdString() << " / "
                               << no_extrato.join(u'\n').toStdString();
    // Only the two ends of the line are compared: the date and leading codes, then debit, credit
    // and running balance.
    EXPECT_TRUE(caixa[0].startsWith(hoje() + QStringLiteral("|DS|1|1|"))) << caixa[0].toStdString();
    EXPECT_TRUE(caixa[0].endsWith(QStringLiteral("|173,64|0,00|-173,64"))) << caixa[0].toStdString();
    EXPECT_EQ(saldo_caixa, QStringLiteral("-173,64"));
    EXPECT_EQ(banco, QStringList());
    EXPECT_EQ(saldo_banco, QStringLiteral("0,00"));
    // The pending cheque is shown apart and leaves the balance at 0,00.
    EXPECT_EQ(nao_compensado, QStringLiteral("173,64"));

    // --- the payables report of every title: each line as typed, the totals the sum of the lines
    QString relatorio;
    menu("rel_contas_pagar_por_fornecedor_detalhado", {[&](Driver& r) {
        // Both titles are settled by now, so the box must be ticked before the report is filtered
        // for them to be listed.
        r.clica(QStringLiteral("cblistar_todos_titulos"));
        relatorio = imprimeNaTela(r, QStringLiteral("btnfiltrar"));
    }});
    ASSERT_FALSE(relatorio.isEmpty()) << "the payables report was not printed: " << vistas().join(u'\n').toStdString();
    const auto titulos_impressos =
        valoresImpressos(relatorio, QRegularExpression(QStringLiteral("^(DS|CH)\\s.*PAPELARIA CENTRAL LTDA")));
    const auto total = valoresImpressos(relatorio, QRegularExpression(QStringLiteral("T\\.O\\.T\\.A\\.L\\.")));
    // One total line with two figures: [0] is the value and [1] the balance, as the comparisons
    // below use them.
    ASSERT_EQ(total.size(), 1u) << relatorio.toStdString();
    ASSERT_EQ(total[0].size(), 2) << relatorio.toStdString();
    // A title's line prints its value and balance; the cheque that paid one prints its balance
    // alone, so that no money counts twice.
    qint64 soma_valor = 0, soma_saldo = 0;
    // Summed in whole cents to keep rounding out of the additions. Two titles of 173,64 and 0,00
    // plus a cheque of 173,64 give 34728 for value and 0 + 0 + 17364 for balance, printed as
    // 347,28 and 173,64. last() is the balance in both shapes of line.
    for (const QStringList& v : titulos_impressos) {
        ASSERT_TRUE(v.size() == 2 || v.size() == 1) << relatorio.toStdString();
        if (v.size() == 2) {
            soma_valor += centavos(v[0]);
        }
        soma_saldo += centavos(v.last());
    }
    // Both instalments, each as typed; what is still owed is the cheque not yet cleared.
    EXPECT_EQ(std::count_if(titulos_impressos.begin(), titulos_impressos.end(),
                            [](const QStringList& v) { return v == QStringList{QStringLiteral("173,64"), QStringLiteral("0,00")}; }),
              2)
        << relatorio.toStdString();
    // A fixed figure as well as the sums: lines and total that were wrong together would still
    // agree with each other.
    EXPECT_EQ(total[0][1], QStringLiteral("173,64")) << relatorio.toStdString();
    EXPECT_EQ(reais(soma_valor / 100.0), total[0][0]) << "the report's total is not the sum of its lines:\n" << relatorio.toStdString();
    EXPECT_EQ(reais(soma_saldo / 100.0), total[0][1]) << "the report's total balance is not the sum of its lines:\n"
                                              << relatorio.toStdString();
}

}  // namespace
}  // namespace zx::test::estradas
