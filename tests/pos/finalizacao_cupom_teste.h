/*
 * Stacks three fixtures: one with a connected printer and the payment screen switched off, one
 * that switches the screen on and works it through scripts, and one that adds the TEF file
 * exchange. A test calls novoCupom to sell items, then in the screen fixtures finaliza, which
 * totals the coupon and presses keys while the screen is up; fechamento and the SQL checks read
 * the outcome. Each SetUp runs its base first and each TearDown runs its base last, since later
 * rows and folders build on earlier ones. Much of the state is global to the till, so TearDown
 * puts it back by hand.
 */
#pragma once
// A till finishing coupons: the receipt generator selling items on the printer simulator, the
// payment screen it shows driven by scripts, and the Cielo manager of the TEF responder; the
// journal, the ledger and the till database read back.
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

#include <functional>
#include <memory>

namespace zx::test {
namespace finalizacao_cupom_teste {

// Both strings are read as UTF-8. The exact text "Produto" in tipo gives the item a rate of 18 in
// novoCupom and any other text gives 5, to go with the two rates ligaImpressora configures.
struct FinItem {
    const char* descricao;
    const char* tipo;
    double valor;
    double quantidade;
};

// The coupon's end as a Bematech MFD printer journals it.
inline const QString kFinInicia = QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD");
// Each of these names holds one of the fragments fechamento() looks for, so its result can be
// compared with a list of them. A name added here without such a fragment would never appear in
// that result.
inline const QString kFinPaga = QStringLiteral("Bematech_FI_EfetuaFormaPagamentoMFD");
inline const QString kFinFecha = QStringLiteral("Bematech_FI_TerminaFechamentoCupom");
inline const QString kFinCancela = QStringLiteral("Bematech_FI_CancelaCupomMFD");
inline const QString kFinGaveta = QStringLiteral("Bematech_FI_AcionaGaveta");

class FinalizacaoCupomTest : public ImpressoraFiscalTest {
protected:
    void SetUp() override {
        ImpressoraFiscalTest::SetUp();
        // A failed connection leaves this function at once, before any row or document state is
        // set, and gtest then does not run the test body.
        ASSERT_TRUE(ligaImpressora(QStringLiteral("MP-4200 TH FI")));
        registra_telas_forma_pagamento();
        // Product 1 is what novoCupom sells and person 23 is the seller set below. Customer 1 is
        // written with UPDATE OR INSERT, which also works when the row is already there.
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
        // The same product row goes in through both executaCaixa and executa, so a change to its
        // key or tax code has to be made in both places.
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, 1, '000')");
        vendedor_cupom = 23;
        tipo_documento = QStringLiteral("NF");
        serie_documento = QStringLiteral("1");
        numero_documento = 10;
        cliente_selecionado = 0;
        // A document's observation left by an earlier window would go to the coupon.
        observacao_documento.clear();
        ecf::mostra_forma_pagamento = false;
        // Last, so that the calls made while connecting the printer and reading its rates do not
        // count as part of a test's journal.
        limpaDiario();
    }
    void TearDown() override {
        // The generator is destroyed before anything of the base fixture is torn down.
        gerador_.reset();
        // These variables outlive the fixture, and a seller or document number left in them would
        // be seen by the next test of the process.
        vendedor_cupom = numero_documento = cliente_selecionado = ano_atual = 0;
        numero_cupom_impressora = numero_cupom_frente_caixa = 0;
        tipo_documento.clear();
        serie_documento.clear();
        documento_referencia.clear();
        tipo_documento_cupom.clear();
        totais_acumulados_cupom.fill(0);
        ecf::mostra_forma_pagamento = false;
        // Nothing in these fixtures writes origem_dados; it is set here so that a test that
        // changed it does not pass the change on.
        origem_dados = QStringLiteral("Servidor");
        // An answer that no message used up would otherwise reply to a message of a later test.
        messages().answers.clear();
        ImpressoraFiscalTest::TearDown();
    }
    bool ligaImpressora(const QString& modelo) {
        if (!conecta(QStringLiteral("BEMATECH"), modelo)) {
            return false;
        }
        // The rates have to be in the simulator before le_tabela_aliquotas_impressora_fiscal reads
        // them, or the till would work with a table that lacks them.
        simulador().configura(
            QJsonObject{{QStringLiteral("aliquotas"),
                         QJsonArray{QStringLiteral("T1800"), QStringLiteral("S0500")}}});
        ecf::registra_frente_caixa();
        ecf::le_tabela_aliquotas_impressora_fiscal();
        return true;
    }
    // A new coupon of the generator with the items sold, left for totalling; the journal starts
    // after them.
    void novoCupom(const std::vector<FinItem>& itens) {
        // The new generator is built before the assignment destroys the old one, so the two
        // overlap for a moment; limpa resets the old one beforehand.
        gerador_ = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        for (const FinItem& i : itens) {
            // Every item uses product code 1 and differs by description, type, price and quantity
            // alone. An item of 10.00 with quantity 2 and type "Produto" ends in the arguments 10,
            // 2, 0, 18, 1, 1. The std::string makes the comparison one of text, not of pointers.
            gerador_->adiciona_item_cupom(
                1, QStringLiteral("789"), QString::fromUtf8(i.descricao), QStringLiteral("REF"),
                QStringLiteral("UN"), QStringLiteral("000"), QStringLiteral("1"),
                QString::fromUtf8(i.tipo), QStringLiteral("A"), QStringLiteral("T"), i.valor,
                i.quantidade, 0, i.tipo == std::string("Produto") ? 18 : 5, 1, 1);
            gerador_->vende_item_cupom();
        }
        limpaDiario();
    }
    // The functions of the coupon's end as they reached the printer.
    QStringList fechamento() const {
        QStringList r;
        for (const QString& f : funcoes()) {
            // Order and repeats are kept: a coupon paid in two ways gives the start, two payments
            // and the end, four names in all, while item sales and status queries are dropped.
            if (f.contains(QLatin1String("FechamentoCupom")) ||
                f.contains(QLatin1String("FormaPagamento")) ||
                f.contains(QLatin1String("CancelaCupom")) || f.contains(QLatin1String("Gaveta"))) {
                r << f;
            }
        }
        return r;
    }

    // Null until novoCupom runs; finaliza uses it without a check, so novoCupom has to come first.
    std::unique_ptr<Tfrmmov_gera_cupom_fiscal> gerador_;
};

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
        // The session is loaded after the rows above are written; loaded earlier, it would not
        // hold the accounts and payment forms they set.
        carrega_dados_sessao_frente_caixa();
        ecf::mostra_forma_pagamento = true;
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_;
        // QImage::save does not create folders, so the path has to exist before the pictures are
        // written. A screen that needs a further picture needs its name in the list below.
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
        // The amount is captured by value because the script runs later, when the dialog is up and
        // the caller's string may be gone. credito uses the same script for the card's amount.
        return [v](Driver& s) {
            s.digita(QStringLiteral("edtvalor"), v);
            s.clica(QStringLiteral("btnok"));
        };
    }
    // Every title's balance is its value less what was paid on it.
    void confereSaldos() {
        // The query picks the titles that break the rule and expects none, so it also passes when
        // there are no titles at all. COALESCE matters for a title without settlements: a null sum
        // would make the comparison unknown and hide the row.
        EXPECT_EQ(linhasCaixa("SELECT R.PARCELA FROM MOV_CONTAS_RECEBER R WHERE "
                              "CAST(R.SALDO AS NUMERIC(15,2)) <> CAST(R.VALOR - COALESCE((SELECT "
                              "SUM(I.VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = "
                              "R.EMPRESA AND I.CAIXA = R.CAIXA AND I.DOCUMENTO = R.DOCUMENTO AND "
                              "I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO AND I.SERIE = R.SERIE "
                              "AND I.PARCELA = R.PARCELA), 0) AS NUMERIC(15,2))"),
                  QStringList{});
    }
    // The coupon totalled with that discount and surcharge and its screen worked by `paga`, then
    // F12 pressed. True when the screen was still open afterwards (then left by ESC).
    bool finaliza(const std::function<void(Driver&)>& paga, double desconto = 0,
                  double acrescimo = 0) {
        bool aberta = false;
        // The script runs while totaliza_cupom is still showing the screen. A refused F12 leaves
        // it open, and ESC then closes it so that the call can return. The flag also stays false
        // if the script never ran.
        comJanelas([&] { gerador_->totaliza_cupom(desconto, acrescimo); }, {[&](Driver& d) {
                       paga(d);
                       d.tecla(Qt::Key_F12);
                       aberta = d.janela()->isVisible();
                       if (aberta) {
                           d.tecla(Qt::Key_Escape);
                       }
                   }});
        return aberta;
    }
    void limpa() {
        // Meant for running several cases in one test: the generator goes first, then the
        // printer's coupon is cancelled, and the journal is emptied after that so the cancellation
        // does not show in the next case.
        gerador_.reset();
        ecf::cancela_cupom_fiscal();
        // Detail tables come before the tables they belong to: settlements before titles, payment
        // rows and items before the coupon.
        for (const char* t :
             {"MOV_IT_CONTAS_RECEBER", "MOV_CONTAS_RECEBER", "MOV_CUPOM_FISCAL_CONDICAO_PAGTO",
              "MOV_IT_CUPOM_FISCAL", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
        limpaDiario();
        caixas();
    }
};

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
        // Ownership moves to define_relogio_tef on the next line, so a plain pointer is kept to
        // reach the test clock; it must not be used after TearDown.
        relogio_ = relogio.get();
        relogio_anterior_ = define_relogio_tef(std::move(relogio));
        transacao_tef = TransacaoTef{};
        // There is no WHERE, so each till row is changed, including till 7, which the base SetUp
        // created.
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
        // Loaded a second time, since the base SetUp loaded the session before TEF was switched
        // on.
        carrega_dados_sessao_frente_caixa();
        // The responder gets the same two folders as the till row; with different ones the till's
        // requests would go unanswered.
        responder_ =
            std::make_unique<ResponderTef>(QStringLiteral("Cielo"), pasta("req"), pasta("resp"));
        // The responder takes its turn whenever the till's TEF code waits on the clock, so both
        // sides advance in one thread of control. A failed assertion here leaves the lambda alone,
        // not the code that is waiting.
        relogio_->ao_esperar = [this](int, const QString&) {
            ASSERT_TRUE(responder_->aguarda_vez());
        };
    }
    void TearDown() override {
        responder_.reset();
        // Hands the earlier clock back, after which relogio_ no longer points to a clock the
        // fixture may use.
        define_relogio_tef(std::move(relogio_anterior_));
        diretorio_trabalho_tef.clear();
        transacao_tef = TransacaoTef{};
        FinalizacaoCupomTelaTest::TearDown();
    }
    QString pasta(const char* nome) const { return pastas_.filePath(QString::fromLatin1(nome)); }
    // The credit card chosen and its amount typed.
    static std::function<void(Driver&)> credito(const QString& v) {
        return [v](Driver& s) {
            // The scripts are nested: the click opens the amount dialog and does not come back
            // until the inner script has confirmed it.
            comJanelas([&] { s.clica(QStringLiteral("btncartao_credito")); }, {dinheiro(v)});
        };
    }

    // Declared before the responder and so destroyed after it, which keeps the folders on disk for
    // as long as anything uses them.
    QTemporaryDir pastas_;
    RelogioTefTeste* relogio_ = nullptr;
    std::unique_ptr<RelogioTef> relogio_anterior_;
    std::unique_ptr<ResponderTef> responder_;
};

}  // namespace finalizacao_cupom_teste
}  // namespace zx::test
