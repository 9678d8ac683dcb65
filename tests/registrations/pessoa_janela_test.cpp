// The person window beyond the family: role pages, the remaining save checks, the ways other
// windows open it, the row lock, the unsaved-changes and inactive questions, and a CNPJ that
// another person holds.

#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QLineEdit>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace zx::pessoa_janela_teste {

using test::Driver;

// Drives the person window through its own controls and judges it by messages, focus, dataset
// fields and stored rows. The fixture prepares one city and the company's settings, and the tests
// insert people by plain SQL, open "frmcad_pessoa" and work it through a Driver. Codes and orders
// reach the window through process-wide globals, which must be set before it opens. Messages and
// scripted answers are shared queues as well: a test empties the messages before the act it
// judges, and queues an answer before the question comes.
class PessoaJanelaTest : public test::CadastroTest {
protected:
    // City 1 is the one pessoa() writes into its rows and the tests type, so it goes in before
    // them. The company settings are set outright because the save checks and the customer pages
    // depend on them: with CNPJ_CPF_OBRIGATORIO_PESSOA at '1', people without a document number
    // still get as far as the role checks.
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        empresa("GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', IE_RG_OBRIGATORIO_PESSOA = '1', "
                "UTILIZA_CONTRATO_MANUTENCAO = '2', UTILIZA_CARTAO_FIDELIDADE = '1'");
    }
    // The globals outlive the window and the test, so a code or order left here would steer the
    // next window that opens. The error handler goes too: the lock test installs one that writes
    // to a local variable of its own, which no longer exists by now. All this comes before the
    // base class takes its own part down.
    void TearDown() override {
        cliente_selecionado = fornecedor_selecionado = 0;
        cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
        cadastra_cliente = gravacao_automatica_pessoa = false;
        descricao_pessoa_importacao.clear();
        nome_cliente_importacao.clear();
        cidade_cliente_importacao.clear();
        cidade_pessoa_importacao = regime_tributario_pessoa_importacao = 0;
        ui::Janela::defineTratadorErros({});
        CadastroTest::TearDown();
    }
    // The update has no WHERE and touches the whole table. The refresh is needed because
    // qryempresa is shared and would otherwise keep the values it read earlier.
    void empresa(const std::string& colunas) {
        executa("UPDATE CAD_EMPRESA SET " + colunas);
        dm->qryempresa.refresh();
    }
    // extra adds columns in the form "COL1, COL2=value1, value2". It is cut at its first '=': the
    // left part joins the column list, the right part the values, so "CLI_INATIVO='1'" adds one of
    // each. Both sides must hold the same number of items, in the same order. The texts go into
    // the SQL as they stand, so nome may hold no apostrophe.
    void pessoa(int codigo, const char* nome, const char* papeis, const char* extra = "") {
        // papeis: six characters, '2' for each role held, in the order of the role boxes
        const std::string p(papeis);
        // All six characters of papeis are read by position, so a shorter string won't do.
        // "111122" makes a carrier and agreement partner, "211111" a plain customer.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
                "TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO" +
                std::string(*extra ? ", " : "") + std::string(extra).substr(0, std::string(extra).find('=')) +
                ") VALUES (" + std::to_string(codigo) + ", '" + nome + "', 1, '" + p[0] + "', '" + p[1] + "', '" +
                p[2] + "', '" + p[3] + "', '" + p[4] + "', '" + p[5] + "'" +
                (*extra ? ", " + std::string(extra).substr(std::string(extra).find('=') + 1) : std::string()) + ")");
    }
    // The role pages need their tab control shown; a role's own pages only their tab.
    static bool abaVisivel(Driver& d, const char* abas, const char* pagina) {
        // Visibility of the control itself is asked of pgpessoa alone. An inner control such as
        // pgcliente sits on a role page that may be behind another one, where isVisible() is false
        // although its tab is on offer. A page that isn't in the control gives index -1, which
        // counts as not visible.
        auto* t = d.controle<QTabWidget>(QLatin1String(abas));
        return (t->isVisible() || t->objectName() != QLatin1String("pgpessoa")) &&
               t->isTabVisible(t->indexOf(d.achaControle(QLatin1String(pagina))));
    }
    // A box on a page behind another can't take the keyboard focus, so its page is brought forward
    // before the typing.
    static void digitaNaPagina(Driver& d, const char* nome, const QString& texto) {
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        d.digita(QLatin1String(nome), texto);
    }
    static void clicaNaPagina(Driver& d, const char* nome) {
        pessoa::mostra_controle(d.achaControle(QLatin1String(nome)));
        d.clica(QLatin1String(nome));
    }
    // The cast is unchecked: j must be a window built on JanelaCadastro, as the person window is.
    // Use the reference only while that window lives.
    static db::ClientDataSet& dados(QDialog* j) { return static_cast<forms::JanelaCadastro*>(j)->dataSet(); }
    // The count comes back as text, hence the comparisons with "1". value(0) gives an empty string
    // when no line came back, so the comparison fails instead of reading past the list.
    QString conta() { return linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")).value(0); }
};

// The result is compared whole with the window's message, so prefix, accents and closing dots all
// count.
QString naoInformadoPessoa(const QString& rotulo) {
    return QStringLiteral("Atenção Exclusão: ") + rotulo +
           QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...");
}

// The city stands in the main area with the address, in sight at the opening size, above the
// role pages whether they show or not, with its search button and names on its line.
TEST_F(PessoaJanelaTest, TheCityStandsWithTheAddressAboveTheRolePages) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // The controls have different parents, so their own y() values can't be compared. Mapping the
    // corner to the window gives them one common scale.
    const auto topo = [&](const char* nome) {
        return d.achaControle(QLatin1String(nome))->mapTo(j.get(), QPoint(0, 0)).y();
    };
    // The first pass has no role ticked and the role pages hidden; the second ticks the customer
    // and shows them. The city has to keep its place in both.
    for (const bool cliente : {false, true}) {
        SCOPED_TRACE(cliente);
        if (cliente) {
            d.clica(QStringLiteral("cbtipo_cliente"));
        }
        // Layouts are recalculated by posted events. Without this the positions read below could
        // be those from before the click.
        QCoreApplication::processEvents();
        QWidget* cidade = d.achaControle(QStringLiteral("edtcidade"));
        ASSERT_TRUE(cidade->isVisible());
        // The whole rectangle is tested, not just its corner, so a box cut off at the window's
        // edge fails too.
        EXPECT_TRUE(j->rect().contains(QRect(cidade->mapTo(j.get(), QPoint(0, 0)), cidade->size())));
        EXPECT_GT(topo("edtcidade"), topo("edtbairro"));
        EXPECT_LT(topo("edtcidade"), topo("edtfone_01"));
        EXPECT_LT(topo("edtcidade"), topo("pgpessoa"));
        EXPECT_EQ(topo("edtnome_cidade"), topo("edtcidade"));
        // A few pixels are allowed because a button and a text box on one line need not be equally
        // high.
        EXPECT_NEAR(topo("sbcidade"), topo("edtcidade"), 4);
    }
}

TEST_F(PessoaJanelaTest, EachRoleShowsItsPageAndAReadPersonOpensOnItsFirstRole) {
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    EXPECT_FALSE(d.controle<QTabWidget>(QStringLiteral("pgpessoa"))->isVisible());
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    EXPECT_TRUE(abaVisivel(d, "pgpessoa", "tsfornecedor"));
    EXPECT_FALSE(abaVisivel(d, "pgpessoa", "tscliente"));
    d.clica(QStringLiteral("cbtipo_cliente"));
    EXPECT_TRUE(abaVisivel(d, "pgpessoa", "tscliente"));
    // The company uses maintenance contracts but no loyalty cards.
    EXPECT_TRUE(abaVisivel(d, "pgcliente", "tscontrato_manutencao"));
    EXPECT_FALSE(abaVisivel(d, "pgcliente", "tscartao_fidelidade"));
    // A second click takes the role away again. Once both are gone no role is left, and the whole
    // tab control has to disappear, not just its pages.
    d.clica(QStringLiteral("cbtipo_fornecedor"));
    d.clica(QStringLiteral("cbtipo_cliente"));
    EXPECT_FALSE(d.controle<QTabWidget>(QStringLiteral("pgpessoa"))->isVisible());

    // The fifth and sixth roles are held, carrier and agreement. The carrier comes first in the
    // order of the role boxes, so its page must be the one in front. The supplier ticked earlier
    // must leave no trace.
    pessoa(7, "TRANSPORTES SUL", "111122");
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    // Leaving the code box is what reads the person.
    d.foca(QStringLiteral("edtnome"));
    auto* papeis = d.controle<QTabWidget>(QStringLiteral("pgpessoa"));
    EXPECT_EQ(papeis->currentWidget()->objectName(), QStringLiteral("tstransportadora"));
    EXPECT_TRUE(abaVisivel(d, "pgpessoa", "tsconvenio_parceiro"));
    EXPECT_FALSE(abaVisivel(d, "pgpessoa", "tsfornecedor"));
    // Shown, not changing: typing changes nothing until "Alterar".
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("OUTRO"));
    EXPECT_EQ(dados(j.get()).fieldByName("NOME").asString(), QStringLiteral("TRANSPORTES SUL"));
}

// The checks after the address: their message, the page and field focused, nothing written.
TEST_F(PessoaJanelaTest, TheRoleChecksRefuseWithTheirMessageOnTheirPage) {
    // This one row makes the count 1 from the start. If it is still 1 after a refusal, the save
    // wrote nothing.
    pessoa(50, "LOJA X", "211111");
    // papel is the role box to tick and preenche makes the one mistake under test, on top of an
    // address that is already complete. foco is the box that must have the focus after the
    // refusal.
    struct Caso {
        const char* nome;
        const char* papel;
        std::function<void(Driver&)> preenche;
        QString mensagem;
        const char* foco;
    };
    // The inner function runs long after this one has returned. It keeps a copy of the pointer,
    // which stays valid because the days are string literals.
    const auto contrato = [](const char* dia) {
        return [dia](Driver& d) {
            // The box is ticked first because the day box is hidden until then.
            clicaNaPagina(d, "cbcli_contrato_manutencao");
            digitaNaPagina(d, "edtcli_dia_contrato_manutencao", QLatin1String(dia));
        };
    };
    const auto vencimento = [](const char* dia) {
        return [dia](Driver& d) {
            pessoa::mostra_controle(d.achaControle(QStringLiteral("cbcli_prazo_vencimento_crediario")));
            // Item 2 of the list is the fixed day, the choice that brings up the due-day box. Item
            // 1 hides it.
            test::escolhe(d, QStringLiteral("cbcli_prazo_vencimento_crediario"), 2);
            digitaNaPagina(d, "edtcli_dia_vencimento_crediario", QLatin1String(dia));
        };
    };
    // Days 1 to 28 are accepted. 0 gets the "not informed" text, while 29 and 31 get the one that
    // names the range. Day 10 is there to pass the day check, so that the save goes on to the
    // month and stops there.
    const std::vector<Caso> casos{
        {"contract day 0", "cbtipo_cliente", contrato("0"),
         QStringLiteral("Atenção: Dia do Vencimento do Contrato de Manutenção não Informado ou Inválido. Verifique..."),
         "edtcli_dia_contrato_manutencao"},
        {"contract day 29", "cbtipo_cliente", contrato("29"),
         QStringLiteral("Atenção: Dia do Vencimento do Contrato de Manutenção Inválido. Somente é Possível Lançar o "
                        "Vencimento entre os dias 01 à 28"),
         "edtcli_dia_contrato_manutencao"},
        {"contract without month", "cbtipo_cliente", contrato("10"),
         naoInformadoPessoa(QStringLiteral("Mês Inicial da Mensalidade")), "cbcli_mes_inicial_mensalidade"},
        {"carrier without e-mail", "cbtipo_transportadora",
         [](Driver& d) { clicaNaPagina(d, "cbtra_enviar_comunicado_nfe"); },
         naoInformadoPessoa(QStringLiteral("E-mail da Transportadora")), "edtemail"},
        {"fixed due day 0", "cbtipo_cliente", vencimento("0"),
         QStringLiteral("Atenção: Dia do Vencimento do Crediário não Informado ou Inválido. Verifique..."),
         "edtcli_dia_vencimento_crediario"},
        {"fixed due day 31", "cbtipo_cliente", vencimento("31"),
         QStringLiteral("Atenção: Dia do Vencimento do Crediário Inválido. Somente é Possível Lançar o Vencimento "
                        "entre os dias 01 à 28"),
         "edtcli_dia_vencimento_crediario"},
        {"blocked after no days", "cbtipo_cliente",
         [](Driver& d) { clicaNaPagina(d, "cbcli_bloquear_venda_dias_atraso"); },
         QStringLiteral("Atenção: Quantidade de Dias de Atraso não Informado ou Inválido. Verifique..."),
         "edtcli_quantidade_dias_atraso"},
        {"fixed payment condition without one", "cbtipo_convenio",
         [](Driver& d) { clicaNaPagina(d, "cbusa_condicao_pagamento_fixa"); },
         naoInformadoPessoa(QStringLiteral("Condição de Pagamento")), "edtcon_condicao_pagamento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh window for each case, so that no tick or value of the case before can set off
        // another check.
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        d.clica(QLatin1String(c.papel));
        // Name, address and city are checked before the roles. They have to be complete, or the
        // save would stop at one of them and never reach the check under test.
        d.digita(QStringLiteral("edtnome"), QStringLiteral("FULANO"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA A"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtfone_01"));
        c.preenche(d);
        // Leaving the last box hands its value to the record. It also puts the focus somewhere no
        // case expects it, so the focus found after the save was moved there by the check.
        d.foca(QStringLiteral("edtfone_01"));
        // Empties the queue of whatever the filling raised, so that the comparison below sees the
        // save's message alone.
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList{c.mensagem});
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        EXPECT_EQ(conta(), QStringLiteral("1"));
        // Leaving with unsaved typing asks for confirmation. The yes must be queued before
        // reject(), which would otherwise leave the window open. The clear() afterwards removes it
        // if no question came, so that it can't answer one in the next case.
        test::messages().answers.push_back(true);
        j->reject();
        test::messages().answers.clear();
        test::mensagens();
    }
}

// The links: what a typed code brings, by the rule of each.
TEST_F(PessoaJanelaTest, ATypedCodeBringsItsNamesByTheRuleOfItsLink) {
    // Person 50 is a customer and nothing else, person 51 a supplier and nothing else. The links
    // tell them apart: 50 is accepted as guarantor and 51 is not.
    pessoa(50, "LOJA X", "211111");
    pessoa(51, "FORNECE", "121111");
    executa("INSERT INTO CAD_BANCO (CADASTRO, NOME, EMPRESA) VALUES (341, 'BANCO ITAU', 1)");
    // The links treat a code they can't use in different ways. Bank 999 is emptied to null,
    // guarantor 51 becomes 0, and account 77 and payment condition 99 stay as typed without a
    // description. The agreement is emptied and is the one that also gives a message. Changing one
    // link's rule to match another's breaks its row here.
    const struct {
        const char* papel;
        const char* codigo;   // code box
        const char* digitado;
        const char* campo;
        const char* guardado;  // the code stored ("" null)
        const char* descricao;
        const char* nome;      // its first description
    } casos[] = {
        {"cbtipo_cliente", "edtcli_banco", "341", "CLI_BANCO", "341", "CLI_NOME_BANCO", "BANCO ITAU"},
        {"cbtipo_cliente", "edtcli_banco", "999", "CLI_BANCO", "", "CLI_NOME_BANCO", ""},
        {"cbtipo_cliente", "edtcli_cidade_entrega", "1", "CLI_CIDADE_ENTREGA", "1", "ESTADO_ENTREGA", "PR"},
        {"cbtipo_cliente", "edtcli_avalista", "50", "CLI_AVALISTA", "50", "CLI_NOME_AVALISTA", "LOJA X"},
        {"cbtipo_cliente", "edtcli_avalista", "51", "CLI_AVALISTA", "0", "CLI_NOME_AVALISTA", ""},  // no customer
        {"cbtipo_transportadora", "edttra_redespacho", "50", "TRA_REDESPACHO", "50", "NOME_REDESPACHO", "LOJA X"},
        {"cbtipo_transportadora", "edttra_matriz", "50", "TRA_MATRIZ", "50", "TRA_NOME_MATRIZ", ""},  // as typed
        {"cbtipo_fornecedor", "edtoperadora_cartao_conta", "77", "OPERADORA_CARTAO_CONTA", "77",
         "DESCRICAO_OPERADORA_CONTA", ""},
        {"cbtipo_convenio", "edtcon_condicao_pagamento", "99", "CON_CONDICAO_PAGAMENTO", "99",
         "DESCRICAO_CONDICAO_PAGAMENTO", ""},
        {"cbtipo_cliente", "edtcli_convenio", "50", "CLI_CONVENIO", "", "CLI_NOME_CONVENIO", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(" ") + c.digitado);
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        d.clica(QLatin1String(c.papel));
        // This code box is hidden until the fixed condition is ticked, so it couldn't be typed
        // into before.
        if (std::string(c.codigo) == "edtcon_condicao_pagamento") {
            clicaNaPagina(d, "cbusa_condicao_pagamento_fixa");
        }
        test::mensagens();
        digitaNaPagina(d, c.codigo, QLatin1String(c.digitado));
        // The lookup of the typed code runs when its box is left, so the fields are read after
        // this line.
        d.foca(QStringLiteral("edtnome"));
        auto& ds = dados(j.get());
        // A null field reads as an empty string, which is why "" in the table can stand for null.
        EXPECT_EQ(ds.fieldByName(c.campo).asString(), QLatin1String(c.guardado));
        EXPECT_EQ(ds.fieldByName(c.descricao).asString(), QLatin1String(c.nome));
        // Reading the messages empties the queue, so they are taken once and compared in whichever
        // branch applies.
        const QStringList m = test::mensagens();
        if (std::string(c.campo) == "CLI_CONVENIO") {
            EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: A Empresa LOJA X não trabalha com Convênio. Verifique...")});
        } else {
            EXPECT_EQ(m, QStringList());
        }
        test::messages().answers.push_back(true);
        j->reject();
        test::messages().answers.clear();
        test::mensagens();
    }
}

// A stored agreement that stopped being one is refused at the save, on its page.
TEST_F(PessoaJanelaTest, AnAgreementThatIsNoPartnerStopsTheSave) {
    pessoa(50, "LOJA X", "211111");
    // The extra text gives four columns and the values 50, 'RUA', '1' and 'CENTRO'. Written by
    // SQL, the link to 50 never went through the check made on typing. The address is complete so
    // that the save gets as far as the agreement.
    pessoa(60, "CLIENTE", "211111",
           "CLI_CONVENIO, ENDERECO, NUMERO_ENDERECO, BAIRRO=50, 'RUA', '1', 'CENTRO'");
    // A code handed over opens the person in change mode, so the save button works without
    // "Alterar".
    cliente_selecionado = 60;
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: A Empresa LOJA X não trabalha com Convênio. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcli_convenio"));
    // The focus alone isn't enough: the inner page that holds the box must also be the one in
    // front.
    EXPECT_EQ(d.controle<QTabWidget>(QStringLiteral("pgcliente"))->currentWidget()->objectName(),
              QStringLiteral("tsconvenio"));
}

// The agreement's lookup lists agreement partners only and its choice fills the link.
TEST_F(PessoaJanelaTest, TheAgreementLookupListsPartnersAndItsChoiceFillsTheLink) {
    // The last of the six roles is the agreement, the one this lookup is meant to list.
    pessoa(70, "CONVENIO BOM", "111112");
    // Takes the place of the lookup window and hands back 70 as the user's choice. It has to exist
    // before F4 is pressed.
    test::TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 70);
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbtipo_cliente"));
    pessoa::mostra_controle(d.achaControle(QStringLiteral("edtcli_convenio")));
    d.foca(QStringLiteral("edtcli_convenio"));
    // Set to the wrong value on purpose. If it is false after F4, the window cleared it; it was
    // not merely false from the start.
    consulta_clientes = true;
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    // Several links open the same person lookup, and these globals tell it whom to list. The test
    // checks the globals, not the listed rows.
    EXPECT_TRUE(consulta_convenios);
    EXPECT_FALSE(consulta_clientes);
    EXPECT_EQ(dados(j.get()).fieldByName("CLI_CONVENIO").asInteger(), 70);
    EXPECT_EQ(dados(j.get()).fieldByName("CLI_NOME_CONVENIO").asString(), QStringLiteral("CONVENIO BOM"));
    test::messages().answers.push_back(true);
}

TEST_F(PessoaJanelaTest, TheOpeningContractLoadsFillsRefusesOrSavesAndCloses) {
    // No role is held, so a '2' in any role field further down was put there by the window.
    pessoa(7, "FORNECEDOR VELHO", "111111");
    // A person code handed over wins over every other global and opens in change mode.
    cliente_selecionado = 7;
    // Left on beside the code to show which of the two wins. If this order were followed,
    // TIPO_FORNECEDOR would read '2' below instead of the stored '1'.
    cadastra_fornecedor = true;
    {
        // Each stage has its window in a block of its own, so that it is gone before the globals
        // are changed for the next one.
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
        // Save enabled and "Alterar" disabled is how change mode shows itself.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(dados(j.get()).fieldByName("TIPO_FORNECEDOR").asString(), QStringLiteral("1"));
    }
    // A code with no row: an empty new record.
    cliente_selecionado = 99;
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        // The box shows the new record's own number, not the 99 that was asked for.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
        EXPECT_TRUE(d.texto(QStringLiteral("edtnome")).isEmpty());
    }
    // Both must go before the next stage, since a person code still set would win over the orders
    // that follow.
    cliente_selecionado = 0;
    cadastra_fornecedor = false;
    // Changing the supplier of an incoming document: the role and the imported values.
    altera_fornecedor = true;
    // The supplier's code travels in a global of its own. The order flag above says what to do
    // with it.
    fornecedor_selecionado = 7;
    descricao_pessoa_importacao = QStringLiteral("FORNECEDOR NOVO");
    cidade_pessoa_importacao = 1;
    regime_tributario_pessoa_importacao = 3;
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        auto& ds = dados(j.get());
        EXPECT_EQ(ds.fieldByName("CADASTRO").asInteger(), 7);
        // The stored row has '1' here, so the order itself added the role. It stands in the record
        // until a save.
        EXPECT_EQ(ds.fieldByName("TIPO_FORNECEDOR").asString(), QStringLiteral("2"));
        EXPECT_EQ(ds.fieldByName("NOME").asString(), QStringLiteral("FORNECEDOR NOVO"));
        EXPECT_EQ(ds.fieldByName("NOME_CIDADE").asString(), QStringLiteral("LONDRINA"));
        // The imported 3 is turned into the text the field holds.
        EXPECT_EQ(ds.fieldByName("ENQUADRAMENTO_TRIBUTARIO").asString(), QStringLiteral("Lucro Real ou Presumido"));
        // No document number was handed over, and the field stays null instead of receiving an
        // empty text.
        EXPECT_TRUE(ds.fieldByName("CNPJ_CPF").isNull());
        // The imported values are unsaved changes, so a yes is ready for the question when the
        // window goes at the end of the block.
        test::messages().answers.push_back(true);
    }
    test::messages().answers.clear();
    // Clears what the closing may have asked; the next stage compares the whole queue.
    test::mensagens();
    altera_fornecedor = false;
    // The carrier it names is gone.
    altera_transportadora = true;
    // The carrier's code comes through the supplier's global too. No row has 99, so the message
    // can name the carrier only by the imported description.
    fornecedor_selecionado = 99;
    descricao_pessoa_importacao = QStringLiteral("TRANSPORTES NORTE");
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral(
                      "Atenção: O Sistema Não Conseguiu Localizar o Cadastro da Transportadora TRANSPORTES NORTE")});
    }
    altera_transportadora = false;
    // Registering without the right to save.
    direitos(QStringLiteral("frmcad_pessoa"), true, false, false);
    cadastra_cliente = true;
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: Usuário ") + login_usuario +
                              QStringLiteral(" não tem Permissão para Cadastrar o Cliente\nVerifique com o "
                                             "Administrador do Sistema da sua Empresa")});
        // The refusal comes before the record is filled: the customer role isn't even set.
        EXPECT_EQ(dados(j.get()).fieldByName("TIPO_CLIENTE").asString(), QString());
    }
    // The rights are given back, or the stages below would be refused for the same reason as the
    // one above.
    direitos(QStringLiteral("frmcad_pessoa"), true, true, true);
    // A new customer pre-filled, its city code unknown.
    nome_cliente_importacao = QStringLiteral("CLIENTE BALCAO");
    // The customer's city arrives as text, unlike the number in cidade_pessoa_importacao. No city
    // 9999 was inserted.
    cidade_cliente_importacao = QStringLiteral("9999");
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: Informe um código válido para a cidade!")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcidade"));
        // An unknown city doesn't undo the rest: role and name are filled in, and the user is left
        // at the city to correct it.
        EXPECT_EQ(dados(j.get()).fieldByName("TIPO_CLIENTE").asString(), QStringLiteral("2"));
        EXPECT_EQ(dados(j.get()).fieldByName("NOME").asString(), QStringLiteral("CLIENTE BALCAO"));
        test::messages().answers.push_back(true);
    }
    test::messages().answers.clear();
    test::mensagens();
    cadastra_cliente = false;
    // A new carrier saved at once, and the window closes.
    cadastra_transportadora = true;
    gravacao_automatica_pessoa = true;
    // cidade_pessoa_importacao still holds 1 from the supplier stage. That is where the city of
    // the saved row comes from, so clearing it in between would change the result below.
    descricao_pessoa_importacao = QStringLiteral("TRANSPORTES LESTE");
    {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        // Lets what the opening left in the event queue run before the window is looked at.
        QCoreApplication::processEvents();
        EXPECT_EQ(test::mensagens(), QStringList());
        EXPECT_FALSE(j->isVisible());
    }
    // linhas() joins the columns with '|'. The result is a single row besides person 7, which also
    // proves that none of the earlier stages saved anything.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, TIPO_TRANSPORTADORA, CIDADE FROM CAD_PESSOA WHERE CADASTRO <> 7")),
              QStringList{QStringLiteral("TRANSPORTES LESTE|2|1")});
    // The window takes the order back once it is done; otherwise the next person opened would be
    // saved without being asked for.
    EXPECT_FALSE(gravacao_automatica_pessoa);
}

TEST_F(PessoaJanelaTest, AlterarHoldsTheRowAndALockHeldElsewhereIsRefused) {
    pessoa(7, "CLIENTE", "211111");
    // A second attachment to the same database plays the other user, with transactions of its own.
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    QString erro;
    // The lock error is raised inside a click, so it reaches the test through this handler and not
    // as an exception. erro is declared outside the block below and so outlives the window that
    // may report to it.
    ui::Janela::defineTratadorErros([&erro](const std::exception& e) { erro = QString::fromUtf8(e.what()); });
    {
        cliente_selecionado = 7;
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        // The window has taken the code by now. It is reset so that nothing later in the test is
        // handed person 7 again.
        cliente_selecionado = 0;
        db::Transaction t(outra);
        t.start();
        // The window changes nothing yet, but change mode already holds the row, so the other
        // side's update must fail.
        EXPECT_THROW(outra.executeImmediate("UPDATE CAD_PESSOA SET NOME = 'X' WHERE CADASTRO = 7", &t), db::Error);
        t.rollback();
        // "Limpar" lets it go.
        d.clica(QStringLiteral("btnlimpar"));
        db::Transaction t2(outra);
        t2.start();
        // That this update goes through proves the row was released. The transaction is left open
        // on purpose: uncommitted, it now holds the row against the window.
        outra.executeImmediate("UPDATE CAD_PESSOA SET FANTASIA = 'LIVRE' WHERE CADASTRO = 7", &t2);
        // Now the other attachment holds it: "Alterar" here is refused and changes nothing.
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
        d.foca(QStringLiteral("edtnome"));
        d.clica(QStringLiteral("btnalterar"));
        // The refusal must leave the window as it was when showing the person: no saving,
        // "Alterar" still on offer for another try, and the focus back in the code box.
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtcadastro"));
        // Undone, so the other side's FANTASIA never reaches the table and the row is free again.
        t2.rollback();
    }
}

TEST_F(PessoaJanelaTest, UnsavedTypingAndInactivatingWithOpenTitlesAsk) {
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema detectou que o registro da Pessoa não foi salvo.\n\n"
        "Deseja realmente sair da tela e desfazer a inclusão?");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(test::mensagens(), QStringList());  // nothing typed, nothing asked
    d.digita(QStringLiteral("edtnome"), QStringLiteral("A MEIO"));
    d.foca(QStringLiteral("edtfantasia"));
    d.clica(QStringLiteral("btnlimpar"));
    // No answer is queued, which counts as "Não": the question comes up and the typed name stays.
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("A MEIO"));
    // The same click with a yes queued now empties the window.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(test::mensagens(), QStringList{pergunta});
    EXPECT_TRUE(d.texto(QStringLiteral("edtnome")).isEmpty());

    // Inactivating: a person with an open receivable asks; "Não" leaves the box unticked.
    pessoa(7, "DEVEDOR", "211111", "CLI_INATIVO='1'");
    pessoa(8, "EM DIA", "211111", "CLI_INATIVO='1'");
    // Person 7 owes 10 and person 8 has no title at all. Person 8 shows that the question depends
    // on the open balance and not on the box.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "NUMERO_DOCUMENTO, SALDO) VALUES (1, '001', 'NF', 7, 1, '1', 1, 1, 10)");
    for (const int codigo : {7, 8}) {
        SCOPED_TRACE(codigo);
        d.digita(QStringLiteral("edtcadastro"), QString::number(codigo));
        d.foca(QStringLiteral("edtnome"));
        // A typed code merely shows the person, and the box can't be changed before this click.
        d.clica(QStringLiteral("btnalterar"));
        test::mensagens();
        clicaNaPagina(d, "cbcli_inativo");
        if (codigo == 7) {
            // With no answer queued the question counts as refused, so the field must be back at
            // '1'. Person 8 isn't asked and goes to '2' at once.
            EXPECT_EQ(test::mensagens(),
                      QStringList{QStringLiteral("Confirmação: A pessoa tem títulos financeiros em aberto. Tem certeza "
                                                 "que deseja inativar o cadastro?")});
            EXPECT_EQ(dados(j.get()).fieldByName("CLI_INATIVO").asString(), QStringLiteral("1"));
        } else {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(dados(j.get()).fieldByName("CLI_INATIVO").asString(), QStringLiteral("2"));
        }
        // Person 8 has an unsaved change at this point, so "Limpar" may ask. The answer is queued
        // for both people and removed again if it wasn't used.
        test::messages().answers.push_back(true);
        d.clica(QStringLiteral("btnlimpar"));
        test::messages().answers.clear();
        test::mensagens();
    }
}

TEST_F(PessoaJanelaTest, ACnpjAnotherPersonHoldsBringsThatPersonUp) {
    // The number is stored formatted but typed below as bare digits, so the two have to be matched
    // whatever their punctuation.
    pessoa(7, "ATACADO UM", "121111", "CNPJ_CPF='11.222.333/0001-81'");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtnome"), QStringLiteral("DIGITADO"));
    d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11222333000181"));
    d.foca(QStringLiteral("edtendereco"));
    // Gives the change to the other person's record time to run if it waits in the event queue.
    QCoreApplication::processEvents();
    // The half-typed name "DIGITADO" is dropped without the question about unsaved typing, and the
    // holder of the number takes its place.
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("ATACADO UM"));
    // A number nobody holds is stored formatted; a wrong one is refused.
    d.clica(QStringLiteral("btnlimpar"));
    // Eleven digits are read as a C.P.F. Over 1114447773 the weights 11 down to 2 add up to 204,
    // which leaves 6 when divided by 11, so the last digit must be 11 - 6 = 5. Ending in 35 the
    // number is good, and in 36 it is refused.
    d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11144477735"));
    d.foca(QStringLiteral("edtendereco"));
    EXPECT_EQ(dados(j.get()).fieldByName("CNPJ_CPF").asString(), QStringLiteral("111.444.777-35"));
    d.digita(QStringLiteral("edtcnpj_cpf"), QStringLiteral("11144477736"));
    d.foca(QStringLiteral("edtendereco"));
    EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique...")});
    // The refused number doesn't reach the record, which keeps the last good one.
    EXPECT_EQ(dados(j.get()).fieldByName("CNPJ_CPF").asString(), QStringLiteral("111.444.777-35"));
}

// An agreement's closing day lies from 0 to 29; empty is 0; another day is refused and cleared.
// A box or list that governs other boxes shows them while it holds its value and hides them
// when it is changed back, as the user changes it.
TEST_F(PessoaJanelaTest, GoverningBoxesShowAndHideTheirDependentBoxesAsTheyChange) {
    struct Caso {
        const char* caixa;
        std::vector<const char*> dependentes;
    };
    // The first two boxes govern the same reason field. Each case ends with its box unticked, so
    // the next one starts with that field hidden again.
    const Caso casos[] = {
        {"cbcli_bloquear_venda_crediario", {"mmcli_motivo_cliente_bloqueado"}},
        {"cbcli_bloquear_venda_cheque", {"mmcli_motivo_cliente_bloqueado"}},
        {"cbcli_contrato_manutencao", {"edtcli_dia_contrato_manutencao", "edtcli_valor_contrato_manutencao"}},
        {"cbfor_operadora_cartao", {"edtfor_operadora_cartao_nome"}},
        {"cbfor_gera_pc_unico_faixa_cep", {"edtfor_cep_inicial_gera_unico_pc", "edtfor_cep_final_gera_unico_pc"}},
        {"cbexportar_etiqueta_api_fornec", {"edtapi_fornecedor_etiqueta"}},
        {"cbusa_condicao_pagamento_fixa", {"edtcon_condicao_pagamento"}},
    };
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // The boxes are spread over the pages of three roles, so all three are ticked before the loop.
    for (const char* papel : {"cbtipo_cliente", "cbtipo_fornecedor", "cbtipo_convenio"}) {
        d.clica(QLatin1String(papel));
    }
    // isHidden() looks at the box's own state. isVisible() would also be false for a box that is
    // merely on a page behind another, and the test couldn't tell the two apart.
    const auto oculto = [&](const char* nome) { return d.achaControle(QLatin1String(nome))->isHidden(); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        for (const char* dep : c.dependentes) {
            EXPECT_TRUE(oculto(dep)) << dep;
        }
        clicaNaPagina(d, c.caixa);
        for (const char* dep : c.dependentes) {
            EXPECT_FALSE(oculto(dep)) << dep;
        }
        // The second click sets the box back, so hiding is tested after a real change and not just
        // in the opening state.
        clicaNaPagina(d, c.caixa);
        for (const char* dep : c.dependentes) {
            EXPECT_TRUE(oculto(dep)) << dep;
        }
    }
    // The due day only for a fixed day.
    pessoa::mostra_controle(d.achaControle(QStringLiteral("cbcli_prazo_vencimento_crediario")));
    // Item 2 comes first so that item 1 has something to hide. The other way round its check would
    // pass on a box that had never been shown.
    for (const auto& [item, mostrado] : {std::pair{2, true}, std::pair{1, false}}) {
        test::escolhe(d, QStringLiteral("cbcli_prazo_vencimento_crediario"), item);
        EXPECT_EQ(oculto("edtcli_dia_vencimento_crediario"), !mostrado) << item;
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::messages().answers.clear();
    test::mensagens();
}

// The spouse's, the delivery place's and the partners' numbers are checked as typed and stored
// formatted; the order receiver's number is stored formatted as it is.
TEST_F(PessoaJanelaTest, TheOtherDocumentNumbersAreCheckedAndStoredFormatted) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* mensagem;  // null: no check
    };
    const Caso casos[] = {
        {"edtcli_cnpj_cpf_conjuge", "CLI_CNPJ_CPF_CONJUGE", "Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."},
        {"edtcli_cnpj_cpf_local_entrega", "CLI_CNPJ_CPF_LOCAL_ENTREGA",
         "Atenção: C.N.P.J. ou C.P.F. Inválido. Verifique..."},
        {"edtcli_cpf_responsavel", "CLI_CPF_RESPONSAVEL", "Atenção: C.P.F. Inválido. Verifique..."},
        {"edtcli_cpf_responsavel_02", "CLI_CPF_RESPONSAVEL_02", "Atenção: C.P.F. Inválido. Verifique..."},
        {"edtcnpj_empresa_recebe_venda", "CNPJ_EMPRESA_RECEBE_VENDA", nullptr},
    };
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    // These roles bring up the pages that hold the boxes of the table.
    for (const char* papel : {"cbtipo_cliente", "cbtipo_fornecedor", "cbtipo_vendedor", "cbtipo_convenio"}) {
        d.clica(QLatin1String(papel));
    }
    auto& ds = dados(j.get());
    // The check and the formatting run when the box is left, so every entry ends in another box
    // before the fields and messages are read.
    const auto digita = [&](const char* caixa, const char* texto) {
        digitaNaPagina(d, caixa, QLatin1String(texto));
        d.foca(QStringLiteral("edtnome"));
        QCoreApplication::processEvents();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        digita(c.caixa, "11144477735");
        EXPECT_EQ(ds.fieldByName(c.campo).asString(), QStringLiteral("111.444.777-35"));
        EXPECT_EQ(test::mensagens(), QStringList());
        digita(c.caixa, "11144477736");
        if (c.mensagem) {
            // The expected text is UTF-8 with accents, so it is converted as such; QLatin1String
            // would garble it.
            EXPECT_EQ(test::mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            // The field still holds the good number typed first. In the unchecked box the second
            // one replaces it, formatted in the same way.
            EXPECT_EQ(ds.fieldByName(c.campo).asString(), QStringLiteral("111.444.777-35"));
        } else {
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_EQ(ds.fieldByName(c.campo).asString(), QStringLiteral("111.444.777-36"));
        }
        // Emptied, the box leaves no number.
        pessoa::mostra_controle(d.achaControle(QLatin1String(c.caixa)));
        // The box is emptied by keys sent straight to it, selecting all and deleting. The field
        // must then be null, not an empty text or bare punctuation.
        QTest::keyClick(d.achaControle(QLatin1String(c.caixa)), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.achaControle(QLatin1String(c.caixa)), Qt::Key_Delete);
        d.foca(QStringLiteral("edtnome"));
        EXPECT_TRUE(ds.fieldByName(c.campo).isNull());
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::messages().answers.clear();
    test::mensagens();
}

// Every link's code box: F4 and its button open its lookup, F3 its registration where it has
// one (nothing where it has none), and the window's caption and rights are its own afterwards.
TEST_F(PessoaJanelaTest, EachLinkOpensItsLookupWithF4AndButtonAndItsRegistrationWithF3) {
    struct Caso {
        const char* codigo;
        const char* consulta;
        const char* cadastro;  // "" none
    };
    const Caso casos[] = {
        {"edtcidade", "frmcons_cidade", "frmcad_cidade"},
        {"edtcli_cidade_cobranca", "frmcons_cidade", "frmcad_cidade"},
        {"edtcli_cidade_entrega", "frmcons_cidade", "frmcad_cidade"},
        {"edtcli_banco", "frmcons_banco", "frmcad_banco"},
        {"edtfun_banco", "frmcons_banco", "frmcad_banco"},
        {"edtcli_convenio", "frmcons_pessoa", ""},
        {"edtven_empresa", "frmcons_empresa", ""},
        {"edtfun_empresa", "frmcons_empresa", ""},
        {"edtcli_ramo_atividade", "frmcons_ramo_atividade", "frmcad_ramo_atividade"},
        {"edtcli_rota", "frmcons_rota", "frmcad_rota"},
        {"edtcli_avalista", "frmcons_pessoa", ""},
        {"edtsituacao_titulo", "frmcons_situacao_titulo", "frmcad_situacao_titulo"},
        {"edttra_redespacho", "frmcons_pessoa", ""},
        {"edttra_matriz", "frmcons_pessoa", ""},
        {"edttra_modelo_edi", "frmcons_modelo_edi", ""},
        {"edtfor_matriz", "frmcons_pessoa", ""},
        {"edtfor_transportadora", "frmcons_pessoa", ""},
        {"edtfor_forma_pagamento", "frmcons_forma_pagamento", "frmcad_forma_pagamento"},
        {"edtfor_tipo_fornecedor", "frmcons_tipo_fornecedor", ""},
        {"edtapi_fornecedor_etiqueta", "frmcons_modelo_etiqueta", "frmcad_modelo_etiqueta"},
        {"edtoperadora_cartao_conta", "frmcons_conta", "frmcad_conta"},
        {"edtusuario_sistema_vinculado", "frmcons_usuario_sistema", "frmcad_usuario_sistema"},
        {"edtcon_condicao_pagamento", "frmcons_condicao_pagamento", "frmcad_condicao_pagamento"},
        {"edtcon_conta", "frmcons_conta", "frmcad_conta"},
    };
    const QString tela = QStringLiteral("frmcad_pessoa");
    // The rights are deliberately not all equal. If a window opened from here left its own behind,
    // the difference would show.
    direitos(tela, true, true, false);
    auto j = abre(tela);
    Driver d(j.get());
    // With all six roles ticked, every page that holds one of these boxes is on offer.
    for (const char* caixa : {"cbtipo_cliente", "cbtipo_fornecedor", "cbtipo_vendedor", "cbtipo_funcionario",
                              "cbtipo_transportadora", "cbtipo_convenio"}) {
        d.clica(QLatin1String(caixa));
    }
    // Two of the code boxes are hidden until the box that governs them is ticked.
    for (const char* caixa : {"cbusa_condicao_pagamento_fixa", "cbexportar_etiqueta_api_fornec"}) {
        clicaNaPagina(d, caixa);
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QLatin1String(c.codigo);
        {
            // No choice is given, so the link stays empty and only the openings are counted. The
            // block ends before F3 so that the replaced lookup is out of the way.
            test::TelaSubstituta consulta(QLatin1String(c.consulta));
            pessoa::mostra_controle(d.achaControle(codigo));
            d.tecla(Qt::Key_F4);
            EXPECT_EQ(consulta.aberturas, 1);
            // A window that opens sets this global to its own caption. Once it has closed, the
            // caption must again be the person window's.
            EXPECT_EQ(titulo_tela_atual, j->windowTitle());
            // A button has its code box's name with "sb" for "edt": mid(3) turns "edtcidade" into
            // "cidade" and the button is "sbcidade". The count runs on from F4, hence 2.
            d.clica(QStringLiteral("sb") + codigo.mid(3));
            EXPECT_EQ(consulta.aberturas, 2);
        }
        // The click on the button may have taken the focus, and F3 has to reach the code box.
        pessoa::mostra_controle(d.achaControle(codigo));
        if (*c.cadastro) {
            confereTelaAposFilho(*j, tela, Qt::Key_F3, QLatin1String(c.cadastro));
        } else {
            // comJanelas() returns the windows opened while the key is handled. Where the link has
            // no registration, the list must be empty.
            EXPECT_EQ(test::comJanelas([&] { d.tecla(Qt::Key_F3); }), QStringList());
        }
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    test::messages().answers.push_back(true);
    j->reject();
    test::messages().answers.clear();
    test::mensagens();
}

TEST_F(PessoaJanelaTest, TheClosingDayTakesZeroToTwentyNine) {
    // The last role makes this person an agreement partner, whose page holds the closing day.
    pessoa(9, "CONVENIADA", "111112");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("9"));
    d.foca(QStringLiteral("edtnome"));
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(d.controle<QWidget>(QStringLiteral("cbconsumidor_final"))->toolTip(),
              QStringLiteral("Marque esta opção quando a pessoa não for revender o produto (pessoa física será sempre "
                             "consumidor final)"));
    // The order matters, as all the rows use one box. After 29 the emptied box gives 0, and then
    // 30 is refused and leaves null, not the earlier 0. The final 0 shows that the box still takes
    // a day after two refusals.
    const struct {
        const char* digitado;
        const char* gravado;
        bool recusado;
    } casos[] = {{"15", "15", false}, {"29", "29", false}, {"", "0", false},
                 {"30", "", true},    {"-1", "", true},    {"0", "0", false}};
    test::mensagens();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        digitaNaPagina(d, "edtcon_dia_fechamento_convenio", QLatin1String(c.digitado));
        // Typing an empty text presses no key and would leave the 29 of the row before. Backspace
        // removes the selected text.
        if (!*c.digitado) {
            d.tecla(Qt::Key_Backspace);  // the text selected goes
        }
        // The day is judged when its box is left, so the focus moves on before the field and the
        // message are read.
        d.foca(QStringLiteral("edtcod_parceiro_site"));
        EXPECT_EQ(dados(j.get()).fieldByName("CON_DIA_FECHAMENTO_CONVENIO").asString(), QLatin1String(c.gravado));
        EXPECT_EQ(test::mensagens(), c.recusado ? QStringList{QStringLiteral("Atenção: Dia do Fechamento inválido. "
                                                                             "Verifique!")}
                                                : QStringList());
    }
}

}  // namespace zx::pessoa_janela_teste
