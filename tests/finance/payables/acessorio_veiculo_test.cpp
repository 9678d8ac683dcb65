// The accessory registration through its window: the description it requires, a new accessory
// stored under the shared numbering with no company, and its deletion asked by description.

#include "finance/payables/fixture_pagar.h"

#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

const QString kTelaAcessorio = QStringLiteral("frmcad_acessorio_veiculo");

class AcessorioVeiculoTest : public ContasPagarTest {
protected:
    // A failed or skipped base SetUp only returns to this method, so it has to be asked about
    // before the rights are given. The closing mensagens() empties the message list, because the
    // test compares whole lists.
    void SetUp() override {
        ContasPagarTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        direitos(kTelaAcessorio, true, true, true);
        mostra_botao_novo_consulta = false;
        mensagens();
    }
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // Pending events are processed so that the window has finished opening before a Driver works
    // on it.
    std::unique_ptr<QDialog> abre() {
        auto j = criaTela(kTelaAcessorio);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
        }
        return j;
    }
};

TEST_F(AcessorioVeiculoTest, ANewAccessoryNeedsItsDescriptionIsSharedByEveryCompanyAndIsDeletedByName) {
    auto j = abre();
    Driver d(j.get());
    // The number is already in the edit when the window opens; it is kept to compare with the
    // stored row and to find the accessory again from company 2.
    const QString codigo = d.texto(QStringLiteral("edtcadastro"));
    ASSERT_FALSE(codigo.isEmpty());
    // Without a description nothing is stored.
    d.digita(QStringLiteral("edtabreviacao"), QStringLiteral("ar"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção Exclusão: Descrição do Acessório não informado. Preencha o "
                                                      "campo para poder salvar o registro...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdescricao"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ACESSORIO_VEICULO")), QStringList{"0"});
    // Typed in lower case and expected in upper case, as is the abbreviation, which is still in
    // its edit after the refusal.
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("ar condicionado"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, DESCRICAO, ABREVIACAO, INATIVO FROM CAD_ACESSORIO_VEICULO")),
              QStringList{codigo + QStringLiteral("|AR CONDICIONADO|AR|1")})
        << mensagens().join(QLatin1Char('\n')).toStdString();
    j->reject();

    // Another company opens and deletes the same accessory.
    empresa_atual = 2;
    auto k = abre();
    Driver e(k.get());
    e.digita(QStringLiteral("edtcadastro"), codigo);
    // Leaving the number edit is what brings up the stored description.
    e.foca(QStringLiteral("edtdescricao"));
    ASSERT_EQ(e.texto(QStringLiteral("edtdescricao")), QStringLiteral("AR CONDICIONADO"));
    mensagens();
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    messages().answers = {true};
    e.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir o Acessório|AR CONDICIONADO ?")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CAD_ACESSORIO_VEICULO")), QStringList{"0"});
    k->reject();
    empresa_atual = 1;
}

}  // namespace
}  // namespace zx::test
