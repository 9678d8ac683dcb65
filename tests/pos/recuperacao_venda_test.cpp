// A sale interrupted at each step a power cut can hit, settled when the till starts again: the
// printer simulator's journal, the TEF responder's ledger and the till database read back. The
// state a cut leaves is made in process: the sale stopped at the step by a failure the printer
// or the till scripts, or driven through the sale's own routines up to the step.
#include "pos/recuperacao_venda.h"
#include "app/inicializacao.h"
#include "app/pasta_servidor.h"
#include "app/pos/estado_cupom.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "app/umenu.h"
#include "common/log_erro.h"
#include "common/origem_dados.h"
#include "platform/ui/abort.h"
#include "platform/ui/janela.h"
#include "platform/ui/message_driver.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/responder_tef_teste.h"
#include "pos/simulador_ecf_teste.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/tef_teste.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/consultas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace zx::test {
namespace recuperacao_venda_teste {

// Printer commands by the names the simulator's journal records. chamadas counts exact matches, so
// a misspelt name would count zero and quietly satisfy the checks that expect none.
const QString kRvCancelaCupom = QStringLiteral("Bematech_FI_CancelaCupomMFD");
const QString kRvCancelaItem = QStringLiteral("Bematech_FI_CancelaItemAnterior");
const QString kRvRelatorio = QStringLiteral("Bematech_FI_RelatorioGerencial");
const QString kRvVinculado = QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD");

// Where a cut stops the sale.
enum class CorteVenda {
    // interrompe has a branch for each value and the first test a row for each, so a new value
    // needs both.
    PrimeiroItemImpresso,  // (a) item 1 printed, not saved
    SextoItemImpresso,     // (b) item 6 of 10 printed, five saved
    EntreItens,            // (b') item 6 saved, item 7 not asked
    CancelamentoTomado,    // the printer took the coupon's cancellation, the till not yet
    TefAprovado,           // (c) TEF approved, before the printer's totalling
    CupomFechado,          // (d) closed on the printer, before the "Faturado" save
    Faturado,              // (e) saved, before the TEF voucher
    ComprovanteImpresso,   // (f) voucher printed, before the confirmation
    ComprovanteAMeio,      // the voucher half printed, left open on the printer
    DesfazendoTef,         // the voucher failed: the card was being undone, the coupon recorded
};

// Fixture of a whole till: simulated printer, card responder and till database. The tests share
// one rhythm: interrompe or a similar sequence leaves a sale at some step and drops the generator,
// criaGerador builds a new one, whose construction settles what was left, and then the journal,
// the ledger and the tables are read.
class RecuperacaoVendaTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        ASSERT_TRUE(pastas_.isValid());
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        // The rates go into the simulator before le_tabela_aliquotas_impressora_fiscal, which
        // reads them back from the printer into the program's own table.
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        ecf::registra_frente_caixa();
        ecf::le_tabela_aliquotas_impressora_fiscal();
        registra_telas_forma_pagamento();
        for (const char* p : {"trabalho", "req", "resp"}) {
            QDir().mkpath(pasta(p));
        }
        diretorio_trabalho_tef = pasta("trabalho");
        auto relogio = std::make_unique<RelogioTefTeste>();
        // The raw pointer is taken before ownership moves to the TEF layer. define_relogio_tef
        // returns the clock it replaces, which is kept to be put back in TearDown.
        relogio_ = relogio.get();
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        transacao_tef = TransacaoTef{};
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
                 "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                 "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 1, 'DINHEIRO', '1')",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 4, 'CARTAO CREDITO', '1')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
                 "'CARTAO CREDITO')",
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'CAIXA SETE')",
                 "UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
                 "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
                 "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
                 "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6",
             }) {
            // The till's rows are written before carrega_dados_sessao_frente_caixa is called
            // further down, since the session works from what it loaded at that moment.
            executaCaixa(s);
        }
        // The product is registered on the server as well as on the till.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')");
        {
            // The folders go in as parameters because they are temporary paths known only at run
            // time.
            db::Statement st(dm_frente_caixa->Firebird,
                             "UPDATE OR INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, "
                             "UTILIZA_TEF, UTILIZA_TEF_CIELO, DIRETORIO_REQUISICAO_TEF, "
                             "DIRETORIO_RESPOSTA_TEF) VALUES (1, 7, 5, '2', 2, :REQ, :RESP) "
                             "MATCHING (EMPRESA, CADASTRO)");
            st.param("REQ") = pasta("req");
            st.param("RESP") = pasta("resp");
            st.execute();
        }
        defineTipoTef(QStringLiteral("TEF Discado"));
        carrega_dados_sessao_frente_caixa();
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        // When the program waits for the card manager, the clock calls this hook, and the wait
        // becomes the responder's turn instead of a sleep. The hook uses responder_, which
        // therefore has to exist before the program's first wait.
        relogio_->ao_esperar = [this](int, const QString&) {
            ASSERT_TRUE(responder_->aguarda_vez());
        };
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_;
        QDir().mkpath(pasta_ + QStringLiteral("/picture/ecf"));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        // Plain grey pictures under diretorio_programa, which now points to the test's own folder.
        for (const char* f :
             {"fnd_forma_pagto.JPG", "fnd_cliente.JPG", "fnd_crediario.JPG",
              "fnd_pagto_crediario.JPG", "fnd_desconto.JPG", "fnd_acrescimo.JPG",
              "fnd_convenio.JPG", "fnd_pagto_cheque.JPG", "fnd_pagto_cheque_tef.JPG",
              "fnd_resgate_pontuacao.JPG", "fnd_pagto_dinheiro.JPG", "fnd_pagto_cartao.JPG",
              "fnd_selecao_cartao.JPG", "fnd_selecao_cartao_convcard.JPG",
              "fnd_selecao_cartao_cappta.JPG"}) {
            figura.save(pasta_ + QStringLiteral("/picture/ecf/") + QLatin1String(f), "JPG");
        }
        documentoNota();
        // Cleared last, so that the commands of this preparation are not counted in any test.
        limpaDiario();
    }
    void TearDown() override {
        // The generator goes first, while the responder and the test clock are still in place. The
        // responder follows, and from then on the clock's hook must not run.
        gerador_.reset();
        responder_.reset();
        // The clock handed back by this call is the test's own and is destroyed at once, so
        // relogio_ is not to be used after this point.
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        diretorio_programa = diretorio_anterior_;
        transacao_tef = TransacaoTef{};
        // The sale keeps its document, its numbers and its totals in program globals. Left as they
        // are, they would make the next test start in the middle of a sale.
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        documento_referencia.clear();
        tipo_documento_cupom.clear();
        ignora_contadores_cupom = false;
        totais_acumulados_cupom.fill(0);
        ecf::mostra_forma_pagamento = false;
        ecf::silencia_erro_impressora = false;
        origem_dados = QStringLiteral("Servidor");
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }

    QString pasta(const char* nome) const { return pastas_.filePath(QString::fromLatin1(nome)); }
    QString local(const QString& arquivo) const {
        return QDir(pasta("trabalho")).filePath(arquivo);
    }

    // Invoice 10 of series 1, the document every case sells.
    static void documentoNota() {
        // The document is set again before each new generator, so that the one after a cut belongs
        // to the same invoice as the one before it. An open coupon is offered for continuation to
        // its own invoice.
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
    }
    // The generator created for the invoice; it settles a sale left in flight first.
    void criaGerador() {
        documentoNota();
        // The new generator is built before the assignment releases the old one, so tests that
        // simulate a restart reset gerador_ first. Otherwise two would be alive while the recovery
        // runs.
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        // A fatal assertion in a helper only leaves the helper. The calling test goes on, and its
        // own checks then fail as well.
        ASSERT_FALSE(cupom_interrompido);
    }
    void vende(int seq) {
        // Each item adds 10.00 to the coupon, so three of them make the 30.00 that the payment
        // steps use, written there as 30, 3000 cents or 30,00.
        gerador_->adiciona_item_cupom(1, QStringLiteral("789"), QStringLiteral("ITEM %1").arg(seq),
                                      QStringLiteral("REF"), QStringLiteral("UN"),
                                      QStringLiteral("000"), QStringLiteral("1"),
                                      QStringLiteral("Produto"), QStringLiteral("A"),
                                      QStringLiteral("T"), 10, 1, 0, 18, 1, 1);
        gerador_->vende_item_cupom();
    }
    // A new coupon of the invoice with `n` items printed and saved.
    void vendeItens(int n) {
        criaGerador();
        // The printer's number is kept here because a later check compares it with the in-flight
        // row and with the coupon after recovery, when the globals may have moved on.
        coo_ = numero_cupom_impressora;
        for (int i = 1; i <= n; ++i) {
            vende(i);
        }
    }
    // Item `seq` printed; the till refuses it (another row holds its key) and the printer does
    // not take it back: the item stays printed and unsaved, as a cut right after the printer's
    // answer leaves it.
    void imprimeSemGravar(int seq) {
        // The intruding row has the company, till, year, coupon and sequence of the item about to
        // be sold, so the till's insert fails after the printer has already printed the item.
        executaCaixa(QStringLiteral("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                                    "SEQ, PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, "
                                    "STATUS, TIPO_INDICADOR_CALCULO, "
                                    "TIPO_MERCADORIA_MANUFATURADA, TOTALIZADOR_PARCIAL) VALUES (1, "
                                    "'007', %1, %2, %3, 1, 'INTRUSO', 1, 1, 1, 'Faturado', 'A', "
                                    "'T', 'F1')")
                         .arg(ano_atual)
                         .arg(numero_cupom_frente_caixa)
                         .arg(seq)
                         .toStdString());
        // The till's first reaction is to take the item back on the printer. This scripted
        // failure, a command without an answer, makes that impossible too.
        simulador().falha(QJsonObject{{QStringLiteral("funcao"), kRvCancelaItem},
                                      {QStringLiteral("retorno"), 0},
                                      {QStringLiteral("sem_resposta"), true}});
        // The answer no to the question raised by the failure ends the sale in an Abort instead of
        // another attempt.
        messages().answers = {false};
        EXPECT_THROW(vende(seq), Abort);
        // The intruder must be gone before the recovery runs, or it would be counted among the
        // coupon's saved items: the cut at item 6 has to show five, not six.
        executaCaixa("DELETE FROM MOV_IT_CUPOM_FISCAL WHERE DESCRICAO_PRODUTO = 'INTRUSO'");
        messages().answers.clear();
    }
    // The card approved by the manager for the coupon still open on the printer, as finishing
    // asks it: the step written first, the request carrying the coupon's COO.
    void aprovaTef(int centavos) {
        // The manager's answer is scripted before the request, because the program waits for it
        // inside the call that sends it. linhas is the voucher text, valor the amount in cents.
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "CARTAO APROVADO"}},
                                           {"valor", QString::number(centavos)}});
        grava_etapa_venda(dm_frente_caixa->cdscupom_fiscal, etapa_venda::kTef);
        transacao_tef.hora_requisicao_tef = relogio_tef().agora();
        // The request carries the coupon's COO. That number is what later ties the card to a
        // coupon and so decides between confirming and undoing it.
        transacao_tef.documento_tef = QString::number(coo_);
        transacao_tef.valor_tef = formata_valor_tef(centavos);
        transacao_tef.comprovante_tef_disponivel = false;
        // Both calls have to succeed for the cut to mean anything: the request is taken, and the
        // answer read back is 1, an approval. The card is then approved but neither confirmed nor
        // undone.
        ASSERT_TRUE(envia_requisicao_cartao_tef());
        ASSERT_EQ(le_resposta_tef(), 1);
    }
    // Totalling, the card and the closing on the printer, each step written first.
    void fechaNaImpressora(double total) {
        // Each step is written ahead of its printer command. After a cut the recorded step
        // therefore names a command that may or may not have been carried out, never one that was
        // carried out unrecorded.
        grava_etapa_venda(etapa_venda::kTotalizacao);
        ecf::inicia_fechamento_cupom_fiscal(0, 0);
        grava_etapa_venda(etapa_venda::pagamento(QStringLiteral("CARTAO")));
        ecf::efetua_forma_pagamento_impressora(QStringLiteral("CARTAO"), 1, total);
        grava_etapa_venda(etapa_venda::kFechamento);
        ecf::termina_fechamento_cupom_fiscal(
            QStringLiteral("23"), QStringLiteral("VICTOR VENDEDOR"), QStringLiteral("1"),
            QStringLiteral("VENDA A CONSUMIDOR"), {}, {}, {}, {}, {}, {}, {}, 0, 0, 0, 0, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0);
        // The printer has closed the coupon by now, while the till's row still says it is open.
        // Stopping here is cut (d).
        ASSERT_FALSE(erro_impressora_fiscal);
    }
    // The head "Faturado" with its card row, saved in one transaction as finishing saves it.
    void gravaFaturado(double total, int condicao = 4) {
        Tdm_frente_caixa& f = *dm_frente_caixa;
        db::ClientDataSet& c = f.cdscupom_fiscal;
        c.edit();
        c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
        c.fieldByName("CUPOM_FISCAL_TOTALIZADO").setAsString(QStringLiteral("2"));
        c.fieldByName("TOTAL_CUPOM_FISCAL").setValue(total);
        c.fieldByName("CLIENTE").setValue(1);
        c.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("VENDA A CONSUMIDOR"));
        c.post();
        db::ClientDataSet& p = f.cdscupom_fiscal_condicao_pagto;
        // The payment dataset is closed, given this coupon's key and opened again, so that the row
        // is appended to this coupon and not to whichever one was loaded before.
        p.close();
        f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("EMPRESA") = 1;
        f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("CAIXA") = QStringLiteral("007");
        f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("ANO") = ano_atual;
        f.MOV_CUPOM_FISCAL_CONDICAO_PAGTO.param("NUMERO") = numero_cupom_frente_caixa;
        p.open();
        p.append();
        p.fieldByName("CONDICAO_PAGAMENTO").setValue(condicao);
        p.fieldByName("VALOR").setValue(total);
        p.fieldByName("VALOR_RECEBIDO").setValue(total);
        p.fieldByName("SUPRIMENTO_CAIXA").setAsString(QStringLiteral("1"));
        p.fieldByName("SANGRIA_CAIXA").setAsString(QStringLiteral("1"));
        p.post();
        // The step goes in through the coupon's own dataset and is saved with the head and the
        // payment row by grava_cupom_fiscal. Saved apart, a cut between the two could leave a
        // recorded sale whose step says it was never recorded.
        grava_etapa_venda(c, etapa_venda::kFaturado);
        grava_cupom_fiscal();
        ASSERT_FALSE(erro_gravacao);
    }
    // The whole sale on the shown payment screen, paid by card; the manager never takes the
    // confirmation, so the sale stays in flight once the voucher printed.
    void vendeComConfirmacaoPerdida() {
        ecf::mostra_forma_pagamento = true;
        vendeItens(3);
        // Scripted before paying, because pagaComCartao runs the sale through the voucher and the
        // confirmation without coming back here.
        responder_->acrescenta("CNF", QJsonObject{{"tipo", "sem_resposta"}});
        pagaComCartao();
    }
    // The open coupon of 30.00 totalled and paid by card on the shown payment screen (F12).
    void pagaComCartao() {
        ecf::mostra_forma_pagamento = true;
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "CARTAO APROVADO"}},
                                           {"valor", "3000"}});
        // The windows open one inside another, so the calls are nested: each comJanelas runs an
        // action and drives the window that action opens. Totalling opens the payment screen, key
        // 4 the card selection, its button the value window. Each inner window closes before the
        // outer one goes on, and F12 then finishes the sale.
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {[](Driver& s) {
                                      comJanelas(
                                          [&] { s.clica(QStringLiteral("btncartao_credito")); },
                                          {[](Driver& v) {
                                              v.digita(QStringLiteral("edtvalor"),
                                                       QStringLiteral("30,00"));
                                              v.clica(QStringLiteral("btnok"));
                                          }});
                                  }});
                       d.tecla(Qt::Key_F12);
                       // A payment screen still visible after F12 means that finishing was
                       // refused. The messages are put in the failure and Escape closes the
                       // screen, since totaliza_cupom would otherwise not return.
                       if (d.janela()->isVisible()) {
                           ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        // Switched off again so that later totalling does not open a payment screen that no one
        // drives.
        ecf::mostra_forma_pagamento = false;
    }

    // The sale stopped where the cut stops it; the generator is gone as the process is.
    void interrompe(CorteVenda corte) {
        // Each branch drives the sale through the same routines up to its step and simply stops
        // there. The in-flight row, the printer's state and the card's ledger are thus written by
        // the program itself, not made up by the test.
        switch (corte) {
            case CorteVenda::PrimeiroItemImpresso:
                vendeItens(0);
                imprimeSemGravar(1);
                break;
            case CorteVenda::SextoItemImpresso:
                vendeItens(5);
                imprimeSemGravar(6);
                break;
            case CorteVenda::EntreItens:
                vendeItens(6);
                break;
            case CorteVenda::CancelamentoTomado:
                vendeItens(3);
                // The intention to cancel is recorded and the printer obeys, but the till's coupon
                // is not touched, so its status is still that of an open sale.
                grava_etapa_venda(dm_frente_caixa->cdscupom_fiscal, etapa_venda::kCancelamento);
                ASSERT_TRUE(ecf::cancela_cupom_fiscal());
                break;
            case CorteVenda::TefAprovado:
                vendeItens(3);
                aprovaTef(3000);
                break;
            case CorteVenda::CupomFechado:
                vendeItens(3);
                aprovaTef(3000);
                fechaNaImpressora(30);
                break;
            case CorteVenda::Faturado:
                vendeItens(3);
                aprovaTef(3000);
                fechaNaImpressora(30);
                gravaFaturado(30);
                break;
            case CorteVenda::ComprovanteImpresso:
                vendeComConfirmacaoPerdida();
                break;
            case CorteVenda::ComprovanteAMeio:
                vendeItens(3);
                aprovaTef(3000);
                fechaNaImpressora(30);
                gravaFaturado(30);
                // The voucher's step is written, the voucher opened and one line printed, and
                // nothing closes it: the printer is left with a document open.
                grava_etapa_venda(etapa_venda::kComprovanteTef);
                ecf::abre_comprovante_nao_fiscal_vinculado(
                    QStringLiteral("CARTAO"), QStringLiteral("30.00"), QString::number(coo_));
                ecf::imprime_comprovante_nao_fiscal_vinculado(QStringLiteral("VIA CLIENTE"));
                ASSERT_FALSE(erro_impressora_fiscal);
                break;
            case CorteVenda::DesfazendoTef:
                vendeItens(3);
                aprovaTef(3000);
                fechaNaImpressora(30);
                gravaFaturado(30);
                // Only the step changes: the card is still approved in the ledger and the coupon
                // is still Faturado. The step alone tells the recovery to go back rather than
                // forward, which separates this cut from the one before the voucher.
                grava_etapa_venda(etapa_venda::kDesfazTef);
                break;
        }
        // What a dead process would lose is dropped here: the generator and the card transaction
        // held in memory. The recovery can work only from the database, the TEF files and the
        // printer.
        gerador_.reset();
        transacao_tef = TransacaoTef{};
    }

    // The ledger's one transaction: its state and how many confirmations it took.
    QString transacao() const {
        // Reads the ledger's last entry. confirmada|1 means confirmed exactly once, so a second
        // confirmation would show as 2, and desfeita|0 means undone and never confirmed. A dash
        // means no card was asked for.
        const QList<QJsonObject> t = responder_->transacoes();
        if (t.isEmpty()) {
            return QStringLiteral("-");
        }
        return t.last().value(QStringLiteral("situacao")).toString() + QLatin1Char('|') +
               QString::number(t.last().value(QStringLiteral("confirmacoes")).toInt());
    }
    int chamadas(const QString& funcao) const { return static_cast<int>(funcoes().count(funcao)); }

    QTemporaryDir pastas_;
    // Borrowed: the TEF layer owns the clock from SetUp to TearDown.
    RelogioTefTeste* relogio_ = nullptr;
    std::unique_ptr<RelogioTef> relogio_anterior_;
    std::unique_ptr<ResponderTef> responder_;
    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
    QString diretorio_anterior_;
    // The COO of the coupon sold by vendeItens, by which printer, card and till are compared.
    int coo_ = 0;
};

// The save as Faturado divides the outcomes. A cut before it ends in a cancelled coupon and an
// undone card, a cut after it in a completed sale with the card confirmed. Two rows differ: a
// coupon cut between items stays open to be continued, and one whose card was already being undone
// is cancelled although it was saved.
TEST_F(RecuperacaoVendaTest, EachCutIsUndoneOrCompletedWhenTheGeneratorStartsAgain) {
    struct Caso {
        const char* nome;
        CorteVenda corte;
        // The coupon afterwards: status, items saved, payment rows; what the recovery sent to
        // the printer; the card in the ledger ("situacao|confirmacoes"); TEF vouchers recorded.
        const char* cupom;
        // Counted after the journal is cleared, so this is what the recovery sent. The coupon
        // already cancelled on the printer therefore counts 1, a second attempt which the printer
        // refuses, while the till's row still ends as Cancelado.
        int cancelamentos;
        bool relatorio;
        // transacao reads the ledger's last entry, so the rows that expect a dash come before the
        // first one that uses a card.
        const char* cartao;
        int comprovantes;
    } casos[] = {
        {"(a) first item printed, not saved", CorteVenda::PrimeiroItemImpresso, "Cancelado|0|0", 1,
         false, "-", 0},
        {"(b) item 6 printed, five saved", CorteVenda::SextoItemImpresso, "Cancelado|5|0", 1, false,
         "-", 0},
        {"(b') between items 6 and 7", CorteVenda::EntreItens, "Aberto|6|0", 0, false, "-", 0},
        // The printer refuses a second cancellation: the till's row follows what it did.
        {"cancelled on the printer, not in the till", CorteVenda::CancelamentoTomado,
         "Cancelado|3|0", 1, false, "-", 0},
        {"(c) TEF approved, before totalling", CorteVenda::TefAprovado, "Cancelado|3|0", 1, false,
         "desfeita|0", 0},
        {"(d) closed on the printer, before the save", CorteVenda::CupomFechado, "Cancelado|3|0", 1,
         false, "desfeita|0", 0},
        {"(e) saved, before the voucher", CorteVenda::Faturado, "Faturado|3|1", 0, true,
         "confirmada|1", 1},
        {"(f) voucher printed, before the confirmation", CorteVenda::ComprovanteImpresso,
         "Faturado|3|1", 0, false, "confirmada|1", 1},
        // The open voucher is closed as it stands and the voucher printed again as a report.
        {"voucher half printed", CorteVenda::ComprovanteAMeio, "Faturado|3|1", 0, true,
         "confirmada|1", 1},
        // Recorded, its card payment row goes with the cancellation.
        {"voucher failed, the card being undone", CorteVenda::DesfazendoTef, "Cancelado|3|0", 1,
         false, "desfeita|0", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        interrompe(c.corte);
        // What the cut left: the one sale in flight, by its coupon.
        const QStringList andamento =
            linhasCaixa("SELECT NUMERO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL_ANDAMENTO");
        // Fatal, since the lines below index the list. There is exactly one sale in flight
        // whatever the cut, and it already carries the printer's number.
        ASSERT_EQ(andamento.size(), 1);
        const int numero = andamento[0].section(QLatin1Char('|'), 0, 0).toInt();
        ASSERT_EQ(andamento[0].section(QLatin1Char('|'), 1), QString::number(coo_));
        const QString coo = QString::number(coo_);
        // The commands and messages of the cut itself are thrown away, so that everything counted
        // below comes from the recovery.
        limpaDiario();
        caixas();
        if (c.corte == CorteVenda::EntreItens) {
            messages().answers = {true};  // a coupon left between two items is continued
        }

        criaGerador();

        EXPECT_EQ(chamadas(kRvCancelaCupom), c.cancelamentos);
        EXPECT_EQ(chamadas(kRvRelatorio) > 0, c.relatorio);
        // Whatever the cut, a linked voucher is not opened again: where one still has to be
        // printed it comes out as a management report, counted by the check above.
        EXPECT_EQ(chamadas(kRvVinculado), 0);
        const QString chave =
            QStringLiteral(" FROM MOV_CUPOM_FISCAL C WHERE C.NUMERO = %1").arg(numero);
        // One line gives status, items and payment rows together. Faturado|3|1 is a completed sale
        // of three items with its card row, and Cancelado|3|0 a sale whose items remain on record
        // while its payment does not.
        EXPECT_EQ(
            linhasCaixa(
                QStringLiteral("SELECT C.STATUS, (SELECT COUNT(*) FROM MOV_IT_CUPOM_FISCAL I WHERE "
                               "I.NUMERO = C.NUMERO), (SELECT COUNT(*) FROM "
                               "MOV_CUPOM_FISCAL_CONDICAO_PAGTO P WHERE P.NUMERO = C.NUMERO)") +
                chave),
            QStringList{QString::fromLatin1(c.cupom)});
        // The coupon keeps the COO the printer gave it.
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT C.NUMERO_CUPOM_FISCAL") + chave),
                  QStringList{coo});
        EXPECT_EQ(transacao(), QString::fromLatin1(c.cartao));
        // A recorded voucher is a later row of the same table, with a higher NUMERO and the sale's
        // COO as its reference.
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE "
                                             "NUMERO > %1 AND CAPPTA_COMPROVANTE_CUPOM_REF = %2")
                                  .arg(numero)
                                  .arg(coo)),
                  QStringList{QString::number(c.comprovantes)});
        // No pending card may outlive the recovery, neither confirmed nor undone, or the next sale
        // would settle it again.
        EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
        const QStringList mostradas = caixas();
        if (c.corte == CorteVenda::EntreItens) {
            // Nothing to tell: the generator offers the coupon to its own invoice, which goes on
            // from item 7.
            EXPECT_EQ(mostradas, QStringList{QStringLiteral(
                                     "Confirmação: O Sistema Detectou que o Último Cupom Fiscal "
                                     "encontra-se \"Aberto\"\rDesejas Continuar a Venda do Cupom "
                                     "Fiscal ?")});
            limpaDiario();
            // The invoice is offered again from its first item, as its window would do. The
            // generator skips the six items already on the coupon, so 10 - 6 = 4 sale commands
            // reach the printer, counted under either of two command names.
            for (int i = 1; i <= 10; ++i) {
                vende(i);
            }
            // With the payment screen switched off, totalling finishes the sale without a window
            // to drive.
            gerador_->totaliza_cupom(0, 0);
            EXPECT_TRUE(gerador_->cupom_faturado());
            EXPECT_EQ(chamadas(QStringLiteral("Bematech_FI_VendeItemDepartamento")) +
                          chamadas(QStringLiteral("Bematech_FI_VendeItem")),
                      4);
            EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT C.STATUS, (SELECT COUNT(*) FROM "
                                                 "MOV_IT_CUPOM_FISCAL I WHERE I.NUMERO = "
                                                 "C.NUMERO)") +
                                  chave),
                      QStringList{QStringLiteral("Faturado|10")});
        } else {
            // The operator is told, with the coupon's number, once (after the TEF layer's own
            // notice of an undone card).
            ASSERT_FALSE(mostradas.isEmpty());
            // The blank after the number is part of the match: without it, coupon 4 would also be
            // found in a message about coupon 41.
            EXPECT_TRUE(mostradas.last().contains(QStringLiteral("Cupom Fiscal Nº ") + coo +
                                                  QLatin1Char(' ')))
                << mostradas.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(mostradas.filter(QStringLiteral("Cupom Fiscal Nº ")).size(), 1);
        }
        // Here the continued coupon counts as settled too, since it was totalled a few lines
        // above; before that its row was still needed.
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ANDAMENTO"),
                  QStringList{QStringLiteral("0")});
        // The next case on an empty till and a fresh printer.
        gerador_.reset();
        // Payment rows and items are deleted before the coupons they belong to.
        for (const char* t : {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_IT_CUPOM_FISCAL",
                              "MOV_CUPOM_FISCAL", "MOV_CUPOM_FISCAL_ANDAMENTO"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
        responder_->cenario(QJsonObject{});
    }
}

// A card transaction an earlier sale left approved and unconfirmed is settled by the coupon it
// paid before the new sale's request: confirmed when that coupon was recorded, undone otherwise.
TEST_F(RecuperacaoVendaTest, ALeftoverTransactionIsSettledByItsCouponBeforeTheNewRequest) {
    struct Caso {
        const char* nome;
        const char* status;  // the earlier coupon's in the till; nullptr: the till has none
        // The request expected for the earlier card, CNF to confirm or NCN to undo; anterior is
        // what the ledger then says of it. A coupon the till does not know is treated like a
        // cancelled one.
        const char* decisao;
        const char* anterior;
    } casos[] = {
        {"its coupon recorded", "Faturado", "CNF", "confirmada|1"},
        {"its coupon cancelled", "Cancelado", "NCN", "desfeita|0"},
        {"its coupon unknown", nullptr, "NCN", "desfeita|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        ecf::mostra_forma_pagamento = true;
        // The new sale's coupon is already open when the leftover card is made, so the leftover is
        // settled by the payment and not by the generator's start.
        vendeItens(3);
        // The earlier coupon goes in under the year 2000, so its key cannot meet that of the
        // coupon now open, and its COO 900 is the number the leftover card was asked for.
        if (c.status) {
            executaCaixa(
                QStringLiteral("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, "
                               "TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL, STATUS) VALUES (1, "
                               "'007', 2000, 1, 'RV', 900, '%1')")
                    .arg(QLatin1String(c.status))
                    .toStdString());
        }
        // The earlier sale's card, for its coupon of COO 900, left "TRANSACAO PENDENTE".
        const int antes = static_cast<int>(responder_->transacoes().size());
        responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                                  {"linhas", QJsonArray{"VIA CLIENTE"}},
                                                  {"valor", "1500"}});
        transacao_tef.hora_requisicao_tef = relogio_tef().agora();
        transacao_tef.documento_tef = QStringLiteral("900");
        transacao_tef.valor_tef = formata_valor_tef(1500);
        ASSERT_TRUE(envia_requisicao_cartao_tef());
        ASSERT_EQ(le_resposta_tef(), 1);
        ASSERT_EQ(pendencia_tef(), kTransacaoPendenteTef);
        // The card is forgotten in memory but still pending on disk, as after a restart. The new
        // payment has to find it there.
        transacao_tef = TransacaoTef{};
        const int requisicoes = static_cast<int>(responder_->requisicoes().size());

        pagaComCartao();

        EXPECT_TRUE(gerador_->cupom_faturado());
        QStringList operacoes;
        for (const QJsonObject& r : responder_->requisicoes().mid(requisicoes)) {
            const QString op = r.value(QStringLiteral("operacao")).toString();
            // ATV requests are left out of the comparison, which is about the order of the
            // decision, the new request and its confirmation.
            if (op != QLatin1String("ATV")) {
                operacoes << op;
            }
        }
        // The earlier card settled first, then the new sale requested and confirmed.
        EXPECT_EQ(operacoes, (QStringList{QString::fromLatin1(c.decisao), QStringLiteral("CRT"),
                                          QStringLiteral("CNF")}));
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        // Fatal because the two entries are read by index: the leftover first, then the new sale's
        // card.
        ASSERT_EQ(transacoes.size(), 2);
        const auto situacao = [](const QJsonObject& t) {
            return t.value(QStringLiteral("situacao")).toString() + QLatin1Char('|') +
                   QString::number(t.value(QStringLiteral("confirmacoes")).toInt());
        };
        EXPECT_EQ(situacao(transacoes[0]), QString::fromLatin1(c.anterior));
        // The new card is confirmed in every row: how the earlier one was settled must not affect
        // it.
        EXPECT_EQ(situacao(transacoes[1]), QStringLiteral("confirmada|1"));
        EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ANDAMENTO"),
                  QStringList{QStringLiteral("0")});
        gerador_.reset();
        for (const char* t :
             {"MOV_IT_CONTAS_RECEBER", "MOV_CONTAS_RECEBER", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
              "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
        caixas();
        responder_->cenario(QJsonObject{});
    }
}

// A sale recorded with store credit, cut before its linked documents: its voucher is offered as
// the sale offers it, and the sale is completed whatever the answer.
TEST_F(RecuperacaoVendaTest, ARecordedSaleCutBeforeItsVouchersOffersTheStoreCreditVoucher) {
    defineEmpresa(QStringLiteral("IMPRIME_COMPROVANTE_NAO_FISCAL"), QStringLiteral("1"));
    // The same sale is recovered twice, once with yes and once with no to the voucher question.
    // Only the report should differ.
    const struct {
        bool imprime;
        const char* relatorios;  // the management reports recorded for the coupon
    } casos[] = {{true, "1"}, {false, "0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imprime);
        ASSERT_TRUE(conecta(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI")));
        vendeItens(3);
        fechaNaImpressora(30);
        // Payment condition 2 instead of the default 4 records the sale as store credit. No card
        // was asked for, so the recovery has no transaction to settle, only a voucher to offer.
        gravaFaturado(30, 2);
        gerador_.reset();
        limpaDiario();
        caixas();
        // Set after the old messages are dropped and before the generator is built, because the
        // question is asked during its construction.
        messages().answers = {c.imprime};

        criaGerador();

        const QStringList mostradas = caixas();
        // Exactly two messages, in this order: the voucher question, then the notice that the
        // coupon was settled. Fatal, since both are read by index.
        ASSERT_EQ(mostradas.size(), 2) << mostradas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(mostradas[0],
                  QStringLiteral("Confirmação: Desejas Imprimir o Comprovante Não Fiscal ?"));
        EXPECT_TRUE(mostradas[1].contains(QStringLiteral("Cupom Fiscal Nº %1 ").arg(coo_)));
        EXPECT_EQ(chamadas(kRvRelatorio) > 0, c.imprime);
        // The printed report is recorded as a row of type RG that names the coupon in its remarks.
        // The answer no leaves neither the printer command nor this row.
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE "
                                             "TIPO_DOCUMENTO = 'RG' AND OBSERVACAO = "
                                             "'REF. CUPOM FISCAL Nº %1'")
                                  .arg(coo_)),
                  QStringList{QString::fromLatin1(c.relatorios)});
        // The sale itself, type RV, is still Faturado after either answer: declining the voucher
        // does not touch it.
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'RV'"),
                  QStringList{QStringLiteral("Faturado")});
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ANDAMENTO"),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(chamadas(kRvCancelaCupom), 0);
        gerador_.reset();
        for (const char* t :
             {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
    }
}

// Cut after the step was written but before the printer opened the coupon: the printer's last
// document is the previous sale's, which no brand's recovery may take for this one.
TEST_F(RecuperacaoVendaTest, ACutBeforeThePrinterOpenedTheCouponCancelsNothing) {
    const struct {
        const char* marca;
        const char* modelo;
    } casos[] = {{"BEMATECH", "MP-4200 TH FI"}, {"DARUMA", "FS 600"}, {"EPSON", "TM-T81 FBII"}};
    // Every brand runs the whole sequence, since each has its own commands for reading the last
    // document and for cancelling it.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.marca);
        ASSERT_TRUE(conecta(QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo)));
        // The rates are given to the printer just connected and read back, so that the program's
        // table belongs to this brand and not to the previous one.
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        ecf::le_tabela_aliquotas_impressora_fiscal();
        // The previous sale, paid in cash and recorded: the printer's last document.
        vendeItens(1);
        // Finishes without a payment screen, as ecf::mostra_forma_pagamento is off in this test.
        gerador_->totaliza_cupom(0, 0);
        ASSERT_TRUE(gerador_->cupom_faturado());
        gerador_.reset();
        criaGerador();
        // Writes the opening step and sends nothing to the printer. The in-flight row thus speaks
        // of a coupon that the printer never opened, while the printer's last one is closed and
        // paid.
        grava_etapa_venda(dm_frente_caixa->cdscupom_fiscal, etapa_venda::kAbertura);
        gerador_.reset();
        limpaDiario();
        caixas();

        criaGerador();

        // The fragment catches any command with Cancela in its name, so one check serves the
        // different command names of the three brands.
        EXPECT_EQ(funcoes().filter(QStringLiteral("Cancela")), QStringList{});
        EXPECT_EQ(caixas(), QStringList{});
        // One row only: the previous sale, still Faturado. The coupon that was never opened leaves
        // no trace among the coupons.
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QStringLiteral("Faturado")});
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ANDAMENTO"),
                  QStringList{QStringLiteral("0")});
        gerador_.reset();
        for (const char* t : {"MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
    }
}

}  // namespace recuperacao_venda_teste
}  // namespace zx::test

namespace zx {
namespace recuperacao_venda_inicio {

// The messages of the start, each noted with whether a window of the program already existed.
class MensagensInicio : public test::ScriptedMessages {
public:
    // Notes the state of the windows first, then hands the message to the scripted driver, which
    // records and answers it. The menu form counts as a window even while hidden, as does any
    // visible top-level widget.
    bool present(const ui::MessageRequest& pedido) override {
        bool janela = frmmenu != nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            janela = janela || w->isVisible();
        }
        com_janela.push_back(janela);
        return ScriptedMessages::present(pedido);
    }
    // One entry for each message presented. Clearing shown does not clear this, so a comparison
    // with a single false also rules out messages before the clearing.
    std::vector<bool> com_janela;
};

// The program's own start on a till whose last sale was cut half way.
class RecuperacaoInicioTest : public PastaServidorTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so that it is in place when that runs.
        modelo_atual_ = true;
        PastaServidorTest::SetUp();
        const std::string programa = pasta_ + "_programa";
        std::filesystem::create_directories(programa);
        diretorio_programa = QString::fromStdString(programa);
        // The till as the data module knows it: the updated till database of the templates.
        std::filesystem::copy_file(
            (test::pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB")).toStdString(),
            pasta_ + "/FRENTE_CAIXA.FDB");
        // The minimum the till needs to start: the company, an account, and till 7, which the
        // station's ini names.
        executa_frente_caixa(
            {"INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')",
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'CAIXA 07')",
             "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, 3)"});
        simulador_ = std::make_unique<test::SimuladorEcf>(QString::fromStdString(pasta_ + "_ecf"),
                                                          QStringLiteral("BEMATECH"),
                                                          QStringLiteral("MP-4200 TH FI"));
        ecf::registra_frente_caixa();
        auto mensagens = std::make_unique<MensagensInicio>();
        // The raw pointer is taken before the driver's ownership passes to setMessageDriver, which
        // returns the one it replaces.
        mensagens_ = mensagens.get();
        anterior_ = ui::setMessageDriver(std::move(mensagens));
    }
    void TearDown() override {
        // Putting the earlier driver back destroys the one installed in SetUp, so mensagens_ must
        // not be used after this line.
        ui::setMessageDriver(std::move(anterior_));
        PastaServidorTest::TearDown();
        ecf::descarrega_impressora_fiscal();
        // The program's start fills these globals from the ini and the printer. They are cleared
        // so that later tests do not find a station already configured.
        usa_impressora_fiscal.clear();
        numero_caixa.clear();
        marca_impressora_fiscal.clear();
        modelo_impressora_fiscal.clear();
        tipo_impressora_fiscal.clear();
        numero_serie_autorizado.clear();
        numero_caixa_impressora = numero_usuario_impressora = 0;
        ecf::tabela_aliquotas_impressora.fill(0);
    }
    // Writes the ini of a station with till 7 and a Bematech printer, whose two driver libraries
    // are the simulator's own. The start then loads the simulator by the same path as a real
    // printer library.
    void escreveEstacao() {
        escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\nNumero Caixa=7\n[Impressora_Fiscal]\n"
                                   "Marca=BEMATECH\nModelo=MP-4200 TH FI\nBEMAFI32=%1\n"
                                   "BemaMFD=%2\n")
                        .arg(test::SimuladorEcf::biblioteca(QStringLiteral("BEMAFI32")),
                             test::SimuladorEcf::biblioteca(QStringLiteral("BemaMFD"))));
    }

    std::unique_ptr<test::SimuladorEcf> simulador_;
    MensagensInicio* mensagens_ = nullptr;
    std::unique_ptr<ui::MessageDriver> anterior_;
};

TEST_F(RecuperacaoInicioTest, ASaleCutHalfWayIsSettledAtStartBeforeAnyWindow) {
    // Coupon 1 of invoice 10 with one item saved; the second was being asked when the power
    // failed.
    executa_frente_caixa(
        {"INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, TIPO_DOCUMENTO, "
         "NUMERO_CUPOM_FISCAL, STATUS, CUPOM_FISCAL_TOTALIZADO, DOCUMENTO, SERIE_DOCUMENTO, "
         "NUMERO_DOCUMENTO, EMISSAO, HORA) VALUES (1, '007', EXTRACT(YEAR FROM CURRENT_DATE), 1, "
         "'RV', 41, 'Aberto', '1', 'NF', 1, 10, CURRENT_DATE, CURRENT_TIME)",
         "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
         "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, TIPO_INDICADOR_CALCULO, "
         "TIPO_MERCADORIA_MANUFATURADA, TOTALIZADOR_PARCIAL) VALUES (1, '007', EXTRACT(YEAR FROM "
         "CURRENT_DATE), 1, 1, 1, 'CANETA', 1, 10, 10, 'Faturado', 'A', 'T', 'F1')",
         "INSERT INTO MOV_CUPOM_FISCAL_ANDAMENTO (EMPRESA, CAIXA, ANO, NUMERO, "
         "NUMERO_CUPOM_FISCAL, DOCUMENTO, SERIE_DOCUMENTO, NUMERO_DOCUMENTO, ETAPA, DATA_HORA) "
         "VALUES (1, '007', EXTRACT(YEAR FROM CURRENT_DATE), 1, 41, 'NF', 1, 10, 'Item 2', "
         "CURRENT_TIMESTAMP)"});
    escreveEstacao();

    // The real start of the program. The ini and the rows must exist by now, since the recovery
    // takes place inside this call.
    entra(1, 2);

    ASSERT_NE(frmmenu, nullptr);
    // Fatal, because the message is read by index; it also proves that the operator is told once.
    ASSERT_EQ(mensagens_->shown.size(), 1u);
    EXPECT_TRUE(mensagens_->shown[0].text.contains(QStringLiteral("Cupom Fiscal Nº 41 ")))
        << mensagens_->shown[0].text.toStdString();
    // The one message came while there was no menu and no visible window, so the sale was settled
    // before the program offered anything to work with.
    EXPECT_EQ(mensagens_->com_janela, std::vector<bool>{false});
    // A connection of its own sees only what was committed, so the checks below do not pass on
    // changes still pending in the program's transaction.
    db::Connection caixa(dm_frente_caixa->Firebird.params());
    caixa.connect();
    // The row was inserted without a customer, so the 1 and VENDA A CONSUMIDOR come from the
    // recovery, which fills them in as it cancels.
    EXPECT_EQ(test::linhas_consulta(caixa, QStringLiteral("SELECT STATUS, CLIENTE, NOME_CLIENTE "
                                                          "FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("Cancelado|1|VENDA A CONSUMIDOR")});
    EXPECT_EQ(test::linhas_consulta(
                  caixa, QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_ANDAMENTO")),
              QStringList{QStringLiteral("0")});
}

// A run killed with a document open on the printer and no sale row to tell of it (the card
// voucher half printed): the next start closes or cancels it, says so once, logs it, and the first
// coupon is taken.
struct DocumentoAberto {
    const char* nome;
    const char* marca;
    const char* modelo;
    const char* aberto;  // "vinculado", "relatorio", "cupom" or nothing
    const char* funcao;  // the printer command that ended it
    const char* aviso;   // in the one message shown
};

// The numbers follow the printer's own count. A card voucher comes after its coupon, Nº 1, and so
// is Nº 2, whereas the Bematech report is printed alone and is Nº 1. On the Epson the voucher is
// held as a management report, hence relatorio with Nº 2.
const DocumentoAberto kDocumentosAbertos[] = {
    {"card voucher", "BEMATECH", "MP-4200 TH FI", "vinculado",
     "Bematech_FI_FechaComprovanteNaoFiscalVinculado",
     "O Comprovante Não Fiscal Vinculado Nº 2 Ficou Aberto"},
    {"management report", "BEMATECH", "MP-4200 TH FI", "relatorio",
     "Bematech_FI_FechaRelatorioGerencial", "O Relatório Gerencial Nº 1 Ficou Aberto"},
    {"coupon no sale holds", "BEMATECH", "MP-4200 TH FI", "cupom", "Bematech_FI_CancelaCupomMFD",
     "O Cupom Fiscal Nº 1 Ficou Aberto na Impressora Fiscal sem Venda no Caixa e foi "
     "Cancelado"},
    {"Epson card voucher", "EPSON", "TM-T88FB", "relatorio",
     "EPSON_NaoFiscal_Fechar_Relatorio_Gerencial", "O Relatório Gerencial Nº 2 Ficou Aberto"},
    {"nothing open", "BEMATECH", "MP-4200 TH FI", nullptr, nullptr, nullptr},
};

class DocumentoAbertoInicioTest : public RecuperacaoInicioTest,
                                  public ::testing::WithParamInterface<DocumentoAberto> {};

TEST_P(DocumentoAbertoInicioTest, ADocumentLeftOpenOnThePrinterIsClosedAtStartAndTheTillSells) {
    {
        const DocumentoAberto& c = GetParam();
        SCOPED_TRACE(c.nome);
        const QString marca = QString::fromLatin1(c.marca);
        // Replaces the simulator from SetUp with one of the row's brand. The new one is built
        // before the old one is destroyed, and each has a folder of its own.
        simulador_ =
            std::make_unique<test::SimuladorEcf>(QString::fromStdString(pasta_ + "_ecf_documento"),
                                                 marca, QString::fromLatin1(c.modelo));
        simulador_->configura({{"aliquotas", QJsonArray{"T1800", "S0500"}}});
        // Library and ini key differ by brand; the rest of the ini is the same for every row.
        const QString biblioteca = marca == QLatin1String("EPSON")
                                       ? QStringLiteral("InterfaceEpson")
                                       : QStringLiteral("BEMAFI32");
        escreve_ini(QStringLiteral("Impressora_Fiscal=Sim\nNumero Caixa=7\n[Impressora_Fiscal]\n"
                                   "Marca=%1\nModelo=%2\n%3=%4\nBemaMFD=%5\n")
                        .arg(marca, QString::fromLatin1(c.modelo), biblioteca,
                             test::SimuladorEcf::biblioteca(biblioteca),
                             test::SimuladorEcf::biblioteca(QStringLiteral("BemaMFD"))));
        // The dead run: what it left open, through the printer layer.
        ASSERT_TRUE(ecf::carrega_impressora_fiscal());
        ecf::le_tabela_aliquotas_impressora_fiscal();
        const QString aberto = QString::fromLatin1(c.aberto ? c.aberto : "");
        // A Bematech report needs no sale and takes the other branch. The Epson row also says
        // relatorio but comes here, because there it is the result of a card voucher. The row with
        // nothing open has an empty text, enters this branch and skips both inner steps, so the
        // printer is left idle.
        if (aberto != QLatin1String("relatorio") || marca == QLatin1String("EPSON")) {
            if (c.aberto) {
                ecf::abre_cupom_fiscal();
                ecf::vende_item_cupom_fiscal(1, {}, QStringLiteral("ITEM"), QStringLiteral("UN"),
                                             QStringLiteral("Produto"), QStringLiteral("000"), 1,
                                             20, 0, 18);
            }
            // For a voucher the coupon is first closed and paid by card. The cupom row skips this,
            // so its coupon stays open with one item.
            if (aberto != QLatin1String("cupom") && c.aberto) {
                ecf::inicia_fechamento_cupom_fiscal(0, 0);
                ecf::efetua_forma_pagamento_cupom_fiscal(QStringLiteral("CARTAO"), 1, 20);
                ecf::termina_fechamento_cupom_fiscal({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
                QString coo;
                // The voucher is opened against the coupon just closed, so its number is read back
                // from the printer and stripped of padding.
                ecf::le_numero_cupom_impressora_fiscal(coo);
                ecf::abre_comprovante_nao_fiscal_vinculado(QStringLiteral("CARTAO"),
                                                           QStringLiteral("20"), coo.trimmed());
                ecf::imprime_comprovante_nao_fiscal_vinculado(QStringLiteral("VIA CLIENTE\r"));
            }
        } else {
            // Sends the report's text without closing the report, which is what leaves it open.
            ecf::imprime_relatorio_gerencial(QStringLiteral("SEGUNDA VIA\r"));
        }
        ASSERT_FALSE(erro_impressora_fiscal) << mensagens_->shown.size();
        const QJsonObject antes = simulador_->estado();
        if (c.aberto) {
            // Checks that the simulator really holds the intended document open. Without this the
            // test could pass because there was nothing to close.
            ASSERT_EQ(antes.value(QStringLiteral("documento"))
                          .toObject()
                          .value(QStringLiteral("tipo"))
                          .toString(),
                      aberto);
        }
        // Unloading the library stands for the death of the process: the printer keeps its open
        // document, and the program knows nothing of it any more.
        ecf::descarrega_impressora_fiscal();
        mensagens_->shown.clear();
        // Cleared so that the single call expected below can only be the one made by the start.
        simulador_->limpa_diario();

        entra(1, 2);

        ASSERT_NE(frmmenu, nullptr);
        EXPECT_TRUE(simulador_->estado().value(QStringLiteral("documento")).isNull());
        // A log that cannot be opened gives an empty text. That suits the row with nothing open,
        // where no printer entry is expected, and fails the others, which must find theirs.
        QFile log(caminho_log_erro());
        const QString registrado =
            log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
        if (!c.aberto) {
            EXPECT_TRUE(mensagens_->shown.empty()) << mensagens_->shown[0].text.toStdString();
            EXPECT_FALSE(registrado.contains(QStringLiteral("Função ECF")))
                << registrado.toStdString();
            EXPECT_EQ(simulador_->chamadas(QStringLiteral("Bematech_FI_CancelaCupomMFD")).size(),
                      0);
        } else {
            ASSERT_EQ(mensagens_->shown.size(), 1u);
            EXPECT_TRUE(mensagens_->shown[0].text.contains(QString::fromUtf8(c.aviso)))
                << mensagens_->shown[0].text.toStdString();
            EXPECT_EQ(mensagens_->com_janela, std::vector<bool>{false});
            // Exactly one closing or cancelling command, and the one that fits the document: a
            // voucher or report is closed, while a coupon without a sale is cancelled.
            EXPECT_EQ(simulador_->chamadas(QString::fromLatin1(c.funcao)).size(), 1);
            // The log must have both the command that ended the document and the notice given to
            // the operator.
            EXPECT_TRUE(registrado.contains(QString::fromLatin1(c.funcao)))
                << registrado.toStdString();
            EXPECT_TRUE(registrado.contains(QStringLiteral("Ficou Aberto")))
                << registrado.toStdString();
        }
        // The first coupon is taken.
        mensagens_->shown.clear();
        // The purpose of it all: with the leftover gone the printer accepts a new coupon without a
        // message, and its state names a coupon as the document now open.
        EXPECT_NO_THROW(ecf::abre_cupom_fiscal());
        EXPECT_FALSE(erro_impressora_fiscal);
        EXPECT_TRUE(mensagens_->shown.empty()) << mensagens_->shown[0].text.toStdString();
        EXPECT_EQ(simulador_->estado()
                      .value(QStringLiteral("documento"))
                      .toObject()
                      .value(QStringLiteral("tipo"))
                      .toString(),
                  QStringLiteral("cupom"));
    }
}

// Unlike the tables looped over inside a test, each row here is a test of its own with its own
// SetUp and TearDown, so the program is started once in each fixture.
INSTANTIATE_TEST_SUITE_P(Documentos, DocumentoAbertoInicioTest,
                         ::testing::ValuesIn(kDocumentosAbertos));

}  // namespace recuperacao_venda_inicio
}  // namespace zx
