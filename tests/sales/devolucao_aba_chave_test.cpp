// The return tab of a stored return invoice: the returned invoice is found from the referenced
// key whether it was stored in the edit mask's groups of four or as bare digits, and a key of no
// stored invoice leaves the tab hidden.
#include "app/udm.h"
#include "common/uglobal.h"
#include "sales/fixture_nota_venda.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QLineEdit>

namespace zx::test {
namespace devolucao_aba_chave {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;

// Stored rows are written straight with SQL by guardaNota, and abre then opens the real window on
// one of them, so the tab is judged from what the window loads and not from values set in the
// test.
class DevolucaoAbaChaveTest : public NotaVendaTest {
protected:
    // The window reads its kind and number from these; the next test starts without them.
    void TearDown() override {
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        texto_retorno.clear();
        NotaVendaTest::TearDown();
    }
    // Both extra strings are spliced into the SQL as they stand, so each must begin with a comma
    // and name as many columns as values. The status written here is fixed; a test needing another
    // one updates the row afterwards.
    void guardaNota(int numero, const std::string& colunas = {}, const std::string& valores = {}) {
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                "CLIENTE, NOME_CLIENTE, STATUS" +
                colunas + ") VALUES (1, 1, " + std::to_string(numero) + ", 'NF', '1', 1, 'CLIENTE SP', 'NFE Pendente'" +
                valores + ")");
    }
    // The globals must be filled before the window is constructed, because the constructor takes
    // no argument saying which invoice to load.
    std::unique_ptr<Tfrmmov_nota_fiscal_venda> abre(int numero) {
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        return std::make_unique<Tfrmmov_nota_fiscal_venda>();
    }
};

TEST_F(DevolucaoAbaChaveTest, TheReturnedInvoiceIsFoundFromTheKeyWithOrWithoutItsBlanks) {
    empresa("UTILIZA_NFE = '2'");
    // The returned invoice holds its key as the start of an XML file name, 44 digits followed by
    // "-nfe.xml", so the lookup has to match a reference holding just the key against a longer
    // text.
    guardaNota(7, ", IDENTIFICACAO_ARQUIVO_XML_NFE, NATUREZA_OPERACAO_01",
               ", '35201200000000000000550010000000071000000070-nfe.xml', '5102'");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada' WHERE NUMERO = 7");
    // The first two keys are the same 44 digits with and without blanks. The third has the same
    // shape but different digits, so it fails by naming no stored invoice and not by being
    // malformed.
    const struct {
        const char* chave;
        bool achada;
    } casos[] = {
        {"3520 1200 0000 0000 0000 5500 1000 0000 0710 0000 0070", true},
        {"35201200000000000000550010000000071000000070", true},
        {"3520 1200 0000 0000 0000 5500 1000 0000 0990 0000 0099", false},
    };
    // The cases are stored as 11, 12 and 13 beside invoice 7. Nothing is deleted between them, so
    // each needs a number of its own.
    int numero = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        ++numero;
        guardaNota(numero, ", FINALIDADE_EMISSAO_NFE, TIPO_DEVOLUCAO, DEVOLUCAO_RECEBIDA, DATA_RECTO_DEVOLUCAO",
                   ", 'Devolução', 'Parcial', '1', '2026-12-20 00:00:00'");
        executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
                "VALUES (1, 1, " + std::to_string(numero) + ", 1, '" + c.chave + "')");
        auto j = abre(numero);
        Driver d(j.get());
        EXPECT_EQ(mensagens(), QStringList());
        // This stops the test on a mismatch, since the field checks below mean nothing if the tab
        // is in the wrong state.
        ASSERT_EQ(j->abaVisivel(Aba::Devolucao), c.achada);
        if (c.achada) {
            EXPECT_EQ(d.texto(QStringLiteral("edtchave_acesso_devolucao")),
                      QStringLiteral("35201200000000000000550010000000071000000070"));
            EXPECT_EQ(d.texto(QStringLiteral("edtserie_devolucao")), QStringLiteral("1"));
            EXPECT_EQ(d.texto(QStringLiteral("edtnumero_devolucao")), QStringLiteral("7"));
            EXPECT_EQ(d.texto(QStringLiteral("edttipo_devolucao")), QStringLiteral("Parcial"));
            // The stored '1' is shown as "Não", and the stored timestamp below as a plain
            // day/month/year date.
            EXPECT_EQ(d.texto(QStringLiteral("edtdevolucao_recebida")), QStringLiteral("Não"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdata_recto_devolucao")), QStringLiteral("20/12/2026"));
            for (const char* n : {"edtchave_acesso_devolucao", "edtserie_devolucao", "edtnumero_devolucao",
                                  "edttipo_devolucao", "edtdevolucao_recebida", "edtdata_recto_devolucao"}) {
                EXPECT_TRUE(d.controle<QLineEdit>(QString::fromLatin1(n))->isReadOnly()) << n;
            }
        }
        // Reading the messages also empties the list, so the check after closing sees just what
        // closing itself said.
        j->reject();
        EXPECT_EQ(mensagens(), QStringList());
    }
}

}  // namespace devolucao_aba_chave
}  // namespace zx::test
