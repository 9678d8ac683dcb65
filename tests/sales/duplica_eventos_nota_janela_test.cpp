// A stored invoice duplicated into a new one (without its number, authority and delivery
// marks or sales-order links, keeping the line sequence), the header labels taking turns, the
// events list opening each kind of document by its screen name, the orders tab opening the
// first line's order, and the XML view writing only into the user's own temporary folder
// under the key's digits.
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "sales/duplica_nota.h"
#include "sales/eventos_nota.h"
#include "sales/fixture_nota_venda.h"
#include "sales/gerenciar_nfe.h"
#include "sales/umov_nota_fiscal_venda.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace zx::test {
namespace duplica_eventos_nota {

using Aba = Tfrmmov_nota_fiscal_venda::Aba;
// Stored in the invoice as part of the name "<digits>-nfe.xml"; the XML view test expects these
// digits alone as the name of the file written.
const QString kChave = QStringLiteral("35260399888777000166550010000000051000000010");

// The tests store rows with nota() and SQL, open the window on one of them with abre(), act
// through a Driver or the handlers, and then compare datasets, tables and the messages shown.
class DuplicaEventosNotaTest : public NotaVendaTest {
protected:
    void SetUp() override {
        NotaVendaTest::SetUp();
        // This global is how a document number is handed to a window. Zero asks for a new invoice,
        // so a value left by another test would open the wrong one.
        numero_documento = 0;
        empresa("UTILIZA_NFE = '2', VENDEDOR_PADRAO_NFE = NULL");
        // Product 51 below is what the duplicated invoice's service line refers to.
        clienteCompleto();
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
                "PRECO_VENDA) VALUES (1, 51, '1', '1', 'INSTALACAO', 9.99)");
    }
    void TearDown() override {
        // The window goes first, while the globals, the registered screens and the base fixture it
        // may still use are in place.
        j.reset();
        // The factories registered by substituta() keep references to Aberta objects local to a
        // test body. Those are gone by now, so the factories must not stay registered for a later
        // test.
        for (const char* t : {"frmmov_nota_fiscal_venda_carta_correcao", "frmmov_nota_fiscal_compra",
                              "frmmov_controle_carregamento", "frmmov_pedido_venda"}) {
            unregisterScreen(QString::fromLatin1(t));
        }
        // The XML test puts a lambda here that captures a local list by reference, so it must not
        // outlive that test either.
        mostra_navegador = nullptr;
        numero_documento = 0;
        modelo_documento_fiscal.clear();
        NotaVendaTest::TearDown();
    }
    // A stored invoice with everything an NF-e header needs, and the marks of its life.
    void nota(int numero, const char* status, const char* emissao) {
        // Series, client, seller and accounts are the same for each invoice; tests vary just the
        // number, the status and the date, which serves as both issue and departure date.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, COMUNICADO_ENVIO_NFE_POR_EMAIL, "
                "CLIENTE, NOME_CLIENTE, ESTADO_CLIENTE, EMISSAO, DATA_SAIDA, NATUREZA_OPERACAO_01, VENDEDOR, NOME_VENDEDOR, "
                "MODALIDADE_FRETE, INSTRUCAO_COBRANCA, INDICADOR_FORMA_PAGAMENTO, CENTRO_CUSTO, PLANO_CONTAS, STATUS, "
                "NOTA_FISCAL_ENTRADA) VALUES (1, 1, " + std::to_string(numero) +
                ", 'NF', '1', 1, 'CLIENTE SP', 'SP', '" + emissao + "', '" + emissao +
                "', '5102', 1, 'CLIENTE SP', 0, 1, 0, 1, '1.01', '" + status + "', '1')");
    }
    // Opens the window on a stored invoice, or on a new one when numero is 0. Any earlier window
    // is destroyed, so references taken from it through n() or eventos() and a Driver built on it
    // must not be used afterwards.
    void abre(int numero) {
        j.reset();
        // The hand-over globals are set before the window is built, because they are what tells it
        // which document to load.
        modelo_documento_fiscal = QStringLiteral("NFe");
        numero_documento = numero;
        serie_documento = QStringLiteral("1");
        j = std::make_unique<Tfrmmov_nota_fiscal_venda>();
        j->show();
        // The window is made active and pending events are run so that keys sent by a Driver find
        // a focused widget.
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        // Messages shown while opening are taken out here, so that a later mensagens() returns
        // just those caused by the test's own steps.
        mensagens();
    }
    db::ClientDataSet& n() { return j->nota().cdsnota_fiscal_venda; }
    QString h(const char* c) { return n().fieldByName(c).asString(); }
    EventosNota& eventos() {
        auto* e = j->findChild<EventosNota*>();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // Gives one "TIPO|NUMERO|date" text per event in dataset order. It walks the window's own
    // dataset and leaves its cursor at the end, so tests select a grid row again before acting on
    // one.
    QStringList listaEventos() {
        QStringList l;
        db::ClientDataSet& e = eventos().eventos();
        for (e.first(); !e.eof(); e.next()) {
            l << e.fieldByName("TIPO").asString().trimmed() + QLatin1Char('|') + e.fieldByName("NUMERO").asString() +
                     QLatin1Char('|') + e.fieldByName("EMISSAO").asDate().toString(Qt::ISODate);
        }
        return l;
    }

    std::unique_ptr<Tfrmmov_nota_fiscal_venda> j;
};

TEST_F(DuplicaEventosNotaTest, F11CopiesTheInvoiceWithoutItsOwnMarksAndKeepsTheLineSequence) {
    // The model carries a value in each field the copy has to drop, an empty ESPECIE that has to
    // be refilled, and a freight of 3 that has to survive.
    nota(5, "NFE Autorizada", "2026-03-01");
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = '" + kChave.toStdString() +
            "-nfe.xml', ARQUIVO_XML_NFE = '<nfeProc/>', PROTOCOLO_ENVIO_NFE = '135260000000001', "
            "NUMERO_RECIBO_NFE = '351000000000001', ENTREGUE_CLIENTE = '2', DATA_ENTREGUE_CLIENTE = '2026-03-05', "
            "DEVOLVIDO = '2', ESPECIE = '', VALOR_FRETE = 3, MODELO_NOTA_REFERENCIADA = '55' WHERE NUMERO = 5");
    // Order 7 is already invoiced and linked to the product line; its status is checked again
    // after the copy is saved.
    executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) "
            "VALUES (1, 7, 'Faturado', '2026-03-01', 'X')");
    // The only product line has SEQ 3, so a copy that renumbered its lines from 1 would be
    // noticed. The service line below uses SEQ 2 for the same reason.
    executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, "
            "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, NUMERO_PEDIDO_IMPORTADO, SEQ_PEDIDO_IMPORTADO) "
            "VALUES (1, 1, 5, 3, 1, 'CAMISETA', '5102', 2, 10, 20, 7, 1)");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, DESCRICAO_SERVICO, UNIDADE_SERVICO, "
            "QUANTIDADE, VALOR, TOTAL) VALUES (1, 1, 5, 2, 51, 'INSTALACAO', 'UN', 1, 9.99, 9.99)");
    executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, IDENTIFICACAO_ARQUIVO_XML) "
            "VALUES (1, 1, 5, 1, '3526 0311 2223 3300 0181 5500 1000 0000 9910 0000 0010')");
    // What a new invoice starts with where the model holds an empty text.
    abre(0);
    // The default is read from a really new invoice, so the copy is compared with what the window
    // itself fills in.
    const QString especieNova = h("ESPECIE");
    EXPECT_EQ(especieNova, QStringLiteral("VOLUMES"));
    Driver d0(j.get());
    EXPECT_FALSE(d0.habilitado(QStringLiteral("btnalterar")));
    d0.tecla(Qt::Key_F11);  // a new invoice is no model: nothing asked
    EXPECT_EQ(mensagens(), QStringList());

    abre(5);
    Driver d(j.get());
    ASSERT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // The scripted answers are used up in the order the questions appear.
    messages().answers = {true, true};  // duplicate; reference the same NF-e again
    d.tecla(Qt::Key_F11);
    const QStringList m = mensagens();
    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m.front(), QStringLiteral("Confirmação: Desejas Duplicar o Registro Selecionado?"));
    // A new invoice under the next number, posted in the window, nothing stored yet.
    EXPECT_EQ(j->estado_registro_nota(), 1);
    // The highest stored number is 5, so the copy is offered 6.
    EXPECT_EQ(n().fieldByName("NUMERO").asInteger(), 6);
    // The status starts again at pending instead of carrying over the model's "NFE Autorizada".
    EXPECT_EQ(h("STATUS"), QStringLiteral("NFE Pendente"));
    // These must be null and not merely empty text; the row read after saving shows <null> as
    // well.
    for (const char* c : {"IDENTIFICACAO_ARQUIVO_XML_NFE", "ARQUIVO_XML_NFE", "PROTOCOLO_ENVIO_NFE", "NUMERO_RECIBO_NFE",
                          "DATA_ENTREGUE_CLIENTE"}) {
        EXPECT_TRUE(n().fieldByName(c).isNull()) << c;
    }
    // The copy may hold any new-invoice default in these two marks, just not the "2" set on the
    // model.
    EXPECT_NE(h("ENTREGUE_CLIENTE"), QStringLiteral("2"));
    EXPECT_NE(h("DEVOLVIDO"), QStringLiteral("2"));
    EXPECT_EQ(h("ESPECIE"), especieNova);
    EXPECT_EQ(h("NOME_CLIENTE"), QStringLiteral("CLIENTE SP"));
    EXPECT_EQ(h("NATUREZA_OPERACAO_01"), QStringLiteral("5102"));
    EXPECT_DOUBLE_EQ(n().fieldByName("VALOR_FRETE").asFloat(), 3.0);
    EXPECT_EQ(n().fieldByName("EMISSAO").asDate(), QDate(2026, 3, 1));
    // Browse means the copied header has been posted in the dataset and is not left in the middle
    // of an edit.
    EXPECT_EQ(n().state(), db::ClientDataSet::State::Browse);
    db::ClientDataSet& p = j->nota().cdsit_nota_venda_produto;
    ASSERT_EQ(p.recordCount(), 1);
    p.first();
    EXPECT_EQ(p.fieldByName("SEQ").asInteger(), 3);
    EXPECT_EQ(p.fieldByName("PRODUTO").asInteger(), 1);
    EXPECT_DOUBLE_EQ(p.fieldByName("QUANTIDADE").asFloat(), 2.0);
    // With the link kept, saving the copy could act on order 7 a second time.
    EXPECT_TRUE(p.fieldByName("NUMERO_PEDIDO_IMPORTADO").isNull());
    EXPECT_TRUE(p.fieldByName("SEQ_PEDIDO_IMPORTADO").isNull());
    db::ClientDataSet& s = j->nota().cdsit_nota_venda_servico;
    ASSERT_EQ(s.recordCount(), 1);
    s.first();
    EXPECT_EQ(s.fieldByName("SEQ").asInteger(), 2);
    EXPECT_EQ(s.fieldByName("SERVICO").asInteger(), 51);
    // The header total follows the service lines: 9.99 with the copied line, and 0 once that line
    // is deleted below.
    EXPECT_DOUBLE_EQ(n().fieldByName("TOTAL_SERVICO").asFloat(), 9.99);
    db::ClientDataSet& r = j->nota().cdsit_nota_venda_referenciada;
    ASSERT_EQ(r.recordCount(), 1);
    // Still one stored invoice: until F10 the copy lives in the window's datasets alone.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_NOTA_FISCAL_VENDA")), QStringList{QStringLiteral("1")});
    // The copy saved as any new invoice (an NF-e bills no services) leaves the model's order alone.
    s.deleteRecord();
    EXPECT_DOUBLE_EQ(n().fieldByName("TOTAL_SERVICO").asFloat(), 0.0);
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Atenção: Nota Fiscal Nº 6 Gravada com Sucesso."),
                                        QStringLiteral("Confirmação: Desejas Gerar o Arquivo XML da Nota Fiscal ?")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, STATUS, IDENTIFICACAO_ARQUIVO_XML_NFE, ESPECIE FROM "
                                    "MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 6")),
              QStringList{QStringLiteral("6|NFE Pendente|<null>|VOLUMES")});
    // SEQ 3 and the missing order link are checked in the table too, since saving could renumber
    // or refill what the window held.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, PRODUTO, NUMERO_PEDIDO_IMPORTADO FROM MOV_IT_NOTA_VENDA_PRODUTO "
                                    "WHERE NUMERO = 6")),
              QStringList{QStringLiteral("3|1|<null>")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_NOTA_VENDA_REFERENCIADA WHERE NUMERO = 6")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_PEDIDO_VENDA WHERE NUMERO = 7")),
              QStringList{QStringLiteral("Faturado")});
}

TEST_F(DuplicaEventosNotaTest, TheImportAndDuplicateLabelsTakeTurns) {
    abre(0);
    Driver d(j.get());
    // The timer is looked up by object name, so renaming it in the window breaks this test.
    auto* timer = j->findChild<QTimer*>(QStringLiteral("timer_label"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_TRUE(timer->isActive());
    // Two digits, import label then duplicate label: "10" means just the import label is visible.
    const auto visiveis = [&] {
        return QString::number(d.visivel(QStringLiteral("lblimportar"))) + QString::number(d.visivel(QStringLiteral("lblduplicar")));
    };
    EXPECT_EQ(visiveis(), QStringLiteral("10"));
    // The handler is called directly, which avoids waiting out the 3000 ms interval.
    timer_labelTimer(*j);
    EXPECT_EQ(visiveis(), QStringLiteral("01"));
    timer_labelTimer(*j);
    EXPECT_EQ(visiveis(), QStringLiteral("10"));
}

// A window of a later issue, standing in under its screen name: what it was handed.
struct Aberta {
    // Counts the factory calls, so a test can tell a window opened once from one opened twice or
    // not at all.
    int vezes = 0;
    int numero = 0;
    QString carta;
};

void substituta(const char* tela, Aberta& a, std::function<void(Aberta&)> registra) {
    registerScreen(QString::fromLatin1(tela), [&a, registra](QWidget* pai) -> std::unique_ptr<QDialog> {
        ++a.vezes;
        registra(a);
        auto d = std::make_unique<QDialog>(pai);
        // The dialog closes itself as soon as its event loop runs; without this a modal exec()
        // would never return and the test would hang. Passing the dialog as context cancels the
        // call if it is destroyed first.
        QTimer::singleShot(0, d.get(), &QDialog::reject);
        return d;
    });
}

TEST_F(DuplicaEventosNotaTest, TheEventsListShowsFourKindsByDateAndOpensEach) {
    nota(5, "NFE Autorizada", "2026-02-20");
    nota(8, "NFE Autorizada", "2026-03-02");  // an authorised return
    nota(9, "NFE Pendente", "2026-03-02");    // a pending one is not listed
    // It gets the same reference to invoice 5 as number 8 does, so the status alone decides that
    // it is left out.
    for (int numero : {8, 9}) {
        executa("INSERT INTO MOV_IT_NOTA_VENDA_REFERENCIADA (EMPRESA, SERIE, NUMERO, SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
                "VALUES (1, 1, " + std::to_string(numero) + ", 1, 1, 5)");
    }
    executa("INSERT INTO MOV_IT_NOTA_CARTA_CORRECAO (EMPRESA, SERIE_NF, NUMERO_NF, NUMERO, EMISSAO, CORRECAO, STATUS) "
            "VALUES (1, 1, 5, 2, '2026-03-04 10:30:00', 'PESO CORRIGIDO', 'CCE Autorizada')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, EMISSAO) VALUES (1, 30, '2026-03-03')");
    executa("INSERT INTO MOV_IT_NOTA_COMPRA_REFERENCIADA (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
            "VALUES (1, 30, 1, 1, 5)");
    executa("INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO) VALUES (1, 40, 1, '2026-03-01')");
    executa("INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL) "
            "VALUES (1, 40, 1, 1, 5)");
    abre(5);
    // The rows come by date and not in the order they were inserted. The row numbers used below
    // rest on this: 0 is the loading, 1 the return, 2 the purchase document and 3 the correction
    // letter.
    EXPECT_EQ(listaEventos(), (QStringList{QStringLiteral("Carregamento|40|2026-03-01"), QStringLiteral("NFD|8|2026-03-02"),
                                           QStringLiteral("CTE|30|2026-03-03"), QStringLiteral("CCE|2|2026-03-04")}));
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbnota_fiscal_eventos"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 4);
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Numero"));

    // Not built yet: the user is told, nothing else happens.
    const auto linha = [&](int row) {
        // A window opened from the list may have taken the activation, so it is given back before
        // each step. The page is selected before setFocus because a widget on a hidden page cannot
        // receive the focus.
        QApplication::setActiveWindow(j.get());
        j->selecionaAba(Aba::Autorizacao);
        grade->setFocus();
        grade->setCurrentIndex(grade->model()->index(row, 0));
        QCoreApplication::processEvents();
    };
    // Enter moves along the line as Tab does, staying in the grid.
    linha(0);
    Driver d(j.get());
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.focado(), QStringLiteral("dbnota_fiscal_eventos"));
    EXPECT_EQ(grade->currentIndex().column(), 1);
    linha(0);
    // Must come before the substitutes are registered, as the message depends on the screen name
    // being unknown.
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: A tela frmmov_controle_carregamento ainda não está disponível nesta versão do sistema.")});

    // Each substitute records the globals through which its kind is handed over: numero_documento
    // for two of them, and the series, invoice and letter numbers for the correction letter.
    Aberta carregamento, compra, carta;
    substituta("frmmov_controle_carregamento", carregamento, [](Aberta& a) { a.numero = numero_documento; });
    substituta("frmmov_nota_fiscal_compra", compra, [](Aberta& a) { a.numero = numero_documento; });
    substituta("frmmov_nota_fiscal_venda_carta_correcao", carta, [](Aberta& a) {
        a.carta = QStringLiteral("%1/%2/%3").arg(serie_nota_carta_correcao).arg(numero_nota_carta_correcao).arg(
            numero_carta_correcao_selecionada);
    });
    linha(0);
    // Each way of opening is tried on a different row: F4 here, then a double click, the grid's
    // edit button handler, and F3 for the return.
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(carregamento.vezes, 1);
    EXPECT_EQ(carregamento.numero, 40);
    linha(2);
    // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid itself.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(2, 0)).center());
    EXPECT_EQ(compra.vezes, 1);
    EXPECT_EQ(compra.numero, 30);
    linha(3);
    eventos().dbnota_fiscal_eventosEditButtonClick();
    EXPECT_EQ(carta.vezes, 1);
    // Series 1, invoice 5, letter 2.
    EXPECT_EQ(carta.carta, QStringLiteral("1/5/2"));
    // The substitutes saw 40 and 30 in this same global, so the window has to restore it after
    // each one closes.
    EXPECT_EQ(numero_documento, 5);  // this window's own hand-over is back
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    // The expected id is looked up by screen name, so the test does not depend on how
    // CAD_TELA_SISTEMA is numbered.
    EXPECT_EQ(tela_sistema_atual,
              linhas(QStringLiteral("SELECT CADASTRO FROM CAD_TELA_SISTEMA WHERE NOME = 'frmmov_nota_fiscal_venda'")).value(0).toInt());
    EXPECT_EQ(mensagens(), QStringList());
    // A return opens in this very window.
    linha(1);
    // No substitute is needed here: the window that listed the return reloads itself with invoice
    // 8.
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("8"));
    EXPECT_EQ(n().fieldByName("NUMERO").asInteger(), 8);
    EXPECT_EQ(j->abas()->currentWidget(), j->pagina(Aba::Produtos));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // The reference runs from 8 to 5, so the return itself has no events, and those of invoice 5
    // must not linger in the list.
    EXPECT_EQ(listaEventos(), QStringList());
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(DuplicaEventosNotaTest, TheOrdersTabShowsTheFirstLinesOrderAndADoubleClickOpensIt) {
    nota(5, "NFE Pendente", "2026-03-01");
    nota(6, "NFE Pendente", "2026-03-01");
    // The two orders differ in date, total and status, so the grid text shows which one was read.
    for (const char* p : {"70, 1, '2026-02-10', 150.5, 'Faturado', 'OC-9'", "71, 1, '2026-02-11', 20, 'Aberto', NULL"}) {
        executa(std::string("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, TOTAL_PEDIDO, STATUS, "
                            "NUMERO_ORDEM_COMPRA, EMISSAO_CRIPTOGRAFADO) VALUES (1, ") + p + ", 'X')");
    }
    // Invoice 5's lines come from two orders; invoice 6 has none.
    for (const char* i : {"1, 71", "2, 70"}) {
        executa(std::string("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, NUMERO_PEDIDO_IMPORTADO) "
                            "VALUES (1, 1, 5, ") + i + ")");
    }
    abre(5);
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbpedido_venda"));
    ASSERT_NE(grade, nullptr);
    const auto linha = [&](int coluna) { return grade->model()->index(0, coluna).data().toString(); };
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // Column 2 is left out of the comparison and column 0 is expected to be empty. The stored
    // 2026-02-11 and 20 appear as 11/02/2026 and 20,00.
    EXPECT_EQ(QStringList({linha(0), linha(1), linha(3), linha(4), linha(5), linha(6)}).join(QLatin1Char('|')),
              QStringLiteral("|71|CLIENTE SP|11/02/2026|20,00|Aberto"));

    Aberta pedido;
    substituta("frmmov_pedido_venda", pedido, [](Aberta& a) { a.numero = numero_documento; });
    j->selecionaAba(Aba::Pedidos);
    QApplication::setActiveWindow(j.get());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    EXPECT_EQ(pedido.vezes, 1);
    EXPECT_EQ(pedido.numero, 71);
    // The order window was handed 71 in this global.
    EXPECT_EQ(numero_documento, 5);  // this window's own hand-over is back
    EXPECT_EQ(titulo_tela_atual, j->windowTitle());

    // Another invoice reads its own lines again: none, no order.
    j->btnProximoClick();
    EXPECT_EQ(n().fieldByName("NUMERO").asInteger(), 6);
    EXPECT_EQ(grade->model()->rowCount(), 0);
    // With no rows there is no cell to aim at, so a fixed point inside the viewport is used; the
    // count staying at 1 shows that nothing was opened.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pedido.vezes, 1);
    EXPECT_EQ(mensagens(), QStringList());
}

TEST_F(DuplicaEventosNotaTest, TheXmlViewWritesOnlyUnderTheKeysDigitsInTheUsersOwnFolder) {
    nota(5, "NFE Autorizada", "2026-03-01");
    nota(6, "NFE Pendente", "2026-03-01");
    // A stored name that climbs out of any folder.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = '../x/" + kChave.toStdString() +
            "-nfe.xml', ARQUIVO_XML_NFE = '<nfeProc versao=\"4.00\">Pão</nfeProc>' WHERE NUMERO = 5");
    QStringList mostrados;
    // Replaces the browser call with a recorder, so the path is checked and no program is started.
    mostra_navegador = [&](const QString& a) { mostrados << a; };
    const QString pasta = obtem_diretorio_temp_usuario();
    // A file left by an earlier run would satisfy the checks below even if this click wrote
    // nothing.
    QFile::remove(pasta + kChave + QStringLiteral(".xml"));
    abre(5);
    Driver d(j.get());
    d.clica(QStringLiteral("btnvisualizar_xml"));
    EXPECT_EQ(mensagens(), QStringList());
    // From "../x/<digits>-nfe.xml" just the digits remain: the folder part and the "-nfe" ending
    // are dropped before ".xml" is added.
    ASSERT_EQ(mostrados, QStringList{pasta + kChave + QStringLiteral(".xml")});
    QFile f(mostrados.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented letter shows that the text is written as UTF-8.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("<nfeProc versao=\"4.00\">Pão</nfeProc>"));
    // Nothing may appear where the stored name points, nor under that name in the common temporary
    // folder.
    EXPECT_FALSE(QFileInfo::exists(obtem_diretorio_temp() + QStringLiteral("../x")));
    EXPECT_FALSE(QFileInfo::exists(obtem_diretorio_temp() + kChave + QStringLiteral("-nfe.xml")));
    // The folder must give read permission neither to the group nor to other users.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // No XML yet: an empty file under the invoice's number.
    abre(6);
    Driver d6(j.get());
    d6.clica(QStringLiteral("btnvisualizar_xml"));
    ASSERT_EQ(mostrados.size(), 2);
    // With no stored name there are no digits to use, so the invoice number 6 names the file.
    EXPECT_EQ(mostrados.back(), pasta + QStringLiteral("6.xml"));
    EXPECT_EQ(QFileInfo(mostrados.back()).size(), 0);
}

}  // namespace duplica_eventos_nota
}  // namespace zx::test
