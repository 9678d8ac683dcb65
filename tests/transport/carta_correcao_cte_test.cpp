// The CT-e correction letter window: sequences per CT-e, its neighbours, the corrections grid,
// the refusals of a letter no longer pending, the letter lookup's series, and the sending of a
// letter to the authority simulator with its answer stored.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace zx::test {
namespace {

const QString kTelaCartaCte = QStringLiteral("frmmov_carta_correcao_cte");

// Drives the letter window by keyboard and clicks. Tests store CT-es and letters with cte() and
// carta(), open the window with abre(), choose a CT-e with escolhe(), type corrections with
// corrige() and save with grava(), then compare cartas() and itens(). abre() has to come before
// the helpers that type, since they work through d_ and j_.
class CartaCorrecaoCteTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_transporte();
        texto_retorno.clear();
        codigo_retorno = 0;
        serie_documento.clear();
        numero_documento = 0;
        executa("UPDATE CAD_EMPRESA SET SERIE_CTE = 1 WHERE CADASTRO = 1");
        // Read again after the update above, so the session knows the company's series is 1.
        carrega_dados_sessao();
        // The correctable fields the tests type by code: 1, 2 and 3. Code 99 is left unknown on
        // purpose, and carta() relies on code 3.
        for (const auto& [codigo, descricao, grupo, nome] :
             {std::tuple{1, "PLACA DO VEICULO", "veic", "placa"},
              std::tuple{2, "LOGRADOURO DO DESTINATARIO", "enderDest", "xLgr"},
              std::tuple{3, "OBSERVACAO", "compl", "xObs"}}) {
            executa(
                "INSERT INTO CAD_CAMPOS_CARTA_CORRECAO_CTE (CADASTRO, DESCRICAO, GRUPO_CAMPO, "
                "NOME_CAMPO, TIPO_CAMPO) "
                "VALUES (" +
                std::to_string(codigo) + ", '" + descricao + "', '" + grupo + "', '" + nome +
                "', 'Varchar')");
        }
        // Reading the messages also empties them, so a test sees only what its own steps cause.
        mensagens();
    }
    void TearDown() override {
        // The driver works on the window's controls, so it goes first, then the window, and both
        // before the base takes down what they rest on.
        d_.reset();
        j_.reset();
        texto_retorno.clear();
        codigo_retorno = 0;
        serie_documento.clear();
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // Stores an authorised CT-e directly in the table. Without an `identificacao` the XML file's
    // column stays NULL; otherwise the text is put in quotes.
    void cte(int serie, int numero, const char* nome = "DESTINO PR LTDA",
             const QString& identificacao = {}) {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS, "
                "DESTINATARIO, "
                "NOME_DESTINATARIO, ENDERECO_DESTINATARIO, TOTAL, IDENTIFICACAO_ARQUIVO_XML_CTE) "
                "VALUES (1, %1, %2, '2026-12-01', 'CTE Autorizada', NULL, '%3', 'RUA A', 150.5, "
                "%4)")
                .arg(serie)
                .arg(numero)
                .arg(QLatin1String(nome))
                .arg(identificacao.isEmpty()
                         ? QStringLiteral("NULL")
                         : QLatin1Char('\'') + identificacao + QLatin1Char('\''))
                .toStdString());
    }
    // Stores a letter with a single correction, past the window's own numbering and checks, so a
    // test can set any sequence and status.
    void carta(int serie, int numero, int seq, const char* status = "CCE Pendente") {
        executa(
            QStringLiteral(
                "INSERT INTO MOV_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, SEQ, EMISSAO, STATUS) "
                "VALUES (1, %1, %2, %3, '2026-12-02 10:00:00', '%4')")
                .arg(serie)
                .arg(numero)
                .arg(seq)
                .arg(QLatin1String(status))
                .toStdString());
        // %3 appears twice and arg fills both places: letter 2 gets SEQ 2 and the value "OBS 2",
        // so a value tells which letter it came from.
        executa(QStringLiteral("INSERT INTO MOV_IT_CARTA_CORRECAO_CTE (EMPRESA, SERIE, NUMERO, "
                               "SEQ, ITEM, CAMPO_CORRECAO, "
                               "VALOR_CORRECAO) VALUES (1, %1, %2, %3, 1, 3, 'OBS %3')")
                    .arg(serie)
                    .arg(numero)
                    .arg(seq)
                    .toStdString());
    }

    // Opens a new window in place of any earlier one, whose driver is dropped before the window
    // itself is replaced. Keys are sent to the application's focus widget, so the window has to be
    // shown and active before the driver starts.
    Driver& abre() {
        d_.reset();
        j_ = criaTela(kTelaCartaCte);
        EXPECT_NE(j_, nullptr);
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        d_ = std::make_unique<Driver>(j_.get());
        return *d_;
    }
    // The CT-e typed in "Número" and left.
    void escolhe(int numero) {
        // The CT-e is looked up when its number loses the focus, which is why the focus moves on
        // to the letter's sequence.
        d_->digita(QStringLiteral("edtnumero_cte"), QString::number(numero));
        d_->foca(QStringLiteral("edtnumero"));
    }
    // Types into whatever has the focus and confirms with Enter. The focus widget is asked for
    // again at each key, because the grid may open an editor on the first one and the rest belongs
    // in it.
    void digitaGrade(const QString& texto) {
        for (const QChar c : texto) {
            if (c.unicode() < 128) {
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            } else {
                // The char form of keyClick takes ASCII only. A letter such as 'ã' travels as the
                // event's text, and Key_A merely fills the key code.
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_A,
                                    QString(c), Qt::NoModifier);
            }
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // One correction typed: the code and Enter, the value and Enter.
    void corrige(const QString& codigo, const QString& valor) {
        QApplication::setActiveWindow(j_.get());
        auto* g = d_->controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
        // An open cell editor is a descendant of the grid. Focusing the grid again would take the
        // focus from that editor and lose the place where the last correction ended, so it is done
        // only when the focus is elsewhere.
        if (!g->hasFocus() && !g->isAncestorOf(QApplication::focusWidget())) {
            g->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        digitaGrade(codigo);
        digitaGrade(valor);
    }
    // "Gravar" with the answers to its questions; what was said.
    QStringList grava(std::deque<bool> respostas) {
        // Replaces the queue rather than adding to it, so an answer left from an earlier step
        // cannot be taken here. With an empty queue each question is answered no.
        messages().answers = std::move(respostas);
        // Moving to the button first makes the control being edited lose the focus, as it would
        // for a user, before F10 saves.
        d_->foca(QStringLiteral("btngravar"));
        d_->tecla(Qt::Key_F10);
        return mensagens();
    }
    // Every letter as "series|number|sequence|status", sorted so that a whole table can be
    // compared at once.
    QStringList cartas() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, SEQ, STATUS FROM MOV_CARTA_CORRECAO_CTE ORDER BY "
                           "SERIE, NUMERO, SEQ"));
    }
    // Every correction as "series|number|sequence|item|field code|value".
    QStringList itens() {
        return linhas(
            QStringLiteral("SELECT SERIE, NUMERO, SEQ, ITEM, CAMPO_CORRECAO, VALOR_CORRECAO FROM "
                           "MOV_IT_CARTA_CORRECAO_CTE "
                           "ORDER BY SERIE, NUMERO, SEQ, ITEM"));
    }

    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

const QString kPerguntaEnvio = QStringLiteral(
    "Confirmação: Desejas Gerar o Arquivo XML da Carta de Correção Eletrônica do CTe?");

// Sequences count per CT-e: 1, then 2; a sequence typed beyond the next is stored as the next,
// and 0 shows the next at once. Declining the sending keeps each letter pending.
TEST_F(CartaCorrecaoCteTest, TheSequenceIsNumberedPerCte) {
    // CT-e 77 already has three letters. A sequence counted over the whole series would give 1234
    // its first letter as 4, not 1.
    cte(1, 1234);
    cte(1, 77);
    carta(1, 77, 1);
    carta(1, 77, 2);
    carta(1, 77, 3);
    Driver& d = abre();
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cte"));
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("1"));
    escolhe(1234);
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("1"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("DESTINO PR LTDA"));
    EXPECT_EQ(d.texto(QStringLiteral("edtstatus")), QStringLiteral("CCE Pendente"));
    // Typed in small letters and stored in capitals: "abc1d23" is expected as "ABC1D23" below.
    corrige(QStringLiteral("1"), QStringLiteral("abc1d23"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    // The window is clean again, ready for another CT-e.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cte")), QString());
    EXPECT_EQ(d.focado(), QStringLiteral("edtnumero_cte"));

    escolhe(1234);
    // The letter just saved counts even though its sending was declined.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    corrige(QStringLiteral("3"), QStringLiteral("segunda"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});

    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("0"));
    d.foca(QStringLiteral("edtemissao"));
    // Letters 1 and 2 are stored, so the 0 turns into 3 as soon as the field is left.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("3"));
    // 5 would leave a gap after 2. The result is checked in the table, where the letter must be 3.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("5"));
    d.foca(QStringLiteral("edtemissao"));
    corrige(QStringLiteral("3"), QStringLiteral("terceira"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});

    EXPECT_EQ(
        cartas(),
        (QStringList{QStringLiteral("1|77|1|CCE Pendente"), QStringLiteral("1|77|2|CCE Pendente"),
                     QStringLiteral("1|77|3|CCE Pendente"), QStringLiteral("1|1234|1|CCE Pendente"),
                     QStringLiteral("1|1234|2|CCE Pendente"),
                     QStringLiteral("1|1234|3|CCE Pendente")}));
    // One item per letter, numbered from 1 again in each, shows that the window's clearing left no
    // correction behind for the next letter.
    EXPECT_EQ(linhas(QStringLiteral(
                  "SELECT SEQ, ITEM, CAMPO_CORRECAO, VALOR_CORRECAO FROM MOV_IT_CARTA_CORRECAO_CTE "
                  "WHERE NUMERO = 1234 ORDER BY SEQ, ITEM")),
              (QStringList{QStringLiteral("1|1|1|ABC1D23"), QStringLiteral("2|1|3|SEGUNDA"),
                           QStringLiteral("3|1|3|TERCEIRA")}));
}

// Previous and next walk the letters of the CT-e shown and stop at its ends.
TEST_F(CartaCorrecaoCteTest, PreviousAndNextNeverLeaveTheCte) {
    // The neighbours 1233 and 1235 have letters of their own, 1233/3 and 1235/1. A walk over the
    // whole table would land on them from either end of 1234.
    cte(1, 1233);
    cte(1, 1234);
    cte(1, 1235);
    carta(1, 1233, 3);
    carta(1, 1234, 1);
    carta(1, 1234, 2);
    carta(1, 1235, 1);
    Driver& d = abre();
    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtemissao"));
    // The CT-e and the sequence together, as "1234/1", since a step onto another CT-e could show
    // the same sequence.
    const auto mostrado = [&] {
        return d.texto(QStringLiteral("edtnumero_cte")) + QLatin1Char('/') +
               d.texto(QStringLiteral("edtnumero"));
    };
    EXPECT_EQ(mostrado(), QStringLiteral("1234/1"));
    // A stored letter is shown locked: it can be saved only after "Alterar".
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    // Starting at 1234/1: back stays, forward goes to 2, forward again stays, back returns to 1.
    // Each end is tried once.
    const struct {
        const char* botao;
        const char* esperado;
    } passos[] = {{"btnAnterior", "1234/1"},
                  {"btnProximo", "1234/2"},
                  {"btnProximo", "1234/2"},
                  {"btnAnterior", "1234/1"}};
    for (const auto& p : passos) {
        d.clica(QString::fromLatin1(p.botao));
        EXPECT_EQ(mostrado(), QString::fromLatin1(p.esperado)) << p.botao;
    }
    // The grid follows the letter: column 2, the value, holds letter 1's correction again and not
    // "OBS 2".
    EXPECT_EQ(textosColuna(d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte")), 2),
              QStringList{QStringLiteral("OBS 1")});
}

// An unknown code clears its row, a row without code is dropped, values are kept in capitals,
// and Enter on the empty last row hands over to "Gravar".
TEST_F(CartaCorrecaoCteTest, TheCorrectionGridsEntryRules) {
    cte(1, 1234);
    Driver& d = abre();
    escolhe(1234);
    auto* g = d.controle<QTableView>(QStringLiteral("dbcarta_correcao_cte"));
    corrige(QStringLiteral("99"), QStringLiteral("sem campo"));
    // The code column joined must be blank. Two rows would leave a comma in the text, so this also
    // shows that the refused row did not stay beside a new one.
    EXPECT_EQ(textosColuna(g, 0).join(QLatin1Char(',')).trimmed(), QString());
    corrige(QStringLiteral("2"), QStringLiteral("avenida são joão"));
    // The valid correction takes the first row, the one cleared, and its description is filled in
    // from the code.
    EXPECT_EQ(textosColuna(g, 1).value(0), QStringLiteral("LOGRADOURO DO DESTINATARIO"));
    corrige(QStringLiteral("1"), QStringLiteral("xyz9a87"));
    // The new empty row: Enter in its code, then Enter in its value.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    // Items are numbered in the order typed, not by field code: field 2 is item 1 and field 1 is
    // item 2. The empty last row is not stored.
    EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|1234|1|1|2|AVENIDA SÃO JOÃO"),
                                    QStringLiteral("1|1234|1|2|1|XYZ9A87")}));
}

// The date is emptied by keyboard, and the save must stop there with nothing written.
TEST_F(CartaCorrecaoCteTest, ALetterNeedsAValidDate) {
    cte(1, 1234);
    Driver& d = abre();
    escolhe(1234);
    d.foca(QStringLiteral("edtemissao"));
    d.controle<QLineEdit>(QStringLiteral("edtemissao"))->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // The date's message stands alone: the question about generating the XML is not reached.
    EXPECT_EQ(grava({}),
              QStringList{QStringLiteral(
                  "Atenção: Data de Emissão da Carta de Correção Eletrônica não Informado ou "
                  "Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtemissao"));
    EXPECT_EQ(cartas(), QStringList());
}

// "Alterar" and "Excluir" refuse a letter no longer pending; a pending one goes with its rows.
TEST_F(CartaCorrecaoCteTest, OnlyAPendingLetterIsChangedOrDeleted) {
    // Letter 1 is authorised and letter 2 pending, so each button meets both a reason to refuse
    // and, for the deletion, a case to accept.
    cte(1, 1234);
    carta(1, 1234, 1, "CCE Autorizada");
    carta(1, 1234, 2);
    Driver& d = abre();
    escolhe(1234);
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtemissao"));
    // The two refusals share their wording except for the verb, so the expected text is built
    // around it.
    const QString inicio = QStringLiteral(
        "Atenção: Carta de Correção Eletrônica com Status \"CCE Autorizada\". Somente é Possível ");
    const QString fim =
        QStringLiteral(" Carta de Correção Eletrônica com o Status \"CCE Pendente\"");
    d.clica(QStringLiteral("btnalterar"));
    EXPECT_EQ(mensagens(), QStringList{inicio + QStringLiteral("Alterar") + fim});
    // Still enabled: the refusal did not put the window into change mode.
    EXPECT_TRUE(d.habilitado(QStringLiteral("btnalterar")));
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens(), QStringList{inicio + QStringLiteral("Excluir") + fim});

    d.digita(QStringLiteral("edtnumero"), QStringLiteral("2"));
    d.foca(QStringLiteral("edtemissao"));
    // The deletion is confirmed here, unlike the refusals above, which needed no answer.
    messages().answers = {true};
    d.clica(QStringLiteral("btnexcluir"));
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(
        m[0].contains(QStringLiteral("Desejas Realmente Excluir a Carta de Correção Eletrônica")))
        << m[0].toStdString();
    // The question names the CT-e's recipient, so the user can tell whose letter is about to go.
    EXPECT_TRUE(m[0].contains(QStringLiteral("DESTINO PR LTDA"))) << m[0].toStdString();
    EXPECT_EQ(cartas(), QStringList{QStringLiteral("1|1234|1|CCE Autorizada")});
    // Letter 2's correction went with it, while the authorised letter keeps its own.
    EXPECT_EQ(itens(), QStringList{QStringLiteral("1|1234|1|1|3|OBS 1")});
}

// The letter lookup hands back the CT-e's series: a letter of CT-e 10 of series 2 chosen while
// the company issues series 1 attaches the new letter to series 2.
TEST_F(CartaCorrecaoCteTest, TheLookupsSeriesIsTheOneUsed) {
    // Both CT-es have number 10, so only the series tells them apart; the different names show
    // which one was loaded.
    cte(1, 10, "SERIE UM LTDA");
    cte(2, 10, "SERIE DOIS LTDA");
    carta(2, 10, 1);
    Driver& d = abre();
    // The click opens the lookup, and the second argument holds the step carried out inside it:
    // accepting the row it stands on, the only letter stored.
    comJanelas([&] { d.clica(QStringLiteral("sbconsulta_cte")); },
               {[](Driver& p) { p.clica(QStringLiteral("btnselecionar")); }});
    EXPECT_EQ(d.texto(QStringLiteral("edtserie")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_cte")), QStringLiteral("10"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("SERIE DOIS LTDA"));
    // Series 2 already has letter 1, so the next is 2. Had the company's series 1 been used, CT-e
    // 10 would have no letter and this would be 1.
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    corrige(QStringLiteral("3"), QStringLiteral("obs"));
    EXPECT_EQ(grava({false}), QStringList{kPerguntaEnvio});
    // The new letter is stored under series 2, and nothing is written for series 1.
    EXPECT_EQ(cartas(), (QStringList{QStringLiteral("2|10|1|CCE Pendente"),
                                     QStringLiteral("2|10|2|CCE Pendente")}));
}

}  // namespace
}  // namespace zx::test
