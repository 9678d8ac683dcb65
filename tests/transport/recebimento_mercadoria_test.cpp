// The goods receipt window: a new receipt's defaults and its number from the generator, the
// shippers' NF-e by access key (finished in the purchase window when still open), the volume
// labels with their refusals, the closing check and the closed status written with the save,
// the write after every fifth label, deletion with the labels, and the hand-over to the CT-e
// window.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/janelas_compartilhadas.h"
#include "common/uglobal.h"
#include "fiscal/nfe/componente_teste.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_componente.h"
#include "forms/estado_consulta.h"
#include "platform/ui/abort.h"
#include "platform/ui/grade_itens.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "sales/nota_fiscal_venda.h"
#include "transport/umov_recebimento_mercadoria.h"
#include "transport/umov_recebimento_mercadoria_consulta_pedido.h"
#include "transport/umov_recebimento_mercadoria_fechamento.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace zx::test {
namespace {

using transporte::Tfrmmov_recebimento_mercadoria;

// The struct below registers, names and unregisters its dialog under this one string, so the three
// uses cannot drift apart and the purchase window's place is taken and given back under the same
// key.
const QString kTelaNotaCompraSubstituta = QStringLiteral("frmmov_nota_fiscal_compra");

// Gives 44 digits: the fixed "3526" and `n` padded with zeros to 40, so chave_nfe(10) is "3526",
// 38 zeros and "10". Different numbers give different keys. The closing test with 1,501 invoices
// builds the same text in SQL with LPAD, so a change of format here has to be made there too.
QString chave_nfe(int n) {
    return QStringLiteral("3526") + QString::number(n).rightJustified(40, QLatin1Char('0'));
}

// A 45-digit label: nine zeros, the product, the order in ten digits, series, number, volume.
QString etiqueta_lida(int serie, int numero, int volume, int pedido = 12345) {
    // The widths add up as 9 + 13 + 10 + 3 + 7 + 3 = 45. With series 1, number 4567 and volume 2
    // the tail reads "001", "0004567", "002". rightJustified pads but does not cut, so a value
    // wider than its field would make the label longer than 45 digits.
    return QStringLiteral("000000000") + QStringLiteral("7891000100013") +
           QString::number(pedido).rightJustified(10, QLatin1Char('0')) +
           QString::number(serie).rightJustified(3, QLatin1Char('0')) +
           QString::number(numero).rightJustified(7, QLatin1Char('0')) +
           QString::number(volume).rightJustified(3, QLatin1Char('0'));
}

// A stand-in purchase window: runs `acao` on the invoice handed over and ends with `resultado`.
struct NotaCompraSubstituta {
    // The factory keeps `this`, so the object must stay where it was built and outlive any dialog
    // it creates. The tests declare it as a local for the span in which the purchase window may
    // open.
    NotaCompraSubstituta(int resultado, std::function<void(int)> acao) {
        registerScreen(kTelaNotaCompraSubstituta,
                       [this, resultado, acao](QWidget* pai) -> std::unique_ptr<QDialog> {
                           auto d = std::make_unique<QDialog>(pai);
                           d->setObjectName(kTelaNotaCompraSubstituta);
                           QDialog* p = d.get();
                           // The zero timer fires once an event loop runs, which is when the
                           // dialog is being shown, so the window closes itself and the test does
                           // not hang on it. With `p` as context the call is dropped if the dialog
                           // is destroyed first.
                           QTimer::singleShot(0, p, [this, p, resultado, acao] {
                               // The global is read while the dialog is open, so the list holds
                               // the invoice number the caller had set at that moment. It is noted
                               // before `acao` runs, and one entry per opening lets a test check
                               // both the number and how often the window came up.
                               abertas << numero_documento;
                               // An empty function is allowed for tests that need the opening
                               // alone; calling it without this check would throw
                               // std::bad_function_call.
                               if (acao) {
                                   acao(numero_documento);
                               }
                               p->done(resultado);
                           });
                           return d;
                       });
    }
    // The registered factory points at this object, so the name has to be released before the
    // object goes. It also frees the name for the next case, as the loop over unfinished invoices
    // builds a new object in each pass.
    ~NotaCompraSubstituta() { unregisterScreen(kTelaNotaCompraSubstituta); }
    QList<int> abertas;
};

// Common ground for the receipt tests: three persons in the database, the globals at rest, and
// helpers that drive the window through the keyboard and the focus, so that the window's own
// checks run as they would for a clerk. `mensagens()` hands over the messages shown since its last
// call, which is why tests call it once just to empty the list before the step they examine.
class RecebimentoMercadoriaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A fatal failure or a skip inside the base SetUp returns from that function alone, so it
        // has to be asked about here before the database is used.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The person types matter to the tests: 501 has TIPO_FORNECEDOR '1' and is refused as a
        // supplier, while 601 has '2' and is accepted. TIPO_TRANSPORTADORA '1' is what gets 601
        // refused as a carrier.
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) VALUES "
            "(501, 'TOMADOR DO FRETE LTDA', '1', '1')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) VALUES "
            "(601, 'FABRICA DE MOVEIS SA', '2', '1')");
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR, TIPO_TRANSPORTADORA) VALUES "
            "(602, 'LOJA DESTINO LTDA', '1', '1')");
        // Zero makes the window open on a new receipt; a number set before `abre()` makes it open
        // on that stored one, as the printing tests do with 8.
        numero_documento = 0;
        mensagens();
    }
    void TearDown() override {
        numero_documento = 0;
        // A test may have put in a lambda that refers to its own local counter. That local is gone
        // by now, so the hook has to be cleared before anything else can call it.
        mostra_senha_prevencao = nullptr;
        JanelaTest::TearDown();
    }

    // A shipper's NF-e entered as a purchase invoice.
    void notaCompra(int numero, const QString& serie, int nf, int volumes,
                    const char* status = "Lançada") {
        // The table's trigger takes the access key from the file identification.
        executaTexto(
            QStringLiteral(
                "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML, "
                "SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL, FORNECEDOR, DESTINATARIO, STATUS, "
                "QUANTIDADE) "
                "VALUES (1, %1, '%2', '%3', %4, 601, 602, '%5', %6)")
                .arg(numero)
                .arg(chave_nfe(numero), serie)
                .arg(nf)
                .arg(QString::fromUtf8(status))
                .arg(volumes));
    }
    // toStdString() encodes as UTF-8, which keeps the accents of statuses such as "Lançado" in the
    // statement.
    void executaTexto(const QString& sql) { executa(sql.toStdString()); }

    // Set `numero_documento` before calling this if a stored receipt is wanted. The window is made
    // active and the events are processed because the helpers rely on QApplication::focusWidget(),
    // which is null while no window of the application is active. The caller owns the window and
    // keeps it alive for as long as its Driver is used.
    static std::unique_ptr<Tfrmmov_recebimento_mercadoria> abre() {
        auto j = std::make_unique<Tfrmmov_recebimento_mercadoria>();
        j->show();
        QApplication::setActiveWindow(j.get());
        QCoreApplication::processEvents();
        return j;
    }
    // The focus is moved on after typing so that the field is left, and its value taken over,
    // before a grid is touched. Without a taker the NF-e grid sends the focus back, and keys meant
    // for a cell would end up in "edttomador".
    static void tomador(Driver& d) {
        d.digita(QStringLiteral("edttomador"), QStringLiteral("501"));
        d.foca(QStringLiteral("edtrecebimento"));
    }
    // Text typed into grid `g`'s current cell, ended by Enter.
    static void celula(Tfrmmov_recebimento_mercadoria& j, std::size_t g, const QString& texto) {
        QTableView* t = j.tabela(g);
        QApplication::setActiveWindow(&j);
        QCoreApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        // A cell being edited has its focus in a child of the table, so both the table and its
        // descendants count as being there. In that case nothing is moved: the cell the window
        // chose after the last Enter stays current, which lets successive calls act like a scanner
        // reading one code after another.
        if (!foco || (foco != t && !t->isAncestorOf(foco))) {
            // The page has the same index as its grid, and it must be in front before setFocus,
            // since a widget on a hidden page does not get the focus.
            j.abas()->setCurrentIndex(static_cast<int>(g));
            t->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        // The focus is asked for anew at each key, because the first key can open an editor that
        // takes the focus from the table. With an empty text the loop does nothing and the cell
        // gets Enter alone.
        for (const QChar c : texto) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Text typed into cell `coluna` of grid `g`'s current row, ended by Enter.
    static void celulaEm(Tfrmmov_recebimento_mercadoria& j, std::size_t g, int coluna,
                         const QString& texto) {
        // The focus goes in before the column is chosen, so `celula` finds it inside the grid and
        // leaves the chosen cell as it is.
        QApplication::setActiveWindow(&j);
        j.tabela(g)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        j.grade(g).vaiParaColuna(coluna);
        QCoreApplication::processEvents();
        celula(j, g, texto);
    }
    static void grava(Driver& d, std::deque<bool> respostas) {
        // The answers must be queued before the key, because the questions come up while F10 is
        // still being handled. The assignment replaces the queue, so answers left from an earlier
        // step are not used here.
        messages().answers = std::move(respostas);
        d.foca(QStringLiteral("btngravar"));
        d.tecla(Qt::Key_F10);
        QCoreApplication::processEvents();
    }
    static QStringList coluna(Tfrmmov_recebimento_mercadoria& j, std::size_t g, const char* campo) {
        QStringList r;
        db::ClientDataSet c;
        // The rows are walked on a cloned cursor, so reading a column does not move the window's
        // own current row in the middle of a test. A row still without a value gives an empty
        // string, which callers drop with removeAll(QString()) or pass over with value(0).
        c.cloneCursor(j.registro().detalhe(g));
        for (c.first(); !c.eof(); c.next()) {
            r << c.fieldByName(campo).asString();
        }
        return r;
    }
    // Looks for a part of any message, for tests where the full text or the other messages do not
    // matter. An empty list gives false.
    static bool mostrou(const QStringList& m, const QString& texto) {
        for (const QString& s : m) {
            if (s.contains(texto)) {
                return true;
            }
        }
        return false;
    }
    QString contagem(const char* tabela) {
        // value(0) gives an empty string when no row comes back, so a failed query shows up as a
        // mismatch with "0" and not as an access out of range. The table name is joined into the
        // statement as it is, so callers pass literals.
        return linhas(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela))
            .value(0);
    }
};

// A new receipt: "Pendente", today and "Normal", under the generator's next number, which is only
// shown; the taker is asked for before the NF-e grid can be entered.
TEST_F(RecebimentoMercadoriaTest, ANewReceiptShowsTheGeneratorsNextNumberWithoutTakingIt) {
    // Two numbers are taken, 1 and 2, so the next one is 3. Had the generator been left untouched,
    // a window that always showed 1 would pass too.
    gera_proximo_codigo(banco(), QStringLiteral("MOV_RECEBIMENTO_MERCADORIA"));
    gera_proximo_codigo(banco(), QStringLiteral("MOV_RECEBIMENTO_MERCADORIA"));
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    EXPECT_EQ(j->cabecalho().fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
    EXPECT_EQ(j->cabecalho().fieldByName("RECEBIMENTO").asDate(), QDate::currentDate());
    EXPECT_EQ(j->cabecalho().fieldByName("TIPO_SERVICO_CTE").asString(), QStringLiteral("Normal"));
    // Opening the window must not use a number up: the generator still answers 3. Clearing the
    // window then shows 3 again, where a number taken at each new receipt would have given 4.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_RECEBIMENTO_MERCADORIA")), 3);
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));

    mensagens();
    // Entering the grid without a taker is what sets the check off: a message that names
    // "Tomador", and the focus put back on that field.
    j->tabela(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mostrou(mensagens(), QStringLiteral("Tomador")));
    EXPECT_EQ(d.focado(), QStringLiteral("edttomador"));
    // A person who is no carrier is refused with the configuration message.
    d.digita(QStringLiteral("edttransportadora"), QStringLiteral("601"));
    // Leaving the field starts the check. The comparison is with a complete list, so a second
    // message would fail it as well.
    d.foca(QStringLiteral("edtrecebimento"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: FABRICA DE MOVEIS SA não está configurado como "
                                         "Transportadora. Verifique...")});
    // The refusal has to clear the record's field too, not just the text on the screen, or the
    // refused carrier would be saved.
    EXPECT_TRUE(j->cabecalho().fieldByName("TRANSPORTADORA").isNull());

    // "Observações" in capitals; the second Enter in a row moves on and takes its line break back.
    d.foca(QStringLiteral("meobservacao"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fragil"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("vidro"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The Enter after "vidro" follows typed text, so it adds a line break and the focus stays. The
    // next Enter has no text before it and leaves the memo, taking that break away, which is why
    // the final text has one break, between the two words, and none at the end.
    EXPECT_EQ(d.focado(), QStringLiteral("meobservacao"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(d.focado(), QStringLiteral("meobservacao"));
    EXPECT_EQ(d.texto(QStringLiteral("meobservacao")), QStringLiteral("FRAGIL\nVIDRO"));
}

// Keys typed or scanned into the NF-e grid, each row with what the invoice holds or the refusal.
TEST_F(RecebimentoMercadoriaTest, AnInvoiceKeyFillsItsRowOrIsRefusedWithItsMessage) {
    notaCompra(10, QStringLiteral("001"), 4567, 3);
    notaCompra(11, QStringLiteral("1"), 4568, 2);
    // Receipt 90 is already stored with invoice 11, so key 11 exists as an invoice but is taken.
    // Key 77, used further down, has no invoice at all.
    executa(
        "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES (1, 90, "
        "'Pendente', 501)");
    executa(
        "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
        "NUMERO_LANCAMENTO_COMPRA, "
        "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 90, 1, 11, '" +
        chave_nfe(11).toStdString() + "')");
    // Checks the ground first: the trigger must have filled CHAVE_ACESSO, or the key lookups below
    // would fail for a reason that has nothing to do with the window. `linhas` joins the columns
    // of a row with "|".
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT STATUS, CHAVE_ACESSO FROM MOV_NOTA_FISCAL_COMPRA WHERE NUMERO = 10")),
              QStringList{QStringLiteral("Lançada|") + chave_nfe(10)});
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(coluna(*j, 0, "IDENTIFICACAO_ARQUIVO_XML"), QStringList{chave_nfe(10)});
    // The series stays as the invoice has it, "001", whereas the label grid holds it as the number
    // 1. The two have to be matched by value and not as text.
    EXPECT_EQ(coluna(*j, 0, "SERIE_NOTA_FISCAL"), QStringList{QStringLiteral("001")});
    EXPECT_EQ(coluna(*j, 0, "NUMERO_NOTA_FISCAL"), QStringList{QStringLiteral("4567")});
    EXPECT_EQ(coluna(*j, 0, "NOME_FORNECEDOR"),
              QStringList{QStringLiteral("FABRICA DE MOVEIS SA")});
    EXPECT_EQ(coluna(*j, 0, "NOME_DESTINATARIO"), QStringList{QStringLiteral("LOJA DESTINO LTDA")});
    EXPECT_EQ(coluna(*j, 0, "VOLUME"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(coluna(*j, 0, "NUMERO_LANCAMENTO_COMPRA"), QStringList{QStringLiteral("10")});

    // Held by receipt 90: its four lines; unknown: not found. Nothing joins the grid.
    celula(*j, 0, chave_nfe(11));
    const QStringList outro = mensagens();
    ASSERT_EQ(outro.size(), 1);
    EXPECT_EQ(outro[0],
              QStringLiteral(
                  "Atenção: A Referida Nota Fiscal já se encontra Lançada em outro recebimento. "
                  "Verifique...\rRecebimento        ==>  90\rNº Nota Fiscal     ==>  4568\r"
                  "Série Nota Fiscal  ==>  1\rFornecedor         ==>  FABRICA DE MOVEIS SA"));
    celula(*j, 0, chave_nfe(77));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Atenção: Nota fiscal não encontrada. Verifique...")});
    // The same invoice again: refused when its row is posted, and the row goes.
    celula(*j, 0, chave_nfe(10));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Esta NFe de compra já se encontrada lançada neste recebimento.")});
    // The whole grid is checked, not the current row, so a second copy of the invoice left
    // anywhere would be seen. A blank row waiting for the next key does not count and is taken out
    // first.
    QStringList chaves = coluna(*j, 0, "IDENTIFICACAO_ARQUIVO_XML");
    chaves.removeAll(QString());
    EXPECT_EQ(chaves, QStringList{chave_nfe(10)});
}

// An invoice not yet "Lançada" opens the purchase window on it: finished there, its key goes in;
// given up (-2), nothing is said; left open, the situation is told.
TEST_F(RecebimentoMercadoriaTest, AnUnfinishedInvoiceIsFinishedInThePurchaseWindow) {
    notaCompra(20, QStringLiteral("1"), 100, 1, "Pendente");
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    // The window's result and the stored status are varied apart. With -2 the invoice is finished
    // in the database and still not taken, so the result comes first; with 1 the status decides.
    // The accepted case must be last, because it leaves its key in the grid and the same key would
    // then be refused as a duplicate.
    const struct {
        int resultado;
        bool finaliza;
        QStringList mensagens;
        QStringList chaves;
    } casos[] = {
        {-2, true, {}, {}},
        {1,
         false,
         {QStringLiteral("Atenção: Para registrar esta chave de acesso é necessário finalizar "
                         "a nota fiscal de "
                         "compra.\n\nSituação atual: \"Pendente\"")},
         {}},
        {1, true, {}, {chave_nfe(20)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resultado);
        // `acao` runs while the purchase window is open, so the status changes before the receipt
        // window gets control back and looks at the invoice again.
        NotaCompraSubstituta nota(c.resultado, [this, &c](int compra) {
            if (c.finaliza) {
                executaTexto(
                    QStringLiteral(
                        "UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS = 'Lançada' WHERE NUMERO = %1")
                        .arg(compra));
            }
        });
        celula(*j, 0, chave_nfe(20));
        EXPECT_EQ(nota.abertas, QList<int>{20});
        EXPECT_EQ(mensagens(), c.mensagens);
        // The global carries 20 to the purchase window and has to be put back afterwards;
        // otherwise the receipt window would be left pointing at the invoice's number.
        EXPECT_EQ(numero_documento, 0);  // a new receipt's, as before
        QStringList chaves = coluna(*j, 0, "IDENTIFICACAO_ARQUIVO_XML");
        chaves.removeAll(QString());
        EXPECT_EQ(chaves, c.chaves);
        // Puts the invoice back to unfinished, so that the next case opens the purchase window
        // again and does not accept the key straight away.
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET STATUS = 'Pendente' WHERE NUMERO = 20");
        if (c.finaliza && c.resultado == -2) {
            // Given up: the invoice stays as the clerk left it.
        }
    }
}

// The labels: each refusal with its message and the cell unchanged; accepted, the row holds the
// label's fields with the series as a number.
TEST_F(RecebimentoMercadoriaTest, LabelsAreRefusedWhenReadTwiceForeignOrAboveTheVolumes) {
    notaCompra(10, QStringLiteral("001"), 4567, 3);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    celula(*j, 1, etiqueta_lida(1, 4567, 1));
    EXPECT_EQ(mensagens(), QStringList());
    // value(0) looks at the first row, since a blank row may follow it for the next label.
    EXPECT_EQ(coluna(*j, 1, "CODIGO_BARRA_LIDO").value(0), etiqueta_lida(1, 4567, 1));
    EXPECT_EQ(coluna(*j, 1, "CODIGO_BARRA").value(0), QStringLiteral("7891000100013"));
    EXPECT_EQ(coluna(*j, 1, "SERIE_NOTA_VENDA").value(0), QStringLiteral("1"));
    EXPECT_EQ(coluna(*j, 1, "NUMERO_NOTA_VENDA").value(0), QStringLiteral("4567"));
    EXPECT_EQ(coluna(*j, 1, "NUMERO_PEDIDO_VENDA").value(0), QStringLiteral("12345"));
    EXPECT_EQ(coluna(*j, 1, "VOLUME").value(0), QStringLiteral("1"));

    // Each code breaks one rule against an invoice 4567/1 of three volumes with volume 1 read: the
    // same label again, number 9999 which is not in the NF-e grid, volume 4 where 3 is the
    // highest, and a bare product code of 13 digits where a label has 45.
    const struct {
        QString lido;
        QString mensagem;
    } recusas[] = {
        {etiqueta_lida(1, 4567, 1),
         QStringLiteral("Atenção: O Código de barras \"") + etiqueta_lida(1, 4567, 1) +
             QStringLiteral("\" já encontra-se lançado neste recebimento. Verifique!!!")},
        {etiqueta_lida(1, 9999, 1),
         QStringLiteral("Atenção: A nota fiscal \"9999/1\" ainda não foi "
                        "lançada neste recebimento. Verifique!!!")},
        {etiqueta_lida(1, 4567, 4),
         QStringLiteral("Atenção: O volume lido é maior que o número de volumes da nota fiscal:\r"
                        "volume lido: 4\rvolumes da nota fiscal: 3\r\rVerifique...")},
        {QStringLiteral("7891000100013"),
         QStringLiteral("Atenção: Código de barras inválido: 7891000100013")},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.lido.toStdString());
        celula(*j, 1, r.lido);
        EXPECT_EQ(mensagens(), QStringList{r.mensagem});
        // The accepted label must still be the one code in the grid after each refusal, which also
        // means each case starts from the same state.
        QStringList lidos = coluna(*j, 1, "CODIGO_BARRA_LIDO");
        lidos.removeAll(QString());
        EXPECT_EQ(lidos, QStringList{etiqueta_lida(1, 4567, 1)});
    }
}

// NF-e 4567/1 of three volumes with labels 1 and 3: the closing lists volume 2 and both totals,
// and nothing is written; the last label read, the receipt is written "Lançado" and only then
// says so.
TEST_F(RecebimentoMercadoriaTest, TheClosingCheckListsMissingVolumesAndClosesOnceAllAreRead) {
    notaCompra(10, QStringLiteral("001"), 4567, 3);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    celula(*j, 1, etiqueta_lida(1, 4567, 1));
    // Volume 2 is left out in the middle, so a check that compared counts, or the highest volume
    // read, could not tell which one is missing.
    celula(*j, 1, etiqueta_lida(1, 4567, 3));
    mensagens();
    grava(d, {true});
    const QStringList m = mensagens();
    // The first message is the question whether to close, answered yes; the second is the list of
    // differences. The size is asserted because m[1] is read next.
    ASSERT_EQ(m.size(), 2);
    // Number, series and volume are padded to nine, three and three digits here, while the
    // refusals of the label grid show them without zeros.
    EXPECT_EQ(
        m[1],
        QStringLiteral(
            "Atenção: As seguintes notas fiscais estão com diferença nas quantidades de volumes: \n"
            "000004567/001 - Volume: 002;\n\nTotal de volumes das notas fiscais: 3\n"
            "Total de volumes bipados: 2"));
    EXPECT_EQ(contagem("MOV_RECEBIMENTO_MERCADORIA"), QStringLiteral("0"));

    // The refused closing has kept the receipt and its labels in the window, so the missing label
    // can simply be read and the save repeated.
    celula(*j, 1, etiqueta_lida(1, 4567, 2));
    // Read before the save, because after a successful one the window goes on to a new receipt and
    // a new number.
    const int numero = j->registro().numero();
    grava(d, {true});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja fechar o recebimento?"),
                           QStringLiteral("Atenção: Recebimento de Mercadorias ") +
                               QString::number(numero) + QStringLiteral(" gravado com sucesso.")}));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT NUMERO, STATUS, TOMADOR FROM MOV_RECEBIMENTO_MERCADORIA")),
        QStringList{QString::number(numero) + QStringLiteral("|Lançado|501")});
    // SEQ follows the order of reading and not the volume: volume 3 was read second and has SEQ 2,
    // volume 2 was read last and has SEQ 3.
    EXPECT_EQ(linhas(QStringLiteral("SELECT SEQ, VOLUME, SERIE_NOTA_VENDA, NUMERO_NOTA_VENDA FROM "
                                    "MOV_IT_RECEBIMENTO_MERCADORIA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|1|1|4567"), QStringLiteral("2|3|1|4567"),
                           QStringLiteral("3|2|1|4567")}));
    // The number shown has now been taken from the generator, exactly once, although the first
    // attempt to save was turned down.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_RECEBIMENTO_MERCADORIA")),
              numero + 1);
}

// A save the database refuses after the check passed: no success message, the stored row as it
// was and the window's status back to "Pendente".
TEST_F(RecebimentoMercadoriaTest, ARefusedSaveNeitherClosesNorSaysSo) {
    notaCompra(10, QStringLiteral("1"), 4567, 1);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    celula(*j, 1, etiqueta_lida(1, 4567, 1));
    // The number is known to the window but not yet taken, so the row inserted next collides with
    // it when the receipt is saved. The labels are complete, which lets the closing check pass and
    // leaves the database as the one to refuse.
    const int numero = j->registro().numero();
    // Another workstation stored a receipt under that number without the generator.
    executa("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS) VALUES (1, " +
            std::to_string(numero) + ", 'Pendente')");
    mensagens();
    grava(d, {true});
    const QStringList m = mensagens();
    EXPECT_FALSE(mostrou(m, QStringLiteral("gravado com sucesso")));
    // One row with "Pendente" shows both that nothing was added and that the other workstation's
    // receipt was not overwritten with "Lançado".
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_RECEBIMENTO_MERCADORIA")),
              QStringList{QStringLiteral("Pendente")});
    EXPECT_EQ(j->cabecalho().fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
}

// F4 in the key column looks the NF-e up among the purchase invoices, seeded with the row's key;
// the invoice chosen fills the row as its key would, one of another receipt is refused.
TEST_F(RecebimentoMercadoriaTest, F4InTheKeyColumnLooksTheInvoiceUp) {
    notaCompra(10, QStringLiteral("1"), 4567, 3);
    notaCompra(11, QStringLiteral("1"), 4568, 2);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    QTableView* t = j->tabela(0);
    // Puts the grid on the key column before each lookup, since what F4 does depends on the
    // column. The key is sent to the table itself, so no cell editor has to be open.
    const auto f4 = [&] {
        QApplication::setActiveWindow(j.get());
        t->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        j->grade(0).vaiParaColuna(0);
        QCoreApplication::processEvents();
        QTest::keyClick(t, Qt::Key_F4);
        QCoreApplication::processEvents();
    };
    {
        // The block ends the substitute that chooses invoice 10 before the one that chooses 11 is
        // set up under the same screen name.
        TelaSubstituta consulta(QStringLiteral("frmcons_nota_fiscal_compra"), 10);
        f4();
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), QStringList());
    db::ClientDataSet& l = j->registro().detalhe(0);
    EXPECT_EQ(l.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(), chave_nfe(10));
    EXPECT_EQ(l.fieldByName("NUMERO_LANCAMENTO_COMPRA").asString(), QStringLiteral("10"));
    EXPECT_EQ(l.fieldByName("VOLUME").asString(), QStringLiteral("3"));
    // Invoice 11 is in a stored receipt already.
    executa(
        "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, TOMADOR, RECEBIMENTO, STATUS) "
        "VALUES (1, 90, 501, '2026-12-01', 'Pendente')");
    executaTexto(QStringLiteral(
                     "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
                     "IDENTIFICACAO_ARQUIVO_XML, NUMERO_LANCAMENTO_COMPRA) VALUES (1, 90, 1, '%1', 11)")
                     .arg(chave_nfe(11)));
    // An empty text sends Enter alone, which leaves the cell just filled before the second lookup
    // is made.
    celula(*j, 0, QString());
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_nota_fiscal_compra"), 11);
        f4();
        EXPECT_EQ(consulta.aberturas, 1);
    }
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m[0].startsWith(
        QStringLiteral("Atenção: A Referida Nota Fiscal já se encontra Lançada em outro recebimento.")));
    EXPECT_NE(l.fieldByName("IDENTIFICACAO_ARQUIVO_XML").asString(), chave_nfe(11));
    // The refused invoice must neither join the grid nor take the place of invoice 10, so the
    // whole column is compared.
    EXPECT_EQ(coluna(*j, 0, "NUMERO_LANCAMENTO_COMPRA"), QStringList{QStringLiteral("10")});
}

// An NF-e chosen by supplier, series and number, each refusal with its message; "Ver nota" opens
// the purchase window on the row's invoice.
TEST_F(RecebimentoMercadoriaTest, AnInvoiceIsFoundBySupplierSeriesAndNumber) {
    notaCompra(10, QStringLiteral("001"), 4567, 3);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    // The steps build on one another in the same row, where column 1 is the supplier, 2 the series
    // and 3 the number. A refused value leaves the row usable: 4567 is first refused for want of a
    // supplier, then, with 601 in, for want of a series, and is accepted once "001" is there.
    // Changing the order changes which message is due.
    const struct {
        int coluna;
        QString texto;
        QStringList mensagens;
    } passos[] = {
        {3,
         QStringLiteral("4567"),
         {QStringLiteral("Atenção: O fornecedor deve ser informado. Verifique...")}},
        {1,
         QStringLiteral("501"),
         {QStringLiteral("Atenção: TOMADOR DO FRETE LTDA não está configurado(a) como fornecedor! "
                         "Verifique...")}},
        {1,
         QStringLiteral("999"),
         {QStringLiteral("Atenção: Fornecedor não encontrado ou inválido! Verifique...")}},
        {1, QStringLiteral("601"), {}},
        {3,
         QStringLiteral("4567"),
         {QStringLiteral("Atenção: A série deve ser informada. Verifique...")}},
        {2, QStringLiteral("001"), {}},
        {3, QStringLiteral("4567"), {}},
    };
    for (const auto& p : passos) {
        SCOPED_TRACE(p.texto.toStdString() + " em " + std::to_string(p.coluna));
        celulaEm(*j, 0, p.coluna, p.texto);
        EXPECT_EQ(mensagens(), p.mensagens);
    }
    EXPECT_EQ(coluna(*j, 0, "IDENTIFICACAO_ARQUIVO_XML").value(0), chave_nfe(10));
    EXPECT_EQ(coluna(*j, 0, "NUMERO_LANCAMENTO_COMPRA").value(0), QStringLiteral("10"));
    EXPECT_EQ(coluna(*j, 0, "NOME_FORNECEDOR").value(0), QStringLiteral("FABRICA DE MOVEIS SA"));
    EXPECT_EQ(coluna(*j, 0, "VOLUME").value(0), QStringLiteral("3"));

    // The row clicked, "Ver nota" of its pop-up menu.
    QTableView* t = j->tabela(0);
    // "Ver nota" works on the current row, so the first row is made current before the action is
    // triggered.
    t->setCurrentIndex(t->model()->index(0, 0));
    QCoreApplication::processEvents();
    NotaCompraSubstituta nota(1, {});
    // The action is found by its object name and triggered directly, so the pop-up menu itself
    // need not be opened.
    QAction* ver = j->findChild<QAction*>(QStringLiteral("vernota1"));
    ASSERT_NE(ver, nullptr);
    EXPECT_EQ(ver->text(), QStringLiteral("Ver nota"));
    ver->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(nota.abertas, QList<int>{10});
}

// Enter in "Série" of the empty row after the last invoice puts the focus on "Gravar", the empty
// row gone; on a row with a key it moves on.
TEST_F(RecebimentoMercadoriaTest, EnterInTheSeriesOfTheEmptyLastRowGoesToGravar) {
    notaCompra(10, QStringLiteral("1"), 4567, 3);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    mensagens();
    // The blank row opened after the invoice is not counted while it has not been posted, so the
    // count is 1 both before and after Enter.
    ASSERT_EQ(j->registro().detalhe(0).recordCount(), 1);
    j->grade(0).vaiParaColuna(2);
    QCoreApplication::processEvents();
    QTest::keyClick(j->tabela(0), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    // Browse means that the pending insertion was cancelled. A row still being inserted would be
    // posted or refused later, when the receipt is saved.
    EXPECT_EQ(j->registro().detalhe(0).state(), db::ClientDataSet::State::Browse);
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);
    EXPECT_EQ(mensagens(), QStringList());
}

// Every fifth label writes the receipt as it stands, and it is still a new receipt: "Gravar"
// asks no prevention password; deleting it takes its labels along.
TEST_F(RecebimentoMercadoriaTest, EveryFifthLabelWritesAndDeletionLeavesNoLabelRow) {
    direitos(QStringLiteral("frmmov_recebimento_mercadoria"), true, true, true, true);
    int senhas = 0;
    // Counts the requests for the prevention password and answers each as not confirmed, so a save
    // that wrongly took the receipt for a stored one would be both counted and held back.
    mostra_senha_prevencao = [&senhas] {
        ++senhas;
        senha_prevencao_confirmada = false;
    };
    // Six volumes, so the write after the fifth label happens on a receipt that is still
    // incomplete and cannot be mistaken for a closing.
    notaCompra(10, QStringLiteral("1"), 4567, 6);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    for (int v = 1; v <= 4; ++v) {
        celula(*j, 1, etiqueta_lida(1, 4567, v));
    }
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCADORIA"), QStringLiteral("0"));
    celula(*j, 1, etiqueta_lida(1, 4567, 5));
    EXPECT_EQ(mensagens(), QStringList());
    // The fifth label writes all that is in the window: the header, the one NF-e and all five
    // labels, not just the last. No question or message goes with it.
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCADORIA"), QStringLiteral("5"));
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCAD_NOTA"), QStringLiteral("1"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_RECEBIMENTO_MERCADORIA")),
              QStringList{QStringLiteral("Pendente")});
    const int numero = j->registro().numero();
    // "Gravar" with the closing answered "Não": stored as it stands, still pending, and a new
    // receipt follows.
    grava(d, {false});
    // The row is already in the database at this point, so a window that judged "new" by the
    // stored row would have asked for the password.
    EXPECT_EQ(senhas, 0);
    // Still five and not ten: the second save does not add again the labels that the first one
    // wrote.
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCADORIA"), QStringLiteral("5"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_RECEBIMENTO_MERCADORIA")),
              QStringList{QStringLiteral("Pendente")});
    // The receipt was written twice but used one number, so the next receipt is `numero` + 1.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QString::number(numero + 1));
    EXPECT_EQ(j->registro().detalhe(1).recordCount(), 0);

    // Typing the number and leaving the field loads the stored receipt, which is then the one
    // deleted. The queued answer confirms the question.
    d.digita(QStringLiteral("edtnumero"), QString::number(numero));
    d.foca(QStringLiteral("edttomador"));
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    // All three tables are counted, since NF-e or label rows left behind would belong to a receipt
    // that no longer exists.
    EXPECT_EQ(contagem("MOV_RECEBIMENTO_MERCADORIA"), QStringLiteral("0"));
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCAD_NOTA"), QStringLiteral("0"));
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCADORIA"), QStringLiteral("0"));
}

// A label typed into its cell and not finished is dropped at "Gravar", not stored.
TEST_F(RecebimentoMercadoriaTest, ALabelLeftUnfinishedIsDroppedAtTheSave) {
    notaCompra(10, QStringLiteral("1"), 4567, 6);
    auto j = abre();
    Driver d(j.get());
    tomador(d);
    celula(*j, 0, chave_nfe(10));
    celula(*j, 1, etiqueta_lida(1, 4567, 1));
    celula(*j, 1, etiqueta_lida(1, 4567, 2));
    // The same keys as in `celula`, but without the final Enter, so the third label is still text
    // in the cell when the save starts.
    for (const QChar c : etiqueta_lida(1, 4567, 3)) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    grava(d, {false});
    EXPECT_EQ(contagem("MOV_RECEBIMENTO_MERCADORIA"), QStringLiteral("1"));
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCADORIA"), QStringLiteral("2"));
    EXPECT_EQ(contagem("MOV_IT_RECEBIMENTO_MERCAD_NOTA"), QStringLiteral("1"));
}

// "Gerar CT-e": a pending receipt is refused, missing settings are listed, and a closed receipt
// opens the CT-e window with its number.
TEST_F(RecebimentoMercadoriaTest, GeneratingCtesNeedsAClosedReceiptAndTheCompanysSettings) {
    executa(
        "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES (1, 5, "
        "'Pendente', 501)");
    executaTexto(
        QStringLiteral("INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) "
                       "VALUES (1, 6, 'Lançado', 501)"));
    // UPDATE OR INSERT with MATCHING works whether or not the operation is already there. The
    // company settings below refer to this code as their CFOP.
    executa(
        "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
        "(1, '5.353.01', 'PRESTACAO DE SERVICO DE TRANSPORTE') MATCHING (EMPRESA, CADASTRO)");
    // The other settings are given and the CT-e series alone is left null, so the message expected
    // below lists that one item.
    executa(
        "UPDATE CAD_EMPRESA SET CERTIFICADO_DIGITAL_CTE = 'CERT', SERIE_CTE = NULL, "
        "PRODUTO_PADRAO_CTE = 'MOVEIS', "
        "REGISTRO_TRANSPORTE_RODOVIARIO = '12345678', CFOP_CTE_INTERNA = '5.353.01', "
        "CFOP_CTE_EXTERNA = '5.353.01' "
        "WHERE CADASTRO = 1");
    // The session holds the company's settings as loaded, so a change made straight in the table
    // has no effect on the window until they are loaded again. The same is needed after the series
    // is filled in.
    carrega_dados_sessao();
    // -1 is neither a receipt number nor the global's resting value 0, so it can mean that the
    // CT-e window was not opened.
    int recebido = -1;
    registerScreen(QStringLiteral("frmmov_conhecimento_transporte"),
                   [&recebido](QWidget* pai) -> std::unique_ptr<QDialog> {
                       auto dlg = std::make_unique<QDialog>(pai);
                       QDialog* p = dlg.get();
                       QTimer::singleShot(0, p, [p, &recebido] {
                           // The number has to be read while the window is open, because the
                           // caller sets the global back to 0 afterwards, as checked at the end.
                           recebido = numero_recebimento_cte;
                           p->accept();
                       });
                       return dlg;
                   });
    auto j = abre();
    Driver d(j.get());
    // Loads the receipt by its number, presses the button with the question answered yes and
    // returns what was said after it. The first message is that question and is taken off, so an
    // empty list means that nothing was refused.
    const auto gera = [&](int numero) {
        d.digita(QStringLiteral("edtnumero"), QString::number(numero));
        d.foca(QStringLiteral("edttomador"));
        mensagens();
        messages().answers = {true};
        d.clica(QStringLiteral("btngerar_cte"));
        QStringList m = mensagens();
        m.removeFirst();
        return m;
    };
    EXPECT_EQ(gera(5), QStringList{QStringLiteral("Atenção: O recebimento deve estar com o status "
                                                  "\"Lançado\" para poder gerar os CT-es.")});
    EXPECT_EQ(gera(6),
              QStringList{QStringLiteral(
                  "Atenção: Para gerar os CT-es, é necessário acessar as configurações do sistema "
                  "para informar "
                  "alguns parâmetros obrigatórios para a geração automática: \n- Série do CT-e")});
    EXPECT_EQ(recebido, -1);
    executa("UPDATE CAD_EMPRESA SET SERIE_CTE = 1 WHERE CADASTRO = 1");
    carrega_dados_sessao();
    EXPECT_EQ(gera(6), QStringList());
    EXPECT_EQ(recebido, 6);
    EXPECT_EQ(numero_recebimento_cte, 0);
    // The registered factory refers to the local `recebido`, so it must not remain after this
    // test.
    unregisterScreen(QStringLiteral("frmmov_conhecimento_transporte"));
}

// The closing check past one statement's 1,500 keys: 1,501 invoices of one volume, series "001",
// every label read but the last invoice's.
TEST_F(RecebimentoMercadoriaTest, TheClosingCheckReadsMoreKeysThanOneStatementHolds) {
    executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1501) DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML, "
        "SERIE_NOTA_FISCAL, "
        "NUMERO_NOTA_FISCAL, FORNECEDOR, QUANTIDADE) VALUES (1, :I, '3526' || LPAD(:I, 40, '0'), "
        "'001', :I, 601, 1); "
        "I = I + 1; END END");
    std::vector<QString> chaves;
    std::vector<transporte::VolumeLido> lidos;
    for (int i = 1; i <= 1501; ++i) {
        chaves.push_back(chave_nfe(i));
        // The label left out belongs to the last key, the one that falls past the first 1,500. A
        // check that read a single batch would report no difference and a total of 1,500 volumes.
        if (i < 1501) {
            lidos.push_back({1, i, 1});
        }
    }
    const transporte::FechamentoRecebimento f =
        transporte::confere_volumes_recebimento(banco(), 1, chaves, lidos);
    // The labels carry the series as the number 1 and the invoices as "001"; the other 1,500
    // invoices match in spite of that, and the list shows the series with its zeros.
    EXPECT_EQ(f.diferencas, QStringLiteral("000001501/001 - Volume: 001;"));
    EXPECT_EQ(f.volumes_notas, 1501);
    EXPECT_EQ(f.volumes_lidos, 1500);
    // With the last label added, the same call must find nothing: the list of differences is empty
    // once each volume has been read.
    lidos.push_back({1, 1501, 1});
    EXPECT_EQ(transporte::confere_volumes_recebimento(banco(), 1, chaves, lidos).diferencas,
              QString());
}

// A key scanned is looked for in every stored receipt through an index of the company and key.
TEST_F(RecebimentoMercadoriaTest, TheReceivedKeysAreIndexed) {
    // Read from Firebird's system tables. The position is part of the check, because an index
    // serves a search by its leading columns, and TRIM removes the blanks that pad the names
    // there.
    EXPECT_EQ(
        linhas(QStringLiteral(
            "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S "
            "ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$RELATION_NAME = "
            "'MOV_IT_RECEBIMENTO_MERCAD_NOTA' "
            "AND I.RDB$INDEX_NAME = 'IDX_IT_REC_MERC_NOTA_CHAVE' ORDER BY S.RDB$FIELD_POSITION")),
        (QStringList{QStringLiteral("EMPRESA"), QStringLiteral("IDENTIFICACAO_ARQUIVO_XML")}));
}

// A receipt whose invoice 10 was bought (order 50) for sales order 70, invoiced as NF-e 1/300
// (authorised) and 1/301 (cancelled): the orders window lists order 70 and opens it, and
// "Imprimir" looks for the authorised DANFE only, telling its file is missing.
class RecebimentoPedidosTest : public RecebimentoMercadoriaTest {
protected:
    void SetUp() override {
        RecebimentoMercadoriaTest::SetUp();
        // The base class may have failed or skipped, and its early return does not stop this
        // function, so the check is repeated before more rows are written.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        notaCompra(10, QStringLiteral("1"), 4567, 1);
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET NUMERO_PEDIDO_COMPRA = NULL WHERE NUMERO = 10");
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 900, 'MESA')");
        executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO) VALUES (1, 50)");
        executa(
            "INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, NUMERO_PEDIDO_VENDA, "
            "ITEM_CANCELADO) "
            "VALUES (1, 50, 1, 900, 70, '1')");
        // The link to order 50 is made once the order and its item exist, after having been left
        // null above. It is a step of the chain the tests follow: receipt 8, invoice 10, purchase
        // order 50, sales order 70, NF-e 300 and 301.
        executa("UPDATE MOV_NOTA_FISCAL_COMPRA SET NUMERO_PEDIDO_COMPRA = 50 WHERE NUMERO = 10");
        executa(
            "UPDATE OR INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
            "(1, '1.102.01', 'COMPRA') MATCHING (EMPRESA, CADASTRO)");
        executa(
            "INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, "
            "NUMERO_PEDIDO_COMPRA, "
            "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL) VALUES (1, 10, 1, 900, 50, '1.102.01', "
            "1, 100, 100)");
        executa(
            "INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, STATUS, TOTAL_PEDIDO, "
            "EMISSAO, "
            "EMISSAO_CRIPTOGRAFADO) VALUES (1, 70, 602, 'Pendente', 100, '2026-12-01', 'X')");
        executa(
            "INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, "
            "TOTAL, STATUS, "
            "DATA_INCLUSAO) VALUES (1, 70, 1, 900, 1, 100, 100, 'Liberado', '2026-12-01')");
        // The two sales invoices differ in number and status alone, so a test that sees one and
        // not the other sees the effect of the status.
        for (const char* nf : {"300, 'NF', '1', '2026-12-01', 'NFE Autorizada'",
                               "301, 'NF', '1', '2026-12-01', 'NFE Cancelada'"}) {
            executa(
                std::string("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, "
                            "COMUNICADO_ENVIO_NFE_POR_EMAIL, EMISSAO, STATUS) VALUES (1, 1, ") +
                nf + ")");
        }
        for (const char* nf : {"300", "301"}) {
            executa(
                std::string(
                    "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                    "NUMERO_PEDIDO_IMPORTADO) VALUES (1, 1, ") +
                nf + ", 1, 900, 70)");
        }
        // Invoice 300 alone gets a file identification, and no file is created for it here, so
        // printing has something to look for and does not find it.
        executa(
            "UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = "
            "'35261200000000000000550010000003001000000000' WHERE NUMERO = 300");
        executa(
            "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES (1, "
            "8, 'Pendente', 501)");
        executa(
            "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
            "NUMERO_LANCAMENTO_COMPRA, "
            "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 8, 1, 10, '" +
            chave_nfe(10).toStdString() + "')");
    }
};

TEST_F(RecebimentoPedidosTest, TheOrdersWindowListsTheReceiptsOrdersAndOpensOne) {
    int aberto = 0;
    registerScreen(QStringLiteral("frmmov_pedido_venda"),
                   [&aberto](QWidget* pai) -> std::unique_ptr<QDialog> {
                       auto dlg = std::make_unique<QDialog>(pai);
                       QDialog* p = dlg.get();
                       QTimer::singleShot(0, p, [p, &aberto] {
                           aberto = numero_documento;
                           p->accept();
                       });
                       return dlg;
                   });
    // The window is created by its name here, so it must have been registered first.
    transporte::registra_tela_recebimento_mercadoria_consulta_pedido();
    // The orders window learns through this global which receipt to list, so it has to be set
    // before the window is created.
    numero_recebimento_consulta = 8;
    auto j = criaTela(QStringLiteral("frmmov_recebimento_mercadoria_consulta_pedido"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    // `criaTela` gives a general dialog; the cast holds because the name used belongs to the class
    // registered just above.
    auto& lista = static_cast<transporte::Tfrmmov_recebimento_mercadoria_consulta_pedido&>(*j);
    EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbpedidos")), 0),
              QStringList{QStringLiteral("70")});
    d.foca(QStringLiteral("dbpedidos"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(aberto, 70);
    EXPECT_EQ(lista.pedidos().recordCount(), 1);
    // Another receipt feeds no order.
    numero_recebimento_consulta = 9;
    // The query reads the global again at each call, so the open window can be turned to receipt
    // 9, which has no invoices, and must drop the row it had.
    lista.Consulta();
    EXPECT_EQ(lista.pedidos().recordCount(), 0);
    // The fixture's TearDown does not reset this global, so the test does it, to keep the next one
    // from starting with receipt 9.
    numero_recebimento_consulta = 0;
    unregisterScreen(QStringLiteral("frmmov_pedido_venda"));
}

TEST_F(RecebimentoPedidosTest, PrintingLooksForTheAuthorisedSalesDanfesOnly) {
    numero_documento = 8;
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(j->registro().numero(), 8);
    mensagens();
    messages().answers = {true};
    // Runs the click and hands the window that opens to the step given, which presses "btnok";
    // otherwise the modal dialog would wait for a user. The names of the windows opened come back
    // in order.
    const QStringList abertas =
        comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); }, {[](Driver& destino) {
                       EXPECT_FALSE(destino.habilitado(QStringLiteral("rbVideo")));
                       destino.clica(QStringLiteral("btnok"));
                   }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmDestino")});
    // The list is compared as a whole, so a message about the cancelled invoice 301 would fail the
    // test.
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Confirmação: Deseja realmente imprimir as notas fiscais?"),
                  QStringLiteral("Atenção: O arquivo XML da nota de série 1 e número 300 não foi "
                                 "encontrado. Verifique...")}));
}

// A DANFE is printed from a stored file only while it is the signed document: one altered since
// is named and refused, with no question that would print it anyway.
TEST_F(RecebimentoPedidosTest, AStoredFileAlteredAfterSigningIsRefusedNotPrinted) {
    QTemporaryDir servidor;
    // The server directory is a global and is pointed at a temporary folder, so the old value is
    // kept to be put back at the end.
    const QString anterior = diretorio_servidor;
    diretorio_servidor = servidor.path();
    fiscal::teste::ComponenteTeste gerador;
    fiscal::NotaFiscal& n = gerador.Nota([](fiscal::TNFe& nfe) { nfe.ide.nNF = 300; });
    // The signature must come before the key and the signed text are read, and the change to the
    // text after both, so that the file is well signed at first and altered later.
    n.Assina();
    const QString chave = QString::fromStdString(n.ObtemNumID());
    QByteArray xml = QByteArray::fromStdString(n.XMLAssinado);
    // 7 is the length of "<xNome>", so the X lands at the start of the name. The file is still
    // well-formed XML; what no longer fits is the digest that was signed.
    xml.insert(xml.indexOf("<xNome>") + 7, "X");
    // The altered file is put under both paths, with and without the monthly folder, so the window
    // meets it whichever one it looks in. The QFile lives for one pass and its destructor closes
    // it, so the content is written out before the window reads it.
    for (const bool mensal : {true, false}) {
        const QString arquivo = caminho_xml_nota(diretorio_servidor, 1, chave + QStringLiteral("-nfe.xml"), mensal);
        QDir().mkpath(QFileInfo(arquivo).path());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    // The stored identification carries the "-nfe.xml" ending, as the file name does, while the
    // message expected below names the key without it.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET IDENTIFICACAO_ARQUIVO_XML_NFE = '" + chave.toStdString() +
            "-nfe.xml' WHERE NUMERO = 300");
    numero_documento = 8;
    auto j = abre();
    Driver d(j.get());
    mensagens();
    // A second yes is queued in case a question to print anyway should come up. It would then be
    // answered and appear among the messages, and the exact comparison below would fail.
    messages().answers = {true, true};
    comJanelas([&] { d.clica(QStringLiteral("btnimprimir")); },
               {[](Driver& destino) { destino.clica(QStringLiteral("btnok")); }});
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Confirmação: Deseja realmente imprimir as notas fiscais?"),
                           QStringLiteral("Atenção: A Assinatura do XML da Nota Fiscal ") + chave +
                               QStringLiteral(" não Confere: documento alterado.\r\rO arquivo não será usado.")}));
    diretorio_servidor = anterior;
}

}  // namespace
}  // namespace zx::test
