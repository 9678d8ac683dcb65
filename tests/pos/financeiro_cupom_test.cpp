// What a paid coupon leaves in the till database: titles, settlements, cheques and payment rows
// made from the payment screen's amounts and saved with the coupon in one transaction, read back
// by SQL; and the coupon's surcharge and discount spread over its sold items.

#include "pos/financeiro_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/sessao.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/dialogos/troca_pagamento.h"
#include "sales/frente_caixa_teste.h"
#include "sales/rotinas_venda.h"
#include "support/scripted_messages.h"

#include <QDate>

#include <string>
#include <vector>

namespace zx::test {
namespace financeiro_cupom_teste {

// The issue date is a day before the clock's date so that the two can be told apart in the
// results: a cash title falls due on 2026-03-09 and its settlement is dated 2026-03-10. The SQL in
// cupom and the expected rows repeat these dates as text and have to change with them.
const QDate kFinEmissao(2026, 3, 9);
const QDate kFinHoje(2026, 3, 10);
constexpr int kFinCliente = 22;
// Equal to the company's FORMA_PAGAMENTO_CARTAO_CREDITO set in SetUp. The match matters: with the
// TEF provider on, a card paid under form 6 makes titles for the operator, while the case with
// form 7 makes none.
constexpr int kFinFormaCartao = 6;

// The number is typed as text and read back as a number, so "000123" is expected as 123.
struct KFinCheque {
    double valor;
    QDate vencimento;
    const char* numero;
};

// One line of the store credit schedule. Lines with the same condicao end in a single payment row:
// two of 35.00 under condition 12 become "12|70.00|70.00".
struct KFinParcela {
    QDate vencimento;
    double valor;
    int condicao;
};

// The cases fill this by position, so a field put in the middle shifts the values of every case.
// The last three have defaults and may be left out; new fields belong after them, with a default
// too.
struct KFinCaso {
    const char* nome;
    double total;
    // What the customer hands over in each form, before any change is taken off. The sum less
    // total has to equal troco, as in 50 + 60 - 100 = 10.
    double dinheiro, cheque, cartao, crediario, convenio;
    std::vector<KFinCheque> cheques;
    // Becomes the CONDICAO_PAGAMENTO of the card's payment row, 4 or 5 in these cases, and is 0
    // when no card is used.
    int tipo_cartao;
    int parcelas_cartao;
    bool provedor_tef;     // the till's TEF is Cielo, whose operator is person 30
    bool digita_parcelas;  // the company's DIGITA_QUANTIDADE_PARCELAS_TEF "2"
    std::vector<KFinParcela> crediario_linhas;
    // Above zero it also gives the coupon card number 777; at zero the card number is null.
    double percentual;  // the coupon's loyalty percent
    // The change gera_financeiro_cupom is expected to return.
    double troco;
    // PARCELA|CLIENTE|VENCIMENTO|VALOR|SALDO|ENTRADA|A_VISTA|PLANO_CONTAS|CONVENIO|
    // STATUS_CARTAO_FIDELIDADE|SALDO_CARTAO_FIDELIDADE
    QStringList titulos;
    // PARCELA|CLIENTE|DATA_PAGAMENTO|VALOR_PAGO|FORMA_PAGAMENTO|CHEQUE (the cheque's
    // value)|OPERADORA_CARTAO
    QStringList baixas;
    // VALOR|NUMERO_CHEQUE|VENCIMENTO|STATUS|REFERENCIA
    QStringList cheques_gravados;
    // CONDICAO_PAGAMENTO|VALOR|VALOR_RECEBIDO
    QStringList pagamentos;
    bool debito = false;                 // the card chosen is "Cartao Debito"
    int forma_cartao = kFinFormaCartao;  // its payment form (6: the company's credit card)
    double sem_linha = 0;  // handed over and all given back as change: no row of its own
};

class FinanceiroCupomTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        usa_impressora_fiscal = QStringLiteral("Sim");
        // Settlements of cash and cheques are dated by this clock, so it is fixed to keep the
        // expected rows true on any day.
        relogio = [] { return QDateTime(kFinHoje, QTime(10, 0)); };
        ano_atual = 2026;
        // Customer 22, seller 23, operators 29 and 30 and the agreement's company 40 are named by
        // number in the expected rows. DIGITA_QUANTIDADE_PARCELAS_TEF starts at '1', which is off.
        for (const char* sql : {
                 "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'CAIXA SETE')",
                 "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA) VALUES (1, 7, 5)",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (22, 'ANA CLIENTE', "
                 "'2')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) "
                 "VALUES (23, 'VICTOR VENDEDOR', '1', '2')",
                 // An inactive operator of the same provider comes first and is passed over.
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, "
                 "OPERADORA_CARTAO) "
                 "VALUES (29, 'CIELO ANTIGA', '2', '2', 'Cielo')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, "
                 "OPERADORA_CARTAO) "
                 "VALUES (30, 'CIELO SA', '2', '1', 'Cielo')",
                 "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (40, 'EMPRESA "
                 "CONVENIADA', '1')",
                 "UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
                 "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
                 "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
                 "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6, "
                 "DIGITA_QUANTIDADE_PARCELAS_TEF = '1' WHERE CADASTRO = 1",
             }) {
            executaCaixa(sql);
        }
        // Has to follow the inserts, because the account, payment forms and plans used for the
        // titles come from the loaded session.
        carrega_dados_sessao_frente_caixa();
    }
    void TearDown() override {
        // The clock is a global function; left fixed, it would give later tests the date
        // 2026-03-10.
        relogio = [] { return QDateTime::currentDateTime(); };
        usa_impressora_fiscal.clear();
        ano_atual = 0;
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }

    // The coupon head in the till database, totalled on the printer, and made the module's
    // current coupon.
    void cupom(double total, double percentual = 0, double juros = 0, double desconto = 0,
               int numero = 41) {
        // The printed number is 304 plus the coupon's own: coupon 41 is 345 on the printer and 42
        // is 346, which is where "CUPOM FISCAL Nº 345" in the expected references comes from.
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, "
            "NOME_CLIENTE, VENDEDOR, NOME_VENDEDOR, NUMERO_CUPOM_FISCAL, TOTAL_PRODUTO, "
            "TOTAL_SERVICO, TOTAL_CUPOM_FISCAL, VALOR_JUROS, VALOR_DESCONTO, STATUS, "
            "CUPOM_FISCAL_TOTALIZADO, TIPO_DOCUMENTO, NUMERO_CARTAO_FIDELIDADE, "
            "PERCENTUAL_CARTAO_FIDELIDADE, OBSERVACAO) VALUES (1, '007', 2026, :N, "
            "'2026-03-09', 22, 'ANA CLIENTE', 23, 'VICTOR VENDEDOR', 304 + :N, :P, 0, :T, :J, :D, "
            "'Aberto', '2', 'RV', :C, :F, 'ENTREGAR NA LOJA')");
        st.param("N") = numero;
        // The product total is worked back from the final total. A total of 33 with a surcharge of
        // 5 and a discount of 2 gives 33 - 5 + 2 = 30, the sum of the sold items.
        st.param("P") = total - juros + desconto;
        st.param("T") = total;
        st.param("J") = juros;
        st.param("D") = desconto;
        // A coupon without a loyalty percent has a null card number rather than zero, and the
        // titles are checked for that null.
        st.param("C") = percentual > 0 ? db::Value(777) : db::Value();
        st.param("F") = percentual;
        st.execute();
        Tdm_frente_caixa& f = *dm_frente_caixa;
        f.MOV_CUPOM_FISCAL.param("EMPRESA") = 1;
        f.MOV_CUPOM_FISCAL.param("CAIXA") = QStringLiteral("007");
        f.MOV_CUPOM_FISCAL.param("ANO") = 2026;
        f.MOV_CUPOM_FISCAL.param("NUMERO") = numero;
        // Closed before it is opened so that it reads the row just inserted; a dataset still open
        // would go on holding the previous coupon, and that one would be paid.
        f.cdscupom_fiscal.close();
        f.cdscupom_fiscal.open();
    }
    void item(int seq, double total, const char* status) {
        // The coupon number is fixed at 41, so items belong to a coupon made with the default
        // number. The quantity is 1, which lets the same parameter serve as price and total.
        db::Statement st(
            dm_frente_caixa->Firebird,
            "INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, "
            "DESCRICAO_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, TIPO_MERCADORIA_MANUFATURADA, "
            "TOTALIZADOR_PARCIAL) VALUES (1, '007', 2026, 41, :S, 1, 'PRODUTO', 1, :T, :T, :ST, "
            "'T', '01T1700')");
        st.param("S") = seq;
        st.param("T") = total;
        st.param("ST") = QString::fromLatin1(status);
        st.execute();
    }
    // Finishing's save: the coupon "Faturado" with everything appended, in one transaction.
    void grava() {
        // The titles and other rows made by gera_financeiro_cupom wait in the client datasets
        // until this save. The status is changed in the same way, so it reaches the database
        // together with them or not at all.
        db::ClientDataSet& c = dm_frente_caixa->cdscupom_fiscal;
        c.edit();
        c.fieldByName("STATUS").setAsString(QStringLiteral("Faturado"));
        c.post();
        grava_cupom_fiscal();
    }
    QStringList caixa(const char* sql) { return linhasCaixa(QString::fromUtf8(sql)); }
    // A cheque typed on the payment screen, with or without its city.
    static void cheque(TrocaPagamento& troca, const KFinCheque& q, bool com_cidade = true) {
        // The list of cheques belongs to the screen's data and is not yet a record of the till;
        // gera_financeiro_cupom makes the stored cheques from it, in the order typed.
        db::ClientDataSet& l = *troca.cds_cheques_pagamento;
        l.append();
        l.fieldByName("BANCO").setValue(1);
        l.fieldByName("AGENCIA").setAsString(QStringLiteral("1234"));
        l.fieldByName("NUMERO_CONTA").setAsString(QStringLiteral("998877"));
        l.fieldByName("NUMERO_CHEQUE").setAsString(QString::fromLatin1(q.numero));
        l.fieldByName("VENCIMENTO").setValue(q.vencimento);
        l.fieldByName("VALOR").setValue(q.valor);
        l.fieldByName("CLIENTE").setValue(kFinCliente);
        l.fieldByName("NOME_CLIENTE").setAsString(QStringLiteral("ANA CLIENTE"));
        // Left out, the city stays null, which is what makes the cheque record fail in the test of
        // an incomplete payment.
        if (com_cidade) {
            l.fieldByName("CIDADE").setValue(1);
        }
        l.fieldByName("TITULAR").setAsString(QStringLiteral("ANA CLIENTE"));
        l.post();
    }

    // Every title's balance is its value less its settlements, and the payment rows hold the
    // coupon total (what was handed over: the total plus the change).
    void confereSaldos(double total, double troco) {
        SCOPED_TRACE("balances and payment sums");
        // Lists the titles that break the rule and expects none. A title without settlements, such
        // as store credit, counts as zero paid through COALESCE. SALDO_LIQUIDO must equal SALDO
        // exactly, while the balance has a tolerance of a tenth of a cent for the arithmetic in
        // SQL.
        EXPECT_EQ(
            caixa("SELECT R.PARCELA, R.CLIENTE FROM MOV_CONTAS_RECEBER R "
                  "WHERE ABS(R.SALDO - (R.VALOR - COALESCE((SELECT SUM(I.VALOR_PAGO) "
                  "FROM MOV_IT_CONTAS_RECEBER I WHERE I.EMPRESA = R.EMPRESA AND I.CAIXA = R.CAIXA "
                  "AND I.DOCUMENTO = R.DOCUMENTO AND I.CLIENTE = R.CLIENTE AND I.NUMERO = R.NUMERO "
                  "AND I.SERIE = R.SERIE AND I.PARCELA = R.PARCELA), 0))) > 0.001 "
                  "OR R.SALDO_LIQUIDO <> R.SALDO"),
            QStringList{});
        // With cash of 50.00, a card of 60.00 and a total of 100.00 the rows are 40.00 and 60.00
        // in VALOR, 50.00 and 60.00 in VALOR_RECEBIDO, so the line is "100.00|110.00".
        const QStringList somas = caixa(
            "SELECT CAST(SUM(VALOR) AS NUMERIC(15,2)), CAST(SUM(VALOR_RECEBIDO) AS NUMERIC(15,2)) "
            "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO");
        ASSERT_EQ(somas.size(), 1);
        EXPECT_EQ(somas[0], QString::number(total, 'f', 2) + QLatin1Char('|') +
                                QString::number(total + troco, 'f', 2));
    }
};

// Each case is a whole payment: the tables are emptied, the company and till settings written, a
// coupon made, the screen's data filled, and the stored rows compared field by field. The cases
// share coupon number 41, which is possible because the earlier one is deleted first.
TEST_F(FinanceiroCupomTest, OPagamentoDaTelaViraTitulosBaixasChequesELinhasDoCupom) {
    // Thirty and sixty days from the issue date are 2026-04-08 and 2026-05-08, the dates written
    // out in the expected rows.
    const QDate d1 = kFinEmissao.addDays(30);
    const QDate d2 = kFinEmissao.addDays(60);
    // Titles are numbered through the whole coupon: cash first, then cheques, then card
    // instalments, store credit or the agreement. In the case of 20.00 cash, 10.00 cheque and
    // 100.00 on a card in three, cash is title 1, the cheque is 2 and the instalments are 3 to 5.
    // An operator's title keeps the number of the customer's instalment it goes with, so the pair
    // differs by CLIENTE alone.
    const std::vector<KFinCaso> casos = {
        {"cheque of 100.00 on 90.00",
         90,
         0,
         100,
         0,
         0,
         0,
         {{100, d1, "000123"}},
         0,
         0,
         false,
         false,
         {},
         0,
         10,
         {"1|22|2026-04-08|90.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|90.00|2|100.00|<null>"},
         {"100.00|123|2026-04-08|Pendente|CUPOM FISCAL Nº 345"},
         {"3|90.00|100.00"}},
        {"change taken from the cash",
         100,
         50,
         0,
         60,
         0,
         0,
         {},
         4,
         1,
         false,
         false,
         {},
         0,
         10,
         {"1|22|2026-03-09|40.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-03-09|60.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|40.00|1|<null>|<null>", "2|22|2026-03-09|60.00|6|<null>|<null>"},
         {},
         {"1|40.00|50.00", "4|60.00|60.00"}},
        {"three card instalments after cash and cheque",
         130,
         20,
         10,
         100,
         0,
         0,
         {{10, kFinEmissao, "55"}},
         4,
         3,
         false,
         true,
         {},
         0,
         0,
         {"1|22|2026-03-09|20.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-03-09|10.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "3|22|2026-04-08|33.33|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "4|22|2026-05-08|33.33|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "5|22|2026-06-07|33.34|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|20.00|1|<null>|<null>", "2|22|2026-03-10|10.00|2|10.00|<null>",
          "3|22|2026-04-08|33.33|6|<null>|<null>", "4|22|2026-05-08|33.33|6|<null>|<null>",
          "5|22|2026-06-07|33.34|6|<null>|<null>"},
         {"10.00|55|2026-03-09|Pendente|CUPOM FISCAL Nº 345"},
         {"1|20.00|20.00", "3|10.00|10.00", "4|100.00|100.00"}},
        {"a card operator owes each instalment",
         100,
         0,
         0,
         100,
         0,
         0,
         {},
         4,
         3,
         true,
         false,
         {},
         0,
         0,
         {"1|22|2026-03-09|33.33|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "1|30|2026-03-09|33.33|33.33|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-03-09|33.33|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|30|2026-03-09|33.33|33.33|1|2|1.1.01|<null>|<null>|0.00",
          "3|22|2026-03-09|33.34|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "3|30|2026-03-09|33.34|33.34|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-09|33.33|6|<null>|30", "2|22|2026-03-09|33.33|6|<null>|30",
          "3|22|2026-03-09|33.34|6|<null>|30"},
         {},
         {"4|100.00|100.00"}},
        {"store credit makes the cash a down payment, with loyalty points",
         100,
         30,
         0,
         0,
         70,
         0,
         {},
         0,
         0,
         false,
         false,
         {{d1, 35, 12}, {d2, 35, 12}},
         2.5,
         0,
         {"1|22|2026-03-09|30.00|0.00|2|1|1.1.01|<null>|Creditado|0.75",
          "2|22|2026-04-08|35.00|35.00|1|1|1.1.02|<null>|Bloqueado|0.88",
          "3|22|2026-05-08|35.00|35.00|1|1|1.1.02|<null>|Bloqueado|0.88"},
         {"1|22|2026-03-10|30.00|1|<null>|<null>"},
         {},
         {"1|30.00|30.00", "12|70.00|70.00"}},
        {"an agreement also makes the cash a down payment",
         80,
         30,
         0,
         0,
         0,
         50,
         {},
         0,
         0,
         false,
         false,
         {},
         0,
         0,
         {"1|22|2026-03-09|30.00|0.00|2|1|1.1.01|<null>|<null>|0.00",
          "2|22|2026-04-10|50.00|50.00|1|1|1.1.02|40|<null>|0.00"},
         {"1|22|2026-03-10|30.00|1|<null>|<null>"},
         {},
         {"1|30.00|30.00", "8|50.00|50.00"}},
        {"a debit card falls due at once, another payment form has no operator",
         90,
         0,
         0,
         90,
         0,
         0,
         {},
         5,
         2,
         true,
         true,
         {},
         0,
         0,
         {"1|22|2026-03-09|45.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-03-09|45.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-09|45.00|7|<null>|<null>", "2|22|2026-03-09|45.00|7|<null>|<null>"},
         {},
         {"5|90.00|90.00"},
         true,
         7},
        {"change taken from the card",
         100,
         0,
         0,
         110,
         0,
         0,
         {},
         4,
         1,
         false,
         false,
         {},
         0,
         10,
         {"1|22|2026-03-09|100.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-09|100.00|6|<null>|<null>"},
         {},
         {"4|100.00|110.00"}},
        {"two cheques, the last holding what the change left",
         150,
         0,
         200,
         0,
         0,
         0,
         {{100, d1, "7"}, {100, d2, "8"}},
         0,
         0,
         false,
         false,
         {},
         0,
         50,
         {"1|22|2026-04-08|100.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-05-08|50.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|100.00|2|100.00|<null>", "2|22|2026-03-10|50.00|2|100.00|<null>"},
         {"100.00|7|2026-04-08|Pendente|CUPOM FISCAL Nº 345",
          "100.00|8|2026-05-08|Pendente|CUPOM FISCAL Nº 345"},
         {"3|150.00|200.00"}},
        {"cheques beyond what is owed are not recorded",
         100,
         0,
         150,
         0,
         0,
         0,
         {{50, d1, "1"}, {50, d1, "2"}, {50, d2, "3"}},
         0,
         0,
         false,
         false,
         {},
         0,
         50,
         {"1|22|2026-04-08|50.00|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-04-08|50.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|50.00|2|50.00|<null>", "2|22|2026-03-10|50.00|2|50.00|<null>"},
         {"50.00|1|2026-04-08|Pendente|CUPOM FISCAL Nº 345",
          "50.00|2|2026-04-08|Pendente|CUPOM FISCAL Nº 345"},
         {"3|100.00|150.00"}},
        {"cheques in cents that make up what is owed leave the next one out",
         100,
         0,
         120,
         0,
         0,
         0,
         {{33.3, d1, "1"}, {33.3, d1, "2"}, {33.4, d2, "3"}, {20, d2, "4"}},
         0,
         0,
         false,
         false,
         {},
         0,
         20,
         {"1|22|2026-04-08|33.30|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "2|22|2026-04-08|33.30|0.00|1|2|1.1.01|<null>|<null>|0.00",
          "3|22|2026-05-08|33.40|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-10|33.30|2|33.30|<null>", "2|22|2026-03-10|33.30|2|33.30|<null>",
          "3|22|2026-03-10|33.40|2|33.40|<null>"},
         {"33.30|1|2026-04-08|Pendente|CUPOM FISCAL Nº 345",
          "33.30|2|2026-04-08|Pendente|CUPOM FISCAL Nº 345",
          "33.40|3|2026-05-08|Pendente|CUPOM FISCAL Nº 345"},
         {"3|100.00|120.00"}},
        {"cash that is all change makes no cash title",
         100,
         0.3,
         0,
         100,
         0,
         0,
         {},
         4,
         1,
         false,
         false,
         {},
         0,
         0.3,
         {"1|22|2026-03-09|100.00|0.00|1|2|1.1.01|<null>|<null>|0.00"},
         {"1|22|2026-03-09|100.00|6|<null>|<null>"},
         {},
         {"4|100.00|100.00"},
         false,
         kFinFormaCartao,
         0.3},
    };
    for (const KFinCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The tables are emptied because the queries below read them whole, without a filter by
        // coupon.
        for (const char* t : {"MOV_IT_CONTAS_RECEBER", "MOV_CONTAS_RECEBER", "MOV_CHEQUE_RECEBIDO",
                              "MOV_CUPOM_FISCAL_CONDICAO_PAGTO", "MOV_CUPOM_FISCAL"}) {
            executaCaixa(std::string("DELETE FROM ") + t);
        }
        // In these columns "2" is on and "1" is off. Both are written in every case, so a case
        // never inherits the provider from the one before it.
        executaCaixa(std::string("UPDATE CAD_FRENTE_CAIXA SET UTILIZA_TEF = '") +
                     (c.provedor_tef ? "2" : "1") + "', UTILIZA_TEF_CIELO = '" +
                     (c.provedor_tef ? "2" : "1") + "'");
        executaCaixa(std::string("UPDATE CAD_EMPRESA SET DIGITA_QUANTIDADE_PARCELAS_TEF = '") +
                     (c.digita_parcelas ? "2" : "1") + "'");
        // The settings just written take effect through the session, so it is loaded again before
        // the coupon is made.
        carrega_dados_sessao_frente_caixa();
        // The datasets keep the rows of the previous case after its save, and the rows deleted
        // above by SQL would still be in them. Closing them makes the next use start from the
        // emptied tables.
        for (db::ClientDataSet* ds :
             {&dm_frente_caixa->cdscontas_receber, &dm_frente_caixa->cdsit_contas_receber,
              &dm_frente_caixa->cdscheque_recebido,
              &dm_frente_caixa->cdscupom_fiscal_condicao_pagto}) {
            ds->close();
        }
        cupom(c.total, c.percentual);

        // A new object for each case, so cheques and schedule lines do not add up from one case to
        // the next.
        TrocaPagamento troca;
        for (const KFinCheque& q : c.cheques) {
            cheque(troca, q);
        }
        for (const KFinParcela& p : c.crediario_linhas) {
            db::ClientDataSet& l = *troca.cds_parcelas_crediario;
            // The schedule is taken as typed: due dates and amounts go straight into the titles,
            // here 35.00 on 2026-04-08 and 35.00 on 2026-05-08, numbered after the cash title.
            l.append();
            l.fieldByName("VENCIMENTO").setValue(p.vencimento);
            l.fieldByName("VALOR").setValue(p.valor);
            l.fieldByName("CONDICAO_PAGAMENTO").setValue(p.condicao);
            l.post();
        }
        troca.tipo_cartao_pagamento = c.tipo_cartao;
        // The text decides the due dates. With typed instalments a "Cartao Credito" falls due
        // every 30 days from the issue date, while the "Cartao Debito" case keeps both instalments
        // on the issue date.
        troca.descricao_cartao_selecionado =
            c.debito ? QStringLiteral("Cartao Debito") : QStringLiteral("Cartao Credito");
        troca.quantidade_parcelas_cartao = c.parcelas_cartao;
        troca.cartao_selecionado = c.forma_cartao;
        troca.forma_pagamento_ecf = QStringLiteral("CARTAO CREDITO");
        // Set in every case, though one alone pays by agreement. The other cases expect a null
        // CONVENIO, so these two values must have no effect while valor_convenio is zero.
        troca.convenio_selecionado = 40;
        troca.vencimento_convenio = QDate(2026, 4, 10);

        // Called once the coupon is open and the screen's data is complete, as it draws on both.
        // The amounts paid are then filled in by hand below, as they are not part of troca.
        EntradaFinanceiroCupom e =
            monta_entrada_financeiro_cupom(dm_frente_caixa->cdscupom_fiscal, troca);
        // Each form has two amounts that start out equal. Change is taken from the valor side and
        // ends in VALOR, while the recebido side keeps what was handed over and ends in
        // VALOR_RECEBIDO: cash of 50.00 with 10.00 of change is stored as "1|40.00|50.00".
        e.valor_dinheiro = e.recebido_dinheiro = c.dinheiro;
        e.valor_cheque = e.recebido_cheque = c.cheque;
        e.valor_cartao = e.recebido_cartao = c.cartao;
        e.valor_crediario = c.crediario;
        e.valor_convenio = e.recebido_convenio = c.convenio;
        // Change comes off the cash when there is cash, and off the card or the cheques when they
        // are the sole form. In the last case 0.3 + 100 - 100 in plain doubles misses 0.3 by more
        // than this comparison allows, so the result has to be exact to the cent, not the raw
        // difference.
        EXPECT_DOUBLE_EQ(gera_financeiro_cupom(e), c.troco);
        grava();
        // Stops the test at the first case that could not be saved, as the rows compared below
        // would not be there.
        ASSERT_FALSE(erro_gravacao);

        // Instalments are cut to cents and the last takes the rest: 100.00 in three is 33.33,
        // 33.33 and 33.34. Cash beside store credit or an agreement is a down payment, with
        // ENTRADA 2 and A_VISTA 1; otherwise the two are 1 and 2. Loyalty is the percent of the
        // title's value: 2.5% of 30.00 is 0.75, "Creditado" on the paid title, and 2.5% of 35.00
        // is 0.875, read as 0.88, "Bloqueado" on the open ones.
        EXPECT_EQ(caixa("SELECT PARCELA, CLIENTE, CAST(VENCIMENTO AS VARCHAR(10)), CAST(VALOR AS "
                        "NUMERIC(15,2)), "
                        "CAST(SALDO AS NUMERIC(15,2)), ENTRADA, A_VISTA, PLANO_CONTAS, CONVENIO, "
                        "STATUS_CARTAO_FIDELIDADE, CAST(SALDO_CARTAO_FIDELIDADE AS NUMERIC(15,2)) "
                        "FROM MOV_CONTAS_RECEBER ORDER BY PARCELA, CLIENTE"),
                  c.titulos);
        // Cash and cheque settlements carry the clock's date, card settlements the due date of
        // their title. The join shows the cheque's full value beside what it settled, so a cheque
        // of 100.00 used for 90.00 reads "90.00|2|100.00". Store credit and agreement titles have
        // no line here because they are still owed, and neither do the operator's titles.
        EXPECT_EQ(
            caixa("SELECT I.PARCELA, I.CLIENTE, CAST(I.DATA_PAGAMENTO AS VARCHAR(10)), "
                  "CAST(I.VALOR_PAGO AS NUMERIC(15,2)), I.FORMA_PAGAMENTO, "
                  "CAST(Q.VALOR AS NUMERIC(15,2)), I.OPERADORA_CARTAO FROM MOV_IT_CONTAS_RECEBER I "
                  "LEFT OUTER JOIN MOV_CHEQUE_RECEBIDO Q ON Q.EMPRESA = I.EMPRESA "
                  "AND Q.NUMERO = I.CHEQUE_RECEBIDO ORDER BY I.PARCELA, I.CLIENTE"),
            c.baixas);
        // Cheques are stored at face value, in the order typed, until the debt is covered. Of
        // three cheques of 50.00 on a total of 100.00 the third is left out. Likewise 33.30, 33.30
        // and 33.40 must count as exactly 100.00; a remainder from binary fractions would let the
        // cheque of 20.00 in.
        EXPECT_EQ(caixa("SELECT CAST(VALOR AS NUMERIC(15,2)), NUMERO_CHEQUE, CAST(VENCIMENTO AS "
                        "VARCHAR(10)), "
                        "STATUS, REFERENCIA FROM MOV_CHEQUE_RECEBIDO ORDER BY NUMERO"),
                  c.cheques_gravados);
        // One row per payment condition, not per title: three card instalments give a single
        // "4|100.00|100.00". Cash is under 1, cheques under 3, the agreement under 8, the card
        // under its tipo_cartao and store credit under the condition of its schedule lines.
        EXPECT_EQ(
            caixa("SELECT CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)), "
                  "CAST(VALOR_RECEBIDO AS NUMERIC(15,2)) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO "
                  "ORDER BY CONDICAO_PAGAMENTO"),
            c.pagamentos);
        // What every title of the coupon carries.
        EXPECT_EQ(
            caixa("SELECT DISTINCT EMPRESA, CAIXA, DOCUMENTO, NUMERO, SERIE, EMISSAO, VENDEDOR, "
                  "CENTRO_CUSTO, INSTRUCAO_COBRANCA, SITUACAO_TITULO, REFERENCIA, OBSERVACAO, "
                  "NUMERO_DOCUMENTO FROM MOV_CONTAS_RECEBER"),
            QStringList{QStringLiteral("1|007|CF|41|2026|2026-03-09|23|3|4|1|CUPOM FISCAL Nº 345|"
                                       "ENTREGAR NA LOJA|345")});
        // DISTINCT folds the settlements into one line just when they all agree, so a single
        // differing row fails the check. Account 5 is that of till 7 in SetUp.
        EXPECT_EQ(caixa("SELECT DISTINCT CONTA, SEQ, JUROS_PAGO, DESCONTO_CONCEDIDO FROM "
                        "MOV_IT_CONTAS_RECEBER"),
                  QStringList{QStringLiteral("5|1|0|0")});
        // One line again stands for all payment rows: they belong to coupon 41 and are marked as
        // neither a supply nor a withdrawal of cash, with no account.
        EXPECT_EQ(caixa("SELECT DISTINCT EMPRESA, CAIXA, ANO, NUMERO, SUPRIMENTO_CAIXA, "
                        "SANGRIA_CAIXA, CONTA "
                        "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
                  QStringList{QStringLiteral("1|007|2026|41|1|1|<null>")});
        // The coupon's loyalty card and percent on every title.
        EXPECT_EQ(
            caixa("SELECT DISTINCT NUMERO_CARTAO_FIDELIDADE, "
                  "CAST(PERCENTUAL_CARTAO_FIDELIDADE AS NUMERIC(15,3)) FROM MOV_CONTAS_RECEBER"),
            QStringList{c.percentual > 0
                            ? QStringLiteral("777|") + QString::number(c.percentual, 'f', 3)
                            : QStringLiteral("<null>|0.000")});
        // Change normally shows as the gap between the two sums. Cash given back whole has no
        // payment row, so it is taken out: in the last case 0.3 - 0.3 leaves both sums at 100.00.
        confereSaldos(c.total, c.troco - c.sem_linha);
        EXPECT_EQ(caixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
                  QStringList{QStringLiteral("Faturado")});
    }
}

// The titles and settlements a coupon makes show the names of the codes the company's settings
// give them, as the till's copy of the company brings them; the codes are what is stored.
TEST_F(FinanceiroCupomTest, TitulosEBaixasDoCupomMostramOsNomesDosCodigosDaEmpresa) {
    // Each code matches a setting written by SetUp: forms 1 and 2, plan 1.1.01, cost centre 3 and
    // collection instruction 4.
    for (const char* sql : {
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'DINHEIRO')",
             "INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'CHEQUE A VISTA')",
             "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1.1.01', 'VENDAS A VISTA')",
             "INSERT INTO CAD_CENTRO_CUSTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 3, 'LOJA')",
             "INSERT INTO CAD_INSTRUCAO_COBRANCA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 4, 'RECEBIDO NO CAIXA')",
         }) {
        executaCaixa(sql);
    }
    // The names are added after SetUp loaded the session, so it has to be loaded again for them to
    // be found.
    carrega_dados_sessao_frente_caixa();
    cupom(90);
    TrocaPagamento troca;
    cheque(troca, {60, kFinEmissao, "123"});
    EntradaFinanceiroCupom e = monta_entrada_financeiro_cupom(dm_frente_caixa->cdscupom_fiscal, troca);
    e.valor_dinheiro = e.recebido_dinheiro = 30;
    e.valor_cheque = e.recebido_cheque = 60;
    gera_financeiro_cupom(e);
    Tdm_frente_caixa& f = *dm_frente_caixa;
    QStringList titulos, baixas;
    // Read from the datasets before the save, because the names exist there for display. The two
    // titles are the cash of 30.00 and the cheque of 60.00, both under the cash sale plan.
    for (f.cdscontas_receber.first(); !f.cdscontas_receber.eof(); f.cdscontas_receber.next()) {
        titulos << f.cdscontas_receber.fieldByName("DESCRICAO_PLANO_CONTAS").asString() + u'|' +
                       f.cdscontas_receber.fieldByName("DESCRICAO_CENTRO_CUSTO").asString() + u'|' +
                       f.cdscontas_receber.fieldByName("DESCRICAO_INSTRUCAO_COBRANCA").asString();
    }
    for (f.cdsit_contas_receber.first(); !f.cdsit_contas_receber.eof(); f.cdsit_contas_receber.next()) {
        baixas << f.cdsit_contas_receber.fieldByName("DESCRICAO_FORMA_PAGAMENTO").asString();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("VENDAS A VISTA|LOJA|RECEBIDO NO CAIXA"),
                                    QStringLiteral("VENDAS A VISTA|LOJA|RECEBIDO NO CAIXA")}));
    // The settlements come in the order of the titles, cash and then cheque, so the names line up
    // with codes 1 and 2 read back after the save.
    EXPECT_EQ(baixas, (QStringList{QStringLiteral("DINHEIRO"), QStringLiteral("CHEQUE A VISTA")}));
    grava();
    ASSERT_FALSE(erro_gravacao);
    EXPECT_EQ(caixa("SELECT FORMA_PAGAMENTO FROM MOV_IT_CONTAS_RECEBER ORDER BY PARCELA"),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// The refusal is provoked by a duplicate key on the cheque, one table among those saved, to show
// that the rest goes back with it.
TEST_F(FinanceiroCupomTest, UmaGravacaoRecusadaNaoDeixaNadaDoCupom) {
    cupom(90);
    TrocaPagamento troca;
    cheque(troca, {60, kFinEmissao, "123"});
    EntradaFinanceiroCupom e =
        monta_entrada_financeiro_cupom(dm_frente_caixa->cdscupom_fiscal, troca);
    e.valor_dinheiro = e.recebido_dinheiro = 30;
    e.valor_cheque = e.recebido_cheque = 60;
    gera_financeiro_cupom(e);
    // Another cheque reached the till under the number the coupon's cheque was given.
    const int numero = dm_frente_caixa->cdscheque_recebido.fieldByName("NUMERO").asInteger();
    // The coupon's cheque got its number when the rows were made, not when they are saved. Taking
    // that number now through SQL lets generation succeed and makes the save itself collide.
    executaCaixa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, VALOR) VALUES (1, " +
                 std::to_string(numero) + ", 1)");
    grava();
    EXPECT_TRUE(erro_gravacao);
    // The table is read without a filter, so zero means that neither the cash title nor the cheque
    // title stayed behind.
    EXPECT_EQ(caixa("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(caixa("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER"),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(caixa("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO"),
              QStringList{QStringLiteral("0")});
    // The dataset already says "Faturado", but the database still has the state from before the
    // save.
    EXPECT_EQ(caixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"), QStringList{QStringLiteral("Aberto")});
    // The single row of 1.00 is the stray cheque; the coupon's own, of 60.00, is not there.
    EXPECT_EQ(caixa("SELECT CAST(VALOR AS NUMERIC(15,2)) FROM MOV_CHEQUE_RECEBIDO"),
              QStringList{QStringLiteral("1.00")});
    // Nothing was lost: once the stray cheque is gone the same save goes through whole.
    executaCaixa("DELETE FROM MOV_CHEQUE_RECEBIDO");
    // The save is called directly and not through grava, since the status is already changed in
    // the dataset. It succeeds because a refused save leaves the changes pending in the datasets
    // for another try.
    grava_cupom_fiscal();
    EXPECT_FALSE(erro_gravacao);
    EXPECT_EQ(caixa("SELECT COUNT(*) FROM MOV_CONTAS_RECEBER"), QStringList{QStringLiteral("2")});
    EXPECT_EQ(caixa("SELECT STATUS FROM MOV_CUPOM_FISCAL"),
              QStringList{QStringLiteral("Faturado")});
}

// Generation fails here, before any save. By then the cash title has been made and the change
// taken off, so both the datasets and the input have to be put back.
TEST_F(FinanceiroCupomTest, UmPagamentoQueNaoSeCompletaNaoDeixaMeioPagamento) {
    cupom(90);
    TrocaPagamento troca;
    cheque(troca, {60, kFinEmissao, "123"}, false);  // no city: the cheque record cannot be made
    EntradaFinanceiroCupom e =
        monta_entrada_financeiro_cupom(dm_frente_caixa->cdscupom_fiscal, troca);
    e.valor_dinheiro = e.recebido_dinheiro = 30;
    e.valor_cheque = e.recebido_cheque = 60;
    // 30 + 60 - 80 leaves 10, so the cash would go down to 20 while the rows are made.
    e.total_cupom_fiscal = 80;  // 10.00 of change to take from the cash
    EXPECT_ANY_THROW(gera_financeiro_cupom(e));
    // The input is restored along with the datasets: the cash is 30 again and not 20, and the next
    // title number is 1 again, so the same input can be tried once more.
    EXPECT_EQ(e.valor_dinheiro, 30);
    EXPECT_EQ(e.parcela_titulo, 1);
    Tdm_frente_caixa& f = *dm_frente_caixa;
    for (db::ClientDataSet* ds : {&f.cdscontas_receber, &f.cdsit_contas_receber,
                                  &f.cdscheque_recebido, &f.cdscupom_fiscal_condicao_pagto}) {
        // No pending change and no record: the first would send something with the next save, the
        // second would show or number rows that do not exist.
        EXPECT_EQ(ds->changeCount(), 0) << ds->providerName();
        EXPECT_EQ(ds->recordCount(), 0) << ds->providerName();
    }
    // The coupon can still be saved, and it goes in without any title, settlement or payment row.
    grava();
    EXPECT_FALSE(erro_gravacao);
    // RDB$DATABASE is Firebird's table with exactly one row, used to add three counts in one
    // query.
    EXPECT_EQ(caixa("SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER) + (SELECT COUNT(*) FROM "
                    "MOV_IT_CONTAS_RECEBER) "
                    "+ (SELECT COUNT(*) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO) FROM RDB$DATABASE"),
              QStringList{QStringLiteral("0")});
}

// The till sells on: the datasets keep the coupon just saved while the next one is paid.
TEST_F(FinanceiroCupomTest, CuponsSeguidosTemCadaUmSeusTitulos) {
    // Unlike the table of cases above, nothing is deleted or closed between the two coupons, so
    // the second is made with the rows of the first still in the datasets.
    for (int numero : {41, 42}) {
        SCOPED_TRACE(numero);
        cupom(100, 0, 0, 0, numero);
        TrocaPagamento troca;
        troca.tipo_cartao_pagamento = 4;
        // SetUp leaves typed instalments and the TEF provider off, so the three titles are the
        // customer's alone.
        troca.quantidade_parcelas_cartao = 3;
        troca.cartao_selecionado = kFinFormaCartao;
        EntradaFinanceiroCupom e =
            monta_entrada_financeiro_cupom(dm_frente_caixa->cdscupom_fiscal, troca);
        e.valor_cartao = e.recebido_cartao = 100;
        gera_financeiro_cupom(e);
        grava();
        ASSERT_FALSE(erro_gravacao);
    }
    // Numbering starts again at 1 for coupon 42, and each coupon has its own rounding, with 33.34
    // on its third instalment. The first coupon's rows must come out neither doubled nor moved to
    // the second.
    EXPECT_EQ(caixa("SELECT NUMERO, PARCELA, CAST(VALOR AS NUMERIC(15,2)), REFERENCIA FROM "
                    "MOV_CONTAS_RECEBER "
                    "ORDER BY NUMERO, PARCELA"),
              (QStringList{"41|1|33.33|CUPOM FISCAL Nº 345", "41|2|33.33|CUPOM FISCAL Nº 345",
                           "41|3|33.34|CUPOM FISCAL Nº 345", "42|1|33.33|CUPOM FISCAL Nº 346",
                           "42|2|33.33|CUPOM FISCAL Nº 346", "42|3|33.34|CUPOM FISCAL Nº 346"}));
    EXPECT_EQ(
        caixa(
            "SELECT NUMERO, PARCELA, CAST(VALOR_PAGO AS NUMERIC(15,2)) FROM MOV_IT_CONTAS_RECEBER "
            "ORDER BY NUMERO, PARCELA"),
        (QStringList{"41|1|33.33", "41|2|33.33", "41|3|33.34", "42|1|33.33", "42|2|33.33",
                     "42|3|33.34"}));
    // One row of 100.00 per coupon shows that the amounts of the two were not added together.
    EXPECT_EQ(caixa("SELECT NUMERO, CONDICAO_PAGAMENTO, CAST(VALOR AS NUMERIC(15,2)) "
                    "FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO ORDER BY NUMERO"),
              (QStringList{"41|4|100.00", "42|4|100.00"}));
}

// The expected shares have three decimals, one more than money, and are compared as text.
struct KFinItem {
    double total;
    const char* status;
    const char* rateio;  // VALOR_JUROS_RATEADO|VALOR_DESCONTO_RATEADO as saved
};

// The sale's base is not stored here: the test adds up the items with status "Faturado".
struct KFinRateio {
    const char* nome;
    double juros, desconto;
    std::vector<KFinItem> itens;
};

TEST_F(FinanceiroCupomTest, AcrescimoEDescontoRateadosPelosItensVendidos) {
    const std::vector<KFinRateio> casos = {
        {"rest on the first sold item, none on the cancelled one",
         5,
         2,
         {{7, "Cancelado", "0.000|<null>"},
          {10, "Faturado", "1.666|0.666"},
          {10, "Faturado", "1.667|0.667"},
          {10, "Faturado", "1.667|0.667"}}},
        {"shares that add up",
         5,
         2,
         {{10, "Faturado", "0.625|0.250"},
          {30, "Faturado", "1.875|0.750"},
          {40, "Faturado", "2.500|1.000"}}},
        {"discount only",
         0,
         1,
         {{1, "Faturado", "0.000|0.334"},
          {1, "Faturado", "0.000|0.333"},
          {1, "Faturado", "0.000|0.333"}}},
    };
    for (const KFinRateio& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the coupon's head is deleted, yet the next case numbers its items from 1 again and
        // reads back the whole item table, so the test relies on the items going with their
        // coupon.
        executaCaixa("DELETE FROM MOV_CUPOM_FISCAL");
        double base = 0;
        int seq = 0;
        for (const KFinItem& i : c.itens) {
            item(++seq, i.total, i.status);
            // A cancelled item is stored but stays out of the base. In the first case it is also
            // the first line, which tells "first sold item" apart from "first item".
            if (QLatin1String(i.status) == QLatin1String("Faturado")) {
                base += i.total;
            }
        }
        // Sold items of 30 with a surcharge of 5 and a discount of 2 make a coupon of 33.
        cupom(base + c.juros - c.desconto, 0, c.juros, c.desconto);
        // Closed so that the shares are worked out on the items just inserted and not on those of
        // the previous case.
        dm_frente_caixa->cdsit_cupom_fiscal.close();
        // A share is the amount times the item's total over the base, rounded to three decimals,
        // and the first sold item takes the difference. 5 x 10 / 30 gives 1.667 three times, 5.001
        // in all, so the first becomes 1.666. A discount of 1 over three equal items gives 0.333
        // each, 0.999 in all, so the first becomes 0.334. With a base of 80, 5 x 30 / 80 is 1.875
        // exactly and nothing is left over.
        rateia_desconto_acrescimo_cupom();
        grava();
        ASSERT_FALSE(erro_gravacao);
        QStringList esperado;
        for (const KFinItem& i : c.itens) {
            esperado << QString::fromLatin1(i.rateio);
        }
        // Read in SEQ order, the order in which the items were inserted, so the lines match the
        // case's list. The cancelled item reads "0.000|<null>": its surcharge share is zero and
        // its discount share was never set.
        EXPECT_EQ(caixa("SELECT CAST(VALOR_JUROS_RATEADO AS NUMERIC(15,3)), "
                        "CAST(VALOR_DESCONTO_RATEADO AS NUMERIC(15,3)) FROM MOV_IT_CUPOM_FISCAL "
                        "ORDER BY SEQ"),
                  esperado);
        // The shares of the sold items make up the coupon's surcharge and discount.
        EXPECT_EQ(
            caixa("SELECT CAST(SUM(VALOR_JUROS_RATEADO) AS NUMERIC(15,3)), "
                  "CAST(SUM(VALOR_DESCONTO_RATEADO) AS NUMERIC(15,3)) FROM MOV_IT_CUPOM_FISCAL "
                  "WHERE STATUS = 'Faturado'"),
            QStringList{QString::number(c.juros, 'f', 3) + QLatin1Char('|') +
                        QString::number(c.desconto, 'f', 3)});
    }
}

}  // namespace financeiro_cupom_teste
}  // namespace zx::test
