// The shared product search by code, reference, barcode and supplier code: which searches run
// at all, when the choice window is offered, and what the found-product globals hold after.

#include "app/sessao.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "registrations/cadastro_teste.h"
#include "registrations/consultas/busca_produto.h"
#include "support/scripted_messages.h"

#include <QDialog>

#include <functional>

namespace zx {
namespace {

using test::Driver;

// Runs each search function over a small set of products built to collide: shared references, a
// shared barcode and references made only of digits. The main test is a table in which each case
// names its search, the answer to the choice window if one should open, and the state of the
// globals afterwards. Those globals start as "X", which separates a search that was never run from
// one that ran and found nothing. The second test reads the choice window's title while it is
// open. Both rely on the session being reloaded after the company flag changes.
class BuscaProdutoTest : public test::CadastroTest {
protected:
    void SetUp() override {
        test::CadastroTest::SetUp();
        executa("DELETE FROM CAD_IT_PRODUTO_GRADE_FORNECEDOR");
        executa("DELETE FROM CAD_IT_PRODUTO_CODIGO_BARRA");
        executa("DELETE FROM CAD_PRODUTO");
        // UPDATE OR INSERT lets the supplier be planted whether or not person 100 is already
        // there.
        executa("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (100, 'FORNECEDOR', '2') "
                "MATCHING (CADASTRO)");
        // 123 and 125 share the reference R1, and 125 is inactive. The reference of 124 is
        // '000123', which read as a number is the code of 123, so the two readings lead to
        // different products. The reference of 126 is all digits but exceeds a 32-bit integer.
        const char* produtos[] = {
            "(1, 123, 'PARAFUSO', 'UN', 'R1', '1', NULL)",
            "(1, 124, 'PORCA', 'PC', '000123', '1', NULL)",
            "(1, 125, 'ARRUELA', 'UN', 'R1', '2', NULL)",
            "(1, 126, 'REBITE', 'CX', '99999999999', '1', NULL)",
        };
        for (const char* p : produtos) {
            executa(std::string("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, INATIVO, "
                                "CFOP_ENTRADA) VALUES ") + p);
        }
        // 7890000000999 belongs to both 124 and 125; the other two barcodes have one product each.
        const char* barras[] = {
            "(1, 123, 1, '7891000000011')",
            "(1, 124, 1, '7891000000028')",
            "(1, 124, 2, '7890000000999')",
            "(1, 125, 1, '7890000000999')",
        };
        for (const char* b : barras) {
            executa(std::string("INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES ") + b);
        }
        // The supplier's own code sits in CODIGO_BARRA and counts only together with the supplier:
        // 'F-1' finds 124 for supplier 100 and nothing for 101.
        executa("INSERT INTO CAD_IT_PRODUTO_GRADE_FORNECEDOR (EMPRESA, PRODUTO, SEQ, FORNECEDOR, CODIGO_BARRA) "
                "VALUES (1, 124, 1, 100, 'F-1')");
        executa("UPDATE CAD_EMPRESA SET GRAVA_ESPELHO_XML_COMPRA = '1' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        codigo_produto_xml_importado.clear();
    }
};

// Accepts the row the window opens on, without moving the cursor.
const std::function<void(Driver&)> kConfirma = [](Driver& p) { p.clica(QStringLiteral("btnconfirmar")); };
// One Down from the opening row, so for R1, listed as 123 then 125, it takes 125.
const std::function<void(Driver&)> kSegunda = [](Driver& p) {
    p.tecla(Qt::Key_Down);
    p.clica(QStringLiteral("btnconfirmar"));
};
const std::function<void(Driver&)> kCancela = [](Driver& p) { p.clica(QStringLiteral("btncancelar")); };

TEST_F(BuscaProdutoTest, EachKeyFindsItsProductAndOffersTheChoiceWhenItMust) {
    const QString escolha = QStringLiteral("frmcons_produto_selecionar_duplicado");
    struct Caso {
        const char* nome;
        std::function<bool()> busca;
        bool espelho;                          // GRAVA_ESPELHO_XML_COMPRA
        // Left empty, it also states that no window may open.
        std::function<void(Driver&)> roteiro;  // the choice window's answer, when it opens
        bool achou;
        // An empty string here means that the search ran and cleared the global, which differs
        // from "X".
        QString codigo;                        // codigo_produto_encontrado after ("X": untouched)
        QString descricao;
        QString barra;
    };
    // Codes that are empty, hold a letter or have 12 digits are turned away before any search, so
    // all three globals stay "X". A search that finds nothing, or is cancelled, empties them. The
    // barcode global is filled only when the barcode itself found the product: 99999999999 matches
    // no barcode, falls through to the reference of 126 and leaves it empty.
    const Caso casos[] = {
        {"code", [] { return consultas::busca_produto_por_codigo(QStringLiteral("123")); }, false, {}, true,
         QStringLiteral("123"), QStringLiteral("PARAFUSO"), QString()},
        {"code of 12 digits: no search", [] { return consultas::busca_produto_por_codigo(QStringLiteral("000000000123")); },
         false, {}, false, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        {"code with a letter: no search", [] { return consultas::busca_produto_por_codigo(QStringLiteral("12A")); },
         false, {}, false, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        {"empty code", [] { return consultas::busca_produto_por_codigo(QString()); }, false, {}, false,
         QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")},
        {"reference of digits is the code, one row still offered",
         [] { return consultas::busca_produto_por_referencia(QStringLiteral("000123")); }, false, kConfirma, true,
         QStringLiteral("123"), QStringLiteral("PARAFUSO"), QString()},
        {"reference of two products, the second chosen",
         [] { return consultas::busca_produto_por_referencia(QStringLiteral("R1")); }, false, kSegunda, true,
         QStringLiteral("125"), QStringLiteral("ARRUELA"), QString()},
        {"reference too large for a code", [] { return consultas::busca_produto_por_referencia(QStringLiteral("99999999999")); },
         false, kConfirma, true, QStringLiteral("126"), QStringLiteral("REBITE"), QString()},
        {"barcode of one product: no window",
         [] { return consultas::busca_produto_por_codigo_barra(QStringLiteral("7891000000028")); }, false, {}, true,
         QStringLiteral("124"), QStringLiteral("PORCA"), QStringLiteral("7891000000028")},
        {"barcode of two products, cancelled",
         [] { return consultas::busca_produto_por_codigo_barra(QStringLiteral("7890000000999")); }, false, kCancela,
         false, QString(), QString(), QString()},
        {"barcode of two products while mirroring purchase XML: no window",
         [] { return consultas::busca_produto_por_codigo_barra(QStringLiteral("7890000000999")); }, true, {}, false,
         QString(), QString(), QString()},
        {"barcode first, then reference",
         [] { return consultas::busca_produto_por_codigo_barra_ou_referencia(QStringLiteral("99999999999")); }, false,
         kConfirma, true, QStringLiteral("126"), QStringLiteral("REBITE"), QString()},
        {"supplier's code", [] { return consultas::busca_produto_por_codigo_fornecedor(100, QStringLiteral("F-1"), {}); },
         false, {}, true, QStringLiteral("124"), QStringLiteral("PORCA"), QString()},
        {"supplier's code of another supplier",
         [] { return consultas::busca_produto_por_codigo_fornecedor(101, QStringLiteral("F-1"), {}); }, false, {}, false,
         QString(), QString(), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The flag is written for each case, since the previous one may have changed it, and the
        // session is reloaded before the search.
        executa(std::string("UPDATE CAD_EMPRESA SET GRAVA_ESPELHO_XML_COMPRA = '") + (c.espelho ? "2" : "1") +
                "' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        codigo_produto_encontrado = texto_auxiliar_produto_2 = texto_auxiliar_produto = QStringLiteral("X");
        bool achou = false;
        std::vector<std::function<void(Driver&)>> roteiros;
        // An empty std::function tests false, so such a case passes no script at all.
        if (c.roteiro) {
            roteiros.push_back(c.roteiro);
        }
        const QStringList vistas = test::comJanelas([&] { achou = c.busca(); }, roteiros);
        EXPECT_EQ(vistas, c.roteiro ? QStringList{escolha} : QStringList());
        EXPECT_EQ(achou, c.achou);
        EXPECT_EQ(codigo_produto_encontrado, c.codigo);
        EXPECT_EQ(texto_auxiliar_produto_2, c.descricao);
        EXPECT_EQ(texto_auxiliar_produto, c.barra);
        EXPECT_EQ(test::mensagens(), QStringList());
    }
    // What the code search found, field by field.
    ASSERT_TRUE(consultas::busca_produto_por_codigo(QStringLiteral("123")));
    EXPECT_EQ(referencia_produto_encontrado, QStringLiteral("R1"));
    EXPECT_EQ(unidade_produto_encontrado, QStringLiteral("UN"));
    // CFOP_ENTRADA was planted as NULL and reads back as an empty string.
    EXPECT_EQ(cfop_entrada_produto_encontrado, QString());
    EXPECT_FALSE(inativo_produto_encontrado);
    EXPECT_EQ(dm->cdsbusca_produto.fieldByName("CADASTRO").asInteger(), 123);
    // The product chosen among several stays the data module's current row, which callers read.
    test::comJanelas([] { consultas::busca_produto_por_referencia(QStringLiteral("R1")); }, {kSegunda});
    EXPECT_TRUE(inativo_produto_encontrado);
    // Choosing moves the cursor but does not narrow the set: both R1 products are still in it,
    // with 125 current.
    EXPECT_EQ(dm->cdsbusca_produto.recordCount(), 2);
    EXPECT_EQ(dm->cdsbusca_produto.fieldByName("CADASTRO").asInteger(), 125);
    EXPECT_EQ(dm->cdsbusca_produto.fieldByName("UNIDADE").asString(), QStringLiteral("UN"));
}

TEST_F(BuscaProdutoTest, TheChoiceWindowNamesTheXmlItemBeingLinked) {
    struct Caso {
        const char* codigo;
        const char* barra;
        const char* titulo;
    };
    // Without an imported code the title is the general prompt, even though a description is set.
    // The barcode is added in brackets when it differs from the code: 789 with barcode 789 shows
    // no brackets, while A-1 with 7891000000011 does.
    const Caso casos[] = {
        {"", "", "Selecione um dos produtos da lista ou clique em cancelar"},
        {"789", "789", "INF. ARQ. XML: 789 - ITEM X"},
        {"A-1", "7891000000011", "INF. ARQ. XML: A-1 - ITEM X[7891000000011]"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Set before the search, because the window takes its title from these globals.
        codigo_produto_xml_importado = QString::fromLatin1(c.codigo);
        descricao_produto_xml_importado = QStringLiteral("ITEM X");
        codigo_barra_produto_xml_importado = QString::fromLatin1(c.barra);
        QString titulo;
        QStringList colunas;
        test::comJanelas([] { consultas::busca_produto_por_codigo_barra(QStringLiteral("7890000000999")); },
                         {[&](Driver& p) {
                             // Title and rows are copied out while the window is open; Esc then
                             // ends the search.
                             titulo = p.janela()->windowTitle();
                             colunas = test::linhasGrade(p.janela());
                             p.tecla(Qt::Key_Escape);
                         }});
        EXPECT_EQ(titulo, QString::fromLatin1(c.titulo));
        EXPECT_EQ(colunas, (QStringList{QStringLiteral("124|PORCA"), QStringLiteral("125|ARRUELA")}));
    }
    // Each pass ended in Esc, so no product is left as found.
    EXPECT_EQ(codigo_produto_encontrado, QString());
}

}  // namespace
}  // namespace zx
