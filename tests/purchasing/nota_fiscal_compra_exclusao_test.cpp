// Deleting and closing the purchase invoice window: the reversal notice, the freight bill that
// holds the invoice, the question, the cheques issued against its payables and its stored XML
// going with it, and the closing questions with the answer the opener reads.
#include "common/arquivos_processos.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "finance/payables/ucons_situacao_cheque_contas_pagar.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/tela_resposta_teste.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "sales/repasse_titulos.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zx::test {
namespace exclusao_nota_compra {

// Entry 7 with document number 900 is the invoice these tests delete. A scripted screen takes the
// place of the cheque window and confirms at once, so a test that wants the real check has to swap
// it.
class ExclusaoNotaCompraTest : public NotaCompraTest {
protected:
    // No cheque of the payables stands in the way.
    TelaQueResponde cheques_{QStringLiteral("frmcons_situacao_cheque_contas_pagar"), [] { confirmado = true; }};
    // A stored, launched invoice 7 of the supplier with one item of 6 (the trigger moved it).
    void notaLancada(const std::string& colunas = {}, const std::string& valores = {}) {
        // The extra columns and values go into the insert as they are, so each needs its leading
        // comma.
        guardaNota(7, 900, "1", "Lançada", colunas, valores);
        guardaItem(7, 1, kProduto1, 6, 1, "Lançada");
        // Checked before the test goes on, since a later stock of 0 would prove nothing if the 6
        // had never come in. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_DOUBLE_EQ(estoque(kProduto1), 6);
    }
    // The cheque's number also serves as the SEQ of its payment, so two calls with different
    // numbers do not collide.
    void chequeDaNota(int cheque, const std::string& status = "Pendente") {
        const std::string c = std::to_string(cheque);
        executa("INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, STATUS, VALOR) VALUES (1, " + c + ", '" + status +
                "', 1)");
        // The payment is tied to the invoice by supplier 20, document number 900 and series 1, not
        // by entry number 7. These must match what notaLancada stores, or the deletion would not
        // find the cheque.
        executa("INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, SEQ, "
                "CHEQUE_EMITIDO, VALOR_PAGO) VALUES (1, 'NF', 20, 900, '1', 1, " + c + ", " + c + ", 1)");
    }
    int notas() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")).value(0).toInt(); }
};

TEST_F(ExclusaoNotaCompraTest, ALaunchedInvoiceGoesWithItsStockItsChequesAndItsStoredXml) {
    QTemporaryDir servidor;
    // A global that tells the window where the server's folders are; it must point to the
    // temporary folder before the deletion looks for the XML.
    diretorio_servidor = servidor.path();
    const QString chave = QStringLiteral("3526 0111 4447 7700 0161 5500 1000 0009 0010 0000 9001");
    notaLancada(", IDENTIFICACAO_ARQUIVO_XML", ", '" + chave.toStdString() + "'");
    chequeDaNota(841);
    // The invoice row holds just the key, while the file lies in dated folders under the
    // company's, so the deletion has to find it there by its name.
    const QString pasta = servidor.path() + QStringLiteral("/Arquivo_XML_Compra/Empresa_001/202601/20");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile xml(pasta + QLatin1Char('/') + chave + QStringLiteral(".xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<nfeProc/>");
    // Closed before the deletion, because Windows does not remove a file that is still open.
    xml.close();

    auto j = abre(7);
    mensagens();
    // A question without a scripted answer counts as no, so a deletion that should go through
    // needs its yes set beforehand.
    messages().answers = {true, true};
    Driver d(j.get());
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    EXPECT_EQ(m,
              (QStringList{QStringLiteral("Atenção: Excluíndo a Nota Fiscal do Remetente DISTRIBUIDORA NORTE\ro Sistema irá "
                                          "Estornar o Estoque e o Custo dos Produtos e todas as Parcelas do Contas a Pagar."),
                           QStringLiteral("Exclusão: Desejas Realmente Excluir a Nota Fiscal do Remetente|DISTRIBUIDORA NORTE ?")}))
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")), QStringList{QStringLiteral("0")});
    // Back from 6 to 0: the stock the item brought in is taken out again.
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 0);
    // The stock must also agree with the product's movements, so a reversal that touched only one
    // of the two would fail.
    EXPECT_DOUBLE_EQ(estoque(kProduto1), somaMovimentos(kProduto1));
    EXPECT_FALSE(QFile::exists(xml.fileName()));
    // Once deleted, the invoice leaves the screen and the window goes on to a new one.
    EXPECT_EQ(j->modo_inclusao(), 1);
    // Emptied because the folder is removed with the test, and the global would go on naming it.
    diretorio_servidor.clear();
}

// The real gate, whatever word the last window left: a company cheque the bank already cleared
// keeps the invoice, its stock, its payables' payments and both cheques.
TEST_F(ExclusaoNotaCompraTest, ACompensatedChequeStopsTheDeletionWhateverTheLastWindowLeft) {
    notaLancada();
    // One cleared cheque is enough to stop everything: the pending 842 must survive along with
    // 841.
    chequeDaNota(841, "Compensado");
    chequeDaNota(842);
    // The fixture has registered its scripted screen under this name, so it is taken out before
    // the real window is registered.
    unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_pagar"));
    registra_tela_situacao_cheque_contas_pagar();
    // A word left by a window of another kind. The deletion has to set its own before it opens the
    // check, or the cheques would be looked up for the wrong movement.
    tipo_movimento_cheque = QStringLiteral("Parcela Contas Receber");
    auto j = abre(7);
    mensagens();
    messages().answers = {true, true};
    Driver d(j.get());
    // Runs the click, drives the window that opens meanwhile by closing it, and returns the names
    // of the windows seen. Leaving by "btnsair" confirms nothing.
    const QStringList janelas = comJanelas([&] { d.clica(QStringLiteral("btnexcluir")); },
                                           {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }});
    const QString m = mensagens().join(QStringLiteral(" || "));
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmcons_situacao_cheque_contas_pagar")});
    EXPECT_TRUE(m.contains(QStringLiteral("Existem Pagamentos com Cheques já Compensados na Conta Bancária"))) << m.toStdString();
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_CHEQUE_EMITIDO ORDER BY NUMERO")),
              (QStringList{QStringLiteral("841|Compensado"), QStringLiteral("842|Pendente")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_PAGAR")), QStringList{QStringLiteral("2")});
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 6);
    j->reject();
}

TEST_F(ExclusaoNotaCompraTest, AnsweringNoKeepsThePendingInvoiceWithoutTheReversalNotice) {
    // Pending, so it has moved no stock and there is nothing to reverse; that is why only the
    // question is expected.
    guardaNota(7, 900, "1");
    auto j = abre(7);
    mensagens();
    Driver d(j.get());
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    EXPECT_EQ(m, QStringList{QStringLiteral("Exclusão: Desejas Realmente Excluir a Nota Fiscal do Remetente|DISTRIBUIDORA NORTE ?")})
        << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(notas(), 1);
    // The no keeps the row, yet the window still goes on to a new invoice, unlike the refusal in
    // the next test, which leaves the invoice on screen.
    EXPECT_EQ(j->modo_inclusao(), 1);
}

TEST_F(ExclusaoNotaCompraTest, AnInvoiceAFreightBillReferencesIsRefusedWithTheBillsEntryNumber) {
    notaLancada();
    guardaNota(9, 4455, "1", "Lançada", ", TIPO_NOTA_FISCAL_REFERENCIADA", ", 'Compra'");
    // Done after storing, so that 9 ends as a freight bill of carrier 21, whose name the tab
    // shows.
    executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET TIPO_NOTA_FISCAL = 'Conhecimento de Frete', FORNECEDOR = 21 "
            "WHERE NUMERO = 9");
    // The link goes by entry numbers: row 1 of bill 9 points to invoice 7.
    executa("INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA (EMPRESA, NUMERO, SEQ, NUMERO_NOTA_FISCAL_COMPRA) "
            "VALUES (1, 9, 1, 7)");
    auto j = abre(7);
    // The linked bill's tab shows it.
    EXPECT_TRUE(j->abaVisivel(Tfrmmov_nota_fiscal_compra::Aba::ConhecimentoFrete));
    Driver d(j.get());
    // The tab shows the bill's document number, 4455, while the refusal below names its entry
    // number, 9.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_conhecimento_vinculado")), QStringLiteral("4455"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora_conhecimento_vinculado")), QStringLiteral("TRANSPORTES RAPIDOS"));
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    // The reversal notice of a launched invoice comes first, then the refusal in the place of the
    // question.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[1], QStringLiteral("Atenção: Esta nota de compra possui vínculo com o CTE de lançamento Nº 9.\rPara "
                                   "excluir a nota de compra é necessário primeiro excluir o CTE."));
    EXPECT_EQ(notas(), 2);
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 6);
    // Still shown: the refusal does not start a new invoice.
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger(), 7);
}

TEST_F(ExclusaoNotaCompraTest, NothingStoredOnScreenIsNoDeletion) {
    auto j = abre();
    mensagens();
    Driver d(j.get());
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    // Exactly one message: with nothing stored, the deletion stops before any question.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m.front().contains(QStringLiteral("Nota Fiscal de Compra"))) << m.front().toStdString();
}

TEST_F(ExclusaoNotaCompraTest, ClosingAsksByNewOrChangedAndNoKeepsEverythingOnScreen) {
    guardaNota(7, 900, "1");
    // Number 0 opens a new invoice and 7 the stored one; the question differs because one would
    // lose an entry and the other only its changes.
    struct Caso {
        int numero;
        const char* pergunta;
    } const casos[] = {
        {0, "Confirmação: O Sistema Detectou que a Nota Fiscal de Compra não foi Salva.\r\rDesejas Realmente Sair da Tela "
            "e Desfazer a Inclusão ?"},
        {7, "Confirmação: O Sistema Detectou que os Dados da Nota Fiscal de Compra foram Alterados.\r\rDesejas Realmente "
            "Sair da Tela e Desfazer as Alterações ?"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        auto j = abre(caso.numero);
        Driver d(j.get());
        if (caso.numero > 0) {
            // A stored invoice is read only until "Alterar", so without it the series would not
            // take the typing.
            d.clica(QStringLiteral("btnalterar"));
        }
        d.digita(QStringLiteral("edtserie_nota_fiscal"), QStringLiteral("XY"));
        // Moves the focus on so that the typed series is in the dataset before Escape is pressed.
        d.foca(QStringLiteral("edtnumero_nota_fiscal"));
        mensagens();
        // No answer is scripted yet, so the question is taken as no and the window has to stay
        // open with XY kept.
        d.tecla(Qt::Key_Escape);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(caso.pergunta)});
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("SERIE_NOTA_FISCAL").asString(), QStringLiteral("XY"));
        messages().answers = {true};
        d.clica(QStringLiteral("btnsair"));
        EXPECT_FALSE(j->isVisible());
        // Closed without a save: the opener reads it as given up.
        EXPECT_EQ(j->result(), -2);
        EXPECT_EQ(numero_documento, 0);
    }
    // One row, still in series 1: the new invoice was never stored and the change to 7 never
    // reached the database.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SERIE_NOTA_FISCAL FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("1")});
}

}  // namespace exclusao_nota_compra
}  // namespace zx::test
