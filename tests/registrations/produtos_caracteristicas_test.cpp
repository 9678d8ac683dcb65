// The complementary characteristics of a product: which technical and dimension rows a save
// keeps, and a type longer than its column.

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "registrations/grades_produto_hospede.h"
#include "support/scripted_messages.h"

#include <QTableView>

namespace zx::produtos_caracteristicas_teste {

using test::HospedeProduto;

// Types rows into the two characteristics grids of a product and checks which survive, first in
// the open list and then in the database after a save. Every row goes through linha, which
// appends, types cell by cell and posts; the rules on incomplete rows act there, before grava is
// called. SetUp creates product 160 and sets the company switch before any test opens the product.
class ProdutoCaracteristicasTest : public test::GradesProdutoTest {
protected:
    void SetUp() override {
        GradesProdutoTest::SetUp();
        empresa("USA_INFO_COMPLEMENTAR_PRODUTOS = '2'");
        produtoNoBanco(160, QStringLiteral("MESA"));
    }
    // The cells are typed in the order given and a field may come twice: ALTURA "5" followed by
    // ALTURA empty is a value typed and then cleared.
    static void linha(HospedeProduto& h, const char* tabela, std::vector<std::pair<const char*, QString>> valores) {
        auto& ds = h.lista(tabela);
        ds.append();
        for (const auto& [campo, texto] : valores) {
            test::digitaCelula(h.grade(tabela), campo, texto);
        }
        test::postaCelula(ds);
    }
};

TEST_F(ProdutoCaracteristicasTest, OnlyNamedCharacteristicsAndMeasuredDimensionsAreSaved) {
    HospedeProduto h;
    h.abre(160);
    const char* kEspec = "CAD_IT_PRODUTO_ESPECIF_TECNICA";
    const char* kDim = "CAD_IT_PRODUTO_DIMENSAO";
    linha(h, kEspec, {{"DESCRICAO", QStringLiteral("SEM NOME")}});
    linha(h, kEspec, {{"ESPECIFICACAO_TECNICA", QStringLiteral("   ")}, {"DESCRICAO", QStringLiteral("BRANCO")}});
    linha(h, kEspec, {{"ESPECIFICACAO_TECNICA", QStringLiteral("COR")}, {"DESCRICAO", QStringLiteral("AZUL")}});
    // Three rows were posted and one is left: a missing name and a name of blanks count alike.
    EXPECT_EQ(h.lista(kEspec).recordCount(), 1);
    // A weight alone, and a height typed and then cleared, keep no row; a depth of 0 does.
    linha(h, kDim, {{"PESO", QStringLiteral("2")}});
    linha(h, kDim, {{"ALTURA", QStringLiteral("5")}, {"ALTURA", QString()}, {"PESO", QStringLiteral("3")}});
    linha(h, kDim, {{"TIPO_DIMENSAO", QStringLiteral("DESMONTADO GRANDE")}, {"PROFUNDIDADE", QStringLiteral("0")}});
    EXPECT_EQ(h.lista(kDim).recordCount(), 1);
    EXPECT_EQ(test::mensagens(), QStringList());
    ASSERT_TRUE(h.grava());
    EXPECT_EQ(linhas(QStringLiteral("SELECT ESPECIFICACAO_TECNICA || '|' || DESCRICAO FROM "
                                    "CAD_IT_PRODUTO_ESPECIF_TECNICA WHERE PRODUTO = 160")),
              QStringList{QStringLiteral("COR|AZUL")});
    // Joining a NULL with || would make the whole line NULL, so each measure is turned into a word
    // first; that also keeps a depth of 0 apart from no depth. The type's 17 characters come back
    // as 12, "DESMONTADO G".
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_DIMENSAO || '|' || IIF(ALTURA IS NULL, 'nula', 'tem') || '|' || "
                                    "IIF(PROFUNDIDADE = 0, 'zero', 'mais') || '|' || IIF(PESO IS NULL, 'nulo', 'tem') "
                                    "FROM CAD_IT_PRODUTO_DIMENSAO WHERE PRODUTO = 160")),
              QStringList{QStringLiteral("DESMONTADO G|nula|zero|nulo")});
}

}  // namespace zx::produtos_caracteristicas_teste
