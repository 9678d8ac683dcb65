// Expenses through their window: the number a new expense is stored under, the payable titles
// the payment condition writes for it and the vehicle cost it leaves, a change of value or
// supplier (old titles go only with a save that goes through, never under a paid title), the
// typed supplier and chart of accounts, the hidden vehicle, the deletion behind the cheque gate
// and the lookup.
#include "app/registro_telas.h"
#include "app/usenha_prevencao.h"
#include "common/geradores.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "finance/payables/fixture_pagar.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QTableView>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

// Drives the expense window with scripted typing, clicks and keys against a test database, then
// reads the stored rows back and compares them as texts with the columns joined by a bar. The
// fixture prepares accounts, people, vehicles and the number generator; a test then types a new
// expense or inserts a stored one, opens the window, acts on it and checks expense, titles and
// vehicle costs. The global numero_documento links test and window: it is set before the window is
// created, zero for a new expense or the number of the stored one to show. Pending messages are
// dropped just before the step whose messages are compared.
const QString kTelaDespesa = QStringLiteral("frmmov_despesa");
const QString kCondicaoPagar = QStringLiteral("frmmov_contas_pagar_condicao_pagamento");
const QString kVencimentosPagar = QStringLiteral("frmmov_contas_pagar_vencimentos");
const QString kGate = QStringLiteral("frmcons_situacao_cheque_contas_pagar");
// Typed only by the case whose save must get past the password window; the refused case leaves
// that window's box empty.
const char* const kSenhaGerente = "Modelo-de-Teste-1";
// The same account is written out again in the SQL of SetUp and of despesaGravada, so a change
// here has to be made there too.
const QString kPlano = QStringLiteral("02.01.01.01.001");

// Shared fixture: the base class supplies the database, the cash account and the title helpers,
// and this one adds what an expense needs on top of them.
class DespesaTest : public ContasPagarTest {
protected:
    void SetUp() override {
        ContasPagarTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // asked for here, or the inserts below would run on a half-prepared database.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        referenciasTitulo();
        // The synthetic account and person 34 exist to be refused when typed. The analytic account
        // is the one expenses are charged to, and the two vehicles let a test move an expense from
        // 9 to 10.
        for (const char* sql : {
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.00.00.00.000', 'DESPESAS', 'Sintético', 'Despesa')",
                 "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO) "
                 "VALUES (1, '02.01.01.01.001', 'ALUGUEL', 'Analítico', 'Despesa')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CONVENIO) VALUES (34, 'CONVENIO SAUDE', '2')",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 9, 'CAMINHAO', 'ABC-1234')",
                 "INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 10, 'VAN', 'XYZ-9876')",
             }) {
            executa(sql);
        }
        // Value '2' shows the vehicle fields. It is the starting point for each test, and the test
        // about hidden fields switches it to '1' itself.
        empresa("USA_VEICULO_DESPESA = '2'");
        // The next expense of the company is number 7.
        while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_DESPESA_001")) < 7) {
            // Asking for the next number does not use it up, while generating one does, so the
            // loop ends as soon as 7 is next. Numbers 1 to 6 stay free below the generator, which
            // is what lets the tests type 3 as a gap and insert 5 and 6 directly.
            gera_proximo_codigo(banco(), QStringLiteral("MOV_DESPESA_001"));
        }
        numero_documento = 0;
        // The save reaches the password window through this function pointer. It is global, so
        // TearDown puts it back to null and later tests don't inherit it.
        mostra_senha_prevencao = executa_senha_prevencao;
        mensagens();
    }
    void TearDown() override {
        // The globals outlive the fixture object, so they are reset here, before the base class
        // takes down its own part.
        numero_documento = 0;
        mostra_senha_prevencao = nullptr;
        ContasPagarTest::TearDown();
    }

    // Describes the title of an expense by document DS, supplier and expense number. The balance
    // is left at the helper's default, which stores it equal to the value: 70 for the title of
    // expense 6 reads back as 70 and 70.
    static TituloPagarTeste tituloDespesa(int numero, double valor, int fornecedor = kFornecedor) {
        TituloPagarTeste t;
        t.documento = QStringLiteral("DS");
        t.fornecedor = fornecedor;
        t.numero = numero;
        t.valor = valor;
        t.referencia = QStringLiteral("ALUGUEL");
        return t;
    }
    // A stored expense `numero` worth `valor` on vehicle 9, with its one title as the payment
    // condition leaves it.
    void despesaGravada(int numero, double valor, double saldo = -1) {
        // The row goes straight into the table, so neither the generator nor the window's checks
        // take part. No vehicle cost is inserted in this helper, yet the tests expect one for
        // vehicle 9 even where the save or the deletion is refused, so that row does not depend on
        // the window.
        executa("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DESCRICAO, VALOR, VEICULO, "
                "CENTRO_CUSTO, PLANO_CONTAS, TIPO_DESPESA) VALUES (1, " +
                std::to_string(numero) + ", 30, DATE '2024-06-20', 'ALUGUEL', " + std::to_string(valor) +
                ", 9, 1, '02.01.01.01.001', 'Despesa Fixa')");
        TituloPagarTeste t = tituloDespesa(numero, valor);
        // The default of -1 stands for a title still wholly open: 150 is stored with a balance of
        // 150. A test that adds a payment passes the balance left, such as 100 after 50 was paid.
        t.saldo = saldo;
        tituloPagar(t);
    }

    // The caller owns the window. A Driver only borrows it through get(), so it is declared after
    // the window and is destroyed before it. Events are processed once after show() so that what
    // the window queued on opening has run before anything is typed.
    static std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaDespesa);
        EXPECT_NE(j, nullptr);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    // Fills in what a new expense needs to be saved, for supplier 30 and a value of 150.00. The
    // description is typed in small letters and the tests expect ALUGUEL, so the upper case is
    // checked along the way. An empty vehicle leaves its box untouched.
    static void digitaDespesa(Driver& d, const QString& documento, const QString& veiculo = {}) {
        d.digita(QStringLiteral("edtfornecedor"), QString::number(kFornecedor));
        d.digita(QStringLiteral("edtemissao"), QStringLiteral("20/06/2024"));
        d.digita(QStringLiteral("edtvalor"), QStringLiteral("150,00"));
        d.digita(QStringLiteral("edtdocumento"), documento);
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("aluguel"));
        if (!veiculo.isEmpty()) {
            d.digita(QStringLiteral("edtveiculo"), veiculo);
        }
        d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtplano_contas"), kPlano);
    }
    // The payment condition as the user works it: the whole value as one instalment on
    // 20/07/2024, stored.
    static void umaParcela(Driver& c) {
        // The total is read when the script runs, with the condition window already open, and not
        // when the list of scripts is built. That way one script serves every value: 150 becomes
        // "150.00" and then "150,00", and a changed expense gives "200,00" or "90,00".
        condicaoAPrazo(1, QString::number(valor_total_documento, 'f', 2).replace(u'.', u','))(c);
    }
    // The scripts are given in the order in which their windows open, and the result is the list
    // of windows that opened during the save.
    static QStringList grava(Driver& d, std::vector<std::function<void(Driver&)>> roteiros = {}) {
        return gravaComF10(d, std::move(roteiros));
    }
    // Takes in the titles of all expenses and suppliers, so one left behind under a former
    // supplier shows up in the comparison. A row reads 30|5|1|150|150: supplier, expense,
    // instalment, value, balance.
    QStringList titulos() {
        return linhas(QStringLiteral("SELECT FORNECEDOR, NUMERO, PARCELA, VALOR, SALDO FROM MOV_CONTAS_PAGAR "
                                     "WHERE DOCUMENTO = 'DS' ORDER BY NUMERO, FORNECEDOR, PARCELA"));
    }
    // Reads the whole table without a filter, so a cost row left over from an earlier case or
    // written twice makes the comparison fail.
    QStringList custos() {
        return linhas(QStringLiteral("SELECT VEICULO, DOCUMENTO, NUMERO, FORNECEDOR, VALOR, DESCRICAO FROM "
                                     "CAD_IT_VEICULO_DESPESA ORDER BY VEICULO, SEQ"));
    }
};

// A new expense takes the generator's number unless a free one below it was typed; its titles
// carry the description (or the document before it), the chart, the centre and the provision
// flag of its type; charged to a vehicle it joins the vehicle's costs.
TEST_F(DespesaTest, ANewExpenseIsNumberedAndItsTitlesAndVehicleCostFollowIt) {
    struct Caso {
        const char* nome;
        QString numero;  // typed; empty: none
        QString documento;
        QString tipo;     // chosen; empty: the default
        QString veiculo;  // typed; empty: none
        int gravado;
        QString referencia;
        QString provisao;
        QStringList custos;
    };
    // The order of the cases matters because they share one generator. The first takes 7 and makes
    // 8 the next; the typed 3 lies below it and is kept without using 8 up; the typed 20 lies
    // above it and is replaced by 8.
    const Caso casos[] = {
        {"the generator's number", {}, {}, {}, {}, 7, QStringLiteral("ALUGUEL"), QStringLiteral("1"), {}},
        {"a free number in a gap is kept, on a vehicle", QStringLiteral("3"), QStringLiteral("NF 55"), {},
         QStringLiteral("9"), 3, QStringLiteral("Doc..: NF 55 ALUGUEL"), QStringLiteral("1"),
         {QStringLiteral("9|DS|3|30|150|ALUGUEL")}},
        {"a number above the next takes the generator's, a provision", QStringLiteral("20"), {},
         QStringLiteral("Despesa Provisão"), {}, 8, QStringLiteral("ALUGUEL"), QStringLiteral("2"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The second case leaves a cost on vehicle 9, which the third, expecting none, would
        // otherwise find.
        executa("DELETE FROM CAD_IT_VEICULO_DESPESA");
        auto j = abre();
        Driver d(j.get());
        if (!c.numero.isEmpty()) {
            d.digita(QStringLiteral("edtnumero"), c.numero);
        }
        digitaDespesa(d, c.documento, c.veiculo);
        if (!c.tipo.isEmpty()) {
            // The type picked from the list, as a click on an item does.
            d.foca(QStringLiteral("rgtipo_despesa"));
            auto* tipo = d.controle<QComboBox>(QStringLiteral("rgtipo_despesa"));
            ASSERT_NE(tipo, nullptr);
            // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by
            // the user, so the signal is emitted by hand for the window to react as it would to a
            // click. findText gives -1 for a text that is not in the list, so the case has to
            // spell the item exactly.
            tipo->setCurrentIndex(tipo->findText(c.tipo));
            emit tipo->activated(tipo->currentIndex());
            d.foca(QStringLiteral("edtdescricao"));
        }
        // A new expense opens the payment condition and nothing else, neither the password nor the
        // list of due dates.
        EXPECT_EQ(grava(d, {umaParcela}), QStringList{kCondicaoPagar});
        EXPECT_EQ(mensagens(), QStringList());
        const QString n = QString::number(c.gravado);
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, VALOR, DESCRICAO, TIPO_DESPESA FROM MOV_DESPESA "
                                        "WHERE NUMERO = ") +
                         n),
                  QStringList{n + QStringLiteral("|30|150|ALUGUEL|") +
                              (c.tipo.isEmpty() ? QStringLiteral("Despesa Variável") : c.tipo)});
        // The provision flag is "2" for "Despesa Provisão" and "1" for the default type. The
        // reference is the description alone, or "Doc..: NF 55 ALUGUEL" when a document was typed.
        EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR, SALDO, SERIE, REFERENCIA, CENTRO_CUSTO, PLANO_CONTAS, PROVISAO "
                                        "FROM MOV_CONTAS_PAGAR WHERE DOCUMENTO = 'DS' AND NUMERO = ") +
                         n),
                  QStringList{QStringLiteral("150|150|1|") + c.referencia + QStringLiteral("|1|") + kPlano +
                              QLatin1Char('|') + c.provisao});
        EXPECT_EQ(custos(), c.custos);
        // The window is ready for the next expense, showing a number that is not yet used up: 8
        // after the first case, still 8 after the second, 9 after the third.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")),
                  QString::number(consulta_proximo_codigo(banco(), QStringLiteral("MOV_DESPESA_001"))))
            << "a new expense after the save";
        j->reject();
    }
    conferePagar();
    confereContas();
}

// The stored expense 5 (150.00 on vehicle 9, one title of supplier 30) changed: a paid title
// refuses a new value or supplier and lets the rest change; otherwise its titles go only when
// the save goes through, and the payment condition then writes new ones.
TEST_F(DespesaTest, AChangeOfValueOrSupplierReplacesTheTitlesOnlyWhenTheSaveGoesThrough) {
    // These texts are compared whole, so the \r between the lines and the spelling have to match
    // the window's message character by character.
    const QString pagoValor = QStringLiteral(
        "Atenção: A despesa do fornecedor FORNECEDOR UM\rpossuí títulos que já foram pagos parcialmente ou "
        "integralmente. Impossível alterar o valor da despesa.");
    const QString pagoFornecedor = QStringLiteral(
        "Atenção: A despesa do fornecedor FORNECEDOR UM\rpossuí títulos que já foram pagos parcialmente ou "
        "integralmente. Impossível alterar o fornecedor da despesa.");
    const QString regerar = QStringLiteral(
        "Atenção: O sistema detectou que houve mudança no valor da despesa, as parcelas foram excluídas. Por favor, "
        "gere os vencimentos novamente.");
    const QString senha = QStringLiteral("frmsenha_prevencao");
    // One change typed over the stored expense and everything expected after it. The expected
    // windows in abertas also decide whether a script for the payment condition is supplied.
    struct Caso {
        const char* nome;
        bool pago;  // the title has a payment of 50.00
        bool senha;
        const char* senhaDigitada;
        std::vector<std::pair<const char*, QString>> digitados;
        QStringList abertas;
        QStringList mensagens;
        QString despesa;  // FORNECEDOR|VALOR|DESCRICAO|VEICULO stored
        QStringList titulos;
        QStringList custos;
    };
    const QString umTitulo = QStringLiteral("30|5|1|150|150");
    // clang-format off
    const Caso casos[] = {
        {"a new value, the password refused: nothing changes", false, true, "",
         {{"edtvalor", QStringLiteral("200,00")}}, {senha}, {}, QStringLiteral("30|150|ALUGUEL|9"), {umTitulo},
         {QStringLiteral("9|DS|5|30|150|ALUGUEL")}},
        {"a new value, the password given: the titles regenerated", false, true, kSenhaGerente,
         {{"edtvalor", QStringLiteral("200,00")}}, {senha, kCondicaoPagar}, {regerar},
         QStringLiteral("30|200|ALUGUEL|9"), {QStringLiteral("30|5|1|200|200")},
         {QStringLiteral("9|DS|5|30|200|ALUGUEL")}},
        {"the same value typed again is no change", false, false, "",
         {{"edtvalor", QStringLiteral("150,00")}}, {kVencimentosPagar}, {}, QStringLiteral("30|150|ALUGUEL|9"),
         {umTitulo}, {QStringLiteral("9|DS|5|30|150|ALUGUEL")}},
        {"a new value over a paid title is refused", true, false, "",
         {{"edtvalor", QStringLiteral("200,00")}}, {}, {pagoValor}, QStringLiteral("30|150|ALUGUEL|9"),
         {QStringLiteral("30|5|1|150|100")}, {QStringLiteral("9|DS|5|30|150|ALUGUEL")}},
        {"a new supplier over a paid title is refused", true, false, "",
         {{"edtfornecedor", QStringLiteral("31")}}, {}, {pagoFornecedor}, QStringLiteral("30|150|ALUGUEL|9"),
         {QStringLiteral("30|5|1|150|100")}, {QStringLiteral("9|DS|5|30|150|ALUGUEL")}},
        {"description, date, type and vehicle change freely over a paid title", true, false, "",
         {{"edtdescricao", QStringLiteral("LUZ")}, {"edtemissao", QStringLiteral("21/06/2024")},
          {"edtveiculo", QStringLiteral("10")}},
         {kVencimentosPagar}, {}, QStringLiteral("30|150|LUZ|10"), {QStringLiteral("30|5|1|150|100")},
         {QStringLiteral("10|DS|5|30|150|LUZ")}},
        {"supplier and value together: the old supplier's titles go", false, false, "",
         {{"edtfornecedor", QStringLiteral("31")}, {"edtvalor", QStringLiteral("90,00")}}, {kCondicaoPagar},
         {regerar}, QStringLiteral("31|90|ALUGUEL|9"), {QStringLiteral("31|5|1|90|90")},
         {QStringLiteral("9|DS|5|31|90|ALUGUEL")}},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Expenses, payments and titles are all cleared, so that expense 5 can be inserted afresh
        // and a payment from the previous case does not make its title count as paid.
        executa("DELETE FROM MOV_DESPESA");
        executa("DELETE FROM MOV_IT_CONTAS_PAGAR");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        // Balance and payment are written separately and have to agree: 150 less the 50 paid below
        // leaves the 100 passed here.
        despesaGravada(5, 150, c.pago ? 100 : -1);
        if (c.pago) {
            pagamentoPagar(tituloDespesa(5, 150), 1, 50, kCaixa, kDinheiro);
        }
        // The last argument makes the save of a change ask for the password; the other rights stay
        // granted in each case.
        direitos(kTelaDespesa, true, true, true, c.senha);
        // Has to be set before the window is created, and again in each case, because it tells the
        // window which expense to show.
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        for (const auto& [campo, texto] : c.digitados) {
            d.digita(QString::fromLatin1(campo), texto);
        }
        // Drops whatever was said while the fields were typed, so the messages compared below are
        // those from the save onwards.
        mensagens();
        std::vector<std::function<void(Driver&)>> roteiros;
        if (c.senha) {
            roteiros.push_back([&c](Driver& s) {
                // With an empty password the script does nothing in the window, so OK is never
                // pressed and the save must stop with value, title and cost as they were.
                if (*c.senhaDigitada) {
                    s.digita(QStringLiteral("edtsenha"), QString::fromLatin1(c.senhaDigitada));
                    s.clica(QStringLiteral("btnok"));
                }
            });
        }
        // Added after the password script because its window opens second. The list of due dates
        // needs no script of its own.
        if (c.abertas.contains(kCondicaoPagar)) {
            roteiros.push_back(umaParcela);
        }
        // The windows tell the two paths apart: a real change of value goes on to the payment
        // condition, while 150,00 typed over 150, or a change of other fields only, opens the list
        // of due dates and keeps the titles.
        EXPECT_EQ(grava(d, roteiros), c.abertas);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(linhas(QStringLiteral("SELECT FORNECEDOR, VALOR, DESCRICAO, VEICULO FROM MOV_DESPESA WHERE NUMERO = 5")),
                  QStringList{c.despesa});
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(custos(), c.custos);
        j->reject();
        conferePagar();
        confereContas();
    }
}

// Typed supplier and chart of accounts of a new expense: refused ones are said (or not) and cleared.
TEST_F(DespesaTest, ARefusedSupplierOrChartOfAccountsIsSaidAndCleared) {
    struct Caso {
        const char* campo;
        const char* digitado;
        const char* descricao;  // the box beside it
        QString mensagem;       // empty: none
        bool aceito;
    };
    // Supplier 32 is the refusal without a message: only the emptied boxes show it. The chart of
    // accounts is refused for two separate reasons, a synthetic level and a revenue account.
    const Caso casos[] = {
        {"edtfornecedor", "30", "edtnome_fornecedor", {}, true},
        {"edtfornecedor", "31", "edtnome_fornecedor", {}, true},
        {"edtfornecedor", "33", "edtnome_fornecedor", {}, true},
        {"edtfornecedor", "32", "edtnome_fornecedor", {}, false},
        {"edtfornecedor", "12", "edtnome_fornecedor",
         QStringLiteral("Atenção: MARIA DAS DORES está configurado como Cliente. Verifique..."), false},
        {"edtfornecedor", "34", "edtnome_fornecedor",
         QStringLiteral("Atenção: CONVENIO SAUDE está configurado como Convênio. Verifique..."), false},
        {"edtfornecedor", "999", "edtnome_fornecedor",
         QStringLiteral("Atenção: Fornecedor não Informado ou Inexistente. Verifique..."), false},
        {"edtplano_contas", "02.01.01.01.001", "edtdescricao_plano_contas", {}, true},
        {"edtplano_contas", "02.00.00.00.000", "edtdescricao_plano_contas",
         QStringLiteral("Atenção: O Plano de Contas Selecionado é do Nível \"Sintético\".\rSomente é Possível Lançar "
                        "Plano de Contas do Nível \"Analítico\". Verifique..."),
         false},
        {"edtplano_contas", "01.01.01.01.001", "edtdescricao_plano_contas",
         QStringLiteral("Atenção: O Plano de Contas Selecionado é um Lançamento Financeiro de \"Receita\".\rSomente é "
                        "Possível Lançar Plano de Contas do Tipo \"Despesa\" ou \"Investimento\". Verifique..."),
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = abre();
        Driver d(j.get());
        const QString campo = QString::fromLatin1(c.campo);
        mensagens();
        d.digita(campo, QString::fromLatin1(c.digitado));
        // Focus goes on to another box, so the field under test has been left before its message
        // and content are read.
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // The dots are taken out of both sides because a cleared account box may still show those
        // of its mask. The accepted account compares as 02010101001, and a refused one has to come
        // down to nothing.
        EXPECT_EQ(d.texto(campo).remove(u'.').trimmed(),
                  c.aceito ? QString::fromLatin1(c.digitado).remove(u'.') : QString());
        // The box beside the field is filled exactly when the code is accepted, so a refusal must
        // not leave a name or description behind.
        EXPECT_EQ(d.texto(QString::fromLatin1(c.descricao)).isEmpty(), !c.aceito);
        j->reject();
    }
}

// Without vehicles on expenses the vehicle fields are out of sight, and a vehicle stored in an
// expense is saved again with it.
TEST_F(DespesaTest, WithoutVehiclesOnExpensesTheFieldsHideAndAStoredVehicleStays) {
    // The run with vehicles in use is the control: the same change has to store the same rows
    // whether the fields are seen or not.
    for (const bool usa : {true, false}) {
        SCOPED_TRACE(usa ? "vehicles on expenses" : "no vehicles on expenses");
        executa("DELETE FROM MOV_DESPESA");
        executa("DELETE FROM MOV_CONTAS_PAGAR");
        empresa(usa ? "USA_VEICULO_DESPESA = '2'" : "USA_VEICULO_DESPESA = '1'");
        despesaGravada(5, 150);
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        for (const char* nome : {"edtveiculo", "sbveiculo", "edtdescricao_veiculo", "edtplaca_veiculo"}) {
            // Checked before the visibility, so that a field missing from the window is not taken
            // for a hidden one.
            ASSERT_NE(d.achaControle(QString::fromLatin1(nome)), nullptr) << nome;
            EXPECT_EQ(d.visivel(QString::fromLatin1(nome)), usa) << nome;
        }
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("LUZ"));
        EXPECT_EQ(grava(d), QStringList{kVencimentosPagar});
        EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, VEICULO FROM MOV_DESPESA WHERE NUMERO = 5")),
                  QStringList{QStringLiteral("LUZ|9")});
        // A single row carrying the new description: the save brings the vehicle's cost up to date
        // and does not add a second one.
        EXPECT_EQ(custos(), QStringList{QStringLiteral("9|DS|5|30|150|LUZ")});
        j->reject();
    }
}

// The deletion passes the cheque gate: a company cheque no longer pending keeps everything;
// otherwise the expense goes with its titles, its payments (the cash line reversed), the cheques
// that paid them and its vehicle cost.
TEST_F(DespesaTest, TheDeletionPassesTheChequeGateAndTakesThePaymentsBack) {
    struct Caso {
        const char* nome;
        const char* status;  // of the company cheque that paid 40.00; null: paid in cash
        bool excluida;
    };
    const Caso casos[] = {
        {"a cleared cheque keeps everything", "Compensado", false},
        {"a pending cheque goes with the expense", "Pendente", true},
        {"a cash payment is reversed", nullptr, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The title and cost checks below read rows beyond expense 5, so each table a previous
        // case may have written to is emptied first.
        for (const char* t : {"MOV_IT_CONTAS_PAGAR", "MOV_CHEQUE_EMITIDO", "MOV_CONTAS_PAGAR", "MOV_DESPESA",
                              "CAD_IT_VEICULO_DESPESA"}) {
            executa(std::string("DELETE FROM ") + t);
        }
        // The balance of 110 is the 150 less the 40 that the cheque or the cash payment below
        // accounts for.
        despesaGravada(5, 150, 110);
        // Another expense's title on the same supplier stays.
        tituloPagar(tituloDespesa(6, 70));
        if (c.status) {
            ChequeEmitidoTeste cheque;
            cheque.valor = 40;
            cheque.status = QString::fromLatin1(c.status);
            chequeEmitido(cheque);
            pagamentoPagar(tituloDespesa(5, 150), 1, 40, 2, kChequeEmitido, 1);
        } else {
            pagamentoPagar(tituloDespesa(5, 150), 1, 40, kCaixa, kDinheiro);
        }
        // Taken after the payment is in place, so a reversal must raise it by exactly 40.
        const double caixa = saldoConta(kCaixa);
        numero_documento = 5;
        auto j = abre();
        Driver d(j.get());
        mensagens();
        messages().answers = {true, true};  // the notice, then the question
        comJanelas([&d] { d.clica(QStringLiteral("btnexcluir")); });
        const QStringList ditas = mensagens();
        // Stops the test here if a message is missing, since at(0) on an empty list is out of
        // range. More than two are accepted, and only the first is compared word for word.
        ASSERT_GE(ditas.size(), 2);
        EXPECT_EQ(ditas.at(0), QStringLiteral("Atenção: Excluíndo a Despesa do Fornecedor FORNECEDOR UM\ro Sistema irá "
                                              "Estornar todas as Parcelas do Contas a Pagar."));
        // Gives the count as text, and an empty string when the query returns no row, which then
        // fails the comparison without ending the run.
        const auto conta = [this](const char* sql) { return linhas(QString::fromLatin1(sql)).value(0); };
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MOV_DESPESA"), c.excluida ? "0" : "1") << ditas.join(u'\n').toStdString();
        // Expense 6 has the same supplier, so its title staying shows that the deletion picks
        // titles by expense number and not by supplier alone.
        EXPECT_EQ(titulos(), (c.excluida ? QStringList{QStringLiteral("30|6|1|70|70")}
                                         : QStringList{QStringLiteral("30|5|1|150|110"), QStringLiteral("30|6|1|70|70")}));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR"), c.excluida ? "0" : "1");
        // A cheque remains only where there was one and the deletion was refused; the cash case
        // never has any.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO"), c.status && !c.excluida ? "1" : "0");
        EXPECT_EQ(custos(), c.excluida ? QStringList() : QStringList{QStringLiteral("9|DS|5|30|150|ALUGUEL")});
        if (!c.status) {
            EXPECT_DOUBLE_EQ(saldoConta(kCaixa), c.excluida ? caixa + 40 : caixa);
        }
        // The window goes on to a new expense whether the deletion went through or not. The number
        // is still 7 because expense 5 was inserted without the generator.
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("7")) << "a new expense after it";
        j->reject();
        conferePagar();
        confereContas();
    }
}

// The lookup opens on the latest 19 expenses, standing on the newest, and hands its number back;
// F4 in the number field opens it and the expense chosen is shown.
TEST_F(DespesaTest, TheLookupOpensOnTheLatestNineteenAndTheWindowShowsTheChosenOne) {
    // Number and date rise together, expense 25 falling on 26 June, so the newest by date is also
    // the highest number.
    for (int n = 1; n <= 25; ++n) {
        executa("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DESCRICAO, VALOR) VALUES (1, " +
                std::to_string(n) + ", 30, DATE '2024-06-01' + " + std::to_string(n) + ", 'DESPESA " +
                std::to_string(n) + "', 10)");
    }
    auto j = abre();
    Driver d(j.get());
    // The first function opens the lookup from the number field; the second runs inside the lookup
    // while it is open.
    const QStringList abertas = comJanelas(
        [&d] {
            d.foca(QStringLiteral("edtnumero"));
            d.tecla(Qt::Key_F4);
        },
        {[](Driver& c) {
            auto* grade = c.controle<QTableView>(QStringLiteral("dbconsulta"));
            ASSERT_NE(grade, nullptr);
            // Of 25 expenses the last 19 are 7 to 25, so row 0 holds 7 and the newest stands on
            // row 18.
            EXPECT_EQ(grade->model()->rowCount(), 19);
            EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("7"));
            EXPECT_EQ(grade->currentIndex().row(), 18);
            // Return picks the current row and closes the lookup, after which the window shows
            // expense 25.
            c.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_despesa")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("25"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("DESPESA 25"));
    j->reject();
}

// F2, F3 and F4 tick one search of the lookup and clear the others; above its first row the
// lookup brings the older expenses in.
TEST_F(DespesaTest, TheLookupsKeysChooseOneSearchAndScrollingUpBringsOlderExpenses) {
    for (int n = 1; n <= 25; ++n) {
        executa("INSERT INTO MOV_DESPESA (EMPRESA, NUMERO, FORNECEDOR, EMISSAO, DESCRICAO, VALOR) VALUES (1, " +
                std::to_string(n) + ", 30, DATE '2024-06-01' + " + std::to_string(n) + ", 'DESPESA " +
                std::to_string(n) + "', 10)");
    }
    comJanelas([] { abreTela(QStringLiteral("frmcons_despesa"), nullptr); },
               {[](Driver& d) {
                   // Reads the three boxes as one text, supplier, date, description, so "010"
                   // means that only the date is ticked. Comparing it whole also checks that the
                   // other two were cleared.
                   const auto marcadas = [&d] {
                       QString r;
                       for (const char* c : {"cbfornecedor", "cbemissao", "cbdescricao"}) {
                           r += d.controle<QCheckBox>(QString::fromLatin1(c))->isChecked() ? u'1' : u'0';
                       }
                       return r;
                   };
                   EXPECT_EQ(marcadas(), QStringLiteral("000"));
                   const struct {
                       int tecla;
                       const char* esperado;
                   } passos[] = {{Qt::Key_F2, "100"}, {Qt::Key_F3, "010"}, {Qt::Key_F4, "001"}, {Qt::Key_F4, "000"}};
                   for (const auto& p : passos) {
                       d.tecla(p.tecla);
                       EXPECT_EQ(marcadas(), QString::fromLatin1(p.esperado)) << p.tecla;
                   }
                   auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
                   grade->setFocus();
                   // The lookup stands on row 18, so 18 presses reach the first row and the
                   // nineteenth goes above it, which is what loads older expenses.
                   for (int i = 0; i < 19; ++i) {
                       d.tecla(Qt::Key_Up);
                   }
                   // Expenses 6 and 1 are the two ends of the six that the opening list, starting
                   // at 7, leaves out.
                   const QStringList numeros = textosColuna(grade, 0);
                   EXPECT_TRUE(numeros.contains(QStringLiteral("6")) && numeros.contains(QStringLiteral("1")))
                       << numeros.join(u' ').toStdString();
               }});
}

}  // namespace
}  // namespace zx::test
