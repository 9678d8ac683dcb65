// The stock road end to end, through the windows a company uses: two products bought on a
// purchase invoice saved in the purchase window raise their stock, an exit of one goes through
// the stock movement window, the inventory is generated and saved for the day before the
// purchase and for today, the register book of today's is printed to PDF, and its SPED file is
// accepted by the independent reader with each H010 as the inventory's line.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/janela_movimento.h"
#include "forms/relatorio.h"
#include "platform/db/clientdataset.h"
#include "platform/report/report_fixtures.h"
#include "purchasing/fixture_nota_compra.h"
#include "purchasing/umov_nota_fiscal_compra.h"
#include "stock/fixture_inventario.h"
#include "stock/sped_validador.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <map>

namespace zx::test {
namespace {

// Runs one chain of steps against a test database, where each step uses what the one before it
// stored. SetUp seeds the company, the products, an employee and an exit reason; compra, saida and
// inventario then each open a window through abreJanela, fill its datasets, save with F10 and
// check the messages. The global numero_documento links them: 0 opens a new document, and after a
// save inventario finds in it the number to read back. The lines returned for today's inventory
// are the reference for the H010 records at the end.
constexpr int kEstoquista = 60;
// Both codes are written again as the literals 60 and 5 in the inserts of SetUp, so a change here
// has to be made there too.
constexpr int kMotivoSaida = 5;

// A product's line of an inventory: quantity, unit cost, total.
struct LinhaGerada {
    // The field order matters: inventario() fills the struct by position from the columns
    // QUANTIDADE, CUSTO_MEDIO and TOTAL.
    double quantidade = 0;
    double custo = 0;
    double total = 0;
};

// Adds to the purchase fixture the rows that the exit, the inventory, the book and the SPED file
// ask for, plus helpers that work each window as a user session would.
class PercursoEstoqueTest : public NotaCompraTest {
protected:
    void SetUp() override {
        NotaCompraTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function alone, so it is
        // asked for here before anything touches a database that may not be there.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The windows are later created by name, so they are registered before any helper can ask
        // for one.
        registra_tela_nota_fiscal_compra();
        registra_telas_estoque();
        pausa_final_barra_progresso = 0;
        preparaEmpresaFiscal(banco());
        // An UPDATE that matches no row changes nothing and reports no error, so the company row
        // has to exist by now. The session data is loaded after it, so that the load comes when
        // these columns are filled.
        executa(
            "UPDATE CAD_EMPRESA SET REGISTRO_JUNTA = '41200012345', NOME_RESPONSAVEL = 'JOAO "
            "SOCIO', "
            "CPF_RESPONSAVEL = '529.982.247-25' WHERE CADASTRO = 1");
        carrega_dados_sessao();
        // The fixture's two products, with what the fiscal files ask of them, and a balance.
        for (auto [codigo, descricao, unidade] :
             {std::tuple{kProduto1, "PARAFUSO", "UN"}, std::tuple{kProduto2, "ARRUELA", "CX"}}) {
            ProdutoInventario p;
            p.codigo = codigo;
            p.descricao = QString::fromLatin1(descricao);
            p.unidade = QString::fromLatin1(unidade);
            guardaProduto(banco(), p);
        }
        // The starting balances that the test's figures rest on. The codes 31 and 32 are spelled
        // out here while the test uses kProduto1 and kProduto2; the expected 15 (5 + 10) and 8 (2
        // + 6) hold only while they name the same products.
        executa(
            "UPDATE CAD_PRODUTO SET ESTOQUE = 5, CUSTO_MEDIO = 1.5 WHERE EMPRESA = 1 AND CADASTRO "
            "= 31");
        executa(
            "UPDATE CAD_PRODUTO SET ESTOQUE = 2, CUSTO_MEDIO = 4 WHERE EMPRESA = 1 AND CADASTRO = "
            "32");
        // Employee 60 is kEstoquista, typed in the movement window and set as the inventory's
        // FUNCIONARIO.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (60, '1', '1', "
            "'1', "
            "'JOAO ESTOQUISTA', 1, '2')");
        // Reason 5 is kMotivoSaida. Its type is 'Saída': saida() enters a positive quantity, and
        // the balance is expected to fall by it.
        executa(
            "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
            "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, "
            "GERA_CUSTO_MENSAL) VALUES (1, 5, 'SAIDA PERDA', 'Saída', '1', '1')");
        ASSERT_TRUE(pasta_.isValid());
        // The printer settings are global, so they are cleared of what an earlier test left before
        // the output is sent to a PDF in this test's own folder.
        forms::impressora_relatorios = {};
        forms::impressora_relatorios.outputFile = pasta_.filePath(QStringLiteral("livro.pdf"));
        // Reading the messages also empties them; this drops those of the set-up, so that the
        // first check in a helper sees its own alone.
        mensagens();
    }
    void TearDown() override {
        // The output path lies in a folder that goes away with this fixture, and the document
        // number belongs to this test's rows; neither may reach the next test.
        forms::impressora_relatorios = {};
        numero_documento = 0;
        NotaCompraTest::TearDown();
    }

    // Creates a registered window by name and returns it as a movement window, shown and active,
    // owned by the caller.
    static std::unique_ptr<forms::JanelaMovimento> abreJanela(const QString& nome) {
        std::unique_ptr<QDialog> tela = criaTela(nome);
        auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        EXPECT_NE(j, nullptr) << nome.toStdString();
        // Ownership passes to the pointer returned below; without the release both pointers would
        // delete the same window.
        tela.release();
        j->show();
        // The helpers send keys and move the focus, which depends on the window being the active
        // one.
        QApplication::setActiveWindow(j);
        return std::unique_ptr<forms::JanelaMovimento>(j);
    }

    // The purchase invoice typed in its window and saved with F10: it is launched.
    void compra(const std::vector<std::tuple<int, const char*, double, double>>& itens) {
        // A number left by an earlier step would stand for an existing document; 0 makes this a
        // new invoice.
        numero_documento = 0;
        auto j = abreJanela(QStringLiteral("frmmov_nota_fiscal_compra"));
        Driver d(j.get());
        db::ClientDataSet& c = j->cabecalho();
        c.fieldByName("FORNECEDOR").setValue(kFornecedor);
        c.fieldByName("MODELO_DOCUMENTO_FISCAL").setValue(QStringLiteral("55"));
        c.fieldByName("NUMERO_NOTA_FISCAL").setValue(123);
        c.fieldByName("SERIE_NOTA_FISCAL").setValue(QStringLiteral("1"));
        c.fieldByName("EMISSAO").setValue(QDate::currentDate());
        // The receipt date is what the test reads back with the status, and being today it puts
        // the purchase after the end of yesterday's inventory.
        c.fieldByName("RECEBIMENTO").setValue(QDate::currentDate());
        // The position of the items' dataset is taken from the grid's own declaration, so it
        // follows the window if its details are reordered.
        db::ClientDataSet& l = j->registro().detalhe(
            j->declaracao().grades.at(Tfrmmov_nota_fiscal_compra::GradeItens).detalhe);
        for (const auto& [produto, unidade, quantidade, valor] : itens) {
            // Drops a row still being edited, so that each product starts on a fresh row of its
            // own.
            l.cancel();
            l.append();
            l.fieldByName("PRODUTO").setValue(produto);
            l.fieldByName("DESCRICAO_PRODUTO")
                .setValue(produto == kProduto1 ? QStringLiteral("PARAFUSO")
                                               : QStringLiteral("ARRUELA"));
            l.fieldByName("UNIDADE_PRODUTO").setValue(QString::fromLatin1(unidade));
            l.fieldByName("NATUREZA_OPERACAO").setValue(QStringLiteral("1.102.01"));
            l.fieldByName("QUANTIDADE").setValue(quantidade);
            l.fieldByName("VALOR").setValue(valor);
            // The total is set by hand, since the fields are written directly in the dataset: 10
            // at 2 gives 20, 6 at 5 gives 30.
            l.fieldByName("TOTAL").setValue(quantidade * valor);
            l.post();
        }
        d.tecla(Qt::Key_F10);
        // An empty list means that the save raised no warning or refusal. The call after reject()
        // discards whatever closing the window says, so it can't fail the next step.
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
        mensagens();
    }

    // An exit of `quantidade` of `produto` under the exit reason, saved in the movement window.
    void saida(int produto, double quantidade) {
        numero_documento = 0;
        auto j = abreJanela(QStringLiteral("frmmov_movimentacao_estoque"));
        Driver d(j.get());
        d.digita(QStringLiteral("edtfuncionario"), QString::number(kEstoquista));
        // Takes the focus off the employee field, so that what the window does on leaving it has
        // run before the item is added.
        d.foca(QStringLiteral("edtnumero"));
        db::ClientDataSet& l = j->registro().detalhe(0);
        l.append();
        l.fieldByName("PRODUTO").setValue(produto);
        l.fieldByName("QUANTIDADE").setValue(quantidade);
        l.fieldByName("MOTIVO_MOVIMENTACAO_ESTOQUE").setValue(kMotivoSaida);
        l.post();
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
        mensagens();
    }

    // The inventory of the year up to `final`, generated and saved; its lines by product.
    std::map<int, LinhaGerada> inventario(const QDate& final) {
        numero_documento = 0;  // a new one, as the menu opens the window
        auto j = abreJanela(QStringLiteral("frmmov_inventario"));
        Driver d(j.get());
        db::ClientDataSet& c = j->cabecalho();
        // The year comes from `final`, not from today: run on January 1st, the inventory up to the
        // day before covers the whole previous year instead of starting after its own end.
        c.fieldByName("DATA_INICIAL").setValue(QDate(final.year(), 1, 1));
        c.fieldByName("DATA_FINAL").setValue(final);
        c.fieldByName("FUNCIONARIO").setValue(kEstoquista);
        c.fieldByName("NUMERO_LIVRO").setValue(1);
        // The question is asked while the click below is still running, so its answer has to be
        // queued first.
        messages().answers.push_back(true);
        d.clica(QStringLiteral("btngerar"));
        QCoreApplication::processEvents();
        // Windows shown during the generation may have taken the activation; it is given back so
        // that F10 reaches this window.
        QApplication::setActiveWindow(j.get());
        EXPECT_EQ(mensagens().size(), 1);  // "Desejas Realmente Gerar ..."
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), QStringList());
        j->reject();
        mensagens();
        // The lines are read from the table and not from the window's dataset, so they show what
        // was really saved. Saving has replaced the 0 in numero_documento with the new inventory's
        // number.
        std::map<int, LinhaGerada> itens;
        for (const QString& linha :
             linhas(QStringLiteral("SELECT I.PRODUTO, I.QUANTIDADE, I.CUSTO_MEDIO, I.TOTAL FROM "
                                   "MOV_IT_INVENTARIO I "
                                   "WHERE I.NUMERO = %1 ORDER BY I.PRODUTO")
                        .arg(numero_documento))) {
            // A row comes as one text with its columns joined by '|', in the order of the SELECT.
            const QStringList v = linha.split(u'|');
            itens[v[0].toInt()] = {v[1].toDouble(), v[2].toDouble(), v[3].toDouble()};
        }
        return itens;
    }

    // The current balance in the product's record. A product that is not found reads as 0, because
    // value(0) of an empty list is an empty string.
    double estoque(int produto) {
        return linhas(QStringLiteral(
                          "SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1")
                          .arg(produto))
            .value(0)
            .toDouble();
    }

    // Holds the PDF and the SPED file, and is removed with its contents when the fixture is
    // destroyed.
    QTemporaryDir pasta_;
};

// The order of the steps is part of the test: the balances, both inventories and the files all
// follow from the purchase and the exit before them.
TEST_F(PercursoEstoqueTest, PurchaseAndExitGiveTheInventoriesItsBookAndItsAcceptedSpedFile) {
    // Bought: 10 screws and 6 boxes of washers, received today.
    compra({{kProduto1, "UN", 10, 2}, {kProduto2, "CX", 6, 5}});
    // Comparing with a list of one entry also checks that exactly one invoice was saved.
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS, RECEBIMENTO FROM MOV_NOTA_FISCAL_COMPRA")),
              QStringList{QStringLiteral("Lançada|") + QDate::currentDate().toString(Qt::ISODate)});
    // 5 + 10 screws and 2 + 6 boxes: launching the invoice has added to the starting balances.
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 15);
    EXPECT_DOUBLE_EQ(estoque(kProduto2), 8);

    // 4 screws lost, today.
    saida(kProduto1, 4);
    // 15 - 4 = 11; the washers, not in the exit, stay at 8.
    EXPECT_DOUBLE_EQ(estoque(kProduto1), 11);
    EXPECT_DOUBLE_EQ(estoque(kProduto2), 8);

    // The day before the purchase: the balances as they were; today: as they are.
    const QDate hoje = QDate::currentDate();
    // The product records already hold 11 and 8, so the generation has to take today's movements
    // back: 11 + 4 - 10 = 5 screws and 8 - 6 = 2 boxes.
    const auto ontem = inventario(hoje.addDays(-1));
    ASSERT_EQ(ontem.size(), 2U);
    EXPECT_DOUBLE_EQ(ontem.at(kProduto1).quantidade, 5);
    EXPECT_DOUBLE_EQ(ontem.at(kProduto2).quantidade, 2);
    const auto atual = inventario(hoje);
    // Kept aside because the windows opened below share the global number; it is set again before
    // each of them.
    const int numero = numero_documento;
    ASSERT_EQ(atual.size(), 2U);
    EXPECT_DOUBLE_EQ(atual.at(kProduto1).quantidade, 11);
    EXPECT_DOUBLE_EQ(atual.at(kProduto2).quantidade, 8);
    // Two headers show that the second inventory was saved as a new one and did not replace
    // yesterday's.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_INVENTARIO")),
              QStringList{QStringLiteral("2")});

    // Today's register book, printed to PDF.
    numero_documento = numero;
    {
        auto livro = criaTela(QStringLiteral("frmmov_inventario_opcao_impressao"));
        ASSERT_NE(livro, nullptr);
        livro->show();
        Driver d(livro.get());
        // The click opens the destination dialog, which the second function answers while the
        // click is still running. Choosing the printer writes to the PDF set in SetUp.
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                       destino.clica(QStringLiteral("rbImpressora"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
        mensagens();
    }
    const QString pdf = forms::impressora_relatorios.outputFile;
    // A count that can't be read turns into 0 and fails the check below, before a page is asked
    // for.
    const int paginas = report::testing::pdfInfo(pdf, QStringLiteral("Pages")).toInt();
    ASSERT_GE(paginas, 3);  // the opening term, the items, the closing term
    const QString itens = report::testing::pdfText(pdf, 2);
    EXPECT_TRUE(itens.contains(QStringLiteral("PARAFUSO"))) << itens.toStdString();
    EXPECT_TRUE(itens.contains(QStringLiteral("ARRUELA"))) << itens.toStdString();
    // The 11 screws left, with three decimals and a decimal comma.
    EXPECT_TRUE(itens.contains(QStringLiteral("11,000"))) << itens.toStdString();

    // Its SPED file, for the month of its final date, through the reason dialog.
    const QString arquivo = pasta_.filePath(QStringLiteral("inventario.txt"));
    numero_documento = numero;
    comJanelas([&] { abreTela(QStringLiteral("frmmov_inventario_opcao_sped_fiscal"), nullptr); },
               {[&](Driver& d) {
                   // The nesting follows the windows: OK in the first dialog opens the file
                   // dialog, so the inner call has to be waiting before that click.
                   comJanelas([&] { d.clica(QStringLiteral("btnok")); }, {[&](Driver& f) {
                                  auto* dlg = qobject_cast<QFileDialog*>(f.janela());
                                  ASSERT_NE(dlg, nullptr);
                                  f.digita(QStringLiteral("fileNameEdit"), arquivo);
                                  // QFileDialog declares accept() as protected, while it is public
                                  // in QDialog. The call goes through the base type and, being
                                  // virtual, still runs the file dialog's own version.
                                  static_cast<QDialog*>(dlg)->accept();
                              }});
               }});
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
    EXPECT_TRUE(m.first().contains(QStringLiteral("Geração do Inventário Concluída")))
        << m.first().toStdString();
    const Veredito v = valida_efd(arquivo);
    EXPECT_EQ(v.codigo, 0) << v.recusas.join(u'\n').toStdString();

    // Each H010: the item's quantity, unit cost and value as the inventory has them.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<int, QStringList> h010;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        // A record starts with '|', so the first field after the split is empty: in
        // |H010|31|UN|11,000|... index 1 is the record, 2 the product, 3 the unit and 4 the
        // quantity. trimmed() takes off the line's carriage return.
        const QStringList campos = QString::fromLatin1(linha.trimmed()).split(u'|');
        // The size is tested first, which keeps the indexes up to 6 used below within the list.
        if (campos.size() > 7 && campos[1] == QLatin1String("H010")) {
            h010[campos[2].toInt()] = campos;
        }
    }
    ASSERT_EQ(h010.size(), 2U);
    // Writes a number as the file does, with fixed decimals and a comma: 11 with 3 places is
    // "11,000".
    const auto decimal = [](double valor, int casas) {
        return QString::number(valor, 'f', casas).replace(u'.', u',');
    };
    for (const auto& [produto, linha] : atual) {
        SCOPED_TRACE(produto);
        // For a product missing from the file the map gives an empty list, which the next check
        // stops before its fields are indexed.
        const QStringList& campos = h010[produto];
        ASSERT_FALSE(campos.isEmpty());
        EXPECT_EQ(campos[3], produto == kProduto1 ? QStringLiteral("UN") : QStringLiteral("CX"));
        EXPECT_EQ(campos[4], decimal(linha.quantidade, 3));
        // The places differ by field: three for the quantity, six for the unit cost, two for the
        // value.
        EXPECT_EQ(campos[5], decimal(linha.custo, 6));
        EXPECT_EQ(campos[6], decimal(linha.total, 2));
    }
}

}  // namespace
}  // namespace zx::test
