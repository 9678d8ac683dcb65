// A purchase invoice whose lines were typed into the item panel and one of which the database
// refuses at the save: the engine's text reaches the user and the error log under the lines'
// table, nothing of the invoice is stored nor any stock moved, and everything typed waits in the
// window for the next save, which then stores it whole.
#include "common/log_erro.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/itens_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QFile>

namespace zx::test {
namespace {

using namespace itens_compra;

class RecusaItemNotaCompraTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // A rule of the database's own that this line breaks (as another system's trigger or a
        // constraint added later would).
        executa("CREATE EXCEPTION E_LINHA_COMPRA_RECUSADA 'Produto bloqueado para compra'");
        executa(
            "CREATE TRIGGER T_LINHA_COMPRA_RECUSADA FOR MOV_IT_NOTA_FISCAL_COMPRA ACTIVE BEFORE INSERT "
            "POSITION 100 AS BEGIN IF (NEW.PRODUTO = 32 AND NEW.QUANTIDADE > 100) THEN "
            "EXCEPTION E_LINHA_COMPRA_RECUSADA; END");
        executa("UPDATE CAD_PRODUTO SET INATIVO = '1' WHERE CADASTRO IN (31, 32)");
    }

    // A line typed into the panel as a user types it: "Novo", the product code, quantity and
    // unit price, then the item "Gravar" (no further line wanted).
    static void digitaLinha(Tfrmmov_nota_fiscal_compra& j, int produto, const QString& quantidade,
                            const QString& valor) {
        Driver d(&j);
        d.clica(kNovo);
        d.digita(caixa_produto_item(j), QString::number(produto));
        d.digita(kQuantidade, quantidade);
        d.digita(kValor, valor);
        d.foca(kDesconto);
        messages().answers = {false};
        d.clica(kGravar);
    }
    int contagem(const char* tabela) {
        return linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).value(0).toInt();
    }
};

TEST_F(RecusaItemNotaCompraTest, ALineTheDatabaseRefusesStoresNothingAndKeepsEverythingTyped) {
    auto j = abre();
    db::ClientDataSet& n = j->nota().cdsnota_fiscal_compra;
    db::ClientDataSet& it = j->nota().cdsit_nota_fiscal_compra;
    if (n.state() == db::ClientDataSet::State::Browse) {
        n.edit();
    }
    for (auto [coluna, v] : std::vector<std::pair<const char*, db::Value>>{
             {"FORNECEDOR", kFornecedor},
             {"NUMERO_NOTA_FISCAL", 321},
             {"SERIE_NOTA_FISCAL", "1"},
             {"NATUREZA_OPERACAO", "1.102.01"},
             {"DESCRICAO_NATUREZA_OPERACAO", "COMPRA PARA COMERCIALIZACAO"},
             {"MODELO_DOCUMENTO_FISCAL", "55"},
             {"EMISSAO", QDate::currentDate()},
             {"RECEBIMENTO", QDate::currentDate()}}) {
        n.fieldByName(coluna).setValue(v);
    }
    digitaLinha(*j, kProduto1, QStringLiteral("5"), QStringLiteral("2"));
    digitaLinha(*j, kProduto2, QStringLiteral("120"), QStringLiteral("1,5"));
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirmação: Desejas Incluir um Novo Item na Nota Fiscal ?"),
                                        QStringLiteral("Confirmação: Desejas Incluir um Novo Item na Nota Fiscal ?")}));
    ASSERT_EQ(it.recordCount(), 2);
    EXPECT_DOUBLE_EQ(it.fieldByName("TOTAL").asFloat(), 180.0);
    QFile(caminho_log_erro()).remove();

    Driver(j.get()).tecla(Qt::Key_F10);
    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(vistas[0].contains(QStringLiteral("Produto bloqueado para compra"))) << vistas[0].toStdString();
    QFile log(caminho_log_erro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(registrado.contains(QStringLiteral("MOV_IT_NOTA_FISCAL_COMPRA"))) << registrado.toStdString();
    EXPECT_TRUE(registrado.contains(QStringLiteral("E_LINHA_COMPRA_RECUSADA"))) << registrado.toStdString();
    // Neither the header nor the first line, which the database took before the refusal.
    EXPECT_EQ(contagem("MOV_NOTA_FISCAL_COMPRA"), 0);
    EXPECT_EQ(contagem("MOV_IT_NOTA_FISCAL_COMPRA"), 0);
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 0);
    EXPECT_DOUBLE_EQ(estoque(kProduto2), 0);
    EXPECT_FALSE(banco().inTransaction());
    EXPECT_TRUE(j->nota().erro_gravacao);
    EXPECT_GT(n.changeCount(), 0);
    EXPECT_EQ(n.fieldByName("NUMERO_NOTA_FISCAL").asInteger(), 321);
    ASSERT_EQ(it.recordCount(), 2);
    EXPECT_GT(it.changeCount(), 0);

    // The quantity corrected in the panel, the same invoice saves whole.
    it.last();
    Driver d(j.get());
    d.digita(kQuantidade, QStringLiteral("12"));
    d.foca(kDesconto);
    messages().answers = {false};
    d.clica(kGravar);
    mensagens();
    Driver(j.get()).tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(contagem("MOV_NOTA_FISCAL_COMPRA"), 1);
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL FROM MOV_IT_NOTA_FISCAL_COMPRA "
                                    "ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|31|5|2|10"), QStringLiteral("2|32|12|1.5|18")}));
    EXPECT_DOUBLE_EQ(estoque(kProduto1), somaMovimentos(kProduto1));
    EXPECT_DOUBLE_EQ(estoque(kProduto2), somaMovimentos(kProduto2));
}

}  // namespace
}  // namespace zx::test
