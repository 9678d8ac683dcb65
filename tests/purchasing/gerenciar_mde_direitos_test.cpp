// What the MD-e window writes (the recipient's events sent to the authority under the company's
// certificate, the rows moved to and from the excluded ones) follows the user's right to save on
// its screen; a user who may only consult it still lists and views.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

const QString kTela = QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde");

class DireitosMDeTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_tela_gerenciar_mde();
        for (const auto& [numero, excluida] : {std::pair{1, "Não"}, std::pair{2, "Sim"}}) {
            executa("INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CNPJ_CPF, CHAVE_ACESSO, "
                    "NOME_DESTINATARIO, EMISSAO, TOTAL, STATUS, SITUACAO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
                    "EXCLUIDA, DUPLICADA, TIPO_XML, TIPO_NOTA_FISCAL, SITUACAO_NOTA_FISCAL) VALUES (1, " +
                    std::to_string(numero) + ", '00000000000000" + std::to_string(numero) +
                    "', '11.444.777/0001-61', '352401114447770001615500100000000000000000" + std::to_string(numero) +
                    "', 'FORNECEDOR ABC LTDA', '2024-03-10 10:00:00', 100, 'Autorizada', 'Pendente', '00000012" +
                    std::to_string(numero) + "', '001', '" + excluida + "', 'Não', 'Resumido', 'Saída', 1)");
        }
        mensagens();
    }
};

TEST_F(DireitosMDeTest, EventsAndExclusionsFollowTheRightToSave) {
    for (const bool gravar : {false, true}) {
        SCOPED_TRACE(gravar ? "may save" : "may only consult");
        direitos(kTela, true, gravar, false);
        auto j = criaTela(kTela);
        Driver d(j.get());
        QCoreApplication::processEvents();
        auto* excluir = j->findChild<QAction*>(QStringLiteral("mniexcluir"));
        auto* recuperar = j->findChild<QAction*>(QStringLiteral("mnirecuperar"));
        ASSERT_NE(excluir, nullptr);
        ASSERT_NE(recuperar, nullptr);
        // The pending ones, as the window opens.
        EXPECT_EQ(d.habilitado(QStringLiteral("btnregistrar")), gravar);
        EXPECT_EQ(excluir->isEnabled(), gravar);
        // A consult-only user triggering the exclusion changes nothing.
        messages().answers = {true};
        excluir->trigger();
        EXPECT_EQ(linhas(QStringLiteral("SELECT EXCLUIDA FROM MOV_REGISTRO_NF_DESTINADA WHERE NUMERO = 1")),
                  QStringList{gravar ? QStringLiteral("Sim") : QStringLiteral("Não")});
        // The excluded ones (F10).
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(recuperar->isEnabled(), gravar);
        mensagens();
        messages().answers = {};
        executa("UPDATE MOV_REGISTRO_NF_DESTINADA SET EXCLUIDA = 'Não' WHERE NUMERO = 1");
    }
}

}  // namespace
}  // namespace zx::test
