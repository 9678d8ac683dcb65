// The purchase order window's record: numbering by the generator, a typed free number, the save's
// checks in their order, supplier and carrier, a refused save keeping what was typed, the audit
// of the items, duplication, deletion with the items and the closing questions.
#include "app/udm.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/grade_itens.h"
#include "printing/impressao_dos_substituta.h"
#include "purchasing/pedido_compra_fixture.h"
#include "purchasing/umov_pedido_compra.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace zx::test {
namespace pedido_compra_janela {

// Each test drives the real window through simulated typing, focus changes and clicks, then
// compares three things: the messages shown, the window's datasets and the rows in the database.
// Stored orders and items come from guardaPedido and guardaItemPedido, and abrePedido opens the
// window blank or on a stored number. A bare mensagens() discards what earlier steps left, so the
// next reading holds just the step under test. Questions are answered through messages().answers,
// which has to be set before the key or click that asks.
class PedidoCompraJanelaTest : public PedidoCompraTest {
protected:
    // A new order of supplier 20 with one item of product 31, typed through the grid.
    void pedidoComItem(Tfrmmov_pedido_compra& j, const QString& quantidade = QStringLiteral("2")) {
        // The supplier has to come first: entering the grid with no supplier name gives a warning
        // and stays out, and the line typed next would have nowhere to go.
        fornecedorValido(j);
        entraGrade(j);
        digitaLinha(j, QStringLiteral("31"), quantidade);
    }
    // F10; the windows it opened (the print after a save offers its destination, left unchosen).
    static QStringList grava(Tfrmmov_pedido_compra& j) {
        Driver d(&j);
        return comJanelas([&d] {
            d.tecla(Qt::Key_F10);
            // Runs the events already posted while windows are still being collected, so one
            // opened through the event queue is counted too.
            QCoreApplication::processEvents();
        });
    }
    QStringList historicoPedido() {
        // The order by NUMERO leaves the latest save's entry at the end, where the items' history
        // test reads it with last().
        return linhasHistorico(
            QStringLiteral("SELECT TEXTO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = 'MOV_PEDIDO_COMPRA' ORDER BY NUMERO"));
    }
};

// The number shown on a new order is a proposal and reserves nothing. If another order is stored
// under it first, the save moves on to the next one without a message: with N shown and then
// taken, the order goes in under N + 1.
TEST_F(PedidoCompraJanelaTest, NovoPedidoGravaComONumeroSeguinteDoGeradorQuandoOMostradoFoiTomado) {
    auto j = abrePedido();
    const int mostrado = j->registro().numero();
    ASSERT_EQ(mostrado, proximoGerador());
    pedidoComItem(*j);
    // Another workstation takes the shown number and stores its order under it.
    guardaPedido(mostrado);
    mensagens();
    EXPECT_EQ(txt(grava(*j)), "frmDestino");
    EXPECT_EQ(txt(mensagens()), "");
    // The save leaves the number it really used in this global, which here differs from the one
    // the window first showed.
    EXPECT_EQ(numero_documento, mostrado + 1);
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO, FORNECEDOR, STATUS FROM MOV_PEDIDO_COMPRA ORDER BY NUMERO"))),
              txt({QStringLiteral("%1|20|Pendente").arg(mostrado), QStringLiteral("%1|20|Pendente").arg(mostrado + 1)}));
    EXPECT_EQ(txt(itensGravados(mostrado + 1, QStringLiteral("NUMERO, SEQ, PRODUTO, QUANTIDADE"))),
              txt({QStringLiteral("%1|1|31|2").arg(mostrado + 1)}));
    // The order that took the shown number must not receive the items typed here. They follow the
    // header to its new number.
    EXPECT_TRUE(itensGravados(mostrado, QStringLiteral("SEQ")).isEmpty());
}

// A typed number survives the save when it is free and below the generator's next one. Zero, or a
// number ahead of the generator, gives way to the generator.
TEST_F(PedidoCompraJanelaTest, NumeroLivreDigitadoAbaixoDoGeradorEhMantidoEZeroTomaOGerador) {
    // Storing 5 takes the next number to 6, and deleting the row does not bring it back. That
    // leaves an empty table with free numbers below the generator.
    guardaPedido(5);
    executa("DELETE FROM MOV_PEDIDO_COMPRA");
    // Reading the next number does not use it up: it is 6 here and 6 again after the first case,
    // and the second case still stores 6.
    const int proximo = proximoGerador();
    ASSERT_EQ(proximo, 6);
    struct Caso {
        const char* digitado;
        int gravado;
        int geradorDepois;
    };
    // The rows depend on their order, since the table and the generator carry over. 3 is below 6,
    // so it is kept and the generator stays at 6. 0 takes 6 and moves it to 7. 40 is ahead of the
    // generator, so it is replaced by 7 and the next becomes 8.
    static const Caso casos[] = {{"3", 3, 6}, {"0", 6, 7}, {"40", 7, 8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        auto j = abrePedido();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnumero"), QString::fromLatin1(c.digitado));
        fornecedorValido(*j);
        grava(*j);
        EXPECT_EQ(numero_documento, c.gravado);
        EXPECT_EQ(txt(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_PEDIDO_COMPRA WHERE NUMERO = %1").arg(c.gravado))), "1");
        EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA WHERE NUMERO = 0")).isEmpty());
        EXPECT_EQ(proximoGerador(), c.geradorDepois);
    }
}

// The save checks the supplier's name, then the issue date, then the city. It puts the focus on
// the first field that fails and stores nothing.
TEST_F(PedidoCompraJanelaTest, ChecagensDaGravacaoNaOrdemComSuasMensagens) {
    struct Caso {
        const char* nome;
        // Any text here means that the date is erased before the save; empty leaves the date the
        // window opened with.
        const char* emissao;
        const char* cidade;
        const char* mensagem;
        const char* foco;
    };
    // Each row mends what stopped the one before while the city stays blank throughout, so the
    // order of the checks shows. The first lacks name and city and reports the name, the second
    // lacks date and city and reports the date, and the third lacks just the city.
    static const Caso casos[] = {
        {"", "", "", "Atenção Exclusão: Nome do Fornecedor não informado. Preencha o campo para poder salvar o registro...",
         "edtnome_fornecedor"},
        {"FORNECEDOR X", "apaga", "", "Atenção: Data da Emissão do Pedido não Informado ou Inválido. Verifique...",
         "edtemissao"},
        {"FORNECEDOR X", "", "", "Atenção Exclusão: Cidade do Fornecedor não informado. Preencha o campo para poder salvar o registro...",
         "edtcidade_fornecedor"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto j = abrePedido();
        Driver d(j.get());
        d.digita(QStringLiteral("edtnome_fornecedor"), QString::fromUtf8(c.nome));
        if (*c.emissao) {
            d.foca(QStringLiteral("edtemissao"));
            // Delete removes a single character when nothing is selected, so the whole text is
            // selected to empty the date at once.
            d.controle<QLineEdit>(QStringLiteral("edtemissao"))->selectAll();
            d.tecla(Qt::Key_Delete);
        }
        // Leaving the edit commits what was typed. It also parks the focus on a field that no row
        // expects, so the focus check proves that the save moved it.
        d.foca(QStringLiteral("edtforma_pagamento"));
        mensagens();
        grava(*j);
        const QStringList m = mensagens();
        ASSERT_FALSE(m.isEmpty());
        // Just the first message is compared, because that is the one that shows which check ran
        // first.
        EXPECT_EQ(m.first().toStdString(), c.mensagem);
        EXPECT_EQ(d.focado().toStdString(), c.foco);
        EXPECT_TRUE(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA")).isEmpty());
    }
}

TEST_F(PedidoCompraJanelaTest, EntrarNaGradeSemNomeDoFornecedorAvisaEFicaFora) {
    auto j = abrePedido();
    mensagens();
    entraGrade(*j);
    EXPECT_EQ(txt(mensagens()), "Atenção Exclusão: Nome do Fornecedor não informado. Preencha o campo para poder salvar o registro...");
    Driver d(j.get());
    EXPECT_EQ(d.focado().toStdString(), "edtnome_fornecedor");
    // The refusal must also leave no half-started item line in the dataset.
    EXPECT_EQ(j->pedido().cdsit_pedido_compra.recordCount(), 0);
}

}  // namespace pedido_compra_janela
}  // namespace zx::test

namespace zx::test {
namespace pedido_compra_janela {

// A valid supplier code copies name, address, city and the supplier's observations into the
// header. A code of someone who is not a supplier is refused with a message and takes those copies
// away again.
TEST_F(PedidoCompraJanelaTest, FornecedorDigitadoPreencheOuRecusaQuemNaoEhFornecedor) {
    auto j = abrePedido();
    Driver d(j.get());
    db::ClientDataSet& c = j->cabecalho();
    fornecedorValido(*j);
    EXPECT_EQ(c.fieldByName("NOME_FORNECEDOR").asString().toStdString(), "DISTRIBUIDORA NORTE");
    EXPECT_EQ(c.fieldByName("CIDADE_FORNECEDOR").asString().toStdString(), "13010-000 - CAMPINAS - SP");
    EXPECT_EQ(c.fieldByName("ENDERECO_FORNECEDOR").asString().toStdString(), "RUA A");
    EXPECT_EQ(c.fieldByName("OBSERVACAO").asString().toStdString(), "ENTREGAR PELA MANHA");
    mensagens();
    d.digita(QStringLiteral("edtfornecedor"), QString::number(kSoCliente));
    // The code is looked up when the focus leaves its field, so the message appears at this step
    // and not while typing.
    d.foca(QStringLiteral("edtnome_contato"));
    EXPECT_EQ(txt(mensagens()), "Atenção: CLIENTE APENAS não está configurado como Fornecedor. Verifique...");
    // The previous supplier was valid and had filled all five fields. The refusal must empty the
    // copies along with the code, or the order would show one supplier's data under no code.
    for (const char* f : {"FORNECEDOR", "NOME_FORNECEDOR", "ENDERECO_FORNECEDOR", "CIDADE_FORNECEDOR", "OBSERVACAO"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(c.fieldByName(f).asString().isEmpty());
    }
}

// Tab leaves the observations for the next field, as from any other field of the header; the
// text stays as it was, with no tab typed into it.
TEST_F(PedidoCompraJanelaTest, TabSaiDasObservacoesSemEscreverNelas) {
    auto j = abrePedido();
    Driver d(j.get());
    fornecedorValido(*j);
    // Qt's multi-line edits take Tab as a typed character by default, so the text is noted
    // beforehand and then compared in the edit as well as in the dataset.
    const QString antes = d.texto(QStringLiteral("meobservacao"));
    EXPECT_EQ(txt(d.tabulaAte(QStringLiteral("meobservacao"), QStringLiteral("edtforma_pagamento"), 1)),
              "edtforma_pagamento");
    EXPECT_EQ(d.texto(QStringLiteral("meobservacao")).toStdString(), antes.toStdString());
    EXPECT_EQ(j->cabecalho().fieldByName("OBSERVACAO").asString().toStdString(), "ENTREGAR PELA MANHA");
}

// Three outcomes for the carrier's code: an active one is accepted, an unknown one is dropped in
// silence and the previous one returns, and an inactive one is refused with a message and leaves
// the field null.
TEST_F(PedidoCompraJanelaTest, TransportadoraInativaEhRecusadaEDesconhecidaDeixaAAnterior) {
    auto j = abrePedido();
    Driver d(j.get());
    db::ClientDataSet& c = j->cabecalho();
    d.digita(QStringLiteral("edttransportadora"), QString::number(kTransportadora));
    d.foca(QStringLiteral("edtforma_pagamento"));
    EXPECT_EQ(c.fieldByName("TRANSPORTADORA").asInteger(), kTransportadora);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")).toStdString(), "TRANSPORTES RAPIDOS");
    mensagens();
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("999"));
    d.foca(QStringLiteral("edtforma_pagamento"));
    EXPECT_EQ(txt(mensagens()), "");
    EXPECT_EQ(c.fieldByName("TRANSPORTADORA").asInteger(), kTransportadora);
    // The edit has to go back to 21 along with the dataset; otherwise 999 would stay on screen
    // while the order held carrier 21.
    EXPECT_EQ(d.texto(QStringLiteral("edttransportadora")).toStdString(), "21");
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")).toStdString(), "TRANSPORTES RAPIDOS");
    d.digita(QStringLiteral("edttransportadora"), QString::number(kTransportadoraInativa));
    d.foca(QStringLiteral("edtforma_pagamento"));
    EXPECT_EQ(txt(mensagens()), "Atenção: A Transportadora TRANSPORTES PARADOS Encontra-se Inativo. Verifique...");
    // Unlike the unknown code, the inactive one does not bring back carrier 21, so the order is
    // left with none.
    EXPECT_TRUE(c.fieldByName("TRANSPORTADORA").isNull());
    EXPECT_TRUE(d.texto(QStringLiteral("edtnome_transportadora")).isEmpty());
}

// A save the database refuses (the typed free number stored meanwhile elsewhere) keeps the
// window with what was typed and prints nothing.
TEST_F(PedidoCompraJanelaTest, GravacaoRecusadaMantemOPedidoDigitado) {
    // Puts the generator at 6 with the table empty, so that the typed 3 is a free number below it
    // and is kept as typed.
    guardaPedido(5);
    executa("DELETE FROM MOV_PEDIDO_COMPRA");
    auto j = abrePedido();
    Driver d(j.get());
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("3"));
    pedidoComItem(*j);
    // Number 3 is taken after it was typed and accepted, so the clash can come to light just at
    // the save. A number proposed by the generator would move on to the next; a typed one is
    // refused.
    guardaPedido(3, "Confirmado");
    mensagens();
    EXPECT_EQ(txt(grava(*j)), "");  // nothing printed
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << txt(m);
    EXPECT_EQ(txt(m), "Atenção: Já Existe um Registro de MOV_PEDIDO_COMPRA com NUMERO = 3. Verifique...");
    EXPECT_EQ(j->registro().numero(), 3);
    // The window still holds the unsaved order. Elsewhere in these tests the mode is 1 on a blank
    // or duplicated order and 0 on one shown for viewing.
    EXPECT_EQ(j->modo_inclusao(), 2);
    EXPECT_EQ(j->pedido().cdsit_pedido_compra.recordCount(), 1);
    EXPECT_EQ(j->cabecalho().fieldByName("NOME_FORNECEDOR").asString().toStdString(), "DISTRIBUIDORA NORTE");
    EXPECT_TRUE(j->isVisible());
    // The status tells the two orders apart: the typed one would be stored as Pendente, so
    // Confirmado shows that the other's row was not overwritten.
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO, STATUS FROM MOV_PEDIDO_COMPRA"))), "3|Confirmado");
    EXPECT_TRUE(itensGravados(3, QStringLiteral("SEQ")).isEmpty());
}

// Each case changes one thing in the same three items, saves, and reads from the history text
// which items were listed and with what operation. Items that did not change must not appear.
TEST_F(PedidoCompraJanelaTest, HistoricoDosItensListaSoOQueMudou) {
    empresa("GRAVA_HIST_ITEM_PEDIDO_COMPRA = '2'");
    guardaPedido(7);
    guardaItemPedido(7, 1, 31, 1, 2.5);
    guardaItemPedido(7, 2, 32, 3, 10);
    guardaItemPedido(7, 3, 25, 4, 1.2345);
    struct Caso {
        const char* nome;
        std::function<void(Tfrmmov_pedido_compra&)> muda;
        const char* esperado;  // "SEQ:OPERACAO" of each listed item
    };
    const std::vector<Caso> casos = {
        {"quantidade do item 2", [](Tfrmmov_pedido_compra& j) {
             db::ClientDataSet& it = j.pedido().cdsit_pedido_compra;
             it.locate("SEQ", {db::Value(2)});
             it.edit();
             it.fieldByName("QUANTIDADE").setValue(5.0);
             it.post();
         }, "2:Alteração"},
        {"item 3 excluído", [](Tfrmmov_pedido_compra& j) {
             db::ClientDataSet& it = j.pedido().cdsit_pedido_compra;
             it.locate("SEQ", {db::Value(3)});
             it.deleteRecord();
         }, "3:Exclusão"},
        {"item incluído", [](Tfrmmov_pedido_compra& j) {
             db::ClientDataSet& it = j.pedido().cdsit_pedido_compra;
             // No SEQ is set here. The new line is numbered after the three existing ones, hence
             // the expected 4.
             it.append();
             it.fieldByName("PRODUTO").setValue(31);
             it.fieldByName("DESCRICAO_PRODUTO").setValue(QStringLiteral("NOVO"));
             it.fieldByName("QUANTIDADE").setValue(1.0);
             it.post();
         }, "4:Inclusão"},
        {"valores iguais em três casas", [](Tfrmmov_pedido_compra& j) {
             db::ClientDataSet& it = j.pedido().cdsit_pedido_compra;
             it.locate("SEQ", {db::Value(1)});
             it.edit();
             // Amounts are compared at three decimals: 2.5004 rounds to 2.500 and 1.0001 to 1.000,
             // the same as the stored 2.5 and 1, so the item counts as unchanged.
             it.fieldByName("VALOR").setValue(2.5004);
             it.fieldByName("QUANTIDADE").setValue(1.0001);
             it.post();
         }, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case before has saved its change, so the items go back to the same starting rows
        // before the window loads them.
        executa("DELETE FROM MOV_IT_PEDIDO_COMPRA WHERE NUMERO = 7");
        guardaItemPedido(7, 1, 31, 1, 2.5);
        guardaItemPedido(7, 2, 32, 3, 10);
        guardaItemPedido(7, 3, 25, 4, 1.2345);
        auto j = abrePedido(7);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        ASSERT_TRUE(j->emEdicao());
        // The change goes straight into the items' dataset, past the grid, so the case tests the
        // save's comparison and not the typing.
        c.muda(*j);
        d.foca(QStringLiteral("btngravar"));
        comJanelas([&d] { d.clica(QStringLiteral("btngravar")); });
        const QStringList h = historicoPedido();
        ASSERT_FALSE(h.isEmpty());
        // The case with no listed item needs a history entry of its own too: had its save written
        // none, this would be the previous case's text, which lists 4:Inclusão.
        const QString texto = h.last();
        QStringList listados;
        const QStringList linhasTexto = texto.split(QLatin1Char('\r'));
        for (int i = 0; i < linhasTexto.size(); ++i) {
            const QString l = linhasTexto[i].trimmed();
            if (l.startsWith(QStringLiteral("[PRODUTO "))) {
                // The prefix "[PRODUTO " has 9 characters and the closing bracket one more.
                // "[PRODUTO 2]" is 11 long, so mid(9, 1) gives "2".
                const QString seq = l.mid(9, l.size() - 10);
                // The operation is on a later line of the same item's block, so the search runs
                // down to the first one found and stops there, before it can reach another item's.
                for (int k = i + 1; k < linhasTexto.size(); ++k) {
                    const QString o = linhasTexto[k].trimmed();
                    if (o.startsWith(QStringLiteral("[OPERACAO]"))) {
                        // Splitting at "[" leaves an empty part, then "OPERACAO]", then the value
                        // with its bracket. "Alteração]" loses its last character and the entry
                        // becomes "2:Alteração".
                        listados << seq + QLatin1Char(':') + o.section(QLatin1Char('['), 2).chopped(1);
                        break;
                    }
                }
            }
        }
        EXPECT_EQ(listados.join(QLatin1Char(',')).toStdString(), c.esperado) << texto.toStdString();
        executa("DELETE FROM MOV_IT_PEDIDO_COMPRA WHERE NUMERO = 7 AND SEQ > 3");
    }
}

// The copy is a new order: it has the next number, today's date and Pendente as status for the
// header and the items, while payment terms, carrier, products and quantities come from the old
// one.
TEST_F(PedidoCompraJanelaTest, DuplicacaoCopiaParaUmNovoPedidoSemAQuantidadeComprada) {
    guardaPedido(7, "Finalizado");
    // The sequence numbers 2 and 5 leave gaps on purpose for the check: the copy must keep them as
    // they are and not renumber the items from 1.
    guardaItemPedido(7, 2, 31, 3, 2.5, "3");
    guardaItemPedido(7, 5, 32, 4, 10, "1");
    auto j = abrePedido(7);
    Driver d(j.get());
    // Only an order shown for viewing, and after the question.
    messages().answers = {false};
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(j->registro().numero(), 7);
    messages().answers = {true};
    d.tecla(Qt::Key_F12);
    EXPECT_EQ(txt(mensagens()), "Confirmação: Deseja duplicar o registro selecionado?\nConfirmação: Deseja duplicar o registro selecionado?");
    // The window already shows this number, yet the generator still gives it as the next, so
    // duplicating has not used it up.
    const int novo = proximoGerador();
    EXPECT_EQ(j->registro().numero(), novo);
    EXPECT_EQ(j->modo_inclusao(), 1);
    db::ClientDataSet& c = j->cabecalho();
    EXPECT_EQ(c.fieldByName("STATUS").asString().toStdString(), "Pendente");
    EXPECT_EQ(c.fieldByName("EMISSAO").asDate(), QDate::currentDate());
    EXPECT_EQ(c.fieldByName("FORMA_PAGAMENTO").asString().toStdString(), "30 DIAS");
    EXPECT_EQ(c.fieldByName("TRANSPORTADORA").asInteger(), kTransportadora);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_transportadora")).toStdString(), "TRANSPORTES RAPIDOS");
    QStringList itens;
    db::ClientDataSet& it = j->pedido().cdsit_pedido_compra;
    for (it.first(); !it.eof(); it.next()) {
        // A null purchased quantity is written out as "nula", since as text it could not be told
        // from an empty value.
        itens << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(it.fieldByName("SEQ").asInteger())
                     .arg(it.fieldByName("PRODUTO").asInteger())
                     .arg(it.fieldByName("QUANTIDADE").asFloat())
                     .arg(it.fieldByName("STATUS").asString())
                     .arg(it.fieldByName("QUANTIDADE_COMPRADA").isNull() ? QStringLiteral("nula") : it.fieldByName("QUANTIDADE_COMPRADA").asString());
    }
    EXPECT_EQ(txt(itens), "2|31|3|Pendente|nula\n5|32|4|Pendente|nula");
    // Nothing stored until the save.
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA"))), "7");
    grava(*j);
    EXPECT_EQ(txt(itensGravados(novo, QStringLiteral("SEQ, PRODUTO, STATUS, QUANTIDADE_COMPRADA"))), "2|31|Pendente|<null>\n5|32|Pendente|<null>");
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT STATUS, EMISSAO FROM MOV_PEDIDO_COMPRA WHERE NUMERO = %1").arg(novo))),
              "Pendente|" + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

// The finished status does not stop the deletion. Once the question is answered with yes, the
// header and its items go together.
TEST_F(PedidoCompraJanelaTest, ExclusaoDeUmPedidoFinalizadoLevaSeusItens) {
    guardaPedido(7, "Finalizado");
    guardaItemPedido(7, 1, 31, 3, 2.5);
    guardaItemPedido(7, 2, 32, 4, 10);
    // Order 8 has an item with the same SEQ 1, so a deletion that matched items by sequence alone
    // would be noticed.
    guardaPedido(8);
    guardaItemPedido(8, 1, 31, 1, 1);
    auto j = abrePedido(7);
    Driver d(j.get());
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(txt(mensagens()), "Exclusão: Desejas Realmente Excluir o Pedido de Compra do Fornecedor|DISTRIBUIDORA NORTE ?");
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO FROM MOV_PEDIDO_COMPRA"))), "8");
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO, SEQ FROM MOV_IT_PEDIDO_COMPRA"))), "8|1");
    // With its order gone, the window does not close but returns to the mode of a blank new order.
    EXPECT_EQ(j->modo_inclusao(), 1);
}

// Stored amounts of more decimals than the edits show: one typed back as it was shown keeps the
// stored amount through the save, one typed anew is taken at two decimals.
TEST_F(PedidoCompraJanelaTest, ValoresDigitadosComoEstavamFicamComoGuardados) {
    guardaPedido(7);
    guardaItemPedido(7, 1, 31, 3, 2.5);
    executa("UPDATE MOV_PEDIDO_COMPRA SET VALOR_DESCONTO = 1.2345, VALOR_DESPESA = 0.5555, VALOR_FRETE = 2.3456");
    auto j = abrePedido(7);
    Driver d(j.get());
    d.clica(QStringLiteral("btnalterar"));
    const struct {
        const char* campo;
        const char* digitado;  // none: the text the edit shows on entering it
    } passos[] = {{"edtvalor_desconto", nullptr}, {"edtvalor_despesa", nullptr}, {"edtvalor_frete", "4,567"}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.campo);
        // The focus comes before reading the text, because the text typed back has to be the one
        // the edit shows once entered.
        d.foca(QString::fromLatin1(p.campo));
        // The first two amounts are typed back as displayed and must not be cut to the displayed
        // decimals. The third is a new value with a decimal comma: 4,567 is rounded to 4.57.
        d.digita(QString::fromLatin1(p.campo), p.digitado ? QString::fromLatin1(p.digitado) : d.texto(QString::fromLatin1(p.campo)));
        d.foca(QStringLiteral("edtforma_pagamento"));
    }
    mensagens();
    grava(*j);
    EXPECT_EQ(txt(mensagens()), "");
    // The amounts are read as doubles and not as text, so that formatting cannot hide a lost
    // decimal such as 1.23 in place of 1.2345.
    db::Statement st(banco(), "SELECT VALOR_DESCONTO, VALOR_DESPESA, VALOR_FRETE FROM MOV_PEDIDO_COMPRA WHERE NUMERO = 7");
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.field(0).asDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(st.field(1).asDouble(), 0.5555);
    EXPECT_DOUBLE_EQ(st.field(2).asDouble(), 4.57);
}

// Escape on a changed order asks first, with one question for a new order and another for a stored
// one. No keeps the window and what was typed; yes closes it and discards the changes.
TEST_F(PedidoCompraJanelaTest, FecharComAlteracoesPerguntaConformeOEstado) {
    guardaPedido(7);
    struct Caso {
        int numero;
        const char* pergunta;
    };
    // Number 0 opens a new order, and 7 opens the stored one.
    static const Caso casos[] = {
        {0, "Confirmação: O Sistema Detectou que o Pedido de Compra não foi Salvo.\r\rDesejas Realmente Sair da Tela e "
            "Desfazer a Inclusão ?"},
        {7, "Confirmação: O Sistema Detectou que os Dados do Pedido de Compra foram Alterados.\r\rDesejas Realmente Sair da "
            "Tela e Desfazer as Alterações ?"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        auto j = abrePedido(c.numero);
        Driver d(j.get());
        if (c.numero > 0) {
            // A stored order opens for viewing, so it has to be put into editing before anything
            // can be typed.
            d.clica(QStringLiteral("btnalterar"));
        }
        d.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("A VISTA"));
        // Leaving the edit passes the typed text to the dataset, where the check after the refused
        // closing looks for it.
        d.foca(QStringLiteral("edtnome_contato"));
        mensagens();
        messages().answers = {false};
        d.tecla(Qt::Key_Escape);
        EXPECT_EQ(txt(mensagens()), c.pergunta);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->cabecalho().fieldByName("FORMA_PAGAMENTO").asString().toStdString(), "A VISTA");
        messages().answers = {true};
        d.tecla(Qt::Key_Escape);
        EXPECT_FALSE(j->isVisible());
    }
    // Neither closing wrote anything: there is no row for the new order, and 7 still has the terms
    // it was stored with.
    EXPECT_EQ(txt(linhas(QStringLiteral("SELECT NUMERO, FORMA_PAGAMENTO FROM MOV_PEDIDO_COMPRA"))), "7|30 DIAS");
}

}  // namespace pedido_compra_janela
}  // namespace zx::test

namespace zx::test {
namespace pedido_compra_janela {

// "Imprimir" and "E-mail" work on the stored order and the window reacts to what they found.
TEST_F(PedidoCompraJanelaTest, ImprimirEEmailReagemAoPedidoGuardado) {
    guardaPedido(7, "Cancelado");
    guardaPedido(8);
    {
        // The new order shows a number, but no row exists under it. Printing is refused before a
        // destination is offered, and the window stays on the new order.
        auto j = abrePedido();
        Driver d(j.get());
        mensagens();
        EXPECT_EQ(txt(comJanelas([&d] { d.clica(QStringLiteral("btnimprimir")); })), "");
        EXPECT_EQ(txt(mensagens()), "Atenção: Nº do Pedido de Compra não Informado ou Inexistente. Verifique...");
        EXPECT_EQ(j->modo_inclusao(), 1);
        EXPECT_EQ(d.focado().toStdString(), "edtfornecedor");
    }
    {
        auto j = abrePedido(7);
        Driver d(j.get());
        mensagens();
        // The cancelled status is found before the destination window opens, hence the empty list
        // of windows.
        EXPECT_EQ(txt(comJanelas([&d] { d.clica(QStringLiteral("btnimprimir")); })), "");
        EXPECT_EQ(txt(mensagens()),
                  "Atenção: O Pedido de Compra do Fornecedor se encontra Cancelado. Impossível Imprimir o Pedido do Fornecedor");
        EXPECT_EQ(d.focado().toStdString(), "edtnumero");
        EXPECT_EQ(j->registro().numero(), 7);
    }
    {
        // Text mode hands the order to the text-mode form by name.
        ImpressaoDosSubstituta dos;
        auto j = abrePedido(8);
        Driver d(j.get());
        d.clica(QStringLiteral("btnalterar"));
        d.digita(QStringLiteral("edtforma_pagamento"), QStringLiteral("NAO GRAVADO"));
        d.foca(QStringLiteral("edtnome_contato"));
        // The function in the list works the destination window when it opens: it chooses text
        // mode and confirms.
        comJanelas([&d] { d.clica(QStringLiteral("btnimprimir")); },
                   {[](Driver& destino) {
                       destino.clica(QStringLiteral("cbdos"));
                       destino.clica(QStringLiteral("btnok"));
                   }});
        EXPECT_EQ(dos.cliques, QStringList{QStringLiteral("btnpedido_compra 8")});
        // What was typed and not saved gives way to the stored order, shown for viewing.
        EXPECT_EQ(j->cabecalho().fieldByName("FORMA_PAGAMENTO").asString().toStdString(), "30 DIAS");
        // The button to start editing is available again, which shows that the window went back
        // from editing to viewing.
        EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    }
    {
        auto j = abrePedido(8);
        Driver d(j.get());
        mensagens();
        // Yes is needed to get past the question; the missing address is checked after it.
        messages().answers = {true};
        d.clica(QStringLiteral("btnenviar_email"));
        EXPECT_EQ(txt(mensagens()), "Confirmação: Deseja realmente enviar um e-mail ao fornecedor?\n"
                                    "Atenção: O Fornecedor DISTRIBUIDORA NORTE não Possui E-mail Cadastrado. Verifique...");
        EXPECT_EQ(d.focado().toStdString(), "edtnumero");
    }
}

}  // namespace pedido_compra_janela
}  // namespace zx::test

namespace zx::test {
namespace pedido_compra_janela {

TEST_F(PedidoCompraJanelaTest, ConsultaPeloNumeroEExcluirPeloDireito) {
    guardaPedido(7);
    guardaItemPedido(7, 1, 31, 3, 2.5);
    // Stands in for the search window: it counts how often it is opened and returns order 7 as the
    // one chosen.
    TelaSubstituta consulta(QStringLiteral("frmcons_pedido_compra"), 7);
    auto j = abrePedido();
    Driver d(j.get());
    // The number is emptied first, so that the 7 found afterwards can have come just from the
    // search.
    d.digita(QStringLiteral("edtnumero"), QString());
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(j->registro().numero(), 7);
    EXPECT_EQ(j->modo_inclusao(), 0);
    EXPECT_EQ(j->pedido().cdsit_pedido_compra.recordCount(), 1);
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // With the default rights a stored order can be deleted, which gives the disabled button at
    // the end of the test its contrast.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnexcluir")));
    j->reject();

    // The last flag takes away the right to delete. It is changed before the second window opens,
    // and that window shows order 7 with the delete button disabled.
    direitos(QStringLiteral("frmmov_pedido_compra"), true, true, false);
    auto k = abrePedido(7);
    Driver dk(k.get());
    EXPECT_FALSE(dk.habilitado(QStringLiteral("btnexcluir")));
}

}  // namespace pedido_compra_janela
}  // namespace zx::test
