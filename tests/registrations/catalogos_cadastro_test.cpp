// The registration family over its plain members, on a fresh installation.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/cadastro.h"
#include "forms/estado_consulta.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/registro_cadastros.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

namespace zx {
namespace {

using test::Driver;

class CadastroTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        static bool registrado = false;
        if (!registrado) {
            registra_telas_cadastros();
            registrado = true;
        }
    }
    std::unique_ptr<QDialog> abre(const QString& tela) {
        auto j = criaTela(tela);
        EXPECT_NE(j, nullptr) << tela.toStdString();
        return j;
    }
};

TEST_F(CadastroTest, EveryMemberQueryOpensOnAFreshInstallation) {
    for (const auto& m : catalogos::membros()) {
        SCOPED_TRACE(m.consulta.tela.toStdString());
        if (!m.cadastro.tela.isEmpty()) {
            auto j = abre(m.cadastro.tela);
            Driver d(j.get());
            EXPECT_EQ(test::mensagens(), QStringList());
            EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
            EXPECT_EQ(d.texto(QStringLiteral("cbinativo")), QStringLiteral("1"));
            j->reject();
        }
        auto c = abre(m.consulta.tela);
        Driver dc(c.get());
        EXPECT_EQ(test::mensagens(), QStringList());
        c->reject();
    }
}

TEST_F(CadastroTest, ANewRowShowsTheNextCodeAndASaveWritesItWithOneAuditRow) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("comércio"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("COMÉRCIO"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, INATIVO FROM CAD_RAMO_ATIVIDADE")),
              QStringList{QStringLiteral("1|COMÉRCIO|1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_RAMO_ATIVIDADE")});
    // The next new row follows.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
}

TEST_F(CadastroTest, ABlankDescriptionIsRefusedWithTheMessageAndNothingWritten) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("   "));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção Exclusão: Descrição do Ramo de Atividade não informado. Preencha o "
                                         "campo para poder salvar o registro...")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
}

TEST_F(CadastroTest, AnotherWorkstationsInsertMakesTheGeneratorsValueStored) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    linhas(QStringLiteral("SELECT GEN_ID(CAD_RAMO_ATIVIDADE, 1) FROM RDB$DATABASE"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("INDUSTRIA"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("2")});
}

TEST_F(CadastroTest, WithoutTheConsultRightTheWindowClosesWithTheMessage) {
    direitos(QStringLiteral("frmcad_ramo_atividade"), false, false, false);
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->isVisible());
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("Atenção: Usuário ADMINISTRADOR não tem Permissão para Consultar a Tela "
                                               "Cadastro do Ramo de Atividade")))
        << m[0].toStdString();
}

TEST_F(CadastroTest, DeleteLeavesOneExclusionAuditRow) {
    executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO, INATIVO) VALUES (7, 'TRANSPORTE', '1')");
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("7"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("TRANSPORTE"));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Ramo de Atividade|TRANSPORTE ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Exclusão")});
}

TEST_F(CadastroTest, EscDiscardsWithoutAsking) {
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("NADA"));
    d.tecla(Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_RAMO_ATIVIDADE")), QStringList{QStringLiteral("0")});
}

}  // namespace
}  // namespace zx
