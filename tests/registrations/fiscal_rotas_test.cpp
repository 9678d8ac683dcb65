// Routes and their states: the item-grid variant over the state lines (states looked up,
// repeats and unknown states dropped, line numbers kept), saved under the route's final code.

#include "forms/cadastro_itens.h"
#include "platform/db/clientdataset.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Tests drive the route window through a Driver and check the outcome by reading the tables back.
// SetUp stores four states with known names and opens the window before a test body runs, so a
// route put in by insereRota reaches the form only when its code is typed and the focus leaves the
// code field. estado() enters lines through the grid, and estadosGravados() shows what a save or a
// deletion left behind.
class RotaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        for (const char* e : {"('SP', 'SAO PAULO', 18, 35)", "('PR', 'PARANA', 19, 41)", "('SC', 'SANTA CATARINA', 17, 42)",
                              "('RJ', 'RIO DE JANEIRO', 20, 33)"}) {
            // With no MATCHING clause Firebird matches on the primary key, so this works whether
            // or not the state is already there, and the names and rates are the ones given here.
            executa(std::string("UPDATE OR INSERT INTO CAD_ALIQUOTA_ICMS_ESTADO (ESTADO, NOME_ESTADO, ALIQUOTA_ICMS, "
                                "CODIGO_ESTADO_IBGE) VALUES ") + e);
        }
        j_ = abre(QStringLiteral("frmcad_rota"));
    }
    // The cast is unchecked: it holds only while j_ is the frmcad_rota window opened in SetUp.
    forms::JanelaCadastroItens* janela() { return static_cast<forms::JanelaCadastroItens*>(j_.get()); }
    ui::ModeloGrade& modelo() { return janela()->grade().modelo(); }
    // A state typed on a new line, then Enter past the line.
    void estado(const char* texto) {
        // A line already being inserted is reused; calling novaLinha() regardless would start a
        // second one.
        if (janela()->itens().state() != db::ClientDataSet::State::Insert) {
            janela()->grade().novaLinha();
        }
        // Read after novaLinha(), which may have moved the current line.
        const int linha = modelo().linhaAtual();
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(modelo().setData(modelo().index(linha, modelo().colunaDoCampo("ESTADO")), QString::fromLatin1(texto),
                                     Qt::EditRole));
        QTest::keyClick(janela()->tabela(), Qt::Key_Return);
        QTest::keyClick(janela()->tabela(), Qt::Key_Return);
    }
    // One string per line with the fields joined by a bar, such as "5|1|SP", grouped by route and
    // then in line order.
    QStringList estadosGravados() {
        return linhas(QStringLiteral("SELECT CADASTRO, SEQ, ESTADO FROM CAD_IT_ROTA_ESTADO ORDER BY CADASTRO, SEQ"));
    }
    void insereRota(int codigo, std::initializer_list<const char*> estados) {
        executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO, INATIVO) VALUES (" + std::to_string(codigo) + ", 'SUL', '1')");
        int seq = 0;
        // Lines are numbered from 1: {"SP", "PR", "SC"} under route 5 gives 5/1/SP, 5/2/PR and
        // 5/3/SC.
        for (const char* e : estados) {
            executa("INSERT INTO CAD_IT_ROTA_ESTADO (CADASTRO, SEQ, ESTADO) VALUES (" + std::to_string(codigo) + ", " +
                    std::to_string(++seq) + ", '" + e + "')");
        }
    }
    // Owns the window. It is destroyed with the fixture, after TearDown but before the base class
    // part.
    std::unique_ptr<QDialog> j_;
};

TEST_F(RotaTest, TypedStatesAreLookedUpRepeatsAndUnknownOnesDroppedAndSavedUnderTheFinalCode) {
    Driver d(j_.get());
    // Kept before anything is saved, because the final code is checked against it further down.
    const QString mostrado = d.texto(QStringLiteral("edtcadastro"));
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("litoral"));
    d.foca(QStringLiteral("dbestado"));
    estado("sp");
    EXPECT_EQ(janela()->itens().recordCount(), 1);
    estado("XX");
    estado("PR");
    estado("pr");
    // Only the repeat is reported; "XX" was dropped without a message. "pr" is compared in upper
    // case, hence "PR" in the text.
    EXPECT_EQ(test::mensagens(),
              QStringList{QStringLiteral("Atenção: O Estado \"PR\" Já se Encontra Lançado nesta Rota.")});
    // Another workstation takes the code shown meanwhile.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_ROTA, 1) FROM RDB$DATABASE"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // If the window showed 1, the GEN_ID call used up 1 and the save has to store 2.
    const QString codigo = QString::number(mostrado.toInt() + 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO FROM CAD_ROTA")), QStringList{codigo + QStringLiteral("|LITORAL")});
    const QStringList gravados = estadosGravados();
    ASSERT_EQ(gravados.size(), 2);
    // The state lines must carry the final code, not the one shown while they were typed. The line
    // number in the middle is left unchecked.
    EXPECT_TRUE(gravados[0].startsWith(codigo + QStringLiteral("|"))) << gravados[0].toStdString();
    EXPECT_TRUE(gravados[0].endsWith(QStringLiteral("|SP")));
    EXPECT_TRUE(gravados[1].endsWith(QStringLiteral("|PR")));
}

TEST_F(RotaTest, DeletingTheSecondOfThreeKeepsTheNumbersAndAStatesOnlyChangeIsNotAudited) {
    insereRota(5, {"SP", "PR", "SC"});
    Driver d(j_.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtdescricao"));
    ASSERT_EQ(modelo().rowCount(), 3);
    // Column 1 is the state's name, which the stored line does not hold: it is looked up from the
    // state code on loading.
    EXPECT_EQ(modelo().data(modelo().index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("SAO PAULO"));
    // Before "Alterar" no line starts.
    d.foca(QStringLiteral("dbestado"));
    EXPECT_EQ(janela()->itens().recordCount(), 3);
    EXPECT_NE(janela()->itens().state(), db::ClientDataSet::State::Insert);

    d.clica(QStringLiteral("btnalterar"));
    // Row 1 is the second line, PR with number 2.
    janela()->tabela()->setCurrentIndex(modelo().index(1, 0));
    // The answer has to be queued before the key press, as the question is asked while Delete is
    // being handled.
    test::messages().answers = {true};
    QTest::keyClick(janela()->tabela(), Qt::Key_Delete);
    const QStringList pergunta = test::mensagens();
    ASSERT_EQ(pergunta.size(), 1);
    EXPECT_TRUE(pergunta[0].endsWith(QStringLiteral("Desejas Realmente Excluir o Estado da Rota ?")));
    estado("RJ");
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(test::mensagens(), QStringList());
    // PR leaves a gap at 2, SC keeps 3, and RJ takes 4, one past the highest number rather than
    // the free one.
    EXPECT_EQ(estadosGravados(), (QStringList{QStringLiteral("5|1|SP"), QStringLiteral("5|3|SC"),
                                              QStringLiteral("5|4|RJ")}));
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")), QStringList{QStringLiteral("0")});
}

TEST_F(RotaTest, DeletingARouteTakesItsStates) {
    insereRota(6, {"SP", "PR"});
    // The second route shows that the deletion is limited to the code loaded.
    insereRota(7, {"RJ"});
    Driver d(j_.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("6"));
    d.foca(QStringLiteral("edtdescricao"));
    test::messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = test::mensagens();
    // The confirmation must be the only message; on failure all of them are printed.
    EXPECT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO FROM CAD_ROTA")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(estadosGravados(), QStringList{QStringLiteral("7|1|RJ")});
}

TEST_F(RotaTest, F4InTheStateColumnTakesTheStateTheLookupHandsBack) {
    Driver d(j_.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("norte"));
    d.foca(QStringLiteral("dbestado"));
    janela()->tabela()->setCurrentIndex(modelo().index(modelo().linhaAtual(), 0));
    // The second argument scripts the lookup that F4 opens; the names of the windows seen come
    // back for the check below.
    const QStringList vistas = test::comJanelas([&] { QTest::keyClick(janela()->tabela(), Qt::Key_F4); },
                                                {[](Driver& l) {
                                                    l.foca(QStringLiteral("dbconsulta"));
                                                    // Past any of the 27 states a fresh installation holds.
                                                    for (int i = 0; i < 30 && test::codigoAtual(l.janela()) != QStringLiteral("RJ"); ++i) {
                                                        l.tecla(Qt::Key_Down);
                                                    }
                                                    l.clica(QStringLiteral("btnselecionar"));
                                                }});
    EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_aliquota_icms_estado")});
    // Nothing is saved here: both the code and its name must already be in the line being edited.
    EXPECT_EQ(janela()->itens().fieldByName("ESTADO").asString(), QStringLiteral("RJ"));
    EXPECT_EQ(janela()->itens().fieldByName("NOME_ESTADO").asString(), QStringLiteral("RIO DE JANEIRO"));
}

}  // namespace
}  // namespace zx
