// The opening of a workshop order worked through its window on the template database: the
// vehicle's open order, the previous odometer reading, typed numbers and the generator, the
// owner question, the attendant's rules, the date defaults, the save checks in their order, the
// refusals of "Alterar", the row lock against another attachment, duplication and the layout
// the company chooses.

#include "service_orders/ordem_servico_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/geradores.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "pos/telas_situacao_financeira.h"
#include "service_orders/telas_ordem_servico.h"
#include "service_orders/umov_ordem_servico_oficina_mecanica.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

namespace zx::test {
namespace abertura_ordem_servico {

// Works the order window as a user would, by typing, moving the focus, pressing keys and clicking,
// and then checks controls, messages and rows. The fixture fixes the clock, the rights and the
// shared globals; abre() opens the window, mostra() loads a stored order and preenche() fills in a
// new one. Many rules run when a field is left, so tests move the focus on before they check
// anything. Company settings, generator values and scripted answers have to be set before the step
// that uses them. Globals such as numero_documento and filtro_relatorio carry data between windows
// and keep their value from one window to the next within a test.
const QString kTelaAbertura = QStringLiteral("frmmov_ordem_servico_oficina_mecanica");
const QDate kHojeAbertura(2026, 3, 10);

class AberturaOrdemServicoTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        registra_telas_situacao_financeira();
        direitos(kTelaAbertura, true, true, true);
        // The fixed moment gives the expected values in the tests: an order saved now has the hour
        // 10:15, today is 10/03/2026 and the default delivery date is 11/03/2026.
        relogio = [] { return QDateTime(kHojeAbertura, QTime(10, 15, 30)); };
        numero_documento = 0;
        mostra_botao_novo_consulta = false;
        // Reading the messages also empties the list, so whatever the set-up raised does not count
        // in a test's first comparison.
        mensagens();
    }

    void TearDown() override {
        // The clock, the error handler and the password hook are globals that outlive the fixture.
        // They are put back here so the next test does not run with a fixed date or with a handler
        // that refers to a finished test's variables.
        relogio = [] { return QDateTime::currentDateTime(); };
        ui::Janela::defineTratadorErros({});
        mostra_senha_prevencao = nullptr;
        OrdemServicoTest::TearDown();
    }

    // Opens the window on whatever numero_documento holds at that moment: 0 starts a new order,
    // and a stored number shows that order. A save leaves its number there, so a test that wants a
    // fresh order after a save has to set it to 0 first.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaAbertura);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        return j;
    }

    // An order already stored, opened through its number typed into "Número".
    static void mostra(Driver& d, int numero) {
        d.digita(QStringLiteral("edtcadastro"), QString::number(numero));
        // Typing the number is not enough: the order is loaded when the focus leaves the number
        // field.
        d.foca(QStringLiteral("edtdescricao"));
    }

    // What every save requires, typed into a new order.
    void preenche(Driver& d, const QString& descricao, int veiculo = 0) {
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.foca(QStringLiteral("edtprevisao_entrega"));
        // A vehicle of 0 means the default one. Callers that save several open orders pass a
        // separate vehicle for each, since a vehicle that already has an open order raises a
        // message of its own.
        const int v = veiculo > 0 ? veiculo : veiculoPadrao();
        d.digita(QStringLiteral("edtveiculo"), QString::number(v));
        // The customer owns it: no question.
        if (donos_.insert(v).second) {
            // The owner row must exist before the customer is typed below, because leaving the
            // customer field is what raises the question. insert().second is true only the first
            // time a vehicle is seen, so repeated calls with the same vehicle add one owner row.
            criaProprietario(v, clientePadrao());
        }
        d.digita(QStringLiteral("edtcliente"), QString::number(clientePadrao()));
        d.digita(QStringLiteral("edtatendente"), QString::number(atendentePadrao()));
        // Moves the focus off the attendant so that its check has run and the name is filled in
        // before the caller goes on.
        d.foca(QStringLiteral("edtnome_solicitante"));
    }

    // Order `numero` in that status with its DAV columns, on a vehicle of its own.
    void ordemImpressa(int numero, const QString& status, const QString& dav, const QDate& data) {
        OrdemTeste o;
        o.numero = numero;
        o.status = status;
        o.dav_impresso = dav;
        o.dav_impresso_data = data;
        // Plate and description are built from the number, for example "DAV-201" and "CARRO 201",
        // so the open orders of one test do not share a vehicle.
        o.veiculo = criaVeiculo(QStringLiteral("DAV-%1").arg(numero),
                                QStringLiteral("CARRO %1").arg(numero));
        criaOrdem(o);
    }

    static QString situacao(Driver& d) {
        return d.controle<QLabel>(QStringLiteral("lbstatus"))->text();
    }

    // Vehicles that preenche() has already given an owner. GoogleTest builds a new fixture for
    // each test, so the set starts empty together with the test's own data.
    std::set<int> donos_;

    // The column text goes into the query as it is, so an expression such as "DESCRICAO || '|' ||
    // STATUS" works as well as a plain name. It must not contain a marker like %2, which the
    // second arg() would replace. A missing row gives "<nenhuma>".
    QString campo(int numero, const QString& coluna) {
        const QStringList l = linhas(
            QStringLiteral("SELECT %1 FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = %2")
                .arg(coluna)
                .arg(numero));
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }
};

// A vehicle that already has open order 120 while order 130 is being opened.
TEST_F(AberturaOrdemServicoTest,
       AVehicleWithAnOpenOrderSwitchesToItUnlessTheCompanyAllowsAndTheUserSaysSim) {
    // In the first case the message is a notice, so the answer has no effect and the window goes
    // to order 120. With the setting on, "Não" also leads to 120, and only "Sim" stays on the new
    // order 130.
    const struct {
        bool permite;
        bool resposta;
        QString mensagem;
        QString mostrada;
    } casos[] = {
        {false, false,
         QStringLiteral(
             "Atenção: O veículo já se encontra com uma ordem de serviço em aberto. Verifique..."),
         QStringLiteral("0000000120")},
        {true, false,
         QStringLiteral("Confirmação: O veículo já se encontra com uma ordem de serviço em aberto. "
                        "Deseja realmente criar uma "
                        "nova ordem de serviço para este veículo?"),
         QStringLiteral("0000000120")},
        {true, true,
         QStringLiteral("Confirmação: O veículo já se encontra com uma ordem de serviço em aberto. "
                        "Deseja realmente criar uma "
                        "nova ordem de serviço para este veículo?"),
         QStringLiteral("0000000130")},
    };
    OrdemTeste aberta;
    aberta.numero = 120;
    aberta.descricao = QStringLiteral("TROCA DE OLEO");
    aberta.emissao = kHojeAbertura;
    aberta.previsao = kHojeAbertura;
    // Created once on the default vehicle. No case saves anything, so order 120 is still open and
    // unchanged in each round.
    criaOrdem(aberta);
    for (const auto& c : casos) {
        // Two cases end on order 120, so the trace adds the setting to tell them apart.
        SCOPED_TRACE(c.mostrada.toStdString() + (c.permite ? " permite" : ""));
        empresa(c.permite ? QStringLiteral("PERMITE_OS_MESMO_VEICULO = '2'")
                          : QStringLiteral("PERMITE_OS_MESMO_VEICULO = '1'"));
        defineGeradorOrdem(130);
        auto j = abre();
        Driver d(j.get());
        // The number shown with its ten digits.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("0000000130"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ALINHAMENTO"));
        // The answer is scripted before the vehicle is typed, because the check for an open order
        // runs as soon as the focus moves on to the odometer field.
        messages().answers = {c.resposta};
        d.digita(QStringLiteral("edtveiculo"), QString::number(veiculoPadrao()));
        d.foca(QStringLiteral("edtkm_atual_veiculo"));
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), c.mostrada);
        // After the switch the typed "ALINHAMENTO" is gone and order 120 appears as stored, so it
        // has to go through "Alterar" before it can be saved. Staying on 130 keeps the typed text
        // and fills in the vehicle's plate.
        if (c.mostrada == QLatin1String("0000000120")) {
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TROCA DE OLEO"));
            EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
            EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        } else {
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ALINHAMENTO"));
            EXPECT_EQ(d.texto(QStringLiteral("edtplaca_veiculo")), QStringLiteral("ABC-1234"));
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        }
    }
}

// "KM Anterior" is the highest reading among the vehicle's orders numbered below the one shown.
TEST_F(AberturaOrdemServicoTest, KmAnteriorIsTheHighestReadingOfTheVehiclesEarlierOrders) {
    const int outro = criaVeiculo(QStringLiteral("XYZ-9876"), QStringLiteral("UNO PRATA"));
    const struct {
        int numero;
        int veiculo;
        int km;
    } ordens[] = {{10, 0, 1000}, {11, 0, 5000}, {12, 0, 3000}, {13, outro, 90000}, {14, 0, 7000}};
    for (const auto& o : ordens) {
        OrdemTeste t;
        t.numero = o.numero;
        t.veiculo = o.veiculo;
        t.km = o.km;
        // Closed orders still count for the previous reading, but they do not raise the open-order
        // message when the vehicle is typed for the new order.
        t.status = QStringLiteral("Fechada");
        criaOrdem(t);
    }
    defineGeradorOrdem(20);
    // Order 10 has nothing before it and shows 0. Order 12 takes the higher of 1000 and 5000.
    // Order 14 also gets 5000, because its own 7000 is left out, and the new order 20 finally sees
    // that 7000. The highest reading counts, not the latest: order 13's predecessor has 3000.
    const struct {
        int numero;  // 0: the new order
        QString esperado;
    } casos[] = {{10, QStringLiteral("0")},
                 {12, QStringLiteral("5000")},
                 {14, QStringLiteral("5000")},
                 {0, QStringLiteral("7000")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        auto j = abre();
        Driver d(j.get());
        if (c.numero > 0) {
            mostra(d, c.numero);
        } else {
            d.digita(QStringLiteral("edtveiculo"), QString::number(veiculoPadrao()));
            d.foca(QStringLiteral("edtkm_atual_veiculo"));
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtkm_anterior")), c.esperado);
    }
}

// A number typed below the generator's next value and free is kept without taking from the
// generator; one at or above it is replaced by the generator's value at the save.
TEST_F(AberturaOrdemServicoTest,
       ATypedFreeNumberBelowTheGeneratorIsKeptAndOneAboveItTakesTheGeneratorsValue) {
    // The cases depend on their order. With the generator at 80, the typed 50 is stored as 50 and
    // the generator stays at 80. The typed 90 is then stored as 80, which moves the generator on
    // to 81.
    const struct {
        int digitado;
        int gravado;
        int proximo_depois;
    } casos[] = {{50, 50, 80}, {90, 80, 81}};
    defineGeradorOrdem(80);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtcadastro"), QString::number(c.digitado));
        // Each on a vehicle of its own: the first stays open.
        preenche(d, QStringLiteral("ORDEM %1").arg(c.digitado),
                 criaVeiculo(QStringLiteral("PLA-%1").arg(c.digitado),
                             QStringLiteral("CARRO %1").arg(c.digitado)));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        // The row is looked up by its description, since its number is what is being tested. The
        // stored number also becomes the original number, so the second case expects
        // "80|80|Aberta|1|1|10:15".
        EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NUMERO_ORDEM_SERVICO_ORIGINAL, STATUS, "
                                        "VERSAO_ORDEM_SERVICO, DAV_IMPRESSO, "
                                        "HORA_EMISSAO_ORDEM_SERVICO FROM MOV_ORDEM_SERVICO WHERE "
                                        "DESCRICAO = 'ORDEM %1'")
                             .arg(c.digitado)),
                  QStringList{QStringLiteral("%1|%1|Aberta|1|1|10:15").arg(c.gravado)});
        // Looks at the next value without taking it. If the look itself used up a number, the
        // second case could not be stored as 80.
        EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_ORDEM_SERVICO")),
                  c.proximo_depois);
        // The save leaves the stored number in the global for whatever opens next, even though the
        // window itself has gone on to a blank order.
        EXPECT_EQ(numero_documento, c.gravado);
        // The window starts the next order.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    }
    // Each order has its DAV mirror row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_DAV_ESPELHO")),
              QStringList{QStringLiteral("2")});
}

// The save's checks in their order, each naming its field; F10 in the field saves.
TEST_F(AberturaOrdemServicoTest, TheSaveChecksComeInTheirOrderAndF10InAFieldSaves) {
    defineGeradorOrdem(5);
    criaProprietario(veiculoPadrao(), clientePadrao());
    auto j = abre();
    Driver d(j.get());
    // Each step fills the field that the last refusal named and expects the next refusal in line.
    // The first step erases the emission date, yet the missing description is reported, which
    // shows that the description is checked first. The last step has no message and no field:
    // there the save goes through.
    const struct {
        QString campo;
        QString texto;
        QString mensagem;
        QString foco;
    } passos[] = {
        // The emission date erased.
        {QStringLiteral("edtemissao"), QString(),
         QStringLiteral("Atenção Exclusão: Descrição da Ordem de Serviço não informado. Preencha o "
                        "campo para poder salvar o registro..."),
         QStringLiteral("edtdescricao")},
        {QStringLiteral("edtdescricao"), QStringLiteral("REVISAO"),
         QStringLiteral("Atenção: Data da Emissão não Informado ou Inválido. Verifique..."),
         QStringLiteral("edtemissao")},
        {QStringLiteral("edtemissao"), QStringLiteral("10/03/2026"),
         QStringLiteral(
             "Atenção: Data da Previsão da Entrega não Informado ou Inválido. Verifique..."),
         QStringLiteral("edtprevisao_entrega")},
        {QStringLiteral("edtprevisao_entrega"), QStringLiteral("20/03/2026"),
         QStringLiteral("Atenção Exclusão: Veículo não informado. Preencha o campo para poder "
                        "salvar o registro..."),
         QStringLiteral("edtveiculo")},
        {QStringLiteral("edtveiculo"), QString::number(veiculoPadrao()),
         QStringLiteral("Atenção Exclusão: Cliente não informado. Preencha o campo para poder "
                        "salvar o registro..."),
         QStringLiteral("edtcliente")},
        {QStringLiteral("edtcliente"), QString::number(clientePadrao()),
         QStringLiteral("Atenção Exclusão: Atendente não informado. Preencha o campo para poder "
                        "salvar o registro..."),
         QStringLiteral("edtatendente")},
        {QStringLiteral("edtatendente"), QString::number(atendentePadrao()), QString(), QString()},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.campo.toStdString());
        QString foco = QStringLiteral("edtnome_solicitante");
        if (!p.campo.isEmpty()) {
            d.digita(p.campo, p.texto);
            if (p.texto.isEmpty()) {
                // An empty text gives no characters to type, so the Delete key does the erasing.
                d.tecla(Qt::Key_Delete);
            }
            foco = p.campo;
        }
        // Drops what typing or leaving fields may have raised, so that the comparison below sees
        // only the messages of F10.
        mensagens();
        // The focus is put in the field just typed, so F10 has to take in its text without the
        // field being left first.
        d.foca(foco);
        d.tecla(Qt::Key_F10);
        QStringList esperadas;
        if (!p.mensagem.isEmpty()) {
            esperadas << p.mensagem;
        }
        EXPECT_EQ(mensagens(), esperadas);
        if (!p.foco.isEmpty()) {
            EXPECT_EQ(d.focado(), p.foco);
            // A refused save must not leave a row behind. The last step names no field and skips
            // this count, because it does write the order.
            EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_SERVICO")),
                      QStringList{QStringLiteral("0")});
        }
    }
    // The number 5 comes from the generator, and the typed dates are stored as entered: nine
    // refused attempts or none, the refusals used up no number.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT NUMERO, EMISSAO, PREVISAO_ENTREGA, DESCRICAO FROM MOV_ORDEM_SERVICO")),
              QStringList{QStringLiteral("5|2026-03-10|2026-03-20|REVISAO")});
}

// An invalid emission date becomes today when the field is entered, an invalid delivery date
// tomorrow; the problem memo types in upper case and a second Enter in a row leaves it.
TEST_F(AberturaOrdemServicoTest,
       DatesDefaultOnEntryAndTheProblemMemoTakesUpperCaseAndLeavesOnTheSecondEnter) {
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("10/03/2026"));
    // February has no 31st, so the text is complete but is not a date. The field is left with it
    // in place, because the correction is made on entry and needs the focus to come back.
    d.digita(QStringLiteral("edtemissao"), QStringLiteral("31/02/2026"));
    d.foca(QStringLiteral("edthora_entrega"));
    // Any message raised by leaving the field with the bad date is discarded; the test is about
    // the value found on return.
    mensagens();
    d.foca(QStringLiteral("edtemissao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtemissao")), QStringLiteral("10/03/2026"));
    // Nothing was typed into the delivery date. Entering it puts in the day after the fixed
    // 10/03/2026, also when it is empty.
    d.foca(QStringLiteral("edtprevisao_entrega"));
    EXPECT_EQ(d.texto(QStringLiteral("edtprevisao_entrega")), QStringLiteral("11/03/2026"));

    d.digita(QStringLiteral("medetalhamento_problema"), QStringLiteral("freio fazendo barulho"));
    EXPECT_EQ(d.texto(QStringLiteral("medetalhamento_problema")),
              QStringLiteral("FREIO FAZENDO BARULHO"));
    // The first Enter stays in the memo and the second moves on. The text read afterwards has no
    // line break at its end, so neither Enter is kept as part of the description.
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("medetalhamento_problema"));
    d.tecla(Qt::Key_Return);
    EXPECT_NE(d.focado(), QStringLiteral("medetalhamento_problema"));
    EXPECT_EQ(d.texto(QStringLiteral("medetalhamento_problema")),
              QStringLiteral("FREIO FAZENDO BARULHO"));
}

// A customer typed before any vehicle, or one not among the vehicle's owners, is asked about;
// an owner is not. "Não" leaves the field as it was.
TEST_F(AberturaOrdemServicoTest, ACustomerWhoIsNotAnOwnerOfTheVehicleIsAskedAbout) {
    const int dono = criaCliente(QStringLiteral("DONO DO CARRO"));
    const int outro = criaCliente(QStringLiteral("VIZINHO"));
    criaProprietario(veiculoPadrao(), dono);
    // The two sentences are separated by a carriage return, not a line feed. The comparison is
    // exact, so the character matters.
    const QString pergunta = QStringLiteral(
        "Confirmação: O Cliente selecionado não se encontra cadastrado no veículo atual.\rDesejas "
        "continuar mesmo assim?");
    // In the third case the answer "Não" is scripted but not used, since an owner raises no
    // question. The first two use the same owner before any vehicle is typed, and there the
    // question does come.
    const struct {
        bool com_veiculo;
        int cliente;
        bool resposta;
        bool pergunta;
        QString nome;
    } casos[] = {
        {false, dono, false, true, QString()},
        {false, dono, true, true, QStringLiteral("DONO DO CARRO")},
        {true, dono, false, false, QStringLiteral("DONO DO CARRO")},
        {true, outro, false, true, QString()},
        {true, outro, true, true, QStringLiteral("VIZINHO")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.com_veiculo)
                         .arg(c.cliente)
                         .arg(c.resposta)
                         .toStdString());
        auto j = abre();
        Driver d(j.get());
        if (c.com_veiculo) {
            // The vehicle goes in before the customer, because the owner check compares the
            // customer with the vehicle already on the order.
            d.digita(QStringLiteral("edtveiculo"), QString::number(veiculoPadrao()));
        }
        messages().answers = {c.resposta};
        d.digita(QStringLiteral("edtcliente"), QString::number(c.cliente));
        d.foca(QStringLiteral("edtnome_solicitante"));
        EXPECT_EQ(mensagens(), c.pergunta ? QStringList{pergunta} : QStringList());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), c.nome);
        // The customer field was empty before, so a refusal must leave both the code and the name
        // empty. A code without a name would mean that only half of the choice was undone.
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")),
                  c.nome.isEmpty() ? QString() : QString::number(c.cliente));
        if (!c.nome.isEmpty()) {
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("LONDRINA - PR"));
        }
    }
}

// A person who is not a customer, and the financial situation when the company consults it
// (the walk-in customer 1 never): a restriction refused keeps the field as it was.
TEST_F(AberturaOrdemServicoTest,
       TheCustomerMustBeOneAndPassTheFinancialCheckWhenTheCompanyConsultsIt) {
    const int pessoa = criaPessoa(QStringLiteral("FORNECEDOR QUALQUER"));
    const int bloqueado = criaCliente(QStringLiteral("CLIENTE BLOQUEADO"));
    executa(QStringLiteral("UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '2', "
                           "CLI_MOTIVO_CLIENTE_BLOQUEADO = 'ATRASO' "
                           "WHERE CADASTRO = %1")
                .arg(bloqueado)
                .toStdString());
    // The two CPF numbers differ in their check digits. For 123456789 the digits work out to 09,
    // so the ending 00 fails on the second one, while 35 is right for 111444777.
    const int cpfInvalido = criaCliente(QStringLiteral("CPF ERRADO"));
    const int cpfValido = criaCliente(QStringLiteral("CPF CERTO"));
    executa(QStringLiteral("UPDATE CAD_PESSOA SET CNPJ_CPF = '123.456.789-00' WHERE CADASTRO = %1")
                .arg(cpfInvalido)
                .toStdString());
    executa(QStringLiteral("UPDATE CAD_PESSOA SET CNPJ_CPF = '111.444.777-35' WHERE CADASTRO = %1")
                .arg(cpfValido)
                .toStdString());
    // These four are made owners so that the owner question does not mix with the financial
    // messages. The person who is not a customer needs no owner row, as that refusal comes first.
    for (const int c : {bloqueado, clientePadrao(), cpfInvalido, cpfValido}) {
        criaProprietario(veiculoPadrao(), c);
    }
    // The blocked customer is refused only while the company consults the situation; with the
    // setting off the same customer is accepted without a message. An invalid CPF is reported but
    // does not stop the choice, so the name is still filled in.
    const struct {
        int cliente;
        bool consulta;  // the company consults the customer's financial situation
        QString nome;
        bool consultado;  // the financial situation window was handed the customer
        QString mensagem_inicio;
    } casos[] = {
        {pessoa, true, QString(), false,
         QStringLiteral(
             "Atenção: FORNECEDOR QUALQUER não está configurado como Cliente. Verifique...")},
        {bloqueado, true, QString(), true,
         QStringLiteral("Confirmação: O Cliente CLIENTE BLOQUEADO encontra-se:")},
        {bloqueado, false, QStringLiteral("CLIENTE BLOQUEADO"), false, QString()},
        {clientePadrao(), true, QStringLiteral("JOAO DA SILVA"), true, QString()},
        {cpfInvalido, true, QStringLiteral("CPF ERRADO"), true,
         QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")},
        {cpfValido, true, QStringLiteral("CPF CERTO"), true, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cliente).arg(c.consulta).toStdString());
        empresa(c.consulta ? QStringLiteral("CONSULTA_HISTORICO_CLIENTE = '2', "
                                            "USA_SENHA_RESTRICAO_FINANCEIRA = '2'")
                           : QStringLiteral("CONSULTA_HISTORICO_CLIENTE = '1'"));
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtveiculo"), QString::number(veiculoPadrao()));
        // "Não" answers the restriction question, which is why the blocked customer's name stays
        // empty. The cases that raise no question leave the answer unused.
        messages().answers = {false};
        d.digita(QStringLiteral("edtcliente"), QString::number(c.cliente));
        // Cleared just before the field is left, so a customer number found afterwards was put
        // there by this check and not by an earlier case.
        cliente_selecionado = 0;
        d.foca(QStringLiteral("edtnome_solicitante"));
        EXPECT_EQ(cliente_selecionado, c.consultado ? c.cliente : 0);
        const QStringList m = mensagens();
        if (c.mensagem_inicio.isEmpty()) {
            EXPECT_EQ(m, QStringList());
        } else {
            ASSERT_FALSE(m.isEmpty());
            // Only the start of the first message is compared. The restriction text goes on after
            // its colon with the details found, which are not what this test is about.
            EXPECT_TRUE(m.front().startsWith(c.mensagem_inicio)) << m.join('\n').toStdString();
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), c.nome);
    }
}

// The attendant: a seller or employee of this company, active; an inactive one is named and
// cleared, one of another company or of no such kind cleared without a word.
TEST_F(AberturaOrdemServicoTest,
       AnInactiveAttendantIsNamedAndClearedAndOneOfAnotherCompanyClearedSilently) {
    // UPDATE OR INSERT with MATCHING works whether or not company 2 is already in the database.
    // The row is needed for the attendant who belongs to that company.
    executa(
        "UPDATE OR INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'FILIAL') MATCHING "
        "(CADASTRO)");
    // The people are created while the table is being built, so they all exist before the first
    // window opens. 987654 is a code given to nobody; it is cleared without a message, just like a
    // plain customer.
    const struct {
        int codigo;
        QString nome;
        QStringList mensagens;
    } casos[] = {
        {criaAtendente(QStringLiteral("VENDEDOR ATIVO")), QStringLiteral("VENDEDOR ATIVO"), {}},
        {criaFuncionario(QStringLiteral("MECANICO ATIVO")), QStringLiteral("MECANICO ATIVO"), {}},
        {criaAtendente(QStringLiteral("FULANO"), 0, true),
         QString(),
         {QStringLiteral("Atenção: O Atendente FULANO Encontra-se Inativo. Verifique...")}},
        {criaFuncionario(QStringLiteral("BELTRANO"), 0, true),
         QString(),
         {QStringLiteral("Atenção: O Atendente BELTRANO Encontra-se Inativo. Verifique...")}},
        {criaAtendente(QStringLiteral("VENDEDOR DA FILIAL"), 2), QString(), {}},
        {criaCliente(QStringLiteral("SO CLIENTE")), QString(), {}},
        {987654, QString(), {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto j = abre();
        Driver d(j.get());
        d.digita(QStringLiteral("edtatendente"), QString::number(c.codigo));
        // Leaving the attendant field starts the lookup of the code and, where needed, the
        // clearing.
        d.foca(QStringLiteral("cbtipo_ordem_servico_mecanica"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_atendente")), c.nome);
        EXPECT_EQ(d.texto(QStringLiteral("edtatendente")),
                  c.nome.isEmpty() ? QString() : QString::number(c.codigo));
    }
}

// The company's default seller is the new order's attendant when it sells for this company or
// for none.
TEST_F(AberturaOrdemServicoTest, TheCompanysDefaultSellerIsTheNewOrdersAttendant) {
    executa(
        "UPDATE OR INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'FILIAL') MATCHING "
        "(CADASTRO)");
    const int proprio = criaAtendente(QStringLiteral("VENDEDOR PADRAO"));
    const int filial = criaAtendente(QStringLiteral("VENDEDOR FILIAL"), 2);
    // The seller of company 2 is set as the default but not taken over, so the attendant stays
    // empty. A default of 0 means that no seller was chosen.
    const struct {
        int padrao;
        QString nome;
    } casos[] = {{proprio, QStringLiteral("VENDEDOR PADRAO")}, {filial, QString()}, {0, QString()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padrao);
        // Set before the window is opened, because the default is filled in while the new order is
        // being started.
        empresa(QStringLiteral("VENDEDOR_PADRAO_NFE = %1").arg(c.padrao));
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_atendente")), c.nome);
    }
}

// "Alterar" refuses an order whose DAV was printed and one that is invoiced, cancelled or
// superseded, naming the status; an open or closed order becomes editable.
TEST_F(AberturaOrdemServicoTest, AlterarRefusesAPrintedDavAndTheFinalStatusesNamingThem) {
    const QString impresso = QStringLiteral(
        "Atenção: A Ordem de Serviço do Cliente já foi Impresso. Não é Mais Permitido Alterar a "
        "Ordem de Serviço");
    // The first two cases differ only in the day of printing, today or yesterday, and both are
    // refused: for a change the day makes no difference. The three final statuses carry an
    // unprinted DAV, so it is the status alone that refuses them.
    const struct {
        QString status;
        QString dav;
        QDate data_dav;
        QString mensagem;
    } casos[] = {
        {QStringLiteral("Aberta"), QStringLiteral("2"), kHojeAbertura, impresso},
        {QStringLiteral("Aberta"), QStringLiteral("2"), kHojeAbertura.addDays(-1), impresso},
        {QStringLiteral("Faturada"), QStringLiteral("1"), QDate(),
         QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Faturada. Impossível "
                        "Alterar o Registro")},
        {QStringLiteral("Cancelada"), QStringLiteral("1"), QDate(),
         QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível "
                        "Alterar o Registro")},
        {QStringLiteral("Alterada"), QStringLiteral("1"), QDate(),
         QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Alterada. Impossível "
                        "Alterar o Registro")},
        {QStringLiteral("Aberta"), QStringLiteral("1"), QDate(), QString()},
        {QStringLiteral("Fechada"), QStringLiteral("1"), QDate(), QString()},
    };
    // Incremented before use, so the cases get orders 201 to 207, each with its own vehicle.
    int numero = 200;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status.toStdString() + " " + c.dav.toStdString());
        ordemImpressa(++numero, c.status, c.dav, c.data_dav);
        auto j = abre();
        Driver d(j.get());
        mostra(d, numero);
        EXPECT_EQ(situacao(d), c.status);
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
            // An accepted change is carried through to the save, which must keep the status: a
            // closed order ends as "ALTERADA AQUI|Fechada" and is not opened again.
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ALTERADA AQUI"));
            d.clica(QStringLiteral("btngravar"));
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(campo(numero, QStringLiteral("DESCRICAO || '|' || STATUS")),
                      QStringLiteral("ALTERADA AQUI|") + c.status);
        }
    }
}

// An order another attachment holds is refused by "Alterar" with the database's error and
// nothing is saved; one being changed here is held against the others until it is let go.
TEST_F(AberturaOrdemServicoTest, AnOrderHeldByAnotherStationIsRefusedAndOneBeingChangedIsHeldHere) {
    OrdemTeste o;
    o.numero = 40;
    o.descricao = QStringLiteral("ORIGINAL");
    criaOrdem(o);
    QString erro;
    // An exception inside a click handler does not reach the test, so the database's error is
    // caught here by reference. The variable is declared outside the two blocks because both
    // windows report into it.
    ui::Janela::defineTratadorErros(
        [&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    // A second attachment with the same parameters plays the other station. It has to be a
    // separate connection, since a transaction does not conflict with its own changes to a row.
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    // The other station changes the order's row in a transaction it keeps open.
    const auto outraAltera = [&outra] {
        // Returns true with the transaction still open and the row held, and false after rolling
        // back when the row belongs to someone else. After a true the caller has to roll back
        // before calling again, because each call starts the same transaction anew.
        outra.defaultTransaction().start();
        try {
            db::Statement st(
                outra, "UPDATE MOV_ORDEM_SERVICO SET PRISMA = 99 WHERE EMPRESA = 1 AND NUMERO = 40",
                &outra.defaultTransaction());
            st.execute();
        } catch (const db::Error&) {
            outra.defaultTransaction().rollback();
            return false;
        }
        return true;
    };
    {
        SCOPED_TRACE("held elsewhere");
        auto j = abre();
        Driver d(j.get());
        mostra(d, 40);
        // The row is taken after the order is on screen and before "Alterar". That this succeeds
        // also shows that looking at an order does not hold it.
        ASSERT_TRUE(outraAltera());
        d.clica(QStringLiteral("btnalterar"));
        // Firebird may word an update conflict either way, depending on how the transaction waits,
        // so both texts are accepted.
        EXPECT_TRUE(erro.contains(QStringLiteral("deadlock")) ||
                    erro.contains(QStringLiteral("lock conflict")))
            << erro.toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        // The other station's 99 was not committed, so after the rollback the row has its first
        // PRISMA value of 12 and the description is untouched.
        outra.defaultTransaction().rollback();
        EXPECT_EQ(campo(40, QStringLiteral("DESCRICAO || '|' || PRISMA")),
                  QStringLiteral("ORIGINAL|12"));
    }
    {
        SCOPED_TRACE("held here");
        erro.clear();
        auto j = abre();
        Driver d(j.get());
        mostra(d, 40);
        d.clica(QStringLiteral("btnalterar"));
        ASSERT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        // False is the wanted result here: the window holds the row from "Alterar" on, even though
        // nothing has been typed yet.
        EXPECT_FALSE(outraAltera());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("MUDOU"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(erro, QString());
        EXPECT_EQ(campo(40, QStringLiteral("DESCRICAO")), QStringLiteral("MUDOU"));
        // Saved, the window starts a new order and lets the row go.
        EXPECT_TRUE(outraAltera());
        // The last call succeeded and left a transaction open on the second connection, so it is
        // ended before the connection goes away.
        outra.defaultTransaction().rollback();
    }
}

// Duplicating keeps dates, vehicle, customer, attendant, version and the DAV printer columns;
// the copy is open, unprinted, numbered by the generator and its own first version.
TEST_F(AberturaOrdemServicoTest, DuplicatingCopiesTheOrderUnderANewNumberOpenAndUnprinted) {
    OrdemTeste o;
    // Number, original and version are all different, so the copy shows which are renewed and
    // which are carried over: 60 and 55 both become 70, while version 2 stays.
    o.numero = 60;
    o.original = 55;
    o.versao = 2;
    o.status = QStringLiteral("Fechada");
    o.emissao = QDate(2026, 2, 1);
    o.previsao = QDate(2026, 2, 3);
    o.dav_impresso = QStringLiteral("2");
    o.dav_impresso_data = QDate(2026, 2, 2);
    o.km = 4321;
    criaOrdem(o);
    executa(
        "UPDATE MOV_ORDEM_SERVICO SET NUMERO_SERIE_IMPRESSO_DAV = 'BE0123', "
        "NUMERO_COO_IMPRESSO_DAV = 77 WHERE NUMERO = 60");
    defineGeradorOrdem(70);
    // "Não" is tried first. The rows are read only once after both rounds, and the single expected
    // line shows that the refusal made no copy.
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        auto j = abre();
        Driver d(j.get());
        mostra(d, 60);
        messages().answers = {sim};
        // The control is a label and not a button, so the mouse click is sent straight to it.
        QTest::mouseClick(d.controle<QLabel>(QStringLiteral("lbduplicar")), Qt::LeftButton);
        EXPECT_EQ(
            mensagens(),
            QStringList{QStringLiteral("Confirmação: Desejas Duplicar o Registro Selecionado?")});
    }
    // COALESCE turns an empty print date into the word "nula", so the joined row shows clearly
    // that the copy lost the date while the printer's series and COO number came along.
    const QString colunas = QStringLiteral(
        "NUMERO, NUMERO_ORDEM_SERVICO_ORIGINAL, VERSAO_ORDEM_SERVICO, STATUS, DAV_IMPRESSO, "
        "COALESCE(DAV_IMPRESSO_DATA, 'nula'), "
        "EMISSAO, PREVISAO_ENTREGA, VEICULO, CLIENTE, ATENDENTE, KM_ATUAL_VEICULO, "
        "NUMERO_SERIE_IMPRESSO_DAV, "
        "NUMERO_COO_IMPRESSO_DAV, DESCRICAO");
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT ") + colunas +
               QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE NUMERO <> 60")),
        QStringList{
            QStringLiteral(
                "70|70|2|Aberta|1|nula|2026-02-01|2026-02-03|%1|%2|%3|4321|BE0123|77|REVISAO GERAL")
                .arg(veiculoPadrao())
                .arg(clientePadrao())
                .arg(atendentePadrao())});
    // Status and print mark are joined without a separator, so "Fechada2" means that the source
    // order is still closed and still printed.
    EXPECT_EQ(campo(60, QStringLiteral("STATUS || DAV_IMPRESSO")), QStringLiteral("Fechada2"));
}

// A new order cannot be duplicated: "Alterar" is off.
TEST_F(AberturaOrdemServicoTest, ANewOrderIsNotDuplicated) {
    auto j = abre();
    Driver d(j.get());
    // No answer is scripted and no question is expected: the click has to end before the
    // confirmation.
    QTest::mouseClick(d.controle<QLabel>(QStringLiteral("lbduplicar")), Qt::LeftButton);
    EXPECT_EQ(mensagens(), QStringList());
}

// The company that takes the customer before the vehicle has the customer panel above and first
// in the tab order.
TEST_F(AberturaOrdemServicoTest, TheCustomerPanelComesFirstWhereTheCompanySaysSo) {
    for (const bool cliente_primeiro : {false, true}) {
        SCOPED_TRACE(cliente_primeiro);
        empresa(cliente_primeiro ? QStringLiteral("MUDA_VEICULO_CLIENTE_OS = '2'")
                                 : QStringLiteral("MUDA_VEICULO_CLIENTE_OS = '1'"));
        auto j = abre();
        Driver d(j.get());
        const QString primeiro =
            cliente_primeiro ? QStringLiteral("edtcliente") : QStringLiteral("edtveiculo");
        // Starting from "cbprioridade", one step of the Tab key must reach the first field of the
        // panel that comes first. One step is allowed, so any control in between makes the check
        // fail.
        EXPECT_EQ(d.tabulaAte(QStringLiteral("cbprioridade"), primeiro, 1), QStringList{primeiro});
        const int yVeiculo = d.achaControle(QStringLiteral("pnveiculo"))->y();
        const int yCliente = d.achaControle(QStringLiteral("pncliente"))->y();
        // The position is compared with the setting itself, so one line covers both rounds: the
        // customer panel is higher only when it is meant to come first.
        EXPECT_EQ(yCliente < yVeiculo, cliente_primeiro);
    }
}

// An order handed over in numero_documento is shown; one that does not exist starts a new order.
TEST_F(AberturaOrdemServicoTest, AnOrderHandedOverIsShown) {
    OrdemTeste o;
    o.numero = 33;
    o.descricao = QStringLiteral("ENTREGUE");
    criaOrdem(o);
    // The unknown number 99 is not taken over. The window falls back to the generator's next value
    // and shows 0000000034.
    defineGeradorOrdem(34);
    const struct {
        int entregue;
        QString numero;
        QString descricao;
    } casos[] = {{33, QStringLiteral("0000000033"), QStringLiteral("ENTREGUE")},
                 {99, QStringLiteral("0000000034"), QString()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entregue);
        numero_documento = c.entregue;
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), c.numero);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), c.descricao);
        // An empty description marks the case of the new order, where there is nothing stored to
        // alter.
        EXPECT_EQ(d.habilitado(QStringLiteral("btnalterar")), !c.descricao.isEmpty());
    }
}

// F2 shows the product lookup, Ctrl+H the order's history; the window's caption comes back.
TEST_F(AberturaOrdemServicoTest, F2ShowsTheProductLookupAndCtrlHTheOrdersHistory) {
    OrdemTeste o;
    o.numero = 7;
    criaOrdem(o);
    // The substitute windows take the place of the real ones under the same names and count how
    // often they are opened. They are created before the keys are pressed and must live until the
    // counts are read.
    TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
    TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
    auto j = abre();
    Driver d(j.get());
    mostra(d, 7);
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_F2);
    EXPECT_EQ(produtos.aberturas, 1);
    // Cleared first, so that a filter on NUMERO found afterwards must have been set by Ctrl+H and
    // not by the product lookup.
    filtro_relatorio.clear();
    d.tecla(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(historico.aberturas, 1);
    EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("NUMERO")))
        << filtro_relatorio.toStdString();
    EXPECT_EQ(titulo_tela_atual,
              QStringLiteral("Abertura das Ordens de Serviço (Oficina Mecânica)"));
}

// Where the screen asks for it, a change of a stored order needs the administrator's password
// (refused: nothing saved); a new order never asks.
TEST_F(AberturaOrdemServicoTest, AChangeAsksForThePreventionPasswordANewOrderDoesNot) {
    // The fifth argument turns on the password request for this screen. The base set-up gives the
    // rights without it, so the other tests save without being asked.
    direitos(kTelaAbertura, true, true, true, true);
    // The hook is connected to the real password window, since the test has to see that window
    // open. TearDown clears it again.
    mostra_senha_prevencao = executa_senha_prevencao;
    OrdemTeste o;
    o.numero = 45;
    o.descricao = QStringLiteral("ANTES");
    criaOrdem(o);
    defineGeradorOrdem(46);
    auto j = abre();
    Driver d(j.get());
    mostra(d, 45);
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("DEPOIS"));
    // Cancelling the password must stop the save. The returned list proves that the window really
    // appeared, so the unchanged row is not just a save that failed for another reason.
    const QStringList abertas =
        comJanelas([&d] { d.clica(QStringLiteral("btngravar")); },
                   {[](Driver& senha) { senha.clica(QStringLiteral("btncancelar")); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmsenha_prevencao")});
    EXPECT_EQ(campo(45, QStringLiteral("DESCRICAO")), QStringLiteral("ANTES"));

    // Clears the refused change so that the same window can start a new order, which takes number
    // 46.
    d.clica(QStringLiteral("btnlimpar"));
    preenche(d, QStringLiteral("NOVA"),
             criaVeiculo(QStringLiteral("NOV-0001"), QStringLiteral("NOVO")));
    // No callbacks are given and an empty list is expected: with a new order the password window
    // does not open, although the request is still turned on.
    EXPECT_EQ(comJanelas([&d] { d.clica(QStringLiteral("btngravar")); }), QStringList());
    EXPECT_EQ(campo(46, QStringLiteral("DESCRICAO")), QStringLiteral("NOVA"));
}

// F7 and F8 on "Número" walk to the previous and next order of the company; none further
// leaves the order shown.
TEST_F(AberturaOrdemServicoTest, F7AndF8OnTheNumberWalkThroughTheOrders) {
    // The numbers have gaps on purpose. A walk that simply added or took away one would land on 7
    // or 9 and find no order.
    for (const int n : {3, 8, 12}) {
        OrdemTeste o;
        o.numero = n;
        o.descricao = QStringLiteral("ORDEM %1").arg(n);
        o.veiculo = criaVeiculo(QStringLiteral("WLK-%1").arg(n, 4, 10, QLatin1Char('0')),
                                QStringLiteral("V%1").arg(n));
        criaOrdem(o);
    }
    auto j = abre();
    Driver d(j.get());
    mostra(d, 8);
    // From order 8 the walk goes to 3, stays on 3, then goes to 8, to 12 and stays on 12. The
    // repeated steps test both ends of the list.
    const struct {
        int tecla;
        QString numero;
    } passos[] = {{Qt::Key_F7, QStringLiteral("3")},
                  {Qt::Key_F7, QStringLiteral("3")},
                  {Qt::Key_F8, QStringLiteral("8")},
                  {Qt::Key_F8, QStringLiteral("12")},
                  {Qt::Key_F8, QStringLiteral("12")}};
    for (const auto& p : passos) {
        // F7 and F8 work from the number field, so the focus is brought back before each key.
        d.foca(QStringLiteral("edtcadastro"));
        d.tecla(p.tecla);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), p.numero);
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ORDEM ") + p.numero);
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    }
}

// F4 on the vehicle, customer and attendant opens their lookups with what they start from, and
// takes the choice through the lookup's own rules (no owner question, no company test); F3 opens
// the registrations. Afterwards the window's caption and rights are in force again.
TEST_F(AberturaOrdemServicoTest, TheCodeFieldsOpenTheirLookupsAndRegistrationsWithTheirHandOvers) {
    executa(
        "UPDATE OR INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (2, 'FILIAL') MATCHING "
        "(CADASTRO)");
    const int outroCliente = criaCliente(QStringLiteral("CLIENTE DA CONSULTA"));
    // A seller of company 2 would be cleared if the code were typed. Chosen in the lookup, the
    // same seller is accepted, while an inactive one is still refused by name.
    const int filial = criaAtendente(QStringLiteral("VENDEDOR FILIAL"), 2);
    const int inativo = criaAtendente(QStringLiteral("FULANO"), 0, true);
    const QString titulo = QStringLiteral("Abertura das Ordens de Serviço (Oficina Mecânica)");
    // The last two cases are registrations: they return nothing, so the vehicle and customer
    // already typed must still be there. A resposta of 0 means no choice, except for the vehicle
    // lookup, where the loop puts in the default vehicle.
    const struct {
        QString campo;
        int tecla;
        QString tela;
        int resposta;
        QString recebido;  // texto_retorno as the window opened
        QString nome;      // the name box afterwards
        QString caixa;
        QStringList mensagens;
    } casos[] = {
        {QStringLiteral("edtveiculo"),
         Qt::Key_F4,
         QStringLiteral("frmcons_veiculo_oficina"),
         0,
         QStringLiteral("ABC-1234"),
         QStringLiteral("GOL BRANCO"),
         QStringLiteral("edtdescricao_veiculo"),
         {}},
        {QStringLiteral("edtcliente"),
         Qt::Key_F4,
         QStringLiteral("frmcons_cliente_veiculo"),
         outroCliente,
         QStringLiteral("ABC-1234 - GOL BRANCO"),
         QStringLiteral("CLIENTE DA CONSULTA"),
         QStringLiteral("edtnome_cliente"),
         {}},
        {QStringLiteral("edtatendente"),
         Qt::Key_F4,
         QStringLiteral("frmcons_pessoa"),
         filial,
         QStringLiteral("CARLOS VENDEDOR"),
         QStringLiteral("VENDEDOR FILIAL"),
         QStringLiteral("edtnome_atendente"),
         {}},
        {QStringLiteral("edtatendente"),
         Qt::Key_F4,
         QStringLiteral("frmcons_pessoa"),
         inativo,
         QStringLiteral("CARLOS VENDEDOR"),
         QString(),
         QStringLiteral("edtnome_atendente"),
         {QStringLiteral("Atenção: O Atendente FULANO Encontra-se Inativo. Verifique...")}},
        {QStringLiteral("edtveiculo"),
         Qt::Key_F3,
         QStringLiteral("frmcad_veiculo_oficina"),
         0,
         QString(),
         QStringLiteral("GOL BRANCO"),
         QStringLiteral("edtdescricao_veiculo"),
         {}},
        {QStringLiteral("edtcliente"),
         Qt::Key_F3,
         QStringLiteral("frmcad_pessoa"),
         0,
         QString(),
         QStringLiteral("JOAO DA SILVA"),
         QStringLiteral("edtnome_cliente"),
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela.toStdString() + " " + QString::number(c.resposta).toStdString());
        auto j = abre();
        Driver d(j.get());
        // A vehicle, its owner and the attendant typed first.
        preenche(d, QStringLiteral("CONSULTAS"));
        // Checked first because the attendant lookup is expected to receive this name as its
        // starting text.
        ASSERT_EQ(d.texto(QStringLiteral("edtnome_atendente")), QStringLiteral("CARLOS VENDEDOR"));
        const int veiculo = veiculoPadrao();
        TelaSubstituta tela(c.tela,
                            c.resposta == 0 && c.tela == QLatin1String("frmcons_veiculo_oficina")
                                ? veiculo
                                : c.resposta);
        // -1 is not a customer number, so the check below can tell whether the vehicle lookup was
        // really handed the order's customer.
        cliente_selecionado = -1;
        d.foca(c.campo);
        d.tecla(c.tecla);
        EXPECT_EQ(tela.aberturas, 1);
        // Only the lookups start from a text. For the registrations the text is not compared, so
        // their empty recebido is no claim about what they receive.
        if (c.tecla == Qt::Key_F4) {
            EXPECT_EQ(tela.texto_recebido, c.recebido);
        }
        if (c.tela == QLatin1String("frmcons_veiculo_oficina")) {
            // The lookup lists the order's customer's vehicles.
            EXPECT_EQ(cliente_selecionado, clientePadrao());
        }
        EXPECT_EQ(d.texto(c.caixa), c.nome);
        EXPECT_EQ(mensagens(), c.mensagens);
        // The window opened in between has its own caption and rights in the same globals. If they
        // were not restored, later saves from this window would follow the other window's rights.
        EXPECT_EQ(titulo_tela_atual, titulo);
        EXPECT_TRUE(permite_gravar_tela);
    }
}

// A stored order shown (before "Alterar") opens no lookup of its fields.
TEST_F(AberturaOrdemServicoTest, AStoredOrderOpensNoLookupBeforeAlterar) {
    OrdemTeste o;
    o.numero = 21;
    criaOrdem(o);
    // The substitutes would return the code 1 if they were opened, but the counts are what is
    // checked: neither F4 nor the click on "sbveiculo" may open one.
    TelaSubstituta veiculos(QStringLiteral("frmcons_veiculo_oficina"), 1);
    TelaSubstituta clientes(QStringLiteral("frmcons_cliente_veiculo"), 1);
    auto j = abre();
    Driver d(j.get());
    mostra(d, 21);
    for (const QString& campo : {QStringLiteral("edtveiculo"), QStringLiteral("edtcliente")}) {
        d.foca(campo);
        d.tecla(Qt::Key_F4);
    }
    d.clica(QStringLiteral("sbveiculo"));
    EXPECT_EQ(veiculos.aberturas, 0);
    EXPECT_EQ(clientes.aberturas, 0);
}

// The vehicle and customer lookups themselves: the customer's vehicles, and the vehicle's
// owners, each chosen with Enter on the list's first row.
TEST_F(AberturaOrdemServicoTest, TheVehicleAndCustomerLookupsListWhatTheOrderHandsThem) {
    empresa(QStringLiteral("USA_PROPRIETARIO_VEICULO = '2'"));
    const int dono = criaCliente(QStringLiteral("ALFA DONO"));
    const int carro = criaVeiculo(QStringLiteral("LKP-1000"), QStringLiteral("PALIO AZUL"));
    criaProprietario(carro, dono);
    // The customer's vehicles are those of its orders.
    OrdemTeste antiga;
    antiga.numero = 5;
    antiga.cliente = dono;
    antiga.veiculo = carro;
    // Closed, so the vehicle has no open order and typing it raises no message, while the order
    // still links the vehicle to its customer.
    antiga.status = QStringLiteral("Fechada");
    criaOrdem(antiga);
    const auto escolhePrimeira = [](Driver& c) {
        // The key goes to the table itself, because Enter on a row of the list is what makes the
        // choice. It takes the current row, so the wanted record has to be the first one listed.
        c.foca(QStringLiteral("dbconsulta"));
        QTest::keyClick(c.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
    };
    const struct {
        QString campo;
        QString consulta;
        QString caixa;
        QString esperado;
    } casos[] = {
        {QStringLiteral("edtcliente"), QStringLiteral("frmcons_cliente_veiculo"),
         QStringLiteral("edtnome_cliente"), QStringLiteral("ALFA DONO")},
        {QStringLiteral("edtveiculo"), QStringLiteral("frmcons_veiculo_oficina"),
         QStringLiteral("edtdescricao_veiculo"), QStringLiteral("PALIO AZUL")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consulta.toStdString());
        auto j = abre();
        Driver d(j.get());
        // Each case types the other half of the pair, as the customer lookup works from the
        // vehicle and the vehicle lookup from the customer.
        if (c.campo == QLatin1String("edtcliente")) {
            d.digita(QStringLiteral("edtveiculo"), QString::number(carro));
        } else {
            // Typed before any vehicle: the owner question, answered "Sim".
            messages().answers = {true};
            d.digita(QStringLiteral("edtcliente"), QString::number(dono));
        }
        d.foca(c.campo);
        // Moving to the vehicle field leaves the customer and raises the owner question. It is
        // dropped here so that the empty list below speaks only for the lookup.
        mensagens();
        const QStringList abertas = comJanelas([&d] { d.tecla(Qt::Key_F4); }, {escolhePrimeira});
        EXPECT_EQ(abertas, QStringList{c.consulta});
        EXPECT_EQ(d.texto(c.caixa), c.esperado);
        EXPECT_EQ(mensagens(), QStringList());
    }
}

// An order whose DAV was printed today may be printed again but not changed; printed on an
// earlier day (the row's date, not the clock's) neither. "Imprimir" of a new order prints the
// one saved last.
TEST_F(AberturaOrdemServicoTest, APrintedOrderIsPrintedAgainOnlyOnItsDayAndNeverChanged) {
    const QString pergunta = QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?");
    const QString reimpressao = QStringLiteral(
        "Atenção: A Ordem de Serviço do Cliente já foi Impresso. Não é Mais Permitido Re-Imprimir "
        "a Ordem de Serviço");
    const QString alteracao = QStringLiteral(
        "Atenção: A Ordem de Serviço do Cliente já foi Impresso. Não é Mais Permitido Alterar a "
        "Ordem de Serviço");
    // Printed today, the order reaches the print question but refuses the change. Printed
    // yesterday, it refuses both. Unprinted, it allows both, and "Gravar" comes on.
    const struct {
        QString dav;
        QDate data;
        QString imprimir;
        QString alterar;  // empty: "Gravar" becomes available
    } casos[] = {
        {QStringLiteral("2"), kHojeAbertura, pergunta, alteracao},
        {QStringLiteral("2"), kHojeAbertura.addDays(-1), reimpressao, alteracao},
        {QStringLiteral("1"), QDate(), pergunta, QString()},
    };
    int numero = 300;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString());
        ordemImpressa(++numero, QStringLiteral("Aberta"), c.dav, c.data);
        auto j = abre();
        Driver d(j.get());
        mostra(d, numero);
        // "Não" is enough: reaching the question shows that printing is allowed, and the order
        // stays unprinted for the checks that follow.
        messages().answers = {false};
        d.clica(QStringLiteral("btnimprimir"));
        EXPECT_EQ(mensagens(), QStringList{c.imprimir});
        // The print takes its order from this global, so the click has to put the number on screen
        // there, even when the print is then refused.
        EXPECT_EQ(numero_documento, numero);
        d.clica(QStringLiteral("btnalterar"));
        EXPECT_EQ(mensagens(), c.alterar.isEmpty() ? QStringList() : QStringList{c.alterar});
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.alterar.isEmpty());
        // Nothing was printed: the order is as it was.
        EXPECT_EQ(campo(numero, QStringLiteral("DAV_IMPRESSO")), c.dav);
    }
    // Saved, the new order is the one "Imprimir" takes (opened as the menu opens it).
    defineGeradorOrdem(400);
    // The loop left its last order number here. Without the reset the window would open on order
    // 303 and not on a new one.
    numero_documento = 0;
    auto j = abre();
    Driver d(j.get());
    preenche(d, QStringLiteral("PARA IMPRIMIR"),
             criaVeiculo(QStringLiteral("IMP-0400"), QStringLiteral("NOVO")));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    ASSERT_EQ(campo(400, QStringLiteral("DESCRICAO")), QStringLiteral("PARA IMPRIMIR"));
    numero_documento = 400;
    messages().answers = {false};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_EQ(numero_documento, 400);
}

// The window stays only for a user who may consult it, and takes new orders only for one who
// may save; without that right a new order is read-only.
TEST_F(AberturaOrdemServicoTest, TheWindowFollowsTheUsersRights) {
    // A function is passed and not a finished window, so the shared checks can create the window
    // again under the rights they set.
    const auto cria = [] { return criaTela(kTelaAbertura); };
    confereDireitosAoMostrar(kTelaAbertura, cria);
    confereGravarSegueDireito(kTelaAbertura, cria);
    // The user may consult but not save. The rights are set before the window is opened, because
    // they decide whether the new order gets its defaults.
    direitos(kTelaAbertura, true, false, false);
    auto j = abre();
    Driver d(j.get());
    // No defaults either.
    EXPECT_NE(d.texto(QStringLiteral("edtemissao")), QStringLiteral("10/03/2026"));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtdescricao"))->isReadOnly());
}

// F4 on "Número" opens the order lookup from the number typed, with no caller's filter; the
// order chosen is shown.
TEST_F(AberturaOrdemServicoTest, F4OnTheNumberOpensTheOrderLookupAndShowsTheChoice) {
    OrdemTeste o;
    o.numero = 33;
    o.descricao = QStringLiteral("ESCOLHIDA");
    criaOrdem(o);
    TelaSubstituta consulta(QStringLiteral("frmcons_ordem_servico"), 33);
    auto j = abre();
    Driver d(j.get());
    // A filter left by some other caller must be gone when the lookup opens, otherwise it would
    // narrow the list of orders.
    filtro_relatorio = QStringLiteral("CLIENTE");
    // F4 is pressed without leaving the field, so the lookup gets the plain "3". Leaving the field
    // first would have tried to load order 3.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(consulta.texto_recebido, QStringLiteral("3"));
    EXPECT_EQ(filtro_relatorio, QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("ESCOLHIDA"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
}

// A new order starts open, normal, charged as invoiced, unprinted and first version; the
// promotion prices only where the company allows and suggests them. The save is audited.
TEST_F(AberturaOrdemServicoTest, ANewOrdersDefaultsAndItsAuditRow) {
    // "2" stands for yes and "1" for no. The promotion price is on only when both settings are
    // "2"; in the other two cases one of them is missing, and each alone turns it off.
    const struct {
        const char* permite;
        const char* sugere;
        const char* promocao;
    } casos[] = {{"2", "2", "2"}, {"2", "1", "1"}, {"1", "2", "1"}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.permite) + c.sugere);
        empresa(QStringLiteral(
                    "PERMITE_VENDER_PRECO_PROMOCAO = '%1', SUGERIR_VENDER_PRECO_PROMOCAO = '%2'")
                    .arg(QLatin1String(c.permite), QLatin1String(c.sugere)));
        numero_documento = 0;  // as the menu opens it (a save leaves its number there)
        auto j = abre();
        Driver d(j.get());
        EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbstatus"))->text(), QStringLiteral("Aberta"));
        // The counter gives each case its own description and vehicle, such as "PADRAO 1" and
        // "PAD-0001". The row can then be found by its description, and no case meets an open
        // order left by the one before.
        ++n;
        preenche(d, QStringLiteral("PADRAO %1").arg(n),
                 criaVeiculo(QStringLiteral("PAD-%1").arg(n, 4, 10, QLatin1Char('0')),
                             QStringLiteral("P%1").arg(n)));
        d.clica(QStringLiteral("btngravar"));
        // For the encrypted column only its presence is checked, which comes back as the text
        // "true". The promotion flag is the one value that changes from case to case.
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, PRIORIDADE, FORMA_COBRANCA, "
                                        "TIPO_ORDEM_SERVICO_MECANICA, DAV_IMPRESSO, "
                                        "VERSAO_ORDEM_SERVICO, UTILIZAR_PRECO_PROMOCAO, "
                                        "EMISSAO_CRIPTOGRAFADO IS NOT NULL "
                                        "FROM MOV_ORDEM_SERVICO WHERE DESCRICAO = 'PADRAO %1'")
                             .arg(n)),
                  QStringList{QStringLiteral("Aberta|Normal|Faturado|Normal|1|1|%1|true")
                                  .arg(QLatin1String(c.promocao))});
    }
    const QStringList auditoria =
        linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                       "'MOV_ORDEM_SERVICO' ORDER BY NUMERO"));
    // Three saves must give exactly three insert rows. The extra parentheses are needed because
    // the macro would otherwise split the list at its commas.
    EXPECT_EQ(auditoria, (QStringList{QStringLiteral("Inclusão"), QStringLiteral("Inclusão"),
                                      QStringLiteral("Inclusão")}));
}

// An order gone since it was shown: "Alterar" says so.
TEST_F(AberturaOrdemServicoTest, AlterarOnAnOrderGoneMeanwhileSaysSo) {
    OrdemTeste o;
    o.numero = 77;
    criaOrdem(o);
    auto j = abre();
    Driver d(j.get());
    mostra(d, 77);
    // The row is removed behind the window's back while the order is still on screen, so "Alterar"
    // can only notice by going to the database again.
    executa("DELETE FROM MOV_ORDEM_SERVICO WHERE NUMERO = 77");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Ordem de Serviço não Informado ou Inexistente. Verifique...")});
    // The window must not enter editing after the refusal, as there is no longer a row that a save
    // could update.
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
}

}  // namespace abertura_ordem_servico
}  // namespace zx::test
