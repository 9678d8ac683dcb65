// Finishing a coupon on the payment screen, with the printer simulator's journal and the till
// database read back: the silent mode of an invoice paying its whole total in cash, F12 pressed
// on the shown screen with its checks, its printer failures and a final save the database
// refuses.
#include "app/pos/estado_cupom.h"
#include "app/regras_nfe.h"
#include "app/sessao.h"
#include "common/origem_dados.h"
#include "platform/ui/janela.h"
#include "pos/impressora_fiscal_teste.h"
#include "pos/responder_tef_teste.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/tef_teste.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <memory>

namespace zx::test {
namespace finalizacao_cupom_teste {

struct FinItem {
    const char* descricao;
    const char* tipo;
    double valor;
    double quantidade;
};

class FinalizacaoCupomTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        registra_telas_forma_pagamento();
        for (const char* s : {
                 "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, "
                 "VEN_COMISSAO) VALUES (23, 'VICTOR VENDEDOR', '2', 1, 2)",
                 "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                 "VALUES (1, 'VENDA A CONSUMIDOR', '2') MATCHING (CADASTRO)",
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 1, 'DINHEIRO', '1')",
             }) {
            executaCaixa(s);
        }
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')");
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
        ecf::mostra_forma_pagamento = false;
        limpaDiario();
    }
    void TearDown() override {
        gerador_.reset();
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        documento_referencia.clear();
        tipo_documento_cupom.clear();
        totais_acumulados_cupom.fill(0);
        ecf::mostra_forma_pagamento = false;
        origem_dados = QStringLiteral("Servidor");
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    bool ligaImpressora(const QString& modelo) {
        if (!conecta(QStringLiteral("BEMATECH"), modelo)) {
            return false;
        }
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        ecf::registra_frente_caixa();
        ecf::le_tabela_aliquotas_impressora_fiscal();
        return true;
    }
    // The generator sells the items and totals the coupon with its discount and surcharge.
    Tfrmmov_gera_cupom_fiscal& vende(const std::vector<FinItem>& itens, double desconto = 0,
                                     double acrescimo = 0) {
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        for (const FinItem& i : itens) {
            gerador_->adiciona_item_cupom(
                1, QStringLiteral("789"), QString::fromUtf8(i.descricao), QStringLiteral("REF"),
                QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"),
                QString::fromUtf8(i.tipo), QStringLiteral("A"), QStringLiteral("T"), i.valor,
                i.quantidade, 0, i.tipo == std::string("Produto") ? 18 : 5, 1, 1);
            gerador_->vende_item_cupom();
        }
        gerador_->totaliza_cupom(desconto, acrescimo);
        return *gerador_;
    }
    // The functions of the coupon's end as they reached the printer.
    QStringList fechamento() const {
        QStringList r;
        for (const QString& f : funcoes()) {
            if (f.contains(QLatin1String("FechamentoCupom")) ||
                f.contains(QLatin1String("FormaPagamento")) ||
                f.contains(QLatin1String("CancelaCupom")) || f.contains(QLatin1String("Gaveta"))) {
                r << f;
            }
        }
        return r;
    }

    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
};

TEST_F(FinalizacaoCupomTest, SilentModePaysTheWholeTotalInCashAndSavesTheCouponWithoutRecords) {
    // Three pens of 10.00 and a pencil taken back; surcharge 5.00 and discount 2.00.
    gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
    for (const char* d : {"CANETA AZUL", "CANETA PRETA", "CANETA VERDE", "LAPIS"}) {
        gerador_->adiciona_item_cupom(
            1, QStringLiteral("789"), QString::fromLatin1(d), QStringLiteral("REF"),
            QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"),
            QStringLiteral("Produto"), QStringLiteral("A"), QStringLiteral("T"),
            d == std::string("LAPIS") ? 7 : 10, 1, 0, 18, 1, 1);
        gerador_->vende_item_cupom();
    }
    gerador_->cancela_ultimo_item();
    limpaDiario();
    gerador_->totaliza_cupom(2, 5);
    EXPECT_EQ(caixas(), QStringList{});
    EXPECT_TRUE(gerador_->cupom_faturado());
    EXPECT_EQ(fechamento(), (QStringList{QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD"),
                                         QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"),
                                         QStringLiteral("Bematech_FI_TerminaFechamentoCupom"),
                                         QStringLiteral("Bematech_FI_AcionaGaveta")}));
    // Only cash, with the printer's own name of the form, for the whole total.
    EXPECT_EQ(QJsonDocument(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")))
                  .toJson(QJsonDocument::Compact),
              QByteArray(R"(["Dinheiro","3300","1",""])"));
    EXPECT_EQ(linhasCaixa("SELECT STATUS, CUPOM_FISCAL_TOTALIZADO, CLIENTE, NOME_CLIENTE, "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Faturado|2|1|VENDA A CONSUMIDOR|33.00")});
    // Each sold item's share with three places, the rounding rest on the first; the pencil
    // taken back gets none.
    EXPECT_EQ(linhasCaixa("SELECT CAST(COALESCE(VALOR_JUROS_RATEADO, 0) AS NUMERIC(15,3)), "
                          "CAST(COALESCE(VALOR_DESCONTO_RATEADO, 0) AS NUMERIC(15,3)) "
                          "FROM MOV_IT_CUPOM_FISCAL ORDER BY SEQ"),
              (QStringList{QStringLiteral("1.666|0.666"), QStringLiteral("1.667|0.667"),
                           QStringLiteral("1.667|0.667"), QStringLiteral("0.000|0.000")}));
    for (const char* tabela :
         {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO"}) {
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")})
            << tabela;
    }
    EXPECT_DOUBLE_EQ(valor_total_cupom_finalizado, 33.0);
}

// The shown screen: the generator totals the coupon and the scripts drive the screen it shows.
class FinalizacaoCupomTelaTest : public FinalizacaoCupomTest {
protected:
    void SetUp() override {
        FinalizacaoCupomTest::SetUp();
        for (const char* s : {
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'CAIXA SETE')",
                 "UPDATE OR INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, "
                 "5) "
                 "MATCHING (EMPRESA, CADASTRO)",
                 "UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
                 "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
                 "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
                 "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6",
             }) {
            executaCaixa(s);
        }
        carrega_dados_sessao_frente_caixa();
        ecf::mostra_forma_pagamento = true;
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_;
        QDir().mkpath(pasta_ + QStringLiteral("/picture/ecf"));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        for (const char* f :
             {"fnd_forma_pagto.JPG", "fnd_cliente.JPG", "fnd_crediario.JPG",
              "fnd_pagto_crediario.JPG", "fnd_desconto.JPG", "fnd_acrescimo.JPG",
              "fnd_convenio.JPG", "fnd_pagto_cheque.JPG", "fnd_pagto_cheque_tef.JPG",
              "fnd_resgate_pontuacao.JPG", "fnd_pagto_dinheiro.JPG", "fnd_pagto_cartao.JPG",
              "fnd_selecao_cartao.JPG", "fnd_selecao_cartao_convcard.JPG",
              "fnd_selecao_cartao_cappta.JPG"}) {
            figura.save(pasta_ + QStringLiteral("/picture/ecf/") + QLatin1String(f), "JPG");
        }
    }
    void TearDown() override {
        diretorio_programa = diretorio_anterior_;
        FinalizacaoCupomTest::TearDown();
    }
    QString diretorio_anterior_;
    // The cash dialog: the amount typed and OK.
    static std::function<void(Driver&)> dinheiro(const QString& v) {
        return [v](Driver& s) {
            s.digita(QStringLiteral("edtvalor"), v);
            s.clica(QStringLiteral("btnok"));
        };
    }
    // Every title's balance is its value less what was paid on it.
    void confereSaldos() {
        EXPECT_EQ(linhasCaixa("SELECT R.PARCELA FROM MOV_CONTAS_RECEBER R WHERE "
                              "CAST(R.SALDO AS NUMERIC(15,2)) <> CAST(R.VALOR - COALESCE((SELECT "
                              "SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = "
                              "R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND "
                              "I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE "
                              "AND I.PARCELA = R.PARCELA), 0) AS NUMERIC(15,2))"),
                  QStringList{});
    }
    void limpa() {
        gerador_.reset();
        ecf::cancela_cupom_fiscal();
        for (const char* t :
             {"MOV_IT_CONTAS_RECEBER", "MOV_CONTAS_RECEBER", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
              "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
        limpaDiario();
        caixas();
    }
};

TEST_F(FinalizacaoCupomTelaTest, F12FinishesOrUndoesTheCouponAsThePrinterAndTheDatabaseAnswer) {
    const QString kPergunta = QStringLiteral("A impressora não responde!");
    const QString kInicia = QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD");
    const QString kPaga = QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD");
    const QString kFecha = QStringLiteral("Bematech_FI_TerminaFechamentoCupom");
    const QString kCancela = QStringLiteral("Bematech_FI_CancelaCupomMFD");
    const QString kGaveta = QStringLiteral("Bematech_FI_AcionaGaveta");
    struct Caso {
        const char* nome;
        const char* modelo;
        QString falha;  // the printer function that does not answer; empty: none
        bool recusa_gravacao;
        // What reached the printer after the items, the screen still open afterwards, the row
        // and its payment rows.
        QStringList fechamento;
        bool aberta;
        const char* status;
        const char* pagamentos;
    } casos[] = {
        {"finished",
         "MP-4200 TH FI",
         {},
         false,
         {kInicia, kPaga, kFecha, kGaveta},
         false,
         "Faturado",
         "1"},
        // This model's totalling reports its failures (the 4200 TH's are passed over).
        {"totalling fails: the coupon stays open to be tried again",
         "MP-2100 TH FI",
         kInicia,
         false,
         {kInicia},
         true,
         "Aberto",
         "0"},
        {"payment fails: cancelled and marked",
         "MP-4200 TH FI",
         kPaga,
         false,
         {kInicia, kPaga, kCancela},
         false,
         "Cancelado",
         "0"},
        {"closing fails: cancelled and marked",
         "MP-4200 TH FI",
         kFecha,
         false,
         {kInicia, kPaga, kFecha, kCancela},
         false,
         "Cancelado",
         "0"},
        // No drawer, no voucher: the coupon just closed is cancelled on the printer and the
        // row kept cancelled with nothing of the payment (the one row there is the intruder).
        {"the database refuses the final save: the sale is undone",
         "MP-4200 TH FI",
         {},
         true,
         {kInicia, kPaga, kFecha, kCancela},
         false,
         "Cancelado",
         "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool aberta = false;
        QStringList habilitados;
        ASSERT_TRUE(ligaImpressora(QString::fromLatin1(c.modelo)));
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        for (const FinItem& i :
             {FinItem{"CANETA", "Produto", 15, 2}, FinItem{"LAPIS", "Produto", 10.5, 1}}) {
            gerador_->adiciona_item_cupom(1, QStringLiteral("789"), QString::fromUtf8(i.descricao),
                                          QStringLiteral("REF"), QStringLiteral("UN"),
                                          QStringLiteral("000"), QStringLiteral("1"),
                                          QString::fromUtf8(i.tipo), QStringLiteral("A"),
                                          QStringLiteral("T"), i.valor, i.quantidade, 0, 18, 1, 1);
            gerador_->vende_item_cupom();
        }
        limpaDiario();
        comJanelas([&] { gerador_->totaliza_cupom(3.5, 1); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("50"))});
                       if (!c.falha.isEmpty()) {
                           simulador().falha(QJsonObject{{QStringLiteral("funcao"), c.falha},
                                                         {QStringLiteral("retorno"), 0},
                                                         {QStringLiteral("sem_resposta"), true}});
                           messages().answers = {false};
                       }
                       if (c.recusa_gravacao) {
                           // A payment row of the coupon is already there: the save collides.
                           executaCaixa(
                               "INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, "
                               "NUMERO, CONDICAO_PAGAMENTO, VALOR) SELECT EMPRESA, CAIXA, ANO, "
                               "NUMERO, 1, 1 FROM MOV_CUPOM_FISCAL");
                       }
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           for (const char* b : {"lbldinheiro", "lblfinalizar", "lblvoltar"}) {
                               if (d.habilitado(QString::fromLatin1(b))) {
                                   habilitados << QString::fromLatin1(b);
                               }
                           }
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(fechamento(), c.fechamento);
        EXPECT_EQ(aberta, c.aberta);
        if (c.aberta) {
            EXPECT_EQ(habilitados.size(), 3);
        }
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.status)});
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{QString::fromLatin1(c.pagamentos)});
        confereSaldos();
        limpa();
    }
}

// The till pays cards through the Cielo manager of the TEF responder.
class FinalizacaoCupomTefTest : public FinalizacaoCupomTelaTest {
protected:
    void SetUp() override {
        FinalizacaoCupomTelaTest::SetUp();
        ASSERT_TRUE(pastas_.isValid());
        for (const char* p : {"trabalho", "req", "resp"}) {
            QDir().mkpath(pasta(p));
        }
        diretorio_trabalho_tef = pasta("trabalho");
        auto relogio = std::make_unique<RelogioTefTeste>();
        relogio_ = relogio.get();
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        transacao_tef = TransacaoTef{};
        db::Statement st(dm_frente_caixa->Firebird,
                         "UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = '2', UTILIZA_TEF_CIELO = 2, "
                         "DIRETORIO_REQUISICAO_TEF = :REQ, DIRETORIO_RESPOSTA_TEF = :RESP");
        st.param("REQ") = pasta("req");
        st.param("RESP") = pasta("resp");
        st.execute();
        for (const char* s : {
                 "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
                 "VALUES (1, 4, 'CARTAO CREDITO', '1')",
                 "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, "
                 "'CARTAO CREDITO')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, "
                 "OPERADORA_CARTAO) VALUES (30, 'CIELO SA', '2', '1', 'Cielo')",
             }) {
            executaCaixa(s);
        }
        carrega_dados_sessao_frente_caixa();
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        relogio_->ao_esperar = [this](int, const QString&) {
            ASSERT_TRUE(responder_->aguarda_vez());
        };
    }
    void TearDown() override {
        responder_.reset();
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        transacao_tef = TransacaoTef{};
        FinalizacaoCupomTelaTest::TearDown();
    }
    QString pasta(const char* nome) const { return pastas_.filePath(QString::fromLatin1(nome)); }
    // The credit card chosen and its amount typed.
    static std::function<void(Driver&)> credito(const QString& v) {
        return [v](Driver& s) {
            comJanelas([&] { s.clica(QStringLiteral("btncartao_credito")); }, {dinheiro(v)});
        };
    }

    QTemporaryDir pastas_;
    RelogioTefTeste* relogio_ = nullptr;
    std::unique_ptr<RelogioTef> relogio_anterior_;
    std::unique_ptr<ResponderTef> responder_;
};

TEST_F(FinalizacaoCupomTefTest, TheCardIsRegisteredWithTheApprovedAmountAndConfirmedOnce) {
    struct Caso {
        const char* tipo;
        const char* resposta;     // the manager's amount
        const char* complemento;  // a dedicated manager's hundredths (field 200)
    } casos[] = {
        {"TEF Discado", "12345", "0"},
        {"TEF Dedicado", "123", "45"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        responder_->acrescenta("CRT",
                               QJsonObject{{"tipo", "aprovada"},
                                           {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 123,45"}},
                                           {"valor", c.resposta},
                                           {"campo_200", c.complemento}});
        const int antes = static_cast<int>(responder_->transacoes().size());
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        gerador_->adiciona_item_cupom(1, QStringLiteral("789"), QStringLiteral("CANETA"),
                                      QStringLiteral("REF"), QStringLiteral("UN"),
                                      QStringLiteral("000"), QStringLiteral("1"),
                                      QStringLiteral("Produto"), QStringLiteral("A"),
                                      QStringLiteral("T"), 123.45, 1, 0, 18, 1, 1);
        gerador_->vende_item_cupom();
        limpaDiario();
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                       d.tecla(Qt::Key_F12);
                       if (d.janela()->isVisible()) {
                           ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(QJsonDocument(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")))
                      .toJson(QJsonDocument::Compact),
                  QByteArray(R"(["CARTAO","12345","1",""])"));
        // The coupon and its TEF voucher.
        EXPECT_EQ(
            linhasCaixa("SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"),
            (QStringList{QStringLiteral("RV|Faturado"), QStringLiteral("CC|Faturado")}));
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("confirmada"));
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
        confereSaldos();
        limpa();
    }
}

TEST_F(FinalizacaoCupomTefTest, ACancellationLeftPendingIsSettledBeforeTheNewRequest) {
    defineTipoTef(QStringLiteral("TEF Dedicado"));
    // An earlier sale's card, approved, whose undo could not reach the manager.
    responder_->acrescenta(
        "CRT",
        QJsonObject{{"tipo", "aprovada"}, {"linhas", QJsonArray{"VIA CLIENTE"}}, {"valor", "50"}});
    transacao_tef.hora_requisicao_tef = relogio_tef().agora();
    transacao_tef.documento_tef = QStringLiteral("1");
    transacao_tef.valor_tef = formata_valor_tef(5000);
    ASSERT_TRUE(envia_requisicao_cartao_tef());
    ASSERT_EQ(le_resposta_tef(), 1);
    {
        QFile f(QDir(pasta("trabalho")).filePath(kArquivoPendenteTef));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("CANCELAMENTO PENDENTE\r\n");
    }
    transacao_tef = TransacaoTef{};
    responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                              {"linhas", QJsonArray{"VIA CLIENTE"}},
                                              {"valor", "123"},
                                              {"campo_200", "45"}});
    gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
    gerador_->adiciona_item_cupom(
        1, QStringLiteral("789"), QStringLiteral("CANETA"), QStringLiteral("REF"),
        QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"), QStringLiteral("Produto"),
        QStringLiteral("A"), QStringLiteral("T"), 123.45, 1, 0, 18, 1, 1);
    gerador_->vende_item_cupom();
    comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                   d.tecla(Qt::Key_F12);
                   if (d.janela()->isVisible()) {
                       ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    QStringList operacoes;
    for (const QJsonObject& r : responder_->requisicoes()) {
        const QString op = r.value(QStringLiteral("operacao")).toString();
        if (op != QLatin1String("ATV")) {
            operacoes << op;
        }
    }
    // The earlier card undone first, then the new sale requested and confirmed.
    EXPECT_EQ(operacoes, (QStringList{QStringLiteral("CRT"), QStringLiteral("NCN"),
                                      QStringLiteral("CRT"), QStringLiteral("CNF")}));
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 2);
    EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
              QStringLiteral("desfeita"));
    EXPECT_EQ(transacoes[1].value(QStringLiteral("situacao")).toString(),
              QStringLiteral("confirmada"));
    EXPECT_FALSE(QFile::exists(QDir(pasta("trabalho")).filePath(kArquivoPendenteTef)));
    EXPECT_TRUE(gerador_->cupom_faturado());
    confereSaldos();
}

TEST_F(FinalizacaoCupomTefTest, APrinterFailureAfterTheApprovalUndoesTheCard) {
    const QString kInicia = QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD");
    const QString kPaga = QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD");
    const QString kFecha = QStringLiteral("Bematech_FI_TerminaFechamentoCupom");
    const QString kCancela = QStringLiteral("Bematech_FI_CancelaCupomMFD");
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* modelo;  // the 2100 TH reports a totalling failure
        QString falha;
        QStringList fechamento;
        bool aberta;
        const char* status;
    } casos[] = {
        {"dial-up, totalling fails: open to be tried again",
         "TEF Discado",
         "MP-2100 TH FI",
         kInicia,
         {kInicia},
         true,
         "Aberto"},
        {"dedicated, totalling fails: cancelled",
         "TEF Dedicado",
         "MP-2100 TH FI",
         kInicia,
         {kInicia, kCancela},
         false,
         "Cancelado"},
        {"payment fails: cancelled",
         "TEF Discado",
         "MP-4200 TH FI",
         kPaga,
         {kInicia, kPaga, kCancela},
         false,
         "Cancelado"},
        {"closing fails: cancelled",
         "TEF Dedicado",
         "MP-4200 TH FI",
         kFecha,
         {kInicia, kPaga, kFecha, kCancela},
         false,
         "Cancelado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        defineTipoTef(QString::fromLatin1(c.tipo));
        ASSERT_TRUE(ligaImpressora(QString::fromLatin1(c.modelo)));
        responder_->acrescenta(
            "CRT", QJsonObject{{"tipo", "aprovada"},
                               {"linhas", QJsonArray{"VIA CLIENTE"}},
                               {"valor", c.tipo == std::string("TEF Discado") ? "12345" : "123"},
                               {"campo_200", "45"}});
        const int antes = static_cast<int>(responder_->transacoes().size());
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        gerador_->adiciona_item_cupom(1, QStringLiteral("789"), QStringLiteral("CANETA"),
                                      QStringLiteral("REF"), QStringLiteral("UN"),
                                      QStringLiteral("000"), QStringLiteral("1"),
                                      QStringLiteral("Produto"), QStringLiteral("A"),
                                      QStringLiteral("T"), 123.45, 1, 0, 18, 1, 1);
        gerador_->vende_item_cupom();
        limpaDiario();
        bool aberta = false;
        comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                       comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("123,45"))});
                       simulador().falha(QJsonObject{{QStringLiteral("funcao"), c.falha},
                                                     {QStringLiteral("retorno"), 0},
                                                     {QStringLiteral("sem_resposta"), true}});
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           EXPECT_TRUE(d.habilitado(QStringLiteral("lblfinalizar")));
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        EXPECT_EQ(fechamento(), c.fechamento);
        EXPECT_EQ(aberta, c.aberta);
        EXPECT_EQ(linhasCaixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QString::fromLatin1(c.status)});
        EXPECT_EQ(linhasCaixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{QStringLiteral("0")});
        // The card approved for it is undone, never confirmed.
        const QList<QJsonObject> transacoes = responder_->transacoes().mid(antes);
        ASSERT_EQ(transacoes.size(), 1);
        EXPECT_EQ(transacoes[0].value(QStringLiteral("situacao")).toString(),
                  QStringLiteral("desfeita"));
        EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 0);
        confereSaldos();
        limpa();
    }
}

TEST_F(FinalizacaoCupomTefTest, AnInvoicePaidInCashCardAndStoreCreditEndsFaturadoWithItsRecords) {
    defineTipoTef(QStringLiteral("TEF Discado"));
    defineEmpresa(QStringLiteral("IMPRIME_COMPROVANTE_NAO_FISCAL"), QStringLiteral("2"));
    for (const char* s : {
             "UPDATE CAD_FRENTE_CAIXA SET TIPO_CREDIARIO_CUPOM_FISCAL = 'Parcela Única'",
             "INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) "
             "VALUES (1, 2, 'CREDIARIO', '1')",
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, TIPO_CLIENTE) "
             "VALUES (10, 'CLIENTE DEZ', 'RUA A', 'CENTRO', '2')",
         }) {
        executaCaixa(s);
    }
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, ENDERECO, BAIRRO, TIPO_CLIENTE) VALUES (10, "
        "'CLIENTE DEZ', 'RUA A', 'CENTRO', '2')");
    carrega_dados_sessao_frente_caixa();
    responder_->acrescenta("CRT", QJsonObject{{"tipo", "aprovada"},
                                              {"linhas", QJsonArray{"VIA CLIENTE", "VALOR 40,00"}},
                                              {"valor", "4000"}});
    cliente_selecionado = 10;
    gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
    for (const FinItem& i :
         {FinItem{"CANETA", "Produto", 10, 1}, FinItem{"LAPIS", "Produto", 20, 1},
          FinItem{"CADERNO", "Produto", 30, 1},
          FinItem{"ENCADERNACAO", "Prestação de Serviço", 40, 1}}) {
        gerador_->adiciona_item_cupom(
            1, QStringLiteral("789"), QString::fromUtf8(i.descricao), QStringLiteral("REF"),
            QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"),
            QString::fromUtf8(i.tipo), QStringLiteral("A"), QStringLiteral("T"), i.valor,
            i.quantidade, 0, i.tipo == std::string("Produto") ? 18 : 5, 1, 1);
        gerador_->vende_item_cupom();
    }
    limpaDiario();
    comJanelas([&] { gerador_->totaliza_cupom(0, 0); }, {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(QStringLiteral("30"))});
                   comJanelas([&] { d.tecla(Qt::Key_2); }, {dinheiro(QStringLiteral("30"))});
                   comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(QStringLiteral("40"))});
                   d.tecla(Qt::Key_F12);
                   if (d.janela()->isVisible()) {
                       ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    EXPECT_TRUE(gerador_->cupom_faturado());
    QStringList documentos;
    for (const QString& f : funcoes()) {
        if (f.contains(QLatin1String("Comprovante")) || f.contains(QLatin1String("Gerencial")) ||
            f.contains(QLatin1String("FormaPagamento"))) {
            documentos << f;
        }
    }
    // Three payments; the card voucher linked to the coupon (CC) and the store-credit voucher
    // as a management report (RG).
    EXPECT_EQ(documentos.count(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD")), 3);
    EXPECT_EQ(documentos.count(QStringLiteral("Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD")),
              1);
    EXPECT_TRUE(documentos.contains(QStringLiteral("Bematech_FI_RelatorioGerencial")));
    EXPECT_EQ(argumentos(QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD"), 2).at(1).toString(),
              QStringLiteral("4000"));
    EXPECT_EQ(linhasCaixa("SELECT TIPO_DOCUMENTO, STATUS FROM MOV_CUPOM_FISCAL ORDER BY NUMERO"),
              (QStringList{QStringLiteral("RV|Faturado"), QStringLiteral("CC|Faturado"),
                           QStringLiteral("RG|Faturado")}));
    EXPECT_EQ(linhasCaixa("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) FROM "
                          "MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY CONDICAO_PAGAMENTO"),
              (QStringList{QStringLiteral("1|30.00"), QStringLiteral("2|30.00"),
                           QStringLiteral("4|40.00")}));
    EXPECT_EQ(linhasCaixa("SELECT PARCELA, CAST(VALOR AS NUMERIC(15,2)), CAST(SALDO AS "
                          "NUMERIC(15,2)) FROM MOV_CONTAS_RECEBER ORDER BY VALOR, SALDO"),
              (QStringList{QStringLiteral("1|30.00|0.00"), QStringLiteral("3|30.00|30.00"),
                           QStringLiteral("2|40.00|0.00"), QStringLiteral("2|40.00|40.00")}));
    const QList<QJsonObject> transacoes = responder_->transacoes();
    ASSERT_EQ(transacoes.size(), 1);
    EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
    confereSaldos();
}

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test
