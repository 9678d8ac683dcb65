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
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_cupom_fiscal_forma_pagamento.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/scripted_messages.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>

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
    Tfrmmov_gera_cupom_fiscal& g =
        vende({{"CANETA", "Produto", 15, 2}, {"LAPIS", "Produto", 10.5, 1}}, 3.5, 1);
    EXPECT_EQ(caixas(), QStringList{});
    EXPECT_TRUE(g.cupom_faturado());
    const QStringList fim = fechamento();
    ASSERT_GE(fim.size(), 3) << fim.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(fim[0].contains(QLatin1String("IniciaFechamentoCupom")));
    EXPECT_TRUE(fim[1].contains(QLatin1String("EfetuaFormaPagamento")));
    EXPECT_TRUE(fim[2].contains(QLatin1String("TerminaFechamentoCupom")));
    for (const QString& f : fim) {
        EXPECT_FALSE(f.contains(QLatin1String("CancelaCupom")));
    }
    const QJsonArray pagamento = argumentos(fim[1]);
    // The printer's own name of the form, and the amount handed over.
    EXPECT_EQ(QJsonDocument(pagamento).toJson(QJsonDocument::Compact),
              QByteArray(R"(["Dinheiro","3800","1",""])"));
    EXPECT_EQ(linhasCaixa("SELECT STATUS, CUPOM_FISCAL_TOTALIZADO, CLIENTE, NOME_CLIENTE, "
                          "CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Faturado|2|1|VENDA A CONSUMIDOR|38.00")});
    // The surcharge and discount spread over the items, the rest on the first.
    EXPECT_EQ(
        linhasCaixa("SELECT CAST(SUM(VALOR_JUROS_RATEADO) AS NUMERIC(15,3)), "
                    "CAST(SUM(VALOR_DESCONTO_RATEADO) AS NUMERIC(15,3)) FROM MOV_IT_CUPOM_FISCAL"),
        QStringList{QStringLiteral("1.000|3.500")});
    for (const char* tabela :
         {"MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO"}) {
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))),
                  QStringList{QStringLiteral("0")})
            << tabela;
    }
    EXPECT_DOUBLE_EQ(valor_total_cupom_finalizado, 38.0);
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

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test
