// The print options of a receivable document stay open after the day's receipt or the delivery
// receipt: what is printed next is still that document's, whatever those windows did with the
// login state.

#include "finance/receivables/fixture_receber.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "forms/relatorio.h"
#include "platform/report/report_fixtures.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zx::test {
namespace {

// Drives the print options window of one receivable document twice, each time opening and closing
// another window from it and then printing the sale contract from the same options window. SetUp
// creates document 500 with two instalments and fills the global variables that name the current
// document, which the windows share and may overwrite. The contract goes to a PDF in a temporary
// folder, and its text is searched for both instalments, so a lost document number shows up as a
// missing line.
class ReciboDocumentoChamadorTest : public ContasReceberTest {
protected:
    static constexpr int kDocumento = 500;

    void SetUp() override {
        ContasReceberTest::SetUp();
        // An ASSERT or a skip in the base SetUp returns from that function alone, so the outcome
        // is checked here before the database is touched.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        empresa("IMPRIME_CONTRATO_COMPRA_VENDA = '2'");
        // The row is inserted only when absent, under the highest code plus one, so a database
        // that already has it stays as it is.
        if (linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_recibo'")).isEmpty()) {
            executa("INSERT INTO CAD_TELA_SISTEMA (CADASTRO, NOME, DESCRICAO) SELECT MAX(CADASTRO) + 1, "
                    "'frmmov_recibo', 'Emissão de Recibo' FROM CAD_TELA_SISTEMA");
        }
        for (int parcela = 1; parcela <= 2; ++parcela) {
            TituloTeste t;
            t.numero = kDocumento;
            t.parcela = parcela;
            t.vencimento = kHoje.addMonths(parcela);
            titulo(t);
        }
        // With an output file set, choosing the printer writes the contract to this PDF, which the
        // test reads back.
        forms::impressora_relatorios.outputFile = pasta_.filePath(QStringLiteral("contrato.pdf"));
        // The document as the settlement hands it to its print options; nothing was paid today.
        documento_referencia = QStringLiteral("NF");
        tipo_documento = QStringLiteral("NF");
        cliente_selecionado = kCliente;
        numero_documento = kDocumento;
        serie_documento = QStringLiteral("1");
        data_pagamento = kHoje;
        numero_recibo = -1;
        mensagens();
    }
    void TearDown() override {
        // The printer settings are global and point into pasta_, whose folder goes away with the
        // fixture, so they are reset.
        forms::impressora_relatorios = {};
        ContasReceberTest::TearDown();
    }

    QTemporaryDir pasta_;
};

TEST_F(ReciboDocumentoChamadorTest, TheContractPrintedAfterAnotherOptionIsStillTheDocuments) {
    struct Caso {
        const char* opcao;
        const char* tela;  // opened by the option and closed untouched
    };
    const Caso casos[] = {{"rbrecibo", "frmmov_recibo"}, {"rbcomprovante_entrega", "frmmov_comprovante_entrega"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        // The first round's PDF would satisfy the existence check of the second, so it is removed
        // first.
        QFile::remove(forms::impressora_relatorios.outputFile);
        auto opcoes = criaTela(QStringLiteral("frmmov_contas_receber_opcao_impressao"));
        ASSERT_TRUE(opcoes);
        opcoes->show();
        QCoreApplication::processEvents();
        Driver o(opcoes.get());

        o.clica(QString::fromLatin1(c.opcao));
        messages().answers = {true, true};
        const QStringList primeira = comJanelas([&] { o.clica(QStringLiteral("btnselecionar")); },
                                                {[](Driver& r) { r.clica(QStringLiteral("btnsair")); }});
        ASSERT_EQ(primeira, QStringList{QString::fromLatin1(c.tela)});
        // mensagens() hands over and clears what was shown, so the check at the end of the round
        // sees the contract's messages alone.
        mensagens();

        // Then the sale contract of the same document, printed.
        o.clica(QStringLiteral("rbcontrato_compra_venda"));
        QStringList destino;
        const QStringList contrato =
            comJanelas([&] { o.clica(QStringLiteral("btnselecionar")); }, {[&destino](Driver& j) {
                           j.digita(QStringLiteral("edtempresa"), QStringLiteral("1"));
                           j.digita(QStringLiteral("edtnumero_cupom_fiscal"), QStringLiteral("4321"));
                           j.digita(QStringLiteral("edtemissao"), QStringLiteral("15062024"));
                           j.digita(QStringLiteral("edtdescricao_mercadoria"), QStringLiteral("UM REFRIGERADOR"));
                           // The destination window opens while the contract window's script is
                           // still running, so a nested comJanelas answers it and keeps its name
                           // apart in destino.
                           destino = comJanelas([&] { j.clica(QStringLiteral("btnimprimir")); }, {[](Driver& d) {
                                                    d.clica(QStringLiteral("rbImpressora"));
                                                    d.clica(QStringLiteral("btnok"));
                                                }});
                       }});
        ASSERT_EQ(contrato, QStringList{QStringLiteral("frmmov_emissao_contrato_compra_venda")});
        EXPECT_EQ(destino, QStringList{QStringLiteral("frmDestino")}) << "the document's instalments were found";
        ASSERT_TRUE(QFile::exists(forms::impressora_relatorios.outputFile));
        const QString pagina = report::testing::pdfText(forms::impressora_relatorios.outputFile, 1);
        for (const char* parcela : {"500 - 1", "500 - 2"}) {
            EXPECT_TRUE(pagina.contains(QLatin1String(parcela))) << parcela << "\n" << pagina.toStdString();
        }
        EXPECT_EQ(mensagens(), QStringList());
        opcoes->reject();
    }
}

}  // namespace
}  // namespace zx::test
