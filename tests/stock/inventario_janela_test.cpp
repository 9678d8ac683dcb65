// The inventory window: the items generated for a closing date from today's balance and the
// documents dated after it, the listing by sign, the unit cost, the legal NCM filters,
// regenerating, PAF-ECF, saving, and the print and file screens opened by number.
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/janela_movimento.h"
#include "platform/db/clientdataset.h"
#include "stock/telas_estoque.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>
#include <vector>

namespace zx::test {
namespace {

// Drives the inventory window through its buttons and fields against a test database, then checks
// the listed items, the messages and the stored rows. The fixture inserts products with no stock,
// adds dated documents whose database triggers move it, and finally brings each balance to its
// target, so document order matters. Tests open the window, fill the head, queue the answers to
// coming questions and press the generate button, reading the items back by product. The closing
// date below divides the documents: those up to it belong to the inventory, those after it must be
// undone from today's stock. Global variables such as the document number pass a selection between
// windows.
const QDate kFinal(2024, 3, 31);

// One product and what its documents after the final date should make of it.
struct CasoGeracao {
    // Becomes the product's description and the trace label in failures. The name plays no part in
    // finding the product: its code is the position in the table, starting at 1.
    const char* nome;
    // Today's balance, the one left after all of the case's documents. The product row itself
    // starts at 0 and fixaSaldos() brings it here.
    double estoque;
    // The three sources of the unit cost, in falling priority. With 2.5, 4 and 10 the average 2.5
    // is taken; with 0, 4 and 10 the cost price 4; with only the sale price 10 the expected cost
    // is 6, that is 60% of it; with all three at 0 it is 0.
    double custo_medio, preco_custo, preco_venda;
    // Today's balance with the later documents undone: a sale of 2 after the date turns 5 into 7,
    // a purchase of 3 turns 5 into 2. A document dated on the final date itself is not undone.
    double quantidade;  // expected at the end of the final date
    double custo;       // expected unit cost
};

// Documents are added per product code below (see documentos()).
const CasoGeracao kCasos[] = {
    {"VENDA AUTORIZADA", 5, 1, 0, 0, 7, 1},          // sale of 2 after the date, "NFE Autorizada"
    {"VENDA PENDENTE", 5, 1, 0, 0, 5, 1},            // the same sale in another status
    {"VENDA NO DIA", 5, 1, 0, 0, 5, 1},              // sale dated on the final date
    {"CUPOM FATURADO", 5, 1, 0, 0, 6, 1},            // coupon "RV" "Faturado" of 1
    {"COMPRA LANCADA", 5, 1, 0, 0, 2, 1},            // purchase of 3 received after
    {"MOVIMENTO SAIDA", 5, 1, 0, 0, 6, 1},           // stock exit of 1
    {"MOVIMENTO ENTRADA", 5, 1, 0, 0, 3, 1},         // stock entry of 2
    {"DEVOLUCAO", 5, 1, 0, 0, 4, 1},                 // sale invoice of 1 under an entry nature
    {"CUSTO MEDIO", 2, 2.5, 4, 10, 2, 2.5},
    {"PRECO CUSTO", 2, 0, 4, 10, 2, 4},
    {"PRECO VENDA", 2, 0, 0, 10, 2, 6},
    {"SEM CUSTO", 2, 0, 0, 0, 2, 0},
    {"ZERADO", 0, 1, 0, 0, 0, 1},
    {"NEGATIVO", -1, 1, 0, 0, -1, 1},
};

class InventarioTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // A failure or skip inside the base SetUp returns here normally, so it has to be tested
        // before going on; otherwise the inserts below would run on a fixture that was not set up.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        registra_telas_estoque();
        // The window opens on the inventory this global names, so a number left from another test
        // would change what abre() shows. Tests that want a stored inventory set it between SetUp
        // and abre().
        numero_documento = 0;
        pausa_final_barra_progresso = 0;
        // Employee 50 is the one cabecalho() writes in every head. Person 51 belongs to the same
        // company but has the other TIPO_FUNCIONARIO, which the employee field must refuse.
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (50, 'JOSE ESTOQUISTA', 1, '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (51, 'CLIENTE QUALQUER', 1, '1')");
    }
    void TearDown() override {
        numero_documento = 0;
        JanelaTest::TearDown();
    }

    // The row is inserted with ESTOQUE 0 whatever `estoque` says; the wanted balance is only noted
    // in saldos_ until fixaSaldos() produces it by a movement. The text goes into the SQL
    // unescaped, so a name must hold no apostrophe. CONTROLA_ESTOQUE '2' makes the product
    // eligible for the inventory: the regenerating test sets it to '1' to keep one out.
    void produto(int codigo, const QString& nome, double estoque, double medio = 1, double custo = 0, double venda = 0,
                 const char* ncm = "", const char* unidade = "UN") {
        executa(QStringLiteral("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, ESTOQUE, CONTROLA_ESTOQUE, "
                               "INATIVO, CUSTO_MEDIO, PRECO_CUSTO, PRECO_VENDA, CLASSIFICACAO_FISCAL) VALUES "
                               "(1, %1, '%2', '%3', 0, '2', '1', %4, %5, %6, '%7')")
                    .arg(codigo)
                    .arg(nome, QLatin1String(unidade))
                    .arg(medio)
                    .arg(custo)
                    .arg(venda)
                    .arg(QLatin1String(ncm))
                    .toStdString());
        // Noted, not written: the documents inserted after this still move the stock, and only the
        // difference left at the end is made up.
        saldos_[codigo] = estoque;
    }
    // A product that does not exist gives an empty list, whose missing first value converts to 0,
    // so a wrong code reads as no stock and not as an error.
    double estoque(int produto) {
        return linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1").arg(produto))
            .value(0)
            .toDouble();
    }
    // Today's balances reached, once the documents are in, by a stock movement of the day before
    // the period: the triggers move the stock, and every rebuilt quantity keeps that movement.
    void fixaSaldos() {
        // These two reasons may already be there from cadastrosDocumentos(), which inserts them
        // plainly, or be missing in the tests that skip it. Matching on the key covers both, but
        // it also means cadastrosDocumentos() has to run before this method.
        executa("UPDATE OR INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
                "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) VALUES (1, 1, 'SAIDA', 'Saída', '1') MATCHING (EMPRESA, CADASTRO)");
        executa("UPDATE OR INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
                "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) VALUES (1, 2, 'ENTRADA', 'Entrada', '1') MATCHING (EMPRESA, CADASTRO)");
        // Starts well above the numbers the tests give their own movements, which share the same
        // table and company.
        int numero = 900;
        for (auto [codigo, saldo] : saldos_) {
            // Measured after the documents have moved the stock. For the first case the sale of 2
            // has left -2, the target is 5, so 7 are missing; undoing the sale later gives 5 + 2 =
            // 7, the quantity expected.
            const double falta = saldo - estoque(codigo);
            if (falta != 0) {
                // The quantity is stored positive and the reason carries the direction: 2 brings
                // stock in, 1 takes it out. The target of -1 for the negative product thus becomes
                // an exit of 1. The date lies before the period's first day, so this movement does
                // not count as activity within it, which the PAF-ECF test relies on.
                movimento(numero++, QDate(2023, 12, 31), codigo, falta > 0 ? falta : -falta, falta > 0 ? 2 : 1);
            }
            // Confirms that the triggers really applied the movement; without this a wrong
            // starting balance would show up later as a wrong inventory quantity.
            EXPECT_DOUBLE_EQ(estoque(codigo), saldo) << codigo;
        }
    }
    // The date as a quoted ISO literal ready to be joined into the SQL, so callers add no quotes
    // of their own.
    static std::string data(const QDate& d) { return "'" + d.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "'"; }

    // Saved "Pendente" with its line, then taken to `status`, as the invoice window does: the
    // triggers move the stock on the way.
    void notaVenda(int numero, const char* status, const QDate& emissao, int produto, double quantidade,
                   const char* natureza) {
        // The head goes in as "Pendente" whatever status is asked for, because the stock must move
        // on the change of status with the line already present. Inserting the final status at
        // once would take a different path through the triggers.
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, STATUS, EMISSAO) VALUES (1, 1, " +
                std::to_string(numero) + ", 'Pendente', " + data(emissao) + ")");
        // The nature of operation sits on the line and decides the direction: the same sale
        // invoice takes stock out under 5.102.01 and brings it in under 1.202.01.
        executa("INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                "NATUREZA_OPERACAO) VALUES (1, 1, " +
                std::to_string(numero) + ", 1, " + std::to_string(produto) + ", " + std::to_string(quantidade) + ", '" +
                natureza + "')");
        executa(std::string("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = '") + status +
                "' WHERE EMPRESA = 1 AND SERIE = '1' AND NUMERO = " + std::to_string(numero));
    }
    // A purchase received on `recebimento`, its head and line of their own statuses.
    void compra(int numero, const QDate& recebimento, int produto, double quantidade, const char* natureza,
                const char* status_linha = "Lançada") {
        // The issue date is set three days before the receipt so that the two cannot be confused.
        // A purchase received on 1 April is issued on 29 March, inside the period: were the issue
        // date used, it would not be undone and the COMPRA LANCADA case would give 5, not 2.
        executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, STATUS, EMISSAO, RECEBIMENTO, NATUREZA_OPERACAO) "
                "VALUES (1, " + std::to_string(numero) + ", 'Lançada', " + data(recebimento.addDays(-3)) + ", " +
                data(recebimento) + ", '" + natureza + "')");
        // The unit value is 1, so the line total is simply the quantity. The line's status may
        // differ from the head's, which lets a test have a posted purchase with a pending line.
        executa("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, QUANTIDADE, VALOR, "
                "TOTAL, NATUREZA_OPERACAO) VALUES (1, " + std::to_string(numero) + ", 1, '" + status_linha + "', " +
                std::to_string(produto) + ", " + std::to_string(quantidade) + ", 1, " + std::to_string(quantidade) +
                ", '" + natureza + "')");
    }
    // A "Faturado" coupon of kind `tipo` ("RV" a sale record), `documento` "NF" for an invoice's.
    void cupom(int numero, const QDate& emissao, int produto, double quantidade, const char* tipo = "RV",
               const char* documento = nullptr) {
        // A null `documento` is written as an unquoted SQL NULL, not as an empty text, so a coupon
        // of its own differs from one that belongs to an invoice ("NF").
        executa("INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, HORA, STATUS, TIPO_DOCUMENTO, "
                "DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO) "
                "VALUES (1, '001', 2024, " + std::to_string(numero) + ", " + data(emissao) + ", '10:00:00', 'Faturado', '" +
                tipo + "', " + (documento ? "'" + std::string(documento) + "'" : std::string("NULL")) +
                ", 'X', 'X', 'X')");
        executa("INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO, QUANTIDADE, VALOR, TOTAL, "
                "STATUS) VALUES (1, '001', 2024, " + std::to_string(numero) + ", 1, " + std::to_string(produto) + ", " +
                std::to_string(quantidade) + ", 1, " + std::to_string(quantidade) + ", 'Faturado')");
    }
    // `motivo` alone gives the direction, as a key of CAD_MOVIMENTACAO_ESTOQUE: 1 out, 2 in, and
    // 3, added by one test, without a type. The quantity is passed positive.
    void movimento(int numero, const QDate& dia, int produto, double quantidade, int motivo) {
        executa("INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA) VALUES (1, " + std::to_string(numero) + ", " +
                data(dia) + ")");
        executa("INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE, "
                "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, " +
                std::to_string(numero) + ", 1, " + std::to_string(produto) + ", " + std::to_string(quantidade) + ", " +
                std::to_string(motivo) + ")");
    }
    void cadastrosDocumentos() {
        // TIPO_CONTROLE_ESTOQUE tells which way a nature moves the stock. The natures must exist
        // before the documents that name them, so tests call this method first.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE) "
                "VALUES (1, '5.102.01', 'VENDA', 'Saída')");
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE) "
                "VALUES (1, '1.202.01', 'DEVOLUCAO', 'Entrada')");
        // Purchases: one that moves stock, one that does not; a sale nature that controls none.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
                "MOVIMENTA_ESTOQUE) VALUES (1, '1.102.01', 'COMPRA', 'Entrada', '2')");
        // Differs from the purchase nature above only by MOVIMENTA_ESTOQUE, '1' against '2', so a
        // difference in the result can come from that column alone.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTROLE_ESTOQUE, "
                "MOVIMENTA_ESTOQUE) VALUES (1, '1.949.01', 'COMPRA SEM ESTOQUE', 'Entrada', '1')");
        // Leaves the control type unset: a sale under this nature must change neither the stock
        // nor the rebuilt quantity.
        executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '5.949.01', 'OUTRA')");
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) "
                "VALUES (1, 1, 'SAIDA', 'Saída', '1')");
        executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, TIPO_MOVIMENTACAO_ESTOQUE, INATIVO) "
                "VALUES (1, 2, 'ENTRADA', 'Entrada', '1')");
    }

    // The cases' products, codes 1 up, with their documents after (or on) the final date.
    void casos() {
        cadastrosDocumentos();
        int codigo = 1;
        for (const CasoGeracao& c : kCasos) {
            // The code is the position in kCasos, and the documents below name products 1 to 8 by
            // number. A case inserted in the middle shifts those codes and the fixed ones in the
            // tests (11, 13 and 14), so new cases belong at the end.
            produto(codigo++, QString::fromLatin1(c.nome), c.estoque, c.custo_medio, c.preco_custo, c.preco_venda);
        }
        const QDate depois = kFinal.addDays(1);
        // Documents for the first eight products, one each; the later cases have none, so their
        // expected quantity equals today's balance.
        notaVenda(1, "NFE Autorizada", depois, 1, 2, "5.102.01");
        notaVenda(2, "NFE Pendente", depois, 2, 2, "5.102.01");
        notaVenda(3, "NFE Autorizada", kFinal, 3, 2, "5.102.01");
        cupom(1, depois, 4, 1);
        compra(1, depois, 5, 3, "1.102.01");
        movimento(1, depois, 6, 1, 1);
        movimento(2, depois, 7, 2, 2);
        notaVenda(4, "Faturada", depois, 8, 1, "1.202.01");
        // Has to stay last: any document added after it would move the stock away from the
        // targets.
        fixaSaldos();
    }

    std::unique_ptr<forms::JanelaMovimento> abre() {
        // The window reads numero_documento as it opens, so a test that wants a stored inventory
        // shown must set it before calling abre().
        std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_inventario"));
        auto* j = dynamic_cast<forms::JanelaMovimento*>(tela.get());
        EXPECT_TRUE(j);
        // Ownership passes to the pointer of the derived type returned below; without the release
        // both smart pointers would delete the same window.
        tela.release();
        j->show();
        // Keyboard focus goes to a widget of the active window, and the driver's keys and focus
        // checks depend on it.
        QApplication::setActiveWindow(j);
        return std::unique_ptr<forms::JanelaMovimento>(j);
    }
    static void cabecalho(forms::JanelaMovimento& j, const QString& tipo = QStringLiteral("Anual"), int livro = 1) {
        db::ClientDataSet& c = j.cabecalho();
        // Only a dataset that is being browsed needs edit(). After clearing, or while changing an
        // inventory, it is already open for writing and the fields are set directly.
        if (c.state() == db::ClientDataSet::State::Browse) {
            c.edit();
        }
        // The values go straight to the dataset, not through the controls, so the checks made when
        // a field is left do not run here. Clearing the window loses them, so tests call this
        // again after each "btnlimpar".
        c.fieldByName("TIPO").setValue(tipo);
        c.fieldByName("DATA_INICIAL").setValue(QDate(2024, 1, 1));
        c.fieldByName("DATA_FINAL").setValue(kFinal);
        c.fieldByName("FUNCIONARIO").setValue(50);
        c.fieldByName("NUMERO_LIVRO").setValue(livro);
    }
    // "Gerar" answered "Sim"; the items by product: quantity and unit cost.
    static std::map<int, std::pair<double, double>> gera(forms::JanelaMovimento& j, Driver& d) {
        // The answer is queued before the click because the question is asked, and answered, while
        // the click is still being handled. Where another message comes first, the caller must
        // queue its answer before calling gera().
        messages().answers.push_back(true);
        d.clica(QStringLiteral("btngerar"));
        // The progress window has closed: this one is active again.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&j);
        std::map<int, std::pair<double, double>> itens;
        db::ClientDataSet& l = j.registro().detalhe(0);
        for (l.first(); !l.eof(); l.next()) {
            // Keyed by product, so two lines for one product would collapse into the last one;
            // comparing the map's size with the stored row count brings such a duplicate to light.
            // The walk leaves the items' dataset at its end.
            itens[l.fieldByName("PRODUTO").asInteger()] = {l.fieldByName("QUANTIDADE").asFloat(),
                                                           l.fieldByName("CUSTO_MEDIO").asFloat()};
        }
        return itens;
    }

    // Target balance by product code, filled by produto() and consumed by fixaSaldos(). The
    // ordered map makes the numbering of the balancing movements follow the codes.
    std::map<int, double> saldos_;
};

TEST_F(InventarioTest, QuantitiesAreRebuiltForTheFinalDateAndListedBySign) {
    casos();
    auto j = abre();
    Driver d(j.get());
    cabecalho(*j);
    // After "Limpar" only the positive ones.
    EXPECT_EQ(d.texto(QStringLiteral("cbestoque_positivo")), QStringLiteral("2"));
    auto itens = gera(*j, d);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Confirmação: Desejas Realmente Gerar o Inventário do\nPeríodo de 01/01/2024 à 31/03/2024 ?")});
    int codigo = 1;
    for (const CasoGeracao& c : kCasos) {
        SCOPED_TRACE(c.nome);
        // The code advances here, before the `continue` below, so it stays in step with the table
        // even for cases that are not listed.
        const auto it = itens.find(codigo++);
        // With only the positive box ticked, products 13 (zero) and 14 (negative) must be absent,
        // not listed with their quantity.
        if (c.quantidade <= 0) {
            EXPECT_EQ(it, itens.end());
            continue;
        }
        ASSERT_NE(it, itens.end());
        EXPECT_DOUBLE_EQ(it->second.first, c.quantidade);
        EXPECT_DOUBLE_EQ(it->second.second, c.custo);
    }
    // The running total: each quantity times its cost.
    double total = 0;
    // The first eight cases cost 1 each and add up to 38; the next three give 2 x 2.5 = 5, 2 x 4 =
    // 8 and 2 x 6 = 12, and the one without cost 0, for a total of 63.
    for (const CasoGeracao& c : kCasos) {
        total += c.quantidade > 0 ? c.quantidade * c.custo : 0;
    }
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), total);

    // None of the three ticked: every sign.
    d.clica(QStringLiteral("btnlimpar"));
    cabecalho(*j);
    // Clearing has ticked the positive box again, so this click unticks it and leaves no sign
    // chosen.
    d.clica(QStringLiteral("cbestoque_positivo"));
    itens = gera(*j, d);
    mensagens();
    // Also guards the two lines below: operator[] creates a missing entry with 0, so an absent
    // product 13 would otherwise pass as zero stock.
    EXPECT_EQ(itens.size(), std::size(kCasos));
    EXPECT_DOUBLE_EQ(itens[13].first, 0);
    EXPECT_DOUBLE_EQ(itens[14].first, -1);
    // Only the zero and the negative ones.
    d.clica(QStringLiteral("btnlimpar"));
    cabecalho(*j);
    // Unticks the positive box; the two clicks after it tick the others, leaving products 13 and
    // 14 as the only matches.
    d.clica(QStringLiteral("cbestoque_positivo"));
    d.clica(QStringLiteral("cbestoque_zerado"));
    d.clica(QStringLiteral("cbestoque_negativo"));
    itens = gera(*j, d);
    mensagens();
    EXPECT_EQ(itens.size(), 2U);
    // The items were generated but not stored, so the window asks before closing; the answer is
    // queued for that question.
    messages().answers.push_back(true);
    j->reject();
}

// One product per kind of document and nature the stock triggers tell apart, each holding 10
// before the final date; what it goes through on and after that day.
struct CasoGatilho {
    // Description of the product and label of a failed comparison. The code again comes from the
    // position in the list.
    const char* nome;
    // Both steps receive the product's code and use it as the document number as well, which keeps
    // numbers unique within each table. Either may be empty, so it is tested before being called.
    std::function<void(int)> no_dia;  // on or before the final date
    std::function<void(int)> depois;  // after it
};

TEST_F(InventarioTest, EachProductIsListedWithTheStockTheTriggersLeftItAtTheEndOfTheFinalDate) {
    cadastrosDocumentos();
    // A reason without a type, needed only here: its movement must count neither as entry nor as
    // exit.
    executa("INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 3, 'SEM TIPO', '1')");
    const QDate dia = kFinal;
    const QDate depois = kFinal.addDays(1);
    // A date well past the closing day, so that undoing only the day right after it would be
    // noticed.
    const QDate mais = kFinal.addDays(20);
    // The lambdas hold the dates and the fixture by reference, which is sound because the list is
    // used up within this test.
    const std::vector<CasoGatilho> casos = {
        {"COMPRA QUE MOVIMENTA", {}, [&](int p) { compra(p, depois, p, 3, "1.102.01"); }},
        {"COMPRA QUE NAO MOVIMENTA", {}, [&](int p) { compra(p, depois, p, 3, "1.949.01"); }},
        {"COMPRA COM LINHA PENDENTE", {},
         [&](int p) { compra(p, depois, p, 3, "1.102.01", "Pendente"); }},
        {"COMPRA RECEBIDA NO DIA", [&](int p) { compra(p, dia, p, 4, "1.102.01"); }, {}},
        {"VENDA AUTORIZADA", {}, [&](int p) { notaVenda(p, "NFE Autorizada", mais, p, 2, "5.102.01"); }},
        {"VENDA FATURADA", {}, [&](int p) { notaVenda(p, "Faturada", depois, p, 2, "5.102.01"); }},
        {"VENDA PENDENTE", {}, [&](int p) { notaVenda(p, "Pendente", depois, p, 2, "5.102.01"); }},
        {"VENDA CANCELADA", {},
         [&](int p) {
             // Authorised first and cancelled afterwards, so the triggers go through both changes
             // of status. Whatever they do, the rebuilt quantity must be the 10 held before the
             // invoice.
             notaVenda(p, "NFE Autorizada", depois, p, 2, "5.102.01");
             executa("UPDATE MOV_NOTA_FISCAL_VENDA SET STATUS = 'NFE Cancelada' WHERE NUMERO = " + std::to_string(p));
         }},
        {"VENDA NO DIA", [&](int p) { notaVenda(p, "NFE Autorizada", dia, p, 2, "5.102.01"); }, {}},
        {"DEVOLUCAO", {}, [&](int p) { notaVenda(p, "NFE Autorizada", depois, p, 1, "1.202.01"); }},
        {"NATUREZA SEM CONTROLE", {},
         [&](int p) { notaVenda(p, "NFE Autorizada", depois, p, 5, "5.949.01"); }},
        {"CUPOM", {}, [&](int p) { cupom(p, depois, p, 2); }},
        {"CUPOM DE NOTA", {}, [&](int p) { cupom(p, depois, p, 2, "RV", "NF"); }},
        {"CUPOM OUTRO TIPO", {}, [&](int p) { cupom(p, depois, p, 2, "CN"); }},
        {"MOVIMENTO SAIDA", {}, [&](int p) { movimento(p, depois, p, 1, 1); }},
        {"MOVIMENTO ENTRADA", {}, [&](int p) { movimento(p, depois, p, 2, 2); }},
        {"MOVIMENTO SEM TIPO", {}, [&](int p) { movimento(p, depois, p, 2, 3); }},
        {"MOVIMENTO NO DIA", [&](int p) { movimento(p, dia, p, 3, 1); }, {}},
    };
    int codigo = 1;
    for (const CasoGatilho& c : casos) {
        produto(codigo, QString::fromLatin1(c.nome), 0);
        // Gives every product 10 through a real purchase inside the period, which also keeps it in
        // the PAF-ECF listing. The number starts above 100 because compra() is called again below
        // with the bare product code as its number.
        compra(100 + codigo, QDate(2024, 3, 1), codigo, 10, "1.102.01");
        if (c.no_dia) {
            c.no_dia(codigo);
        }
        ++codigo;
    }
    // A kit whose purchases bring in only its component (half of each kit bought).
    const int kit = codigo++;
    // Takes the code after the kit's; `codigo` ends one past it and so bounds the loop that reads
    // the stock below.
    const int componente = codigo++;
    produto(kit, QStringLiteral("KIT"), 0);
    produto(componente, QStringLiteral("COMPONENTE"), 0);
    executa("UPDATE CAD_PRODUTO SET ENTRADA_ESTOQUE_COMPOSICAO = '2' WHERE CADASTRO = " + std::to_string(kit));
    // At 50 percent, each kit bought brings in half a component: the later purchase of 4 kits adds
    // 2 of them and leaves the kit's own stock at 0.
    executa("INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, PERCENTUAL) VALUES (1, " +
            std::to_string(kit) + ", 1, " + std::to_string(componente) + ", 50)");
    compra(100 + componente, QDate(2024, 3, 1), componente, 10, "1.102.01");
    // The stock each product held at the end of the final date, as the triggers left it.
    std::map<int, double> no_fim_do_dia;
    // Taken after the documents up to the final date and before any later one, so the expected
    // values come from the triggers themselves and not from a table of numbers. fixaSaldos() is
    // not called in this test: it would push every balance back to the 0 given to produto().
    for (int p = 1; p < codigo; ++p) {
        no_fim_do_dia[p] = estoque(p);
    }
    codigo = 1;
    for (const CasoGatilho& c : casos) {
        if (c.depois) {
            c.depois(codigo);
        }
        ++codigo;
    }
    compra(kit, depois, kit, 4, "1.102.01");
    // The documents after the day did move today's stock.
    EXPECT_DOUBLE_EQ(estoque(1), 13);
    // 10 bought directly plus 4 kits x 50% = 12. Without this check, later documents that moved
    // nothing would let the comparison below pass without any rebuilding.
    EXPECT_DOUBLE_EQ(estoque(componente), 12);

    auto j = abre();
    Driver d(j.get());
    for (const char* tipo : {"Anual", "PAF-ECF"}) {
        SCOPED_TRACE(tipo);
        d.clica(QStringLiteral("btnlimpar"));
        cabecalho(*j, QString::fromLatin1(tipo));
        d.clica(QStringLiteral("cbestoque_positivo"));  // every sign
        const auto itens = gera(*j, d);
        mensagens();
        // Every product but the kit moved within the period (its purchase of 10): PAF-ECF leaves
        // the kit out.
        const bool paf = std::string(tipo) == "PAF-ECF";
        // 18 cases plus the kit and its component make 20 items for "Anual" and 19 for "PAF-ECF".
        // It asserts because the at() calls below would throw for a missing product.
        ASSERT_EQ(itens.size(), no_fim_do_dia.size() - (paf ? 1 : 0));
        int p = 1;
        for (const CasoGatilho& c : casos) {
            EXPECT_DOUBLE_EQ(itens.at(p).first, no_fim_do_dia[p]) << c.nome;
            ++p;
        }
        EXPECT_EQ(itens.count(kit), paf ? 0U : 1U);
        if (!paf) {
            // The purchase of 4 kits moved only the component, so it must not be taken off the kit
            // as well, which would list it at -4.
            EXPECT_DOUBLE_EQ(itens.at(kit).first, 0);
        }
        // Today's 12 less the 2 that came in through the later kit purchase; the rebuilding has to
        // follow the composition to reach it.
        EXPECT_DOUBLE_EQ(itens.at(componente).first, 10);
    }
    messages().answers.push_back(true);
    j->reject();
}

// The save shows its wait window while the inventory is written, and closes it.
TEST_F(InventarioTest, SavingShowsTheWaitWindowUntilTheInventoryIsStored) {
    casos();
    // Watches the events of the whole application and, when the progress window is shown, keeps
    // its text and the number of inventories stored at that moment. A local class has no access to
    // the fixture, so the count is handed in as a function.
    struct Observador : QObject {
        QStringList textos;
        QString linhas_ao_mostrar;
        std::function<QString()> conta;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show) {
                if (auto* b = qobject_cast<Tfrmbarra_progresso*>(o)) {
                    textos << b->lbtexto->text();
                    linhas_ao_mostrar = conta();
                }
            }
            // False lets the event go on to its receiver; the filter only looks.
            return false;
        }
    } observador;
    observador.conta = [this] { return linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_INVENTARIO")).value(0); };
    auto j = abre();
    Driver d(j.get());
    cabecalho(*j);
    gera(*j, d);
    mensagens();
    // Installed only after gera(), because generating shows a progress window too and its text
    // would be recorded along with the one from saving.
    qApp->installEventFilter(&observador);
    // F10 held down stores nothing yet; its release saves.
    d.foca(QStringLiteral("edtdata_inicial"));
    // Press and release are sent separately, not as a click, to show which of the two does the
    // saving.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_F10);
    EXPECT_EQ(observador.textos, QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_INVENTARIO")), QStringList{QStringLiteral("0")});
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F10);
    qApp->removeEventFilter(&observador);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(observador.textos, QStringList{QStringLiteral("Gerando o Inventário. Aguarde...")});
    // Still 0 while the window is being shown: it appears before the inventory can be read from
    // the table, not after the work is done.
    EXPECT_EQ(observador.linhas_ao_mostrar, QStringLiteral("0"));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_INVENTARIO")), QStringList{QStringLiteral("1")});
    // The global pointer must be cleared as well as the window closed, or later code would find a
    // window that is gone.
    EXPECT_EQ(frmbarra_progresso, nullptr);
    j->reject();
}

// "Gravar" refuses a head without its dates, its employee or (but for PAF-ECF) its book number:
// the message, the focus on the field and nothing stored.
TEST_F(InventarioTest, SavingChecksTheDatesTheEmployeeAndTheBookNumber) {
    // Called before the local array of the same name is declared, since from there on `casos`
    // means the array.
    casos();
    struct Caso {
        const char* campo;  // cleared
        const char* mensagem;
        const char* foco;
    };
    const Caso casos[] = {
        {"DATA_INICIAL", "Atenção: Data Inicial não Informado ou Inválido. Verifique...", "edtdata_inicial"},
        {"DATA_FINAL", "Atenção: Data Final não Informado ou Inválido. Verifique...", "edtdata_final"},
        {"FUNCIONARIO",
         "Atenção Exclusão: Funcionário não informado. Preencha o campo para poder salvar o registro...",
         "edtfuncionario"},
        {"NUMERO_LIVRO",
         "Atenção Exclusão: Nº Livro não informado. Preencha o campo para poder salvar o registro...",
         "edtnumero_livro"},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        // Fills the whole head again on each round, so that the field cleared next is the only one
        // missing and the message can be tied to it.
        cabecalho(*j);
        j->cabecalho().fieldByName(c.campo).clear();
        mensagens();
        // Puts the focus on the button first, so finding it on the field afterwards shows that the
        // refusal moved it there.
        d.foca(QStringLiteral("btngravar"));
        d.clica(QStringLiteral("btngravar"));
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(c.foco));
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_INVENTARIO")), QStringList{QStringLiteral("0")});
    }
    messages().answers.push_back(true);
    j->reject();
}

TEST_F(InventarioTest, SavedInventoryKeepsItsItemsAndAZeroNumberTakesTheGenerators) {
    casos();
    auto j = abre();
    Driver d(j.get());
    // A typed 0 asks for a new number. Moving to the next field makes the window handle the typed
    // value before the head is filled.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("0"));
    d.foca(QStringLiteral("edtdata_inicial"));
    cabecalho(*j);
    const auto itens = gera(*j, d);
    mensagens();
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO, TIPO, DATA_GERACAO FROM MOV_INVENTARIO")),
              QStringList{QStringLiteral("1|Anual|") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    // The item count, the lowest and the highest sequence together: a lowest of 1 and a highest
    // equal to the count mean the items are numbered from 1 without a gap.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*), MIN(SEQ), MAX(SEQ) FROM MOV_IT_INVENTARIO WHERE NUMERO = 1")),
              QStringList{QStringLiteral("%1|1|%1").arg(itens.size())});
    // Product 11 is the one with only a sale price of 10: cost 6, quantity 2, total 12.
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE, CUSTO_MEDIO, TOTAL FROM MOV_IT_INVENTARIO WHERE PRODUTO = 11")),
              QStringList{QStringLiteral("2|6|12")});
    // The next number is 2, so saving used up exactly one.
    EXPECT_EQ(consulta_proximo_codigo(banco(), QStringLiteral("MOV_INVENTARIO")), 2);
    j->reject();
}

TEST_F(InventarioTest, RegeneratingAsksClearsTheItemsAndKeepsTheGenerationDate) {
    casos();
    // The stored total and the single item of 9 match nothing the generation would give, and the
    // generation date is a fixed past one, so what was replaced and what was kept can be told
    // apart.
    executa("INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL, FUNCIONARIO, NUMERO_LIVRO, TOTAL, "
            "TIPO, DATA_GERACAO) VALUES (1, 3, '2024-01-01', '2024-03-31', 50, 1, 9, 'Anual', '2024-04-02')");
    executa("INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
            "QUANTIDADE, CUSTO_MEDIO, TOTAL) VALUES (1, 3, 1, 1, 'VENDA AUTORIZADA', 'UN', 9, 1, 9)");
    // Set before the window opens, so it comes up showing inventory 3.
    numero_documento = 3;
    auto j = abre();
    Driver d(j.get());
    // Shown without "Alterar": "Gerar" does nothing.
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);

    d.clica(QStringLiteral("btnalterar"));
    // "Não": nothing changes.
    messages().answers.push_back(false);
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Confirmação: Já Existem Produtos Lançados no Inventário do\nPeríodo de "
                                         "01/01/2024 à 31/03/2024\n\nDesejas Gerar o Inventário Físico e Financeiro Novamente ?")});
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 1);
    // "Sim" with nothing to list: the old items go and the total is 0; the generation date stays.
    d.clica(QStringLiteral("cbestoque_positivo"));
    d.clica(QStringLiteral("cbestoque_zerado"));
    // Unticking positive and ticking zero leaves only product 13 as a match; taking it out of
    // stock control leaves nothing to list. This is how the test gets an empty generation that
    // still removes the old items.
    executa("UPDATE CAD_PRODUTO SET CONTROLA_ESTOQUE = '1' WHERE CADASTRO = 13");
    gera(*j, d);
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 0);
    EXPECT_DOUBLE_EQ(j->cabecalho().fieldByName("TOTAL").asFloat(), 0.0);
    EXPECT_EQ(j->cabecalho().fieldByName("DATA_GERACAO").asDate(), QDate(2024, 4, 2));
    messages().answers.push_back(true);
    j->reject();
    // Discards the closing question, so the check of the first message below reads the one from
    // the second window.
    mensagens();

    // Regenerated with the positive ones and saved: the first generation's date stays.
    auto k = abre();
    Driver dk(k.get());
    dk.clica(QStringLiteral("btnalterar"));
    gera(*k, dk);
    EXPECT_TRUE(mensagens().value(0).startsWith(QStringLiteral("Confirmação: Já Existem")));
    dk.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // The old total of 9 becomes 63, the sum over the positive cases, while the date stays at the
    // first generation's and does not move to today.
    EXPECT_EQ(linhas(QStringLiteral("SELECT DATA_GERACAO, TOTAL FROM MOV_INVENTARIO WHERE NUMERO = 3")),
              QStringList{QStringLiteral("2024-04-02|63")});
    EXPECT_EQ(linhas(QStringLiteral("SELECT QUANTIDADE FROM MOV_IT_INVENTARIO WHERE NUMERO = 3 AND PRODUTO = 1")),
              QStringList{QStringLiteral("7")});
    k->reject();
}

TEST_F(InventarioTest, PafEcfDropsProductsWithoutMovementInThePeriodAndTakesBookZero) {
    cadastrosDocumentos();
    produto(1, QStringLiteral("PARADO"), 4);
    produto(2, QStringLiteral("VENDIDO NO PERIODO"), 4);
    produto(3, QStringLiteral("COMPRADO NO PERIODO"), 4);
    // A sale well inside the period keeps product 2 in the list.
    notaVenda(1, "NFE Autorizada", QDate(2024, 2, 10), 2, 1, "5.102.01");
    // Dated on the very last day, so product 3 is kept only if the period includes its end.
    movimento(1, QDate(2024, 3, 31), 3, 1, 2);
    fixaSaldos();
    auto j = abre();
    Driver d(j.get());
    cabecalho(*j, QStringLiteral("PAF-ECF"), 0);
    const auto itens = gera(*j, d);
    mensagens();
    EXPECT_EQ(itens.size(), 2U);
    // Product 1 has stock and a balancing entry, but that entry is dated the day before the
    // period, so it does not count as movement and the product is dropped.
    EXPECT_EQ(itens.count(1), 0U);
    d.tecla(Qt::Key_F10);
    EXPECT_EQ(mensagens(), QStringList());
    // Book number 0 is accepted for this type, and the inventory is stored with its sending status
    // at "Pendente".
    EXPECT_EQ(linhas(QStringLiteral("SELECT NUMERO_LIVRO, STATUS_ENVIO FROM MOV_INVENTARIO")),
              QStringList{QStringLiteral("0|Pendente")});
    // Any other type wants a book number.
    d.clica(QStringLiteral("btnlimpar"));
    cabecalho(*j, QStringLiteral("Anual"), 0);
    // Clicked directly, not through gera(), because a refusal is expected: gera() would queue an
    // answer to a question that is not asked.
    d.clica(QStringLiteral("btngerar"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(j->registro().detalhe(0).recordCount(), 0);
    messages().answers.push_back(true);
    j->reject();
}

TEST_F(InventarioTest, LegalFiltersListTheirNcmCodes) {
    produto(1, QStringLiteral("NOTEBOOK"), 1, 1, 0, 0, "84713012");
    produto(2, QStringLiteral("TELEFONE"), 1, 1, 0, 0, "85176262");
    produto(3, QStringLiteral("COMPUTADOR"), 1, 1, 0, 0, "84714110");
    produto(4, QStringLiteral("OUTRO"), 1, 1, 0, 0, "12345678");
    // Each NCM code also gets its own classification row; the products above carry only the code.
    for (const char* ncm : {"84713012", "85176262", "84714110", "12345678"}) {
        executa(std::string("INSERT INTO CAD_CLASSIFICACAO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('") + ncm +
                "', 'NCM', '1')");
    }
    fixaSaldos();
    struct Caso {
        const char* caixa;
        const char* aviso;
        std::vector<int> produtos;
    };
    const Caso casos[] = {
        {"cbdecreto_1173", "Atenção: Este filtro do inventário irá filtrar os produtos do Decreto 1173", {1, 2, 3}},
        // 84714110 only by the circular's whole codes; 84713012 by none of its lists.
        {"cbcircular_005_2019", "Atenção: Este filtro do inventário irá filtrar os produtos do Correio", {2, 3}},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        cabecalho(*j);
        d.clica(QString::fromLatin1(c.caixa));
        // Queued ahead of the answer that gera() adds, because the notice comes before the
        // confirmation and answers are taken in that order.
        messages().answers.push_back(true);  // the filter's notice
        const auto itens = gera(*j, d);
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 2);
        EXPECT_TRUE(m[0].startsWith(QString::fromUtf8(c.aviso))) << m[0].toStdString();
        std::vector<int> achados;
        // The map yields the codes in ascending order, so the expected lists must be written in
        // that order too.
        for (const auto& [p, _] : itens) {
            achados.push_back(p);
        }
        EXPECT_EQ(achados, c.produtos);
    }
    // The group box takes the legal filter's place.
    d.clica(QStringLiteral("cbgrupo_produto"));
    EXPECT_EQ(d.texto(QStringLiteral("cbcircular_005_2019")), QStringLiteral("1"));  // unchecked
    EXPECT_TRUE(d.visivel(QStringLiteral("edtgrupo_produto")));
    messages().answers.push_back(true);
    j->reject();
}

// The group box needs an existing group and lists its subgroups' products only; the subgroup box
// the same for one subgroup.
TEST_F(InventarioTest, GroupAndSubgroupFiltersNeedTheirCodeAndListTheirProducts) {
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'FERRAGEM')");
    executa("INSERT INTO CAD_GRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'TINTAS')");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, 7, 'PARAFUSOS', 5)");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, 8, 'PREGOS', 5)");
    executa("INSERT INTO CAD_SUBGRUPO_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, GRUPO_PRODUTO) VALUES (1, 9, 'LATEX', 6)");
    produto(1, QStringLiteral("PARAFUSO"), 1);
    produto(2, QStringLiteral("PREGO"), 1);
    produto(3, QStringLiteral("TINTA"), 1);
    // Products 1 and 2 go to two different subgroups of group 5 and product 3 to a subgroup of
    // group 6. Filtering by group 5 must therefore gather more than one subgroup, while subgroup 9
    // yields product 3 alone.
    executa("UPDATE CAD_PRODUTO SET SUBGRUPO_PRODUTO = CASE CADASTRO WHEN 1 THEN 7 WHEN 2 THEN 8 ELSE 9 END");
    fixaSaldos();
    auto j = abre();
    Driver d(j.get());
    const auto produtos = [](const std::map<int, std::pair<double, double>>& itens) {
        std::vector<int> r;
        for (const auto& [p, _] : itens) {
            r.push_back(p);
        }
        return r;
    };
    struct Caso {
        const char* caixa;
        const char* campo;
        // Code 4 is a group that does not exist: it must be refused with the same message as an
        // empty field.
        const char* codigo;  // "": left empty
        const char* mensagem;
        std::vector<int> listados;
    };
    const Caso casos[] = {
        {"cbgrupo_produto", "edtgrupo_produto", "", "Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar...", {}},
        {"cbgrupo_produto", "edtgrupo_produto", "4", "Atenção: Grupo do Produto não Informado. Preencha o Campo para Continuar...", {}},
        {"cbgrupo_produto", "edtgrupo_produto", "5", "", {1, 2}},
        {"cbsubgrupo_produto", "edtsubgrupo_produto", "", "Atenção: SubGrupo do Produto não Informado. Preencha o Campo para Continuar...", {}},
        {"cbsubgrupo_produto", "edtsubgrupo_produto", "9", "", {3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.codigo);
        d.clica(QStringLiteral("btnlimpar"));
        cabecalho(*j);
        d.clica(QString::fromLatin1(c.caixa));
        if (*c.codigo) {
            d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.codigo));
            // Leaving the field is what makes the window look the typed code up; the messages that
            // may raise are discarded below, so only those of the generate button are compared.
            d.foca(QStringLiteral("edtnumero_livro"));
        }
        mensagens();
        if (*c.mensagem) {
            d.clica(QStringLiteral("btngerar"));
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(d.focado(), QLatin1String(c.campo));
            EXPECT_EQ(j->registro().detalhe(0).recordCount(), 0);
        } else {
            // gera() is used only in this branch, since a refused generation asks nothing and the
            // queued answer would be left over for the next round.
            EXPECT_EQ(produtos(gera(*j, d)), c.listados);
        }
    }
    messages().answers.push_back(true);
    j->reject();
}

TEST_F(InventarioTest, PrintAndFileGoByNumberOnlyForAStoredInventory) {
    casos();
    // Takes the place of the real screen under that name and counts how often it is opened, so the
    // test sees the call without running the screen.
    TelaSubstituta impressao(QStringLiteral("frmmov_inventario_opcao_impressao"));
    TelaSubstituta sped(QStringLiteral("frmmov_inventario_opcao_sped_fiscal"));
    auto j = abre();
    Driver d(j.get());
    cabecalho(*j);
    const auto itens = gera(*j, d);
    mensagens();
    // Generated, not saved: the message only; the items stay.
    for (const char* botao : {"btnimprimir", "btngerar_arquivo_txt"}) {
        d.clica(QString::fromLatin1(botao));
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: Nº do Inventário não Informado ou Inexistente. Verifique...")});
        EXPECT_EQ(j->registro().detalhe(0).recordCount(), static_cast<int>(itens.size()));
    }
    EXPECT_EQ(impressao.aberturas + sped.aberturas, 0);
    d.tecla(Qt::Key_F10);
    mensagens();
    // Typing the number and leaving the field brings the inventory just stored back into the
    // window, which is the condition for both buttons to go on.
    d.digita(QStringLiteral("edtnumero"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdata_inicial"));
    // Reset so that the 1 found after the click can only have been put there by the button; the
    // opened screen learns from this global which inventory to use.
    numero_documento = 0;
    d.clica(QStringLiteral("btnimprimir"));
    EXPECT_EQ(impressao.aberturas, 1);
    EXPECT_EQ(numero_documento, 1);
    // The file is asked for first: "Não" opens nothing.
    numero_documento = 0;
    messages().answers.push_back(false);
    d.clica(QStringLiteral("btngerar_arquivo_txt"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Confirmação: Desejas Gerar o Arquivo do Inventário ?")});
    EXPECT_EQ(sped.aberturas, 0);
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btngerar_arquivo_txt"));
    EXPECT_EQ(mensagens().size(), 1);
    EXPECT_EQ(sped.aberturas, 1);
    EXPECT_EQ(numero_documento, 1);
    j->reject();
}

// The inventory lookup lists the company's inventories by number with their period, employee,
// book and total; a number typed lists from it; by initial date a text that is no date is said
// and the list kept; the chosen inventory goes back to the inventory window, which shows it.
TEST_F(InventarioTest, TheLookupListsTheInventoriesAndTheChosenOneIsShown) {
    // Inventory 3 has the earliest dates, so the order by number differs from the order by date.
    // Inventory 9 belongs to company 2 and must not appear.
    for (const char* i : {"(1, 1, '2023-01-01', '2023-12-31', 50, 3, 10.5)", "(1, 2, '2024-01-01', '2024-12-31', 50, 4, 20)",
                          "(1, 3, '2022-01-01', '2022-12-31', 50, 2, 7)", "(2, 9, '2024-01-01', '2024-12-31', 50, 1, 1)"}) {
        executa(std::string("INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL, FUNCIONARIO, "
                            "NUMERO_LIVRO, TOTAL) VALUES ") + i);
    }
    // Reads the grid as the user sees it: hidden columns are left out and the cells have their
    // display format, so 10.5 appears as 10,50. A missing grid gives an empty list.
    const auto lista = [](QDialog& c) {
        auto* g = c.findChild<QTableView*>(QStringLiteral("dbconsulta"));
        QStringList r;
        for (int i = 0; g && i < g->model()->rowCount(); ++i) {
            QStringList l;
            for (int k = 0; k < g->model()->columnCount(); ++k) {
                if (!g->isColumnHidden(k)) {
                    l << g->model()->index(i, k).data().toString().trimmed();
                }
            }
            r << l.join(u'|');
        }
        return r;
    };
    const auto procura = [](QDialog& c, const QString& texto) {
        auto* g = c.findChild<QTableView*>(QStringLiteral("dbconsulta"));
        // Typing the first character in the grid opens the search window. The edit is cleared
        // before the whole text is typed, so the result does not depend on what that first key
        // left in it.
        comJanelas([&] { QTest::keyClick(g, texto.at(0).toLatin1()); }, {[texto](Driver& p) {
                       auto* e = p.controle<QLineEdit>(QStringLiteral("edtprocura"));
                       e->clear();
                       QTest::keyClicks(e, texto);
                       p.tecla(Qt::Key_Return);
                   }});
    };
    // Returned values are passed in globals; they are emptied so that nothing from an earlier
    // choice is taken for this one.
    texto_retorno.clear();
    codigo_retorno = 0;
    auto c = criaTela(QStringLiteral("frmcons_inventario"));
    c->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista(*c), (QStringList{QStringLiteral("1|01/01/2023|31/12/2023|JOSE ESTOQUISTA|3|10,50"),
                                      QStringLiteral("2|01/01/2024|31/12/2024|JOSE ESTOQUISTA|4|20,00"),
                                      QStringLiteral("3|01/01/2022|31/12/2022|JOSE ESTOQUISTA|2|7,00")}));
    procura(*c, QStringLiteral("2"));
    EXPECT_EQ(lista(*c).value(0).section(u'|', 0, 0), QStringLiteral("2"));
    mensagens();
    // F2 switches the search from the number to the initial date, so the same typed text is now
    // checked as a date.
    QTest::keyClick(c->findChild<QTableView*>(QStringLiteral("dbconsulta")), Qt::Key_F2);
    procura(*c, QStringLiteral("3x"));
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Atenção: Data Inicial do Inventário não Informado ou Inválido. Verifique...")));
    // The list still starts at 2, from the search by number: the refused text did not replace it.
    EXPECT_EQ(lista(*c).value(0).section(u'|', 0, 0), QStringLiteral("2"));
    // A date typed lists from it, by initial date.
    procura(*c, QStringLiteral("01012023"));
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(lista(*c).value(0).section(u'|', 0, 1), QStringLiteral("1|01/01/2023"));
    EXPECT_EQ(lista(*c).value(1).section(u'|', 0, 1), QStringLiteral("2|01/01/2024"));
    // From 01/01/2023 on, inventory 3 of 2022 falls out and 1 and 2 remain in date order. The date
    // is typed as digits only, day, month and year.
    EXPECT_EQ(lista(*c).size(), 2);
    c->reject();

    auto j = abre();
    Driver d(j.get());
    comJanelas(
        [&] {
            d.foca(QStringLiteral("edtnumero"));
            d.tecla(Qt::Key_F4);
        },
        {[](Driver& l) {
            auto* g = l.controle<QTableView>(QStringLiteral("dbconsulta"));
            g->setFocus();
            // The second row of the list ordered by number, which is inventory 2 with book 4; both
            // are checked in the window afterwards.
            g->setCurrentIndex(g->model()->index(1, 0));
            l.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero")), QStringLiteral("2"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_livro")), QStringLiteral("4"));
    messages().answers.push_back(true);
    j->reject();
}

TEST_F(InventarioTest, TheEmployeeIsOneOfTheCompanysEmployees) {
    // A proper employee, but of company 2, so only the company can be the reason for refusing the
    // code.
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, FUN_EMPRESA, TIPO_FUNCIONARIO) VALUES (52, 'ANA DA FILIAL', 2, '2')");
    auto j = abre();
    Driver d(j.get());
    struct Caso {
        const char* codigo;
        const char* fica;
        const char* nome;
        QStringList mensagens;
    };
    // The valid code comes last because the block after the loop relies on employee 50 being in
    // the field.
    const Caso casos[] = {
        {"51", "", "", {QStringLiteral("Atenção: CLIENTE QUALQUER não está configurado como Funcionário. Verifique...")}},
        {"52", "", "", {}},  // another company's employee
        {"99", "", "", {}},
        {"50", "50", "JOSE ESTOQUISTA", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.controle<QLineEdit>(QStringLiteral("edtfuncionario"))->clear();
        d.digita(QStringLiteral("edtfuncionario"), QLatin1String(c.codigo));
        d.foca(QStringLiteral("edtdata_inicial"));
        EXPECT_EQ(mensagens(), c.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtfuncionario")), QLatin1String(c.fica));
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_funcionario")), QLatin1String(c.nome));
        // A refused code must leave the dataset empty too, not just the edit; an empty text and an
        // empty field both read as 0 here.
        EXPECT_EQ(j->cabecalho().fieldByName("FUNCIONARIO").asInteger(), QByteArray(c.fica).toInt());
    }
    {
        TelaSubstituta pessoas(QStringLiteral("frmcons_pessoa"), 50);
        TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
        // Starts with the wrong kind of lookup selected, so the test shows that F4 switches the
        // shared flags to employees and does not merely find them set.
        consulta_clientes = true;
        d.foca(QStringLiteral("edtfuncionario"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(pessoas.aberturas, 1);
        // The lookup is handed the name already shown, which is how it can start from the current
        // employee.
        EXPECT_EQ(pessoas.texto_recebido, QStringLiteral("JOSE ESTOQUISTA"));
        EXPECT_TRUE(consulta_funcionarios);
        EXPECT_FALSE(consulta_clientes);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_EQ(titulo_tela_atual, j->windowTitle());
    }
    messages().answers.push_back(true);
    j->reject();
}

TEST_F(InventarioTest, DeletingAnInventoryRemovesItsItems) {
    // Deleting the items is the work of a database trigger, not of the window. Type 5 in Firebird
    // is a trigger that runs before a delete; where the table has none, the test is skipped.
    if (linhas(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = 'MOV_INVENTARIO' "
                              "AND T.RDB$TRIGGER_TYPE = 5"))
            .value(0) == QLatin1String("0")) {
        GTEST_SKIP() << "the database removes no inventory items with their head yet";
    }
    executa("INSERT INTO MOV_INVENTARIO (EMPRESA, NUMERO, DATA_INICIAL, DATA_FINAL, FUNCIONARIO, NUMERO_LIVRO, TOTAL, "
            "TIPO) VALUES (1, 2, '2024-01-01', '2024-03-31', 50, 1, 9, 'Anual')");
    executa("INSERT INTO MOV_IT_INVENTARIO (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
            "QUANTIDADE, CUSTO_MEDIO, TOTAL) VALUES (1, 2, 1, 1, 'X', 'UN', 9, 1, 9)");
    numero_documento = 2;
    auto j = abre();
    Driver d(j.get());
    // Answers the single confirmation that the delete button asks.
    messages().answers.push_back(true);
    d.clica(QStringLiteral("btnexcluir"));
    EXPECT_EQ(mensagens().size(), 1);
    // Counts the whole table without a filter: the only item was the one inserted above, so 0
    // means it went with its head.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_INVENTARIO")), QStringList{QStringLiteral("0")});
    j->reject();
}

}  // namespace
}  // namespace zx::test
