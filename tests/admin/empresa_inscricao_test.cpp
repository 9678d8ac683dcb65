// The company window's pages and its grid of state registrations: typed states and
// legislations read from their tables, the rows saved with the company, Delete's question,
// the keys that move between the pages and the lookups of the grid's columns.

#include "admin/empresa_teste.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

constexpr const char* kDescricaoLonga =
    "PROTOCOLO ICMS 41/2008 SUBSTITUICAO TRIBUTARIA DE AUTOPECAS ENTRE OS ESTADOS";

class InscricaoEmpresaTest : public test::EmpresaTest {
protected:
    void SetUp() override {
        test::EmpresaTest::SetUp();
        for (const char* uf : {"'SP', 'SAO PAULO'", "'MG', 'MINAS GERAIS'"}) {
            executa(
                std::string("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO) "
                            "VALUES (") +
                uf + ") MATCHING (ESTADO)");
        }
        executa(std::string("INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
                            "TIPO_LANCAMENTO) VALUES (1, 7, '") +
                kDescricaoLonga + "', '1', 'Venda')");
        preparaEmpresa();
    }
    forms::JanelaCadastroItens* janela() {
        return static_cast<forms::JanelaCadastroItens*>(j_.get());
    }
    QTableView* grade() { return janela()->tabela(); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    QTabWidget* paginas() { return j_->findChild<QTabWidget*>(QStringLiteral("pgempresa")); }
    // Company 1 on screen, open for change when `alterar`.
    Driver abreEmpresa1(bool alterar) {
        j_ = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
        Driver d(j_.get());
        d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
        d.foca(QStringLiteral("edtnome"));
        if (alterar) {
            d.clica(QStringLiteral("btnalterar"));
        }
        return d;
    }
    void entraGrade(Driver& d) {
        paginas()->setCurrentIndex(1);
        d.foca(QStringLiteral("dbit_empresa_inscricao"));
    }
    void celula(const char* campo, const QString& texto) {
        const int linha = modelo().linhaAtual();
        ASSERT_TRUE(modelo().setData(modelo().index(linha, modelo().colunaDoCampo(campo)), texto,
                                     Qt::EditRole));
    }
    QString valor(const char* campo) { return janela()->itens().fieldByName(campo).asString(); }
    void enter() { QTest::keyClick(grade(), Qt::Key_Return); }
    QStringList inscricoes() {
        return linhas(
            QStringLiteral("SELECT EMPRESA, ESTADO, INSCRICAO_ESTADUAL, LEGISLACAO FROM "
                           "CAD_IT_EMPRESA_INSCRICAO ORDER BY EMPRESA, ESTADO"));
    }
    std::unique_ptr<QDialog> j_;
};

TEST_F(InscricaoEmpresaTest,
       TypedStatesAndLegislationsAreReadFromTheirTablesAndSavedWithTheCompany) {
    Driver d = abreEmpresa1(false);
    // While the company is not open for change the grid takes no row.
    entraGrade(d);
    EXPECT_EQ(modelo().rowCount(), 0);

    d.clica(QStringLiteral("btnalterar"));
    entraGrade(d);
    ASSERT_EQ(janela()->itens().state(), db::ClientDataSet::State::Insert);
    celula("ESTADO", QStringLiteral("zz"));  // no such state: both cleared
    EXPECT_EQ(valor("ESTADO"), QString());
    EXPECT_EQ(valor("NOME_ESTADO"), QString());
    celula("ESTADO", QStringLiteral("sp"));
    EXPECT_EQ(valor("ESTADO"), QStringLiteral("SP"));
    EXPECT_EQ(valor("NOME_ESTADO"), QStringLiteral("SAO PAULO"));
    enter();  // the state's name is passed over
    EXPECT_EQ(grade()->currentIndex().column(), modelo().colunaDoCampo("INSCRICAO_ESTADUAL"));
    celula("INSCRICAO_ESTADUAL", QStringLiteral("123456"));
    enter();
    celula("LEGISLACAO", QStringLiteral("8"));  // not the company's legislation
    EXPECT_EQ(valor("LEGISLACAO"), QString());
    celula("LEGISLACAO", QStringLiteral("7"));
    EXPECT_EQ(valor("DESCRICAO_LEGISLACAO_STRING"), QString::fromLatin1(kDescricaoLonga).left(50));
    enter();  // past the legislation's name: a new row
    EXPECT_EQ(modelo().rowCount(), 2);
    EXPECT_EQ(grade()->currentIndex().column(), 0);
    celula("ESTADO", QStringLiteral("mg"));
    for (int i = 0; i < 3; ++i) {
        enter();  // through the row, which posts it
    }
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(inscricoes(),
              (QStringList{QStringLiteral("1|MG|<null>|<null>"), QStringLiteral("1|SP|123456|7")}));

    // Read back with the names of the state and of the legislation.
    abreEmpresa1(false);
    EXPECT_EQ(test::linhasDaGrade(j_.get(), QStringLiteral("dbit_empresa_inscricao")),
              (QStringList{QStringLiteral("MG|MINAS GERAIS|||"),
                           QStringLiteral("SP|SAO PAULO|123456|7|") +
                               QString::fromLatin1(kDescricaoLonga).left(50)}));
}

TEST_F(InscricaoEmpresaTest, DeleteAsksForTheStateAndTheRowGoesAtGravar) {
    executa(
        "INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO, INSCRICAO_ESTADUAL) VALUES (1, "
        "'SP', '1')");
    executa(
        "INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO, INSCRICAO_ESTADUAL) VALUES (1, "
        "'MG', '2')");
    Driver d = abreEmpresa1(false);
    // Not open for change: Delete asks nothing.
    entraGrade(d);
    grade()->setCurrentIndex(modelo().index(0, 0));
    QTest::keyClick(grade(), Qt::Key_Delete);
    EXPECT_EQ(test::mensagens(), QStringList());

    d.clica(QStringLiteral("btnalterar"));
    entraGrade(d);
    const struct {
        bool sim;
        int restantes;
    } respostas[] = {{false, 2}, {true, 1}};
    for (const auto& r : respostas) {
        grade()->setCurrentIndex(modelo().index(0, 0));
        test::messages().answers = {r.sim};
        QTest::keyClick(grade(), Qt::Key_Delete);
        EXPECT_EQ(test::mensagens(),
                  QStringList{QStringLiteral(
                      "Confirmação: Desejas Realmente Excluir MG das Inscrições Estaduais "
                      "da Empresa ?")});
        EXPECT_EQ(modelo().rowCount(), r.restantes + 1);  // and a new row for typing
    }
    // The table changes only at "Gravar".
    EXPECT_EQ(inscricoes().size(), 2);
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(inscricoes(), QStringList{QStringLiteral("1|SP|1|<null>")});
}

TEST_F(InscricaoEmpresaTest, ANewCompanysRegistrationsCarryTheCodeItFinallyTakes) {
    j_ = abreTelaAdmin(QStringLiteral("frmcad_empresa"));
    Driver d(j_.get());
    const int mostrado = d.texto(QStringLiteral("edtcadastro")).toInt();
    preencheNovaEmpresa(d, QStringLiteral("filial"));
    entraGrade(d);
    celula("ESTADO", QStringLiteral("SP"));
    for (int i = 0; i < 3; ++i) {
        enter();
    }
    linhas(QStringLiteral("SELECT GEN_ID(CAD_EMPRESA, 1) FROM RDB$DATABASE"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(inscricoes(), QStringList{QStringLiteral("%1|SP|<null>|<null>").arg(mostrado + 1)});
}

TEST_F(InscricaoEmpresaTest, EnterLeadsThroughThePagesAndTheGridsKeysWorkOnTheirColumns) {
    Driver d = abreEmpresa1(true);
    EXPECT_EQ(paginas()->currentIndex(), 0);  // the accountant's page first
    paginas()->setCurrentIndex(2);
    d.foca(QStringLiteral("edthome_page"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(paginas()->currentIndex(), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("edtnome_contabilista"));
    d.foca(QStringLiteral("edtregistro_conselho"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(paginas()->currentIndex(), 1);
    EXPECT_EQ(d.focado(), QStringLiteral("dbit_empresa_inscricao"));
    ASSERT_EQ(janela()->itens().state(), db::ClientDataSet::State::Insert);

    // F4 on "Estado": a state of one or two letters fills the row; a longer text is the search
    // text a cancelled lookup left, and changes nothing.
    const struct {
        QString resposta, estado;
    } casos[] = {{QStringLiteral("MINAS"), QString()},
                 {QStringLiteral("mg"), QStringLiteral("MG")}};
    for (const auto& c : casos) {
        test::TelaSubstituta estados(QStringLiteral("frmcons_aliquota_icms_estado"), 0, c.resposta);
        QTest::keyClick(grade(), Qt::Key_F4);
        EXPECT_EQ(estados.aberturas, 1);
        EXPECT_EQ(valor("ESTADO"), c.estado);
    }
    EXPECT_EQ(valor("NOME_ESTADO"), QStringLiteral("MINAS GERAIS"));
    // F4 and F3 on "Legislação"; Left there goes back to "Estado".
    janela()->grade().vaiParaColuna(modelo().colunaDoCampo("LEGISLACAO"));
    {
        test::TelaSubstituta legislacoes(QStringLiteral("frmcons_legislacao"), 7);
        QTest::keyClick(grade(), Qt::Key_F4);
        EXPECT_EQ(legislacoes.aberturas, 1);
        EXPECT_EQ(valor("LEGISLACAO"), QStringLiteral("7"));
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_legislacao"));
        QTest::keyClick(grade(), Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    // The rights are read again after the child window: the row is still open for change.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    QTest::keyClick(grade(), Qt::Key_Left);
    EXPECT_EQ(grade()->currentIndex().column(), 0);
    {
        test::TelaSubstituta cadastro(QStringLiteral("frmcad_aliquota_icms_estado"));
        QTest::keyClick(grade(), Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    // Enter through the row; on the empty row at the end it leaves the grid for "Inativo".
    enter();
    enter();
    enter();
    EXPECT_EQ(modelo().rowCount(), 2);
    enter();
    // (the child windows left this one inactive: its own focus is what Enter set)
    EXPECT_EQ(j_->focusWidget()->objectName(), QStringLiteral("cbinativo"));
    EXPECT_EQ(modelo().rowCount(), 1);

    // F3 in the company's city opens the city registration; a typed city brings its state.
    {
        test::TelaSubstituta cidades(QStringLiteral("frmcad_cidade"));
        d.foca(QStringLiteral("edtcidade"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cidades.aberturas, 1);
    }
    executa(
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO, INATIVO) VALUES (999999, 'UBERABA', 'MG', "
        "'1')");
    d.digita(QStringLiteral("edtcidade"), QStringLiteral("999999"));
    d.foca(QStringLiteral("edtnome"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cidade")), QStringLiteral("UBERABA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("MG"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(inscricoes(), QStringList{QStringLiteral("1|MG|<null>|7")});
}

// A consult-only user: the grid takes no row and its lookups and the city's do not open. With
// the right to save, a lookup not registered yet leaves F4 inert.
TEST_F(InscricaoEmpresaTest, TheGridAndItsLookupsStayShutWithoutTheRightToSave) {
    executa("INSERT INTO CAD_IT_EMPRESA_INSCRICAO (EMPRESA, ESTADO) VALUES (1, 'SP')");
    direitos(QStringLiteral("frmcad_empresa"), true, false, false);
    Driver d = abreEmpresa1(false);
    test::TelaSubstituta estados(QStringLiteral("frmcons_aliquota_icms_estado"), 0,
                                 QStringLiteral("MG"));
    test::TelaSubstituta cidades(QStringLiteral("frmcons_cidade"), 1);
    entraGrade(d);
    EXPECT_EQ(modelo().rowCount(), 1);
    grade()->setCurrentIndex(modelo().index(0, 0));
    QTest::keyClick(grade(), Qt::Key_F4);
    d.foca(QStringLiteral("edtcidade"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(estados.aberturas + cidades.aberturas, 0);
    EXPECT_EQ(valor("ESTADO"), QStringLiteral("SP"));
    j_.reset();

    direitos(QStringLiteral("frmcad_empresa"), true, true, true);
    unregisterScreen(QStringLiteral("frmcons_aliquota_icms_estado"));
    d = abreEmpresa1(true);
    entraGrade(d);
    grade()->setCurrentIndex(modelo().index(0, 0));
    QTest::keyClick(grade(), Qt::Key_F4);
    EXPECT_EQ(valor("ESTADO"), QStringLiteral("SP"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

}  // namespace
}  // namespace zx
