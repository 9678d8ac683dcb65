// Product groups and subgroups: what the subgroup window adds to the family, and the subgroup
// lookup's search by group.

#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::CadastroTest;
using test::Driver;

// The installation writes the company's "GERAL" group and subgroup with code 1: the first
// ones the user saves follow them.
TEST_F(CadastroTest, TheFirstGroupAndSubgroupOnAFreshInstallationFollowTheGeneralOnes) {
    // linhas gives one string per row with the columns joined by "|", so comparing the whole list
    // also proves that no second group exists.
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|GERAL")});
    {
        // The braces end the driver and the window before the subgroup window is opened further
        // down.
        auto j = abre(QStringLiteral("frmcad_grupo_produto"));
        Driver d(j.get());
        // The code is already offered when the window opens, before anything is saved: 1 is taken,
        // so 2 is shown.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("pneus"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
        j->reject();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_GRUPO_PRODUTO WHERE EMPRESA = 1 "
                                    "ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|GERAL"), QStringLiteral("2|PNEUS")}));
    auto j = abre(QStringLiteral("frmcad_subgrupo_produto"));
    Driver d(j.get());
    // No subgroup was saved here, yet 2 is offered: subgroups are numbered apart from groups. With
    // a shared sequence the group just saved as 2 would push this one to 3.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("2"));
    j->reject();
}

// Starts each case with no subgroups and exactly two groups: 3 "PNEUS" in company 1 and 9 "DA
// FILIAL" in company 2. Because the subgroup table starts empty, cases can compare all of it
// without a WHERE; a row added here would break those comparisons.
class SubgrupoTest : public CadastroTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the statements below work on the database it
        // prepares.
        CadastroTest::SetUp();
        // The cases write their own groups (the installation's "GERAL" ones go; their generators stay past code 1).
        executa("DELETE FROM CAD_SUBGRUPO_PRODUTO");
        // Groups go after the subgroups, which point to them through GRUPO_PRODUTO.
        executa("DELETE FROM CAD_GRUPO_PRODUTO");
        // The second company exists so that group 9 is a real row that company 1 still must not
        // accept.
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
        // INATIVO '1' means active: the new-subgroup case leaves the box unticked and finds 1
        // stored.
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 3, 'PNEUS', '1')");
        executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (2, 9, 'DA FILIAL', '1')");
    }
};

TEST_F(SubgrupoTest, ANewSubgroupStoresMarketplaceYesActiveAndNoValidation) {
    auto j = abre(QStringLiteral("frmcad_subgrupo_produto"));
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbintegra_produtos_marketplace"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbinativo"))->isChecked());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("aro 13"));
    d.digita(QStringLiteral("edtgrupo_produto"), QStringLiteral("3"));
    // Moving the focus away is what makes the window look the typed group up; without this step
    // the name would not yet be there to check.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("PNEUS"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // Flags are stored as 1 for unticked and 2 for ticked, so the ticked marketplace box gives 2
    // and the unticked inactive box gives 1. COALESCE turns a null into the word "nulo", which
    // tells it apart from an empty text.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, DESCRICAO, GRUPO_PRODUTO, INTEGRA_PRODUTOS_MARKETPLACE, INATIVO, "
                                    "COALESCE(VALIDAR_VALORES, 'nulo') FROM CAD_SUBGRUPO_PRODUTO")),
              QStringList{QStringLiteral("1|ARO 13|3|2|1|nulo")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_SUBGRUPO_PRODUTO")});
}

// Typed group codes: this company's is kept with its name; another company's, an unknown one
// or text clear both, and the save stops at the group.
TEST_F(SubgrupoTest, OnlyAGroupOfThisCompanyIsTaken) {
    // What is typed, then the code and name expected once the field is left. An empty codigo also
    // marks the case as refused, which decides whether the save is tried.
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
    };
    // In turn: a group of company 1, one found only in company 2, a number no group has, and a
    // text that is no number.
    for (const Caso& c : {Caso{"3", "3", "PNEUS"}, Caso{"9", "", ""}, Caso{"77", "", ""}, Caso{"X", "", ""}}) {
        SCOPED_TRACE(c.digitado);
        auto j = abre(QStringLiteral("frmcad_subgrupo_produto"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("RADIAL"));
        d.digita(QStringLiteral("edtgrupo_produto"), QString::fromLatin1(c.digitado));
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtgrupo_produto")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QString::fromLatin1(c.nome));
        // The accepted code leaves without saving, so the subgroup count is still 0 when the
        // refused cases check it.
        if (*c.codigo) {
            continue;
        }
        // Left, the code nothing holds was said; the save then asks for the group.
        d.clica(QStringLiteral("btngravar"));
        // Reading the messages also empties the list, so each refused case finds just its own two:
        // one from leaving the field, one from the save. The size is asserted before indexing
        // because a shorter list would be read out of range.
        const QStringList vistas = test::mensagens();
        ASSERT_EQ(vistas.size(), 2);
        EXPECT_TRUE(vistas[0].endsWith(QStringLiteral(" não Informado ou Inexistente. Verifique..."))) << vistas[0].toStdString();
        EXPECT_TRUE(vistas[1].contains(QStringLiteral("Grupo do Produto não informado"))) << vistas[1].toStdString();
        EXPECT_EQ(d.focado(), QStringLiteral("edtgrupo_produto"));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_SUBGRUPO_PRODUTO")), QStringList{QStringLiteral("0")});
    }
}

// F3 opens the group registration at any time; the subgroup window's caption and rights come back.
TEST_F(SubgrupoTest, TheGroupRegistrationOpensWithF3AndTheSubgroupsRightsComeBack) {
    // Saving is denied in the group window only. The two windows then differ in
    // permite_gravar_tela, a global, and its return to true below shows that the rights were
    // really restored.
    direitos(QStringLiteral("frmcad_grupo_produto"), true, false, false);
    auto j = abre(QStringLiteral("frmcad_subgrupo_produto"));
    Driver d(j.get());
    d.foca(QStringLiteral("edtgrupo_produto"));
    // comJanelas runs the action, hands each window that opens to the matching function in the
    // list, and returns the names of the windows opened.
    const QStringList vistas = test::comJanelas([&] { d.tecla(Qt::Key_F3); },
                                                {[](Driver& g) { EXPECT_FALSE(permite_gravar_tela); }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcad_grupo_produto")});
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Cadastro dos SubGrupos dos Produtos"));
    EXPECT_TRUE(permite_gravar_tela);
    // The group button does nothing while a stored subgroup is only shown.
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 1, 'RADIAL', 3, '1')");
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    // Proves the stored subgroup was loaded; otherwise the empty list below could come from a
    // window still waiting for a code.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("PNEUS"));
    EXPECT_EQ(test::comJanelas([&] { d.clica(QStringLiteral("sbgrupo_produto")); }), QStringList());
}

// F4 in the group field opens the group lookup seeded with the group's name, only while the
// subgroup may be typed; the chosen group fills the field and its name.
TEST_F(SubgrupoTest, F4InTheGroupFieldTakesTheGroupTheLookupChooses) {
    auto j = abre(QStringLiteral("frmcad_subgrupo_produto"));
    Driver d(j.get());
    {
        // Stands in for the lookup under its window name: it answers 3, counts its openings and
        // keeps the code and text it was handed.
        test::TelaSubstituta consulta(QStringLiteral("frmcons_grupo_produto"), 3);
        d.foca(QStringLiteral("edtgrupo_produto"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.codigo_recebido, 0);
        EXPECT_EQ(d.texto(QStringLiteral("edtgrupo_produto")), QStringLiteral("3"));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_grupo_produto")), QStringLiteral("PNEUS"));
    }
    {
        test::TelaSubstituta consulta(QStringLiteral("frmcons_grupo_produto"), 3);
        d.foca(QStringLiteral("edtgrupo_produto"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.texto_recebido, QStringLiteral("PNEUS"));
    }
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("radial"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO, GRUPO_PRODUTO FROM CAD_SUBGRUPO_PRODUTO")),
              QStringList{QStringLiteral("RADIAL|3")});

    // A stored subgroup only shown: nothing opens.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_SUBGRUPO_PRODUTO")).value(0);
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtdescricao"));
    // Asserted, because zero openings would prove nothing if the subgroup had not been loaded.
    ASSERT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("RADIAL"));
    test::TelaSubstituta consulta(QStringLiteral("frmcons_grupo_produto"), 3);
    d.foca(QStringLiteral("edtgrupo_produto"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 0);
}

TEST_F(SubgrupoTest, TheLookupSearchesByGroupWhenItsBoxIsTicked) {
    // The names and codes are crossed so the two orders differ. By description, "ALFA" (code 4)
    // leads; by group, "4 RODAS" puts "ZETA" (code 1) first, as digits sort before letters.
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 4, '4 RODAS', '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 1, 'ZETA', 4, '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 4, 'ALFA', 3, '1')");
    // Belongs to company 2 and must stay out of the grid below.
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (2, 5, 'OUTRA', 9, '1')");
    // The lookup answers through these globals, so a value left by an earlier window must not pass
    // for its result.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto j = abre(QStringLiteral("frmcons_subgrupo_produto"));
    Driver d(j.get());
    EXPECT_EQ(test::linhasGrade(j.get()), (QStringList{QStringLiteral("4|ALFA"), QStringLiteral("1|ZETA")}));
    d.tecla(Qt::Key_F3);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbgrupo"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbdescricao"))->isChecked());
    // A character typed on the grid opens a search window, which Return accepts. Taken as a
    // subgroup code, "4" would land on "ALFA"; taken as a group name, it lands on "ZETA".
    test::comJanelas([&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '4'); },
                     {[](Driver& p) { p.tecla(Qt::Key_Return); }});
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbgrupo"))->isChecked());
    // "4 RODAS" sorts before "PNEUS": the group search stands on its subgroup.
    EXPECT_EQ(test::codigoAtual(j.get()), QStringLiteral("1"));
    EXPECT_EQ(test::linhasGrade(j.get()).first(), QStringLiteral("1|ZETA"));
    d.clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 1);
}

TEST_F(SubgrupoTest, AGroupKeepsItsCommission) {
    auto j = abre(QStringLiteral("frmcad_grupo_produto"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("filtros"));
    d.digita(QStringLiteral("edtpercentual_comissao"), QStringLiteral("3.5"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // The fixture's groups are still in the table, hence the WHERE. The new group gets code 2
    // although 3 exists: rows inserted by SQL do not move the generator, and the highest code plus
    // one would have given 4.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, PERCENTUAL_COMISSAO, INATIVO FROM CAD_GRUPO_PRODUTO "
                                    "WHERE DESCRICAO = 'FILTROS'")),
              QStringList{QStringLiteral("1|2|FILTROS|3.5|1")});  // the generator is past "GERAL"
}

}  // namespace
}  // namespace zx
