// The customer service log: numbering over the table, the user's login, entries without an
// order, two workstations, and the checks before a save.

#include "app/udm.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>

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

}  // namespace zx::pessoa_atendimento_teste
