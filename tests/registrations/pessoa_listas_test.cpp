// The person's six lists: written with the person in one transaction under the code it takes,
// refused together, and their row rules.

#include "app/udm.h"
#include "common/geradores.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/ui/janela.h"
#include "registrations/cadastro_teste.h"
#include "registrations/pessoa/listas_pessoa.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QDialog>

namespace zx::pessoa_listas_teste {

using test::Driver;

// The fixture gives the database tests a city, a partner person and the company settings.
// novaPessoaComListas fills a window without saving it, and pais then reads straight from the
// tables, so what a test sees there was really stored and not just held in the window.
class PessoaListasTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        // The city goes in before the person, whose CIDADE is 1. Person 50 is later the partner of
        // a list row and the owner of a card already in use.
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
                "TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (50, 'PARCEIRO', 1, '2', '1', '1', '1', "
                "'1', '2')");
        executa("UPDATE CAD_EMPRESA SET GERA_SPED_FISCAL = '1', CNPJ_CPF_OBRIGATORIO_PESSOA = '1', "
                "UTILIZA_CARTAO_FIDELIDADE = '2'");
        // The settings were changed by direct SQL, so the already loaded company dataset is read
        // again; otherwise the window would work with the old values.
        dm->qryempresa.refresh();
    }
    // A new carrier, customer and agreement partner typed in, one row in each list.
    std::unique_ptr<QDialog> novaPessoaComListas(int cidade_filial) {
        auto j = abre(QStringLiteral("frmcad_pessoa"));
        Driver d(j.get());
        for (const char* p : {"cbtipo_cliente", "cbtipo_transportadora", "cbtipo_convenio"}) {
            d.clica(QLatin1String(p));
        }
        d.digita(QStringLiteral("edtnome"), QStringLiteral("NOVO"));
        d.digita(QStringLiteral("edtendereco"), QStringLiteral("RUA"));
        d.digita(QStringLiteral("edtnumero_endereco"), QStringLiteral("1"));
        d.digita(QStringLiteral("edtbairro"), QStringLiteral("CENTRO"));
        d.digita(QStringLiteral("edtcidade"), QStringLiteral("1"));
        // Moves the focus off edtcidade, so that the last typed field has been left before the
        // lists are filled.
        d.foca(QStringLiteral("edtfone_01"));
        // Appends and posts one row in the named list. The post is direct, not through postaLinha,
        // so these rows have to satisfy the row rules. No row sets its owner's code, because the
        // code is only settled when the person is saved.
        const auto linha = [&](const char* tabela, std::vector<std::pair<const char*, db::Value>> valores) {
            auto* l = pessoa::lista_pessoa(j.get(), tabela);
            l->append();
            for (const auto& [campo, valor] : valores) {
                l->fieldByName(campo).setValue(valor);
            }
            l->post();
        };
        linha("CAD_IT_PESSOA_CARTAO_FIDELIDADE", {{"NUMERO_CARTAO_FIDELIDADE", db::Value(1234)}});
        linha("CAD_IT_PESSOA_PRAZO_TRANSP",
              {{"ESTADO", db::Value(QStringLiteral("PR"))}, {"NOME_ESTADO", db::Value(QStringLiteral("PARANA"))},
               {"PRAZO_ENTREGA", db::Value(3)}});
        linha("CAD_IT_PESSOA_TRANSP_PARCEIRO",
              {{"PARCEIRO", db::Value(50)}, {"IDENTIFICACAO", db::Value(QStringLiteral("ABC"))}});
        linha("CAD_IT_PESSOA_TRANSP_FILIAIS",
              {{"CIDADE", db::Value(cidade_filial)}, {"FILIAL", db::Value(QStringLiteral("LDA"))}});
        linha("CAD_VEICULO_TRANSPORTADORA",
              {{"TIPO", db::Value(QStringLiteral("Reboque"))}, {"PLACA", db::Value(QStringLiteral("ABC-1234"))},
               {"TARA", db::Value(1000)}, {"CAPACIDADE_KG", db::Value(5000.0)}});
        linha("CAD_IT_PESSOA_CANAL_PARCEIRO", {{"NOME", db::Value(QStringLiteral("SITE"))}});
        return j;
    }
    // Gives one entry for each stored list row, a letter for its table and the code of its owner,
    // as in "V|2". Two tables name the owner CLIENTE and TRANSPORTADORA instead of CADASTRO. There
    // is no ORDER BY, so callers compare in the order the SELECTs are written. With no rows in the
    // six tables the result is empty.
    QStringList pais() {
        return linhas(QStringLiteral(
            "SELECT 'C', CLIENTE FROM CAD_IT_PESSOA_CARTAO_FIDELIDADE UNION ALL SELECT 'P', CADASTRO FROM "
            "CAD_IT_PESSOA_PRAZO_TRANSP UNION ALL SELECT 'T', CADASTRO FROM CAD_IT_PESSOA_TRANSP_PARCEIRO UNION ALL "
            "SELECT 'F', CADASTRO FROM CAD_IT_PESSOA_TRANSP_FILIAIS UNION ALL SELECT 'V', TRANSPORTADORA FROM "
            "CAD_VEICULO_TRANSPORTADORA UNION ALL SELECT 'N', CADASTRO FROM CAD_IT_PESSOA_CANAL_PARCEIRO"));
    }
};

TEST_F(PessoaListasTest, EveryListReachesTheTableUnderTheCodeTakenAtTheSave) {
    auto j = novaPessoaComListas(1);
    Driver d(j.get());
    // The window already proposes 1 although person 50 exists, so the proposal is not simply the
    // highest stored code plus one.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // Another workstation takes the code this one shows.
    db::Connection outra;
    // A second connection with the same parameters stands for the other workstation. Its call
    // takes 1, the code on screen, so the save has to move on to 2 and carry the rows of the lists
    // along with it.
    outra.setParams(dm->Firebird.params());
    outra.connect();
    EXPECT_EQ(gera_proximo_codigo(outra, QStringLiteral("CAD_PESSOA")), 1);
    // Reading the messages also discards them, so the next check sees just what the save itself
    // produces.
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_PESSOA WHERE NOME = 'NOVO'")),
              QStringList{QStringLiteral("2")});
    // Had a list kept the code shown while typing, its entry would end in 1, for example "V|1",
    // and its row would hang from a code that NOVO does not have.
    EXPECT_EQ(pais(), (QStringList{QStringLiteral("C|2"), QStringLiteral("P|2"), QStringLiteral("T|2"),
                                   QStringLiteral("F|2"), QStringLiteral("V|2"), QStringLiteral("N|2")}));
    // The save leaves a single history row, for the person; the six list rows add none of their
    // own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("CAD_PESSOA")});
    // Read again, the person brings its lists; "Limpar" empties them.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("2"));
    // Leaving edtcadastro is what makes the window read person 2 and its lists.
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA")->fieldByName("PLACA").asString(),
              QStringLiteral("ABC-1234"));
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA")->isEmpty());
}

TEST_F(PessoaListasTest, AListRowTheDatabaseRefusesRollsBackThePersonAndEveryList) {
    auto j = novaPessoaComListas(4242);  // no such city: the branch's foreign key refuses it
    Driver d(j.get());
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    // Only the number of messages is checked, since the refusal comes from the database and not
    // from a row rule with a fixed text.
    EXPECT_EQ(test::mensagens().size(), 1);
    // The one person left is number 50 from SetUp; NOVO was rolled back.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_PESSOA")), QStringList{QStringLiteral("1")});
    // Five of the six rows were valid, so an empty result shows that they were undone with the bad
    // one, whatever the order in which the lists were written.
    EXPECT_EQ(pais(), QStringList());
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    // Everything typed is still there to correct.
    EXPECT_GT(pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_CANAL_PARCEIRO")->changeCount(), 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("NOVO"));
}

// A post as the grid makes it: a refusal ends it quietly after its message.
void postaLinha(db::ClientDataSet* ds) {
    // The callers read the messages and the dataset state on the very next lines, so the post must
    // have finished when this returns.
    ui::Janela::executa([ds] { ds->post(); });
}

TEST_F(PessoaListasTest, RowsAreCheckedAsTheyArePosted) {
    // Card 777 is stored for person 50 while the list in the window is empty. The refusal can
    // therefore only come from looking in the table, not from comparing the rows on screen.
    executa("INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, INATIVO) "
            "VALUES (50, 1, 777, 'Nao')");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    d.clica(QStringLiteral("cbtipo_cliente"));
    test::mensagens();
    auto* cartoes = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_CARTAO_FIDELIDADE");
    cartoes->append();
    cartoes->fieldByName("NUMERO_CARTAO_FIDELIDADE").setValue(db::Value(777));
    postaLinha(cartoes);
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: O Cartão Fidelidade Nº  777  já se encontra Cadastrado no Cliente ( 50 ) PARCEIRO")});
    EXPECT_TRUE(cartoes->isEmpty());
    cartoes->append();  // a card without number does not stay
    // Messages are not read here, so one raised by this post would turn up in the first vehicle
    // check below and fail it.
    postaLinha(cartoes);
    EXPECT_TRUE(cartoes->isEmpty());

    auto* veiculos = pessoa::lista_pessoa(j.get(), "CAD_VEICULO_TRANSPORTADORA");
    // The same zero capacity is refused for "Reboque" and accepted for "Tração". An empty mensagem
    // means that the row must post without a word.
    const struct {
        const char* tipo;
        double capacidade;
        QString mensagem;
    } casos[] = {
        {"Reboque", 0, QStringLiteral("Atenção: Capacidade em Quilogramas não Informada ou Inválida. Verifique...")},
        {"Tração", 0, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        veiculos->append();
        veiculos->fieldByName("TIPO").setValue(db::Value(QString::fromUtf8(c.tipo)));
        veiculos->fieldByName("PLACA").setValue(db::Value(QStringLiteral("AAA-0001")));
        veiculos->fieldByName("TARA").setValue(db::Value(900));
        veiculos->fieldByName("CAPACIDADE_KG").setValue(db::Value(c.capacidade));
        postaLinha(veiculos);
        EXPECT_EQ(test::mensagens(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        // After a refusal this discards the row still being typed. After an accepted post nothing
        // is being typed and the row stays.
        veiculos->cancel();
    }
    // The refused "Reboque" was cancelled, leaving 0 rows, and the "Tração" row was posted, making
    // 1.
    EXPECT_EQ(veiculos->recordCount(), 1);

    auto* prazos = pessoa::lista_pessoa(j.get(), "CAD_IT_PESSOA_PRAZO_TRANSP");
    // Posts the same state twice. Messages are read once after the loop, so finding exactly one
    // shows that the first row passed silently and the second was refused.
    for (int i = 0; i < 2; ++i) {
        prazos->append();
        prazos->fieldByName("ESTADO").setValue(db::Value(QStringLiteral("SP")));
        prazos->fieldByName("NOME_ESTADO").setValue(db::Value(QStringLiteral("SAO PAULO")));
        prazos->fieldByName("PRAZO_ENTREGA").setValue(db::Value(2));
        postaLinha(prazos);
    }
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O estado de SAO PAULO já tem um prazo de entrega cadastrado.")});
    EXPECT_EQ(prazos->recordCount(), 1);
    test::messages().answers.push_back(true);
}

// Each list's own refusals: the message, and whether the refused row stays to be corrected
// (a repeated partner or city is dropped).
TEST_F(PessoaListasTest, EachListRefusesItsIncompleteOrRepeatedRows) {
    // City 2 is used by the branch rows in the table of cases.
    executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (2, 'MARINGA', 'PR', 1058)");
    auto j = abre(QStringLiteral("frmcad_pessoa"));
    Driver d(j.get());
    for (const char* p : {"cbtipo_cliente", "cbtipo_transportadora", "cbtipo_convenio"}) {
        d.clica(QLatin1String(p));
    }
    test::mensagens();
    using Valores = std::vector<std::pair<const char*, db::Value>>;
    // The refusal of a repeated row quotes the name held in the row, so NOME_PARCEIRO is filled by
    // hand here, as NOME_CIDADE is below.
    const Valores parceiro{{"PARCEIRO", db::Value(50)}, {"NOME_PARCEIRO", db::Value(QStringLiteral("PARCEIRO"))},
                           {"IDENTIFICACAO", db::Value(QStringLiteral("ABC"))}};
    const Valores filial{{"CIDADE", db::Value(2)}, {"NOME_CIDADE", db::Value(QStringLiteral("MARINGA"))},
                         {"FILIAL", db::Value(QStringLiteral("MGA"))}};
    // The vehicle cases also fix the order of the checks: with only a plate, the message is about
    // the tare, and the type is reported once the tare is there. Card 66 posts quietly the first
    // time without INATIVO being set, while an explicitly emptied INATIVO is refused, so a new row
    // gets a value by itself. Its repetition is found inside the list, under code 1 and with no
    // name typed yet.
    const struct {
        const char* tabela;
        Valores anterior;  // a row already in the list
        Valores valores;
        const char* mensagem;
        bool fica;  // the refused row stays being typed; otherwise it is dropped
    } casos[] = {
        {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", {},
         {{"NUMERO_CARTAO_FIDELIDADE", db::Value(55)}, {"INATIVO", db::Value(QString())}},
         "Campo Inativo do Cartão Fidelidade não Informado. Verifique...", true},
        {"CAD_IT_PESSOA_CARTAO_FIDELIDADE", {{"NUMERO_CARTAO_FIDELIDADE", db::Value(66)}},
         {{"NUMERO_CARTAO_FIDELIDADE", db::Value(66)}},
         "O Cartão Fidelidade Nº  66  já se encontra Cadastrado no Cliente ( 1 ) ", false},
        {"CAD_VEICULO_TRANSPORTADORA", {},
         {{"TIPO", db::Value(QStringLiteral("Reboque"))}, {"TARA", db::Value(900)}},
         "Placa não Informada ou Inválida. Verifique...", true},
        {"CAD_VEICULO_TRANSPORTADORA", {},
         {{"TIPO", db::Value(QStringLiteral("Reboque"))}, {"PLACA", db::Value(QStringLiteral("AAA-0001"))}},
         "Tara não Informada ou Inválida. Verifique...", true},
        // A plate typed without a type is a vehicle being typed: told, not dropped.
        {"CAD_VEICULO_TRANSPORTADORA", {}, {{"PLACA", db::Value(QStringLiteral("AAA-0001"))}},
         "Tara não Informada ou Inválida. Verifique...", true},
        {"CAD_VEICULO_TRANSPORTADORA", {}, {{"PLACA", db::Value(QStringLiteral("AAA-0001"))}, {"TARA", db::Value(900)}},
         "Tipo não Informado ou Inválido. Verifique...", true},
        {"CAD_IT_PESSOA_PRAZO_TRANSP", {},
         {{"ESTADO", db::Value(QStringLiteral("SP"))}, {"NOME_ESTADO", db::Value(QStringLiteral("SAO PAULO"))},
          {"PRAZO_ENTREGA", db::Value(0)}},
         "Prazo de entrega inválido! Verifique...", true},
        {"CAD_IT_PESSOA_TRANSP_PARCEIRO", {}, {{"PARCEIRO", db::Value(50)}}, "Identificação inválida! Verifique...", true},
        {"CAD_IT_PESSOA_TRANSP_PARCEIRO", parceiro, parceiro,
         "Já existe uma identificação cadastrada para o parceiro PARCEIRO.", false},
        {"CAD_IT_PESSOA_TRANSP_FILIAIS", {}, {{"CIDADE", db::Value(2)}}, "Sigla da filial inválida! Verifique...", true},
        {"CAD_IT_PESSOA_TRANSP_FILIAIS", filial, filial, "Já existe uma filial cadastrada para a cidade MARINGA.", false},
        {"CAD_IT_PESSOA_CANAL_PARCEIRO", {}, {{"NOME", db::Value(QStringLiteral(" "))}},
         "Nome não informado ou inválido. Verifique...", true},
    };
    for (const auto& c : casos) {
        // Several cases share a table, so the message is added to tell which one failed.
        SCOPED_TRACE(std::string(c.tabela) + " " + c.mensagem);
        auto* l = pessoa::lista_pessoa(j.get(), c.tabela);
        // All cases use the same window, so rows left by an earlier one would spoil the count at
        // the end or cause a false repetition.
        while (!l->isEmpty()) {
            l->first();
            l->deleteRecord();
        }
        const auto linha = [&](const Valores& valores) {
            l->append();
            for (const auto& [campo, valor] : valores) {
                l->fieldByName(campo).setValue(valor);
            }
            postaLinha(l);
        };
        if (!c.anterior.empty()) {
            linha(c.anterior);
            // The earlier row has to be accepted. Reading the messages here also keeps anything it
            // raised out of the check on the refused row.
            EXPECT_EQ(test::mensagens(), QStringList());
        }
        linha(c.valores);
        EXPECT_EQ(test::mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        // A row that stays leaves the list in Insert, ready for correction; a dropped one takes
        // the list out of that state.
        EXPECT_EQ(l->state() == db::ClientDataSet::State::Insert, c.fica);
        if (c.fica) {
            l->cancel();
        }
        // For the repeated city 2, the first row posts and makes 1, and the second is dropped, so
        // 1 remains. Without an earlier row, cancelling brings the list back to 0.
        EXPECT_EQ(l->recordCount(), c.anterior.empty() ? 0 : 1);
    }
}

// Uses no fixture, because these functions take text and return a result without a window or a
// database.
TEST(PessoaListasDigitacao, TypedValuesBecomeWhatTheListsStore) {
    EXPECT_EQ(pessoa::inativo_cartao(QStringLiteral("s")), QStringLiteral("Sim"));
    EXPECT_EQ(pessoa::inativo_cartao(QStringLiteral("sim")), QStringLiteral("Sim"));
    // Text that is not recognised becomes "Nao" rather than being refused.
    EXPECT_EQ(pessoa::inativo_cartao(QStringLiteral("x")), QStringLiteral("Nao"));
    // Here atual is the type the row already has. Unrecognised text keeps it, so "x" over
    // "Reboque" stays "Reboque", while "r" replaces "Tração". Both "c" and "T" give "Tração", in
    // either case of letter.
    const struct {
        const char* digitado;
        const char* atual;
        const char* tipo;
    } tipos[] = {{"c", "", "Tração"}, {"T", "", "Tração"}, {"r", "Tração", "Reboque"}, {"x", "Reboque", "Reboque"},
                 {"Reboque", "", "Reboque"}};
    for (const auto& c : tipos) {
        EXPECT_EQ(pessoa::tipo_veiculo(QString::fromUtf8(c.digitado), QString::fromUtf8(c.atual)),
                  QString::fromUtf8(c.tipo))
            << c.digitado;
    }
    // Letters become capitals and a hyphen goes in after the third character; a plate typed with
    // its hyphen does not get a second one.
    EXPECT_EQ(pessoa::placa_veiculo(QStringLiteral("abc1d23")), QStringLiteral("ABC-1D23"));
    EXPECT_EQ(pessoa::placa_veiculo(QStringLiteral("abc-1234")), QStringLiteral("ABC-1234"));
    // "EX" is accepted although it is not the code of a Brazilian state, so the check is wider
    // than the list of states.
    EXPECT_TRUE(pessoa::estado_placa_valido(QStringLiteral("EX")));
    EXPECT_FALSE(pessoa::estado_placa_valido(QStringLiteral("XY")));
}

}  // namespace zx::pessoa_listas_teste
