// A barcode typed with letters keeps them only when the company allows letters in barcodes:
// the product lookup, the inventory's item lookup, the fix window's product field and its lookup
// search what the company's barcodes can hold.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "registrations/cadastro_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>
#include <QTest>

namespace zx {
namespace {

using test::Driver;

// Sends one typed text, 789-ABC, through four windows under each pairing of the company's letter
// switch and barcode type, and expects the same product from all four. One product holds the code
// with its letters and the other without, so the product found tells which text was searched. Each
// case writes the switches, reloads the session data and only then opens the windows, one at a
// time. The inventory lookup gets its document through globals, which have to be set before it
// opens.
class CodigoBarraLetrasTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function. Without
        // this test the statements below would still run on a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Leaves the two products below as the only ones a search can find.
        executa("DELETE FROM CAD_PRODUTO");
        executa("UPDATE CAD_USUARIO_SISTEMA SET FILTRO_CONS_PRODUTO = 'Cadastro'");
        // With MATCHING the row is updated when it exists and inserted when it does not, so this
        // works whatever the database already holds.
        executa(
            "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, "
            "INATIVO) "
            "VALUES (1, 'UN', 'UNIDADE', '1') MATCHING (EMPRESA, CADASTRO)");
        executa(
            "UPDATE OR INSERT INTO CAD_TRIBUTO_ICMS (CADASTRO, DESCRICAO, INATIVO) VALUES ('000', "
            "'TRIBUTO', '1') "
            "MATCHING (CADASTRO)");
        // 1 holds the code with its letters, 2 the code without them; padded and as typed.
        produto(1, "COM LETRAS", {"0000000789ABC", "789ABC"});
        // Both padded codes have 13 characters: seven zeros before 789ABC, ten before 789.
        produto(2, "SEM LETRAS", {"0000000000789", "789"});
        // Inventory 5 counts both.
        executa(
            "INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL, DATA_GERACAO, "
            "NUMERO_LIVRO, "
            "TOTAL, TIPO) VALUES (1, 5, '2024-01-01', '2024-12-31', '2024-12-31', 1, 20, 'Anual')");
        // SEQ equals the product code, and the two lines of 10 add up to the head's total of 20.
        for (int p : {1, 2}) {
            executa(
                "INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
                "UNIDADE_PRODUTO, "
                "QUANTIDADE, CUSTO_MEDIO, TOTAL) VALUES (1, 5, " +
                std::to_string(p) + ", " + std::to_string(p) + ", 'PRODUTO', 'UN', 1, 10, 10)");
        }
        // Globals and messages outlive a test, so leftovers are dropped before the windows open.
        filtro_relatorio.clear();
        test::mensagens();
    }
    void TearDown() override {
        // The inventory number is a global too and must not reach the next test.
        numero_documento = 0;
        test::CadastroTest::TearDown();
    }
    void produto(int codigo, const char* descricao, std::initializer_list<const char*> barras) {
        db::Statement st(
            banco(),
            R"sql(INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TRIBUTO_ICMS,
 ALIQUOTA_ICMS, ESTOQUE, TIPO, INATIVO, ACERTO_CADASTRO, PRECO_VENDA) VALUES (1, :CADASTRO, :DESCRICAO, 'UN', '000',
 17, 10, 'Produto', '1', '1', 5))sql");
        st.param("CADASTRO") = codigo;
        st.param("DESCRICAO") = QString::fromUtf8(descricao);
        st.execute();
        int seq = 0;
        // The order of the list gives SEQ, from 1 on: the padded code is the product's first
        // barcode and the typed form its second.
        for (const char* b : barras) {
            db::Statement it(
                banco(),
                R"sql(INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA)
 VALUES (1, :PRODUTO, :SEQ, :CODIGO_BARRA))sql");
            it.param("PRODUTO") = codigo;
            it.param("SEQ") = ++seq;
            it.param("CODIGO_BARRA") = QString::fromLatin1(b);
            it.execute();
        }
    }
    // The lookup's barcode search (F3), typed as the user does: the first key on the grid, the
    // rest in the prompt. Answers the product codes listed.
    static QStringList buscaBarras(QDialog* j, const QString& texto, int coluna_codigo) {
        // The text must not be empty, since its first character is sent on its own. coluna_codigo
        // is the model column with the product code: 1 in frmcons_produto, 0 in the other two
        // lookups.
        Driver d(j);
        d.tecla(Qt::Key_F3);
        auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
        // The key on the grid opens the prompt, which already has that character. For 789-ABC the
        // grid gets 7 and the prompt 89-ABC; sending the whole text would double the 7.
        test::comJanelas([&] { QTest::keyClick(grade, texto.at(0).toLatin1()); }, {[&](Driver& p) {
                             QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                                              texto.mid(1));
                             p.tecla(Qt::Key_Return);
                         }});
        QStringList r;
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            r << grade->model()->index(i, coluna_codigo).data().toString().trimmed();
        }
        // A product listed on more than one row counts once, so the answer can be compared with a
        // single code.
        r.removeDuplicates();
        return r;
    }
};

TEST_F(CodigoBarraLetrasTest, LettersInATypedBarcodeFollowTheCompanysSwitch) {
    // The result depends on the first column alone: 1 drops the letters and leaves 789, product 2;
    // 2 keeps them and gives 789ABC, product 1. The hyphen goes in both cases. The barcode type is
    // crossed with it to show that it changes nothing here.
    const struct {
        const char* letras;   // UTILIZA_LETRAS_CODIGO_BARRA
        const char* tipo;     // TIPO_CODIGO_BARRAS
        const char* campo;    // the fix window's product field afterwards
        const char* produto;  // the product found everywhere
    } casos[] = {
        {"1", "Simples", "789", "2"},
        {"2", "Simples", "789ABC", "1"},
        {"1", "Grade", "789", "2"},
        {"2", "Grade", "789ABC", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.letras) + " " + c.tipo);
        executa(std::string("UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = '1', "
                            "UTILIZA_BALANCA_ETIQUETA = '1', "
                            "UTILIZA_LETRAS_CODIGO_BARRA = '") +
                c.letras + "', TIPO_CODIGO_BARRAS = '" + c.tipo + "' WHERE CADASTRO = 1");
        // The switches reach the windows through the session data, so this must stand after the
        // UPDATE and before the first window opens.
        carrega_dados_sessao();
        const QStringList esperado{QString::fromLatin1(c.produto)};

        auto consulta = abre(QStringLiteral("frmcons_produto"));
        EXPECT_EQ(buscaBarras(consulta.get(), QStringLiteral("789-ABC"), 1), esperado)
            << "frmcons_produto";
        consulta.reset();

        auto acerto = abre(QStringLiteral("frmcons_produto_acerto"));
        EXPECT_EQ(buscaBarras(acerto.get(), QStringLiteral("789-ABC"), 0), esperado)
            << "frmcons_produto_acerto";
        acerto.reset();

        // Chooses inventory 5, the one that counts both products; both globals are set before the
        // window is created.
        numero_documento = 5;
        texto_retorno = QStringLiteral("Consulta dos Produtos do Inventário");
        auto inventario = abre(QStringLiteral("frmcons_inventario_produto"));
        inventario->show();
        QApplication::processEvents();
        EXPECT_EQ(buscaBarras(inventario.get(), QStringLiteral("789-ABC"), 0), esperado)
            << "frmcons_inventario_produto";
        inventario.reset();

        auto j = abre(QStringLiteral("frmcad_produto_acerto"));
        Driver d(j.get());
        // Here the code is typed straight into the product field and Return looks it up. The field
        // must then show the text searched, not the product's number.
        d.digita(QStringLiteral("edtproduto"), QStringLiteral("789-ABC"));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtproduto")), QString::fromLatin1(c.campo));
        // The description proves which product was loaded, as the field alone would show only the
        // cleaned text.
        EXPECT_EQ(d.texto(QStringLiteral("edtdescricao")),
                  QString::fromLatin1(*c.produto == '1' ? "COM LETRAS" : "SEM LETRAS"));
        // The code must be found without a message in any of the cases.
        EXPECT_EQ(test::textosMostrados(), QStringList());
    }
}

}  // namespace
}  // namespace zx
