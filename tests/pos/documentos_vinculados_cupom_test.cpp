// The documents printed after a coupon: the simulated fiscal printer's journal, the TEF
// responder's ledger and the till database's coupon rows read back after each road.
#include "pos/documentos_vinculados_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "pos/dialogos/troca_pagamento.h"
#include "pos/impressora_ecf_caixa_teste.h"
#include "pos/responder_tef_teste.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/tef_teste.h"
#include "sales/rotinas_venda.h"
#include "support/consultas.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace documentos_vinculados_teste {

// The tests compare operator messages as whole strings, so spaces, accents and line ends count.
// The silent dedicated manager case expects this same text with one leading space, which makes it
// a different message to contains() and to the list comparison.
const QString kReterCupomDv = QStringLiteral("Transação não Efetuada. Favor Reter o Cupom.");
// The two leading spaces, the three trailing ones and both carriage returns belong to the text
// compared. Trimming them here would break the cases that expect this message twice in a row.
const QString kGerenciadorInativoDv = QStringLiteral("  Gerenciador padrão NÃO está ativo!   \r\r");
// The TEF voucher test counts this question to prove that each printer failure asks the operator
// exactly once.
const QString kPerguntaImpressoraDv =
    QStringLiteral("A impressora não responde!\rDeseja imprimir novamente?");
const QString kPerguntaComprovanteDv =
    QStringLiteral("Desejas Imprimir o Comprovante Não Fiscal ?");
const QString kPerguntaChequesDv = QStringLiteral("Desejas Imprimir o(s) Cheque(s) do Cliente ?");

// The payment screen's part, as the screen will give it: the two plain labels and the buttons.
class TelaDvTeste : public TelaDocumentosVinculados {
public:
    // Keeps the last pair received. QString::arg writes doubles in their short form, so interest
    // 1.5 and discount 0.5 become "1.5|0.5".
    void mostra_totais_fixos(double juros, double desconto) override {
        totais = QStringLiteral("%1|%2").arg(juros).arg(desconto);
    }
    // The label stays owned by this object; the caller gets a pointer that is good only while the
    // screen lives.
    QLabel* rotulo_mensagem_operador() override { return &rotulo; }
    // A count rather than a flag, so that a case can tell one enabling of the buttons from two or
    // from none.
    void habilita_formas_pagamento() override { ++habilitacoes; }

    // A QLabel is a widget, so a QApplication must exist before any test of this fixture is
    // constructed.
    QLabel rotulo;
    QString totais;
    int habilitacoes = 0;
};

// Joins three observers around one sale: the simulated printer from the base class, the TEF
// responder working on temporary directories, and the till database. A test usually sells a
// coupon, has a card or cheque approved, scripts failures and answers, runs the chain and then
// reads all three back. The sale's COO, kept in coo_, is the reference for the numbers of the
// documents that follow.
class DocumentosVinculadosTest : public ImpressoraEcfCaixaTest {
protected:
    // The base fixture goes first and the directories are created before their paths reach the
    // till's settings and the responder. ASSERT_TRUE ends SetUp at once when no temporary
    // directory could be made.
    void SetUp() override {
        ImpressoraEcfCaixaTest::SetUp();
        ASSERT_TRUE(pastas_.isValid());
        for (const char* p : {"trabalho", "req", "resp"}) {
            QDir().mkpath(pasta(p));
        }
        diretorio_trabalho_tef = pasta("trabalho");
        // The raw pointer is taken before ownership moves to define_relogio_tef, since the wait
        // hook is attached further down. The clock that was in place comes back and is held until
        // TearDown restores it.
        auto relogio = std::make_unique<RelogioTefTeste>();
        relogio_ = relogio.get();
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        // These are globals shared by the whole test program, so a transaction left by an earlier
        // test would otherwise be seen by this one.
        transacao_tef = TransacaoTef{};
        imprime_como_relatorio_gerencial = false;
        // The request and response directories written here must be the ones the responder is
        // built with below, or the till and the responder would never see each other's files.
        caixa("UTILIZA_TEF = '2', UTILIZA_TEF_CIELO = '2', DIRETORIO_REQUISICAO_TEF = '" +
              pasta("req").toStdString() + "', DIRETORIO_RESPOSTA_TEF = '" +
              pasta("resp").toStdString() +
              "', MARCA_MODELO_IMPRESSORA_CHEQUE = 'BEMATECH MP-6000 TH FI', "
              "PORTA_IMPRESSORA_CHEQUE = 'COM1'");
        empresaCaixa("TIPO_TEF = 'TEF Discado', NOME = 'LOJA DO TESTE'");
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        // Each time the TEF code waits, the responder takes a turn, so a reply can appear during
        // the wait without a second thread. A failed assertion in here returns from the lambda
        // only; the test body goes on with the failure recorded.
        relogio_->ao_esperar = [this](int, const QString&) {
            ASSERT_TRUE(responder_->aguarda_vez());
        };
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
    }
    // Undoes SetUp in an order that leaves the base class for last. Putting the former clock back
    // gives up the test clock, so relogio_ must not be used from then on.
    void TearDown() override {
        responder_.reset();
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        transacao_tef = TransacaoTef{};
        imprime_como_relatorio_gerencial = false;
        numero_cupom_impressora = 0;
        ignora_contadores_cupom = false;
        tipo_documento_cupom.clear();
        ecf::contador_operacao_nao_fiscal = ecf::contador_comprovante_credito =
            ecf::contador_relatorio_gerencial = 0;
        // The dataset belongs to the global data module, not to the fixture, so a coupon left open
        // would still be there for the next test.
        if (dm_frente_caixa->cdscupom_fiscal.active()) {
            dm_frente_caixa->cdscupom_fiscal.close();
        }
        ImpressoraEcfCaixaTest::TearDown();
    }

    // Takes a plain Latin-1 name; the fixture uses "trabalho", "req" and "resp" under the
    // temporary directory.
    QString pasta(const char* nome) const { return pastas_.filePath(QString::fromLatin1(nome)); }
    // Path of a file in the TEF work directory, where the tests look for the transaction's
    // markers.
    QString local(const QString& nome) const { return QDir(pasta("trabalho")).filePath(nome); }

    // A coupon of 19.90 (or the amount given) paid by card, closed on the printer and saved
    // "Faturado" on the till, as finishing leaves it; the data module stays on it.
    void vendeCupom(double valor = 19.90, const QString& forma = QStringLiteral("CARTAO")) {
        // The COO arrives as text; toInt gives 0 for anything that is not a number, which the
        // check below turns into a failure instead of a sale numbered 0.
        coo_ = cupomPago(forma, valor).toInt();
        ASSERT_GT(coo_, 0);
        Tdm_frente_caixa& f = *dm_frente_caixa;
        // The parameters have to be set before open, which runs the query with them. The row used
        // afterwards is the one appended below, not one fetched by this key.
        f.MOV_CUPOM_FISCAL.param("EMPRESA") = 1;
        f.MOV_CUPOM_FISCAL.param("CAIXA") = QStringLiteral("007");
        f.MOV_CUPOM_FISCAL.param("ANO") = 0;
        f.MOV_CUPOM_FISCAL.param("NUMERO") = 0;
        f.cdscupom_fiscal.open();
        tipo_documento_cupom = QStringLiteral("RV");
        // The flag covers the append alone. Left on, it would still be set when the linked
        // documents are recorded, and the tests read the counters of those rows.
        ignora_contadores_cupom = true;
        f.cdscupom_fiscal.append();
        ignora_contadores_cupom = false;
        const auto campo = [&f](const char* coluna, const db::Value& valor) {
            f.cdscupom_fiscal.fieldByName(coluna).setValue(valor);
        };
        campo("NUMERO_CUPOM_FISCAL", coo_);
        campo("TOTAL_CUPOM_FISCAL", valor);
        campo("STATUS", QStringLiteral("Faturado"));
        campo("CLIENTE", 12);
        campo("NOME_CLIENTE", QStringLiteral("MARIA DA SILVA"));
        campo("ENDERECO_CLIENTE", QStringLiteral("RUA DAS FLORES, 10"));
        campo("BAIRRO_CLIENTE", QStringLiteral("CENTRO"));
        campo("CIDADE_CLIENTE", QStringLiteral("CAMPINAS"));
        campo("ESTADO_CLIENTE", QStringLiteral("SP"));
        campo("CNPJ_CPF_CLIENTE", QStringLiteral("123.456.789-09"));
        campo("DOCUMENTO", QStringLiteral("NF"));
        campo("NUMERO_DOCUMENTO", 55);
        // Interest and discount differ so that a swap would show: the screen must receive
        // "1.5|0.5", not "0.5|1.5".
        campo("VALOR_JUROS", 1.5);
        campo("VALOR_DESCONTO", 0.5);
        f.cdscupom_fiscal.post();
        // The row is posted first and then saved. Saving reports failure through the global
        // erro_gravacao, so it is checked before anything is built on the row.
        grava_cupom_fiscal();
        ASSERT_FALSE(erro_gravacao);
        // A snapshot of the saved row. Tests then set amounts and TEF flags on cupom_ alone,
        // without changing the row in the dataset.
        cupom_ = le_cupom_documentos_vinculados(f.cdscupom_fiscal);
        ASSERT_EQ(cupom_.numero_cupom_fiscal, QString::number(coo_));
    }

    // A case starts on a fresh printer and an empty till with its own sale.
    void novaVenda(double valor = 19.90, const QString& marca = QStringLiteral("BEMATECH"),
                   const QString& modelo = QStringLiteral("MP-4200 TH FI")) {
        impressora(marca, modelo);
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        dm_frente_caixa->cdscupom_fiscal.close();
        cupom_ = {};
        vendeCupom(valor);
    }

    // A card sale approved by the manager (its reply's amount as given), its vouchers waiting to
    // be printed.
    void aprovaCartao(const QString& valor_resposta = QStringLiteral("1990")) {
        // The reply is queued before the request is sent, because the responder may take its turn
        // as soon as the till starts waiting.
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 19,90"}},
                                           {"valor", valor_resposta}});
        ASSERT_TRUE(verifica_tef_ativo());
        transacao_tef.hora_requisicao_tef = relogio_tef().agora();
        transacao_tef.documento_tef = QString::number(coo_);
        transacao_tef.valor_tef = formata_valor_tef(1990);
        transacao_tef.comprovante_tef_disponivel = false;
        ASSERT_TRUE(envia_requisicao_cartao_tef());
        // A result of 1 is the approval the tests build on. The check that follows reads the
        // global comprovante_tef_disponivel, set apart from the field of the same name cleared in
        // transacao_tef above.
        ASSERT_EQ(le_resposta_tef(), 1);
        ASSERT_TRUE(comprovante_tef_disponivel);
        // The snapshot was taken before the card was approved, so the flag is set by hand. Without
        // it the chain would treat the coupon as having no card under TEF.
        cupom_.tef_cartao = true;
        // As finishing leaves it once the payments reached the printer under TEF.
        ecf::silencia_erro_impressora = true;
    }

    // A cheque of 19.90 approved by the manager's query as the answer says.
    void aprovaCheque(const QJsonObject& resposta) {
        responder_->acrescenta("CHQ", resposta);
        ASSERT_TRUE(verifica_tef_ativo());
        transacao_tef.hora_requisicao_tef = relogio_tef().agora();
        transacao_tef.documento_tef = QString::number(coo_);
        transacao_tef.valor_tef = formata_valor_tef(1990);
        // The cheque's data must be in place before the query is sent.
        define_cheque_tef(ChequeTef{QStringLiteral("1"), QStringLiteral("1234"),
                                    QStringLiteral("5"), QStringLiteral("123456"),
                                    QStringLiteral("7"), QStringLiteral("100"), QStringLiteral("8"),
                                    QStringLiteral("12345678909"), QStringLiteral("15/04/2024")});
        ASSERT_TRUE(envia_requisicao_cheque_tef());
        ASSERT_EQ(le_resposta_tef(), 1);
        cupom_.tef_cheque = true;
        // The same amount as the 1990 hundredths requested above, now in the currency unit.
        cupom_.valor_cheque_consulta = 19.90;
    }

    // The linked documents recorded on the till: kind, COO, which counters are set, observation.
    QStringList documentos() {
        QStringList linhas;
        // Both %1 marks take the same COO. TRIM is needed because Firebird gives the IIF the width
        // of its longer literal and pads the lone "-" with blanks, which would spoil the
        // comparison.
        for (const QString& l : linhas_consulta(
                 dm_frente_caixa->Firebird,
                 QStringLiteral(
                     "SELECT TIPO_DOCUMENTO, NUMERO_CUPOM_FISCAL - %1, STATUS, "
                     "TRIM(IIF(CONTADOR_OPERACAO_NAO_FISCAL > 0, 'GNF', '-')), "
                     "TRIM(IIF(CONTADOR_COMPROVANTE_CDC > 0, 'CDC', '-')), "
                     "TRIM(IIF(CONTADOR_RELATORIO_GERENCIAL > 0, 'CRG', '-')), OBSERVACAO "
                     "FROM MOV_CUPOM_FISCAL WHERE NUMERO_CUPOM_FISCAL <> %1 ORDER BY NUMERO")
                     .arg(coo_))) {
            linhas << l;
        }
        return linhas;
    }
    QString referencia() const { return QStringLiteral("REF. CUPOM FISCAL Nº %1").arg(coo_); }
    // The counters the printer holds now, as the simulator keeps them.
    int contador(const char* nome) const {
        return simulador().estado().value(QString::fromLatin1(nome)).toInt();
    }
    // Covers each transaction since SetUp, in ledger order. Tests that loop over cases cut off the
    // earlier ones with mid().
    QStringList situacoesTef() const {
        QStringList s;
        for (const QJsonObject& t : responder_->transacoes()) {
            s << t.value("situacao").toString();
        }
        return s;
    }
    // Reading also empties the list. Tests call it once before the action to throw away the
    // messages of the preparation, and once after it; a further call would find nothing, so a
    // result needed twice must be kept.
    QStringList mostradas() {
        QStringList textos;
        for (const auto& m : messages().shown) {
            textos << m.text;
        }
        messages().shown.clear();
        return textos;
    }
    // How many calls of that function the printer took and carried out (its status bytes clear).
    int aceitas(const QString& funcao) const {
        int n = 0;
        for (const QJsonObject& c : simulador().chamadas(funcao)) {
            n += c.value(QStringLiteral("retorno")).toInt() == 1 &&
                         c.value(QStringLiteral("st1")).toInt() == 0 &&
                         c.value(QStringLiteral("st2")).toInt() == 0
                     ? 1
                     : 0;
        }
        return n;
    }

    // Declared first and so destroyed last: the directories are removed after the responder that
    // works in them is gone.
    QTemporaryDir pastas_;
    // Not owned. The clock belongs to whatever define_relogio_tef keeps, and this pointer only
    // serves to attach the hook.
    RelogioTefTeste* relogio_ = nullptr;
    std::unique_ptr<RelogioTef> relogio_anterior_;
    std::unique_ptr<ResponderTef> responder_;
    TelaDvTeste tela_;
    CupomDocumentosVinculados cupom_;
    // Zero until a sale is made, as in the tests that call the undo or the cheques directly.
    int coo_ = 0;
};

// Follows one card voucher through success, one failure and two failures. Whatever the road, the
// transaction must end either confirmed or undone, exactly once, and the recorded rows must show
// how far the printer got, down to which counters could be read.
TEST_F(DocumentosVinculadosTest, TheTefVoucherIsRecordedConfirmedPrintedAgainOrUndoesTheCoupon) {
    const QString kVinculado = QStringLiteral("Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF");
    struct Caso {
        const char* nome;
        QStringList falhas;  // where the printer stops answering, once each
        // One answer for each failure, true meaning print again. Its size is also the expected
        // number of questions, so an unasked or an extra question fails the case.
        std::deque<bool> respostas;
        FimDocumentosVinculados fim;
        // A "-" marks a counter not recorded. When reading the CDC counter fails, the CC row stays
        // with GNF alone and the reprint adds an RG row at COO+2.
        QStringList documentos;  // "kind|COO after the coupon|status|GNF|CDC|CRG"
        QStringList situacoes;
        bool reter_cupom;
        // Coupon cancellations the printer accepted. In the third case only the voucher follows
        // the coupon and it is cancelled; in the last a report was printed after it and the count
        // stays 0.
        int cancelamentos;
    } casos[] = {
        {"printed",
         {},
         {},
         FimDocumentosVinculados::Concluidos,
         {"CC|1|Faturado|GNF|CDC|-"},
         {"confirmada"},
         false,
         0},
        {"failed after its COO was read, printed again as a management report",
         {QStringLiteral("Bematech_FI_ContadorComprovantesCreditoMFD")},
         {true},
         FimDocumentosVinculados::Concluidos,
         {"CC|1|Faturado|GNF|-|-", "RG|2|Faturado|GNF|-|CRG"},
         {"confirmada"},
         false,
         0},
        {"failed and not printed again: the card undone, the coupon cancelled",
         {kVinculado},
         {false},
         FimDocumentosVinculados::CupomCancelado,
         {"CC|1|Faturado|GNF|CDC|-"},
         {"desfeita"},
         true,
         1},
        {"the report printed again failing too: the card undone, the coupon no longer the last",
         {QStringLiteral("Bematech_FI_ContadorComprovantesCreditoMFD"),
          QStringLiteral("Bematech_FI_ContadorRelatoriosGerenciaisMFD")},
         {true, false},
         FimDocumentosVinculados::CupomNaoCancelado,
         {"CC|1|Faturado|GNF|-|-", "RG|2|Faturado|GNF|-|-"},
         {"desfeita"},
         true,
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novaVenda();
        // The ledger grows over the cases, so its size now marks where this case's transaction
        // will start.
        const int transacoes_antes = static_cast<int>(responder_->transacoes().size());
        aprovaCartao();
        // Failures are armed after the sale and the approval, so the preparation cannot use up the
        // single failure each one allows.
        for (const QString& funcao : c.falhas) {
            simulador().falha(
                QJsonObject{{"funcao", funcao}, {"vezes", 1}, {"sem_resposta", true}});
        }
        mostradas();
        // Set last, so that no question of the preparation can take an answer meant for the chain.
        messages().answers = c.respostas;

        const FimDocumentosVinculados fim = imprime_documentos_vinculados_cupom(cupom_, tela_);

        EXPECT_EQ(fim, c.fim);
        QStringList esperados;
        for (const QString& d : c.documentos) {
            esperados << d + QLatin1Char('|') + referencia();
        }
        EXPECT_EQ(documentos(), esperados);
        EXPECT_EQ(situacoesTef().mid(transacoes_antes), c.situacoes);
        for (const QJsonObject& t : responder_->transacoes().mid(transacoes_antes)) {
            // One confirmation and no undo gives 1, as does the reverse. A repeated or
            // contradictory ending gives 2, and a transaction left open gives 0.
            EXPECT_EQ(t.value("confirmacoes").toInt() + t.value("desfazimentos").toInt(), 1)
                << QJsonDocument(t).toJson().toStdString();
        }
        const QStringList vistas = mostradas();
        EXPECT_EQ(vistas.contains(kReterCupomDv), c.reter_cupom) << vistas.join("\n").toStdString();
        // The operator was asked once per failure, each answer scripted used.
        EXPECT_EQ(vistas.count(kPerguntaImpressoraDv), static_cast<qsizetype>(c.respostas.size()));
        EXPECT_EQ(aceitas(QStringLiteral("Bematech_FI_CancelaCupomMFD")), c.cancelamentos);
        EXPECT_EQ(tela_.totais, QStringLiteral("1.5|0.5"));
        // Nothing of the transaction is left for a later settlement.
        EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
        // This file is checked only for a confirmed transaction; after an undo the test makes no
        // claim about it.
        if (c.situacoes == QStringList{"confirmada"}) {
            EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
        }
    }
}

TEST_F(DocumentosVinculadosTest, AnInactiveDialUpManagerIsAskedForUntilItAnswersThenConfirmedOnce) {
    vendeCupom();
    aprovaCartao();
    // Queued after aprovaCartao, whose own activity check would have taken the first silence. Two
    // silences then mean two notices, and the third check finds the manager active.
    responder_->acrescenta("ATV", QJsonObject{{"tipo", "sem_resposta"}});
    responder_->acrescenta("ATV", QJsonObject{{"tipo", "sem_resposta"}});
    responder_->acrescenta("ATV", QJsonObject{{"tipo", "ativo"}});
    mostradas();

    EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
              FimDocumentosVinculados::Concluidos);

    EXPECT_EQ(mostradas(), (QStringList{kGerenciadorInativoDv, kGerenciadorInativoDv}));
    // Repeating the activity check must not repeat the confirmation.
    EXPECT_EQ(responder_->requisicoes(QStringLiteral("CNF")).size(), 1);
    EXPECT_EQ(situacoesTef(), QStringList{"confirmada"});
    EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
    EXPECT_FALSE(QFile::exists(local(kArquivoTef)));
}

TEST_F(DocumentosVinculadosTest,
       StoreCreditAndAgreementVouchersFollowTheCompanysSettingAndCheques) {
    struct Caso {
        // As the cases expect it, "1" asks the operator, "2" prints without asking and "0" neither
        // asks nor prints. The cheques are offered under all three.
        const char* opcao;
        std::deque<bool> respostas;  // the voucher question (when asked), then the cheques
        QStringList perguntas;
        int relatorios;
    } casos[] = {
        {"1", {false, true}, {kPerguntaComprovanteDv, kPerguntaChequesDv}, 0},
        {"1", {true, true}, {kPerguntaComprovanteDv, kPerguntaChequesDv}, 2},
        {"2", {true}, {kPerguntaChequesDv}, 2},
        {"0", {true}, {kPerguntaChequesDv}, 0},
    };
    caixa("IMPRIME_CHEQUE_FRENTE_CAIXA = '2'");
    // One cheque dataset serves all the cases. The coupon receives just a pointer to it, and
    // novaVenda clears that pointer, so each case sets it again.
    auto cheques = cria_cheques_pagamento();
    cheques->append();
    cheques->fieldByName("BANCO").setValue(1);
    cheques->fieldByName("VALOR").setValue(1234.56);
    cheques->fieldByName("VENCIMENTO").setValue(QDate(2024, 4, 15));
    cheques->fieldByName("NOME_CIDADE").setAsString(QStringLiteral("CAMPINAS"));
    cheques->post();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.opcao) + (c.respostas.front() ? " Sim" : " Não"));
        empresaCaixa(std::string("IMPRIME_COMPROVANTE_NAO_FISCAL = '") + c.opcao + "'");
        novaVenda();
        // Store credit 10 and agreement 9.90 add up to the 19.90 sold, and each should bring its
        // own report, hence 2 where vouchers are printed. The cheque amount is independent of the
        // sale.
        cupom_.valor_crediario = 10;
        cupom_.valor_convenio = 9.90;
        cupom_.valor_cheque_consulta = 1234.56;
        cupom_.nome_convenio = QStringLiteral("CONVENIO DOS SERVIDORES");
        cupom_.dia_fechamento_convenio = 20;
        cupom_.cheques_pagamento = cheques.get();
        // Read after novaVenda, which sets up the printer again, and before the chain prints, so
        // the two reports must be numbered 1 and 2 above it.
        const int crg = contador("crg");
        mostradas();
        messages().answers = c.respostas;

        EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
                  FimDocumentosVinculados::Concluidos);

        EXPECT_EQ(mostradas(), c.perguntas);
        QStringList esperados;
        for (int i = 1; i <= c.relatorios; ++i) {
            esperados << QStringLiteral("RG|%1|Faturado|GNF|-|CRG|").arg(i) + referencia();
        }
        EXPECT_EQ(documentos(), esperados);
        // Each report's own counter: the first and the last report of the day so far.
        if (c.relatorios == 2) {
            EXPECT_EQ(linhas_consulta(dm_frente_caixa->Firebird,
                                      QStringLiteral("SELECT CONTADOR_RELATORIO_GERENCIAL - %1 "
                                                     "FROM MOV_CUPOM_FISCAL WHERE "
                                                     "TIPO_DOCUMENTO = 'RG' ORDER BY NUMERO")
                                          .arg(crg)),
                      (QStringList{"1", "2"}));
            EXPECT_EQ(contador("crg"), crg + 2);
        }
        const QList<QJsonObject> impressos =
            simulador().chamadas(QStringLiteral("Bematech_FI_ImprimeChequeMFD"));
        // Exactly one cheque in each case, also when the vouchers were refused or switched off.
        ASSERT_EQ(impressos.size(), 1);
        const QJsonArray a = impressos[0].value(QStringLiteral("args")).toArray();
        // The printer takes the amount as Brazilian text, so 1234.56 must arrive as "1.234,56".
        // Name and city are compared by their beginning only, leaving room for whatever follows
        // them in the argument.
        EXPECT_EQ(a.at(1).toString(), QStringLiteral("1.234,56"));
        EXPECT_TRUE(a.at(2).toString().startsWith(QStringLiteral("LOJA DO TESTE")));
        EXPECT_TRUE(a.at(3).toString().startsWith(QStringLiteral("CAMPINAS")));
        EXPECT_EQ(a.at(4).toString(), QStringLiteral("15/04/2024"));
    }
}

TEST_F(DocumentosVinculadosTest, APrinterFailureInAVoucherEndsTheChainKeepingWhatWasRecorded) {
    struct Caso {
        const char* nome;
        bool falha;
        FimDocumentosVinculados fim;
        QStringList tipos;
        bool cheques_oferecidos;
    } casos[] = {
        {"all printed: TEF voucher, redemption, store credit, agreement",
         false,
         FimDocumentosVinculados::Concluidos,
         {"CC", "RG", "RG", "RG"},
         true},
        {"the redemption voucher fails: the TEF voucher stays, nothing after it",
         true,
         FimDocumentosVinculados::Interrompidos,
         {"CC"},
         false},
    };
    caixa("IMPRIME_CHEQUE_FRENTE_CAIXA = '2'");
    empresaCaixa("IMPRIME_COMPROVANTE_NAO_FISCAL = '2', UTILIZA_CARTAO_FIDELIDADE = '2'");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        novaVenda();
        const int transacoes_antes = static_cast<int>(responder_->transacoes().size());
        aprovaCartao();
        // The redemption joins the chain between the TEF voucher and the store credit. It goes
        // with the UTILIZA_CARTAO_FIDELIDADE setting made above.
        cupom_.resgate_cartao_fidelidade = true;
        cupom_.valor_desconto_item = 5;
        cupom_.pontos_resgatados = 5;
        cupom_.saldo_disponivel_cartao = 20;
        cupom_.valor_crediario = 10;
        cupom_.valor_convenio = 4.90;
        cupom_.valor_cheque_consulta = 5;
        cupom_.nome_convenio = QStringLiteral("CONVENIO DOS SERVIDORES");
        mostradas();
        // The TEF voucher is opened through another printer function, so the first management
        // report, the redemption's, is what meets this failure.
        if (c.falha) {
            simulador().falha(QJsonObject{{"funcao", "Bematech_FI_RelatorioGerencial"},
                                          {"vezes", 1},
                                          {"sem_resposta", true}});
        }
        // The retry question and the cheques are answered no.
        messages().answers.clear();

        const FimDocumentosVinculados fim = imprime_documentos_vinculados_cupom(cupom_, tela_);

        EXPECT_EQ(fim, c.fim);
        QStringList tipos;
        for (const QString& d : documentos()) {
            tipos << d.section(QLatin1Char('|'), 0, 0);
        }
        EXPECT_EQ(tipos, c.tipos);
        // The cheque question shows whether the chain reached its end: it appears even though the
        // answer is no, and must be missing after an interruption.
        EXPECT_EQ(mostradas().contains(kPerguntaChequesDv), c.cheques_oferecidos);
        if (!c.falha) {
            // Each voucher tells whose it is: the redemption and agreement the customer's name,
            // the store credit the code with the name and the city before the address.
            const QString impresso =
                textos(QStringLiteral("Bematech_FI_RelatorioGerencial")).join(QString());
            for (const char* trecho : {"MARIA DA SILVA", "12 - MARIA DA SILVA",
                                       "CAMPINAS,SP, RUA DAS FLORES", "CONVENIO DOS SERVIDORES"}) {
                EXPECT_TRUE(impresso.contains(QString::fromUtf8(trecho))) << trecho;
            }
        }
        // The card was confirmed after its voucher whatever came later.
        EXPECT_EQ(situacoesTef().mid(transacoes_antes), QStringList{"confirmada"});
    }
}

TEST_F(DocumentosVinculadosTest, TheCardVoucherCarriesTheApprovedAmountOfEachTefKind) {
    struct Caso {
        const char* tipo;
        const char* resposta;     // the reply's amount
        const char* complemento;  // a dedicated manager's complementary hundredths
        const char* centavos;     // what the printer's linked voucher is opened with
    } casos[] = {
        {"TEF Discado", "12345", "", "12345"},
        {"TEF Dedicado", "123", "45", "12345"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        empresaCaixa(std::string("TIPO_TEF = '") + c.tipo + "'");
        novaVenda(123.45);
        aprovaCartao(QString::fromLatin1(c.resposta));
        // The dedicated manager's amount comes in two parts: "123" followed by "45" makes "12345"
        // hundredths, that is 123.45. The dial-up reply already brings "12345" and its complement
        // is empty.
        cupom_.valor_complementar_tef = QString::fromLatin1(c.complemento);

        EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
                  FimDocumentosVinculados::Concluidos);

        const QJsonArray a =
            argumentos(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD"));
        EXPECT_EQ(a.at(0).toString().trimmed(), QStringLiteral("CARTAO"));
        // The request asked for 1990, so finding 12345 here shows that the voucher takes the
        // approved amount, not the requested one.
        EXPECT_EQ(a.at(1).toString(), QString::fromLatin1(c.centavos));
        EXPECT_EQ(a.at(2).toString().toInt(), coo_);
        EXPECT_EQ(documentos().size(), 1);
    }
}

TEST_F(DocumentosVinculadosTest, UndoingTheTefTransactionFollowsTheManagerAndTheTefKind) {
    const QJsonObject kInativoDv{{"tipo", "sem_resposta"}};
    struct Caso {
        const char* nome;
        const char* tipo;
        bool tef;
        // A dedicated manager silent once leaves the undo pending for later, while a dial-up one
        // is asked again, with a notice for each silence, until it answers.
        int inativo;            // activity checks the manager leaves unanswered first
        QStringList mensagens;  // besides the TEF layer's own notice of a dial-up undo
        QString situacao;       // of the transaction in the ledger afterwards
        QString pendente;       // PENDENTE.TXT's line
        // The payment buttons come back only when the undo was carried out; a transaction left
        // pending keeps the count at 0.
        int habilitacoes;
    } casos[] = {
        {"no TEF applied", "TEF Dedicado", false, 0, {}, "pendente", "TRANSACAO PENDENTE", 0},
        {"dedicated, manager active", "TEF Dedicado", true, 0, {kReterCupomDv}, "desfeita", "", 1},
        {"dial-up, manager active", "TEF Discado", true, 0, {}, "desfeita", "", 1},
        {"dedicated, manager silent: undone later",
         "TEF Dedicado",
         true,
         1,
         {QLatin1Char(' ') + kReterCupomDv},
         "pendente",
         "CANCELAMENTO PENDENTE",
         0},
        {"dial-up, manager silent twice: asked for until it answers",
         "TEF Discado",
         true,
         2,
         {kGerenciadorInativoDv, kGerenciadorInativoDv},
         "desfeita",
         "",
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresaCaixa(std::string("TIPO_TEF = '") + c.tipo + "'");
        // No coupon is sold in this test, so coo_ stays 0 and the approval runs with document "0";
        // the undo needs only the TEF flag.
        cupom_ = {};
        const int antes = static_cast<int>(responder_->transacoes().size());
        aprovaCartao();
        // Overrides the flag aprovaCartao has just set. With it off the undo must leave the
        // approved transaction as it is, still marked pending.
        cupom_.tef_cartao = c.tef;
        for (int i = 0; i < c.inativo; ++i) {
            responder_->acrescenta("ATV", kInativoDv);
        }
        tela_.habilitacoes = 0;
        mostradas();

        cancela_transacao_tef(cupom_, tela_);

        QStringList vistas = mostradas();
        // The dial-up notice has a variable ending, so it is recognised by its beginning and taken
        // off before the exact comparison. It must come last, and only when a dial-up transaction
        // was really undone.
        const bool aviso_discado =
            !vistas.isEmpty() && vistas.last().startsWith(QStringLiteral("Cancelada a Transação"));
        if (aviso_discado) {
            vistas.removeLast();
        }
        EXPECT_EQ(vistas, c.mensagens);
        EXPECT_EQ(aviso_discado,
                  c.situacao == QLatin1String("desfeita") && c.tipo == std::string("TEF Discado"));
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value("situacao").toString(), c.situacao);
        EXPECT_EQ(pendencia_tef(), c.pendente);
        EXPECT_EQ(tela_.habilitacoes, c.habilitacoes);
        // What is left pending is settled before the next case's sale.
        ASSERT_TRUE(resolve_transacao_pendente_tef(false));
        responder_->cenario(QJsonObject{});
    }
}

TEST_F(DocumentosVinculadosTest, ADedicatedChequeQueryWithoutVoucherIsConfirmedAtOnce) {
    empresaCaixa("TIPO_TEF = 'TEF Dedicado'");
    vendeCupom(19.90, QStringLiteral("CHEQUE"));
    // The reply has no "linhas", so there is no voucher to print and nothing whose printing the
    // confirmation could wait for.
    aprovaCheque(QJsonObject{{"tipo", "aprovada"}, {"mensagem", "CHEQUE OK"}});
    ASSERT_FALSE(comprovante_tef_disponivel);
    limpaDiario();

    EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
              FimDocumentosVinculados::Concluidos);

    EXPECT_EQ(situacoesTef(), QStringList{"confirmada"});
    EXPECT_EQ(documentos(), QStringList{});
    EXPECT_TRUE(simulador()
                    .chamadas(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD"))
                    .isEmpty());
    EXPECT_FALSE(QFile::exists(local(kArquivoPendenteTef)));
}

TEST_F(DocumentosVinculadosTest, AChequeThePrinterRefusesStopsTheRest) {
    struct Caso {
        const char* nome;
        bool falha;
        // Calls made against calls accepted: the refused cheque still counts as a call, giving 1
        // and 0, and a second call would mean that the loop went on after the refusal.
        int chamadas;
        int aceitas;
    } casos[] = {
        {"both printed", false, 2, 2},
        {"the first refused: the second not tried", true, 1, 0},
    };
    caixa("IMPRIME_CHEQUE_FRENTE_CAIXA = '2'");
    auto cheques = cria_cheques_pagamento();
    for (int i = 1; i <= 2; ++i) {
        cheques->append();
        cheques->fieldByName("BANCO").setValue(i);
        // The cheques are worth 10 and 20, which makes the 30 given to the coupon below.
        cheques->fieldByName("VALOR").setValue(10.0 * i);
        cheques->fieldByName("VENCIMENTO").setValue(QDate(2024, 4, i));
        cheques->fieldByName("NOME_CIDADE").setAsString(QStringLiteral("CAMPINAS"));
        cheques->post();
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        impressora(QStringLiteral("BEMATECH"), QStringLiteral("MP-4200 TH FI"));
        cupom_ = {};
        // The cheque step is called by itself with a number typed in, so neither a sale nor a TEF
        // approval is needed.
        cupom_.numero_cupom_fiscal = QStringLiteral("1");
        cupom_.valor_cheque_consulta = 30;
        cupom_.cheques_pagamento = cheques.get();
        if (c.falha) {
            simulador().falha(QJsonObject{
                {"funcao", "Bematech_FI_ImprimeChequeMFD"}, {"vezes", 1}, {"sem_resposta", true}});
        }
        // Yes to the cheques, no to printing again.
        messages().answers = {true, false};

        imprime_cheques_cupom(cupom_);

        EXPECT_EQ(simulador().chamadas(QStringLiteral("Bematech_FI_ImprimeChequeMFD")).size(),
                  c.chamadas);
        EXPECT_EQ(aceitas(QStringLiteral("Bematech_FI_ImprimeChequeMFD")), c.aceitas);
    }
}

TEST_F(DocumentosVinculadosTest, ACardVoucherCompletedLaterGoesStraightToAManagementReport) {
    vendeCupom();
    aprovaCartao();

    // The third argument is what sends the voucher straight to a management report: an RG row at
    // COO+1 with the CRG counter, in place of the CC row with CDC.
    EXPECT_EQ(imprime_comprovante_tef_cupom(cupom_, tela_, true),
              FimDocumentosVinculados::Concluidos);

    EXPECT_EQ(documentos(), QStringList{QStringLiteral("RG|1|Faturado|GNF|-|CRG|") + referencia()});
    EXPECT_TRUE(simulador()
                    .chamadas(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD"))
                    .isEmpty());
    EXPECT_EQ(situacoesTef(), QStringList{"confirmada"});
}

TEST_F(DocumentosVinculadosTest, AConfirmationTheManagerMissedLeavesTheTransactionPending) {
    vendeCupom();
    aprovaCartao();
    // Only the confirmation goes unanswered; the activity checks are not scripted to fail.
    responder_->acrescenta("CNF", QJsonObject{{"tipo", "sem_resposta"}});

    // The result is still Concluidos, so a caller cannot learn from it that the confirmation was
    // missed. That shows only in the pending marker checked below.
    EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
              FimDocumentosVinculados::Concluidos);

    // The voucher is recorded; the transaction waits for the settlement, its markers kept.
    EXPECT_EQ(documentos().size(), 1);
    EXPECT_EQ(situacoesTef(), QStringList{"pendente"});
    EXPECT_EQ(pendencia_tef(), kTransacaoPendenteTef);
    EXPECT_TRUE(QFile::exists(local(kArquivoTef)));
}

TEST_F(DocumentosVinculadosTest, EachBrandRecordsItsStoreCreditAndAgreementReports) {
    struct Caso {
        const char* marca;
        const char* modelo;
        QStringList documentos;  // "kind|COO after the coupon|status|GNF|CDC|CRG"
    } casos[] = {
        {"BEMATECH", "MP-4200 TH FI", {"RG|1|Faturado|GNF|-|CRG", "RG|2|Faturado|GNF|-|CRG"}},
        {"DARUMA", "FS 600", {"RG|1|Faturado|GNF|-|CRG", "RG|2|Faturado|GNF|-|CRG"}},
        // Epson prints the store-credit note as a report of its own after the voucher's: the
        // record takes the note's COO.
        {"EPSON", "TM-T88FB", {"RG|2|Faturado|GNF|-|CRG", "RG|3|Faturado|GNF|-|CRG"}},
    };
    empresaCaixa("IMPRIME_COMPROVANTE_NAO_FISCAL = '2'");
    // With Epson the voucher takes COO+1 and its note COO+2, so the rows start at 2 and the
    // agreement follows at 3. The other brands use one number for each report, 1 and 2.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marca);
        // The brand is chosen before the sale, because the coupon and its linked reports must come
        // from the same printer for the COO differences to mean anything.
        novaVenda(19.90, QString::fromLatin1(c.marca), QString::fromLatin1(c.modelo));
        cupom_.valor_crediario = 10;
        cupom_.valor_convenio = 9.90;
        cupom_.nome_convenio = QStringLiteral("CONVENIO DOS SERVIDORES");
        mostradas();

        // The messages after the comparison are read only when it fails, as GoogleTest evaluates
        // the streamed part just then.
        EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
                  FimDocumentosVinculados::Concluidos)
            << mostradas().join("\n").toStdString();

        QStringList esperados;
        for (const QString& d : c.documentos) {
            esperados << d + QLatin1Char('|') + referencia();
        }
        EXPECT_EQ(documentos(), esperados);
    }
}

TEST_F(DocumentosVinculadosTest, AChequeQueryVoucherCarriesTheChequesAmount) {
    vendeCupom(19.90, QStringLiteral("CHEQUE"));
    // This reply brings "linhas" but no "valor", so the 1990 found in the voucher comes from the
    // 19.90 that aprovaCheque set for the cheque.
    aprovaCheque(QJsonObject{{"tipo", "aprovada"},
                             {"linhas", QJsonArray{"CONSULTA DE CHEQUE", "CHEQUE OK"}}});
    ASSERT_TRUE(comprovante_tef_disponivel);

    EXPECT_EQ(imprime_documentos_vinculados_cupom(cupom_, tela_),
              FimDocumentosVinculados::Concluidos);

    const QJsonArray a =
        argumentos(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD"));
    EXPECT_EQ(a.at(0).toString().trimmed(), QStringLiteral("CHEQUE"));
    EXPECT_EQ(a.at(1).toString(), QStringLiteral("1990"));
    EXPECT_EQ(documentos(), QStringList{QStringLiteral("CC|1|Faturado|GNF|CDC|-|") + referencia()});
    EXPECT_EQ(situacoesTef(), QStringList{"confirmada"});
}

}  // namespace documentos_vinculados_teste
}  // namespace zx::test
