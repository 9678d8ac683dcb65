// The drivers: codes from the generator, the CPF checked and stored formatted (another driver's
// CPF bringing that driver up), the carrier a person flagged as carrier, a driver a manifest
// names kept, the keys of the code, name and CPF fields, and the lookup by name, carrier name
// and code.

#include "common/erros_banco.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/janela.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace zx {
namespace {

using test::Driver;

// Both names are handed to abre, which has criaTela build the window. The second also tells a
// TelaSubstituta which window to stand in for when F4 is pressed in the CPF field.
const QString kTelaCondutor = QStringLiteral("frmcad_condutor_veiculo");
const QString kTelaConsultaCondutor = QStringLiteral("frmcons_condutor_veiculo");

// Tests insert their rows by SQL, open the window with abre and work it through a Driver as a user
// would. They then compare field texts, messages and table rows. The Driver gets the window's raw
// pointer, so the window has to be declared before it and outlive it.
class CondutorVeiculoTest : public test::JanelaTest {
protected:
    // The carriers here are shared by the tests. TIPO_TRANSPORTADORA '2' is what the registration
    // window accepts as a carrier, so 700 and 710 are taken; 720 has '1' and serves as the person
    // who exists but is refused.
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_transporte();
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (700, "
            "'RAPIDO SUL', '2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (710, "
            "'ALFA CARGAS', '2')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_TRANSPORTADORA) "
            "VALUES (720, 'JOAO CLIENTE', '2', '1')");
        limpaGlobais();
        // Reading the messages also empties the list, which is why the result is dropped here:
        // each test starts with none, and each later check sees just what was said since the
        // previous one.
        test::mensagens();
    }
    void TearDown() override {
        limpaGlobais();
        test::JanelaTest::TearDown();
    }
    // These globals carry values between windows and outlive any one test, so they are cleared
    // both before and after it. For example, texto_retorno left filled would seed the next lookup
    // opened, and an old codigo_retorno could pass for a fresh answer.
    static void limpaGlobais() {
        codigo_registro_atual = 0;
        codigo_retorno = 0;
        mostra_botao_novo_consulta = false;
        texto_retorno.clear();
        filtro_relatorio.clear();
    }
    // Writes the driver straight to the table, past the window's checks and its history record.
    // The CPF goes in as given, so pass it punctuated, as the window saves it; the carrier should
    // be one of the persons already inserted.
    void condutor(int codigo, const std::string& nome, const std::string& cpf, int transportadora) {
        executa("INSERT INTO CAD_CONDUTOR_VEICULO (CADASTRO, NOME, CPF, TRANSPORTADORA) VALUES (" +
                std::to_string(codigo) + ", '" + nome + "', '" + cpf + "', " +
                std::to_string(transportadora) + ")");
    }
    // One string per driver, its columns joined by '|', as in "5|MARIA SOUZA|111.444.777-35|700".
    // Sorting by code keeps the comparison independent of the order in which rows were inserted.
    QStringList condutores() {
        return linhas(
            QStringLiteral("SELECT CADASTRO, NOME, CPF, TRANSPORTADORA FROM CAD_CONDUTOR_VEICULO "
                           "ORDER BY CADASTRO"));
    }
    static std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr);
        j->show();
        // Focus checks and key presses depend on the window being active, and the pending show and
        // focus events must be handled before the test types anything.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // Types the text into the field and leaves it for the name.
    static void preenche(Driver& d, const QString& campo, const QString& texto) {
        d.digita(campo, texto);
        // Leaving the field is what sets off its check: the CPF is formatted or refused, the
        // carrier's name is fetched. A refusal sends the focus back, so do not count on edtnome
        // having it afterwards.
        d.foca(QStringLiteral("edtnome"));
        QCoreApplication::processEvents();
    }
};

// One window serves the three cases. Each save has to leave it ready for another driver, with the
// next code shown and the focus on the name, and the checks at the top of the loop prove that for
// the second and third rounds.
TEST_F(CondutorVeiculoTest, ANewDriverTakesTheGeneratorsCodeAndItsCpfFormatted) {
    struct Caso {
        const char* digitado;
        const char* gravado;
    };
    // Without punctuation, with it, and a CNPJ, which the shared check takes as well.
    const Caso casos[] = {{"11144477735", "111.444.777-35"},
                          {"529.982.247-25", "529.982.247-25"},
                          {"11222333000181", "11.222.333/0001-81"}};
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Condutores de Veículo"));
    QStringList esperados;
    int codigo = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QString::number(codigo));
        EXPECT_EQ(d.focado(), QStringLiteral("edtnome"));
        d.digita(QStringLiteral("edtnome"), QStringLiteral("josé da silva"));
        // Typed in lower case and shown in capitals, the accented letter included.
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("JOSÉ DA SILVA"));
        preenche(d, QStringLiteral("edtcpf"), QString::fromLatin1(c.digitado));
        EXPECT_EQ(d.texto(QStringLiteral("edtcpf")), QString::fromLatin1(c.gravado));
        preenche(d, QStringLiteral("edttransportadora"), QStringLiteral("700"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("RAPIDO SUL"));
        // The focus is in the name field here, where preenche left it, so this also shows that F10
        // saves from there.
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(test::mensagens(), QStringList());
        esperados << QStringLiteral("%1|JOSÉ DA SILVA|%2|700")
                         .arg(codigo)
                         .arg(QString::fromLatin1(c.gravado));
        ++codigo;
    }
    EXPECT_EQ(condutores(), esperados);
    // GEN_ID with step 0 reads the generator without advancing it. A value of 3 after three saves
    // means that no code was skipped on the way.
    EXPECT_EQ(linhas(QStringLiteral("SELECT GEN_ID(CAD_CONDUTOR_VEICULO, 0) FROM RDB$DATABASE")),
              QStringList{QStringLiteral("3")});
    EXPECT_EQ(linhasHistorico(QStringLiteral(
                  "SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE STATUS = 'Inclusão' AND "
                  "NOME_TABELA = 'CAD_CONDUTOR_VEICULO'")),
              QStringList{QStringLiteral("3")});
}

// The first wrong CPF is the valid 11144477735 with its last check digit changed from 5 to 6; the
// second is simply too short.
TEST_F(CondutorVeiculoTest, AWrongCpfIsRefusedWithItsTextSelected) {
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtnome"), QStringLiteral("PEDRO"));
    for (const QString& errado : {QStringLiteral("11144477736"), QStringLiteral("1234")}) {
        SCOPED_TRACE(errado.toStdString());
        preenche(d, QStringLiteral("edtcpf"), errado);
        // Exactly one message is expected: sending the focus back to the field must not set off
        // the check a second time.
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: C.P.F. Inválido. Verifique...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtcpf"));
        // The refused text stays as typed, without punctuation, and is selected whole so that the
        // next typing replaces it.
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtcpf"))->selectedText(), errado);
    }
    // Left again as it is, it is checked again.
    d.foca(QStringLiteral("edtnome"));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: C.P.F. Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtcpf"));
    // Put right, it is taken formatted.
    preenche(d, QStringLiteral("edtcpf"), QStringLiteral("11144477735"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcpf")), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnome"));
}

// The CPF is typed with only part of its punctuation and still finds the stored 111.444.777-35, so
// the search does not depend on how it was typed. The name PEDRO, entered for a new driver, gives
// way to the one found.
TEST_F(CondutorVeiculoTest, TheCpfOfAnotherDriverBringsThatDriverUpForChange) {
    condutor(5, "MARIA SOUZA", "111.444.777-35", 700);
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtnome"), QStringLiteral("PEDRO"));
    preenche(d, QStringLiteral("edtcpf"), QStringLiteral("111.444.77735"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("5"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("RAPIDO SUL"));
    // Save enabled and "Alterar" disabled mean the driver is already open for change, without that
    // button having been pressed.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
    // Changed and saved: the same driver, now with the other carrier.
    d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA SOUZA LIMA"));
    preenche(d, QStringLiteral("edttransportadora"), QStringLiteral("710"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // A single row, still with code 5: the save updated the driver found and did not add a second
    // one.
    EXPECT_EQ(condutores(), QStringList{QStringLiteral("5|MARIA SOUZA LIMA|111.444.777-35|710")});
    // Its own CPF typed again keeps the row being changed.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    // Leaving the code field loads driver 5 for viewing; "Alterar" then opens the row for change.
    d.foca(QStringLiteral("edtnome"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtnome"), QStringLiteral("MARIA LIMA"));
    preenche(d, QStringLiteral("edtcpf"), QStringLiteral("11144477735"));
    // Had the CPF brought the driver up again, the saved name MARIA SOUZA LIMA would have replaced
    // the one just typed.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA LIMA"));
}

TEST_F(CondutorVeiculoTest, OnlyAPersonFlaggedAsCarrierIsTaken) {
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
        QStringList mensagens;
    };
    // Three outcomes: 720 exists without the carrier flag, so it is refused by name; 999 does not
    // exist and is cleared with no message; 710 is taken.
    const Caso casos[] = {
        {"720",
         "",
         "",
         {QStringLiteral(
             "Atenção: JOAO CLIENTE não está configurado como Transportadora. Verifique...")}},
        {"999", "", "", {}},
        {"710", "710", "ALFA CARGAS", {}},
    };
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Each case starts from a carrier taken.
        preenche(d, QStringLiteral("edttransportadora"), QStringLiteral("700"));
        preenche(d, QStringLiteral("edttransportadora"), QString::fromLatin1(c.digitado));
        // The list was not read after 700 was entered, so this also checks that taking 700 said
        // nothing.
        EXPECT_EQ(test::mensagens(), c.mensagens);
        // With 700 entered first, an empty code and name show that a refusal clears the earlier
        // carrier and does not leave RAPIDO SUL standing beside a code that was turned down.
        EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QString::fromLatin1(c.nome));
    }
}

// The required field is checked when saving, not when typing. Both ways of saving, the button and
// F10, must stop with the same message, write nothing and keep the form open so that it can be
// completed.
TEST_F(CondutorVeiculoTest, WithoutACarrierTheSaveStopsAtTheRequiredField) {
    // The program's own handler shows what the dataset refuses.
    ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    // The handler is set for the whole program, so it must be removed however the test ends, or
    // later tests would run with it. Being declared before the window, this object is destroyed
    // after it, and the handler stays in place while the window closes.
    struct Volta {
        ~Volta() { ui::Janela::defineTratadorErros({}); }
    } volta;
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtnome"), QStringLiteral("PEDRO"));
    preenche(d, QStringLiteral("edtcpf"), QStringLiteral("11144477735"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Transportadora não Informado. Verifique...")});
    EXPECT_EQ(condutores(), QStringList());
    EXPECT_EQ(d.focado(), QStringLiteral("edttransportadora"));
    // What was typed stays to be completed.
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("PEDRO"));
    // F10 from the empty carrier field stops the same way.
    d.foca(QStringLiteral("edttransportadora"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Transportadora não Informado. Verifique...")});
    EXPECT_EQ(condutores(), QStringList());
    preenche(d, QStringLiteral("edttransportadora"), QStringLiteral("700"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The driver gets code 1, so the two refused saves cost no code.
    EXPECT_EQ(condutores(), QStringList{QStringLiteral("1|PEDRO|111.444.777-35|700")});
}

// Driver 5 is tied to manifest 9 through its row in MOV_IT_MANIFESTO_CONDUTOR, while driver 6 has
// the same carrier but no manifest. What blocks the deletion is therefore the manifest row, not
// the carrier.
TEST_F(CondutorVeiculoTest, ADriverAManifestNamesIsNotDeletedOneNoManifestNamesIs) {
    condutor(5, "MARIA SOUZA", "111.444.777-35", 700);
    condutor(6, "JOSE LIMA", "529.982.247-25", 700);
    executa(
        "INSERT INTO CAD_VEICULO_TRANSPORTADORA (TRANSPORTADORA, CODIGO_INTERNO, TIPO, PLACA) "
        "VALUES (700, 1, 'Caminhão', 'ABC1D23')");
    executa(
        "INSERT INTO MOV_MANIFESTO_DOC_ELETRONICO (EMPRESA, SERIE, NUMERO, STATUS, "
        "TRANSPORTADORA, VEICULO_TRACAO) VALUES (1, 1, 9, 'MDFE Autorizado', 700, 1)");
    executa(
        "INSERT INTO MOV_IT_MANIFESTO_CONDUTOR (EMPRESA, SERIE, NUMERO, SEQ, CONDUTOR) VALUES "
        "(1, 1, 9, 1, 5)");
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtnome"));
    // A "yes" is waiting, yet the only message is the refusal: the manifests are looked at before
    // the user is asked to confirm.
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: Este Condutor é informado em Manifestos "
                                         "Eletrônicos e não pode ser Excluído. Verifique...")});
    EXPECT_EQ(condutores().size(), 2);
    // The refused deletion leaves no history, and rows inserted by SQL during the setup leave none
    // either.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});

    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtnome"));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    // The question is recorded in the same list as the messages. It names the driver, and the
    // queued "yes" lets the deletion go on.
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Condutor|JOSE LIMA ?")});
    EXPECT_EQ(condutores(), QStringList{QStringLiteral("5|MARIA SOUZA|111.444.777-35|700")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão|CAD_CONDUTOR_VEICULO")});
    // A vanished code: the shared warning naming the driver; "Alterar" on a driver gone since.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtnome"));
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral(
            "Atenção Exclusão: Condutor a Excluir não Informado ou Inexistente. Verifique...")});
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtnome"));
    // The window still shows driver 5 while the rows are removed behind it, first the manifest's
    // reference and then the driver. "Alterar" must therefore look in the table again and not rely
    // on what is on screen.
    executa("DELETE FROM MOV_IT_MANIFESTO_CONDUTOR");
    executa("DELETE FROM CAD_CONDUTOR_VEICULO WHERE CADASTRO = 5");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Cadastro do Condutor não Informado ou Inexistente. Verifique...")});
}

// Function keys depend on the field. From the CPF field F7, F8 and F4 act on drivers; from the
// carrier field F4 and F3 act on persons. Codes and names run in the same order here, so the walk
// does not tell which of them it follows.
TEST_F(CondutorVeiculoTest, TheCodeNameAndCpfFieldsWalkAndLookUpTheCarrierFieldItsOwn) {
    condutor(1, "ANA", "111.444.777-35", 710);
    condutor(2, "BRUNO", "529.982.247-25", 700);
    auto j = abre(kTelaCondutor);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtcpf"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("ANA"));
    // F8 and F7 in the CPF field go to the next and the previous driver.
    d.tecla(Qt::Key_F8);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("BRUNO"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("RAPIDO SUL"));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("ANA"));
    {
        // F4 there opens the drivers' lookup; its answer is loaded.
        test::TelaSubstituta consulta(kTelaConsultaCondutor, 2);
        d.foca(QStringLiteral("edtcpf"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("BRUNO"));
    }
    // Clears the loaded driver and his carrier 700, so that the carrier field starts out empty.
    d.clica(QStringLiteral("btnlimpar"));
    {
        // In the carrier field F4 is the carrier lookup, seeded with the carrier's name, and F3
        // the person registration with nothing handed over.
        test::TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 710);
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        // Both globals start with values opposite to those expected below, so the checks prove
        // that F4 turns the customer lookup off and that F3 resets the selected person to 0.
        consulta_clientes = true;
        cliente_selecionado = 700;
        d.foca(QStringLiteral("edttransportadora"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        EXPECT_TRUE(consulta_transportadoras);
        EXPECT_FALSE(consulta_clientes);
        EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")), QStringLiteral("710"));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")), QStringLiteral("ALFA CARGAS"));
        d.foca(QStringLiteral("edttransportadora"));
        d.tecla(Qt::Key_F4);
        // The seed is read on the second F4 because only then does the field hold a carrier, the
        // 710 returned by the first one.
        EXPECT_EQ(pessoas.texto_recebido, QStringLiteral("ALFA CARGAS"));
        d.foca(QStringLiteral("edttransportadora"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(cliente_selecionado, 0);
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The drivers' codes and names run in different orders: by name, ANA, BRUNO, CARLOS, ZECA are
// codes 4, 2, 3, 1. A list sorted by code can thus not pass for one sorted by name.
class ConsultaCondutorTest : public CondutorVeiculoTest {
protected:
    void SetUp() override {
        CondutorVeiculoTest::SetUp();
        // A carrier whose name was never filled.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, TIPO_TRANSPORTADORA) VALUES (730, '2')");
        condutor(1, "ZECA", "111.444.777-35", 710);
        condutor(2, "BRUNO", "529.982.247-25", 700);
        condutor(3, "CARLOS", "123.456.789-09", 730);
        condutor(4, "ANA", "111.222.333-96", 710);
    }
    // Column 1 is the driver's name. The names come in the order the grid shows them, so comparing
    // the lists checks sorting as well as content.
    static QStringList nomes(QWidget* j) {
        auto* m = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model();
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->index(i, 1).data().toString().trimmed();
        }
        return l;
    }
    // The first character typed on the grid opens the search window. The second function then
    // works in that window, typing the rest and confirming with Enter. With an empty resto the
    // search is for the first character alone.
    static void pesquisa(QWidget* j, char primeira, const QString& resto) {
        test::comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira);
            },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
};

TEST_F(ConsultaCondutorTest, DriversByNameByCarrierNameAndByCode) {
    auto j = abre(kTelaConsultaCondutor);
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Condutores de Veículos"));
    auto* m = d.controle<QTableView>(QStringLiteral("dbconsulta"))->model();
    QStringList titulos;
    for (int c = 0; c < 5; ++c) {
        titulos << m->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titulos, (QStringList{"Condutor", "Nome do Condutor", "Cpf", "Transp.",
                                    "Nome da Transportadora"}));
    auto* condutor = d.controle<QCheckBox>(QStringLiteral("cbcondutor"));
    auto* transportadora = d.controle<QCheckBox>(QStringLiteral("cbtransportadora"));
    EXPECT_EQ(condutor->text(), QStringLiteral("Pesquisar pelo Condutor ( F2 )"));
    EXPECT_EQ(transportadora->text(), QStringLiteral("Pesquisar pela Transportadora ( F3 )"));
    EXPECT_TRUE(condutor->isChecked());
    EXPECT_EQ(nomes(j.get()), (QStringList{"ANA", "BRUNO", "CARLOS", "ZECA"}));

    // By name: only the names from the text on.
    pesquisa(j.get(), 'b', QStringLiteral("R"));
    // The search text is "BR", though the b was typed in lower case. It is a starting point in the
    // order and not a filter on the beginning of the name: CARLOS and ZECA come after it and stay,
    // ANA comes before it and goes.
    EXPECT_EQ(nomes(j.get()), (QStringList{"BRUNO", "CARLOS", "ZECA"}));

    // By carrier name (F3): carriers in order, their drivers by name; the carrier without a
    // name is left out.
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(transportadora->isChecked());
    EXPECT_FALSE(condutor->isChecked());
    pesquisa(j.get(), 'a', QString());
    EXPECT_TRUE(transportadora->isChecked());
    // From "A" on, ALFA CARGAS brings ANA and ZECA, then RAPIDO SUL brings BRUNO. CARLOS is
    // missing because his carrier, 730, has no name to compare.
    EXPECT_EQ(nomes(j.get()), (QStringList{"ANA", "ZECA", "BRUNO"}));

    // A digit searches codes; Enter hands the row back.
    d.tecla(Qt::Key_F3);
    // F3 pressed again unticks the box.
    EXPECT_FALSE(transportadora->isChecked());
    pesquisa(j.get(), '3', QString());
    // A search by code leaves both boxes unticked, since the list then follows neither name.
    EXPECT_FALSE(condutor->isChecked());
    // value(0) gives an empty string when the list is empty, so a search that finds nothing fails
    // the check without stopping the program.
    EXPECT_EQ(nomes(j.get()).value(0), QStringLiteral("CARLOS"));
    d.foca(QStringLiteral("dbconsulta"));
    d.tecla(Qt::Key_Return);
    // The chosen code goes back to the caller through the global, and the window closes itself.
    EXPECT_EQ(codigo_retorno, 3);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(test::mensagens(), QStringList());
}

TEST_F(ConsultaCondutorTest, ASeedFindingFewerThanTenListsEveryDriver) {
    // The seed must be set before the window opens, because opening uses it up and leaves it
    // empty. With only four drivers in the table, a seed can never reach ten rows, so the whole
    // list is shown, including ANA and BRUNO, who come before CARLOS.
    texto_retorno = QStringLiteral("CARLOS");
    auto j = abre(kTelaConsultaCondutor);
    EXPECT_EQ(nomes(j.get()), (QStringList{"ANA", "BRUNO", "CARLOS", "ZECA"}));
    EXPECT_EQ(texto_retorno, QString());
}

}  // namespace
}  // namespace zx
