// The store-credit instalment condition through its window, on a till database beside the
// server: free instalments and their cents, monthly interest, a registered condition without
// broken cents, due dates at the end of shorter months, codes the till keeps for itself, and a
// customer the financial situation refuses.
#include "app/sessao.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/origem_dados.h"
#include "common/uglobal.h"
#include "pos/telas_situacao_financeira.h"
#include "pos/umov_cupom_fiscal_condicao_pagamento_crediario.h"
#include "sales/frente_caixa_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace zx::test {
namespace condicao_crediario {

// Types `texto` into the grid's current cell, as the keyboard does: the first key opens the
// cell's editor, the others go to it.
void kCredDigitaGrade(const QString& texto) {
    // The focused widget is asked for again at each key because focus moves from the grid to the
    // editor after the first one; a widget kept from before the loop would go on receiving the
    // rest. toLatin1 gives 0 outside Latin-1, so the text must stay within that set.
    for (const QChar c : texto) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

// The grid's rows as "parc|emissão|vencto|dias|valor".
QStringList kCredLinhas(Driver& d) {
    // Reads the live widget, so it has to run inside a step, while the dialog is open. Cells are
    // joined by position: one without an item counts as empty and keeps its separator, so a row
    // lacking due date and days reads "1|31/01/2026|||33,33".
    auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i) {
        QStringList c;
        for (int j = 0; j < 5; ++j) {
            c << (g->item(i, j) ? g->item(i, j)->text() : QString());
        }
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The messages shown, less the notice of the missing background pictures.
QStringList kCredMensagens() {
    // The tests rely on each call handing over only what was shown since the one before: the grid
    // test reads a refusal, leaves the row and then expects just the posting's message. A call
    // whose result is dropped therefore clears the list.
    QStringList m = mensagens();
    m.removeIf([](const QString& t) { return t.contains(QStringLiteral("imagens de fundo")); });
    return m;
}

// Fixture around one dialog. Session settings, the customer and the printer switch are globals, so
// a test first changes them, in the databases or directly, and reloads the session; only then does
// it open the dialog, mostly through abre(), which hands back the dialog's answer.
class CondicaoCrediarioTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        registra_telas_situacao_financeira();
        // Both people go into the server's and the till's databases alike, so the dialog finds the
        // same customer whichever it reads. TIPO_CLIENTE tells them apart: '2' passes as a
        // customer, '1' is turned away in ClienteRecusado.
        for (const auto& sql :
             {std::string(
                  "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (10, 'CLIENTE "
                  "DEZ', '2')"),
              std::string("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (11, 'SO "
                          "FORNECEDOR', '1')")}) {
            executa(sql);
            executaCaixa(sql);
        }
        usa_impressora_fiscal = QStringLiteral("Sim");
        empresa("CONSULTA_HISTORICO_CLIENTE = '1', NAO_GERAR_TITULO_QUEBRADO = '1'");
        cliente_selecionado = 10;
    }
    // These globals outlive the fixture, and the next test would start with this one's customer
    // and data source. The off-line and connection flags are not among them: the tests that raise
    // those lower them again themselves.
    void TearDown() override {
        cliente_selecionado = 0;
        texto_retorno.clear();
        origem_dados = QStringLiteral("Servidor");
        usa_impressora_fiscal.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // `set` is spliced into the statement as it stands, so callers pass whole assignments with
    // their quotes, parted by commas. The reload belongs to the change: the UPDATE alone would
    // leave the values already loaded in the session as they were.
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // The till's own company row, which the dialog's switches come from.
    void empresaCaixa(const std::string& set) {
        executaCaixa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        // A switch needed in both company rows takes both helpers, as CONSULTA_HISTORICO_CLIENTE
        // does in ClienteRecusado, for each one writes a single database and reloads its own part
        // of the session.
        carrega_dados_sessao_frente_caixa();
    }
    // Opens the dialog on `valor` issued 2026-01-31, runs `passos` on it, reads the grid's due
    // dates and values, and presses "Gravar" when `grava`.
    TrocaPagamento abre(double valor, const std::function<void(Driver&)>& passos,
                        QStringList* vencimentos, QStringList* valores, bool grava = true) {
        TrocaPagamento t;
        t.valor_total_documento = valor;
        // A fixed issue date lets the tests write due dates and day counts as literals. February
        // has no 31st, and 28/02/2026 is 28 days on, the figure the grid rows show.
        t.data_emissao_documento = QStringLiteral("31/01/2026");
        TrocaPagamento r;
        // The first callable opens the dialog and fills `r` once it closes; the second works on it
        // in between. Whatever concerns the widgets must be read in there, for the grid is gone
        // when comJanelas returns.
        comJanelas(
            [&] {
                r = mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t);
            },
            {[&](Driver& d) {
                passos(d);
                auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
                // Read after `passos` and before recording, so the lists hold what is on screen
                // when the button is pressed. The cells are used without a null check: ask for a
                // list only when the steps leave each row with its due date and value.
                for (int i = 0; i < g->rowCount(); ++i) {
                    // nullptr means the caller does not want this list. Texts are appended to what
                    // is there, so the list should come in empty.
                    if (vencimentos) {
                        *vencimentos << g->item(i, 2)->text();
                    }
                    if (valores) {
                        *valores << g->item(i, 4)->text();
                    }
                }
                // Without this press the dialog ends unrecorded, which suits the tests whose
                // checks sit in `passos`.
                if (grava) {
                    d.clica(QStringLiteral("btngravar"));
                }
            }});
        return r;
    }
};

// Splits a total without a registered condition, with first due date, count and percentage typed
// in. Each case is checked twice, in the grid and in the returned record.
TEST_F(CondicaoCrediarioTest, ParcelasLivres) {
    // An empty `juros` means no interest. `total` is what should come back as the document's
    // value, interest included, and `acrescimo` the interest alone: 105 and 5 for 100 at 5
    // percent.
    struct Caso {
        double valor;
        const char* primeiro;
        const char* parcelas;
        const char* juros;
        QStringList valores;
        QStringList vencimentos;
        double total;
        double acrescimo;
    };
    // 100 in 3 is 33,33 each, 99,99 together, and the last takes the missing cent. With 5 percent,
    // 50 becomes 52,50 in both instalments, so the rate is applied once and not compounded. From
    // 31/01 the dates run 28/02 and 31/03: each is counted from the first due date, for counting
    // from the one before would give 28/03.
    const Caso casos[] = {
        {100,
         "28/02/2026",
         "3",
         "",
         {"33,33", "33,33", "33,34"},
         {"28/02/2026", "28/03/2026", "28/04/2026"},
         100,
         0},
        {100, "28/02/2026", "2", "5", {"52,50", "52,50"}, {"28/02/2026", "28/03/2026"}, 105, 5},
        {90,
         "31/01/2026",
         "3",
         "",
         {"30,00", "30,00", "30,00"},
         {"31/01/2026", "28/02/2026", "31/03/2026"},
         90,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parcelas);
        QStringList venc, val;
        const TrocaPagamento r = abre(
            c.valor,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QString::fromLatin1(c.primeiro));
                d.digita(QStringLiteral("edtparcelas"), QString::fromLatin1(c.parcelas));
                d.digita(QStringLiteral("edtjuros"), QString::fromLatin1(c.juros));
                d.clica(QStringLiteral("btngerar"));
            },
            &venc, &val);
        EXPECT_EQ(val, c.valores);
        EXPECT_EQ(venc, c.vencimentos);
        EXPECT_TRUE(r.confirmado);
        EXPECT_DOUBLE_EQ(r.valor_total_documento, c.total);
        EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, c.acrescimo);
        // The count comes back in a field of its own as well as in the dataset, so both are held
        // against the case. The dataset has to stay readable after the dialog has closed.
        EXPECT_EQ(r.quantidade_parcelas_crediario, c.valores.size());
        EXPECT_EQ(r.cds_parcelas_crediario->recordCount(), c.valores.size());
    }
}

TEST_F(CondicaoCrediarioTest, CondicaoCadastradaSemCentavos) {
    // '2' turns the whole-amount rule on in the till's row; the '1' given in SetUp went to the
    // server's.
    empresaCaixa("NAO_GERAR_TITULO_QUEBRADO = '2'");
    // The conditions come from the server on a till that uses synced data.
    executaCaixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2'");
    usa_impressora_fiscal = QStringLiteral("Sim");
    // The UPDATE above went through executaCaixa and not empresaCaixa, so the session has to be
    // reloaded here for the dialog to see it.
    carrega_dados_sessao_frente_caixa();
    // Both conditions are inserted on the server alone, so finding their descriptions below also
    // proves where the lookup went.
    executa(
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 20, 'TRES "
        "VEZES')");
    executa(
        "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'A "
        "VISTA')");
    int seq = 0;
    // Terms in days with percentages that add up to 100. `seq` is raised before use, so the
    // instalments are numbered from 1.
    for (const auto& [prazo, pct] : {std::pair{30, 30}, std::pair{60, 30}, std::pair{90, 40}}) {
        executa(
            "INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, PRAZO, "
            "PERCENTUAL) "
            "VALUES (1, 20, " +
            std::to_string(++seq) + ", " + std::to_string(prazo) + ", " + std::to_string(pct) +
            ")");
    }
    QStringList val;
    const TrocaPagamento r = abre(
        99.99,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtcondicao"), QStringLiteral("20"));
            // Leaving the code field is what triggers the lookup, so the focus moves to the button
            // before the description is checked, and the click comes after that.
            d.foca(QStringLiteral("btngerar"));
            EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao")),
                      QStringLiteral("TRES VEZES"));
            // The condition settles the number of instalments, so the free field is shut.
            EXPECT_FALSE(d.habilitado(QStringLiteral("edtparcelas")));
            d.clica(QStringLiteral("btngerar"));
        },
        nullptr, &val);
    // 30 percent of 99,99 is 29,997, cut to 29,00 rather than rounded to 30,00. The last
    // instalment is not its 40 percent but the rest, 99,99 - 58,00 = 41,99, which keeps the sum
    // equal to the document's total.
    EXPECT_EQ(val, (QStringList{"29,00", "29,00", "41,99"}));
    EXPECT_DOUBLE_EQ(r.valor_total_documento, 99.99);

    // A code below 20 is refused when typed.
    abre(
        10,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtcondicao"), QStringLiteral("5"));
            d.foca(QStringLiteral("edtvencimento"));
            // Code 5 exists on the server, so the refusal is about its number, and the message can
            // give its description. The field is emptied and the free count opens again, leaving
            // no half-chosen condition behind.
            EXPECT_EQ(d.texto(QStringLiteral("edtcondicao")), QString());
            EXPECT_TRUE(d.habilitado(QStringLiteral("edtparcelas")));
        },
        nullptr, nullptr, false);
    const QStringList m = kCredMensagens();
    // ASSERT rather than EXPECT, since m[0] below would read past the end of an empty list.
    ASSERT_EQ(m.size(), 1) << m.join(QStringLiteral(" // ")).toStdString();
    EXPECT_TRUE(m[0].contains(
        QStringLiteral("A Condição de Pagamento A VISTA não poderá ser usado no Crediário")))
        << m[0].toStdString();
}

// Several refusals in turn on the same databases, so the order counts: the customer goes back to
// 10 after the first, and the block is lifted before the limit is tried.
TEST_F(CondicaoCrediarioTest, ClienteRecusado) {
    // Not a customer: the dialog says so and closes.
    cliente_selecionado = 11;
    // Opened without abre(): the dialog closes by itself here, so the steps would have no window
    // to work on.
    TrocaPagamento t;
    t.valor_total_documento = 10;
    const TrocaPagamento r =
        mostra_dialogo_pagamento<Tfrmmov_cupom_fiscal_condicao_pagamento_crediario>(t);
    EXPECT_FALSE(r.confirmado);
    EXPECT_EQ(
        kCredMensagens(),
        QStringList{QStringLiteral("Atenção: Cliente no Crediário não Informado. Verifique...")});

    // Blocked for store credit, with the restriction password: "Não" gives no instalments.
    cliente_selecionado = 10;
    // Blocked in the server's row only, so the refusal expected below can come from nowhere else.
    executa("UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '2' WHERE CADASTRO = 10");
    empresa(
        "CONSULTA_HISTORICO_CLIENTE = '2', USA_SENHA_RESTRICAO_FINANCEIRA = '2', "
        "NAO_USA_SENHA_RESTRICAO_CUPOM = '1'");
    empresaCaixa("CONSULTA_HISTORICO_CLIENTE = '2'");
    // The scripted false is the "Não". It has to be in place before the dialog opens, since the
    // question comes up during the click on btngerar.
    messages().answers = {false};
    const TrocaPagamento b = abre(
        100,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
            d.digita(QStringLiteral("edtparcelas"), QStringLiteral("1"));
            d.clica(QStringLiteral("btngerar"));
        },
        nullptr, nullptr);
    // abre() still presses "Gravar", now on an empty grid. That neither confirms the payment nor
    // adds a message, as the count of 1 below shows.
    EXPECT_FALSE(b.confirmado);
    const QStringList m = kCredMensagens();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains(QStringLiteral("          - Bloqueado na Venda Crediário")))
        << m[0].toStdString();
    // A global, read once the dialog is gone: left true, it would be carried into the next stage.
    EXPECT_FALSE(analisa_limite_crediario);

    // Over the store-credit limit: 900.00 owed of 1000.00, 150.00 more is refused, 100.00 taken.
    executa(
        "UPDATE CAD_PESSOA SET CLI_BLOQUEAR_VENDA_CREDIARIO = '1', CLI_LIMITE_DEBITO_CREDIARIO = "
        "1000 "
        "WHERE CADASTRO = 10");
    // 900 open and due 60 days after the day of the run, so the debt is not overdue whenever the
    // test runs and the limit is what decides.
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, EMISSAO, "
        "VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, 1, '1', 1, "
        "CURRENT_DATE, "
        "CURRENT_DATE + 60, 900, 900, 1)");
    empresa("TIPO_CONS_HISTORICO_CLIENTE = 'Consulta Somente o Limite de Débito do Cliente'");
    // 900 + 150 = 1050 passes the limit of 1000 and is refused; 900 + 100 = 1000 meets it exactly
    // and is taken, so the limit itself is still allowed.
    for (const auto& [valor, aceito] : {std::pair{150.0, false}, std::pair{100.0, true}}) {
        SCOPED_TRACE(valor);
        // Set in both rounds, though only the refused one asks. In the accepted round the empty
        // message list shows that no question came up.
        messages().answers = {false};
        const TrocaPagamento l = abre(
            valor,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                d.digita(QStringLiteral("edtparcelas"), QStringLiteral("1"));
                d.clica(QStringLiteral("btngerar"));
            },
            nullptr, nullptr);
        EXPECT_EQ(l.confirmado, aceito);
        const QStringList ml = kCredMensagens();
        if (aceito) {
            EXPECT_EQ(ml, QStringList{});
        } else {
            ASSERT_EQ(ml.size(), 1);
            EXPECT_TRUE(ml[0].contains(
                QStringLiteral("          - O Cliente Atingiu o Limite de Débito no Crediário")))
                << ml[0].toStdString();
        }
    }
}

// Checks what the dialog shows on opening: the customer's data and the credit still available,
// which is the limit less the open 900. Nothing is generated or recorded.
TEST_F(CondicaoCrediarioTest, BlocoDoClienteESaldoDisponivel) {
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
        "PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, NUMERO_DOCUMENTO) VALUES (1, 'NF', 'NF', 10, "
        "1, '1', 1, CURRENT_DATE, CURRENT_DATE + 60, 900, 900, 1)");
    // `mostra` is about the field and its label, `saldo` about the text, which is checked even
    // when hidden. 1000 - 900 leaves 100,00; 800 - 900 would be negative and shows as 0,00; a
    // limit of 0 counts as none and hides the pair; off-line hides it too, although the limit is
    // 1000.
    struct Caso {
        const char* nome;
        int limite;
        bool fora_do_ar;
        bool mostra;
        const char* saldo;
    } casos[] = {
        {"limit above the debt", 1000, false, true, "100,00"},
        {"limit below the debt", 800, false, true, "0,00"},
        {"no limit", 0, false, false, "0,00"},
        {"off-line", 1000, true, false, "0,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One statement serves both databases, so name and address agree whichever is read,
        // off-line included.
        const std::string sql =
            "UPDATE CAD_PESSOA SET CLI_LIMITE_DEBITO_CREDIARIO = " + std::to_string(c.limite) +
            ", ENDERECO = 'RUA DO CREDITO', NUMERO_ENDERECO = '7', BAIRRO = 'CENTRO' "
            "WHERE CADASTRO = 10";
        executa(sql);
        executaCaixa(sql);
        modo_off_line = c.fora_do_ar;
        abre(
            100,
            [&](Driver& d) {
                EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("10"));
                EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("CLIENTE DEZ"));
                // ENDERECO and NUMERO_ENDERECO are joined with a comma into one field.
                EXPECT_EQ(d.texto(QStringLiteral("edtendereco")),
                          QStringLiteral("RUA DO CREDITO, 7"));
                EXPECT_EQ(d.texto(QStringLiteral("edtbairro")), QStringLiteral("CENTRO"));
                EXPECT_EQ(d.visivel(QStringLiteral("edtsaldo_disponivel")), c.mostra);
                EXPECT_EQ(d.visivel(QStringLiteral("lblsaldo_disponivel")), c.mostra);
                EXPECT_EQ(d.texto(QStringLiteral("edtsaldo_disponivel")),
                          QString::fromLatin1(c.saldo));
                // No step has moved the focus yet, so this is where the dialog itself puts it on
                // opening.
                EXPECT_EQ(d.focado(), QStringLiteral("edtcondicao"));
            },
            nullptr, nullptr, false);
        // Taken back in each round, so that a case or test that follows does not start off-line.
        modo_off_line = false;
    }
}

// Two ways out of the condition field: F4 or the button to pick a registered condition, F3 to
// register one. TelaSubstituta takes the place of both windows and counts its openings; for the
// lookup it also answers with a given code.
TEST_F(CondicaoCrediarioTest, F4ConsultaEF3CadastraACondicao) {
    for (const auto& sql :
         {std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                      "(1, 20, 'TRES VEZES')"),
          std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                      "(1, 5, 'A VISTA')")}) {
        executa(sql);
        executaCaixa(sql);
    }
    usa_impressora_fiscal = QStringLiteral("Sim");
    struct Caso {
        int escolhida;
        const char* sincroniza;  // the till's USA_DADOS_SINCRONIZADOS_ECF
        const char* origem;      // where the lookup reads
        const char* codigo;
        const char* descricao;
        bool livres;  // first due date, count and percent enabled
        bool botao;   // the button beside the code rather than F4
    } casos[] = {
        {20, "2", "Servidor", "20", "TRES VEZES", false, false},
        {20, "1", "Frente Caixa", "20", "TRES VEZES", false, true},
        {999, "1", "Frente Caixa", "", "", true, false},
    };
    // The case with 999 picks a code that none of the inserted conditions has: code and
    // description end up empty and the free fields stay open, as if nothing had been chosen.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.escolhida) + " " + c.origem);
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '") +
                     c.sincroniza + "' WHERE CADASTRO = 1");
        carrega_dados_sessao_frente_caixa();
        // A marker that matches neither expected value, so the check below passes only if the
        // dialog set the source in this very round.
        origem_dados = QStringLiteral("?");
        // Built anew in each round, so the count of openings starts again, and before abre(), so
        // that it is in place when the key is pressed.
        TelaSubstituta consulta(QStringLiteral("frmcons_condicao_pagamento"), c.escolhida);
        abre(
            100,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                // F4 acts on the focused field and needs the focus there first; the button does
                // not. Both must end in the same lookup.
                if (c.botao) {
                    d.clica(QStringLiteral("sbcondicao"));
                } else {
                    d.foca(QStringLiteral("edtcondicao"));
                    d.tecla(Qt::Key_F4);
                }
                EXPECT_EQ(consulta.aberturas, 1);
                EXPECT_EQ(origem_dados, QString::fromLatin1(c.origem));
                EXPECT_EQ(d.texto(QStringLiteral("edtcondicao")), QString::fromLatin1(c.codigo));
                EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_condicao")),
                          QString::fromLatin1(c.descricao));
                // A chosen condition brings its own terms, so the three free fields close
                // together; without one they are open together.
                EXPECT_EQ(d.habilitado(QStringLiteral("edtvencimento")), c.livres);
                EXPECT_EQ(d.habilitado(QStringLiteral("edtparcelas")), c.livres);
                EXPECT_EQ(d.habilitado(QStringLiteral("edtjuros")), c.livres);
            },
            nullptr, nullptr, false);
    }
    // Drops whatever the lookup rounds left behind, for the checks below compare the whole list.
    kCredMensagens();

    // F3: the registration on-line, with the coupon's screen of the till in force afterwards
    // (as the server's catalogue numbers it); off-line, the message.
    TelaSubstituta cadastro(QStringLiteral("frmcad_condicao_pagamento"));
    // `cadastro` lives across both rounds and its count is not reset: 1 after the second round
    // means that the off-line one opened nothing.
    for (const bool fora : {false, true}) {
        SCOPED_TRACE(fora);
        // A marker for the current screen. Off-line it must come back untouched; on-line it must
        // have given way to telaCupomFiscal().
        tela_sistema_atual = 55;
        falha_conexao_servidor = fora;
        abre(
            100,
            [&](Driver& d) {
                d.foca(QStringLiteral("edtcondicao"));
                d.tecla(Qt::Key_F3);
            },
            nullptr, nullptr, false);
        falha_conexao_servidor = false;
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(tela_sistema_atual, fora ? 55 : telaCupomFiscal());
        EXPECT_EQ(kCredMensagens(),
                  fora ? QStringList{QStringLiteral("Atenção: Não Foi Possível Estabelecer Conexão "
                                                    "com o Servidor. Verifique...")}
                       : QStringList{});
    }
}

TEST_F(CondicaoCrediarioTest, EnterNaCondicaoLevaAoGerarOuAoVencimento) {
    for (const auto& sql :
         {std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                      "(1, 20, 'TRES VEZES')"),
          std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                      "(1, 5, 'A VISTA')")}) {
        executa(sql);
        executaCaixa(sql);
    }
    // 20 is accepted and needs no more typing, so the focus goes to the button. 5 is refused with
    // one message, and 0 stands for no condition and passes silently; both go on to the first free
    // field.
    struct Caso {
        const char* codigo;
        const char* foco;
        int mensagens;
    } casos[] = {{"20", "btngerar", 0}, {"5", "edtvencimento", 1}, {"0", "edtvencimento", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        abre(
            100,
            [&](Driver& d) {
                d.digita(QStringLiteral("edtcondicao"), QString::fromLatin1(c.codigo));
                d.tecla(Qt::Key_Return);
                EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
            },
            nullptr, nullptr, false);
        EXPECT_EQ(kCredMensagens().size(), c.mensagens);
    }
}

// Edits generated instalments in place. The first half follows one row through its editable
// columns and on to the record; the second covers entries that the grid does not take as typed.
TEST_F(CondicaoCrediarioTest, AGradeAceitaVencimentoDiasEValor) {
    // 100 in 3 from 28/02 gives 33,33, 33,33 and 33,34. The focus ends on the grid because
    // kCredDigitaGrade types into whatever has it.
    const auto gera = [](Driver& d) {
        d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
        d.digita(QStringLiteral("edtparcelas"), QStringLiteral("3"));
        d.clica(QStringLiteral("btngerar"));
        d.foca(QStringLiteral("grdparcelas"));
    };
    const auto celula = [](Driver& d) {
        auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
        return std::pair{g->currentRow(), g->currentColumn()};
    };
    // Entering the grid lands on "Vencto"; a due date sets the days, days set the due date,
    // a value typed replaces the instalment's.
    QStringList val;
    TrocaPagamento r = abre(
        100,
        [&](Driver& d) {
            gera(d);
            EXPECT_EQ(celula(d), (std::pair{0, 2}));
            kCredDigitaGrade(QStringLiteral("15/03/2026"));
            d.tecla(Qt::Key_Return);
            // Enter walks from Vencto to Dias to Valor, and from there to Vencto of the row below.
            EXPECT_EQ(celula(d), (std::pair{0, 3}));
            kCredDigitaGrade(QStringLiteral("10"));
            d.tecla(Qt::Key_Return);
            EXPECT_EQ(celula(d), (std::pair{0, 4}));
            kCredDigitaGrade(QStringLiteral("40.5"));
            d.tecla(Qt::Key_Return);
            EXPECT_EQ(celula(d), (std::pair{1, 2}));
            // The days were typed last, so they win over 15/03: 31/01 plus 10 days is 10/02. The
            // value typed with a point is shown with a comma and two decimals.
            EXPECT_EQ(kCredLinhas(d)[0], QStringLiteral("1|31/01/2026|10/02/2026|10|40,50"));
            // Ctrl+Delete removes nothing.
            d.tecla(Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(kCredLinhas(d).size(), 3);
            // 40,50 + 33,33 + 33,34 = 107,17: the other instalments are not adjusted to the typed
            // one. The 7,17 above the document's 100 comes back as the surcharge.
            EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbltotal_crediario"))->text(),
                      QStringLiteral("107,17"));
        },
        nullptr, &val);
    EXPECT_EQ(kCredMensagens(), QStringList{});
    EXPECT_TRUE(r.confirmado);
    EXPECT_DOUBLE_EQ(r.valor_total_documento, 107.17);
    EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, 7.17);
    ASSERT_EQ(r.cds_parcelas_crediario->recordCount(), 3);
    // Moves to the first row before reading, so the check does not depend on where the cursor was
    // left.
    r.cds_parcelas_crediario->first();
    EXPECT_EQ(r.cds_parcelas_crediario->fieldByName("VENCIMENTO").asDate(), QDate(2026, 2, 10));

    // Refused due dates and days, then a row that cannot be posted goes back as it was.
    struct Caso {
        const char* nome;
        int coluna;
        const char* texto;
        const char* mensagem;  // nullptr: none
        const char* linha;     // the row after the edit
    } casos[] = {
        {"before the issue", 2, "20/01/2026",
         "Data de Vencimento não pode ser menor que data de Emissão. Verifique",
         "1|31/01/2026|||33,33"},
        {"not a date", 2, "32/13/2026",
         "Data do Vencimento do Título não informado ou inválido. Verifique...\r32/13/2026",
         "1|31/01/2026|||33,33"},
        {"days not a number", 3, "x", nullptr, "1|31/01/2026|TODAY||33,33"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre(
            100,
            [&](Driver& d) {
                gera(d);
                d.controle<QTableWidget>(QStringLiteral("grdparcelas"))
                    ->setCurrentCell(0, c.coluna);
                kCredDigitaGrade(QString::fromUtf8(c.texto));
                d.tecla(Qt::Key_Return);
                QString esperada = QString::fromUtf8(c.linha);
                esperada.replace(QStringLiteral("TODAY"),
                                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_EQ(kCredLinhas(d)[0], esperada);
                // Reading the messages here also clears them, so the list taken after leaving the
                // row holds the posting's alone.
                EXPECT_EQ(kCredMensagens(), c.mensagem ? QStringList{QStringLiteral("Atenção: ") +
                                                                     QString::fromUtf8(c.mensagem)}
                                                       : QStringList{});
                // Leaving the row posts it: without a due date it goes back to what it was.
                d.controle<QTableWidget>(QStringLiteral("grdparcelas"))->setCurrentCell(1, 2);
                // Lets events still queued by the change of row run before messages and grid are
                // read.
                QCoreApplication::processEvents();
                const QStringList m = kCredMensagens();
                // Three bars in a row mean no due date, and so a row that cannot be posted. The
                // TODAY row has two, does get posted, and must stay quiet.
                if (QString::fromUtf8(c.linha).contains(QStringLiteral("|||"))) {
                    EXPECT_EQ(m, QStringList{QStringLiteral("Atenção: Data do Vencimento do "
                                                            "Título não Informado. Verifique...")});
                    // Due date and days both return to what btngerar wrote, not just the cell that
                    // was edited.
                    EXPECT_EQ(kCredLinhas(d)[0],
                              QStringLiteral("1|31/01/2026|28/02/2026|28|33,33"));
                } else {
                    EXPECT_EQ(m, QStringList{});
                }
            },
            nullptr, nullptr, false);
    }
}

TEST_F(CondicaoCrediarioTest, LinhaNovaNaGradeTomaORestante) {
    // With an empty grid the one row takes all 90. After two rows of 30,00 it takes 90 - 60 =
    // 30,00. Its due date repeats the first row's and is accepted, so dates need be neither unique
    // nor ascending.
    struct Caso {
        const char* nome;
        bool gera_antes;
        QStringList linhas;
    } casos[] = {
        {"empty grid", false, {"1|31/01/2026|28/02/2026|28|90,00"}},
        {"after two",
         true,
         {"1|31/01/2026|28/02/2026|28|30,00", "2|31/01/2026|28/03/2026|56|30,00",
          "3|31/01/2026|28/02/2026|28|30,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas;
        TrocaPagamento r = abre(
            90,
            [&](Driver& d) {
                if (c.gera_antes) {
                    // Two instalments of 45.00, typed down to 30.00 each.
                    d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                    d.digita(QStringLiteral("edtparcelas"), QStringLiteral("2"));
                    d.clica(QStringLiteral("btngerar"));
                    d.foca(QStringLiteral("grdparcelas"));
                    // 90 in 2 leaves nothing missing; only by lowering both values is there an
                    // amount for the new row to take.
                    for (int linha = 0; linha < 2; ++linha) {
                        d.controle<QTableWidget>(QStringLiteral("grdparcelas"))
                            ->setCurrentCell(linha, 4);
                        kCredDigitaGrade(QStringLiteral("30"));
                        d.tecla(Qt::Key_Return);
                    }
                    // Down on the last row starts a new one.
                    d.foca(QStringLiteral("grdparcelas"));
                    d.tecla(Qt::Key_Down);
                } else {
                    // Entering the empty grid is enough to start its first row, with no Down
                    // needed.
                    d.foca(QStringLiteral("grdparcelas"));
                }
                auto* g = d.controle<QTableWidget>(QStringLiteral("grdparcelas"));
                EXPECT_EQ(g->currentColumn(), 2);
                kCredDigitaGrade(QStringLiteral("28/02/2026"));
                // This Enter leaves Vencto and fills the days; the next one passes over them to
                // Valor.
                d.tecla(Qt::Key_Return);
                d.tecla(Qt::Key_Return);
                // "Valor" entered with nothing in it: the amount still missing.
                EXPECT_EQ(g->currentColumn(), 4);
                // Accepts the amount. With the total now covered, Enter leads on to recording
                // instead of another row.
                d.tecla(Qt::Key_Return);
                EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
                linhas = kCredLinhas(d);
            },
            nullptr, nullptr);
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(kCredMensagens(), QStringList{});
        EXPECT_TRUE(r.confirmado);
        EXPECT_DOUBLE_EQ(r.valor_total_documento, 90);
        EXPECT_EQ(r.quantidade_parcelas_crediario, c.linhas.size());
    }
}

// Counterpart of the test before: the total is already covered when a fourth row is begun.
TEST_F(CondicaoCrediarioTest, NadaFaltandoOValorVaiAoGravarEALinhaSemValorSai) {
    QStringList linhas;
    const TrocaPagamento r = abre(
        90,
        [&](Driver& d) {
            d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
            d.digita(QStringLiteral("edtparcelas"), QStringLiteral("3"));
            d.clica(QStringLiteral("btngerar"));
            d.foca(QStringLiteral("grdparcelas"));
            // Down starts a new row from the last one, so the cursor is put on index 2 first.
            d.controle<QTableWidget>(QStringLiteral("grdparcelas"))->setCurrentCell(2, 2);
            d.tecla(Qt::Key_Down);
            EXPECT_EQ(kCredLinhas(d).size(), 4);
            kCredDigitaGrade(QStringLiteral("28/05/2026"));
            d.tecla(Qt::Key_Return);
            // 3 x 30,00 already make 90, so there is no amount left to fill in. The row is dropped
            // with a message, and the focus goes to recording, which the message does not prevent.
            d.tecla(Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
            linhas = kCredLinhas(d);
        },
        nullptr, nullptr);
    EXPECT_EQ(kCredMensagens(),
              QStringList{QStringLiteral("Atenção: Valor do Título não Informado. Verifique...")});
    // The fourth row is gone, and the others keep their days counted from 31/01: 28, 56 and 87.
    EXPECT_EQ(linhas,
              (QStringList{"1|31/01/2026|28/02/2026|28|30,00", "2|31/01/2026|28/03/2026|56|30,00",
                           "3|31/01/2026|28/04/2026|87|30,00"}));
    EXPECT_TRUE(r.confirmado);
    EXPECT_EQ(r.quantidade_parcelas_crediario, 3);
}

TEST_F(CondicaoCrediarioTest, OAcrescimoDasParcelasOuOsJurosDoCupom) {
    for (const auto& sql :
         {std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES "
                      "(1, 20, 'TRINTA DIAS')"),
          std::string("INSERT INTO CAD_IT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO_PAGAMENTO, SEQ, "
                      "PRAZO, PERCENTUAL) VALUES (1, 20, 1, 30, 100)")}) {
        executa(sql);
    }
    // The coupon being paid, with interest of its own.
    executaCaixa("UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2' WHERE CADASTRO = 1");
    carrega_dados_sessao_frente_caixa();
    Tdm_frente_caixa& f = *dm_frente_caixa;
    f.MOV_CUPOM_FISCAL.param("EMPRESA") = 1;
    f.MOV_CUPOM_FISCAL.param("CAIXA") = QStringLiteral("007");
    f.MOV_CUPOM_FISCAL.param("ANO") = 0;
    f.MOV_CUPOM_FISCAL.param("NUMERO") = 0;
    f.cdscupom_fiscal.open();
    // A head appended without asking the printer for its counters.
    ignora_contadores_cupom = true;
    f.cdscupom_fiscal.append();
    // Lowered right after the append, as the flag is a global and would apply to later coupons
    // too.
    ignora_contadores_cupom = false;
    // 250 against the 100 that each case pays, so the label check tells the coupon's total from
    // the amount being settled.
    f.cdscupom_fiscal.fieldByName("TOTAL_CUPOM_FISCAL").setValue(250.0);
    f.cdscupom_fiscal.fieldByName("VALOR_JUROS").setValue(3.0);
    f.cdscupom_fiscal.post();
    // One source at a time, not a sum. Free and without interest, the coupon's own 3 comes back; 5
    // percent of 100 gives 5 and not 8; a registered condition gives 0 even though the coupon
    // carries interest.
    struct Caso {
        const char* nome;
        const char* condicao;
        const char* juros;
        double acrescimo;
    } casos[] = {
        {"free, no interest: the coupon's", "", "", 3},
        {"free with interest: the instalments'", "", "5", 5},
        {"a condition: none", "20", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TrocaPagamento r = abre(
            100,
            [&](Driver& d) {
                EXPECT_EQ(d.controle<QLabel>(QStringLiteral("lbltotal_cupom"))->text(),
                          QStringLiteral("250,00"));
                // An empty string stands for no condition. With one, the focus has to leave the
                // field before generating, so that the lookup is done.
                if (*c.condicao) {
                    d.digita(QStringLiteral("edtcondicao"), QString::fromLatin1(c.condicao));
                    d.foca(QStringLiteral("btngerar"));
                } else {
                    d.digita(QStringLiteral("edtvencimento"), QStringLiteral("28/02/2026"));
                    d.digita(QStringLiteral("edtparcelas"), QStringLiteral("2"));
                    d.digita(QStringLiteral("edtjuros"), QString::fromLatin1(c.juros));
                }
                d.clica(QStringLiteral("btngerar"));
            },
            nullptr, nullptr);
        EXPECT_TRUE(r.confirmado);
        EXPECT_DOUBLE_EQ(r.valor_acrescimo_crediario, c.acrescimo);
    }
    f.cdscupom_fiscal.cancel();
    // The dataset belongs to the data module and not to this test, so it is closed again at the
    // end.
    f.cdscupom_fiscal.close();
}

}  // namespace condicao_crediario
}  // namespace zx::test
