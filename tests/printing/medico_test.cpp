// The doctors' registration: opened from the menu it starts with its lookup, a new doctor
// takes the generator's value only at the save, and one a prescription names cannot go.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "printing/telas_impressao.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QTableView>

namespace zx::printing {
namespace {

using test::Driver;

class MedicoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        test::JanelaTest::SetUp();
        registra_telas_impressao();
    }
};

TEST_F(MedicoTest, OpensOnItsLookupAndLeavingItWithoutAChoiceClosesTheWindow) {
    executa("INSERT INTO CAD_MEDICO (CADASTRO, NOME, CRM, INATIVO) VALUES (3, 'DR JOSE', '1234', '1')");
    const struct {
        const char* botao;
        bool aberta;
        const char* nome;
    } casos[] = {{"btnSair", false, ""}, {"btnnovo", true, ""}, {"btnselecionar", true, "DR JOSE"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        mostra_botao_novo_consulta = true;
        auto j = criaTela(QStringLiteral("frmcad_medico"));
        ASSERT_NE(j, nullptr);
        const QStringList vistas = test::comJanelas([&] { j->show(); },
                                                    {[&](Driver& l) {
                                                        EXPECT_EQ(l.janela()->windowTitle(), QStringLiteral("Consulta dos Médicos"));
                                                        l.clica(QString::fromLatin1(c.botao));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_medico")});
        EXPECT_EQ(j->isVisible(), c.aberta);
        if (c.aberta) {
            EXPECT_EQ(Driver(j.get()).texto(QStringLiteral("edtnome")), QString::fromLatin1(c.nome));
        }
    }
}

TEST_F(MedicoTest, ANewDoctorTakesTheGeneratorsValueAtTheSave) {
    auto j = criaTela(QStringLiteral("frmcad_medico"));
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
    // Another workstation saves a doctor meanwhile.
    executa("INSERT INTO CAD_MEDICO (CADASTRO, NOME, INATIVO) VALUES (GEN_ID(CAD_MEDICO, 1), 'DRA ANA', '1')");
    d.digita(QStringLiteral("edtnome"), QStringLiteral("dr carlos"));
    d.digita(QStringLiteral("edtcrm"), QStringLiteral("sc 998"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, NOME, CRM, AREA_ATUACAO, INATIVO FROM CAD_MEDICO ORDER BY CADASTRO")),
              (QStringList{"1|DRA ANA|<null>|<null>|1", "2|DR CARLOS|SC 998|<null>|1"}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_MEDICO")});

    // "Inativo" ticked keeps the doctor as "2"; the lookup lists it, in red, only with F12.
    d.digita(QStringLiteral("edtnome"), QStringLiteral("dr antigo"));
    d.controle<QCheckBox>(QStringLiteral("cbinativo"))->click();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME, INATIVO FROM CAD_MEDICO WHERE CADASTRO = 3")), QStringList{"DR ANTIGO|2"});
    j->reject();
    texto_retorno.clear();
    codigo_retorno = 0;
    auto c = criaTela(QStringLiteral("frmcons_medico"));
    c->show();
    QCoreApplication::processEvents();
    auto* g = c->findChild<QTableView*>(QStringLiteral("dbconsulta"));
    const auto nomes = [g] {
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            l << g->model()->index(r, 1).data().toString();
        }
        return l;
    };
    EXPECT_EQ(nomes(), (QStringList{"DR CARLOS", "DRA ANA"}));
    Driver(c.get()).tecla(Qt::Key_F12);
    ASSERT_EQ(nomes(), (QStringList{"DR ANTIGO", "DR CARLOS", "DRA ANA"}));
    EXPECT_EQ(g->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(g->model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

TEST_F(MedicoTest, ADoctorOfAPrescriptionIsNotDeletedAndTheRefusalIsShown) {
    executa("INSERT INTO CAD_MEDICO (CADASTRO, NOME, INATIVO) VALUES (5, 'DR PEDRO', '1')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (40, 'CLIENTE OTICA')");
    executa("INSERT INTO MOV_RECEITA_MEDICA (EMPRESA, NUMERO, CLIENTE, MEDICO, EMISSAO) VALUES (1, 1, 40, 5, CURRENT_DATE)");
    auto j = criaTela(QStringLiteral("frmcad_medico"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("DR PEDRO"));
    test::messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    ASSERT_EQ(m.size(), 2) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m[0], QStringLiteral("Exclusão: Desejas Realmente Excluir o Médico|DR PEDRO ?"));
    EXPECT_EQ(m[1], QStringLiteral("Atenção: Não foi Possível Excluir o Registro de Médico (CADASTRO = 5): "
                                    "Existem Registros de Receita Médica Vinculados a ele. Verifique..."));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NOME FROM CAD_MEDICO")), QStringList{"DR PEDRO"});
    j->reject();
}

}  // namespace
}  // namespace zx::printing
