// The management window's list while other workstations authorise the invoices it shows, and
// its send while they send the same ones.

#include "gerenciar_nfe_teste.h"

#include "common/arquivos_processos.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QFile>
#include <QTableView>

#include <atomic>
#include <future>
#include <thread>

namespace zx::test {
namespace {

class ConcorrenciaNFeTest : public GerenciarNFeTest {
protected:
    // Authorised invoices `primeira`..`ultima` of batch 9, each with its stored XML.
    void autorizadas(int primeira, int ultima) {
        for (int n = primeira; n <= ultima; ++n) {
            nota(n, QStringLiteral("NFE Autorizada"), 9);
        }
        executa("UPDATE MOV_NOTA_FISCAL_VENDA SET ARQUIVO_XML_NFE = '<nfeProc versao=\"4.00\">antes ' || NUMERO || "
                "'</nfeProc>'");
    }
    QStringList situacao() {
        return linhas(QStringLiteral("SELECT NUMERO, STATUS, CHAR_LENGTH(COALESCE(PROTOCOLO_ENVIO_NFE, '')), "
                                     "CHAR_LENGTH(COALESCE(NUMERO_RECIBO_NFE, '')) FROM MOV_NOTA_FISCAL_VENDA ORDER BY NUMERO"));
    }
};

// Another workstation replaces the stored XML of invoices the list has not read yet (its second
// packet) and of one it has and the engine collects the versions they replaced: the whole-batch print still reads
// every row, without the engine's "BLOB not found" escaping, and the list read again shows the
// other workstation's XML.
TEST_F(ConcorrenciaNFeTest, RowsReplacedByAnotherWorkstationAfterTheListOpenedAreStillRead) {
    if (!testServer()) {
        GTEST_SKIP() << "the embedded engine reads each row's XML with the row; through the server the rows "
                        "fetched ahead wait in the client: the *_server run";
    }
    autorizadas(101, 133);  // one packet of 30 and three rows more
    empresa("USA_IMPRESSORA_PADRAO_NFE = '1'");
    QStringList vistos;
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        QFile f(arquivo);
        vistos << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(ilegível)"));
        return true;
    };
    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    mensagens();

    // The other workstation's save began before the list was read again for the batch (its
    // rows there still hold the XML it replaces), and commits while the destination dialog waits.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction autorizacao(outra);
    autorizacao.start();
    db::Statement troca(outra,
                        "UPDATE MOV_NOTA_FISCAL_VENDA SET ARQUIVO_XML_NFE = '<nfeProc versao=\"4.00\">depois ' || NUMERO || "
                        "'</nfeProc>' WHERE NUMERO <= 103 OR NUMERO = 133",
                        &autorizacao);
    troca.execute();

    // Print, the whole batch ("NÃO"); the destination's "Ok"; then "&Não" for the printer.
    messages().answers = {true, false};
    const QStringList abertas = comJanelas(
        [&] { d.clica(QStringLiteral("btnimprimir")); },
        {[&](Driver& f) {
             // A round trip of the window's attachment: the rows the client asked for ahead of
             // the list have been read by the server.
             EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringList{QStringLiteral("1")});
             autorizacao.commit();
             // Another attachment's full read of the table collects the replaced versions.
             db::Statement leitura(outra, "SELECT NUMERO, ARQUIVO_XML_NFE FROM MOV_NOTA_FISCAL_VENDA");
             leitura.execute();
             int lidas = 0;
             while (leitura.next()) {
                 ++lidas;
             }
             EXPECT_EQ(lidas, 33);
             f.clica(QStringLiteral("btnok"));
         },
         [](Driver& f) { f.clica(QStringLiteral("btnnao")); }});
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"), QStringLiteral("frmselecao_impressora")}));
    const QStringList m = mensagens();
    EXPECT_EQ(m, (QStringList{QStringLiteral("Confirmação: Desejas Realmente Imprimir a Nota Fiscal?"),
                              QStringLiteral("Confirmação: Para imprimir somente a NFe selecionada clique em SIM.\rPara "
                                             "imprimir todas as NFe do lote 9 clique em NÃO.")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    // Every invoice of the batch was loaded for the DANFE.
    EXPECT_EQ(fiscal::componentes_fiscais().ZxNFe1.NotasFiscais.Count(), 33u);

    // The list is read again afterwards: its first row shows the other workstation's XML.
    auto* g = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
    ASSERT_EQ(g->model()->rowCount(), 30);
    g->setCurrentIndex(g->model()->index(0, 0));
    EXPECT_EQ(g->model()->index(0, 1).data().toString(), QStringLiteral("133"));
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("<nfeProc versao=\"4.00\">depois 133</nfeProc>")});
    abridor_arquivo_desktop = nullptr;
}

// Another workstation's save of a listed invoice is half-way through its two-phase commit (its
// main database part prepared) when the list is read: the list shows the invoice as last
// committed, without the engine's "stuck in limbo", and read again once that save committed,
// as saved.
TEST_F(ConcorrenciaNFeTest, AnInvoiceAnotherWorkstationIsCommittingIsListedAsLastCommitted) {
    nota(50, QStringLiteral("NFE Autorizada"));
    nota(51, QStringLiteral("NFE Autorizada"));
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction gravacao(outra);
    gravacao.start();
    db::Statement(outra, "UPDATE MOV_NOTA_FISCAL_VENDA SET TOTAL_NOTA = 250 WHERE NUMERO = 50", &gravacao).execute();
    gravacao.prepare("outra estacao");

    auto j = janela();
    Driver d(j.get());
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens(), QStringList{});
    auto* g = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(textosColuna(g, 1), (QStringList{QStringLiteral("51"), QStringLiteral("50")}));
    EXPECT_EQ(textosColuna(g, 5), (QStringList{QStringLiteral("100,00"), QStringLiteral("100,00")}));

    gravacao.commit();
    d.tecla(Qt::Key_F9);
    EXPECT_EQ(textosColuna(g, 5), (QStringList{QStringLiteral("100,00"), QStringLiteral("250,00")}));
}

// Other workstations send the generated invoices of the list at the same time: one holds a row
// (its send claimed it, or its save is writing it) and another stored a row as authorised after
// the list was read. The send leaves both rows to them without a word, the authority hearing of
// neither from here, and sends and stores the others.
TEST_F(ConcorrenciaNFeTest, ASendLeavesTheRowsOtherWorkstationsHoldOrAuthorisedSinceTheListWasRead) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    QStringList chaves;
    for (int n = 1; n <= 4; ++n) {
        chaves << nota(n, QStringLiteral("NFE Gerada"), 5);
    }
    auto j = janela();
    Driver d(j.get());
    ASSERT_EQ(d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"))->model()->rowCount(), 4);

    db::Connection outra(banco().params());
    outra.connect();
    outra.execute("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Autorizada', PROTOCOLO_ENVIO_NFE = '135240000009999' "
                  "WHERE NUMERO = 3");
    db::Transaction envio(outra);
    envio.start();
    db::Statement(outra, "UPDATE MOV_NOTA_FISCAL_VENDA SET NUMERO_LOTE_NFE = NUMERO_LOTE_NFE WHERE NUMERO = 2", &envio)
        .execute();

    // Send; then no printing and no notice.
    messages().answers = {true, false, false};
    d.clica(QStringLiteral("btnenviar"));
    const QStringList m = mensagens();
    EXPECT_EQ(m, (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar a(s) Nota(s) Fiscal(is) do Lote Nº 5 ?"),
                              QStringLiteral("Confirmação: Desejas Imprimir a(s) Nota(s) Fiscal(is) do Lote Nº 5 ?"),
                              QStringLiteral("Confirmação: Desejas Enviar o Comunicado da NFe ao Cliente ?")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    envio.rollback();
    EXPECT_EQ(situacao(), (QStringList{QStringLiteral("1|NFE Autorizada|15|15"), QStringLiteral("2|NFE Gerada|0|0"),
                                       QStringLiteral("3|NFE Autorizada|15|0"), QStringLiteral("4|NFE Autorizada|15|15")}));
    std::vector<int> na_autoridade;
    for (const QString& ch : chaves) {
        gerador->nfe.ConsultaSituacao(ch.toStdString());
        na_autoridade.push_back(gerador->nfe.WebServices().Consulta.cStat);
    }
    EXPECT_EQ(na_autoridade, (std::vector<int>{100, 217, 217, 100})) << "217: the authority does not know it";
}

// Another workstation's save holds the stock row of a product the authorisation takes off
// stock (the invoice's triggers move it) while the window stores the authority's reply: the save
// waits for that row and stores the invoice as authorised, its stock moved, without a word.
TEST_F(ConcorrenciaNFeTest, TheSendsSaveWaitsForAStockRowAnotherSaveHolds) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, TIPO_CONTROLE_ESTOQUE) "
            "VALUES (1, '5.102.01', 'VENDA', 'Saída', 'Saída')");
    for (int p = 1; p <= 2; ++p) {
        executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, "
                               "ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, CONTROLA_ESTOQUE, ESTOQUE) VALUES "
                               "(1, %1, '1', '1', 'PRODUTO %1', '2', 10)")
                    .arg(p)
                    .toStdString());
    }
    nota(1, QStringLiteral("NFE Gerada"));
    // The first line's product is free, the second's held: the save is past the first once it
    // holds that row, and waits on the second.
    for (int seq = 1; seq <= 2; ++seq) {
        executa(QStringLiteral("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                               "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 1, %1, %1, '5.102.01', 3, 10, 30)")
                    .arg(seq)
                    .toStdString());
    }
    auto j = janela();
    Driver d(j.get());

    std::promise<void> presa;
    std::atomic<bool> fim{false};
    std::atomic<bool> vista{false};
    std::thread outra([&] {
        db::Connection c(banco().params());
        c.connect();
        db::Transaction gravacao(c);
        gravacao.start();
        db::Statement(c, "UPDATE CAD_PRODUTO SET ESTOQUE = ESTOQUE WHERE CADASTRO = 2", &gravacao).execute();
        presa.set_value();
        db::Connection sonda(banco().params());
        sonda.connect();
        while (!fim) {
            db::Transaction t(sonda);
            t.start();
            try {
                db::Statement st(sonda, "SELECT ESTOQUE FROM CAD_PRODUTO WHERE CADASTRO = 1 WITH LOCK", &t);
                st.execute();
                st.next();
                st.close();
            } catch (const db::Error& e) {
                if (!e.isLockConflict()) {
                    throw;
                }
                vista = true;
                break;
            }
            t.rollback();
            std::this_thread::yield();
        }
        gravacao.commit();
    });
    presa.get_future().wait();
    // Send; then no printing and no notice.
    messages().answers = {true, false, false};
    d.clica(QStringLiteral("btnenviar"));
    fim = true;
    outra.join();
    const QStringList m = mensagens();
    EXPECT_EQ(m, (QStringList{QStringLiteral("Confirmação: Desejas Realmente Enviar a(s) Nota(s) Fiscal(is) do Lote Nº 1 ?"),
                              QStringLiteral("Confirmação: Desejas Imprimir a(s) Nota(s) Fiscal(is) do Lote Nº 1 ?"),
                              QStringLiteral("Confirmação: Desejas Enviar o Comunicado da NFe ao Cliente ?")}))
        << m.join(QStringLiteral(" || ")).toStdString();
    EXPECT_TRUE(vista) << "the save was never seen holding the first product";
    EXPECT_EQ(situacao(), QStringList{QStringLiteral("1|NFE Autorizada|15|15")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT CADASTRO, ESTOQUE FROM CAD_PRODUTO ORDER BY CADASTRO")),
              (QStringList{QStringLiteral("1|7"), QStringLiteral("2|7")}));
}

}  // namespace
}  // namespace zx::test
