// "Cupom" and "Cancelar" of the workshop closing window on a server beside a till with the
// printer simulator: the window opened by name and its buttons pressed, the seller taken in the
// real person lookup, the payment screen worked by scripts (cash, or a card through the TEF
// responder), the journal, the till and the server read back.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/receivables/ucons_situacao_cheque_contas_receber.h"
#include "sales/repasse_titulos.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "pos/finalizacao_cupom_teste.h"
#include "registrations/catalogs/catalogos.h"
#include "registrations/consultas/consultas.h"
#include "service_orders/ordem_servico_teste.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/consultas.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTableView>

#include <memory>
#include <stdexcept>
#include <vector>

namespace zx::test {
namespace cupom_ordem_servico {

// Name under which criaTela() opens the closing window. It works only after SetUp has registered
// the service-order screens.
const QString kCupTela = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
const QString kCupPergunta = QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?");
const QString kCupPerguntaCancelar =
    QStringLiteral("Confirmação: Desejas Realmente Cancelar a Ordem de Servico ?");
// Common start of the refusal messages, ending in a blank. Each case appends the status and the
// rest of the sentence, and the result is compared with the whole box text, so a changed blank or
// "\r" fails the test.
const QString kCupSeEncontra =
    QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra ");

// The workshop fixture's order maker, on the databases the till fixture attached.
class CupOficina : public OrdemServicoTest {
public:
    // The framework declares TestBody as pure virtual. This empty body lets SetUp create the
    // fixture as a plain helper object, and the using line below makes criaOrdem callable from
    // outside the class.
    void TestBody() override {}
    using OrdemServicoTest::criaOrdem;
};

// Works on two databases at once: linhas() and executa() act on the server, linhasCaixa() and
// executaCaixa() on the till. A test creates an order on the server, opens its window with abre(),
// presses a button through cupom() or cancelar(), and then compares message boxes, printer journal
// and both databases.
class CupomOrdemServicoTest : public finalizacao_cupom_teste::FinalizacaoCupomTefTest {
protected:
    void SetUp() override {
        FinalizacaoCupomTefTest::SetUp();
        // A fatal assertion or a skip in the base SetUp only returns from that function. Without
        // this check the lines below would go on to use a till or server that was never set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // The till's start-up reads the printer's identification its coupons carry.
        ecf::inicia_impressora_fiscal_frente_caixa();
        // Windows are looked up by name, so the closing window, the person lookup that asks for
        // the seller and the cheque window must be registered before a test opens or triggers
        // them.
        registra_telas_ordem_servico();
        consultas::registra_telas();
        registra_tela_situacao_cheque_contas_receber();
        // The customer, the seller and three goods at 18 % on both databases.
        for (db::Connection* c : {&banco(), &dm_frente_caixa->Firebird}) {
            // The same rows go to both databases because an order is kept on the server while its
            // coupon is sold on the till. The two people are written with UPDATE OR INSERT on
            // CADASTRO, so a row already there is overwritten; the goods are plain inserts.
            for (const char* s : {
                     "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) "
                     "VALUES (1001, 'JOAO DA SILVA', '2') MATCHING (CADASTRO)",
                     "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, "
                     "VEN_EMPRESA, VEN_COMISSAO, VEN_INATIVO) VALUES (23, 'VICTOR VENDEDOR', '2', "
                     "1, 2, '1') MATCHING (CADASTRO)",
                     "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                     "TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) "
                     "VALUES (1, 101, 'PASTILHA DE FREIO', 'UN', 'Revenda', '000', 18, 10)",
                     "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                     "TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) "
                     "VALUES (1, 102, 'DISCO DE FREIO', 'UN', 'Revenda', '000', 18, 15)",
                     "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, TIPO, "
                     "TRIBUTO_ICMS, ALIQUOTA_ICMS, PRECO_VENDA) "
                     "VALUES (1, 103, 'FLUIDO DE FREIO', 'UN', 'Revenda', '000', 18, 25)",
                 }) {
                db::Statement st(*c, s);
                st.execute();
            }
        }
        // Created only after the base fixture has attached the databases, since its criaOrdem()
        // writes the orders there.
        oficina_ = std::make_unique<CupOficina>();
        // '2' puts freight and expenses on the coupon as a surcharge, '1' leaves them out. Tests
        // that pay 57,00 depend on this default; the paid-coupon test sets the value again for
        // each case.
        empresaServidor(QStringLiteral("IMPRIME_ACRESCIMO_OS_CF = '2'"));
        // Reading the message boxes also empties their list. The result is dropped here so that a
        // test sees only the boxes it causes itself.
        caixas();
    }
    void TearDown() override {
        // Window and helper are released before the base TearDown takes the databases away. Left
        // to the destructor, they would outlive it, because members are destroyed only after
        // TearDown has run.
        janela_.reset();
        oficina_.reset();
        unregisterScreen(QStringLiteral("frmcons_situacao_cheque_contas_receber"));
        // The registry is shared by the whole process, so every lookup registered in SetUp is
        // removed by its screen name; otherwise it would still be there for tests of other
        // fixtures.
        for (const catalogos::Membro& m : consultas::membros()) {
            unregisterScreen(m.consulta.tela);
        }
        // Both are program-wide variables. The cancellation tests switch usa_impressora_fiscal
        // between "Sim" and "Não", and a value left behind would reach the next test.
        observacao_documento.clear();
        usa_impressora_fiscal.clear();
        FinalizacaoCupomTefTest::TearDown();
    }
    // Takes the assignments of an UPDATE as raw SQL, for instance "IMPRIME_ACRESCIMO_OS_CF = '1'".
    // The company query is then closed and opened again, because an open dataset keeps the row it
    // has already fetched and the program would go on seeing the old setting.
    void empresaServidor(const QString& atribuicoes) {
        executa(("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1").toStdString());
        dm->qryempresa.close();
        dm->qryempresa.open();
    }
    // Order `numero` of the customer 1001: two goods and, between them, a cancelled one; freight
    // 10.00, expenses 5.00 and discount 3.00.
    void ordem(int numero, const QString& status, const char* extra = nullptr) {
        OrdemTeste o;
        o.numero = numero;
        o.cliente = 1001;
        o.status = status;
        // The fourth value marks an item as cancelled. Goods therefore count 2 x 10 + 1 x 25 =
        // 45.00, without the 15.00 of product 102. With 15.00 of freight and expenses and 3.00 of
        // discount the order comes to 57.00, the amount most tests pay.
        o.itens = {{101, 2, 10}, {102, 1, 15, true}, {103, 1, 25}};
        oficina_->criaOrdem(o);
        executa(
            "UPDATE MOV_ORDEM_SERVICO SET VALOR_FRETE = 10, VALOR_DESPESA = 5, VALOR_DESCONTO = 3 "
            "WHERE NUMERO = " +
            std::to_string(numero));
        // Runs last, so it can overrule what was written above: "VALOR_DESCONTO = 0" replaces the
        // discount of 3 and raises the total to 60.00. The text goes into the statement as it is,
        // so strings need their SQL quotes.
        if (extra) {
            executa(std::string("UPDATE MOV_ORDEM_SERVICO SET ") + extra +
                    " WHERE NUMERO = " + std::to_string(numero));
        }
    }
    // The window learns its order from the global numero_documento, which must be set before
    // criaTela(). The previous window is destroyed first, so a Driver from an earlier call must
    // not be used after this one.
    Driver abre(int numero) {
        janela_.reset();
        numero_documento = numero;
        janela_ = criaTela(kCupTela);
        EXPECT_TRUE(janela_) << "the closing window is not registered";
        if (!janela_) {
            // ASSERT macros cannot be used in a function that returns a value. The exception ends
            // the test instead of handing out a Driver on a null window.
            throw std::runtime_error("the closing window is not registered");
        }
        janela_->show();
        QCoreApplication::processEvents();
        return Driver(janela_.get());
    }
    // The control the window leaves the focus on, once it is active again after a modal one.
    QString focado(Driver& d) {
        QApplication::setActiveWindow(janela_.get());
        QCoreApplication::processEvents();
        return d.focado();
    }
    // Pending events are processed first so that a close already under way takes effect. A closed
    // window is only hidden: janela_ still owns it, so the object can be asked after closing and a
    // Driver on it stays valid.
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }
    // The real person lookup answered with the seller 23.
    static std::function<void(Driver&)> vendedor() {
        return [](Driver& p) {
            auto* g = p.controle<QTableView>(QStringLiteral("dbconsulta"));
            ASSERT_TRUE(g);
            EXPECT_GT(g->model()->rowCount(), 0) << "no seller listed";
            // The row is found by its code in column 0 and made current before the button is
            // pressed. The position is not fixed because the lookup may list other sellers as
            // well.
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                if (g->model()->index(r, 0).data().toString().trimmed() == QLatin1String("23")) {
                    g->setCurrentIndex(g->model()->index(r, 0));
                }
            }
            p.clica(QStringLiteral("btnselecionar"));
        };
    }
    // The payment screen: `paga` works it, F12 finishes.
    std::function<void(Driver&)> pagamento(const std::function<void(Driver&)>& paga) {
        // F12 closes the payment screen only when the payment is accepted. If it stays visible,
        // the boxes shown are reported as the failure and Escape leaves the screen, since
        // otherwise its modal loop would keep the test waiting. The payment script is copied into
        // the closure, so a temporary may be passed.
        return [this, paga](Driver& d) {
            paga(d);
            d.tecla(Qt::Key_F12);
            if (d.janela()->isVisible()) {
                ADD_FAILURE() << caixas().join(QLatin1Char('|')).toStdString();
                d.tecla(Qt::Key_Escape);
            }
        };
    }
    // Key 1 opens the cash window on top of the payment screen, hence a comJanelas() nested in the
    // outer one. The amount is typed with a decimal comma, as in "57,00".
    static std::function<void(Driver&)> emDinheiro(const QString& valor) {
        return [valor](Driver& d) { comJanelas([&] { d.tecla(Qt::Key_1); }, {dinheiro(valor)}); };
    }
    // Key 4 is the card payment. It goes through the TEF responder, so a "CRT" answer must be
    // queued before the script runs.
    static std::function<void(Driver&)> noCartao(const QString& valor) {
        return [valor](Driver& d) { comJanelas([&] { d.tecla(Qt::Key_4); }, {credito(valor)}); };
    }
    // "Cupom" pressed and answered `sim`; the windows it opens worked by `roteiros`.
    QStringList cupom(Driver& d, std::vector<std::function<void(Driver&)>> roteiros = {},
                      bool sim = true) {
        // The answer and the scripts are set before the click, because the click returns only when
        // all windows it opened are closed. The first script works the first window, the second
        // script the next. The result lists the names of the windows opened, so an empty list
        // proves that none appeared.
        messages().answers = {sim};
        return comJanelas([&] { d.clica(QStringLiteral("btncupom_fiscal")); }, std::move(roteiros));
    }
    QStringList cancelar(Driver& d, std::deque<bool> respostas,
                         std::vector<std::function<void(Driver&)>> roteiros = {}) {
        messages().answers = std::move(respostas);
        return comJanelas([&] { d.clica(QStringLiteral("btncancelar")); }, std::move(roteiros));
    }
    // Gives one text per row, with "|" between columns: status, till, year, coupon number and COO.
    // Nulls are replaced, so an order without a coupon reads "Fechada|-|0|0|0".
    QStringList ordemGravada(int numero) {
        return linhas(QStringLiteral("SELECT STATUS, COALESCE(CAIXA_ECF, '-'), COALESCE(ANO_ECF, "
                                     "0), COALESCE(NUMERO_ECF, 0), COALESCE(NUMERO_CUPOM_FISCAL, "
                                     "0) FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                          .arg(numero));
    }
    // One entry per item in SEQ order, cancelled items included, with "-" where no totalizer was
    // written. The order matters because the result is compared with the coupon's items position
    // by position.
    QStringList totalizadoresOrdem(int numero) {
        return linhas(QStringLiteral("SELECT COALESCE(TOTALIZADOR_PARCIAL, '-') FROM "
                                     "MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 ORDER BY SEQ")
                          .arg(numero));
    }
    // The sales and cancellations of items, as they reached the printer: "V" and "C".
    QString vendasCancelamentos() const {
        QString s;
        for (const QString& f : funcoes()) {
            // Names are compared by their beginning, so variants of the call with a longer name
            // count too. Other printer calls are left out, which reduces the journal to the
            // sequence of sales and cancellations.
            if (f.startsWith(QLatin1String("Bematech_FI_VendeItem"))) {
                s += QLatin1Char('V');
            } else if (f.startsWith(QLatin1String("Bematech_FI_CancelaItem"))) {
                s += QLatin1Char('C');
            }
        }
        return s;
    }
    // Every coupon on either database is paid to its total by its payment lines.
    void conferePagamentos() {
        // The query lists the coupons that do not balance, so an empty result is the good one.
        // Both sides are cast to two decimals to keep rounding remainders from counting as
        // differences, and a coupon without payment lines counts as 0 paid. It runs on both
        // databases because a coupon may stand on either.
        const QString sql = QStringLiteral(
            "SELECT C.NUMERO FROM MOV_CUPOM_FISCAL C WHERE C.STATUS = 'Faturado' "
            "AND C.TIPO_DOCUMENTO = 'RV' AND CAST(C.TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) <> "
            "CAST(COALESCE((SELECT SUM(P.VALOR) FROM MOV_CUPOM_FISCAL_CONDICAO_PAGTO P WHERE "
            "P.EMPRESA = C.EMPRESA AND P.CAIXA = C.CAIXA AND P.ANO = C.ANO AND P.NUMERO = "
            "C.NUMERO), 0) AS NUMERIC(15,2))");
        EXPECT_EQ(linhas(sql), QStringList{});
        EXPECT_EQ(linhasCaixa(sql), QStringList{});
    }

    std::unique_ptr<CupOficina> oficina_;
    // Owns the window that abre() opened; the Driver objects only point to it.
    std::unique_ptr<QDialog> janela_;
};

// Every refusal must come before the question, and "Não" must stop right after it. In each case
// the single box is compared and then the printer journal, the till's coupons and the order's
// status are checked for being untouched.
TEST_F(CupomOrdemServicoTest, AnOrderOpenCancelledOrOnACouponAlreadyOrANoPrintsNothing) {
    const struct {
        const char* nome;
        const char* status;
        const char* caixa;  // CAIXA_ECF as SQL
        QString mensagem;
    } casos[] = {
        {"aberta", "Aberta", "NULL",
         kCupSeEncontra +
             QStringLiteral("Aberta\rFeche a Ordem de Serviço para Emitir o Cupom Fiscal")},
        {"cancelada", "Cancelada", "NULL",
         kCupSeEncontra + QStringLiteral("Cancelada\rImpossível Emitir um Cupom Fiscal")},
        {"faturada por cupom", "Faturada", "'002'",
         kCupSeEncontra + QStringLiteral("Faturada. Impossível Emitir o Cupom Fiscal")},
        // Past the gate, the question answered "Não".
        {"fechada e nao", "Fechada", "NULL", kCupPergunta},
    };
    // Each case takes a new number, 11 to 14, so its order never meets the row of the case before.
    int numero = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        // The till is pasted in as SQL, which is why the table holds either the word NULL or a
        // text with its quotes, '002'.
        ordem(numero, QString::fromLatin1(c.status),
              (std::string("CAIXA_ECF = ") + c.caixa).c_str());
        Driver d = abre(numero);
        // Boxes and printer calls from opening the window are thrown away, so the checks below
        // concern the button alone.
        caixas();
        limpaDiario();
        const bool pergunta = c.mensagem == kCupPergunta;
        // Cases to be refused get "Sim" ready as the answer. If the question appeared after all,
        // the coupon would go ahead and the following checks would catch it. Only the last case
        // answers "Não".
        EXPECT_EQ(cupom(d, {}, !pergunta), QStringList{});
        EXPECT_EQ(caixas(), QStringList{c.mensagem});
        EXPECT_EQ(funcoes(), QStringList{});
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                             .arg(numero)),
                  QStringList{QString::fromLatin1(c.status)});
        if (!pergunta) {
            EXPECT_EQ(focado(d), QStringLiteral("edtvalor_frete"));
        }
    }
}

// Follows one order from the question to the stored coupon. The seller lookup and the payment
// screen are scripted, then printer journal, till, server coupon, order keys and item totalizers
// are compared in turn.
TEST_F(CupomOrdemServicoTest, AClosedOrInvoicedOrderBecomesAPaidCouponWithItsKeysAndTotalizers) {
    const int ano = QDate::currentDate().year();
    // The closing arguments are in cents. Goods of 45.00 plus 15.00 surcharge minus 3.00 discount
    // give 57.00 and "X" with 1500 and 300. Without the surcharge 45.00 - 3.00 = 42.00 and "D"
    // with 0 and 300. Without the discount 45.00 + 15.00 = 60.00 and "A" with 1500 and 0.
    const struct {
        const char* nome;
        int numero;
        const char* status;
        const char* acrescimo_os;  // IMPRIME_ACRESCIMO_OS_CF
        bool cartao;
        QString fechamento;              // Bematech_FI_IniciaFechamentoCupomMFD's arguments
        QString juros, desconto, total;  // of the coupon on the server
        // Beginning of the coupon's observation: "DAV-OS " and the order number filled with zeros
        // to ten digits, so 1234567 becomes 0001234567. Only the start is compared, as more text
        // may follow.
        QString observacao;
        const char* extra = nullptr;  // more of the order, as SQL
    } casos[] = {
        {"fechada, acrescimo no cupom, dinheiro", 42, "Fechada", "2", false,
         QStringLiteral(R"(["X","$","1500","300"])"), QStringLiteral("15.00"),
         QStringLiteral("3.00"), QStringLiteral("57.00"), QStringLiteral("DAV-OS 0000000042")},
        {"faturada por nota, sem acrescimo, dinheiro", 1234567, "Faturada", "1", false,
         QStringLiteral(R"(["D","$","0","300"])"), QStringLiteral("0.00"), QStringLiteral("3.00"),
         QStringLiteral("42.00"), QStringLiteral("DAV-OS 0001234567")},
        // The card screen settles the discount itself: an order without one.
        {"fechada sem desconto, cartao pelo TEF", 50, "Fechada", "2", true,
         QStringLiteral(R"(["A","$","1500","0"])"), QStringLiteral("15.00"), QStringLiteral("0.00"),
         QStringLiteral("60.00"), QStringLiteral("DAV-OS 0000000050"), "VALOR_DESCONTO = 0"},
    };
    // Coupons of earlier cases stay on the server. The count tells how many must be there, so a
    // second coupon for the same order would be noticed.
    int coupons = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ordem(c.numero, QString::fromLatin1(c.status), c.extra);
        const QString n = QString::number(c.numero);
        empresaServidor(
            QStringLiteral("IMPRIME_ACRESCIMO_OS_CF = '%1'").arg(QLatin1String(c.acrescimo_os)));
        // One total in three notations: the database gives "60.00", the payment screen is typed
        // with "60,00" and the TEF answer carries "6000".
        const QString valor = QString(c.total).replace(QLatin1Char('.'), QLatin1Char(','));
        // The approval is queued before the window opens, because the responder must have it ready
        // when the card script reaches it during the payment.
        if (c.cartao) {
            responder_->acrescenta(
                "CRT", QJsonObject{{"tipo", "aprovada"},
                                   {"linhas", QJsonArray{"VIA CLIENTE", "CARTAO APROVADO"}},
                                   {"valor", QString(c.total).remove(QLatin1Char('.'))}});
        }
        Driver d = abre(c.numero);
        caixas();
        limpaDiario();
        const QStringList janelas =
            cupom(d, {vendedor(), pagamento(c.cartao ? noCartao(valor) : emDinheiro(valor))});
        EXPECT_EQ(janelas, (QStringList{QStringLiteral("frmcons_pessoa"),
                                        QStringLiteral("frmmov_cupom_fiscal_forma_pagamento")}));
        const QStringList vistas = caixas();
        EXPECT_EQ(vistas, QStringList{kCupPergunta})
            << vistas.join(QLatin1Char('\n')).toStdString();
        ++coupons;

        // Three items sold, the second cancelled right after it; the order's surcharge and
        // discount at the closing.
        EXPECT_EQ(vendasCancelamentos(), QStringLiteral("VVCV"));
        EXPECT_EQ(
            QString::fromUtf8(
                QJsonDocument(argumentos(QStringLiteral("Bematech_FI_IniciaFechamentoCupomMFD")))
                    .toJson(QJsonDocument::Compact)),
            c.fechamento);

        // On the server, gone from the till: the order's document, its observation, the total.
        EXPECT_EQ(linhasCaixa(QStringLiteral(
                      "SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'RV'")),
                  QStringList{QStringLiteral("0")});
        // The newest coupon comes first, so front() is the one of this case. Positions 0 to 3 hold
        // the coupon's keys, 4 to 8 its status and the link to the order and customer, 9 the
        // observation and 10 to 12 the amounts.
        const QStringList cupom_servidor = linhas(QStringLiteral(
            "SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, STATUS, DOCUMENTO, SERIE_DOCUMENTO, "
            "NUMERO_DOCUMENTO, CLIENTE, OBSERVACAO, CAST(VALOR_JUROS AS NUMERIC(15,2)), "
            "CAST(VALOR_DESCONTO AS NUMERIC(15,2)), CAST(TOTAL_CUPOM_FISCAL AS NUMERIC(15,2)) "
            "FROM MOV_CUPOM_FISCAL WHERE TIPO_DOCUMENTO = 'RV' AND STATUS = 'Faturado' "
            "ORDER BY NUMERO DESC"));
        ASSERT_EQ(cupom_servidor.size(), coupons);
        const QStringList col = cupom_servidor.front().split(QLatin1Char('|'));
        // Guards the indexes below, and also fails if a "|" inside the observation shifted the
        // columns.
        ASSERT_EQ(col.size(), 13);
        EXPECT_EQ(col.mid(4, 5).join(QLatin1Char('|')),
                  QStringLiteral("Faturado|OS|1|%1|1001").arg(n));
        EXPECT_TRUE(col[9].startsWith(c.observacao)) << col[9].toStdString();
        EXPECT_EQ(col[10], c.juros);
        EXPECT_EQ(col[11], c.desconto);
        EXPECT_EQ(col[12], c.total);

        // The order "Faturada" with the coupon's till, year, number and COO.
        EXPECT_EQ(ordemGravada(c.numero),
                  QStringList{
                      QStringLiteral("Faturada|%1|%2|%3|%4").arg(col[0], col[1], col[2], col[3])});
        EXPECT_EQ(col[0], QStringLiteral("007"));
        EXPECT_EQ(col[1], QString::number(ano));
        // Every item, the cancelled one too, got its coupon item's totalizer.
        const QStringList do_cupom = linhas(
            QStringLiteral("SELECT COALESCE(TOTALIZADOR_PARCIAL, '-') FROM MOV_IT_CUPOM_FISCAL "
                           "WHERE CAIXA = '%1' AND ANO = %2 AND NUMERO = %3 ORDER BY SEQ")
                .arg(col[0], col[1], col[2]));
        EXPECT_EQ(do_cupom.size(), 3);
        // Without this check the comparison with the order's items could pass on two lists of "-",
        // that is, with no totalizer written anywhere.
        EXPECT_FALSE(do_cupom.contains(QStringLiteral("-")));
        EXPECT_EQ(totalizadoresOrdem(c.numero), do_cupom);
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_IT_CUPOM_FISCAL WHERE CAIXA = "
                                        "'%1' AND ANO = %2 AND NUMERO = %3 ORDER BY SEQ")
                             .arg(col[0], col[1], col[2])),
                  (QStringList{QStringLiteral("Faturado"), QStringLiteral("Cancelado"),
                               QStringLiteral("Faturado")}));
        // The window shows the order read-only: "Gravar" off.
        EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
        // The card must be charged by one transaction that is confirmed exactly once. An approval
        // left unconfirmed, or confirmed twice, fails here.
        if (c.cartao) {
            const QList<QJsonObject> transacoes = responder_->transacoes();
            ASSERT_EQ(transacoes.size(), 1);
            EXPECT_EQ(transacoes[0].value(QStringLiteral("confirmacoes")).toInt(), 1);
        }
        conferePagamentos();
        janela_.reset();
    }
}

// The coupon is paid but the order cannot be saved. The test shows that the coupon remains, that
// the order keeps none of its keys, and that a second press of "Cupom" links the two without
// selling again.
TEST_F(CupomOrdemServicoTest, AnOrderWhoseSaveFailedAfterItsCouponTakesThatCouponInsteadOfASecond) {
    ordem(43, QStringLiteral("Fechada"));
    Driver d = abre(43);
    caixas();
    // Another station holds the order while the coupon is being paid: the order's save fails.
    db::Connection outra;
    // A separate connection with the same parameters plays the other station. Its open transaction
    // conflicts with the program's, which a statement inside the program's own transaction would
    // not do.
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    // The lock is taken inside the payment script, when the sale is already under way. Taken
    // before the button is pressed, it would stop the order before any item is sold, as
    // AnOrderHeldByAnotherStationSellsNothing shows.
    cupom(d, {vendedor(), pagamento([&](Driver& p) {
                  t.start();
                  outra.executeImmediate(
                      "UPDATE MOV_ORDEM_SERVICO SET OBSERVACAO = 'OUTRA ESTACAO' WHERE NUMERO = 43",
                      &t);
                  emDinheiro(QStringLiteral("57,00"))(p);
              })});
    // Releases the row, without which the second attempt would meet the same conflict, and
    // discards the other station's observation.
    t.rollback();
    // The coupon is found through DOCUMENTO 'OS' and NUMERO_DOCUMENTO 43. This link exists on the
    // coupon even though the order knows nothing of it yet.
    const QStringList cupom_servidor = linhas(
        QStringLiteral("SELECT CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL "
                       "WHERE DOCUMENTO = 'OS' AND NUMERO_DOCUMENTO = 43 AND STATUS = 'Faturado'"));
    ASSERT_EQ(cupom_servidor.size(), 1);
    // Nothing of the order was written: neither its keys nor a single item's totalizer.
    EXPECT_EQ(ordemGravada(43), QStringList{QStringLiteral("Fechada|-|0|0|0")});
    EXPECT_EQ(totalizadoresOrdem(43),
              (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    conferePagamentos();

    // "Cupom" again: the paid coupon's keys are written and nothing reaches the printer.
    limpaDiario();
    caixas();
    // No scripts are passed and no window may open: neither the seller nor a payment is asked for
    // again.
    EXPECT_EQ(cupom(d), QStringList{});
    EXPECT_EQ(caixas(), QStringList{kCupPergunta});
    EXPECT_EQ(funcoes(), QStringList{});
    // The coupon query selects till, year, number and COO in the same sequence as ordemGravada(),
    // so the whole row can be put behind "Faturada|" for the comparison.
    EXPECT_EQ(ordemGravada(43), QStringList{QStringLiteral("Faturada|") + cupom_servidor.front()});
    const QStringList partes = cupom_servidor.front().split(QLatin1Char('|'));
    EXPECT_EQ(totalizadoresOrdem(43),
              linhas(QStringLiteral("SELECT COALESCE(TOTALIZADOR_PARCIAL, '-') FROM "
                                    "MOV_IT_CUPOM_FISCAL WHERE CAIXA = '%1' AND ANO = %2 AND "
                                    "NUMERO = %3 ORDER BY SEQ")
                         .arg(partes[0], partes[1], partes[2])));
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL WHERE DOCUMENTO = 'OS'")),
        QStringList{QStringLiteral("1")});
    conferePagamentos();
}

// In every case the answer "Sim" is ready, yet a single refusal must appear. The order's row, the
// printer and the open window must be as they were before the button.
TEST_F(CupomOrdemServicoTest, CancellingIsRefusedWhereTheCouponOrAnInvoiceMustBeCancelledFirst) {
    const int ano = QDate::currentDate().year();
    const QString nao_ultimo = QStringLiteral(
        "Atenção: O Cupom Fiscal Emitido na Ordem de Serviço não é o Último Emitido pelo "
        "Sistema\rSomente é Possível Cancelar o Último Cupom Fiscal. Verifique...");
    const QString outro_caixa = QStringLiteral(
        "Atenção: O Ordem de Serviço foi Faturado através do Cupom Fiscal e somente poderá ser "
        "Cancelado no Frente de Caixa ");
    // The till's last coupon of this year is number 5.
    consulta_gerador_cupom_fiscal(dm_frente_caixa->Firebird, ano);
    // The generator belongs to one year. With it at 5, coupon 5 of this year is the last one;
    // number 4 is not, and neither is number 5 of last year, which is why the cases vary both year
    // and number.
    executaCaixa(QStringLiteral("SET GENERATOR MOV_CUPOM_FISCAL_%1 TO 5").arg(ano).toStdString());
    const struct {
        const char* nome;
        const char* status;
        QString extra;
        bool impressora;
        bool nota;
        bool gerador;  // the receipt generator is made (the seller asked)
        QString mensagem;
    } casos[] = {
        {"cancelada", "Cancelada", QStringLiteral("CAIXA_ECF = NULL"), true, false, false,
         kCupSeEncontra + QStringLiteral("Cancelada. Impossível Cancelar a Ordem de Serviço")},
        {"cupom do caixa 002", "Faturada",
         QStringLiteral("CAIXA_ECF = '002', ANO_ECF = %1, NUMERO_ECF = 5").arg(ano), true, false,
         false, outro_caixa + QStringLiteral("002.")},
        {"estacao sem impressora", "Faturada",
         QStringLiteral("CAIXA_ECF = '007', ANO_ECF = %1, NUMERO_ECF = 5").arg(ano), false, false,
         false, outro_caixa + QStringLiteral("007.")},
        {"cupom que nao e o ultimo", "Faturada",
         QStringLiteral("CAIXA_ECF = '007', ANO_ECF = %1, NUMERO_ECF = 4").arg(ano), true, false,
         true, nao_ultimo},
        {"cupom do ano passado", "Faturada",
         QStringLiteral("CAIXA_ECF = '007', ANO_ECF = %1, NUMERO_ECF = 5").arg(ano - 1), true,
         false, true, nao_ultimo},
        {"nota fiscal viva", "Fechada", QStringLiteral("CAIXA_ECF = NULL"), true, true, false,
         QStringLiteral("Atenção: A Ordem de Serviço possui a Nota Fiscal Série 1 Nº 77.\rCancele "
                        "a Nota Fiscal antes de Cancelar a Ordem de Serviço")},
    };
    int numero = 20;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        // The temporary byte array lives until the end of this statement, so its pointer is valid
        // for the whole call. It must not be kept in a variable for later use.
        ordem(numero, QString::fromLatin1(c.status), c.extra.toUtf8().constData());
        // Invoices are removed before each case, so that one exists only where the case itself
        // inserts it.
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        if (c.nota) {
            executa(
                "INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, TIPO_NOTA, CLIENTE, "
                "STATUS, NOTA_FISCAL_ENTRADA) VALUES (1, 1, 77, 'NF', 1001, 'NFE Autorizada', "
                "'1')");
            // The item, not the invoice head, names the order, in NUMERO_ORDEM_SERVICO_IMPORTADO.
            // Without this row nothing would tie invoice 77 to the order and the cancellation
            // would not be stopped.
            executa(
                "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                "QUANTIDADE, VALOR, TOTAL, NUMERO_ORDEM_SERVICO_IMPORTADO) VALUES (1, 1, 77, 1, "
                "101, 2, 10, 20, " +
                std::to_string(numero) + ")");
        }
        // Set before the window is opened. "Não" makes the station one without a printer, where
        // even a coupon of its own till 007 is refused with the message meant for another till.
        usa_impressora_fiscal = c.impressora ? QStringLiteral("Sim") : QStringLiteral("Não");
        const QStringList antes = ordemGravada(numero);
        Driver d = abre(numero);
        caixas();
        limpaDiario();
        // Only the two cases whose coupon is not the last reach the seller lookup. The others get
        // no script and must open no window.
        const QStringList janelas =
            cancelar(d, {true},
                     c.gerador ? std::vector<std::function<void(Driver&)>>{vendedor()}
                               : std::vector<std::function<void(Driver&)>>{});
        EXPECT_EQ(janelas,
                  c.gerador ? QStringList{QStringLiteral("frmcons_pessoa")} : QStringList{});
        EXPECT_EQ(caixas(), QStringList{c.mensagem});
        // Nothing sold nor cancelled on the printer (a new coupon's head reads its counters).
        EXPECT_EQ(vendasCancelamentos(), QString());
        // The names are joined into one text so that the search finds any variant of the coupon
        // cancellation, whatever stands before or after it.
        EXPECT_FALSE(funcoes().join(QLatin1Char(' ')).contains(QLatin1String("CancelaCupom")));
        EXPECT_EQ(ordemGravada(numero), antes);
        EXPECT_TRUE(aberta());
        EXPECT_EQ(focado(d), QStringLiteral("edtvalor_frete"));
    }
}

// Orders without a coupon are cancelled by the question alone, with no call to the printer. An
// invoice with status "NFE Cancelada" or "NFE Denegada" does not hold the order back, unlike the
// "NFE Autorizada" one in the refusal test.
TEST_F(CupomOrdemServicoTest, AClosedOrderIsCancelledAfterTheQuestionAndItsWindowCloses) {
    const struct {
        const char* nome;
        bool sim;
        const char* nota_status;  // an invoice of the order that no longer counts; null: none
        QString status;
    } casos[] = {
        {"nao", false, nullptr, QStringLiteral("Fechada")},
        {"sim", true, nullptr, QStringLiteral("Cancelada")},
        {"sim com a nota cancelada", true, "NFE Cancelada", QStringLiteral("Cancelada")},
        {"sim com a nota denegada", true, "NFE Denegada", QStringLiteral("Cancelada")},
    };
    int numero = 30;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ordem(numero, QStringLiteral("Fechada"));
        executa("DELETE FROM MOV_IT_NOTA_VENDA_PRODUTO");
        executa("DELETE FROM MOV_NOTA_FISCAL_VENDA");
        if (c.nota_status) {
            executa(std::string("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, "
                                "TIPO_NOTA, CLIENTE, STATUS, NOTA_FISCAL_ENTRADA) VALUES (1, 1, "
                                "78, 'NF', 1001, '") +
                    c.nota_status + "', '1')");
            executa(
                "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                "QUANTIDADE, VALOR, TOTAL, NUMERO_ORDEM_SERVICO_IMPORTADO) VALUES (1, 1, 78, 1, "
                "101, 2, 10, 20, " +
                std::to_string(numero) + ")");
        }
        Driver d = abre(numero);
        caixas();
        limpaDiario();
        EXPECT_EQ(cancelar(d, {c.sim}), QStringList{});
        EXPECT_EQ(caixas(), QStringList{kCupPerguntaCancelar});
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = %1")
                             .arg(numero)),
                  QStringList{c.status});
        // The window closes only after a cancellation; "Não" leaves it open on the order.
        EXPECT_EQ(aberta(), !c.sim);
        EXPECT_EQ(funcoes(), QStringList{});
        janela_.reset();
    }
}

// The cancellation deletes the order's own receivables: while a cheque that settled them is no
// longer in hand the receivable gate stops it and the title, its settlement and the cheque stay;
// once the cheque is back in hand the order is cancelled.
TEST_F(CupomOrdemServicoTest, ADepositedChequeOnTheOrdersTitleStopsTheCancellation) {
    ordem(40, QStringLiteral("Fechada"));
    // Three linked rows: a title of order 40 with nothing left to pay, cheque 80 with status
    // 'Depositado', and the settlement that ties them through CHEQUE_RECEBIDO = 80. The settlement
    // is what leads from the order's title to the cheque.
    executa("INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, "
            "NUMERO_DOCUMENTO, VALOR, SALDO) VALUES (1, 'OS', 'OS', 1001, 40, '1', 1, 40, 50, 0)");
    executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, STATUS, VALOR) VALUES "
            "(1, 80, 1001, 'Depositado', 50)");
    executa("INSERT INTO MOV_IT_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE, PARCELA, SEQ, "
            "CHEQUE_RECEBIDO, VALOR_PAGO) VALUES (1, 'OS', 'OS', 1001, 40, '1', 1, 1, 80, 50)");
    // Puts everything that must survive into one text: number of titles, number of settlements,
    // cheque status and order status, so "1|1|Depositado|Fechada" means nothing was touched.
    // RDB$DATABASE is Firebird's one-row system table, used here to get exactly one row.
    const auto restos = [this] {
        return linhas(QStringLiteral("SELECT (SELECT COUNT(*) FROM MOV_CONTAS_RECEBER), (SELECT COUNT(*) FROM "
                                     "MOV_IT_CONTAS_RECEBER), (SELECT LIST(STATUS) FROM MOV_CHEQUE_RECEBIDO), "
                                     "(SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = 40) FROM RDB$DATABASE"));
    };
    // The global is given a foreign value on purpose: the cancellation must work whatever another
    // window stored there.
    tipo_movimento_cheque = QStringLiteral("Parcela Contas Receber");  // left by another window
    Driver d = abre(40);
    caixas();
    // "Sim" is answered, but the cheque window opens and is closed by its exit button, after which
    // the order must still be there.
    EXPECT_EQ(cancelar(d, {true}, {[](Driver& g) { g.clica(QStringLiteral("btnsair")); }}),
              QStringList{QStringLiteral("frmcons_situacao_cheque_contas_receber")});
    const QString vistas = caixas().join(QStringLiteral(" || "));
    EXPECT_TRUE(vistas.contains(QStringLiteral("Existem Pagamentos com Cheques que não estão mais com o Status"))) << vistas.toStdString();
    EXPECT_EQ(restos(), QStringList{QStringLiteral("1|1|Depositado|Fechada")});
    EXPECT_TRUE(aberta());

    // 'Pendente' is the status of a cheque still in hand. The same open window is then used again,
    // which shows that the refusal left it usable.
    executa("UPDATE MOV_CHEQUE_RECEBIDO SET STATUS = 'Pendente'");
    caixas();
    cancelar(d, {true});
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_ORDEM_SERVICO WHERE NUMERO = 40")),
              QStringList{QStringLiteral("Cancelada")});
    EXPECT_FALSE(aberta());
    janela_.reset();
}

// Sells a coupon first and then cancels it from the order's window. Printer, coupon and order must
// all follow, while the order keeps the keys of the coupon it had.
TEST_F(CupomOrdemServicoTest, TheTillsLastCouponIsCancelledWithItsOrderAndTheWindowCloses) {
    ordem(60, QStringLiteral("Fechada"));
    {
        Driver d = abre(60);
        cupom(d, {vendedor(), pagamento(emDinheiro(QStringLiteral("57,00")))});
    }
    // Kept for the comparison at the end, where only the part before the first "|" changes:
    // "Faturada|007|..." must become "Cancelada|007|...".
    const QStringList vendido = ordemGravada(60);
    ASSERT_EQ(vendido.size(), 1);
    ASSERT_TRUE(vendido.front().startsWith(QLatin1String("Faturada|007|")));
    // Opened anew so that the window reads the order as it now stands, invoiced by a coupon.
    Driver d = abre(60);
    caixas();
    limpaDiario();
    // The seller asked by the generator (the coupon's cheques, found free, close by themselves).
    EXPECT_EQ(cancelar(d, {true}, {vendedor()}).value(0), QStringLiteral("frmcons_pessoa"));
    EXPECT_EQ(caixas(), QStringList{QStringLiteral(
                            "Confirmação: Desejas Cancelar o Último Cupom Fiscal Emitido ?")});
    EXPECT_TRUE(funcoes().contains(QStringLiteral("Bematech_FI_CancelaCupomMFD")))
        << funcoes().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_CUPOM_FISCAL WHERE DOCUMENTO = 'OS' "
                                    "AND NUMERO_DOCUMENTO = 60")),
              QStringList{QStringLiteral("Cancelado")});
    // The order cancelled, still naming the coupon it had; the window gone.
    EXPECT_EQ(ordemGravada(60),
              QStringList{QStringLiteral("Cancelada") +
                          vendido.front().mid(vendido.front().indexOf(QLatin1Char('|')))});
    EXPECT_FALSE(aberta());
}

// The coupon is written straight into a database, under till 003 and not this station's 007. It
// must therefore be found by the order it names, and its keys copied to the order without a sale.
TEST_F(CupomOrdemServicoTest, ACouponTheOrderAlreadyHasGivesItsKeysAndNothingPrints) {
    const struct {
        const char* nome;
        bool no_caixa;  // still on the till: moved to the server first
    } casos[] = {{"no servidor", false}, {"ainda no caixa", true}};
    int numero = 70;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++numero;
        ordem(numero, QStringLiteral("Fechada"));
        // Coupon 41 of till 003 paid for this order, COO 812; its items' totalizers by SEQ.
        std::vector<std::string> sql{
            "INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, STATUS, DOCUMENTO, "
            "SERIE_DOCUMENTO, NUMERO_DOCUMENTO, NUMERO_CUPOM_FISCAL, NUMERO_CONTADOR_CUPOM_FISCAL, "
            "TIPO_DOCUMENTO, EMISSAO, HORA, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, "
            "TIPO_DOCUMENTO_CRIPTOGRAFADO) VALUES (1, '003', 2025, 41, 'Faturado', 'OS', 1, " +
            std::to_string(numero) + ", 812, 300, 'RV', CURRENT_DATE, '10:00:00', 'X', 'X', 'X')"};
        // Each text fills the last two columns, SEQ and totalizer. All three lines carry product
        // 101 while the order has 101, 102 and 103, so the expected T01, T02, T03 can only come
        // from matching by SEQ, not by product.
        for (const char* item : {"1, 'T01'", "2, 'T02'", "3, 'T03'"}) {
            sql.push_back(std::string("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, "
                                      "NUMERO, PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, "
                                      "TRIBUTO_ICMS, SEQ, TOTALIZADOR_PARCIAL) VALUES (1, '003', "
                                      "2025, 41, 101, 1, 10, 10, 'Faturado', '000', ") +
                          item + ")");
        }
        // The coupon's head is the first statement, so it exists before its items. The case
        // decides which database receives all of them.
        for (const std::string& s : sql) {
            c.no_caixa ? executaCaixa(s) : executa(s);
        }
        Driver d = abre(numero);
        caixas();
        limpaDiario();
        EXPECT_EQ(cupom(d), QStringList{});
        EXPECT_EQ(caixas(), QStringList{kCupPergunta});
        EXPECT_EQ(funcoes(), QStringList{});
        EXPECT_EQ(ordemGravada(numero), QStringList{QStringLiteral("Faturada|003|2025|41|812")});
        EXPECT_EQ(
            totalizadoresOrdem(numero),
            (QStringList{QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03")}));
        // One coupon, on the server.
        EXPECT_EQ(linhas(QStringLiteral("SELECT CAIXA, NUMERO, STATUS FROM MOV_CUPOM_FISCAL "
                                        "WHERE NUMERO_DOCUMENTO = %1")
                             .arg(numero)),
                  QStringList{QStringLiteral("003|41|Faturado")});
        // In the second case this proves the coupon was moved and not copied, since the server
        // already shows it.
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        // Both cases use coupon 41 of till 003, so the first one's rows must be gone before the
        // second is moved to the server.
        executa("DELETE FROM MOV_IT_CUPOM_FISCAL");
        executa("DELETE FROM MOV_CUPOM_FISCAL");
        janela_.reset();
    }
}

// The counterpart of the save that fails after payment: here the row is locked before the button
// is pressed, and nothing may be sold.
TEST_F(CupomOrdemServicoTest, AnOrderHeldByAnotherStationSellsNothing) {
    ordem(80, QStringLiteral("Fechada"));
    db::Connection outra;
    outra.setParams(dm->Firebird.params());
    outra.connect();
    db::Transaction t(outra);
    t.start();
    outra.executeImmediate("UPDATE MOV_ORDEM_SERVICO SET OBSERVACAO = 'OUTRA' WHERE NUMERO = 80",
                           &t);
    // The window still opens because a Firebird reader is not blocked by another transaction's
    // uncommitted update. Only the attempt to lock the row fails.
    Driver d = abre(80);
    caixas();
    limpaDiario();
    // The generator is made (the seller asked), then the order's lock is refused: the
    // database's error goes on to the application's error box.
    try {
        // Only the seller is scripted, since the error must come before the payment screen.
        // Reaching the next line means no error was raised, which is reported as a failure.
        cupom(d, {vendedor()});
        ADD_FAILURE() << "the lock was taken";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    EXPECT_EQ(caixas(), QStringList{kCupPergunta});
    EXPECT_EQ(vendasCancelamentos(), QString());
    EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
              QStringList{QStringLiteral("0")});
    t.rollback();
    EXPECT_EQ(ordemGravada(80), QStringList{QStringLiteral("Fechada|-|0|0|0")});
    EXPECT_EQ(totalizadoresOrdem(80),
              (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
}

}  // namespace cupom_ordem_servico
}  // namespace zx::test
