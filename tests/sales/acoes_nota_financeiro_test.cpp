// What follows a save by kind and status (due dates, generation or billing and printing),
// "Vencimento" handing the invoice to the receivable or payable window, "Cancelar" with its
// cheque rows in the one transaction, the paper invoice printed by the report library, and the
// DANFE preview written as PDF.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "forms/estado_consulta.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "platform/ui/abort.h"
#include "sales/acoes_nota_teste.h"
#include "sales/acoes_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "sales/repasse_titulos.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

namespace zx::test {
namespace acoes_financeiro {

// Names under which the tests register substitute windows. The actions open their windows by name,
// so registering one decides whether a step finds its window. Leaving a name unregistered is a
// case of its own here: the action must then say that the window is not available.
const QString kCondicaoReceber = QStringLiteral("frmmov_contas_receber_condicao_pagamento");
const QString kCondicaoPagar = QStringLiteral("frmmov_contas_pagar_condicao_pagamento");
const QString kChequesReceber = QStringLiteral("frmcons_situacao_cheque_contas_receber");

// The usual path of a test: grava_nota_teste stores an invoice, mostra brings it into the window,
// and executaAcao runs one action with scripted answers and returns the messages it showed. The
// outcome is then read from the stored row through coluna, from the log of window calls in
// chamadas and from the counters of the substitute windows. Some tests change the row between
// mostra and the action, so the order of those two steps is part of what they check.
class FinanceiroNotaTest : public AcoesNotaTest {
protected:
    void SetUp() override {
        ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
        AcoesNotaTest::SetUp();
        // '2' turns on the making of duplicates for nature 5102, which the sales that open the
        // receivable window rely on. Nature 5949 is not touched here, and the due-date test uses
        // it as the one that opens nothing.
        executa("UPDATE CAD_NATUREZA_OPERACAO SET GERA_DUPLICATA = '2' WHERE CADASTRO = '5102'");
    }
    // Stores a received cheque and the receivable payment row that ties it to the invoice. The
    // cheque number doubles as SEQ, so 811 and 812 can both sit under instalment 1 of invoice 81
    // as separate rows.
    void chequeDaNota(int numero, int cheque) {
        const std::string n = std::to_string(numero), c = std::to_string(cheque);
        executa(
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES "
            "(1, " +
            c + ", 1, 'Pendente', 1)");
        executa(
            "INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, "
            "PARCELA, SEQ, "
            "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'NF', 'NF', 1, " +
            n + ", '1', 1, " + c + ", " + c + ", 1)");
    }
    // The numbers of the received cheques still stored, as one string such as "811,812,821". The
    // ORDER BY makes the text comparable, and an empty table gives an empty string.
    QString cheques() {
        return linhas(QStringLiteral("SELECT NUMERO FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"))
            .join(QLatin1Char(','));
    }
};

TEST_F(FinanceiroNotaTest, EachKindAndStatusHasItsFollowUpAfterASave) {
    // One substitute serves the whole loop, so its counter has to be set back to zero for each
    // case.
    TelaSubstituta condicao(kCondicaoReceber);
    // One save and what must follow it. The expected values cover the steps in the order they run:
    // the payment condition, the question, the status it leads to and the printing. An empty list
    // of answers goes with a case that must ask nothing.
    struct Caso {
        const char* nome;
        const char* modelo;
        bool utiliza_nfe;
        ColunasNota cabecalho;
        bool falhou;  // the apply failed
        std::deque<bool> respostas;
        int condicao;           // times the payment condition opened
        const char* status;     // afterwards
        QStringList perguntas;  // the questions asked, in order
        bool imprime;           // "Imprimir" clicked
    };
    const QString gerar = QStringLiteral("Desejas Gerar o Arquivo XML da Nota Fiscal ?");
    const QString faturar = QStringLiteral("Desejas Faturar a Nota Fiscal de CLIENTE SP ?");
    const QString de_novo = QStringLiteral(
        "A Nota Fiscal já se Encontra com o Arquivo XML Gerado. Desejas Gerar o Arquivo XML "
        "Novamente ?");
    // clang-format off
    const std::vector<Caso> casos = {
        {"a pending NF-e: due dates, then its XML", "NFe", true, {}, false, {true}, 1, "NFE Gerada", {gerar}, false},
        {"a generated NF-e saved again: generated again", "NFe", true, {{"STATUS", "NFE Gerada"}}, false, {true}, 1,
         "NFE Gerada", {de_novo}, false},
        {"a paper invoice: due dates, billing, then printing", "NFe", false,
         {{"STATUS", "Pendente"}, {"REGIME_TRIBUTARIO", 1}, {"LEGISLACAO", 7}, {"VALOR_DEBITO_SUBST_TRIBUTARIA", 5.0},
          {"BASE_DEBITO_SUBST_TRIBUTARIA", 50.0}},
         false, {true}, 1, "Faturada", {faturar}, true},
        {"a paper invoice whose billing is declined stays pending and unprinted", "NFe", false, {{"STATUS", "Pendente"}},
         false, {false}, 1, "Pendente", {faturar}, false},
        {"a pending NFC-e of the NFC-e window", "NFCe", true,
         {{"STATUS", "NFCE Pendente"}, {"TIPO_NOTA", "NFC"}, {"CNPJ_CPF_CLIENTE", "123.456.789-09"}}, false, {true}, 1,
         "NFCE Gerada", {gerar}, false},
        {"an NFC-e status in the NF-e window has none", "NFe", true, {{"STATUS", "NFCE Pendente"}}, false, {}, 0,
         "NFCE Pendente", {}, false},
        {"an authorised NF-e has none", "NFe", true, {{"STATUS", "NFE Autorizada"}}, false, {}, 0, "NFE Autorizada", {},
         false},
        {"a failed apply: nothing, the window keeps its changes", "NFe", true, {}, true, {}, 0, "NFE Pendente", {}, false},
    };
    // clang-format on
    executa(
        "INSERT INTO CAD_LEGISLACAO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, TIPO_LANCAMENTO) "
        "VALUES (1, 7, 'ART. 7 "
        "DO RICMS', '1', 'Venda')");
    // The counter goes up before its first use, so the eight cases are stored as invoices 51 to
    // 58. The third one, the paper invoice with legislation 7, is therefore 53, the number whose
    // legal texts are read after the loop. Moving or inserting a case before it would point that
    // check at another invoice.
    int numero = 50;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        empresaNfe(c.utiliza_nfe);
        modelo_documento_fiscal = QString::fromLatin1(c.modelo);
        ColunasNota cabecalho{{"TIPO_NOTA", "NF"}, {"NOTA_FISCAL_ENTRADA", "1"}};
        // The columns of the case go after the common ones, so a case can name a column again: the
        // NFC-e one gives TIPO_NOTA as "NFC" behind the default "NF".
        cabecalho.insert(cabecalho.end(), c.cabecalho.begin(), c.cabecalho.end());
        grava_nota_teste(numero, cabecalho, {{}}, {});
        titulo(numero);
        // Just saved as a new invoice: the number the save gave is in numero_documento.
        mostra(numero, 1);
        // No apply runs in this test; the flag is set by hand after the invoice is shown, and
        // apos_gravacao has to look at it before opening the payment condition or asking anything.
        nf->erro_gravacao = c.falhou;
        condicao.aberturas = 0;
        const QStringList m = executaAcao(&AcoesNotaVenda::apos_gravacao, c.respostas);
        EXPECT_EQ(condicao.aberturas, c.condicao);
        QStringList perguntas;
        for (const QString& t : m) {
            // Generation also shows notices starting with "Atenção: ", such as the one for
            // success, so the questions are picked out by their prefix. "Confirmação: " has 13
            // characters, which is what mid(13) cuts off to leave the bare question.
            if (t.startsWith(QStringLiteral("Confirmação: "))) {
                perguntas << t.mid(13);
            }
        }
        EXPECT_EQ(perguntas, c.perguntas);
        EXPECT_EQ(coluna(numero, "STATUS"), QString::fromUtf8(c.status));
        // Printing depends on the billing having gone through, not on the kind of invoice alone:
        // the same paper invoice with the question declined must not reach "imprimir".
        EXPECT_EQ(chamadas.contains(QStringLiteral("imprimir")), c.imprime)
            << chamadas.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(chamadas.contains(QStringLiteral("abortou")));
    }
    // The billing wrote the legal texts in its order: legislation, Simples Nacional, substitution.
    EXPECT_EQ(coluna(53, "OBSERVACAO_LEGISLACAO"),
              QStringLiteral("ART. 7 DO RICMS; ;\r\nEMPRESA OPTANTE SIMPLES NACIONAL \r\nNAO GERA "
                             "DIREITO A CREDITO FISCAL DE "
                             "ISS E IPI ; ;\r\nBASE DE CALCULO DOS ITENS COM ST RS  50,00  VALOR "
                             "DO ICMS DA ST RS  5,00; ;"));
}

TEST_F(FinanceiroNotaTest, DueDatesHandTheInvoiceToTheReceivablesOrThePayables) {
    {
        // Both windows are registered at once, so an invoice sent to the wrong side shows up as a
        // count on the other one. They last until the end of this block, and the check on invoice
        // 71 further down needs them gone.
        TelaSubstituta receber(kCondicaoReceber);
        TelaSubstituta pagar(kCondicaoPagar);
        // The two pairs of numbers are the openings expected of each window and the party expected
        // to be selected. Under agreement 3 the selected client is 3 instead of the invoice's own
        // client 1; an entry invoice selects supplier 1 and leaves the client at 0.
        struct Caso {
            const char* nome;
            ColunasNota cabecalho;
            int receber, pagar;
            int cliente, fornecedor;
            const char* historico;
            const char* tipo;
        };
        const std::vector<Caso> casos = {
            {"a sale whose nature makes duplicates", {}, 1, 0, 1, 0, "NOTA FISCAL Nº 61", "NF"},
            {"a sale under an agreement is billed to the agreement",
             {{"CONVENIO", 3}},
             1,
             0,
             3,
             0,
             "NOTA FISCAL Nº 62",
             "NF"},
            {"a sale whose nature makes none opens nothing",
             {{"NATUREZA_OPERACAO_01", "5949"}},
             0,
             0,
             1,
             0,
             "NOTA FISCAL Nº 63",
             "NF"},
            {"an entry invoice goes to the payables whatever its nature",
             {{"NOTA_FISCAL_ENTRADA", "2"}, {"NATUREZA_OPERACAO_01", "5949"}},
             0,
             1,
             0,
             1,
             "NE 64",
             "NE"},
        };
        // The cases become invoices 61 to 64, and those numbers are written into the expected
        // history texts, so the order of the table matters.
        int numero = 60;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            ++numero;
            // The codes differ from one another (4, 2 and 5), so a value handed over in the wrong
            // variable fails its check below.
            ColunasNota cabecalho{{"TIPO_NOTA", "NF"},       {"PLANO_CONTAS", "1.01"},
                                  {"CENTRO_CUSTO", 4},       {"VENDEDOR", 2},
                                  {"INSTRUCAO_COBRANCA", 5}, {"TOTAL_NOTA", 123.45}};
            cabecalho.insert(cabecalho.end(), c.cabecalho.begin(), c.cabecalho.end());
            grava_nota_teste(numero, cabecalho, {{}}, {});
            mostra(numero);
            receber.aberturas = pagar.aberturas = 0;
            // The handover goes through globals that keep their value between cases. Without this
            // reset, client 1 of the first sale could pass for a selection made by a later case,
            // and the entry invoice expects client 0.
            cliente_selecionado = fornecedor_selecionado = 0;
            codigo_registro_atual = 77;  // left by a registration window
            EXPECT_EQ(executaAcao(&AcoesNotaVenda::btnvencimentoClick), QStringList());
            // The pagar count serves as a condition here: the way to the payables must clear the
            // left-over registration code, while the receivable way and the sale that opens
            // nothing must leave 77 as it was.
            EXPECT_EQ(codigo_registro_atual, c.pagar ? 0 : 77);
            EXPECT_EQ(receber.aberturas, c.receber);
            EXPECT_EQ(pagar.aberturas, c.pagar);
            EXPECT_EQ(cliente_selecionado, c.cliente);
            EXPECT_EQ(fornecedor_selecionado, c.fornecedor);
            // These values are expected of invoice 63 too, although its nature opens no window:
            // the title data is handed over whether or not a window follows.
            EXPECT_EQ(historico_titulo, QString::fromUtf8(c.historico));
            EXPECT_EQ(tipo_documento, QString::fromLatin1(c.tipo));
            EXPECT_EQ(numero_documento, numero);
            EXPECT_EQ(serie_documento, QStringLiteral("1"));
            // The date travels as text with the day first, not as a date value.
            EXPECT_EQ(data_emissao_documento, QStringLiteral("14/12/2026"));
            EXPECT_DOUBLE_EQ(valor_total_documento, 123.45);
            EXPECT_EQ(descricao_titulo, QStringLiteral("1.01"));
            EXPECT_EQ(centro_custo_selecionado, 4);
            EXPECT_EQ(vendedor_selecionado, 2);
            EXPECT_EQ(instrucao_cobranca_selecionada, 5);
        }

        // A cancelled invoice makes no titles; without the window in the build the step says so.
        grava_nota_teste(70, {{"STATUS", "Cancelada"}}, {{}}, {});
        // Both substitute windows are still registered at this point, so the refusal can come only
        // from the status and not from a window that is missing.
        mostra(70);
        EXPECT_EQ(executaAcao(&AcoesNotaVenda::btnvencimentoClick),
                  QStringList{QStringLiteral("Atenção: Nota Fiscal com Status \"Cancelada\". "
                                             "Impossível Gerar o Contas a Receber")});
        // The focus goes to the number field before the action aborts; the order in the log is
        // part of the check.
        EXPECT_EQ(chamadas,
                  (QStringList{QStringLiteral("foca edtnumero"), QStringLiteral("abortou")}));
    }
    // The block above has ended and its substitutes are no longer registered, so an invoice that
    // would open the receivable window now meets the missing one.
    grava_nota_teste(71, {}, {{}}, {});
    mostra(71);
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::btnvencimentoClick),
              QStringList{QStringLiteral("Atenção: A tela \"Condição de Pagamento\" não está "
                                         "disponível nesta versão do sistema.")});

    // An invoice another workstation deleted meanwhile: said so, and the window cleared.
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 71");
    // There is no mostra after the delete: the window still shows 71, and the action can notice
    // the loss only by looking the row up again.
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::btnvencimentoClick),
              QStringList{QStringLiteral(
                  "Atenção: Nota Fiscal de Venda não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("limpar")});
    // Invoice 70 is stored as "Cancelada" and shown before its row goes. The message about the
    // missing invoice, and not one about its status, shows that the lookup comes first; no answer
    // is scripted because no question may be reached.
    mostra(70);
    executa("DELETE FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = 70");
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::btncancelarClick),
              QStringList{QStringLiteral(
                  "Atenção: Nota Fiscal da Venda não Informado ou Inexistente. Verifique...")});
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("limpar")});
}

TEST_F(FinanceiroNotaTest, CancellingABilledInvoiceDeletesItsChequesInTheSameTransaction) {
    empresaNfe(false);
    // 81 gets two cheques, 82 gets one and 83 none. The cheque of 82 is there to show that
    // cancelling 81 takes the cheques of that invoice alone.
    for (int n : {81, 82, 83}) {
        grava_nota_teste(n, {{"TIPO_NOTA", "NF"}, {"STATUS", "Faturada"}}, {{}}, {});
    }
    chequeDaNota(81, 811);
    chequeDaNota(81, 812);
    chequeDaNota(82, 821);
    const QString pergunta = QStringLiteral(
        "Cancelando a Nota Fiscal do Cliente CLIENTE SP\ro sistema irá Estornar o Estoque dos "
        "Produtos e as Parcelas do Contas a Receber\rDesejas Realmente Cancelar a Referida "
        "Nota Fiscal ?");

    // Until the cheque window is in the build, a cancellation waiting for its answer stops.
    mostra(81);
    // The question comes first and is answered with yes; the missing window is noticed after that.
    // The cancellation needs the answer of that window, so it must stop and leave the status as it
    // was.
    EXPECT_EQ(
        executaAcao(&AcoesNotaVenda::btncancelarClick, {true}),
        (QStringList{
            QStringLiteral("Confirmação: ") + pergunta,
            QStringLiteral(
                "Atenção: A tela \"Consulta da Situação dos Cheques no Contas a Receber\" não está "
                "disponível nesta versão do sistema. A operação não foi realizada.")}));
    EXPECT_EQ(coluna(81, "STATUS"), QStringLiteral("Faturada"));

    {
        // The user gives up in the cheque window.
        TelaConfirmacao desiste(kChequesReceber, false);
        mostra(81);
        executaAcao(&AcoesNotaVenda::btncancelarClick, {true});
        // One opening shows that the attempt got as far as the cheque window, so the unchanged
        // status and cheques come from the answer given there and not from an earlier refusal.
        EXPECT_EQ(desiste.aberturas, 1);
        EXPECT_EQ(coluna(81, "STATUS"), QStringLiteral("Faturada"));
        EXPECT_EQ(cheques(), QStringLiteral("811,812,821"));
    }
    // Stays registered for the rest of the test and answers yes. Its counter runs on over the
    // attempts, which is why two openings are expected after the failed cancellation and the one
    // that succeeds.
    TelaConfirmacao confirma(kChequesReceber, true);

    // A cheque held by another workstation fails the apply: the status stays with it.
    {
        {
            // The row is held for as long as this object lives. The inner braces let it go before
            // the checks read the tables and before the cancellation is tried again.
            OutraEstacao outra("UPDATE MOV_CHEQUE_RECEBIDO SET VALOR = 2 WHERE NUMERO = 812");
            mostra(81);
            executaAcao(&AcoesNotaVenda::btncancelarClick, {true});
        }
        EXPECT_TRUE(nf->erro_gravacao);
        EXPECT_EQ(coluna(81, "STATUS"), QStringLiteral("Faturada"));
        // Just 812 was held, yet 811 is still there as well: the delete of the free cheque was
        // undone together with the status. With separate transactions 811 would be missing here.
        EXPECT_EQ(cheques(), QStringLiteral("811,812,821"));
        // A failed apply must not clear the window, so the user still has the invoice in front of
        // them.
        EXPECT_FALSE(chamadas.contains(QStringLiteral("limpar")));
    }

    mostra(81);
    executaAcao(&AcoesNotaVenda::btncancelarClick, {true});
    EXPECT_EQ(confirma.aberturas, 2);
    EXPECT_EQ(coluna(81, "STATUS"), QStringLiteral("Cancelada"));
    EXPECT_EQ(cheques(), QStringLiteral("821"));
    // A successful cancellation locks, releases and then clears the window, in that order.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("bloqueia"), QStringLiteral("libera"),
                                     QStringLiteral("limpar")}));
    // Tells the cheque window which side it deals with; the entry invoice further down gives
    // "Compra/Despesa" instead.
    EXPECT_EQ(tipo_movimento_cheque, QStringLiteral("Venda/Receita"));

    // Other statuses are refused; an authorised NFS-e becomes a cancelled NFS-e.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFSE Autorizada' WHERE NUMERO = 83");
    mostra(82);
    // Changed after mostra, so the window was filled while 82 was still "Faturada". The refusal
    // names "Pendente", which shows that the stored status is read again and not taken from the
    // window.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'Pendente' WHERE NUMERO = 82");
    // The list holds the refusal alone: the status is judged before the question, and the scripted
    // yes is left unused.
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::btncancelarClick, {true}),
              QStringList{QStringLiteral("Atenção: Nota Fiscal com Status \"Pendente\". Impossível "
                                         "Cancelar a referida Nota Fiscal.")});
    EXPECT_EQ(cheques(), QStringLiteral("821"));
    mostra(83);
    executaAcao(&AcoesNotaVenda::btncancelarClick, {true});
    EXPECT_EQ(coluna(83, "STATUS"), QStringLiteral("NFSE Cancelada"));

    // An entry invoice asks about the supplier and takes the cheques it issued.
    grava_nota_teste(
        84, {{"TIPO_NOTA", "NF"}, {"STATUS", "Faturada"}, {"NOTA_FISCAL_ENTRADA", "2"}}, {{}}, {});
    executa(
        "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, STATUS, VALOR) VALUES (1, 841, "
        "'Pendente', 1)");
    // Ties issued cheque 841 to invoice 84 on the payable side, as chequeDaNota does for received
    // cheques, again with the cheque number as SEQ.
    executa(
        "INSERT INTO MOV_IT_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, "
        "SEQ, "
        "CHEQUE_EMITIDO, VALOR_PAGO) VALUES (1, 'NE', 1, 84, '1', 1, 841, 841, 1)");
    TelaConfirmacao pagar(QStringLiteral("frmcons_situacao_cheque_contas_pagar"), true);
    mostra(84);
    // The entry invoice has its own wording, with the supplier and the Contas a Pagar. The single
    // message also shows that the payable cheque window was found.
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::btncancelarClick, {true}),
              QStringList{QStringLiteral(
                  "Confirmação: Cancelando a Nota Fiscal do fornecedor CLIENTE SP\ro sistema irá "
                  "estornar o estoque dos produtos e as parcelas do Contas a Pagar\rDeseja "
                  "realmente cancelar a referida Nota Fiscal?")});
    EXPECT_EQ(pagar.aberturas, 1);
    EXPECT_EQ(tipo_movimento_cheque, QStringLiteral("Compra/Despesa"));
    EXPECT_EQ(fornecedor_selecionado, 1);
    EXPECT_EQ(coluna(84, "STATUS"), QStringLiteral("Cancelada"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CHEQUE_EMITIDO")),
              QStringList{QStringLiteral("0")});
    // The received cheque of invoice 82 must outlast a cancellation on the payable side.
    EXPECT_EQ(cheques(), QStringLiteral("821"));
}

// A title of the invoice that a renegotiation took is that renegotiation's now: the cancellation,
// whose triggers would delete it, stops before the cheque gate, and the titles stay.
TEST_F(FinanceiroNotaTest, CancellingAnInvoiceWhoseTitleWasRenegotiatedIsRefused) {
    empresaNfe(false);
    grava_nota_teste(86, {{"TIPO_NOTA", "NF"}, {"STATUS", "Faturada"}}, {{}}, {});
    // Instalment 1 went to renegotiation 4 and has no balance left; instalment 2 is untouched and
    // still owes 50. One renegotiated title is enough to refuse the whole cancellation.
    for (const char* parcela : {"1", "2"}) {
        executa(std::string("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
                            "NUMERO_DOCUMENTO, VALOR, SALDO, NUMERO_RENEGOCIACAO_TITULO) VALUES (1, 'NF', 'NF', 1, 86, '1', ") +
                parcela + ", 86, 50, " + (parcela[0] == '1' ? "0, 4)" : "50, NULL)"));
    }
    // Registered with a yes so that the zero openings below mean something: without it, the
    // missing window would stop the cancellation too and hide whether the renegotiation was
    // checked.
    TelaConfirmacao confirma(kChequesReceber, true);
    mostra(86);
    const QStringList m = executaAcao(&AcoesNotaVenda::btncancelarClick, {true});
    // Index 0 is the confirmation, so the refusal comes after the user has said yes. value() gives
    // an empty string for an index that does not exist, so a shorter list fails the comparison and
    // does not crash.
    EXPECT_EQ(m.value(1), QStringLiteral("Atenção: A Nota Fiscal possui Títulos Vinculados na Renegociação do Título. "
                                         "Impossível Cancelar a Nota Fiscal. Verifique..."));
    EXPECT_EQ(confirma.aberturas, 0);
    EXPECT_EQ(coluna(86, "STATUS"), QStringLiteral("Faturada"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT PARCELA, SALDO FROM MOV_CONTAS_RECEBER WHERE NUMERO = 86 ORDER BY PARCELA")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|50")}));
}

TEST_F(FinanceiroNotaTest, ABilledInvoicePrintsThroughTheReportLibraryAndTheDANFEPreviewIsAPdf) {
    preparaBiblioteca();
    empresaNfe(false);
    // Two pieces at 50.00 give a line of 100.00, printed with decimal commas: the quantity as
    // "2,000" with three places, the amounts as "50,00" and "100,00".
    grava_nota_teste(
        90, {{"TIPO_NOTA", "NF"}, {"STATUS", "Faturada"}, {"NOTA_FISCAL_IMPRESSA", "1"}},
        {{{"DESCRICAO_PRODUTO", "CAMISETA POLO AZUL"}, {"QUANTIDADE", 2.0}, {"VALOR", 50.0}}}, {});
    mostra(90);
    const QString pdf = pasta.filePath(QStringLiteral("nota.pdf"));
    // The preview is driven while it is open: the callback receives the window, saves it as PDF
    // and thereby gives the test a text to search. The returned names prove that one window opened
    // and which one.
    const QStringList abertas = comJanelas(
        [&] { acoes->imprime_nota_faturada(); },
        {[&](Driver& d) { static_cast<report::PreviewWindow*>(d.janela())->savePdf(pdf); }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmvisualizacao_relatorio")});
    const QString texto = report::testing::pdfText(pdf);
    for (const char* e :
         {"NOTA FISCAL", "Nº 90", "CLIENTE SP", "CAMISETA POLO AZUL", "2,000", "50,00", "100,00"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    }
    EXPECT_EQ(documento_referencia, QStringLiteral("NF"));
    EXPECT_EQ(numero_documento, 90);

    // Once generated, the DANFE is written as PDF beside the XML and opened; a preview does not
    // mark the invoice printed.
    empresaNfe(true);
    // Puts the paper invoice back to a pending NF-e, since generation would not ask its question
    // for a billed one.
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Pendente' WHERE NUMERO = 90");
    mostra(90);
    executaAcao(&AcoesNotaVenda::gera_arquivo_xml_nota_fiscal, {true});
    // Shown again so that the preview starts from the row as the generation stored it.
    mostra(90);
    const QString ident = coluna(90, "IDENTIFICACAO_ARQUIVO_XML_NFE");
    QString aberto;
    // Replaces the opening of files on the desktop: the path is kept for the checks and true
    // reports success, so no viewer starts during the test.
    abridor_arquivo_desktop = [&](const QString& arquivo) {
        aberto = arquivo;
        return true;
    };
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::visualiza_danfe), QStringList());
    ASSERT_TRUE(QFileInfo(aberto).isFile()) << aberto.toStdString();
    // The DANFE may print the key in groups, so the spaces are removed before looking for the 44
    // characters that begin the XML file name.
    EXPECT_TRUE(report::testing::pdfText(aberto).remove(QLatin1Char(' ')).contains(ident.left(44)));
    EXPECT_EQ(coluna(90, "NOTA_FISCAL_IMPRESSA"), QStringLiteral("1"));

    // An invoice without its XML file says so and opens nothing.
    aberto.clear();
    // Removes just the file; the row and its identification stay. The preview must therefore look
    // for the file itself and not trust the row.
    QFile::remove(caminho_xml_nota(diretorio_servidor, 1, ident, true));
    EXPECT_TRUE(
        executaAcao(&AcoesNotaVenda::visualiza_danfe)
            .value(0)
            .startsWith(QStringLiteral("Atenção: Arquivo XML da Nota Fiscal não Encontrado: ")));
    EXPECT_TRUE(aberto.isEmpty());
}

}  // namespace acoes_financeiro
}  // namespace zx::test

namespace zx::test {
namespace acoes_financeiro {

TEST_F(FinanceiroNotaTest, AReturnAsksAboutEachSalesOrderBehindTheInvoicesItReturns) {
    // Makes 5949 a return nature. The action goes by this flag, which is why the sale at the end
    // of the test asks nothing.
    executa("UPDATE CAD_NATUREZA_OPERACAO SET DEVOLUCAO = '2' WHERE CADASTRO = '5949'");
    const char* const k1 = "35261211222333000181550010000001001000001005";
    const char* const k2 = "35261211222333000181550010000001011000001010";
    // The order lines the returned invoices billed.
    for (const char* pedido : {"77", "78", "99"}) {
        executa(std::string("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, STATUS, EMISSAO, EMISSAO_CRIPTOGRAFADO) "
                            "VALUES (1, ") + pedido + ", 'Faturado', '2026-12-01', 'X')");
    }
    for (const char* linha : {"77, 1", "77, 2", "78, 1", "99, 1"}) {
        executa(std::string("INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                            "QUANTIDADE_FATURADA, VALOR, TOTAL, STATUS, DATA_INCLUSAO) VALUES (1, ") +
                linha + ", 1, 1, 1, 100, 100, 'Faturado', '2026-12-01')");
    }
    // The lines name order 78 before 77, while the questions are expected as 77, 78: the order of
    // asking does not follow the invoice lines.
    grava_nota_teste(100, {{"IDENTIFICACAO_ARQUIVO_XML_NFE", QString::fromLatin1(k1) + "-nfe.xml"}},
                     {{{"NUMERO_PEDIDO_IMPORTADO", 78}, {"SEQ_PEDIDO_IMPORTADO", 1}},
                      {{"NUMERO_PEDIDO_IMPORTADO", 77}, {"SEQ_PEDIDO_IMPORTADO", 1}}},
                     {});
    // Bills the second line of order 77, so that order stands behind both returned invoices and
    // must still be asked about once.
    grava_nota_teste(101, {{"IDENTIFICACAO_ARQUIVO_XML_NFE", QString::fromLatin1(k2) + "-nfe.xml"}},
                     {{{"NUMERO_PEDIDO_IMPORTADO", 77}, {"SEQ_PEDIDO_IMPORTADO", 2}}}, {});
    // Invoice 102 bills order 99, but the return does not refer to its key; 99 must not turn up
    // among the questions.
    grava_nota_teste(
        102,
        {{"IDENTIFICACAO_ARQUIVO_XML_NFE", "35261211222333000181550010000001021000001026-nfe.xml"}},
        {{{"NUMERO_PEDIDO_IMPORTADO", 99}, {"SEQ_PEDIDO_IMPORTADO", 1}}}, {});
    // The return, its first key pasted in groups of four.
    grava_nota_teste(
        103, {{"NATUREZA_OPERACAO_01", "5949"}, {"FINALIDADE_EMISSAO_NFE", "Devolução"}}, {{}},
        {{{"SEQ", 1},
          {"IDENTIFICACAO_ARQUIVO_XML", "3526 1211 2223 3300 0181 5500 1000 0001 0010 0000 1005"}},
         {{"SEQ", 2}, {"IDENTIFICACAO_ARQUIVO_XML", QString::fromLatin1(k2)}}});
    mostra(103);
    // The option window is not registered yet. Two orders are waiting, but the notice is expected
    // once, and the step is skipped without an abort.
    EXPECT_EQ(
        executaAcao(&AcoesNotaVenda::trata_devolucao_pedidos_venda),
        QStringList{QStringLiteral(
            "Atenção: A tela \"Pedido de Venda\" ainda não está disponível nesta versão do sistema. Esta etapa "
            "foi deixada de lado.")});

    QStringList perguntados;
    registerScreen(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"), [&](QWidget* pai) {
        auto d = std::make_unique<QDialog>(pai);
        QDialog* p = d.get();
        // The timer fires once the dialog's event loop runs; it notes the order being asked about,
        // leaves the reply and closes the dialog, which would otherwise wait for a user. With p as
        // context the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, p, [&perguntados, p] {
            perguntados << numero_pedido_venda_opcao;
            texto_retorno = QStringLiteral("Não Alterar");
            p->reject();
        });
        return d;
    });
    EXPECT_EQ(executaAcao(&AcoesNotaVenda::trata_devolucao_pedidos_venda), QStringList());
    EXPECT_EQ(perguntados, (QStringList{QStringLiteral("77"), QStringLiteral("78")}));

    // A sale asks nothing.
    perguntados.clear();
    // Invoice 100 carries orders 77 and 78 on its own lines, so the silence comes from its nature
    // and not from a lack of orders.
    mostra(100);
    executaAcao(&AcoesNotaVenda::trata_devolucao_pedidos_venda);
    EXPECT_EQ(perguntados, QStringList());
    // The registered function refers to perguntados, a local of this test, so it must be gone
    // before the test returns.
    unregisterScreen(QStringLiteral("frmmov_nota_fiscal_venda_opcao_pedido"));
}

}  // namespace acoes_financeiro
}  // namespace zx::test
