// The returned invoice's "returned" mark (DEVOLVIDO = '2'): set by the save of a return that
// gives back every unit it sold, never by a later save of something else in the same window.
#include "fixture_devolucao_nota.h"

#include "platform/db/clientdataset.h"


#include <functional>

namespace zx::test {
namespace devolucao_marca {

class DevolucaoMarcaTest : public devolucao_nota::DevolucaoNotaTest {
protected:
    QString devolvido() {
        return coluna(QStringLiteral("SELECT COALESCE(DEVOLVIDO, '') FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 5"));
    }
};

// Invoice 5 (4 shirts and 2 beers) is returned whole with "Devolver"; then, in the same window,
// something else is saved. Only a save giving back every unit may mark invoice 5.
TEST_F(DevolucaoMarcaTest, OnlyASavedReturnOfEveryUnitMarksTheReturnedInvoice) {
    struct Caso {
        const char* nome;
        std::function<void(Tfrmmov_nota_fiscal_venda&, Driver&)> depois;
        const char* marca;
    };
    const Caso casos[] = {
        {"the whole return saved as built", [](Tfrmmov_nota_fiscal_venda& j, Driver&) { grava(j.nota()); }, "2"},
        {"the whole return saved with one shirt of four",
         [](Tfrmmov_nota_fiscal_venda& j, Driver&) {
             db::ClientDataSet& it = j.nota().cdsit_nota_venda_produto;
             it.first();
             it.edit();
             it.fieldByName("QUANTIDADE").setValue(1.0);
             it.post();
             grava(j.nota());
         },
         ""},
        {"abandoned, then an earlier partial return of it opened and saved again",
         [](Tfrmmov_nota_fiscal_venda& j, Driver& d) {
             messages().answers = {true};  // leave the return unsaved
             j.btnlimparClick();
             d.digita(QStringLiteral("edtnumero"), QStringLiteral("8"));
             d.foca(QStringLiteral("edtemissao"));
             ASSERT_EQ(j.nota().cdsnota_fiscal_venda.fieldByName("NUMERO").asInteger(), 8);
             grava(j.nota());
         },
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        notaAutorizada();
        // An earlier return, still open, of one shirt of invoice 5.
        nota(8, "NFE Pendente", "Devolução", {});
        linha(8, 1, 1, 1, 25);
        referencia(8, 1, devolucao_nota::kChaveFormatada, 5);
        auto j = abre(5);
        Driver d(j.get());
        messages().answers = {true, false, true};  // return it; not partly; though invoice 8 refers to it
        d.clica(QStringLiteral("btndevolver"));
        ASSERT_EQ(j->nota().cdsit_nota_venda_produto.recordCount(), 2) << mensagens().join(QStringLiteral(" || ")).toStdString();
        mensagens();
        c.depois(*j, d);
        ASSERT_FALSE(j->nota().erro_gravacao) << mensagens().join(QStringLiteral(" || ")).toStdString();
        EXPECT_EQ(devolvido(), QString::fromLatin1(c.marca));
        messages().answers = {true, true, true};
        j->reject();
    }
}

}  // namespace devolucao_marca
}  // namespace zx::test
