// The sale contract takes back its own screen code and rights after every window it opens,
// with the screen registered under a code of its own so a restore that reads nothing shows.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "common/uglobal.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class ContratoCompraVendaTelaTest : public ContasReceberTest {
protected:
    // Must equal the literal 9471 in both INSERT statements of SetUp, which do not use the
    // constant.
    static constexpr int kTela = 9471;

    void SetUp() override {
        ContasReceberTest::SetUp();
        executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO, MODULO_SISTEMA, ROTINA_SISTEMA, INATIVO, "
                "BLOQUEADO) VALUES (9471, 'frmmov_emissao_contrato_compra_venda', 'CONTRATO', 12, 31, '1', '1')");
        // Save granted and delete denied: the pair the test expects to find again as true and
        // false after each window closes.
        executa("INSERT INTO CAD_PRIVILEGIO_ACESSO (EMPRESA, USUARIO_SISTEMA, TELA_SISTEMA, PERMITE_CONSULTAR, "
                "PERMITE_GRAVAR, PERMITE_EXCLUIR, USA_SENHA_PREVENCAO_ALTERACAO) "
                "VALUES (1, 1, 9471, 'Sim', 'Sim', 'Não', 'Não')");
        TituloTeste t;
        t.numero = 500;
        titulo(t);
        // Reading the messages also empties them, so the final check covers just what the test
        // itself caused.
        mensagens();
    }
};

TEST_F(ContratoCompraVendaTelaTest, EveryWindowItOpensGivesBackItsScreenAndRights) {
    // These globals carry the document key, so they are filled before the window is created.
    tipo_documento = QStringLiteral("NF");
    cliente_selecionado = kCliente;
    numero_documento = 500;
    serie_documento = QStringLiteral("1");
    auto j = criaTela(QStringLiteral("frmmov_emissao_contrato_compra_venda"));
    ASSERT_TRUE(j);
    j->show();
    QCoreApplication::processEvents();
    Driver d(j.get());
    struct Caso {
        const char* tela;
        const char* campo;
        Qt::Key tecla;
    };
    const Caso casos[] = {{"frmcad_pessoa", "edtfiador", Qt::Key_F3},
                          {"frmcons_pessoa", "edtfiador", Qt::Key_F4},
                          {"frmcons_empresa", "edtempresa", Qt::Key_F4},
                          {"frmcons_produto_individual", "edtdescricao_mercadoria", Qt::Key_F2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        TelaSubstituta outra(QString::fromLatin1(c.tela));
        // What the other window leaves behind: its own screen, caption and rights.
        tela_sistema_atual = 1;
        titulo_tela_atual = QStringLiteral("Outra Tela");
        // Both flags are inverted here. With equal values the last two expectations would hold
        // even if nothing were restored.
        permite_gravar_tela = false;
        permite_excluir_tela = true;
        d.foca(QString::fromLatin1(c.campo));
        d.tecla(c.tecla);
        EXPECT_EQ(outra.aberturas, 1);
        EXPECT_EQ(tela_sistema_atual, kTela);
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
        EXPECT_TRUE(permite_gravar_tela);
        EXPECT_FALSE(permite_excluir_tela);
    }
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace
}  // namespace zx::test
