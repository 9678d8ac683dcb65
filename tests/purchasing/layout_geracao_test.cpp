// The file-generation layouts through their registration window and lookup: the code a new
// layout is stored under, the type list that also takes a typed type, a save that changes
// nothing, a save the database refuses (the typed layout stays for another try), and the
// lookup's company, inactive rows and colours.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "purchasing/ucad_layout_geracao_arquivo.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QTableView>

namespace zx::test {
namespace layout_geracao {

// These strings are the keys criaTela finds the two windows by, so they must match the
// registration exactly; a key it did not know would stop the tests at their null checks.
const QString kCadastro = QStringLiteral("frmcad_layout_geracao_arquivo");
const QString kConsulta = QStringLiteral("frmcons_layout_geracao_arquivo");

// Gives the tests two ways around the windows: insere puts rows in by SQL, and gravados and
// gerador read the outcome back from the database rather than from the controls.
class LayoutGeracaoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        compras::registra_tela_layout_geracao_arquivo();
        // Reading the messages also empties them, so this call drops any left from the start and
        // each later check sees only its own step's.
        mensagens();
    }

    // Writes straight to the table, with no history row and no step of the generator. INATIVO is
    // "1" for an active layout and "2" for an inactive one.
    void insere(int empresa, int codigo, const char* descricao, const char* inativo = "1") {
        db::Statement st(
            banco(),
            "INSERT INTO CAD_LAYOUT_GERACAO_ARQUIVO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO) "
            "VALUES (:E, :C, :D, 'Pedido de Compras', :I)");
        st.param("E") = empresa;
        st.param("C") = codigo;
        st.param("D") = QString::fromLatin1(descricao);
        st.param("I") = QString::fromLatin1(inativo);
        st.execute();
    }
    // Reads the whole table, all companies included, so a comparison also fails on a row too many.
    QStringList gravados() {
        return linhas(QStringLiteral(
            "SELECT EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO FROM CAD_LAYOUT_GERACAO_ARQUIVO "
            "ORDER BY EMPRESA, CADASTRO"));
    }
    // A step of 0 reads the generator without moving it, so a check does not use up a code.
    std::int64_t gerador() {
        return linhas(QStringLiteral(
                          "SELECT GEN_ID(CAD_LAYOUT_GERACAO_ARQUIVO_001, 0) FROM RDB$DATABASE"))
            .value(0)
            .toLongLong();
    }
    // A new layout under a typed code (none: the one shown), described and typed.
    static void preenche(Driver& d, const QString& codigo, const QString& descricao,
                         const QString& tipo) {
        if (!codigo.isEmpty()) {
            d.digita(QStringLiteral("edtcadastro"), codigo);
        }
        d.digita(QStringLiteral("edtdescricao"), descricao);
        d.digita(QStringLiteral("cbtipo"), tipo);
        // Takes the focus out of cbtipo, so the typed type is finished with before the caller
        // clicks on save.
        d.foca(QStringLiteral("edtdescricao"));
    }
};

// Typed codes in turn, the generator first at 5 (its next value 6).
struct CasoCodigo {
    const char* digitado;
    // Both the CADASTRO the row must get and the number in its description.
    int gravado;
    std::int64_t gerador_depois;
};

// The order matters, as each case starts from the generator the one before left: 5, 5, 6, 7, then
// 8 at the end. "7" is typed with the generator at 6, so it equals the next value.
const CasoCodigo kCodigos[] = {
    {"3", 3, 5},   // a free code below the generator is kept, the generator untouched
    {"20", 6, 6},  // above it: the generator's next value
    {"7", 7, 7},   // at it: the same
    {"", 8, 8},    // none typed: the code shown, taken from the generator
};

TEST_F(LayoutGeracaoTest, ATypedCodeBelowTheGeneratorIsKeptAndOneAtOrAboveItReplaced) {
    // Adds 5 to the generator rather than setting it, so the figures in the table hold only from a
    // start at 0.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_LAYOUT_GERACAO_ARQUIVO_001, 5) FROM RDB$DATABASE"));
    auto j = criaTela(kCadastro);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Cadastro de Layout de Geração de Arquivo"));
    Driver d(j.get());
    // Grows by a row per save. The codes come out as 3, 6, 7, 8, already in the order gravados
    // sorts by, so appending is enough.
    QStringList esperado;
    for (const auto& c : kCodigos) {
        SCOPED_TRACE(c.digitado);
        const QString descricao = QStringLiteral("layout %1").arg(c.gravado);
        preenche(d, QString::fromLatin1(c.digitado), descricao,
                 QStringLiteral("Pedido de Compras"));
        // The same window serves all four cases: a save has to leave it ready for the next new
        // layout.
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList());
        // The description is typed in small letters and stored in capitals, while the type keeps
        // its case.
        esperado << QStringLiteral("1|%1|LAYOUT %1|Pedido de Compras|1").arg(c.gravado);
        EXPECT_EQ(gravados(), esperado);
        EXPECT_EQ(gerador(), c.gerador_depois);
    }
    // One inclusion per save, whether the typed code was kept or replaced.
    EXPECT_EQ(
        linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                       "'CAD_LAYOUT_GERACAO_ARQUIVO' AND STATUS = 'Inclusão'")),
        QStringList{QStringLiteral("4")});
}

TEST_F(LayoutGeracaoTest, TheTypeIsRequiredAndAnotherTypeMayBeTyped) {
    auto j = criaTela(kCadastro);
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("sem tipo"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção Exclusão: Tipo de Arquivo não informado. Preencha o campo "
                               "para poder salvar o registro...")});
    // The refusal also leads the user to the field to fill in.
    EXPECT_EQ(d.focado(), QStringLiteral("cbtipo"));
    EXPECT_EQ(gravados(), QStringList());
    // A type of the user's own, cut to what the column keeps.
    d.digita(QStringLiteral("cbtipo"), QStringLiteral("Notas de Entrada para o Contador"));
    // The description typed before the refusal is still there, so only the type is added.
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    // The typed type has 32 characters and the stored one 25, ending at the C of "Contador".
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("1|1|SEM TIPO|Notas de Entrada para o C|1")});
    // Shown again as stored.
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    // Leaving edtcadastro is what loads the layout of the typed code.
    d.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbtipo"))->currentText(),
              QStringLiteral("Notas de Entrada para o C"));
}

TEST_F(LayoutGeracaoTest, AnUnchangedSaveAppliesNothingAndAChangedOneIsAudited) {
    // Inserted by SQL, so the history is still empty when the window opens.
    insere(1, 1, "LAYOUT A");
    auto j = criaTela(kCadastro);
    Driver d(j.get());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    // Counts the history of every table: a save with no change must leave no trace at all.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    // A new layout starts after it.
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QString());
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    d.clica(QStringLiteral("btnalterar"));
    // One click turns INATIVO from "1" to "2", the only field that differs in the row checked
    // below.
    d.clica(QStringLiteral("cbinativo"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("1|1|LAYOUT A|Pedido de Compras|2")});
    // Without a WHERE, a single row here also shows that the first save added none.
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT STATUS, NOME_TABELA FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("Alteração|CAD_LAYOUT_GERACAO_ARQUIVO")});
}

TEST_F(LayoutGeracaoTest, ASaveTheDatabaseRefusesKeepsTheTypedLayoutForAnotherTry) {
    // With the generator at 5 the typed 3 is kept. From 0 it would be replaced by the next value,
    // and the clash on code 3 would not happen.
    linhas(QStringLiteral("SELECT GEN_ID(CAD_LAYOUT_GERACAO_ARQUIVO_001, 5) FROM RDB$DATABASE"));
    auto j = criaTela(kCadastro);
    Driver d(j.get());
    preenche(d, QStringLiteral("3"), QStringLiteral("pedidos do atacado"),
             QStringLiteral("Pedido de Compras"));
    // Another workstation stores a layout under the same code meanwhile.
    {
        // This row must come after the typing: stored earlier, it would have been loaded on
        // leaving the code field. The block closes the second connection before the save.
        db::Connection outra(banco().params());
        outra.connect();
        outra.execute(
            "INSERT INTO CAD_LAYOUT_GERACAO_ARQUIVO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO) "
            "VALUES (1, 3, 'DA OUTRA ESTACAO', 'Pedido de Compras', '1')");
    }
    d.clica(QStringLiteral("btngravar"));
    // Only the number of messages is checked, not the wording.
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("1|3|DA OUTRA ESTACAO|Pedido de Compras|1")});
    EXPECT_EQ(linhasHistorico(QStringLiteral("SELECT COUNT(*) FROM HISTORICO_SISTEMA")),
              QStringList{QStringLiteral("0")});
    // Nothing typed is lost: under a free code it goes in at the next try.
    EXPECT_EQ(d.texto(QStringLiteral("edtcadastro")), QStringLiteral("3"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")), QStringLiteral("PEDIDOS DO ATACADO"));
    EXPECT_EQ(d.controle<QComboBox>(QStringLiteral("cbtipo"))->currentText(),
              QStringLiteral("Pedido de Compras"));
    // Frees code 3. Nothing is typed again before the next click, so the row stored then can come
    // only from what the window kept.
    executa("DELETE FROM CAD_LAYOUT_GERACAO_ARQUIVO");
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(gravados(),
              QStringList{QStringLiteral("1|3|PEDIDOS DO ATACADO|Pedido de Compras|1")});
}

TEST_F(LayoutGeracaoTest,
       TheLookupListsThisCompanysLayoutsWithTheirTypeAndTheInactiveOnlyWithF12InRed) {
    // One row for each case: active, inactive, and active in company 2, which must stay out with
    // or without F12.
    insere(1, 1, "ALFA");
    insere(1, 2, "BETA", "2");
    insere(2, 3, "GAMA");
    auto c = criaTela(kConsulta);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Consulta dos Layouts de Geração de Arquivo"));
    Driver d(c.get());
    // The model is fetched once and read again after F12, so the grid has to keep the same model
    // object when its list changes.
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    auto* modelo = grade->model();
    // What the grid shows: its titles, then each row.
    const auto linhasLista = [grade, modelo] {
        QStringList l;
        // Row -1 stands for the titles, so a list of one layout gives two lines.
        for (int i = -1; i < modelo->rowCount(); ++i) {
            QStringList celulas;
            for (int k = 0; k < modelo->columnCount(); ++k) {
                // Hidden columns are skipped, so the lines hold only what the user sees.
                if (!grade->isColumnHidden(k)) {
                    celulas << (i < 0 ? modelo->headerData(k, Qt::Horizontal).toString()
                                      : modelo->index(i, k).data().toString().trimmed());
                }
            }
            l << celulas.join(QLatin1Char('|'));
        }
        return l;
    };
    EXPECT_EQ(linhasLista(), (QStringList{QStringLiteral("Cadastro|Descrição|Tipo"),
                                          QStringLiteral("1|ALFA|Pedido de Compras")}));
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(linhasLista(), (QStringList{QStringLiteral("Cadastro|Descrição|Tipo"),
                                          QStringLiteral("1|ALFA|Pedido de Compras"),
                                          QStringLiteral("2|BETA|Pedido de Compras")}));
    // Column 1 is counted in the model, hidden columns included, unlike the joined lines above.
    EXPECT_EQ(modelo->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(modelo->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    c->reject();

    // Nor does the registration load another company's layout by its code.
    auto j = criaTela(kCadastro);
    Driver dj(j.get());
    // Code 3 exists only in company 2, so for this company it is a free code: the description
    // stays empty and the layout can still be saved as new.
    dj.digita(QStringLiteral("edtcadastro"), QStringLiteral("3"));
    dj.foca(QStringLiteral("edtdescricao"));
    EXPECT_EQ(dj.texto(QStringLiteral("edtdescricao")), QString());
    EXPECT_TRUE(dj.habilitado(QStringLiteral("btngravar")));
}

}  // namespace layout_geracao
}  // namespace zx::test
