// F3 in a settings lookup field opens the referenced registration fresh: what another window
// left in the person and product globals must not pick the row it opens on, and the settings
// window's own caption and screen are in force again when it closes.

#include "admin/admin_teste.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/uglobal.h"
#include "support/scripted_messages.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <chrono>

namespace zx {
namespace cadastro_configuracoes_teste {

using test::Driver;

// Each test builds the settings window, sets the process-wide globals the way another window would
// leave them, focuses a code field and sends F3. The registration that opens is driven by a
// callback handed to test::comJanelas, which copies what the form shows into locals and queues the
// answer needed to leave it. The checks run once the settings window is back in front, against
// those locals, the list of windows opened and the database. The globals outlive the windows, so
// the tests also have to clear them.
class CadastroConfiguracoesTest : public test::ConfiguracoesEmpresaTest {
protected:
    void SetUp() override {
        test::ConfiguracoesEmpresaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone.
        // Without this test the statements below would still run after the base had given up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Deleting first lets the insert succeed when an earlier run left person 60 behind.
        executa("DELETE FROM CAD_PESSOA WHERE CADASTRO IN (60)");
        // In these flag columns '2' is yes and '1' is no, so person 60 is a client and, despite
        // the name, no supplier. A pending supplier change applied by mistake would show as
        // TIPO_FORNECEDOR = '2'.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) VALUES (60, 'FORNECEDOR ANTIGO', '2', '1')");
        executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '1' WHERE CADASTRO = 1");
    }
    void TearDown() override {
        // The person selection is global and would reach the next test, so it is cleared before
        // the base class takes its own part down.
        limpa_selecao_pessoa();
        test::ConfiguracoesEmpresaTest::TearDown();
    }
};

// Left behind by another window: a supplier to alter, saved at once.
void deixaFornecedorPendente() {
    // Clearing first means the four assignments below are the whole of the pending state, whatever
    // the previous case left.
    limpa_selecao_pessoa();
    fornecedor_selecionado = 60;
    altera_fornecedor = true;
    cadastra_transportadora = true;
    gravacao_automatica_pessoa = true;
}

TEST_F(CadastroConfiguracoesTest, F3OpensThePersonRegistrationOnANewPersonOfTheFieldsKind) {
    struct Caso {
        const char* campo;
        bool transportadora;  // the registration opens on a new carrier
    };
    // One field per kind: the carrier field must open the form with the carrier box ticked, the
    // sender field with it unticked. Neither may tick the supplier box.
    const Caso casos[] = {
        {"edttransportadora_padrao_nfe", true},
        {"edtremetente_padrao_cte", false},
    };
    auto j = criaTela(QStringLiteral("frmcad_empresa_configuracoes"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    // Both values are read after the window was built, so they are the settings window's own. They
    // are compared after each registration closes.
    const QString titulo = titulo_tela_atual;
    const int tela = carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmcad_empresa_configuracoes"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Set up again for each case, since the registration opened by the previous one may have
        // used up or cleared these globals.
        deixaFornecedorPendente();
        test::mostraPaginaDe(d.achaControle(QString::fromLatin1(c.campo)));
        d.foca(QString::fromLatin1(c.campo));
        QString cadastro, nome;
        // Both flags start at the opposite of what is expected, so a callback that never ran fails
        // the checks. For the carrier field, transportadora starts false and must end true.
        bool fornecedor = true, transportadora = !c.transportadora;
        // The key press runs as the action and the callback acts on the window it opens. The
        // returned list names the windows that appeared, which is compared below.
        const QStringList abertas = test::comJanelas([&] { d.tecla(Qt::Key_F3); },
                                                     {[&](Driver& p) {
                                                         cadastro = p.texto(QStringLiteral("edtcadastro"));
                                                         nome = p.texto(QStringLiteral("edtnome"));
                                                         fornecedor = p.controle<QCheckBox>(
                                                                           QStringLiteral("cbtipo_fornecedor"))
                                                                          ->isChecked();
                                                         transportadora = p.controle<QCheckBox>(
                                                                               QStringLiteral("cbtipo_transportadora"))
                                                                              ->isChecked();
                                                         // Leaving drops the new person unsaved.
                                                         test::messages().answers.push_back(true);
                                                     }},
                                                     std::chrono::seconds(30));
        // An answer nobody asked for would otherwise be given to the next case's question, and old
        // messages would mix with its own.
        test::messages().answers.clear();
        test::mensagens();
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_pessoa")});
        EXPECT_NE(nome, QStringLiteral("FORNECEDOR ANTIGO"));
        EXPECT_NE(cadastro, QStringLiteral("60"));
        EXPECT_FALSE(fornecedor);
        EXPECT_EQ(transportadora, c.transportadora);
        EXPECT_EQ(titulo_tela_atual, titulo);
        EXPECT_EQ(tela_sistema_atual, tela);
    }
    // The person the other window meant was neither made a supplier nor saved.
    EXPECT_EQ(linhas(QStringLiteral("SELECT TIPO_FORNECEDOR FROM CAD_PESSOA WHERE CADASTRO = 60")).value(0),
              QStringLiteral("1"));
}

// A product another window was working on is not where the product registration opens.
TEST_F(CadastroConfiguracoesTest, F3OpensTheProductRegistrationOnANewProduct) {
    // Products are keyed by company and code, so just company 1's product 61 is replaced.
    executa("DELETE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = 61");
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 61, 'PRODUTO ANTIGO')");
    auto j = criaTela(QStringLiteral("frmcad_empresa_configuracoes"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    const QString campo = QStringLiteral("edtproduto_franquia_ordem_servico");
    test::mostraPaginaDe(d.achaControle(campo));
    d.foca(campo);
    // Set after the window is built and the field has focus, so nothing done while opening it can
    // reset them before F3 is pressed.
    produto_selecionado = 61;
    importacao_em_andamento = true;
    mostra_botao_novo_consulta = false;
    // The expected description is empty, so the local starts as "?". Starting empty, it would pass
    // even if the callback never read the form.
    QString descricao = QStringLiteral("?");
    const QStringList abertas = test::comJanelas(
        [&] { d.tecla(Qt::Key_F3); },
        {[&](Driver& p) {
            descricao = p.texto(QStringLiteral("edtdescricao"));
            test::messages().answers.push_back(true);
        }},
        std::chrono::seconds(30));
    test::messages().answers.clear();
    test::mensagens();
    // Put back by hand, because this fixture's TearDown adds a call for the person selection and
    // none for the product.
    produto_selecionado = 0;
    importacao_em_andamento = false;
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_produto")});
    EXPECT_EQ(descricao, QString());
}

}  // namespace cadastro_configuracoes_teste
}  // namespace zx
