// The item discount dialog of the till through its window: a discount typed in reais gives its
// percent, the total is rounded or cut by the company, and "OK" refuses a missing quantity and a
// discount of the whole item in that order, the dialog staying open with nothing handed back.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "pos/umov_cupom_fiscal_desconto_produto.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

namespace zx::test {
namespace desconto_produto_recusas {

class DescontoProdutoRecusasTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'PORCA')");
        executaCaixa(
            "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'PORCA')");
        executaCaixa(
            "UPDATE CAD_EMPRESA SET UTILIZA_LIMITE_DESCONTO_VENDA = '1' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        figura.save(pasta_.filePath(QStringLiteral("picture/ecf/fnd_desconto_produto.JPG")), "JPG");
        mensagens();
    }
    void TearDown() override {
        diretorio_programa = diretorio_anterior_;
        if (janela_) {
            delete janela_.data();
        }
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    void truncamento(bool corta) {
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET UTILIZA_TRUNCAMENTO_VENDA = '") +
                     (corta ? "2" : "1") + "' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
    }
    Driver abre(TrocaDescontoProduto& troca, double preco) {
        troca.produto_selecionado = 6;
        troca.valor_unitario = preco;
        troca.quantidade_item = 1;
        auto* j = new Tfrmmov_cupom_fiscal_desconto_produto(troca);
        janela_ = j;
        j->show();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        return Driver(j);
    }
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }

    QTemporaryDir pasta_;
    QString diretorio_anterior_;
    QPointer<QDialog> janela_;
};

// 1,5 of 3,33 is 4,995: rounded 5,00, cut 4,99; a discount of 0,50 typed in reais is 10,01 % of
// it and comes off the total, handed back as typed.
TEST_F(DescontoProdutoRecusasTest, ADiscountInReaisGivesItsPercentAndTheTotalIsRoundedOrCut) {
    const struct {
        bool corta;
        const char* desconto;    // typed in reais (nullptr: none)
        const char* percentual;  // shown ("": left empty)
        const char* total;
        double valor;
    } casos[] = {
        {false, nullptr, "", "5,00", 0},
        {true, nullptr, "", "4,99", 0},
        {false, "0,5", "10,01", "4,50", 0.5},
        {true, "0,5", "10,01", "4,49", 0.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.corta ? "cut " : "rounded ") + (c.desconto ? c.desconto : "-"));
        truncamento(c.corta);
        TrocaDescontoProduto troca;
        Driver d = abre(troca, 3.33);
        d.digita(QStringLiteral("edtquantidade"), QStringLiteral("1,5"));
        d.foca(QStringLiteral("edtpercentual"));
        if (c.desconto) {
            d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.desconto));
        }
        d.foca(QStringLiteral("btnok"));
        EXPECT_EQ(d.texto(QStringLiteral("edtpercentual")), QString::fromLatin1(c.percentual));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal")), QString::fromLatin1(c.total));
        d.clica(QStringLiteral("btnok"));
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(aberta());
        EXPECT_TRUE(troca.confirmado);
        EXPECT_DOUBLE_EQ(troca.quantidade_item, 1.5);
        EXPECT_DOUBLE_EQ(troca.valor_desconto_item, c.valor);
    }
}

// A quantity of 0 is refused before the discount is looked at; a discount of the whole item
// (in percent, or in reais above it) is refused as 100 %. The dialog stays open with the focus on
// the field, and nothing is handed back.
TEST_F(DescontoProdutoRecusasTest, OkRefusesNoQuantityThenAWholeDiscount) {
    const struct {
        const char* nome;
        const char* quantidade;
        const char* percentual;  // typed (nullptr: none)
        const char* valor;       // typed in reais (nullptr: none)
        QString mensagem;
        const char* foco;
    } casos[] = {
        {"no quantity", "0", "100", nullptr,
         QStringLiteral("Atenção: Quantidade do Produto não Informado. Verifique..."),
         "edtquantidade"},
        {"the whole item in percent", "2", "100", nullptr,
         QStringLiteral(
             "Atenção: Percentual de Desconto não pode ser Maior que 100 %. Verifique..."),
         "edtpercentual"},
        {"more than the item in reais", "2", nullptr, "25",
         QStringLiteral(
             "Atenção: Percentual de Desconto não pode ser Maior que 100 %. Verifique..."),
         "edtpercentual"},
    };
    truncamento(false);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TrocaDescontoProduto troca;
        Driver d = abre(troca, 10);
        d.digita(QStringLiteral("edtquantidade"), QString::fromLatin1(c.quantidade));
        if (c.percentual) {
            d.digita(QStringLiteral("edtpercentual"), QString::fromLatin1(c.percentual));
        }
        if (c.valor) {
            d.digita(QStringLiteral("edtvalor"), QString::fromLatin1(c.valor));
        }
        d.foca(QStringLiteral("btnok"));
        d.clica(QStringLiteral("btnok"));
        EXPECT_EQ(mensagens(), QStringList{c.mensagem});
        EXPECT_TRUE(aberta());
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
        EXPECT_FALSE(troca.confirmado);
        delete janela_.data();
    }
}

}  // namespace desconto_produto_recusas
}  // namespace zx::test
