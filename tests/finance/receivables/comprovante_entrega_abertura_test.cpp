// The delivery receipt window always opens on a new receipt: a document number another window
// left in the login state (the menu clears only the customer) is never a stored receipt's.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "finance/receivables/umov_comprovante_entrega.h"

#include <QDialog>

#include <memory>

namespace zx::test {
namespace {

class ComprovanteEntregaAberturaTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        esquece();
        // A stored receipt under the number the other window left behind.
        executa(
            "INSERT INTO MOV_COMPROVANTE_ENTREGA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DESCRICAO) "
            "VALUES (1, 55, 12, DATE '2024-06-01', 'COMPROVANTE ANTIGO')");
    }
    void TearDown() override {
        esquece();
        ContasReceberTest::TearDown();
    }
    static void esquece() {
        cliente_selecionado = 0;
        numero_documento = 0;
        tipo_documento.clear();
        documento_referencia.clear();
        serie_documento.clear();
        historico_titulo.clear();
        observacao_documento.clear();
    }
};

TEST_F(ComprovanteEntregaAberturaTest, ALeftOverDocumentNumberNeverOpensAStoredReceipt) {
    struct Caso {
        const char* nome;
        int cliente;           // what the caller leaves in cliente_selecionado
        const char* tela;      // customer|description the new receipt shows
    };
    const Caso casos[] = {
        // The menu's word clears the customer; invoice 55 of an earlier window stays behind.
        {"menu after another window", 0, "|"},
        {"print options of invoice 55", kCliente, "12|VENDA 55"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        esquece();
        cliente_selecionado = c.cliente;
        numero_documento = 55;
        tipo_documento = QStringLiteral("NF");
        documento_referencia = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        if (c.cliente > 0) {
            historico_titulo = QStringLiteral("VENDA 55");
        }
        std::unique_ptr<QDialog> j = criaTela(QStringLiteral("frmmov_comprovante_entrega"));
        ASSERT_TRUE(j);
        Driver d(j.get());
        EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1")) << "the proposed next number";
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")) + QLatin1Char('|') + d.texto(QStringLiteral("edtdescricao")),
                  QString::fromUtf8(c.tela));
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        EXPECT_FALSE(d.habilitado(QStringLiteral("btnalterar")));
        EXPECT_EQ(d.focado(), QStringLiteral("edtcliente"));
        EXPECT_EQ(mensagens(), QStringList());
        j.reset();
        EXPECT_EQ(numero_documento, 55) << "the caller's number is given back";
    }
}

}  // namespace
}  // namespace zx::test
