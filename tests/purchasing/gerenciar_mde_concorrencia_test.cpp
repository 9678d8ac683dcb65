// The MD-e window's list while another workstation downloads the full XML of the rows it shows.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTableView>

#include "app/registro_telas.h"
#include "common/arquivos_processos.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra_gerenciar_mde.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace {

class ConcorrenciaMDeTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        registra_tela_gerenciar_mde();
        mostra_navegador = [this](const QString& arquivo) {
            QFile f(arquivo);
            vistos << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(ilegível)"));
        };
        test::mensagens();
    }
    void TearDown() override {
        mostra_navegador = nullptr;
        NotaCompraTest::TearDown();
    }
    QStringList vistos;
};

// The rows the server sent ahead of the list's first packet get their full XML from another
// workstation, and the engine collects the summaries they replaced: the next packet still comes,
// as listed, and the list read again shows the full XML.
TEST_F(ConcorrenciaMDeTest, RowsDownloadedByAnotherWorkstationAfterTheListOpenedAreStillRead) {
    if (!testServer()) {
        GTEST_SKIP() << "the embedded engine reads each row's XML with the row; through the server the rows "
                        "fetched ahead wait in the client: the *_server run";
    }
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 33) DO BEGIN "
            "INSERT INTO MOV_REGISTRO_NF_DESTINADA (EMPRESA, NUMERO, NSU, CHAVE_ACESSO, NOME_DESTINATARIO, SITUACAO, "
            "EXCLUIDA, DUPLICADA, TIPO_XML, STATUS, NUMERO_NOTA_FISCAL, ARQUIVO_XML) VALUES (1, :I, LPAD(:I, 15, '0'), "
            "'352401114447770001615500' || LPAD(:I, 20, '0'), 'F', 'Pendente', "
            "'N' || ASCII_CHAR(227) || 'o', 'N' || ASCII_CHAR(227) || 'o', 'Resumido', 'Autorizada', LPAD(:I, 9, '0'), "
            "'<resNFe>' || :I || '</resNFe>'); I = I + 1; END END");

    // The other workstation's download began before the list was read.
    db::Connection outra(banco().params());
    outra.connect();
    db::Transaction download(outra);
    download.start();
    db::Statement(outra, "UPDATE MOV_REGISTRO_NF_DESTINADA SET ARQUIVO_XML = '<nfeProc>' || NUMERO || '</nfeProc>'",
                  &download)
        .execute();

    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_compra_gerenciar_mde"));
    ASSERT_NE(j, nullptr);
    j->show();
    QCoreApplication::processEvents();
    auto* g = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_compra"));
    ASSERT_EQ(g->model()->rowCount(), 30);
    // A round trip of the window's attachment: the rows the client asked for ahead of the list
    // have been read by the server.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringList{QStringLiteral("1")});
    download.commit();
    // Another attachment's full read of the register collects the replaced versions.
    db::Statement leitura(outra, "SELECT NUMERO, ARQUIVO_XML FROM MOV_REGISTRO_NF_DESTINADA");
    leitura.execute();
    int lidas = 0;
    while (leitura.next()) {
        ++lidas;
    }
    EXPECT_EQ(lidas, 33);

    // Reaching the last row fetched brings the next packet.
    g->setCurrentIndex(g->model()->index(29, 6));
    EXPECT_EQ(g->model()->rowCount(), 33);
    g->setCurrentIndex(g->model()->index(32, 6));
    Driver d(j.get());
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(test::mensagens(), QStringList{});
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].startsWith(QStringLiteral("<resNFe>"))) << vistos[0].toStdString();

    // Read again, the same row holds the full XML.
    const QString antes = vistos[0].mid(8).section(QLatin1Char('<'), 0, 0);
    d.tecla(Qt::Key_F5);
    ASSERT_EQ(g->model()->rowCount(), 30);
    g->setCurrentIndex(g->model()->index(29, 6));
    g->setCurrentIndex(g->model()->index(32, 6));
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(vistos.value(1), QStringLiteral("<nfeProc>") + antes + QStringLiteral("</nfeProc>"));
}

}  // namespace
}  // namespace zx::test
