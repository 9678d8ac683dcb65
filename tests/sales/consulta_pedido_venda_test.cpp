// The sales-order lookup worked through its window: the opening list and its status, the search
// modes (number, customer with "*", date, contact, trade name or equipment, purchase order),
// approved orders read downwards, the customer restriction in every mode, paging and the choice.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "sales/fixture_nota_venda.h"
#include "sales/importacao_nota.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zx::test {
namespace consulta_pedido_venda {

const char* const kStatus[] = {"Aprovado", "Cancelado", "Faturado", "Orçamento", "Pendente"};
const int kClientes[] = {30, 31, 32, 1};

class ConsultaPedidoTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        registra_telas_importacao_nota();
        filtro_relatorio.clear();
        texto_retorno.clear();
        codigo_retorno = 0;
        empresa("FILTRO_CONS_PEDIDO_VENDA = 'Todos', UTILIZA_NOME_FANTASIA_CONS_PV = '1', LISTAR_EQUIPAMENTO_CONSULTA_PV = '1'");
        pessoa(30, "NOME, FANTASIA", "'JOAO DA SILVA', 'LOJA DO JOAO'");
        pessoa(31, "NOME, FANTASIA", "'MARIA SILVA SANTOS', 'BAZAR MARIA'");
        pessoa(32, "NOME, FANTASIA", "'PEDRO SOUZA', 'ARMAZEM PEDRO'");
        executaTexto("INSERT INTO CAD_EQUIPAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'TRATOR AZUL')");
        // Orders 1 to 150: statuses and customers in turn, one day apart.
        for (int n = 1; n <= 150; ++n) {
            executaTexto(QStringLiteral("INSERT INTO MOV_PEDIDO_VENDA (DAV_IMPRESSO, EMISSAO_CRIPTOGRAFADO, EMPRESA, NUMERO, CLIENTE, STATUS, EMISSAO, NOME_CONTATO, "
                                        "TOTAL_PEDIDO, NUMERO_ORDEM_COMPRA, EQUIPAMENTO) VALUES ('1', 'X', 1, %1, %2, '%3', "
                                        "DATEADD(%1 DAY TO DATE '2026-01-01'), 'CONTATO %4', %1, 'OC%4', %5)")
                             .arg(n)
                             .arg(kClientes[n % 4])
                             .arg(QString::fromUtf8(kStatus[n % 5]))
                             .arg(n, 3, 10, QLatin1Char('0'))
                             .arg(n == 77 ? QStringLiteral("1") : QStringLiteral("NULL"))
                             .toStdString());
        }
        // The order generator stands on the last order, as the order window leaves it.
        for (int n = 0; n < 150; ++n) {
            gera_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_VENDA"));
        }
    }
    void TearDown() override {
        d.reset();
        j.reset();
        filtro_relatorio.clear();
        NotaVendaTest::TearDown();
    }
    Driver& abre() {
        d.reset();
        j = criaTela(QStringLiteral("frmcons_pedido_venda"));
        d = std::make_unique<Driver>(j.get());
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return *d;
    }
    QTableView* grade() { return d->controle<QTableView>(QStringLiteral("dbconsulta")); }
    // A column of every row shown.
    QStringList coluna(int c) {
        QStringList r;
        auto* m = grade()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            r << m->index(i, c).data().toString();
        }
        return r;
    }
    QStringList numeros() { return coluna(0); }
    QString atual() { return grade()->model()->index(grade()->currentIndex().row(), 0).data().toString(); }
    // Types a search: the first character in the grid, the rest in the prompt it opens.
    void pesquisa(const QString& texto) {
        grade()->setFocus();
        comJanelas([&] { QTest::keyClicks(grade(), texto.left(1)); },
                   {[&](Driver& p) {
                       QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), texto.mid(1));
                       p.tecla(Qt::Key_Return);
                   }});
    }
    void status(int i) {
        d->controle<QRadioButton>(QStringLiteral("rgstatus_%1").arg(i))->click();
        QCoreApplication::processEvents();
    }
    void caixa(const char* nome) {
        d->controle<QCheckBox>(QString::fromLatin1(nome))->click();
    }

    std::unique_ptr<QDialog> j;
    std::unique_ptr<Driver> d;
};

TEST_F(ConsultaPedidoTest, AbreDoPrimeiroPedidoPaginaDe30EEscolhe) {
    auto& t = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Consulta dos Pedidos de Venda"));
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rgstatus_5"))->isChecked());
    for (const char* c : {"cbcliente", "cbdata", "cbcontato", "cbfantasia", "cbordem_compra"}) {
        EXPECT_FALSE(d->controle<QCheckBox>(QString::fromLatin1(c))->isChecked()) << c;
    }
    QStringList n = numeros();
    ASSERT_EQ(n.size(), 30);
    EXPECT_EQ(n.first(), QStringLiteral("1"));
    EXPECT_EQ(n.last(), QStringLiteral("30"));
    EXPECT_EQ(atual(), QStringLiteral("1"));
    // Past the last row: the next packet.
    t.foca(QStringLiteral("dbconsulta"));
    for (int i = 0; i < 30; ++i) {
        t.tecla(Qt::Key_Down);
    }
    n = numeros();
    ASSERT_EQ(n.size(), 60);
    EXPECT_EQ(atual(), QStringLiteral("31"));
    // Enter chooses the current order.
    t.tecla(Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 31);
    EXPECT_FALSE(j->isVisible());
}

TEST_F(ConsultaPedidoTest, StatusDaEmpresaNaAberturaENumeroDigitadoDaliEmDiante) {
    empresa("FILTRO_CONS_PEDIDO_VENDA = 'Pendentes'");
    abre();
    EXPECT_TRUE(d->controle<QRadioButton>(QStringLiteral("rgstatus_4"))->isChecked());
    QStringList status_ = coluna(7);
    status_.removeDuplicates();
    EXPECT_EQ(status_, QStringList{QStringLiteral("Pendente")});
    EXPECT_EQ(numeros().first(), QStringLiteral("4"));

    // "Todos" and 120 typed: from 120 upwards.
    status(5);
    pesquisa(QStringLiteral("120"));
    EXPECT_EQ(numeros().first(), QStringLiteral("120"));
    EXPECT_EQ(numeros().last(), QStringLiteral("149"));
    EXPECT_EQ(atual(), QStringLiteral("120"));
}

TEST_F(ConsultaPedidoTest, AprovadosLidosDeCimaParaBaixo) {
    abre();
    // Approved, nothing typed: from the next order number down, standing on the latest.
    status(0);
    EXPECT_EQ(atual(), QStringLiteral("150"));
    EXPECT_EQ(numeros().size(), 30);
    EXPECT_EQ(numeros().first(), QStringLiteral("5"));
    // A typed number reads down from it.
    pesquisa(QStringLiteral("50"));
    EXPECT_EQ(atual(), QStringLiteral("45"));
    EXPECT_EQ(numeros().first(), QStringLiteral("5"));
    EXPECT_EQ(numeros().last(), QStringLiteral("45"));
    EXPECT_EQ(ordem_consulta, QStringLiteral("Decrescente"));
}

TEST_F(ConsultaPedidoTest, ClienteComAsteriscoContatoDataEOrdemDeCompra) {
    auto& t = abre();
    // A letter searches the customer; "*" looks inside the names.
    pesquisa(QStringLiteral("*SILVA"));
    EXPECT_TRUE(d->controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    // João's 37 orders fill the first packet; every name holds the text.
    const QStringList nomes = coluna(2);
    ASSERT_EQ(nomes.size(), 30);
    for (const QString& nome : nomes) {
        EXPECT_TRUE(nome.contains(QStringLiteral("SILVA"))) << nome.toStdString();
    }
    // Looking inside the names: a text the first name does not start with.
    pesquisa(QStringLiteral("*SANTOS"));
    QStringList santos = coluna(2);
    santos.removeDuplicates();
    EXPECT_EQ(santos, QStringList{QStringLiteral("MARIA SILVA SANTOS")});
    // A name typed: from that name on, by name, date and number.
    pesquisa(QStringLiteral("MARIA"));
    EXPECT_EQ(coluna(2).first(), QStringLiteral("MARIA SILVA SANTOS"));
    EXPECT_EQ(numeros().first(), QStringLiteral("1"));

    caixa("cbcontato");
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbcliente"))->isChecked());
    pesquisa(QStringLiteral("CONTATO 140"));
    EXPECT_EQ(coluna(4).first(), QStringLiteral("CONTATO 140"));

    caixa("cbordem_compra");
    pesquisa(QStringLiteral("OC099"));
    EXPECT_EQ(coluna(8).first(), QStringLiteral("OC099"));

    caixa("cbdata");
    pesquisa(QStringLiteral("10032026"));  // the prompt puts the slashes: order 68
    EXPECT_EQ(numeros().first(), QStringLiteral("68"));
    mensagens();
    // The prompt left with its first digit only: no date, nothing searched.
    comJanelas([&] { QTest::keyClicks(grade(), QStringLiteral("3")); }, {[](Driver& p) { p.tecla(Qt::Key_Escape); }});
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Data da Emissão do Pedido não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(numeros().first(), QStringLiteral("68"));
    // A digit with the date box ticked keeps it.
    EXPECT_TRUE(d->controle<QCheckBox>(QStringLiteral("cbdata"))->isChecked());
    t.tecla(Qt::Key_F3);
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbdata"))->isChecked());
}

// F2, F4 and F6 pressed on the list tick their search box alone (the next search goes by it)
// and, pressed again, untick it.
TEST_F(ConsultaPedidoTest, F2F4EF6MarcamSuaPesquisaEDesmarcamNaSegunda) {
    auto& t = abre();
    const char* const caixas[] = {"cbcliente", "cbdata", "cbcontato", "cbfantasia", "cbordem_compra"};
    struct Caso {
        int tecla;
        const char* caixa;
        const char* procura;
        int coluna;
    };
    const Caso casos[] = {
        {Qt::Key_F2, "cbcliente", "MARIA", 2},
        {Qt::Key_F4, "cbcontato", "CONTATO 140", 4},
        {Qt::Key_F6, "cbordem_compra", "OC099", 8},
    };
    caixa("cbdata");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        grade()->setFocus();
        t.tecla(c.tecla);
        for (const char* outra : caixas) {
            EXPECT_EQ(d->controle<QCheckBox>(QString::fromLatin1(outra))->isChecked(), qstrcmp(outra, c.caixa) == 0)
                << outra;
        }
        pesquisa(QString::fromLatin1(c.procura));
        EXPECT_TRUE(coluna(c.coluna).value(0).startsWith(QString::fromLatin1(c.procura)))
            << coluna(c.coluna).value(0).toStdString();
        grade()->setFocus();
        t.tecla(c.tecla);
        EXPECT_FALSE(d->controle<QCheckBox>(QString::fromLatin1(c.caixa))->isChecked());
    }
}

TEST_F(ConsultaPedidoTest, RestritoAoClienteEmTodosOsModos) {
    filtro_relatorio = QStringLiteral("CLIENTE");
    cliente_selecionado = 31;
    abre();
    const auto soDele = [&](const char* caso) {
        QStringList nomes = coluna(2);
        nomes.removeDuplicates();
        EXPECT_EQ(nomes, QStringList{QStringLiteral("MARIA SILVA SANTOS")}) << caso;
    };
    soDele("abertura");
    EXPECT_EQ(numeros().first(), QStringLiteral("1"));
    pesquisa(QStringLiteral("100"));
    soDele("número");
    pesquisa(QStringLiteral("A"));
    soDele("cliente");
    pesquisa(QStringLiteral("*O"));
    soDele("cliente contém");
    caixa("cbcontato");
    pesquisa(QStringLiteral("C"));
    soDele("contato");
    caixa("cbdata");
    pesquisa(QStringLiteral("01012026"));
    soDele("data");
    caixa("cbordem_compra");
    pesquisa(QStringLiteral("O"));
    soDele("ordem de compra");
    status(0);
    soDele("aprovados");
}

TEST_F(ConsultaPedidoTest, FantasiaOuEquipamentoConformeAEmpresa) {
    auto& t = abre();
    EXPECT_FALSE(t.visivel(QStringLiteral("cbfantasia")));
    EXPECT_TRUE(grade()->isColumnHidden(3));
    // F5 does nothing while the box is hidden.
    t.tecla(Qt::Key_F5);
    EXPECT_FALSE(d->controle<QCheckBox>(QStringLiteral("cbfantasia"))->isChecked());

    empresa("UTILIZA_NOME_FANTASIA_CONS_PV = '2', LISTAR_EQUIPAMENTO_CONSULTA_PV = '1'");
    abre();
    EXPECT_TRUE(d->visivel(QStringLiteral("cbfantasia")));
    EXPECT_EQ(d->controle<QCheckBox>(QStringLiteral("cbfantasia"))->text(), QStringLiteral("Pesquisar pela Fantasia ( F5 )"));
    EXPECT_FALSE(grade()->isColumnHidden(3));
    EXPECT_EQ(grade()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Nome Fantasia"));
    EXPECT_EQ(grade()->columnWidth(2), 245);
    caixa("cbfantasia");
    pesquisa(QStringLiteral("BAZAR"));
    EXPECT_EQ(coluna(3).first(), QStringLiteral("BAZAR MARIA"));

    empresa("UTILIZA_NOME_FANTASIA_CONS_PV = '2', LISTAR_EQUIPAMENTO_CONSULTA_PV = '2'");
    abre();
    EXPECT_EQ(d->controle<QCheckBox>(QStringLiteral("cbfantasia"))->text(),
              QStringLiteral("Pesquisar pelo Equipamento ( F5 )"));
    EXPECT_EQ(grade()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Descr. Equip."));
    caixa("cbfantasia");
    pesquisa(QStringLiteral("TRATOR"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("77")});
    EXPECT_EQ(coluna(3).first(), QStringLiteral("TRATOR AZUL"));
    d->clica(QStringLiteral("btnselecionar"));
    EXPECT_EQ(codigo_retorno, 77);
}

}  // namespace consulta_pedido_venda
}  // namespace zx::test
