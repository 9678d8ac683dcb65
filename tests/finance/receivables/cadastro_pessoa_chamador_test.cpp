// F3 in the person fields of the windows the print options open (the sale contract's guarantor,
// the delivery receipt's customer, the day's receipt's person) registers a new person: the registration window does not open
// on the document's customer, and that customer is the print options' again afterwards.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "registrations/pessoa/pessoa.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

class CadastroPessoaChamadorTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pessoa::registra_telas();
        if (linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_recibo'")).isEmpty()) {
            executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) SELECT MAX(CADASTRO) + 1, "
                    "'frmmov_recibo', 'Emissão de Recibo' FROM CAD_TELA_SISTEMA");
        }
        mensagens();
    }
    void TearDown() override {
        limpa_selecao_pessoa();
        numero_documento = 0;
        ContasReceberTest::TearDown();
    }
};

TEST_F(CadastroPessoaChamadorTest, F3RegistersANewPersonAndGivesTheDocumentsCustomerBack) {
    struct Caso {
        const char* tela;
        const char* campo;
    };
    const Caso casos[] = {
        {"frmmov_emissao_contrato_compra_venda", "edtfiador"},
        {"frmmov_comprovante_entrega", "edtcliente"},
        {"frmmov_recibo", "edtpessoa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        // The document as the print options hand it over.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = 500;
        serie_documento = QStringLiteral("1");
        numero_recibo = 0;
        auto j = criaTela(QString::fromLatin1(c.tela));
        ASSERT_TRUE(j);
        j->show();
        QCoreApplication::processEvents();
        Driver d(j.get());
        d.foca(QString::fromLatin1(c.campo));
        QString nome = QStringLiteral("<not opened>");
        messages().answers = {true, true};
        const QStringList abertas = comJanelas([&] { d.tecla(Qt::Key_F3); }, {[&nome](Driver& cadastro) {
                                                   nome = cadastro.texto(QStringLiteral("edtnome"));
                                                   cadastro.janela()->close();
                                               }});
        EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcad_pessoa")});
        EXPECT_EQ(nome, QString()) << "a new person, not the document's customer";
        EXPECT_EQ(cliente_selecionado, kCliente) << "the print options go on with their customer";
        mensagens();
        j->reject();
        j.reset();
    }
}

}  // namespace
}  // namespace zx::test
