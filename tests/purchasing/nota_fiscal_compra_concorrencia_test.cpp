// Two workstations saving purchase invoices of the same two products at once, their lines in
// opposite orders: the window's save here while another attachment stores its own invoice. Each
// waits for the other's commit and stores; stock, cost and each product's purchase lines end as
// a serial run leaves them, and neither save is left waiting on the other until its lock wait
// runs out.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/nfe_fornecedor_exemplo.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace zx::test {
namespace concorrencia_nota_compra {

using V = std::vector<std::pair<const char*, db::Value>>;

// The other workstation: its own attachment, and a save's transaction that does not wait: while
// the window's save waits on it, that save must hold nothing this one goes on to write.
class OutraEstacao {
public:
    explicit OutraEstacao(const db::ConnectionParams& p) : banco_(p), monitor_(p), tx_(banco_, db::TransactionOptions{}) {
        banco_.connect();
        monitor_.connect();
        tx_.start();
    }
    void executa(const std::string& sql) {
        db::Statement st(banco_, sql, &tx_);
        st.execute();
        st.close();
    }
    // Once attachment `outra` runs a product's lock, or a purchase line's write after its save
    // wrote a product already (so that it holds one; any line with `qualquer_linha`), or `fim`
    // says its save is done, the rest runs and commits on a thread.
    void terminaQuandoEsperar(std::int64_t outra, const std::atomic<bool>& fim, std::vector<std::string> resto) {
        fio_ = std::thread([this, outra, &fim, resto = std::move(resto)] {
            try {
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!fim && !esperando(outra) && std::chrono::steady_clock::now() < limite) {
                    std::this_thread::yield();
                }
                viu_espera_ = !fim;
                for (const std::string& sql : resto) {
                    executa(sql);
                }
                tx_.commit();
            } catch (const std::exception& e) {
                erro_ = e.what();
                tx_.rollback();
            }
        });
    }
    std::string junta() {
        if (fio_.joinable()) {
            fio_.join();
        }
        return erro_;
    }
    bool viuEspera() const { return viu_espera_; }
    // Any purchase line's write running counts as held, the first one too.
    bool qualquer_linha = false;

private:
    bool esperando(std::int64_t outra) {
        db::Transaction olhar(monitor_);
        olhar.start();
        db::Statement st(monitor_,
                         R"sql(SELECT COUNT(*) FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID = :A AND S.MON$STATE = 1
 AND (S.MON$SQL_TEXT CONTAINING 'WITH LOCK' OR (S.MON$SQL_TEXT CONTAINING 'MOV_IT_NOTA_FISCAL_COMPRA' AND (:QUALQUER = 1 OR EXISTS (
   SELECT 1 FROM MON$TRANSACTIONS T
     JOIN MON$TABLE_STATS TS ON TS.MON$STAT_ID = T.MON$STAT_ID AND TS.MON$TABLE_NAME = 'CAD_PRODUTO'
     JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = TS.MON$RECORD_STAT_ID
    WHERE T.MON$ATTACHMENT_ID = :A AND R.MON$RECORD_UPDATES > 0)))))sql",
                         &olhar);
        st.param("A") = outra;
        st.param("QUALQUER") = qualquer_linha ? 1 : 0;
        st.execute();
        const bool sim = st.next() && st.field(0).asInteger() > 0;
        st.close();
        olhar.commit();
        return sim;
    }

    db::Connection banco_;
    db::Connection monitor_;
    db::Transaction tx_;
    std::thread fio_;
    std::string erro_;
    bool viu_espera_ = false;
};

class ConcorrenciaNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        atual_ = linhas(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).value(0).toLongLong();
    }

    // The other workstation's invoice as a save stores it: the header, then its lines.
    static std::string cabecalhoOutra(int numero) {
        return "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, "
               "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL, EMISSAO, RECEBIMENTO) "
               "VALUES (1, " +
               std::to_string(numero) + ", 7700, '1', 'Lançada', 'Compra', 20, '1.102.01', '55', CURRENT_DATE, "
               "CURRENT_DATE)";
    }
    static std::string itemOutra(int numero, int seq, int produto, const char* quantidade, const char* valor,
                                 const char* total) {
        return "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
               "UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, " +
               std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
               ", 'ITEM', 'UN', '1.102.01', " + quantidade + ", " + valor + ", " + total + ", 'Lançada')";
    }

    // A new invoice typed in the window, its lines in the order given, saved with F10.
    void gravaNaJanela(const std::vector<std::tuple<int, double, double>>& itens) {
        auto j = abre();
        mensagens();
        db::ClientDataSet& c = j->nota().cdsnota_fiscal_compra;
        for (auto [coluna, v] : V{{"FORNECEDOR", kFornecedor},
                                  {"NUMERO_NOTA_FISCAL", 123},
                                  {"SERIE_NOTA_FISCAL", "1"},
                                  {"NATUREZA_OPERACAO", "1.102.01"},
                                  {"MODELO_DOCUMENTO_FISCAL", "55"},
                                  {"EMISSAO", QDate::currentDate()},
                                  {"RECEBIMENTO", QDate::currentDate()}}) {
            c.fieldByName(coluna).setValue(v);
        }
        db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
        int seq = 0;
        for (auto [produto, quantidade, valor] : itens) {
            it.append();
            for (auto [coluna, v] : V{{"SEQ", ++seq},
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
            it.post();
        }
        Driver d(j.get());
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
        EXPECT_EQ(j->modo_inclusao(), 1) << "the window went on to a new invoice";
    }

    // "produto|estoque|soma das linhas lançadas|preço de custo|custo médio".
    QStringList produtos() {
        return linhas(QStringLiteral(
            "SELECT P.CADASTRO, P.ESTOQUE, (SELECT SUM(I.QUANTIDADE) FROM MOV_IT_NOTA_FISCAL_COMPRA I WHERE "
            "I.EMPRESA = P.EMPRESA AND I.PRODUTO = P.CADASTRO AND I.STATUS = 'Lançada'), P.PRECO_CUSTO, P.CUSTO_MEDIO "
            "FROM CAD_PRODUTO P WHERE P.EMPRESA = 1 AND P.CADASTRO IN (31, 32) ORDER BY P.CADASTRO"));
    }

    std::int64_t atual_ = 0;
};

// The other workstation's lines go 31 then 32 and it holds 31; the window's go 32 then 31. Saved
// one after the other, the two leave 31 with 7 + 5 and 32 with 2 + 4, the window's costs last
// and the average cost of both: (7 x 3 + 5 x 2.5) / 12 and (2 x 5 + 4 x 10) / 6.
TEST_F(ConcorrenciaNotaCompraTest, OppositeLineOrdersAtOnceBothStoreAndStockEqualsTheLines) {
    OutraEstacao outra(banco().params());
    outra.executa(cabecalhoOutra(900));
    outra.executa(itemOutra(900, 1, kProduto1, "7", "3", "21"));
    std::atomic<bool> fim{false};
    outra.terminaQuandoEsperar(atual_, fim, {itemOutra(900, 2, kProduto2, "2", "5", "10")});
    gravaNaJanela({{kProduto2, 4, 10}, {kProduto1, 5, 2.5}});
    fim = true;
    EXPECT_EQ(outra.junta(), "") << "the other workstation's save was refused: the window held its product";
    EXPECT_TRUE(outra.viuEspera()) << "the window's save waited for the other workstation";
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_NOTA_FISCAL_COMPRA ORDER BY NUMERO")).size(), 2);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRODUTO, QUANTIDADE, STATUS FROM MOV_IT_NOTA_FISCAL_COMPRA "
                                    "WHERE NUMERO <> 900 ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|32|4|Lançada"), QStringLiteral("2|31|5|Lançada")}));
    EXPECT_EQ(produtos(), (QStringList{QStringLiteral("31|12|12|2.5|2.792"), QStringLiteral("32|6|6|10|8.333")}));
}

// A supplier's file of 31 and 32 imported here while the other workstation's save holds 31 and
// goes on to 32: the import waits for it and both store.
class ConcorrenciaImportacaoTest : public ConcorrenciaNotaCompraTest {
protected:
    void SetUp() override {
        ConcorrenciaNotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_TRUE(servidor_.isValid() && entrada_.isValid());
        servidorAnterior_ = diretorio_servidor;
        diretorio_servidor = servidor_.path();
        prepara_importacao_nfe_fornecedor([this](const std::string& sql) { executa(sql); });
        emitente_nfe_fornecedor([this](const std::string& sql) { executa(sql); }, "2");
        empresa(kEmpresaImportacaoNFe + std::string(", APAGA_XML_IMPORT_NOTA_COMPRA = '2'"));
        registra_tela_nota_fiscal_compra();
        mensagens();
    }
    void TearDown() override {
        diretorio_servidor = servidorAnterior_;
        ConcorrenciaNotaCompraTest::TearDown();
    }

    QTemporaryDir servidor_;
    QTemporaryDir entrada_;
    QString servidorAnterior_;
};

TEST_F(ConcorrenciaImportacaoTest, AnImportBesideAnotherInvoiceOfItsProductsWaitsAndBothStore) {
    const QString fonte = grava_nfe_fornecedor(entrada_.path(), nfe_fornecedor_autorizada(2), QStringLiteral("n.xml"));
    numero_documento = 0;
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_nota_fiscal_compra"));
    auto* compra = dynamic_cast<Tfrmmov_nota_fiscal_compra*>(tela.get());
    ASSERT_NE(compra, nullptr);
    compra->arquivo_xml_importacao = fonte;
    tela->show();
    QApplication::setActiveWindow(tela.get());
    for (int i = 0; i < 20 && compra->nota().cdsit_nota_fiscal_compra.recordCount() == 0; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Arquivo XML importado com sucesso!!!")});
    const QStringList antes = produtos();
    ASSERT_EQ(antes.size(), 2);

    OutraEstacao outra(banco().params());
    outra.executa(cabecalhoOutra(900));
    outra.executa(itemOutra(900, 1, kProduto1, "7", "3", "21"));
    outra.qualquer_linha = true;
    std::atomic<bool> fim{false};
    outra.terminaQuandoEsperar(atual_, fim, {itemOutra(900, 2, kProduto2, "2", "5", "10")});
    Driver(tela.get()).tecla(Qt::Key_F10);
    for (int i = 0; i < 20 && tela->isVisible(); ++i) {
        QCoreApplication::processEvents();
    }
    fim = true;
    EXPECT_EQ(outra.junta(), "") << "the other workstation's save was refused: the import held its product";
    EXPECT_TRUE(outra.viuEspera()) << "the import's save waited for the other workstation";
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nota fiscal lançada com sucesso")});
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRODUTO, QUANTIDADE FROM MOV_IT_NOTA_FISCAL_COMPRA WHERE NUMERO <> 900 "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|31|2"), QStringLiteral("2|32|2")}));
    // Each product's stock is its lines: the other's 7 and 2, the file's 2 and 2.
    const QStringList depois = produtos();
    ASSERT_EQ(depois.size(), 2);
    EXPECT_EQ(depois[0].section(QLatin1Char('|'), 0, 2), QStringLiteral("31|9|9"));
    EXPECT_EQ(depois[1].section(QLatin1Char('|'), 0, 2), QStringLiteral("32|4|4"));
}

}  // namespace concorrencia_nota_compra
}  // namespace zx::test
