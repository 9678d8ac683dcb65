// The product choice window's own ways out, as the user takes them: Enter in the grid and a
// double click confirm the row under the cursor, Esc gives nothing found and empties the
// found product; a second search after a cancelled one finds again.

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "registrations/consultas/busca_produto.h"
#include "support/scripted_messages.h"

#include <QTableView>
#include <QTest>

#include <functional>

namespace zx {
namespace {

using test::Driver;

// Three products share one barcode, so a search for it has to ask the user, and each case answers
// that choice window in a different way. A case pairs a script, which comJanelas plays while the
// search is waiting on its window, with the values the found-product globals must hold afterwards.
// The cases run in order over one fixture, and the last one searches again straight after the Esc
// case. The search result, the globals and the data module's current row must all agree on the
// product chosen.
class BuscaProdutoEscolhaTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        executa("DELETE FROM CAD_PRODUTO");
        // The last value is INATIVO: '2' marks 202 as inactive, which the double click case
        // expects to read back as true.
        for (const char* p : {"(1, 201, 'BROCA 6MM', 'UN', 'B6', '1')", "(1, 202, 'BROCA 8MM', 'PC', 'B8', '2')",
                              "(1, 203, 'BROCA 10MM', 'CX', 'B10', '1')"}) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO) "
                                "VALUES ") + p);
        }
        // One barcode printed on three boxes.
        for (const char* b : {"(1, 201, 1, '7896000000017')", "(1, 202, 1, '7896000000017')",
                              "(1, 203, 1, '7896000000017')"}) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES ") +
                    b);
        }
        // The choice window depends on this flag being '1': with '2', a barcode of several
        // products opens no window and finds nothing. The session is loaded after the update so
        // that it takes the value up.
        executa("UPDATE CAD_EMPRESA SET GRAVA_ESPELHO_XML_COMPRA = '1' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        codigo_produto_xml_importado.clear();
    }

    // The grid row holding product `codigo`.
    static int linhaDe(QTableView* grade, const QString& codigo) {
        // Matches on the first column, trimmed, and gives -1 when no row holds the code, which the
        // scripts assert against.
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            if (grade->model()->index(i, 0).data().toString().trimmed() == codigo) {
                return i;
            }
        }
        return -1;
    }
};

TEST_F(BuscaProdutoEscolhaTest, EnterAndDoubleClickTakeTheRowUnderTheCursorAndEscFindsNothing) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> roteiro;
        bool achou;
        QString codigo, descricao, unidade;
        bool inativo;
    };
    // Builds a script that runs later, inside the search, so the code is captured by copy. Looking
    // the row up by code keeps the case independent of the list's order.
    const auto enter = [](const QString& codigo) {
        return [codigo](Driver& p) {
            auto* grade = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            const int linha = linhaDe(grade, codigo);
            ASSERT_GE(linha, 0);
            grade->setFocus();
            grade->setCurrentIndex(grade->model()->index(linha, 1));
            p.tecla(Qt::Key_Return);
        };
    };
    const auto duplo = [](const QString& codigo) {
        return [codigo](Driver& p) {
            auto* grade = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            const int linha = linhaDe(grade, codigo);
            ASSERT_GE(linha, 0);
            // visualRect answers in viewport coordinates, so the clicks go to the viewport and not
            // to the grid itself.
            const QRect r = grade->visualRect(grade->model()->index(linha, 1));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
        };
    };
    const Caso casos[] = {
        {"Enter on the last row", enter(QStringLiteral("203")), true, QStringLiteral("203"),
         QStringLiteral("BROCA 10MM"), QStringLiteral("CX"), false},
        {"double click on an inactive product", duplo(QStringLiteral("202")), true, QStringLiteral("202"),
         QStringLiteral("BROCA 8MM"), QStringLiteral("PC"), true},
        {"Esc", [](Driver& p) { p.tecla(Qt::Key_Escape); }, false, QString(), QString(), QString(), false},
        {"Enter on the first row after a cancel", enter(QStringLiteral("201")), true, QStringLiteral("201"),
         QStringLiteral("BROCA 6MM"), QStringLiteral("UN"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The "X" shows whether the search wrote each global: after Esc they must be empty, not
        // "X". inativo_produto_encontrado is not reset here, so the Esc case also proves that the
        // true left by product 202 is cleared.
        codigo_produto_encontrado = texto_auxiliar_produto_2 = unidade_produto_encontrado = QStringLiteral("X");
        // Starting from the opposite of the expected result makes a search that never ran fail the
        // comparison.
        bool achou = !c.achou;
        const QStringList vistas = test::comJanelas(
            [&] { achou = consultas::busca_produto_por_codigo_barra(QStringLiteral("7896000000017")); }, {c.roteiro});
        EXPECT_EQ(vistas, QStringList{QStringLiteral("frmcons_produto_selecionar_duplicado")});
        EXPECT_EQ(achou, c.achou);
        EXPECT_EQ(codigo_produto_encontrado, c.codigo);
        EXPECT_EQ(texto_auxiliar_produto_2, c.descricao);
        EXPECT_EQ(unidade_produto_encontrado, c.unidade);
        EXPECT_EQ(inativo_produto_encontrado, c.inativo);
        if (c.achou) {
            // Callers read the data module's current row: it is the one chosen.
            EXPECT_EQ(dm->cdsbusca_produto.fieldByName("CADASTRO").asString(), c.codigo);
            EXPECT_EQ(texto_auxiliar_produto, QStringLiteral("7896000000017"));
        }
        EXPECT_EQ(test::mensagens(), QStringList());
    }
}

}  // namespace
}  // namespace zx
