// The closing of a workshop order worked through its window on the template database: the
// statuses that only show the order, another station's lock, the order total and its entries,
// the closing question and date, the labour item, the DAV mirrors and a save that the database
// refuses.

#include "service_orders/ordem_servico_teste.h"

#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/janelas_compartilhadas.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "forms/trava_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "service_orders/baixa_ordem_servico.h"
#include "service_orders/ordem_servico_registros.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace zx::test {
namespace baixa_oficina {

// Opens the closing window on orders prepared by SQL, works it with typed text, keys and clicks,
// and compares the messages, the widgets and the rows left in the tables. The fixture fixes the
// clock and the rights, hands the order number over in the global numero_documento, and offers
// readers for the order, its audit rows, its mirrors and the invoices. Most tests are tables of
// cases, where a case may depend on company settings or globals set by the one before, so these
// are written again for each round. Scripted answers must be in place before the action that asks,
// and reading the messages also clears them. A second database connection plays the other station
// wherever locks or conflicting writes matter.
const QString kTelaBaixaTeste = QStringLiteral("frmmov_ordem_servico_oficina_mecanica_baixa");
const QDate kHojeBaixa(2026, 5, 20);

class BaixaOficinaTest : public OrdemServicoTest {
protected:
    void SetUp() override {
        OrdemServicoTest::SetUp();
        // Fatal assertions in the base SetUp end only that call. Without this test the lines below
        // would go on with a fixture that is not ready.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_ordem_servico();
        direitos(ordem_servico::kTelaOrdemServico, true, true, true);
        // Fixes "now" at 09:30 of kHojeBaixa, so a date the window fills in by itself can be
        // compared with a literal, such as 20/05/2026.
        relogio = [] { return QDateTime(kHojeBaixa, QTime(9, 30)); };
        numero_documento = 0;
        // Read only to empty the record, so that the first check of a test sees just the messages
        // of its own steps.
        mensagens();
    }

    // Puts back the globals the tests replace. The password hook matters most: one test installs a
    // lambda holding a reference to a local counter, which must not be called once that test is
    // over.
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        mostra_senha_prevencao = nullptr;
        OrdemServicoTest::TearDown();
    }

    // Sets the order number before creating the window, since the window takes no argument. The
    // caller owns the dialog, and destroying the pointer ends it even when the test never closes
    // it. A failed creation is reported but still returns null, so callers that go on to use the
    // pointer rely on the screen being registered in SetUp.
    std::unique_ptr<QDialog> abre(int numero) {
        numero_documento = numero;
        auto j = criaTela(kTelaBaixaTeste);
        EXPECT_NE(j, nullptr);
        if (j) {
            j->show();
            QCoreApplication::processEvents();
            // A second pass handles the events that the first one caused, so the opening, with its
            // messages and focus, has settled before the test looks at the window.
            QCoreApplication::processEvents();
        }
        return j;
    }

    // An order of two items of 60.00 and 40.00, in that status.
    int ordem(const QString& status, int numero = 0) {
        // The third value of an item is its unit price: 1 x 60 + 2 x 20 = 100, the base of the
        // totals expected in the tests. Callers use the number returned, which is how they cope
        // with numero left at 0.
        OrdemTeste o;
        o.numero = numero;
        o.status = status;
        o.itens = {{0, 1, 60}, {0, 2, 20}};
        return criaOrdem(o);
    }

    // Reads columns of one order as text joined by "|", with a null shown as <null>, for instance
    // "Aberta|<null>|12.5|112.5". A missing order gives <nenhuma>, which cannot be confused with a
    // null column.
    QString coluna(int numero, const QString& colunas) {
        const QStringList l =
            linhas(QStringLiteral("SELECT ") + colunas +
                   QStringLiteral(" FROM MOV_ORDEM_SERVICO WHERE EMPRESA = 1 AND NUMERO = ") +
                   QString::number(numero));
        return l.isEmpty() ? QStringLiteral("<nenhuma>") : l.front();
    }
    // Counts the audit rows that mention the order in their text. The closing bracket in the
    // pattern matters: [NUMERO] = [1] does not match the row of order 12.
    int auditoria(int numero) {
        return linhasHistorico(
                   QStringLiteral("SELECT NUMERO FROM HISTORICO_SISTEMA WHERE NOME_TABELA = "
                                  "'MOV_ORDEM_SERVICO' AND TEXTO CONTAINING '[NUMERO] = [%1]'")
                       .arg(numero))
            .size();
    }
    // Counts the invoices of the whole table, not of one order, so the expected 0 holds only while
    // no invoice exists from elsewhere.
    int notas() {
        return linhas(QStringLiteral("SELECT NUMERO FROM MOV_NOTA_FISCAL_VENDA")).size();
    }
    // An order of a part of 100.00 and a service of 50.00, in that status.
    int ordemComServico(const QString& status) {
        // The service product is created on the first call and reused after it, so a test that
        // prepares an order per case keeps a single ALINHAMENTO. Google Test builds a new fixture
        // for each test, so the code is not carried from one test to another.
        if (servico_ == 0) {
            servico_ =
                criaProduto(QStringLiteral("ALINHAMENTO"), QStringLiteral("Prestação de Serviço"));
        }
        OrdemTeste o;
        o.status = status;
        o.itens = {{0, 1, 100}, {servico_, 1, 50}};
        const int n = criaOrdem(o);
        // Moves the 50 of item 2 from products to services. The header below gets the same split,
        // 100 + 50 = 150, so that items and header agree when the window adds them up.
        executa(
            QStringLiteral("UPDATE MOV_IT_ORDEM_SERVICO SET TOTAL_PRODUTO = 0, TOTAL_SERVICO = 50 "
                           "WHERE NUMERO = %1 AND SEQ = 2")
                .arg(n)
                .toStdString());
        executa(
            QStringLiteral("UPDATE MOV_ORDEM_SERVICO SET TOTAL_PRODUTO = 100, TOTAL_SERVICO = 50, "
                           "TOTAL_ORDEM_SERVICO = 150 WHERE NUMERO = %1")
                .arg(n)
                .toStdString());
        return n;
    }
    // The mirror rows of the order and of its items, read back: OS|number[|seq].
    QStringList espelhos(int numero) {
        QStringList l;
        // Runs one mirror query and appends a line per row. The keys are stored transformed, so
        // the parameters go through the same transform; plain numbers would match nothing. Only
        // the item query uses the column it selects, the header query just proves that the row
        // exists.
        const auto le = [this, &l, numero](const char* sql, bool item) {
            db::Statement st(banco(), sql);
            st.param("EMPRESA") = criptografa_texto_registro(QString::number(empresa_atual));
            st.param("TIPO") = criptografa_texto_registro(QStringLiteral("OS"));
            st.param("NUMERO") = criptografa_texto_registro(QString::number(numero));
            st.execute();
            while (st.next()) {
                l << QStringLiteral("OS|%1").arg(numero) +
                         (item ? QStringLiteral("|") + seqEspelho(st.field(0)) : QString());
            }
        };
        le("SELECT EMPRESA FROM MOV_DAV_ESPELHO WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND "
           "NUMERO = :NUMERO",
           false);
        le("SELECT SEQ FROM MOV_IT_DAV_ESPELHO WHERE EMPRESA = :EMPRESA AND TIPO = :TIPO AND "
           "NUMERO = :NUMERO",
           true);
        // The queries have no ORDER BY, so sorting makes the list comparable: order 7 with two
        // items gives OS|7, OS|7|1, OS|7|2. Duplicates are kept, which is what lets a repeated
        // mirror row show up.
        l.sort();
        return l;
    }
    // The item number a mirror row stands for (the transform of 1 to 99 tried).
    static QString seqEspelho(const db::Value& v) {
        // Goes forward through the transform instead of undoing it, comparing bytes because the
        // stored value need not be readable text. An item above 99 or an unknown value comes back
        // as "?", which fails the comparison in the caller.
        for (int seq = 1; seq < 100; ++seq) {
            if (criptografa_texto_registro(QString::number(seq)).asBytes() == v.asBytes()) {
                return QString::number(seq);
            }
        }
        return QStringLiteral("?");
    }
    // Product code of the service used by ordemComServico; 0 means it has not been created yet.
    int servico_ = 0;
};

// "Faturada" and "Cancelada" only show the order, with the status in the message, on the
// financial page; any other status opens it for the closing.
TEST_F(BaixaOficinaTest, InvoicedAndCancelledOrdersOpenReadOnlyWithTheirMessage) {
    // The editavel flag drives every later check of a case: "Gravar", the read-only freight, the
    // focus and the number of rows in the grid.
    const struct {
        QString status;
        QStringList mensagens;
        bool editavel;
    } casos[] = {
        {QStringLiteral("Faturada"),
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Faturada. Impossível "
                         "Alterar ou Excluir o Registro")},
         false},
        {QStringLiteral("Cancelada"),
         {QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra Cancelada. Impossível "
                         "Alterar ou Excluir o Registro")},
         false},
        {QStringLiteral("Aberta"), {}, true},
        {QStringLiteral("Fechada"), {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status.toStdString());
        const int n = ordem(c.status);
        auto j = abre(n);
        Driver d(j.get());
        // Checked right after the opening, because the status message comes from opening the
        // window and not from anything typed.
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(d.habilitado(QStringLiteral("btngravar")), c.editavel);
        EXPECT_EQ(d.controle<QLineEdit>(QStringLiteral("edtvalor_frete"))->isReadOnly(),
                  !c.editavel);
        // An editable order starts in the items grid, ready for typing, while a shown one starts
        // in the freight field.
        EXPECT_EQ(d.focado(), c.editavel ? QStringLiteral("dbordem_servico")
                                         : QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("100,00"));
        // The items stored, and for an order being closed the empty row to type the next one.
        EXPECT_EQ(d.controle<QTableView>(QStringLiteral("dbordem_servico"))->model()->rowCount(),
                  c.editavel ? 3 : 2);
        j->close();
    }
}

// An "Aberta" order saved with "Não" to the closing question stays open with no closing date,
// nothing is invoiced and the window closes.
TEST_F(BaixaOficinaTest, AnOpenOrderSavedWithNaoStaysOpenWithoutClosingDate) {
    const int n = ordem(QStringLiteral("Aberta"));
    // Plants a closing date on the open order, so the <null> expected after the save proves that
    // the save cleared it and not that it was empty all along.
    executa(QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-01' WHERE NUMERO = %1")
                .arg(n)
                .toStdString());
    // With invoicing of service orders switched on, the absence of an invoice below comes from the
    // order staying open and not from the company setting.
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2'"));
    auto j = abre(n);
    Driver d(j.get());
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("12,5"));
    // One "Não" for the one question a save of an open order asks.
    messages().answers = {false};
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(
        mensagens(),
        QStringList{QStringLiteral("Confirmação: Desejas Fechar a Referida Ordem de Serviço ?")});
    EXPECT_FALSE(j->isVisible());
    // The typed "12,5" is stored as the number 12.5, and the total follows from it: 100 + 12.5 =
    // 112.5.
    EXPECT_EQ(
        coluna(n, QStringLiteral("STATUS, DATA_FECHAMENTO, VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
        QStringLiteral("Aberta|<null>|12.5|112.5"));
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(auditoria(n), 1);
}

// Products 100.00 and services 50.00 with freight 10.00, expenses 5.00 and discount 15.00 make
// 150.00 on screen and stored, whatever the franchise.
TEST_F(BaixaOficinaTest, TheOrderTotalLeavesTheFranchiseOut) {
    // Invoicing is off, so saving a closed order ends with the window closing and the message list
    // can be expected empty.
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '1'"));
    // The three franchises are none, one below the total and one far above it. If it took part in
    // the sum, 70 would give 80 or 220 instead of 150, and 1000 would be further off still.
    for (const double franquia : {0.0, 70.0, 1000.0}) {
        SCOPED_TRACE(franquia);
        const int n = ordemComServico(QStringLiteral("Fechada"));
        // The closing date is needed because a closed order without one is refused, and the type
        // is the one that shows the franchise field.
        executa(QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-19', "
                    "TIPO_ORDEM_SERVICO_MECANICA = 'Seguradora Franquia', VALOR_FRANQUIA = %1 "
                    "WHERE NUMERO = %2")
                    .arg(franquia)
                    .arg(n)
                    .toStdString());
        auto j = abre(n);
        Driver d(j.get());
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("10"));
        d.digita(QStringLiteral("edtvalor_despesa"), QStringLiteral("5"));
        d.digita(QStringLiteral("edtvalor_desconto"), QStringLiteral("15"));
        // The discount counts once its field is left, so the focus moves before the total is read:
        // 100 + 50 + 10 + 5 - 15 = 150.
        d.foca(QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), QStringLiteral("150,00"));
        d.clica(QStringLiteral("btngravar"));
        // An order already closed is saved without the closing question, so no answer is scripted
        // for this click.
        EXPECT_EQ(mensagens(), QStringList());
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(coluna(n, QStringLiteral(
                                "STATUS, TOTAL_PRODUTO, TOTAL_SERVICO, VALOR_FRETE, VALOR_DESPESA, "
                                "VALOR_DESCONTO, TOTAL_ORDEM_SERVICO, VALOR_FRANQUIA")),
                  QStringLiteral("Fechada|100|50|10|5|15|150|%1").arg(franquia));
        EXPECT_EQ(auditoria(n), 1);
    }
}

// What the money fields take: "." becomes ",", letters never reach them, a text that is no number
// is refused with its field's message and the field shows what the order holds.
TEST_F(BaixaOficinaTest, FreightExpensesAndDiscountTakeOnlyNumbers) {
    const int n = ordemComServico(QStringLiteral("Aberta"));
    // The cases run in order on one window and build on each other, so a row cannot be moved or
    // removed without recalculating the totals after it. From 150, freight 7.5 gives 157.50,
    // freight 12 gives 162, expenses 3.33 give 165.33, discount 0.33 gives 165, and freight back
    // to 0 leaves 150 + 3.33 - 0.33 = 153. The refused texts repeat the value and total of the row
    // before them.
    const struct {
        const char* campo;
        QString digitado;
        QStringList mensagens;
        QString mostrado;
        QString total;
    } casos[] = {
        {"edtvalor_frete",
         QStringLiteral("7.5"),
         {},
         QStringLiteral("7,50"),
         QStringLiteral("157,50")},
        {"edtvalor_frete",
         QStringLiteral("1a2"),
         {},
         QStringLiteral("12,00"),
         QStringLiteral("162,00")},
        {"edtvalor_frete",
         QStringLiteral("1,2,3"),
         {QStringLiteral("Atenção: Valor do Frete Inválido. Verifique...")},
         QStringLiteral("12,00"),
         QStringLiteral("162,00")},
        {"edtvalor_despesa",
         QStringLiteral("3,333"),
         {},
         QStringLiteral("3,33"),
         QStringLiteral("165,33")},
        {"edtvalor_despesa",
         QStringLiteral("4,4,4"),
         {QStringLiteral("Atenção: Valor da Despesa Inválido. Verifique...")},
         QStringLiteral("3,33"),
         QStringLiteral("165,33")},
        {"edtvalor_desconto",
         QStringLiteral("0.33"),
         {},
         QStringLiteral("0,33"),
         QStringLiteral("165,00")},
        {"edtvalor_desconto",
         QStringLiteral("9,9,9"),
         {QStringLiteral("Atenção: Valor do Desconto Inválido. Verifique...")},
         QStringLiteral("0,33"),
         QStringLiteral("165,00")},
        {"edtvalor_frete",
         QStringLiteral("0"),
         {},
         QStringLiteral("0,00"),
         QStringLiteral("153,00")},
    };
    auto j = abre(n);
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::fromLatin1(c.campo) + QLatin1Char(' ') + c.digitado).toStdString());
        d.digita(QString::fromLatin1(c.campo), c.digitado);
        // Validation happens on leaving the field, so the focus goes to a control that is not one
        // of the fields under test.
        d.foca(QStringLiteral("cbtipo_ordem_servico_mecanica"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QString::fromLatin1(c.campo)), c.mostrado);
        EXPECT_EQ(d.texto(QStringLiteral("edttotal_ordem_servico")), c.total);
    }
}

// The discount within the company's limit passes; above it the prevention password decides; an
// order with nothing to weigh it against skips the limit; with promotion prices a company that
// keeps cash prices undiscounted refuses any discount.
TEST_F(BaixaOficinaTest, ADiscountFollowsTheLimitWithThePasswordAndThePromotionRule) {
    // The message of the limit, expected also when the password is accepted, since it comes before
    // the password is asked for.
    const QString limite = QStringLiteral(
        "Atenção: Valor do Desconto Máximo na Venda Atingido. Verifique com "
        "o Administrador do Sistema...");
    const QString promocao = QStringLiteral(
        "Atenção: Não é Permitido Efetuar Desconto nos Produtos com Preço "
        "a Vista / Promoção. Verifique...");
    // The limit is 10 percent of the order's 150, that is 15: a discount of exactly 15 passes and
    // 20 does not. The promotion cases script an accepting password on purpose, and the 0 in
    // senhas shows that this refusal does not go through the password.
    const struct {
        const char* nome;
        QString empresa;
        bool vazia;     // an order of no items, totals 0
        bool promocao;  // UTILIZAR_PRECO_PROMOCAO "2"
        QString desconto;
        bool senha;  // the password window's answer
        QStringList mensagens;
        int senhas;
        QString guardado;
    } casos[] = {
        {"dentro do limite",
         QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10"),
         false,
         false,
         QStringLiteral("15"),
         false,
         {},
         0,
         QStringLiteral("15")},
        {"acima, senha recusada",
         QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10"),
         false,
         false,
         QStringLiteral("20"),
         false,
         {limite},
         1,
         QStringLiteral("0")},
        {"acima, senha aceita",
         QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10"),
         false,
         false,
         QStringLiteral("20"),
         true,
         {limite},
         1,
         QStringLiteral("20")},
        {"sem limite",
         QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '1', PERCENTUAL_LIMITE_DESCONTO = 10"),
         false,
         false,
         QStringLiteral("90"),
         false,
         {},
         0,
         QStringLiteral("90")},
        {"ordem sem valores",
         QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '2', PERCENTUAL_LIMITE_DESCONTO = 10"),
         true,
         false,
         QStringLiteral("20"),
         false,
         {},
         0,
         QStringLiteral("20")},
        {"promocao e preco a vista",
         QStringLiteral("USA_DESCONTO_PRECO_A_VISTA = '1'"),
         false,
         true,
         QStringLiteral("5"),
         true,
         {promocao},
         0,
         QStringLiteral("0")},
        {"promocao sem a regra",
         QStringLiteral("USA_DESCONTO_PRECO_A_VISTA = '2'"),
         false,
         true,
         QStringLiteral("5"),
         true,
         {},
         0,
         QStringLiteral("5")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the settings back to a neutral base before applying those of the case. The company
        // row keeps its values from one round to the next, so a limit set earlier would otherwise
        // weigh on the promotion cases.
        empresa(
            QStringLiteral("UTILIZA_LIMITE_DESCONTO_VENDA = '1', USA_DESCONTO_PRECO_A_VISTA = '2', "
                           "USA_NF_ORDEM_SERVICO = '1'"));
        empresa(c.empresa);
        // The order without items has a total of 0, so there is no amount to take a percentage of
        // and its discount of 20 is accepted.
        const int n = c.vazia ? criaOrdem() : ordemComServico(QStringLiteral("Aberta"));
        if (c.promocao) {
            executa(
                QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET UTILIZAR_PRECO_PROMOCAO = '2' WHERE NUMERO = %1")
                    .arg(n)
                    .toStdString());
        }
        // Drops the closing question left unread by the save of the previous round, which would
        // otherwise count among the messages of this discount.
        mensagens();
        int senhas = 0;
        // Takes the place of the password window: counts the request and leaves the answer in
        // senha_prevencao_confirmada, where the caller looks for it. The counter is captured by
        // reference and lives for one round only, so the hook is installed anew each time.
        mostra_senha_prevencao = [&senhas, ok = c.senha] {
            ++senhas;
            senha_prevencao_confirmada = ok;
        };
        auto j = abre(n);
        Driver d(j.get());
        d.digita(QStringLiteral("edtvalor_desconto"), c.desconto);
        // Leaving the discount field is what triggers the limit and promotion rules, so messages
        // and password requests are checked before the save.
        d.foca(QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(senhas, c.senhas);
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        EXPECT_FALSE(j->isVisible());
        // The stored value tells whether the refused discount was really taken back: 20 with the
        // password refused is saved as 0. COALESCE lets a null and a 0 count alike as no discount.
        EXPECT_EQ(coluna(n, QStringLiteral("COALESCE(VALOR_DESCONTO, 0)")), c.guardado);
    }
}

// A "Fechada" order without a valid closing date is refused and nothing is written; the focus
// on the date puts today there, and the next "Gravar" stores it.
TEST_F(BaixaOficinaTest, AClosedOrderNeedsAValidClosingDate) {
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '1'"));
    const int n = ordem(QStringLiteral("Fechada"));
    auto j = abre(n);
    Driver d(j.get());
    // A change made before the refusal, so that the null freight found in the table afterwards
    // shows that the refused save wrote no part of the order.
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("3"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Data do Fechamento não Informado ou Inválido. Verifique...")});
    EXPECT_TRUE(j->isVisible());
    // The refusal sends the focus to the date field, and that focus is what fills in the date
    // checked a few lines below.
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_fechamento"));
    // The table still has no date even though the field already shows one: the proposed date
    // exists only on screen until the next "Gravar".
    EXPECT_EQ(coluna(n, QStringLiteral("STATUS, DATA_FECHAMENTO, VALOR_FRETE")),
              QStringLiteral("Fechada|<null>|<null>"));
    EXPECT_EQ(auditoria(n), 0);
    EXPECT_EQ(d.texto(QStringLiteral("edtdata_fechamento")), QStringLiteral("20/05/2026"));
    d.clica(QStringLiteral("btngravar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_FALSE(j->isVisible());
    // The freight typed before the refusal was kept, so the second save stores it with the date:
    // 100 + 3 = 103.
    EXPECT_EQ(
        coluna(n, QStringLiteral("STATUS, DATA_FECHAMENTO, VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
        QStringLiteral("Fechada|2026-05-20|3|103"));
    EXPECT_EQ(auditoria(n), 1);
}

// Each save leaves one mirror row for the order and one per item, however often it is saved.
TEST_F(BaixaOficinaTest, SavingAgainAddsNoMirrorRow) {
    const int n = ordem(QStringLiteral("Aberta"));
    // Reopens and saves the same order twice with a different freight, so each round has a change
    // to write and goes through the full save.
    for (const QString& frete : {QStringLiteral("1"), QStringLiteral("2")}) {
        SCOPED_TRACE(frete.toStdString());
        auto j = abre(n);
        Driver d(j.get());
        d.digita(QStringLiteral("edtvalor_frete"), frete);
        messages().answers = {false};
        d.clica(QStringLiteral("btngravar"));
        EXPECT_FALSE(j->isVisible());
        // The exact list is compared, not its size: one row for the order and one each for items 1
        // and 2. A mirror inserted again instead of replaced would show as a repeated line in the
        // second round.
        EXPECT_EQ(espelhos(n),
                  (QStringList{QStringLiteral("OS|%1").arg(n), QStringLiteral("OS|%1|1").arg(n),
                               QStringLiteral("OS|%1|2").arg(n)}));
        EXPECT_EQ(coluna(n, QStringLiteral("VALOR_FRETE")), frete);
    }
    // Unlike the mirrors, the audit grows with each save.
    EXPECT_EQ(auditoria(n), 2);
}

// Another station holding the order: the lock's error, and the order only shown; "Gravar" is off.
TEST_F(BaixaOficinaTest, AnOrderHeldByAnotherStationOpensReadOnly) {
    const int n = ordem(QStringLiteral("Aberta"));
    // A separate connection with the same parameters stands for the other station. The lock has to
    // be taken from there, and before the window opens, for the window to find the order held.
    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    ASSERT_TRUE(bloqueia_ordem_servico(trava, n));
    auto j = abre(n);
    Driver d(j.get());
    const QStringList m = mensagens();
    ASSERT_EQ(m.size(), 1);
    // Only the prefix is compared, because the rest of the text comes from the lock's error.
    EXPECT_TRUE(m.front().startsWith(QStringLiteral("Atenção: "))) << m.front().toStdString();
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(d.habilitado(QStringLiteral("btngravar")));
    EXPECT_TRUE(d.controle<QLineEdit>(QStringLiteral("edtvalor_frete"))->isReadOnly());
    EXPECT_EQ(d.focado(), QStringLiteral("edtvalor_frete"));
    // Released before the window closes; the audit count that follows shows that opening and
    // closing a held order records nothing.
    trava.libera();
    j->close();
    EXPECT_EQ(auditoria(n), 0);
}

// The insurer's code, button and name show for both insurer types, the franchise only for
// "Seguradora Franquia": as the order was stored and as the type is chosen on the window.
TEST_F(BaixaOficinaTest, TheInsurerControlsFollowTheOrderType) {
    const QStringList controles = {QStringLiteral("edtseguradora"), QStringLiteral("sbseguradora"),
                                   QStringLiteral("edtnome_seguradora"),
                                   QStringLiteral("edtvalor_franquia")};
    // Returns the names of the controls not hidden, in the order of the list and separated by
    // spaces, so one string comparison covers both those that must show and those that must not.
    const auto visiveis = [&controles](Driver& d) {
        QStringList v;
        for (const QString& c : controles) {
            // Hidden by the type, whatever page stands in front.
            if (!d.controle<QWidget>(c)->isHidden()) {
                v << c;
            }
        }
        return v.join(QLatin1Char(' '));
    };
    const QString seguradora = QStringLiteral("edtseguradora sbseguradora edtnome_seguradora");
    // The order of the rows matters for the second half of the test, which walks the combo box one
    // step down per row and starts at "Normal".
    const struct {
        QString tipo;
        QString visiveis;
    } casos[] = {
        {QStringLiteral("Normal"), QString()},
        {QStringLiteral("Garantia"), QString()},
        {QStringLiteral("A Faturar"), QString()},
        {QStringLiteral("Seguradora Total"), seguradora},
        {QStringLiteral("Seguradora Franquia"), seguradora + QStringLiteral(" edtvalor_franquia")},
    };
    const int n = ordem(QStringLiteral("Aberta"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        // First half: the type comes from the table, so the window has to apply it on opening,
        // with no change of the combo box to trigger it.
        executa(
            QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET TIPO_ORDEM_SERVICO_MECANICA = '%1' WHERE NUMERO = %2")
                .arg(c.tipo)
                .arg(n)
                .toStdString());
        auto j = abre(n);
        Driver d(j.get());
        EXPECT_EQ(visiveis(d), c.visiveis);
        j->close();
    }
    // Chosen on the window.
    executa(
        QStringLiteral(
            "UPDATE MOV_ORDEM_SERVICO SET TIPO_ORDEM_SERVICO_MECANICA = 'Normal' WHERE NUMERO = %1")
            .arg(n)
            .toStdString());
    // Second half: one window for all the types, so controls shown for one type and not hidden
    // again for the next would be noticed. The order is put back to "Normal" first, since the walk
    // starts at the first entry.
    auto j = abre(n);
    Driver d(j.get());
    bool primeiro = true;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        d.foca(QStringLiteral("cbtipo_ordem_servico_mecanica"));
        // The list holds the types in the order of the cases.
        if (!primeiro) {
            d.tecla(Qt::Key_Down);
        }
        primeiro = false;
        EXPECT_EQ(
            d.controle<QComboBox>(QStringLiteral("cbtipo_ordem_servico_mecanica"))->currentText(),
            c.tipo);
        // Leaves the combo box before looking, so the choice is complete in the same way as when a
        // user moves on.
        d.foca(QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(visiveis(d), c.visiveis);
    }
    // Discards whatever was recorded; this test is about visibility and not about messages.
    mensagens();
}

// A save the database refuses (an employee line whose item does not exist, an item another station
// is writing) writes nothing at all: neither the order, its items and employee lines, nor audit or
// mirror rows. The window stays open, editable and holding the order, and no invoicing starts;
// once the cause is gone the same "Gravar" stores everything.
TEST_F(BaixaOficinaTest, ARefusedSaveWritesNothingKeepsTheWindowAndInvoicesNothing) {
    // Invoicing is on, so a refused save that went on regardless would open something and be
    // caught by the window list below.
    empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2'"));
    const int mecanico = criaFuncionario(QStringLiteral("MECANICO"));
    // The two causes fail at different tables: the first when the employee lines are written, the
    // second when the item is. In both the rest of the order is valid, so anything found stored
    // afterwards would be a partial save.
    const struct {
        const char* nome;
        bool linhaRecusada;  // an employee line of item 99, which the order does not have
        bool itemOcupado;    // item 1 changed here while another station writes it
    } casos[] = {
        {"linha de funcionario recusada", true, false},
        {"item gravado por outra estacao", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int n = ordem(QStringLiteral("Fechada"));
        executa(QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-19' WHERE NUMERO = %1")
                    .arg(n)
                    .toStdString());
        auto j = abre(n);
        Driver d(j.get());
        // abre returns a plain QDialog; the datasets of items and employees are reached only
        // through the concrete class.
        auto* baixa = dynamic_cast<ordem_servico::BaixaOrdemServico*>(j.get());
        ASSERT_NE(baixa, nullptr);
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("9"));
        d.foca(QStringLiteral("edtvalor_despesa"));
        db::ClientDataSet& funcionarios = *baixa->cdsit_ordem_servico_funcionario();
        // Adds one employee line straight to the window's dataset. post only places it in memory,
        // and the database sees it when the window saves.
        const auto linha = [&funcionarios, n, mecanico](int item, int seq) {
            funcionarios.append();
            funcionarios.fieldByName("EMPRESA").setValue(empresa_atual);
            funcionarios.fieldByName("NUMERO").setValue(n);
            funcionarios.fieldByName("ITEM").setValue(item);
            funcionarios.fieldByName("SEQ").setValue(seq);
            funcionarios.fieldByName("FUNCIONARIO").setValue(mecanico);
            funcionarios.fieldByName("DATA").setValue(QDateTime(kHojeBaixa, QTime(0, 0)));
            funcionarios.fieldByName("HORA_INICIAL").setAsString(QStringLiteral("08:00"));
            funcionarios.fieldByName("HORA_FINAL").setAsString(QStringLiteral("09:00"));
            funcionarios.fieldByName("TOTAL_HORAS").setAsString(QStringLiteral("01:00"));
            funcionarios.post();
        };
        // A valid line goes in for both cases. Its absence after the refusal shows that good lines
        // are undone together with the bad one.
        linha(1, 1);
        if (c.linhaRecusada) {
            // Nothing objects to this line while it is in memory, since the missing item is
            // noticed only by the database. The sequence 99 makes it easy to find for removal
            // later.
            linha(99, 99);
        }
        db::Connection outra(banco().params());
        outra.connect();
        if (c.itemOcupado) {
            db::ClientDataSet& itens = baixa->cdsit_ordem_servico();
            // Gives up any row being typed, such as the empty one kept at the end of the grid, so
            // that moving to item 1 does not try to post it.
            itens.cancel();
            ASSERT_TRUE(itens.locate("SEQ", {db::Value(1)}));
            itens.edit();
            itens.fieldByName("DESCRICAO_PRODUTO")
                .setAsString(QStringLiteral("PASTILHA DIANTEIRA"));
            itens.post();
            // The other station updates item 1 and leaves the transaction open. The uncommitted
            // row makes the window's own update of that item fail until the rollback further down.
            outra.defaultTransaction().start();
            db::Statement st(
                outra,
                QStringLiteral("UPDATE MOV_IT_ORDEM_SERVICO SET HORAS = '01:00' WHERE NUMERO = %1 "
                               "AND SEQ = 1")
                    .arg(n)
                    .toStdString(),
                &outra.defaultTransaction());
            st.execute();
        }
        // Clears the record so that exactly one message, the one of the refused save, can be
        // required next.
        mensagens();
        // comJanelas reports the windows opened while the key is handled; an empty list means that
        // neither invoicing nor any other window started.
        const QStringList janelas = comJanelas([&d] { d.tecla(Qt::Key_F10); });
        EXPECT_EQ(janelas, QStringList());
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m.front().startsWith(QStringLiteral("Atenção: "))) << m.front().toStdString();
        EXPECT_TRUE(j->isVisible());
        EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
        // The header still has the values of before the save: no freight and the original total of
        // 100, though 9 was typed.
        EXPECT_EQ(coluna(n, QStringLiteral("STATUS, VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
                  QStringLiteral("Fechada|<null>|100"));
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT COUNT(*) FROM MOV_IT_ORDEM_SERVICO_FUNCIO WHERE NUMERO = %1")
                             .arg(n)),
                  QStringList{QStringLiteral("0")});
        // In the busy item case the description was changed in the window, so the old text in both
        // rows shows that the item was not written either.
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT DESCRICAO_PRODUTO FROM MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 "
                             "ORDER BY SEQ")
                             .arg(n)),
                  (QStringList{QStringLiteral("PASTILHA DE FREIO"),
                               QStringLiteral("PASTILHA DE FREIO")}));
        EXPECT_EQ(auditoria(n), 0);
        EXPECT_EQ(espelhos(n), QStringList());
        EXPECT_EQ(notas(), 0);
        // The order is held again by this window.
        {
            // Asks for the lock from the other connection, where a refusal is the proof that the
            // window holds it. Without it another station could change the order while the user
            // corrects the cause.
            forms::TravaRegistro trava(outra);
            EXPECT_THROW(bloqueia_ordem_servico(trava, n), db::Error);
        }

        // The cause gone, the same changes are saved whole.
        if (c.linhaRecusada) {
            // Only the offending line is removed. The valid line, the freight and the item change
            // stay pending in the window, and the next save must store them without being typed
            // again.
            ASSERT_TRUE(funcionarios.locate("SEQ", {db::Value(99)}));
            funcionarios.deleteRecord();
        }
        if (c.itemOcupado) {
            // Ends the other station's update without keeping it, which frees the row for the
            // window.
            outra.defaultTransaction().rollback();
        }
        // Whatever the invoicing opens is closed unsaved.
        comJanelas([&d] { d.tecla(Qt::Key_F10); });
        mensagens();
        EXPECT_FALSE(j->isVisible());
        // The same freight of 9 now reaches the table: 100 + 9 = 109. STATUS is left out of this
        // check, unlike the one after the refusal.
        EXPECT_EQ(coluna(n, QStringLiteral("VALOR_FRETE, TOTAL_ORDEM_SERVICO")),
                  QStringLiteral("9|109"));
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT ITEM, SEQ, TOTAL_HORAS FROM MOV_IT_ORDEM_SERVICO_FUNCIO WHERE "
                             "NUMERO = %1")
                             .arg(n)),
                  QStringList{QStringLiteral("1|1|01:00")});
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT DESCRICAO_PRODUTO FROM MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 "
                             "ORDER BY SEQ")
                             .arg(n)),
                  (QStringList{c.itemOcupado ? QStringLiteral("PASTILHA DIANTEIRA")
                                             : QStringLiteral("PASTILHA DE FREIO"),
                               QStringLiteral("PASTILHA DE FREIO")}));
        EXPECT_GE(auditoria(n), 1);
        // One mirror for the order and one for each of its two items, where the refused attempt
        // had left none.
        EXPECT_EQ(espelhos(n).size(), 3);
        // The digest of a changed item is written with the order's; an untouched one is left.
        EXPECT_EQ(
            linhas(QStringLiteral(
                       "SELECT SEQ FROM MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 AND HASH_MD5 IS "
                       "NOT NULL")
                       .arg(n)),
            c.itemOcupado ? QStringList{QStringLiteral("1")} : QStringList());
    }
}

// With the employees screen in use, "Gravar" adds the items' hours as durations: 12:15 and 13:15
// make 25:30 and, asked, a labour item of 25.5 hours at the labour product's price; a blank hour
// counts as none, nothing at all adds nothing, a labour item already there is kept as it is, and
// hours that do not read name their item and stop the save.
TEST_F(BaixaOficinaTest, TheItemsHoursBecomeTheLabourItem) {
    // The labour product is a service priced at 80 with the unit HR, and its code goes into the
    // company's PRODUTO_HORAS_TRABALHADAS, which is how the window knows what to insert.
    const int mao =
        criaProduto(QStringLiteral("MAO DE OBRA"), QStringLiteral("Prestação de Serviço"));
    executa(QStringLiteral(
                "UPDATE CAD_PRODUTO SET PRECO_VENDA = 80, UNIDADE = 'HR' WHERE CADASTRO = %1")
                .arg(mao)
                .toStdString());
    // Invoicing stays off, so the labour question is the only one a closed order can raise here
    // and the message lists stay exact.
    empresa(QStringLiteral("USA_TELA_FUNCION_ORDEM_SERVICO = '2', USA_NF_ORDEM_SERVICO = '1', "
                           "PRODUTO_HORAS_TRABALHADAS = %1")
                .arg(mao));
    const QString pergunta = QStringLiteral(
        "Confirmação: Deseja Inserir Automaticamente o Produto Referente a Mão de Obra?");
    // Hours are added as minutes and not as decimals: 12:15 + 13:15 = 25:30, which is 25.5 hours
    // and 25.5 x 80 = 2040. The sum passes 24 hours on purpose, since a time of day would wrap to
    // 01:30. With a blank hour, 0 + 3 = 3 hours make 240.
    const struct {
        const char* nome;
        QString horas1, horas2;
        bool comMaoObra;  // the order already has the labour item (third)
        QStringList mensagens;
        bool gravou;
        QStringList itens;  // SEQ|PRODUTO|QUANTIDADE|VALOR_ORIGINAL|TOTAL|HORAS
    } casos[] = {
        {"25:30 em duas",
         QStringLiteral("12:15"),
         QStringLiteral("13:15"),
         false,
         {pergunta},
         true,
         {QStringLiteral("3|%1|25.5|80|2040|00:00").arg(mao)}},
        {"em branco conta zero",
         QString(),
         QStringLiteral("03:00"),
         false,
         {pergunta},
         true,
         {QStringLiteral("3|%1|3|80|240|00:00").arg(mao)}},
        {"nada", QStringLiteral("00:00"), QString(), false, {}, true, {}},
        {"mao de obra existente",
         QStringLiteral("02:00"),
         QStringLiteral("01:30"),
         true,
         {},
         true,
         {QStringLiteral("3|%1|1|80|80|<null>").arg(mao)}},
        {"ilegivel",
         QStringLiteral("01:00"),
         QStringLiteral("AB:CD"),
         false,
         {QStringLiteral("Atenção: Horas Inválidas no Item 2 - PASTILHA DE FREIO. Verifique...")},
         false,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        OrdemTeste o;
        o.status = QStringLiteral("Fechada");
        o.itens = {{0, 1, 60}, {0, 2, 20}};
        // The labour item becomes the third, with quantity 1. The case has 3:30 hours on the
        // parts, so the unchanged quantity shows that it is neither recalculated nor doubled.
        if (c.comMaoObra) {
            o.itens.push_back({mao, 1, 80});
        }
        const int n = criaOrdem(o);
        executa(QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-19' WHERE NUMERO = %1")
                    .arg(n)
                    .toStdString());
        // Writes the hours straight to the table before the window opens. An empty text becomes
        // NULL, so the blank cases have no value at all instead of a zero time.
        const auto horas = [this, n](int seq, const QString& h) {
            executa(QStringLiteral(
                        "UPDATE MOV_IT_ORDEM_SERVICO SET HORAS = %1 WHERE NUMERO = %2 AND SEQ = %3")
                        .arg(h.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(h))
                        .arg(n)
                        .arg(seq)
                        .toStdString());
        };
        horas(1, c.horas1);
        horas(2, c.horas2);
        auto j = abre(n);
        Driver d(j.get());
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("1"));
        // Accepts the labour question where one is asked; the cases that expect no question leave
        // the answer unused.
        messages().answers = {true};
        // F10 gives "Gravar" the focus: a save of the user's.
        d.tecla(Qt::Key_F10);
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(j->isVisible(), !c.gravou);
        // SEQ > 2 skips the two parts every case has, so the list holds just the labour item,
        // whether inserted by the save or there before.
        EXPECT_EQ(linhas(QStringLiteral(
                             "SELECT SEQ, PRODUTO, QUANTIDADE, VALOR_ORIGINAL, TOTAL, HORAS FROM "
                             "MOV_IT_ORDEM_SERVICO WHERE NUMERO = %1 AND SEQ > 2 ORDER BY SEQ")
                             .arg(n)),
                  c.itens);
        // For the unreadable hours the freight must still be missing: the check stops the save
        // before the header is written, not only before the labour item.
        EXPECT_EQ(coluna(n, QStringLiteral("COALESCE(VALOR_FRETE, 0)")),
                  c.gravou ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(auditoria(n), c.gravou ? 1 : 0);
        // Matters for the refused case, whose window is still open and holding the order. Whatever
        // the closing asks is discarded on the next line.
        j->close();
        mensagens();
    }
}

// The insurer typed: a customer is taken (after his financial situation when the company looks at
// it, which may refuse him), any other person is named and cleared, an unknown code cleared
// silently; F4 takes one from the person lookup and F3 opens the person registration, the
// window's rights in force again afterwards.
TEST_F(BaixaOficinaTest, TheInsurerIsACustomerTypedOrLookedUp) {
    const int boa = criaCliente(QStringLiteral("SEGURADORA BOA"));
    // A registered person who is not a customer, so this refusal can be told from that of a code
    // that does not exist: the first has a name to put in the message.
    const int pessoa = criaPessoa(QStringLiteral("NAO CLIENTE"));
    const struct {
        const char* nome;
        int codigo;
        bool consulta;     // CONSULTA_HISTORICO_CLIENTE "2"
        QString situacao;  // the financial situation's answer
        QStringList mensagens;
        int situacoes;  // times the financial situation opened
        QString seguradora, nomeSeguradora;
    } casos[] = {
        {"cliente",
         boa,
         false,
         QString(),
         {},
         0,
         QString::number(boa),
         QStringLiteral("SEGURADORA BOA")},
        {"nao cliente",
         pessoa,
         false,
         QString(),
         {QStringLiteral("Atenção: NAO CLIENTE não está configurado como Cliente. Verifique...")},
         0,
         QString(),
         QString()},
        {"inexistente", 987654, false, QString(), {}, 0, QString(), QString()},
        {"situacao liberada",
         boa,
         true,
         QStringLiteral("ok"),
         {},
         1,
         QString::number(boa),
         QStringLiteral("SEGURADORA BOA")},
        {"situacao recusada", boa, true, QStringLiteral(""), {}, 1, QString(), QString()},
    };
    // One order is enough for the whole table because no case saves it; each round closes the
    // window and throws the typed insurer away.
    const int n = ordem(QStringLiteral("Aberta"));
    // The insurer fields are hidden for other types of order, and a hidden field could not be
    // typed in.
    executa(QStringLiteral(
                "UPDATE MOV_ORDEM_SERVICO SET TIPO_ORDEM_SERVICO_MECANICA = 'Seguradora Total' "
                "WHERE NUMERO = %1")
                .arg(n)
                .toStdString());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(c.consulta ? QStringLiteral("CONSULTA_HISTORICO_CLIENTE = '2'")
                           : QStringLiteral("CONSULTA_HISTORICO_CLIENTE = '1'"));
        // Replaces the real screen by one that counts its openings and gives the answer of the
        // case, so the decision is tested without financial data.
        TelaSubstituta situacao(QStringLiteral("frmcons_situacao_financeira_cliente"), 0,
                                c.situacao);
        auto j = abre(n);
        Driver d(j.get());
        d.digita(QStringLiteral("edtseguradora"), QString::number(c.codigo));
        // The code is looked up on leaving the field, so messages, name and openings are read only
        // after this.
        d.foca(QStringLiteral("edtvalor_frete"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(situacao.aberturas, c.situacoes);
        EXPECT_EQ(d.texto(QStringLiteral("edtseguradora")), c.seguradora);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_seguradora")), c.nomeSeguradora);
        // A child screen may change this global right, so it must be the closing window's again
        // whether or not one was opened.
        EXPECT_TRUE(permite_gravar_tela);
        // Agrees to leave without saving, in case the typed insurer counts as a change.
        messages().answers = {true};
        j->close();
        mensagens();
    }

    // Turns the consultation off again, since the last case left it on and the lookup below is
    // meant to end without the financial situation.
    empresa(QStringLiteral("CONSULTA_HISTORICO_CLIENTE = '1'"));
    // The second argument is the code the lookup hands back, so F4 acts as if the user had picked
    // this customer.
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), boa);
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    auto j = abre(n);
    Driver d(j.get());
    d.foca(QStringLiteral("edtseguradora"));
    d.tecla(Qt::Key_F4);
    EXPECT_EQ(consulta.aberturas, 1);
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_seguradora")), QStringLiteral("SEGURADORA BOA"));
    // Goes back to the insurer before F3, which like F4 is pressed here with that field focused.
    d.foca(QStringLiteral("edtseguradora"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_TRUE(permite_gravar_tela);
    EXPECT_EQ(titulo_tela_atual, QStringLiteral("Baixa da Ordem de Serviço"));
    // Keeps the order open, so the save ends at the window closing and the insurer taken through
    // F4 can be read from the table.
    messages().answers = {false};
    d.tecla(Qt::Key_F10);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(coluna(n, QStringLiteral("SEGURADORA")), QString::number(boa));
    mensagens();
}

// Leaving with changes asks first, employee lines included, and "Não" keeps the window; the
// order is let go once it closes. "Limpar" drops the header's and items' changes but not the
// employee lines'.
TEST_F(BaixaOficinaTest, LeavingWithChangesAsksAndClosingLetsTheOrderGo) {
    const QString pergunta = QStringLiteral(
        "Confirmação: O Sistema Detectou que os Dados da Ordem de Serviço foram "
        "Alterados.\r\rDesejas Realmente "
        "Sair da Tela e Desfazer as Alterações ?");
    const int mecanico = criaFuncionario(QStringLiteral("MECANICO"));
    const int n = ordem(QStringLiteral("Aberta"));
    auto j = abre(n);
    Driver d(j.get());
    auto* baixa = dynamic_cast<ordem_servico::BaixaOrdemServico*>(j.get());
    ASSERT_NE(baixa, nullptr);
    // Two changes of different kinds are made, one in the header and one in the employee lines, so
    // that "Limpar" can be seen to drop the first and keep the second.
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("8"));
    d.foca(QStringLiteral("edtvalor_despesa"));
    db::ClientDataSet& funcionarios = *baixa->cdsit_ordem_servico_funcionario();
    // The line is added to the dataset and not typed, and carries only its keys and the employee.
    // It is not saved in this test.
    funcionarios.append();
    funcionarios.fieldByName("EMPRESA").setValue(empresa_atual);
    funcionarios.fieldByName("NUMERO").setValue(n);
    funcionarios.fieldByName("ITEM").setValue(1);
    funcionarios.fieldByName("SEQ").setValue(1);
    funcionarios.fieldByName("FUNCIONARIO").setValue(mecanico);
    funcionarios.post();
    messages().answers = {false};
    // Escape and, further on, the "Sair" button are both tried, and both must ask the same
    // question.
    d.tecla(Qt::Key_Escape);
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_TRUE(j->isVisible());
    d.clica(QStringLiteral("btnlimpar"));
    // The order stored no freight.
    EXPECT_EQ(d.texto(QStringLiteral("edtvalor_frete")), QString());
    EXPECT_EQ(funcionarios.recordCount(), 1);
    // Only the employee lines changed: still asked.
    messages().answers = {false};
    d.clica(QStringLiteral("btnsair"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_TRUE(j->isVisible());
    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    // Two attempts to leave were declined by now, and the order must still be held: a declined
    // exit may not release the lock.
    EXPECT_THROW(bloqueia_ordem_servico(trava, n), db::Error);
    messages().answers = {true};
    d.clica(QStringLiteral("btnsair"));
    EXPECT_EQ(mensagens(), QStringList{pergunta});
    EXPECT_FALSE(j->isVisible());
    // The lock can now be taken from the other connection, and it is released right away so the
    // order is not left held by the test.
    EXPECT_NO_THROW(bloqueia_ordem_servico(trava, n));
    trava.libera();
    EXPECT_EQ(coluna(n, QStringLiteral("VALOR_FRETE")), QStringLiteral("<null>"));
    // Counts the whole table, so a line written under another order number would be noticed too.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_ORDEM_SERVICO_FUNCIO")),
              QStringList{QStringLiteral("0")});
}

// Keys of the window: F2 opens the product lookup and Ctrl+H the order's audit history, the
// window's title and rights in force again afterwards; in the remarks letters go upper case and a
// second Enter in a row moves to "Gravar" ("Sair" when the order is only shown).
TEST_F(BaixaOficinaTest, TheWindowsKeysOpenTheLookupsAndLeaveTheRemarks) {
    // One of the three rights is withheld here, so the rights to be restored after a child screen
    // differ from the full set given in SetUp.
    direitos(ordem_servico::kTelaOrdemServico, true, true, false);
    const int n = ordem(QStringLiteral("Aberta"));
    {
        // The block ends this window before the invoiced order is opened further down, so only one
        // closing window exists at a time.
        auto j = abre(n);
        confereTelaAposFilho(*j, ordem_servico::kTelaOrdemServico, Qt::Key_F2,
                             QStringLiteral("frmcons_produto_individual"));
        TelaSubstituta historico(QStringLiteral("frmcons_historico_sistema"));
        Driver d(j.get());
        // Emptied first, so the text found after Ctrl+H can only have been put there by that key.
        filtro_relatorio.clear();
        d.tecla(Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(historico.aberturas, 1);
        // The history is narrowed by the same [NUMERO] = [n] text that auditoria searches for,
        // which ties it to this order.
        EXPECT_TRUE(filtro_relatorio.contains(QStringLiteral("[NUMERO] = [%1]").arg(n)))
            << filtro_relatorio.toStdString();
        EXPECT_EQ(titulo_tela_atual, QStringLiteral("Baixa da Ordem de Serviço"));
        d.digita(QStringLiteral("meobservacao"), QStringLiteral("trocar pastilha"));
        // The first Enter belongs to the text and only the second in a row leaves the field, so
        // two are needed. The text is trimmed before comparing because the first may leave a line
        // break at its end.
        d.tecla(Qt::Key_Return);
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.focado(), QStringLiteral("btngravar"));
        EXPECT_EQ(d.texto(QStringLiteral("meobservacao")).trimmed(),
                  QStringLiteral("TROCAR PASTILHA"));
        messages().answers = {false};
        d.tecla(Qt::Key_F10);
        // OBSERVACAO is cast to a plain VARCHAR so that it comes back as text that can be
        // compared.
        EXPECT_EQ(coluna(n, QStringLiteral("CAST(OBSERVACAO AS VARCHAR(100))")).trimmed(),
                  QStringLiteral("TROCAR PASTILHA"));
        mensagens();
    }
    const int faturada = ordem(QStringLiteral("Faturada"));
    auto j = abre(faturada);
    Driver d(j.get());
    // Discards the message of the invoiced status, already covered by another test.
    mensagens();
    d.foca(QStringLiteral("meobservacao"));
    d.tecla(Qt::Key_Return);
    d.tecla(Qt::Key_Return);
    // "Gravar" is disabled for an order that is only shown and cannot take the focus, so the
    // second Enter goes to "Sair".
    EXPECT_EQ(d.focado(), QStringLiteral("btnsair"));
}

// "Imprimir" prints through the order's DAV print, which refuses a cancelled order; the window
// lets the order go while the print records itself and holds it again afterwards.
TEST_F(BaixaOficinaTest, ImprimirLeavesTheOrderHeldByTheWindow) {
    const int cancelada = ordem(QStringLiteral("Cancelada"));
    {
        auto j = abre(cancelada);
        Driver d(j.get());
        mensagens();
        d.clica(QStringLiteral("btnimprimir"));
        // The refusal comes before the print question: no answer is scripted and the warning is
        // the only message.
        EXPECT_EQ(mensagens(),
                  QStringList{QStringLiteral("Atenção: A Ordem de Serviço do Cliente se encontra "
                                             "Cancelada. Impossível Imprimir a Ordem de Serviço")});
    }
    const int n = ordem(QStringLiteral("Aberta"));
    auto j = abre(n);
    Driver d(j.get());
    // An unsaved change is pending when the print is asked for, so the window must come back from
    // it still able to save.
    d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("4"));
    d.foca(QStringLiteral("edtvalor_despesa"));
    messages().answers = {false};
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Desejas Imprimir a Ordem de Serviço ?")});
    EXPECT_TRUE(d.habilitado(QStringLiteral("btngravar")));
    db::Connection outra(banco().params());
    outra.connect();
    forms::TravaRegistro trava(outra);
    // Tried from another connection: the lock must be in force again even though the print was
    // declined. Asking on the window's own connection would not show what another station meets.
    EXPECT_THROW(bloqueia_ordem_servico(trava, n), db::Error);
    mensagens();
}

// A "Fechada" order saved by the user's "Gravar" goes on to "Nota" where the company invoices
// service orders; saved otherwise, or left "Aberta", the window only closes.
TEST_F(BaixaOficinaTest, AClosedOrderSavedFromGravarGoesOnToItsInvoice) {
    // Each row after the first changes one condition of the first, so the missing "Nota" can be
    // traced to the company setting, to the save without focus or to the open status.
    const struct {
        const char* nome;
        QString status;
        bool pelaTecla;  // F10 gives "Gravar" the focus; a click by code does not
        QString nota;    // USA_NF_ORDEM_SERVICO
        bool fatura;     // "Nota" runs (its first question, answered "Não")
    } casos[] = {
        {"fechada pelo gravar", QStringLiteral("Fechada"), true, QStringLiteral("2"), true},
        {"sem nota na empresa", QStringLiteral("Fechada"), true, QStringLiteral("1"), false},
        {"gravada sem o foco", QStringLiteral("Fechada"), false, QStringLiteral("2"), false},
        {"aberta mantida", QStringLiteral("Aberta"), true, QStringLiteral("2"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '%1'").arg(c.nota));
        const int n = ordem(c.status);
        // The date is planted for every case, so the closed orders pass the date check and reach
        // the point where invoicing is decided.
        executa(QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-19' WHERE NUMERO = %1")
                    .arg(n)
                    .toStdString());
        auto j = abre(n);
        Driver d(j.get());
        EXPECT_EQ(d.habilitado(QStringLiteral("btnnota_fiscal")), c.nota == QLatin1String("2"));
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("2"));
        // More answers than any case is expected to use. The open order spends one on the closing
        // question and the invoiced one spends one on "Nota", and each of them is a "Não".
        messages().answers = {false, false, false};
        if (c.pelaTecla) {
            d.tecla(Qt::Key_F10);
        } else {
            // Puts the focus on the expenses first, so "Gravar" is clicked without having it, the
            // condition that tells this save from the user's own.
            d.foca(QStringLiteral("edtvalor_despesa"));
            d.clica(QStringLiteral("btngravar"));
        }
        EXPECT_FALSE(j->isVisible());
        // Looks for the question among the messages instead of comparing the list, because the
        // open order also records its closing question.
        EXPECT_EQ(
            mensagens().contains(QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?")),
            c.fatura);
        // Even where "Nota" starts no invoice is stored, since its first question is answered
        // "Não".
        EXPECT_EQ(notas(), 0);
        EXPECT_EQ(coluna(n, QStringLiteral("STATUS, VALOR_FRETE")),
                  c.status + QStringLiteral("|2"));
    }
}

// With both documents offered, the company's FATURAMENTO_OS_IMPRIME_CUPOM puts "Cupom" before
// "Nota" ("2") or after it (anything else); each starts with its own question.
TEST_F(BaixaOficinaTest, TheCompanyChoosesWhetherTheCouponOrTheInvoiceComesFirst) {
    const QString nota = QStringLiteral("Confirmação: Desejas Emitir uma Nota Fiscal ?");
    const QString cupom = QStringLiteral("Confirmação: Desejas Emitir o Cupom Fiscal ?");
    // Kept to be restored at the end, as the fixture does not reset this global. The loop uses
    // only non-fatal checks, because a fatal one would return before the restoration.
    const QString anterior = usa_impressora_fiscal;
    usa_impressora_fiscal = QStringLiteral("Sim");
    for (const auto& [opcao, ordemEsperada] :
         {std::pair{QStringLiteral("1"), QStringList{nota, cupom}},
          std::pair{QStringLiteral("2"), QStringList{cupom, nota}}}) {
        SCOPED_TRACE(opcao.toStdString());
        empresa(QStringLiteral("USA_NF_ORDEM_SERVICO = '2', FATURAMENTO_OS_IMPRIME_CUPOM = '%1'")
                    .arg(opcao));
        const int n = ordem(QStringLiteral("Fechada"));
        executa(QStringLiteral(
                    "UPDATE MOV_ORDEM_SERVICO SET DATA_FECHAMENTO = '2026-05-19' WHERE NUMERO = %1")
                    .arg(n)
                    .toStdString());
        auto j = abre(n);
        Driver d(j.get());
        EXPECT_TRUE(d.habilitado(QStringLiteral("btncupom_fiscal")));
        d.digita(QStringLiteral("edtvalor_frete"), QStringLiteral("2"));
        // One "Não" for each document. Declining the first must not prevent the second from being
        // offered, or the list below would have one question.
        messages().answers = {false, false};
        d.tecla(Qt::Key_F10);
        EXPECT_FALSE(j->isVisible());
        QStringList perguntas;
        // Keeps only the two opening questions, in the order they came, so other messages of the
        // invoicing do not affect the comparison.
        for (const QString& m : mensagens()) {
            if (m == nota || m == cupom) {
                perguntas << m;
            }
        }
        EXPECT_EQ(perguntas, ordemEsperada);
    }
    usa_impressora_fiscal = anterior;
}

// What the company and the station offer: the promotion box, "Nota" and "Cupom".
TEST_F(BaixaOficinaTest, ThePromotionBoxNotaAndCupomFollowTheSettings) {
    // Saved here and restored after the loop, for the same reason as in the test of the document
    // order.
    const QString anterior = usa_impressora_fiscal;
    // The rows mix the three settings so that each control is seen following its own: in the third
    // the invoice is off while the box and the coupon are on, and in the last only the invoice is
    // on. An empty printer setting counts like "Não".
    const struct {
        QString promocao, nota, impressora;
        bool caixa, btnNota, btnCupom;
    } casos[] = {
        {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Sim"), true, true, true},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Não"), false, false, false},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Sim"), true, false, true},
        {QStringLiteral("1"), QStringLiteral("2"), QString(), false, true, false},
    };
    // Nothing is changed in these windows, so one order serves all the cases and each close passes
    // without a question.
    const int n = ordem(QStringLiteral("Aberta"));
    for (const auto& c : casos) {
        SCOPED_TRACE((c.promocao + c.nota + c.impressora).toStdString());
        empresa(QStringLiteral("PERMITE_VENDER_PRECO_PROMOCAO = '%1', USA_NF_ORDEM_SERVICO = '%2'")
                    .arg(c.promocao, c.nota));
        usa_impressora_fiscal = c.impressora;
        auto j = abre(n);
        Driver d(j.get());
        // Tests isHidden and not isVisible, since the box may stand on a page that is not in front
        // and would then be invisible whatever the setting.
        EXPECT_EQ(!d.controle<QWidget>(QStringLiteral("ckutilizar_preco_promocao"))->isHidden(),
                  c.caixa);
        EXPECT_EQ(d.habilitado(QStringLiteral("btnnota_fiscal")), c.btnNota);
        EXPECT_EQ(d.habilitado(QStringLiteral("btncupom_fiscal")), c.btnCupom);
        j->close();
    }
    usa_impressora_fiscal = anterior;
    // Read once for all the rounds: none of the settings may raise a message on opening or closing
    // an unchanged order.
    EXPECT_EQ(mensagens(), QStringList());
}

}  // namespace baixa_oficina
}  // namespace zx::test
