// The customer service log: numbering over the table, the user's login, entries without an
// order, two workstations, and the checks before a save.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <thread>

namespace zx::pessoa_atendimento_teste {

using test::Driver;

class AtendimentoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        CadastroTest::SetUp();
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, PAIS) VALUES (1, 'LONDRINA', 'PR', 1058)");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, CIDADE, TIPO_CLIENTE, TIPO_FORNECEDOR, TIPO_VENDEDOR, "
                "TIPO_FUNCIONARIO, TIPO_TRANSPORTADORA, TIPO_CONVENIO) VALUES (5, 'CLIENTE SAC', 1, '2', '1', '1', "
                "'1', '1', '1')");
        cliente_selecionado = 5;
    }
    void TearDown() override {
        cliente_selecionado = 0;
        CadastroTest::TearDown();
    }
    static void preenche(Driver& d, const char* descricao) {
        d.digita(QStringLiteral("edtnome_contato"), QStringLiteral("JOAO"));
        d.foca(QStringLiteral("edtemissao"));  // today, as the box is entered
        d.digita(QStringLiteral("edtdescricao"), QLatin1String(descricao));
        d.foca(QStringLiteral("edtpedido"));
    }
};

TEST_F(AtendimentoTest, TheFirstEntryIsNumberOneAndCarriesTheLoginAndNoOrder) {
    auto j = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver d(j.get());
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Serviço de Atendimento ao Cliente"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CLIENTE SAC"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtnome_contato"));
    preenche(d, "LIGAR AMANHA");
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, CLIENTE, NOME_CONTATO, DESCRICAO, LOGIN_USUARIO, "
                                    "COALESCE(PEDIDO, -1), EMISSAO = CURRENT_DATE FROM MOV_SERVICO_ATENDIMENTO_CLIENTE")),
              QStringList{QStringLiteral("1|5|JOAO|LIGAR AMANHA|ADMINISTRADOR (01)|-1|true")});
    // A fresh entry follows, and the list shows the entries without an order.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbgatendimentos"))->model()->rowCount(), 1);
}

// F10 saves from any box, as "Gravar" does.
TEST_F(AtendimentoTest, F10SavesTheEntry) {
    auto j = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver d(j.get());
    preenche(d, "PELO TECLADO");
    d.foca(QStringLiteral("edtdescricao"));
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE")),
              QStringList{QStringLiteral("1|PELO TECLADO")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
}

TEST_F(AtendimentoTest, TwoWorkstationsStartingTogetherStoreDifferentNumbers) {
    auto a = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver da(a.get());
    auto b = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver db(b.get());
    EXPECT_EQ(da.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(db.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    preenche(da, "PRIMEIRO");
    da.clica(QStringLiteral("btngravar"));
    preenche(db, "SEGUNDO");
    db.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|PRIMEIRO"), QStringLiteral("2|SEGUNDO")}));
}

// Another workstation (its own attachment) is storing number 1 while this one saves: the save
// waits for it and stores the next number, with nothing told.
TEST_F(AtendimentoTest, AnotherAttachmentStoringTheSameNumberMakesTheSaveTakeTheNext) {
    auto a = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver da(a.get());
    preenche(da, "ESTA ESTACAO");
    db::Connection outra(dm->Firebird.params());
    outra.connect();
    outra.defaultTransaction().start();
    {
        db::Statement st(outra,
                         "INSERT INTO MOV_SERVICO_ATENDIMENTO_CLIENTE (NUMERO, CLIENTE, EMISSAO, DESCRICAO, LOGIN_USUARIO) "
                         "VALUES (1, 5, CURRENT_DATE, 'OUTRA ESTACAO', 'OUTRO (01)')",
                         &outra.defaultTransaction());
        st.execute();
    }
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra.defaultTransaction().commit();
    });
    da.clica(QStringLiteral("btngravar"));
    confirma.join();
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|OUTRA ESTACAO"), QStringLiteral("2|ESTA ESTACAO")}));
}

TEST_F(AtendimentoTest, ABlankDescriptionOrNoCustomerSavesNothing) {
    {
        auto j = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
        Driver d(j.get());
        preenche(d, "   ");
        test::mensagens();
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção Exclusão: Descrição do S.A.C. não informado. Preencha o campo "
                                             "para poder salvar o registro...")});
        EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    }
    cliente_selecionado = 0;
    {
        auto j = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
        Driver d(j.get());
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral("Atenção: Cliente não Informado ou Inexistente. Verifique...")});
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_SERVICO_ATENDIMENTO_CLIENTE")),
              QStringList{QStringLiteral("0")});
}

// Walking the entries without an order: the buttons and F7/F8, a number typed in "Cadastro",
// a double click on the list; an entry opened so is changed in place.
TEST_F(AtendimentoTest, EntriesAreWalkedOpenedByNumberOrFromTheListAndChangedInPlace) {
    for (const char* linha : {"(1, 5, 'PRIMEIRA')", "(3, 5, 'TERCEIRA')", "(7, 5, 'SETIMA')"}) {
        executa(std::string("INSERT INTO MOV_SERVICO_ATENDIMENTO_CLIENTE (NUMERO, CLIENTE, DESCRICAO, EMISSAO, "
                            "LOGIN_USUARIO) VALUES ") +
                std::string(linha).insert(std::string(linha).size() - 1, ", CURRENT_DATE, 'OUTRO (02)'"));
    }
    auto j = abre(QStringLiteral("frmmov_servico_atendimento_cliente"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    const struct {
        const char* passo;  // a button, or a key in the contact box
        const char* descricao;
    } passos[] = {
        {"btnAnterior", "SETIMA"}, {"btnAnterior", "TERCEIRA"}, {"F7", "PRIMEIRA"},
        {"btnAnterior", "PRIMEIRA"},  // none before the first: unchanged
        {"F8", "TERCEIRA"},        {"btnProximo", "SETIMA"},   {"btnProximo", "SETIMA"},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        if (std::string(p.passo).front() == 'F') {
            d.foca(QStringLiteral("edtnome_contato"));
            d.tecla(std::string(p.passo) == "F7" ? Qt::Key_F7 : Qt::Key_F8);
        } else {
            d.clica(QLatin1String(p.passo));
        }
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QLatin1String(p.descricao));
    }
    // F2 opens the product lookup; the window's caption comes back.
    {
        test::TelaSubstituta produtos(QStringLiteral("frmcons_produto_individual"));
        titulo_tela_atual.clear();
        d.tecla(Qt::Key_F2);
        EXPECT_EQ(produtos.aberturas, 1);
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    // F7 from a box that names no entry does nothing.
    d.foca(QStringLiteral("edtemissao"));
    d.tecla(Qt::Key_F7);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("SETIMA"));

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtnome_contato"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TERCEIRA"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("TERCEIRA REVISTA"));
    d.foca(QStringLiteral("edtpedido"));
    test::mensagens();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Changed in place, with the login of its last save; a fresh entry follows.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, DESCRICAO, LOGIN_USUARIO FROM MOV_SERVICO_ATENDIMENTO_CLIENTE "
                                    "ORDER BY NUMERO")),
              (QStringList{QStringLiteral("1|PRIMEIRA|OUTRO (02)"), QStringLiteral("3|TERCEIRA REVISTA|ADMINISTRADOR (01)"),
                           QStringLiteral("7|SETIMA|OUTRO (02)")}));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));

    // A double click on the list's first row opens it.
    auto* lista = d.controle<QTableView>(QStringLiteral("dbgatendimentos"));
    ASSERT_EQ(lista->model()->rowCount(), 3);
    const QModelIndex primeira = lista->model()->index(0, 0);
    const QString numero = lista->model()->data(primeira).toString();
    const QPoint ponto = lista->visualRect(primeira).center();
    QTest::mousePress(lista->viewport(), Qt::LeftButton, {}, ponto);  // a double click follows a press
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), numero);
    // A number without an entry leaves the entry empty.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtnome_contato"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
}

// The log checks the user's rights once, when first shown, and only a user who may save gets
// "Gravar".
TEST_F(AtendimentoTest, RightsCheckedOnFirstShowOnlyAndGravarFollowsTheRightToSave) {
    const QString tela = QStringLiteral("frmmov_servico_atendimento_cliente");
    confereDireitosAoMostrar(tela, [&] { return abre(tela); });
    confereGravarSegueDireito(tela, [&] { return abre(tela); });
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace zx::pessoa_atendimento_teste
