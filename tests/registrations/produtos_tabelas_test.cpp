// Product lines, technical sheets with their items, vehicle brands of each company and the
// subgroup lookup restricted to one group.

#include "common/uglobal.h"
#include "forms/cadastro_itens.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "registrations/produtos/produtos.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Works the registration and lookup windows through a Driver and checks the outcome in the
// controls and in the rows the database ends up with. The fixture adds company 2 beside company 1,
// so a test can plant rows of both and show that only the current company's are listed, changed or
// deleted. Tests that type into the item grid keep their window in j_, because the grid helpers
// reach the model through it; the others hold the window in a local. Answers to questions are
// queued in test::messages() before the click that asks, and test::mensagens() hands over what was
// shown since it was last read.
class TabelasProdutoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', 'FILIAL', '1')");
    }
    // The cast is unchecked: it holds only while j_ owns the technical sheet window, so a test
    // must assign j_ from abre() before it uses any helper built on this one.
    forms::JanelaCadastroItens* especificacao() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    QTableView* gradeItens() { return especificacao()->tabela(); }
    // Writes into whichever row is current and confirms with Enter, which moves on to the next
    // row; that is why three calls in a row fill rows 0, 1 and 2. To change an earlier row, make
    // it current first. A failed ASSERT leaves this helper only, not the test that called it.
    void item(const QString& nome) {
        auto& m = especificacao()->grade().modelo();
        const int linha = m.linhaAtual();
        ASSERT_TRUE(m.setData(m.index(linha, m.colunaDoCampo("ESPECIFICACAO_TECNICA")), nome, Qt::EditRole));
        QTest::keyClick(gradeItens(), Qt::Key_Return);
    }
    // Reads the items of all companies on purpose, so a test also notices a row of company 2 that
    // was touched by mistake. The ORDER BY makes the list comparable as a whole.
    QStringList itensGravados() {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, SEQ, ESPECIFICACAO_TECNICA FROM CAD_IT_ESPECIFICACAO_TECNICA "
                                     "ORDER BY EMPRESA, CADASTRO, SEQ"));
    }
    // Stays null in the tests that keep their window in a local; the grid helpers cannot be used
    // there.
    std::unique_ptr<QDialog> j_;
};

// The items of a new technical sheet follow the code the header really takes, though another
// workstation took the one shown meanwhile; an erased item is not stored; only the header is audited.
TEST_F(TabelasProdutoTest, ANewSpecificationsItemsAreSavedUnderTheCodeItTakes) {
    // With the generator at 6 the next code is 7, which the new window shows without taking it:
    // the GEN_ID further down still receives 7 itself.
    executa("SET GENERATOR CAD_ESPECIFICACAO_TECNICA_001 TO 6");
    j_ = abre(QStringLiteral("frmcad_especificacao_tecnica"));
    Driver d(j_.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("7"));
    EXPECT_EQ(j_->findChild<QWidget*>(QStringLiteral("cbinativo")), nullptr);
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("motor"));
    d.foca(QStringLiteral("dbit_especificacao_tecnica"));
    item(QStringLiteral("POTÊNCIA"));
    item(QStringLiteral("APAGADO"));
    item(QStringLiteral("TENSÃO"));
    // Enter on the empty row after the last item goes to "Gravar".
    QTest::keyClick(gradeItens(), Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // The second name erased: the row goes as it is left.
    auto& m = especificacao()->grade().modelo();
    // Row 1 is "APAGADO", the second of the three names typed. It has to be current before item()
    // runs, since item() writes to the current row.
    gradeItens()->setCurrentIndex(m.index(1, 0));
    item(QString());
    EXPECT_EQ(especificacao()->itens().recordCount(), 2);
    // Plays the other workstation: it takes code 7 while the window still shows it, so the save
    // has to take 8. Both the header and the items are then expected under 8.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_ESPECIFICACAO_TECNICA_001, 1) FROM RDB$DATABASE"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO FROM CAD_ESPECIFICACAO_TECNICA")),
              QStringList{QStringLiteral("1|8|MOTOR")});
    // The sequence numbers keep their gap: the names got 1, 2 and 3 when typed, and dropping the
    // second leaves 1 and 3 without renumbering.
    EXPECT_EQ(itensGravados(), (QStringList{QStringLiteral("1|8|1|POTÊNCIA"), QStringLiteral("1|8|3|TENSÃO")}));
    // One history row for the whole save: the two stored items add none of their own.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Inclusão|CAD_ESPECIFICACAO_TECNICA")});
}

// Both companies own a sheet with code 3, so a read or a delete that forgot the company would show
// up as a second item or as a missing branch row.
TEST_F(TabelasProdutoTest, AStoredSpecificationTakesItemsOnlyAfterAlterarAndDeletingItTakesThem) {
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'PNEU')");
    executa("INSERT INTO CAD_IT_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, SEQ, ESPECIFICACAO_TECNICA) "
            "VALUES (1, 3, 1, 'ARO')");
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 3, 'OUTRA')");
    executa("INSERT INTO CAD_IT_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, SEQ, ESPECIFICACAO_TECNICA) "
            "VALUES (2, 3, 1, 'DA FILIAL')");
    j_ = abre(QStringLiteral("frmcad_especificacao_tecnica"));
    Driver d(j_.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    // Moving the focus off the code field is what makes the window read the record, so the checks
    // come after it.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PNEU"));
    EXPECT_EQ(especificacao()->itens().recordCount(), 1);
    d.foca(QStringLiteral("dbit_especificacao_tecnica"));
    // Entering the grid of a record that is only being viewed appends no blank row, so the count
    // stays at 1.
    EXPECT_EQ(especificacao()->itens().recordCount(), 1);
    // Delete on the stored item asks its name.
    d.clica(QStringLiteral("btnalterar"));
    // After "Alterar" the same step does offer a new row. item() relies on it: if the current row
    // were still the stored one, "LARGURA" would replace "ARO" instead of following it.
    d.foca(QStringLiteral("dbit_especificacao_tecnica"));
    item(QStringLiteral("LARGURA"));
    gradeItens()->setCurrentIndex(especificacao()->grade().modelo().index(0, 0));
    // The answer must be waiting before the key is sent, because the question comes up while the
    // key is handled. Here it is a refusal, so "ARO" has to survive the save below.
    test::messages().answers = {false};
    QTest::keyClick(gradeItens(), Qt::Key_Delete);
    const QStringList perguntas = test::mensagens();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_TRUE(perguntas[0].contains(QStringLiteral("Desejas Realmente Excluir ARO das Especificações Tecnicas do Produto ?")))
        << perguntas[0].toStdString();
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(itensGravados(), (QStringList{QStringLiteral("1|3|1|ARO"), QStringLiteral("1|3|2|LARGURA"),
                                            QStringLiteral("2|3|1|DA FILIAL")}));
    // The code is typed and left again to bring the saved sheet back into the window, so that
    // "Excluir" has a record to act on.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens().size(), 1);  // the question only
    // Deleting the header removed both of its items, 1 and 2, while the branch's item under the
    // same code 3 remains.
    EXPECT_EQ(itensGravados(), QStringList{QStringLiteral("2|3|1|DA FILIAL")});
}

// A line names a technical sheet of its own company or none; another company's code is cleared.
TEST_F(TabelasProdutoTest, ALineTakesOnlyASpecificationOfItsCompany) {
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'MOTOR')");
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 5, 'DA FILIAL')");
    struct Caso {
        const char* digitado;
        const char* codigo;
        const char* nome;
    };
    // Code 4 belongs to company 1, code 5 exists only in company 2, and the empty text stands for
    // a line without a sheet. The last two must end up the same in the table.
    for (const Caso& c : {Caso{"4", "4", "MOTOR"}, Caso{"5", "", ""}, Caso{"", "", ""}}) {
        SCOPED_TRACE(c.digitado);
        // Each round starts from an empty table, so the SELECT at its end returns exactly the line
        // just saved.
        executa("DELETE FROM CAD_LINHA_PRODUTO");
        auto j = abre(QStringLiteral("frmcad_linha_produto"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtdescricao"), QStringLiteral("linha"));
        d.digita(QStringLiteral("edtespecificacao_tecnica"), QString::fromLatin1(c.digitado));
        // Leaving the field triggers the check of the code, which either fills in the name or
        // clears both fields. It must happen before the texts are compared.
        d.foca(QStringLiteral("edtdescricao"));
        EXPECT_EQ(d.texto(QStringLiteral("edtespecificacao_tecnica")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_especif_tecnica")), QString::fromLatin1(c.nome));
        d.clica(QStringLiteral("btngravar"));
        // Another company's code was said when left; the line is saved without one.
        EXPECT_EQ(test::mensagens(),
                  std::string(c.digitado) == "5"
                      ? QStringList{QStringLiteral("Atenção: Espec. Técnica não Informado ou Inexistente. Verifique...")}
                      : QStringList());
        // COALESCE makes a missing sheet readable as 0: typing 4 gives "1|LINHA|4|1", while typing
        // 5 or nothing gives "1|LINHA|0|1".
        EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, DESCRICAO, COALESCE(ESPECIFICACAO_TECNICA, 0), INATIVO "
                                        "FROM CAD_LINHA_PRODUTO")),
                  QStringList{QStringLiteral("1|LINHA|%1|1").arg(*c.codigo ? QLatin1String(c.codigo) : QLatin1String("0"))});
    }
    // Reading the line back shows the technical sheet's name beside its code.
    auto j = abre(QStringLiteral("frmcad_linha_produto"));
    Driver d(j.get());
    // The line left by the last round has no sheet. It is given one directly in the database after
    // the window opened, so the name can appear only if the window reads the record when its code
    // is entered.
    executa("UPDATE CAD_LINHA_PRODUTO SET ESPECIFICACAO_TECNICA = 4");
    // The code is asked from the table rather than assumed, since several lines were saved and
    // deleted before this one.
    const QString codigo = linhas(QStringLiteral("SELECT CADASTRO FROM CAD_LINHA_PRODUTO")).value(0);
    d.digita(QStringLiteral("edtcadastro"), codigo);
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_especif_tecnica")), QStringLiteral("MOTOR"));
}

TEST_F(TabelasProdutoTest, TheSpecificationLookupListsEveryOneOfTheCompany) {
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'MOTOR')");
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'CAMBIO')");
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (2, 3, 'DA FILIAL')");
    // These globals outlive a window, so they are cleared to keep what an earlier one returned out
    // of this lookup.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto c = abre(QStringLiteral("frmcons_especificacao_tecnica"));
    Driver dc(c.get());
    // The order is by name, not by code: CAMBIO with code 2 comes before MOTOR with code 1. Sheet
    // 3 of the branch is absent.
    EXPECT_EQ(test::linhasGrade(c.get()), (QStringList{QStringLiteral("2|CAMBIO"), QStringLiteral("1|MOTOR")}));
    // No inactive flag, so no "Listar os Inativos" either.
    EXPECT_FALSE(dc.visivel(QStringLiteral("cbinativo")));
}

// Each company keeps its own vehicle brands, numbered by its own generator: the same code in two
// companies is two brands, and one company reading, changing or deleting its brand leaves the
// other's as it was.
TEST_F(TabelasProdutoTest, EachCompanyKeepsItsOwnVehicleBrands) {
    // The administrator works in the branch with the same rights.
    executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
            "PERMITE_EXCLUIR, PERMITE_GRAVAR, USA_SENHA_PREVENCAO_ALTERACAO) SELECT 2, USUARIO_SISTEMA, TELA_SISTEMA, "
            "PERMITE_CONSULTAR, PERMITE_EXCLUIR, PERMITE_GRAVAR, USA_SENHA_PREVENCAO_ALTERACAO "
            "FROM CAD_PRIVILEGIO_ACESSO WHERE EMPRESA = 1");
    // Generators carry the company number as a suffix, so what the branch records in the history
    // needs one ending in 002, created on the history's own connection.
    historico().execute("CREATE GENERATOR HISTORICO_SISTEMA_002");
    // Lists the brands of both companies each time, so every comparison also shows whether the
    // other company's row was left alone.
    const auto marcas = [this] {
        return linhas(QStringLiteral("SELECT EMPRESA, CADASTRO, DESCRICAO, INATIVO FROM CAD_MARCA_VEICULO "
                                     "ORDER BY EMPRESA, CADASTRO"));
    };
    struct Caso {
        int empresa;
        const char* marca;
    };
    for (const Caso& c : {Caso{1, "volvo"}, Caso{2, "scania"}}) {
        SCOPED_TRACE(c.empresa);
        // The company is set before the window opens, because the code shown on opening already
        // depends on it. After the loop the value remains 2, and the whole second half of the test
        // runs as the branch.
        empresa_atual = c.empresa;
        auto j = abre(QStringLiteral("frmcad_marca_veiculo"));
        Driver d(j.get());
        // Both rounds expect 1: the brand saved by company 1 does not move company 2 on to code 2.
        EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("1"));
        d.digita(QStringLiteral("edtdescricao"), QString::fromLatin1(c.marca));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1|1|VOLVO|1"), QStringLiteral("2|1|SCANIA|1")}));

    // The branch reads its own brand 1, changes it and deletes it; the head office's stays.
    auto j = abre(QStringLiteral("frmcad_marca_veiculo"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("SCANIA"));
    d.clica(QStringLiteral("btnalterar"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("scania r"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("1|1|VOLVO|1"), QStringLiteral("2|1|SCANIA R|1")}));
    texto_retorno.clear();
    codigo_retorno = 0;
    {
        auto c = abre(QStringLiteral("frmcons_marca_veiculo"));
        Driver dc(c.get());
        EXPECT_EQ(test::linhasGrade(c.get()), QStringList{QStringLiteral("1|SCANIA R")});
    }
    // Brand 1 is loaded again after the save, so that the delete has a current record.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(test::mensagens().size(), 1);  // the question only
    EXPECT_EQ(marcas(), QStringList{QStringLiteral("1|1|VOLVO|1")});
    // The current company is a global, so it goes back to 1 for the tests that follow.
    empresa_atual = 1;
}

// A code field naming another catalogue: F4 chooses through its lookup (the name follows the code),
// F3 opens its registration and the window's own caption and rights come back.
TEST_F(TabelasProdutoTest, ACodeFieldLooksUpWithF4AndOpensItsRegistrationWithF3) {
    executa("INSERT INTO CAD_ESPECIFICACAO_TECNICA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'MOTOR')");
    struct Caso {
        const char* tela;
        const char* campo;
        const char* nome;
        const char* consulta;
        const char* cadastro;
    };
    const Caso casos[] = {
        {"frmcad_linha_produto", "edtespecificacao_tecnica", "edtdescricao_especif_tecnica",
         "frmcons_especificacao_tecnica", "frmcad_especificacao_tecnica"},
        {"frmcad_cidade", "edtpais", "edtnome_pais", "frmcons_pais", "frmcad_pais"},
    };
    for (const Caso& c : casos) {
        const QString tela = QString::fromLatin1(c.tela);
        SCOPED_TRACE(c.tela);
        // Two rights are granted and one refused, so the check after F3 compares a mixed set that
        // can differ from the rights of the window opened in between.
        direitos(tela, true, true, false);
        auto j = abre(tela);
        Driver d(j.get());
        d.foca(QString::fromLatin1(c.campo));
        QString codigo, nome;
        // The lookup is modal, so its handler is handed over together with the key press that
        // opens it. comJanelas returns the names of the windows that appeared, which must be the
        // one lookup.
        const QStringList vistas = test::comJanelas([&] { d.tecla(Qt::Key_F4); },
                                                    {[&](Driver& p) {
                                                        const QStringList l = test::linhasGrade(p.janela());
                                                        // A failure here leaves the lambda only; codigo then
                                                        // stays empty and the check after the call reports
                                                        // it as well.
                                                        ASSERT_FALSE(l.isEmpty());
                                                        // A grid row is its columns joined by bars:
                                                        // "4|MOTOR" gives the code "4" and, from the first
                                                        // bar on, the name "MOTOR".
                                                        codigo = l[0].section(QLatin1Char('|'), 0, 0);
                                                        nome = l[0].section(QLatin1Char('|'), 1);
                                                        p.clica(QStringLiteral("btnselecionar"));
                                                    }});
        EXPECT_EQ(vistas, QStringList{QString::fromLatin1(c.consulta)});
        EXPECT_FALSE(codigo.isEmpty());
        EXPECT_EQ(d.texto(QString::fromLatin1(c.campo)), codigo);
        EXPECT_EQ(d.texto(QString::fromLatin1(c.nome)), nome);
        // The caption is global state that the lookup may change while open, so it must be the
        // caller's again once the lookup closes.
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        // F3 acts on the field that has the focus, so the focus is put back on the code field
        // first.
        d.foca(QString::fromLatin1(c.campo));
        confereTelaAposFilho(*j, tela, Qt::Key_F3, QString::fromLatin1(c.cadastro));
    }
}

// The restriction is the caller's argument: a filter a report left behind changes nothing.
TEST_F(TabelasProdutoTest, TheSubgroupLookupTakesItsGroupFromTheCaller) {
    // Subgroups already in the database would appear in the unrestricted list, so they are removed
    // before the three known ones go in.
    executa("DELETE FROM CAD_SUBGRUPO_PRODUTO");
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 7, 'PNEUS', '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 11, 'RADIAL', 7, '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 12, 'AGRICOLA', 7, '1')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO) "
            "VALUES (1, 13, 'BATERIAS', 1, '1')");
    // The condition refers to an alias and a column of a report's query. If the lookup picked it
    // up, the lists expected below would not come out.
    filtro_relatorio = QStringLiteral(" AND P.EMISSAO >= '2019-01-01'");
    struct Caso {
        int grupo;
        QStringList linhas;
    };
    // Group 7 leaves out BATERIAS, which belongs to group 1, and group 0 means no restriction.
    // Both lists are in order of name.
    const Caso casos[] = {
        {7, {QStringLiteral("12|AGRICOLA"), QStringLiteral("11|RADIAL")}},
        {0, {QStringLiteral("12|AGRICOLA"), QStringLiteral("13|BATERIAS"), QStringLiteral("11|RADIAL")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        texto_retorno.clear();
        // Starts at a value that is no subgroup's code, so a lookup that returned nothing cannot
        // pass for a choice.
        int escolhido = -1;
        test::comJanelas([&] { escolhido = produtos::consulta_subgrupo_produto(nullptr, c.grupo); },
                         {[&](Driver& p) {
                             EXPECT_EQ(test::linhasGrade(p.janela()), c.linhas);
                             p.clica(QStringLiteral("btnselecionar"));
                         }});
        // The handler selects without moving in the grid, so the first row is taken: AGRICOLA,
        // code 12, heads both lists.
        EXPECT_EQ(escolhido, 12);
    }
    filtro_relatorio.clear();
}

}  // namespace
}  // namespace zx
