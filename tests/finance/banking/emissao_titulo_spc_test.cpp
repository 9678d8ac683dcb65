// The credit-bureau lists through their two windows on a real database: the selection each hands
// to the text-mode printing window as values (with the settlement code and the partial-value
// switch of the removal list), the checks that stop the print, the customer field with its keys,
// and the rights. What the printing window prints of a selection is tested with it.

#include "finance/receivables/fixture_receber.h"

#include "finance/banking/telas_banco.h"
#include "finance/receivables/umov_contas_receber_opcao_retirada_titulo_spc.h"

#include "app/registro_telas.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zx::test {
namespace {

// The case tables below hold these names by reference, and one test tells the two lists apart by
// comparing the address of the reference with the address of kRetirar. Copying the name into a
// table field instead would make each case there look like the sent list.
const QString kEnviar = QStringLiteral("frmmov_emissao_enviar_titulo_spc");
const QString kRetirar = QStringLiteral("frmmov_emissao_retirar_titulo_spc");
// Both questions are compared as whole strings, prefix and closing punctuation included, so a
// change of wording in the windows has to be made here too.
const QString kPerguntaEnviar =
    QStringLiteral("Confirmação: Desejas Realmente Imprimir os Títulos Enviados ao SPC ?");
const QString kPerguntaRetirar =
    QStringLiteral("Confirmação: Desejas Realmente Imprimir os Títulos Retirados ao SPC ?");

// What the printing window was asked: its action and the shared values it reads.
struct Entrega {
    QString acao;
    SelecaoTitulosSpc selecao;
    // Taken from texto_retorno at the moment of the click. It is compared for the removal list
    // alone, since the sent list chooses no code.
    QString codigo;
    bool parcial = false;
};

// Serves the failure message of the selection check. The second case of the first test reads
// "2025-03-01..2025-03-31 cliente 15 impressos numerica"; without the two options the line ends in
// " nome".
std::string descreve(const SelecaoTitulosSpc& s) {
    return s.inicial.toString(Qt::ISODate).toStdString() + ".." +
           s.final.toString(Qt::ISODate).toStdString() + " cliente " + std::to_string(s.cliente) +
           (s.impressos ? " impressos" : "") + (s.numerica ? " numerica" : " nome");
}

// Compares the selection field by field. A field added to SelecaoTitulosSpc goes unchecked until
// it is listed here, and unseen in failures until descreve prints it.
bool mesmaSelecao(const SelecaoTitulosSpc& a, const SelecaoTitulosSpc& b) {
    return a.inicial == b.inicial && a.final == b.final && a.cliente == b.cliente &&
           a.impressos == b.impressos && a.numerica == b.numerica;
}

// Fixture for both windows. It stands a two-button dialog in for the printing window, fills the
// windows through a Driver, and keeps in `entrega` what reached the dialog, so a test can check
// both what was handed on and that nothing was.
class EmissaoTituloSpcTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function but not from this
        // one. Without this check the inserts below would still run on a fixture that was not
        // fully set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_banco();
        direitos(kEnviar, true, true, false);
        direitos(kRetirar, true, true, false);
        // One person of each kind: 15 is a customer and can be filtered by, while 16 is a supplier
        // and gives the customer field somebody to refuse.
        pessoa(15, "ANA PAULA", true);
        pessoa(16, "DISTRIBUIDORA SOL", false);
        // The printing window stands in, keeping what each of its two actions was handed.
        registerScreen(QStringLiteral("frmimprimir_dos"), [this](QWidget* pai) {
            // The object names of the two buttons are the action names the tests expect, so a
            // click on one of them is the whole contract between the lists and this dialog. Both
            // buttons are children of the dialog and are destroyed with it.
            auto d = std::make_unique<QDialog>(pai);
            d->setObjectName(QStringLiteral("frmimprimir_dos"));
            auto* l = new QVBoxLayout(d.get());
            for (const char* nome :
                 {"btnenviar_titulo_spc_por_periodo", "btnretirar_titulo_spc_por_periodo"}) {
                auto* b = new QPushButton(d.get());
                b->setObjectName(QString::fromLatin1(nome));
                l->addWidget(b);
                // `nome` is captured by value as a pointer to a string literal, so it stays valid
                // after the loop and after this factory has returned. `this` is the fixture, which
                // must therefore outlive the dialog.
                QObject::connect(b, &QPushButton::clicked,
                                 [this, nome] { recebe(QString::fromLatin1(nome)); });
            }
            return d;
        });
        // Reading the messages also empties them, so what the setup produced does not count
        // against the exact lists the tests compare.
        mensagens();
    }
    void TearDown() override {
        // The registered factory captures this fixture, so it must be gone before the fixture is.
        // The test that works without the printing window has already removed it by then, and this
        // call simply comes second.
        unregisterScreen(QStringLiteral("frmimprimir_dos"));
        ContasReceberTest::TearDown();
    }

    // The two type columns hold '2' for yes and '1' for no: `cliente` true writes TIPO_CLIENTE '2'
    // and TIPO_FORNECEDOR '1', false the reverse. The name goes between quotes as it stands, so it
    // must not contain an apostrophe.
    void pessoa(int codigo, const char* nome, bool cliente) {
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, "
            "TIPO_FORNECEDOR) VALUES (" +
            std::to_string(codigo) + ", '1', '1', '1', '1', '" + nome + "', '" +
            (cliente ? "2" : "1") + "', '" + (cliente ? "1" : "2") + "')");
    }

    void recebe(const QString& acao) {
        // Copies the shared values at the moment of the click, so later changes to them do not
        // reach the record. A further click replaces the whole record.
        entrega = Entrega{acao, selecao_titulos_spc, texto_retorno, imprime_valor_recebido_parcial};
    }

    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        // The order matters: the window is shown, the events this queues are run so that the focus
        // settles, and then the messages of the opening are dropped. The caller owns the dialog
        // and must keep it alive as long as the Driver that points to it.
        j->show();
        QCoreApplication::processEvents();
        mensagens();
        return j;
    }

    // The period, customer code (null: box unticked) and options typed into a window; `ordem`
    // is the order box clicked after "Limpar" ticked "Alfabética" (null: none).
    static void preenche(Driver& d, const char* inicial, const char* final, const char* cliente,
                         bool impressos = false, const char* ordem = nullptr) {
        // The boxes below are clicked, and a click toggles. Starting from the cleared state is
        // what makes one click mean "ticked", whatever the window held before.
        d.clica(QStringLiteral("btnlimpar"));
        d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(inicial));
        d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(final));
        // Null and empty differ: null leaves the box unticked and filters nothing, while "" ticks
        // the box and leaves the code empty, which is the case the print has to refuse.
        if (cliente) {
            d.clica(QStringLiteral("cbfiltrar_cliente"));
            d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(cliente));
        }
        if (impressos) {
            d.clica(QStringLiteral("cblistar_titulos_impressos"));
        }
        // Clearing leaves "cbordem_alfabetica" ticked, so passing that name unticks it and leaves
        // no order box ticked. Passing "cbordem_numerica" ticks that one, and the window unticks
        // the other.
        if (ordem) {
            d.clica(QString::fromLatin1(ordem));
        }
    }

    // The removal-code dialog answered with the code on line `linha` and the partial switch.
    static std::function<void(Driver&)> codigo(int linha, bool parcial) {
        // The closure runs later, while the dialog is open, so both values are captured by copy.
        // The row counts from 0, and the partial switch is clicked just when it is wanted, which
        // relies on the dialog opening with it off.
        return [linha, parcial](Driver& p) {
            p.controle<QListWidget>(QStringLiteral("lbcodigos"))->setCurrentRow(linha);
            if (parcial) {
                p.clica(QStringLiteral("chkimprime_valor_parcial"));
            }
            p.clica(QStringLiteral("btnselecionar"));
        };
    }

    std::optional<Entrega> entrega;
};

// The selection handed over is what the checks read: the period, the customer whose code the
// check read (leading zeros gone), "Listar os Títulos já Impressos" and the order (no order box
// ticked is alphabetical); the removal list adds the code chosen and the partial switch.
TEST_F(EmissaoTituloSpcTest, EachListHandsItsSelectionAsValues) {
    // The same period is typed into the window as 01/03/2025 and 31/03/2025, day first. A day and
    // month swapped on the way would fail the comparison.
    const QDate inicio(2025, 3, 1);
    const QDate fim(2025, 3, 31);
    struct Caso {
        const char* nome;
        const QString& tela;
        const char* cliente;
        bool impressos;
        const char* ordem;
        int linha;     // removal code chosen
        bool parcial;  // its partial switch
        SelecaoTitulosSpc selecao;
        const char* acao;
    };
    const Caso casos[] = {
        {"sent, customer 15",
         kEnviar,
         "15",
         false,
         nullptr,
         0,
         false,
         {inicio, fim, 15, false, false},
         "btnenviar_titulo_spc_por_periodo"},
        {"sent, leading zeros, printed too, numeric",
         kEnviar,
         "0015",
         true,
         "cbordem_numerica",
         0,
         false,
         {inicio, fim, 15, true, true},
         "btnenviar_titulo_spc_por_periodo"},
        {"sent, every customer, no order box ticked",
         kEnviar,
         nullptr,
         false,
         "cbordem_alfabetica",
         0,
         false,
         {inicio, fim, 0, false, false},
         "btnenviar_titulo_spc_por_periodo"},
        {"removed payments of customer 15",
         kRetirar,
         "0015",
         false,
         nullptr,
         2,
         true,
         {inicio, fim, 15, false, false},
         "btnretirar_titulo_spc_por_periodo"},
        {"removed titles, printed too, numeric",
         kRetirar,
         nullptr,
         true,
         "cbordem_numerica",
         5,
         false,
         {inicio, fim, 0, true, true},
         "btnretirar_titulo_spc_por_periodo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(c.tela);
        Driver d(j.get());
        preenche(d, "01/03/2025", "31/03/2025", c.cliente, c.impressos, c.ordem);
        entrega.reset();
        // The shared values are first set to something other than the expected result: an empty
        // selection, and the partial switch opposite to the one chosen. A window that forgot to
        // write them would then fail instead of passing on leftovers of the previous case.
        selecao_titulos_spc = {};
        imprime_valor_recebido_parcial = !c.parcial;
        messages().answers = {true};
        // Compares addresses, not text. It works because `tela` is a reference bound straight to
        // one of the two constants.
        const bool retirada = &c.tela == &kRetirar;
        std::vector<std::function<void(Driver&)>> roteiros;
        if (retirada) {
            roteiros.push_back(codigo(c.linha, c.parcial));
        }
        const QStringList janelas =
            comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, roteiros);
        EXPECT_EQ(janelas.size(), static_cast<qsizetype>(roteiros.size()));
        EXPECT_EQ(mensagens(), QStringList{retirada ? kPerguntaRetirar : kPerguntaEnviar});
        // An assertion rather than an expectation, because the lines below read through the
        // optional, which must hold a value.
        ASSERT_TRUE(entrega);
        EXPECT_EQ(entrega->acao, QString::fromLatin1(c.acao));
        EXPECT_TRUE(mesmaSelecao(entrega->selecao, c.selecao))
            << descreve(entrega->selecao) << " / " << descreve(c.selecao);
        if (retirada) {
            // The dialog row and the position in codigos_retirada_spc() must match, so row 2 has
            // to hand over the text at index 2. Sorting or filtering one without the other breaks
            // this.
            EXPECT_EQ(entrega->codigo, codigos_retirada_spc().at(c.linha));
            EXPECT_EQ(entrega->parcial, c.parcial);
        }
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// Each check stops the print with its message and the focus on the field at fault, before the
// question; "Não", or the removal-code dialog left without a code, hands nothing on.
TEST_F(EmissaoTituloSpcTest, ChecksAndAnswersThatStopThePrint) {
    struct Caso {
        const char* nome;
        const QString& tela;
        const char* inicial;
        const char* final;
        const char* cliente;
        // Answers for the questions, used up in order. The cases stopped by a field check have
        // none, as the question must not be reached.
        std::deque<bool> respostas;
        std::vector<std::function<void(Driver&)>> roteiros;
        QStringList mensagens;
        const char* foco;  // null: not looked at
    };
    const QString dataInicial =
        QStringLiteral("Atenção: Data Inicial não Informado ou Inválido. Verifique...");
    const QString dataFinal =
        QStringLiteral("Atenção: Data Final não Informado ou Inválido. Verifique...");
    const QString cliente =
        QStringLiteral("Atenção: Cliente não Informado. Preencha o Campo para Continuar...");
    const auto sair = [](Driver& p) { p.clica(QStringLiteral("btnsair")); };
    const auto esc = [](Driver& p) { p.tecla(Qt::Key_Escape); };
    // The first five cases stop at a field, so they expect one warning and a focus. The last four
    // get as far as the question, so they expect that question alone. Customer 99, which does not
    // exist, ends in the same warning as a ticked box with no code.
    const Caso casos[] = {
        {"no start date",
         kEnviar,
         "",
         "31/03/2025",
         nullptr,
         {},
         {},
         {dataInicial},
         "edtdata_inicial"},
        {"a start date that does not exist",
         kRetirar,
         "31/02/2025",
         "31/03/2025",
         nullptr,
         {},
         {},
         {dataInicial},
         "edtdata_inicial"},
        {"an end date cut short",
         kEnviar,
         "01/03/2025",
         "3/2025",
         nullptr,
         {},
         {},
         {dataFinal},
         "edtdata_final"},
        {"an unknown customer",
         kRetirar,
         "01/03/2025",
         "31/03/2025",
         "99",
         {},
         {},
         {cliente},
         "edtcliente"},
        {"the customer box ticked, no code",
         kEnviar,
         "01/03/2025",
         "31/03/2025",
         "",
         {},
         {},
         {cliente},
         "edtcliente"},
        {"sent list answered no",
         kEnviar,
         "01/03/2025",
         "31/03/2025",
         nullptr,
         {false},
         {},
         {kPerguntaEnviar},
         nullptr},
        {"removed list answered no",
         kRetirar,
         "01/03/2025",
         "31/03/2025",
         "15",
         {false},
         {},
         {kPerguntaRetirar},
         nullptr},
        {"removal code dialog left with Sair",
         kRetirar,
         "01/03/2025",
         "31/03/2025",
         nullptr,
         {true},
         {sair},
         {kPerguntaRetirar},
         nullptr},
        {"removal code dialog left with Esc",
         kRetirar,
         "01/03/2025",
         "31/03/2025",
         "15",
         {true},
         {esc},
         {kPerguntaRetirar},
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = abre(c.tela);
        Driver d(j.get());
        preenche(d, c.inicial, c.final, c.cliente);
        entrega.reset();
        // A plausible code left over from an earlier choice. Leaving the code dialog with Sair or
        // Esc must not let this old text pass for a new choice and start the print.
        texto_retorno = QStringLiteral("12 - Liquidou Justificando o Atraso");
        messages().answers = c.respostas;
        const QStringList janelas =
            comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, c.roteiros);
        // For the cases answered "Não" the list of scripts is empty, so this also checks that the
        // removal-code dialog is not opened after a refusal.
        EXPECT_EQ(janelas.size(), c.roteiros.size());
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_FALSE(entrega);
        if (c.foco) {
            EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        }
    }
}

// Without the text-mode printing window the list stops where it would print, and says so.
TEST_F(EmissaoTituloSpcTest, WithoutThePrintingWindowTheListSaysItIsNotThereYet) {
    unregisterScreen(QStringLiteral("frmimprimir_dos"));
    struct Caso {
        const QString& tela;
        const QString& pergunta;
        const char* acao;
    };
    const Caso casos[] = {
        {kEnviar, kPerguntaEnviar, "Enviar Título SPC por Período"},
        {kRetirar, kPerguntaRetirar, "Retirar Título SPC por Período"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        auto j = abre(c.tela);
        Driver d(j.get());
        preenche(d, "01/03/2025", "31/03/2025", nullptr);
        messages().answers = {true};
        // The code script is offered to both lists, but the sent list opens no code dialog and
        // leaves it unused. That is why the number of windows is not compared here.
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {codigo(0, false)});
        // The question comes first and the notice second, so the missing window is noticed after
        // the user has confirmed. The action text needs fromUtf8 because of its accents;
        // fromLatin1, used for the plain ASCII names elsewhere, would garble them.
        EXPECT_EQ(mensagens(),
                  (QStringList{c.pergunta,
                               QStringLiteral("Atenção: A função \"") + QString::fromUtf8(c.acao) +
                                   QStringLiteral(
                                       "\" ainda não está disponível nesta versão do sistema.")}));
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
}

// The code typed is read on leaving the field (Enter here): a customer shows the name, anyone
// else is refused by name, an unknown code is emptied; only digits go in.
TEST_F(EmissaoTituloSpcTest, TheCustomerCodeIsCheckedOnLeavingTheField) {
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
        QStringList mensagens;
    };
    // Typing "1a5" drops the letter and leaves 15. "0015" finds the same person but stays in the
    // field as typed; the zeros go when the selection is built. Code 16 is refused with a message,
    // while 77 is emptied without one. The cases share one window, so 16 also shows that the name
    // left by "0015" is cleared.
    const Caso casos[] = {
        {"1a5", "15", "ANA PAULA", {}},
        {"0015", "0015", "ANA PAULA", {}},
        {"16",
         "",
         "",
         {QStringLiteral(
             "Atenção: DISTRIBUIDORA SOL não está configurado como Cliente. Verifique...")}},
        {"77", "", "", {}},
    };
    // The braces copy both names into a temporary list, so `tela` is not the constant itself here,
    // and comparing its address with kRetirar would not work as it does in the first test.
    for (const QString& tela : {kEnviar, kRetirar}) {
        auto j = abre(tela);
        Driver d(j.get());
        // The customer field is hidden until this box is ticked, so it has to come before any
        // typing.
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        for (const Caso& c : casos) {
            SCOPED_TRACE(tela.toStdString() + " " + c.digitado);
            d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.digitado));
            d.tecla(Qt::Key_Return);
            // Enter moves on even when the code was refused or unknown; the field does not hold
            // the user back.
            EXPECT_NE(d.focado(), QStringLiteral("edtcliente"));
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString::fromLatin1(c.codigo));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString::fromLatin1(c.nome));
            EXPECT_EQ(mensagens(), c.mensagens);
        }
    }
}

// F4 in the code and the button open the customers-only lookup seeded with the name shown; F3
// opens the person registration with no person handed over; F2 the product lookup; the window's
// caption and rights are back after each. Enter moves on, Esc closes.
TEST_F(EmissaoTituloSpcTest, KeysOfTheWindow) {
    for (const QString& tela : {kEnviar, kRetirar}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = abre(tela);
        Driver d(j.get());
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("edtdata_final"));
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("12"));
        d.tecla(Qt::Key_Return);
        // The first lookup below must be seeded with this name, so there is no point in going on
        // if customer 12 was not read.
        ASSERT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("MARIA DAS DORES"));
        // The order of the passes matters. F4 starts from customer 12 and is seeded with MARIA DAS
        // DORES; its lookup returns 15, so the button pass is seeded with ANA PAULA.
        for (const bool tecla : {true, false}) {
            SCOPED_TRACE(tecla ? "F4" : "button");
            TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 15);
            // Each flag starts at the opposite of what a customers-only lookup needs, so the
            // checks below pass only if the window sets all six itself.
            consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
                consulta_transportadoras = consulta_convenios = true;
            consulta_clientes = false;
            origem_dados.clear();
            if (tecla) {
                d.foca(QStringLiteral("edtcliente"));
                d.tecla(Qt::Key_F4);
            } else {
                d.clica(QStringLiteral("sbcliente"));
            }
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(consulta.texto_recebido,
                      tecla ? QStringLiteral("MARIA DAS DORES") : QStringLiteral("ANA PAULA"));
            // The lookup is seeded by name alone; the code shown in the field is not handed over.
            EXPECT_EQ(consulta.codigo_recebido, 0);
            EXPECT_TRUE(consulta_clientes);
            EXPECT_FALSE(consulta_fornecedores || consulta_vendedores || consulta_funcionarios ||
                         consulta_transportadoras || consulta_convenios);
            EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("15"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("ANA PAULA"));
            EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        }
        {
            // A lookup left without a choice keeps the customer.
            TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 0);
            d.clica(QStringLiteral("sbcliente"));
            EXPECT_EQ(consulta.aberturas, 1);
            EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("15"));
        }
        {
            // F3 elsewhere opens nothing.
            TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
            d.foca(QStringLiteral("edtdata_final"));
            d.tecla(Qt::Key_F3);
            EXPECT_EQ(cadastro.aberturas, 0);
        }
        // Leftovers of some earlier use. Opening the registration from here must reset both codes
        // and the flags, or it would start on person 12 or 7, or in supplier or carrier mode.
        cliente_selecionado = 12;
        fornecedor_selecionado = 7;
        cadastra_fornecedor = altera_transportadora = true;
        // F3 depends on the focus, as the block above shows, so the focus has to return to the
        // customer code first.
        d.foca(QStringLiteral("edtcliente"));
        confereTelaAposFilho(*j, tela, Qt::Key_F3, QStringLiteral("frmcad_pessoa"));
        EXPECT_EQ(cliente_selecionado, 0);
        EXPECT_EQ(fornecedor_selecionado, 0);
        EXPECT_FALSE(cadastra_fornecedor || altera_fornecedor || cadastra_transportadora ||
                     altera_transportadora);
        confereTelaAposFilho(*j, tela, Qt::Key_F2, QStringLiteral("frmcons_produto_individual"));
        EXPECT_EQ(mensagens(), QStringList());
        // Comes last because it closes the window. The dialog object still belongs to `j`, so its
        // visibility can be asked afterwards.
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(j->isVisible());
    }
}

// "Limpar" as the window opens: the period first, no customer, only titles not yet printed, in
// alphabetical order; the two order boxes exclude each other and the customer box shows its field.
TEST_F(EmissaoTituloSpcTest, ClearingAndTheOptionBoxes) {
    for (const QString& tela : {kEnviar, kRetirar}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = abre(tela);
        Driver d(j.get());
        // Run twice, on the freshly opened window and after "Limpar", so that both are held to the
        // same starting state. For a check box, texto gives "1" when unticked and "2" when ticked.
        const auto confereLimpa = [&] {
            EXPECT_EQ(d.focado(), QStringLiteral("edtdata_inicial"));
            for (const char* campo :
                 {"edtdata_inicial", "edtdata_final", "edtcliente", "edtnome_cliente"}) {
                EXPECT_EQ(d.texto(QString::fromLatin1(campo)), QString()) << campo;
            }
            EXPECT_EQ(d.texto(QStringLiteral("cbfiltrar_cliente")), QStringLiteral("1"));
            EXPECT_FALSE(d.visivel(QStringLiteral("sbcliente")));
            EXPECT_FALSE(d.visivel(QStringLiteral("edtnome_cliente")));
            EXPECT_EQ(d.texto(QStringLiteral("cblistar_titulos_impressos")), QStringLiteral("1"));
            EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
            EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
        };
        confereLimpa();
        EXPECT_FALSE(d.habilitado(QStringLiteral("edtnome_cliente")));
        confereCondicaoFiltro(d, QStringLiteral("cbfiltrar_cliente"), QStringLiteral("edtcliente"));
        d.clica(QStringLiteral("cbordem_numerica"));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("1"));
        // Clicking the box that was just unticked has to tick it again and release the numeric
        // one, so the exclusion is checked in both directions.
        d.clica(QStringLiteral("cbordem_alfabetica"));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_numerica")), QStringLiteral("1"));
        EXPECT_EQ(d.texto(QStringLiteral("cbordem_alfabetica")), QStringLiteral("2"));
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        EXPECT_TRUE(d.visivel(QStringLiteral("sbcliente")));
        // A customer is filled in before the box is unticked, so hiding the field is checked with
        // a code in it and not just when empty.
        d.digita(QStringLiteral("edtcliente"), QStringLiteral("15"));
        d.tecla(Qt::Key_Return);
        d.clica(QStringLiteral("cbfiltrar_cliente"));
        EXPECT_FALSE(d.visivel(QStringLiteral("edtcliente")));
        // Moves the dates, the customer, the printed option and the order away from their
        // defaults, so that the clearing below has something to undo in each of them.
        preenche(d, "01/03/2025", "31/03/2025", "15", true, "cbordem_numerica");
        d.clica(QStringLiteral("btnlimpar"));
        confereLimpa();
        EXPECT_EQ(mensagens(), QStringList());
    }
}

TEST_F(EmissaoTituloSpcTest, EachWindowIsRefusedWithoutTheRightToConsultIt) {
    for (const QString& tela : {kEnviar, kRetirar}) {
        // The helper gets a way to create the window instead of a finished one, so it can build it
        // itself. The lambda holds `tela` by reference and must not be kept beyond this pass of
        // the loop.
        confereDireitosAoMostrar(tela, [&tela] { return criaTela(tela); });
    }
}

}  // namespace
}  // namespace zx::test
