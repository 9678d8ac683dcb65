// The purchase invoice's save through its window: the checks, the items going with the header's
// status so the triggers move stock and cost once, a "Pendente" paper invoice's number typed
// again, "Gravar" without the focus only checking, and a refused apply keeping every change.
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace zx::test {
namespace gravacao_nota_compra {

using V = std::vector<std::pair<const char*, db::Value>>;

// The helpers write straight into the window's client datasets instead of typing in its controls,
// so a test decides exactly which values reach the save. The save itself then runs as the window
// does it.
class GravacaoNotaCompraTest : public NotaCompraTest {
protected:
    // The header of the new invoice shown, as the header fields would leave it.
    static void cabecalho(Tfrmmov_nota_fiscal_compra& j, const char* modelo = "55", int numero_nota = 123) {
        // No edit or post happens here: the window must already hold a new invoice that accepts
        // values, and the row stays unposted for the save to post.
        db::ClientDataSet& c = j.nota().cdsnota_fiscal_compra;
        // The defaults, model "55" and number 123, save without any question; the paper invoice
        // test passes model "01" to get the number asked again.
        for (auto [coluna, v] : V{{"FORNECEDOR", kFornecedor},
                                  {"NUMERO_NOTA_FISCAL", numero_nota},
                                  {"SERIE_NOTA_FISCAL", "1"},
                                  {"NATUREZA_OPERACAO", "1.102.01"},
                                  {"MODELO_DOCUMENTO_FISCAL", modelo},
                                  {"EMISSAO", QDate::currentDate()},
                                  {"RECEBIMENTO", QDate::currentDate()}}) {
            c.fieldByName(coluna).setValue(v);
        }
    }
    // An item as the item panel posts it: under the header's key and its status at that moment.
    static void item(Tfrmmov_nota_fiscal_compra& j, int seq, int produto, double quantidade, double valor) {
        db::ClientDataSet& c = j.nota().cdsnota_fiscal_compra;
        db::ClientDataSet& it = j.nota().cdsit_nota_fiscal_compra;
        it.append();
        // The list sets no EMPRESA or NUMERO, so the header's key has to reach the row from the
        // dataset. STATUS is copied while the header is still "Pendente", which leaves the save to
        // turn both into "Lançada".
        for (auto [coluna, v] : V{{"SEQ", seq},
                                  {"PRODUTO", produto},
                                  {"DESCRICAO_PRODUTO", "ITEM"},
                                  {"UNIDADE_PRODUTO", "UN"},
                                  {"NATUREZA_OPERACAO", "1.102.01"},
                                  {"QUANTIDADE", quantidade},
                                  {"VALOR", valor},
                                  {"TOTAL", quantidade * valor},
                                  {"STATUS", c.fieldByName("STATUS").value()}}) {
            it.fieldByName(coluna).setValue(v);
        }
        // The post reaches only the client dataset; the database sees the row when the save
        // applies it.
        it.post();
    }
    // F10 is the window's full save. Calling btngravarClick with the focus on another field stops
    // after the checks, as a later test shows.
    static void grava(Tfrmmov_nota_fiscal_compra& j) {
        Driver d(&j);
        d.tecla(Qt::Key_F10);
    }
    // Each product's stock must equal the sum of its movements. A launch done twice would double
    // both sides and still pass here, so the tests also compare the stock with a fixed number.
    void confereEstoques() {
        for (int p : {kProduto1, kProduto2}) {
            EXPECT_DOUBLE_EQ(estoque(p), somaMovimentos(p)) << "product " << p;
        }
    }
    // It counts the whole table, so a test that uses it must know which invoices were stored
    // before.
    int notasGravadas() { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_COMPRA")).value(0).toInt(); }
};

TEST_F(GravacaoNotaCompraTest, TheFirstSaveLaunchesTheItemsOnceAndAChangedQuantityMovesTheDifference) {
    auto j = abre();
    // The result is dropped on purpose: it empties the list, so that the check after the save sees
    // only the save's own messages.
    mensagens();
    // Read before the save, because the window then goes on to a new invoice and its next number
    // is no longer this one.
    const int numero = j->nota().proximo_numero();
    cabecalho(*j);
    item(*j, 1, kProduto1, 5, 2.5);
    item(*j, 2, kProduto2, 4, 10);
    grava(*j);
    EXPECT_EQ(mensagens(), QStringList());
    // The save leaves the stored invoice's number in this global.
    EXPECT_EQ(numero_documento, numero);
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QString::number(numero) + QStringLiteral("|Lançada")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, SEQ, STATUS FROM MOV_IT_NOTA_FISCAL_COMPRA ORDER BY SEQ")),
              (QStringList{QString::number(numero) + QStringLiteral("|1|Lançada"),
                           QString::number(numero) + QStringLiteral("|2|Lançada")}));
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 5);
    EXPECT_DOUBLE_EQ(estoque(kProduto2), 4);
    // Product 2 came in as 4 units at 10, so its cost price becomes the unit value 10, not the
    // line total 40.
    EXPECT_EQ(linhas(QStringLiteral("SELECT PRECO_CUSTO FROM CAD_PRODUTO WHERE CADASTRO = %1").arg(kProduto2)),
              QStringList{QStringLiteral("10")});
    confereEstoques();
    // The window went on to a new invoice.
    EXPECT_EQ(j->modo_inclusao(), 1);

    // Changed later: 5 becomes 3, the stock comes down by 2 only.
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QString::number(numero));
    // Leaving the number field is what loads the invoice; typing the number alone does not.
    d.foca(QStringLiteral("edtserie_nota_fiscal"));
    // Mode 0 is a stored invoice, 1 a new one numbered from the generator, 2 a new one under a
    // typed free number.
    ASSERT_EQ(j->modo_inclusao(), 0);
    d.clica(QStringLiteral("btnalterar"));
    ASSERT_TRUE(j->emEdicao());
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    // The cursor must stand on the first item, product 1 with 5 units, before the edit, or another
    // line's quantity would change.
    it.first();
    it.edit();
    it.fieldByName("QUANTIDADE").setValue(3.0);
    it.post();
    grava(*j);
    EXPECT_EQ(mensagens(), QStringList());
    // 5 - 2 = 3. Launching the new quantity on top of the old one would give 5 + 3 = 8, and the
    // untouched product 2 has to stay at 4.
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 3);
    EXPECT_DOUBLE_EQ(estoque(kProduto2), 4);
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("Lançada")});
    confereEstoques();
}

TEST_F(GravacaoNotaCompraTest, AStoredPendingInvoiceSavedLaunchesItsPendingItemsOnce) {
    guardaNota(7, 900, "1");
    guardaItem(7, 1, kProduto1, 6, 1, "Pendente");
    // The pending item must have moved nothing yet, or the 6 expected after the save would not
    // show that the save launched it.
    ASSERT_DOUBLE_EQ(estoque(kProduto1), 0);
    auto j = abre(7);
    mensagens();
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    grava(*j);
    EXPECT_EQ(mensagens(), QStringList());
    // Nobody edited the item, so its new status can only come from the save carrying the header's
    // status down to it. Stock 6 then means one launch, 12 would mean two.
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_IT_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("Lançada")});
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 6);
    confereEstoques();
}

TEST_F(GravacaoNotaCompraTest, APendingPaperInvoiceAsksForItsNumberAgainAndRefusesAnother) {
    struct Caso {
        const char* digitado;
        bool gravada;
    } const casos[] = {{"124", false}, {"123", true}};
    // The refused number comes first, while the table is still empty. In the other order the
    // refused pass would count the invoice stored by the accepted one and expect 0 in vain.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        auto j = abre();
        mensagens();
        cabecalho(*j, "01", 123);
        item(*j, 1, kProduto1, 2, 3);
        QString titulo;
        // The question is a modal window, so the save does not return until it is answered; the
        // script given to comJanelas works it meanwhile, and the names of the windows opened come
        // back.
        const QStringList janelas = comJanelas([&] { grava(*j); }, {[&](Driver& c) {
                                                   // The label is copied while the question is open,
                                                   // since the window is out of reach once the save has
                                                   // returned.
                                                   titulo = c.controle<QLabel>(QStringLiteral("lbldescricao_campo"))->text();
                                                   c.digita(QStringLiteral("edtprocura"), QString::fromLatin1(caso.digitado));
                                                   c.clica(QStringLiteral("btnok"));
                                               }});
        EXPECT_EQ(janelas, QStringList{QStringLiteral("frmConsulta")});
        EXPECT_EQ(titulo, QStringLiteral("Redigite o Número da Nota Fiscal"));
        if (caso.gravada) {
            EXPECT_EQ(mensagens(), QStringList());
            EXPECT_EQ(notasGravadas(), 1);
            EXPECT_DOUBLE_EQ(estoque(kProduto1), 2);
        } else {
            EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                                       "Atenção: O Número da Nota Fiscal difere do Digitado Anteriormente. Verifique...")});
            EXPECT_EQ(notasGravadas(), 0);
            // Still the same invoice, typed as it was, on the number field.
            EXPECT_EQ(j->modo_inclusao(), 1);
            EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 1);
            EXPECT_EQ(j->focusWidget(), j->campo(QStringLiteral("edtnumero_nota_fiscal")));
            // A widget can be its window's focus widget while its tab page is hidden, so
            // visibility is checked as well.
            EXPECT_TRUE(j->campo(QStringLiteral("edtnumero_nota_fiscal"))->isVisible());
            EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
            // The refused invoice is still unsaved in the datasets; it is dropped before this pass
            // destroys the window.
            j->cancela_alteracoes_nota();
        }
        confereEstoques();
    }
}

TEST_F(GravacaoNotaCompraTest, GravarWithoutTheFocusOnlyChecksAndPostsTheHeader) {
    auto j = abre();
    mensagens();
    cabecalho(*j);
    item(*j, 1, kProduto1, 2, 3);
    Driver d(j.get());
    // The focus is put on another field and the handler is called directly, so btngravar never
    // gets the focus it would need for a full save.
    d.foca(QStringLiteral("edtserie_nota_fiscal"));
    forms::JanelaMovimento::executa([&] { j->btngravarClick(); });
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(notasGravadas(), 0);
    // Browse shows that the header was posted to the dataset, while the count of 0 above shows
    // that nothing was applied to the database.
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.state(), db::ClientDataSet::State::Browse);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 0);
}

// One required header column to blank, the control that must then get the focus, and the words its
// message must contain.
struct CasoFalta {
    const char* coluna;
    const char* campo;
    const char* mensagem;
};

TEST_F(GravacaoNotaCompraTest, EachMissingFieldStopsTheSaveOnItsField) {
    const CasoFalta casos[] = {
        {"MODELO_DOCUMENTO_FISCAL", "edtmodelo_documento_fiscal", "Modelo do Documento Fiscal"},
        {"NUMERO_NOTA_FISCAL", "edtnumero_nota_fiscal", "Nº da Nota Fiscal"},
        {"SERIE_NOTA_FISCAL", "edtserie_nota_fiscal", "Série da Nota Fiscal"},
    };
    for (const CasoFalta& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        auto j = abre();
        cabecalho(*j);
        // A default db::Value is null, so just this one column is missing while the rest of the
        // header stays valid.
        j->nota().cdsnota_fiscal_compra.fieldByName(caso.coluna).setValue(db::Value());
        mensagens();
        grava(*j);
        const QStringList m = mensagens();
        // This has to stop the test when the list is empty, because front() below needs an
        // element.
        ASSERT_EQ(m.size(), 1);
        EXPECT_TRUE(m.front().contains(QString::fromUtf8(caso.mensagem))) << m.front().toStdString();
        EXPECT_EQ(notasGravadas(), 0);
        EXPECT_EQ(j->focusWidget(), j->campo(QString::fromLatin1(caso.campo)));
        EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Tfrmmov_nota_fiscal_compra::Aba::NotaFiscal));
        j->cancela_alteracoes_nota();
    }
}

TEST_F(GravacaoNotaCompraTest, AFreeNumberStoredByAnotherWorkstationFirstIsRefusedAndEverythingStaysTyped) {
    // Ten draws move the generator past 3, so 3 is a number already passed by but not stored,
    // which the window accepts as typed.
    for (int i = 0; i < 10; ++i) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_NOTA_FISCAL_COMPRA"));
    }
    auto j = abre();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    d.foca(QStringLiteral("edtserie_nota_fiscal"));
    ASSERT_EQ(j->modo_inclusao(), 2);
    ASSERT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO").asInteger(), 3);
    cabecalho(*j);
    item(*j, 1, kProduto1, 5, 2);
    {
        // A second connection with the same parameters plays the other workstation, with a
        // transaction of its own.
        db::Connection outra(banco().params());
        outra.connect();
        db::Transaction& tx = outra.defaultTransaction();
        tx.start();
        db::Statement st(outra,
                         "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, "
                         "TIPO_NOTA_FISCAL, FORNECEDOR) VALUES (1, 3, 555, 'A', 'Pendente', 'Compra', 20)",
                         &tx);
        st.execute();
        // Committed before the save, so the window meets a stored row 3 that did not exist when it
        // accepted the number.
        tx.commit();
    }
    mensagens();
    grava(*j);
    EXPECT_EQ(mensagens().size(), 1);
    // The other station's 555 must survive: 123 here would mean that the save had overwritten its
    // row.
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, NUMERO_NOTA_FISCAL FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("3|555")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_FISCAL_COMPRA")), QStringList{QStringLiteral("0")});
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 0);
    // Everything typed is still there, pending, under the typed number.
    EXPECT_EQ(j->modo_inclusao(), 2);
    // Changes still counted as pending show that the refused apply did not mark them as saved, in
    // the header or in the item.
    EXPECT_TRUE(j->nota().cdsnota_fiscal_compra.changeCount() > 0);
    EXPECT_EQ(j->nota().cdsnota_fiscal_compra.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), 123);
    EXPECT_EQ(j->nota().cdsit_nota_fiscal_compra.recordCount(), 1);
    EXPECT_TRUE(j->nota().cdsit_nota_fiscal_compra.changeCount() > 0);
    confereEstoques();
}

}  // namespace gravacao_nota_compra
}  // namespace zx::test
