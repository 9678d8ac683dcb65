/*
 * Seeds the database for the stock movement tests and gives them their helpers. SetUp writes the
 * catalogue rows, reloads the session and records the opening stocks in inicial_. Movements then
 * come from the window returned by abre() or straight from SQL in guarda(), and confereSaldo()
 * recomputes each expected stock from the stored lines and compares it with the product row. The
 * window takes its movement number from the global numero_documento, so that variable is set
 * before a window is built and cleared around each test.
 */
#include "stock/movimentacao_estoque_fixture.h"

#include "app/sessao.h"
#include "common/uglobal.h"
#include "stock/telas_estoque.h"
#include "stock/umov_movimentacao_estoque.h"

#include <QApplication>

namespace zx::test {

void MovimentacaoEstoqueTest::SetUp() {
    JanelaTest::SetUp();
    // A fatal assertion or a skip inside the base SetUp only returns from that function, so it has
    // to be tested here; otherwise the inserts below would run without the base's setup.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    registra_telas_estoque();
    numero_documento = 0;
    // Rows come before the rows that name them: units, then products, then barcodes and
    // composition. In these flag columns '2' means yes and '1' no, as the filters in
    // confereSaldo() show, so the kit (34) keeps no stock itself and draws on its component.
    // PARAFUSO's prices 1.2345 and 2.505 have one decimal more than is kept, so the window tests
    // can see them rounded to 1.235 and 2.51.
    const char* sql[] = {
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (40, '1', '1', '1', 'JOAO "
        "ESTOQUISTA', '2')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) VALUES (41, '1', '1', '1', 'MARIA "
        "CLIENTE', '2')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
        "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FUNCIONARIO) VALUES (42, '1', '1', '1', 'PEDRO "
        "CONFERENTE', '2')",
        "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
        "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'UN', 'UNIDADE', '1', '1')",
        "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO, "
        "PERMITE_QUANTIDADE_FRACIONARIA) VALUES (1, 'KG', 'QUILOGRAMA', '1', '2')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, REFERENCIA, "
        "CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, INATIVO) VALUES "
        "(1, 31, 'PARAFUSO', 'UN', 'PAR-31', '2', '1', 10, 1.2345, 1.5, 2.505, '1')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, "
        "ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, INATIVO) VALUES "
        "(1, 32, 'ARAME', 'KG', '2', '1', 5, 3, 3, 4.5, '1')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, "
        "ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, INATIVO) VALUES "
        "(1, 33, 'CAMISA', 'UN', '2', '1', 4, 20, 20, 39.9, '1')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, CONTROLA_ESTOQUE, "
        "BAIXA_ESTOQUE_COMPOSICAO, "
        "ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO, PRECO_VENDA, INATIVO) VALUES "
        "(1, 34, 'KIT PARAFUSOS', 'UN', '1', '2', 0, 1, 1, 2, '1')",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, "
        "31, 1, '0000000000123')",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, "
        "TAMANHO, COR, ESTOQUE) "
        "VALUES (1, 33, 1, '7891000000017', 'CAM-1', 'M', 'AZUL', 4)",
        "INSERT INTO CAD_IT_PRODUTO_COMPOSICAO (EMPRESA, PRODUTO, SEQ, PRODUTO_COMPOSICAO, "
        "PERCENTUAL) "
        "VALUES (1, 34, 1, 31, 0.5)",
        "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, "
        "GERA_CUSTO_MENSAL) VALUES (1, 4, 'ENTRADA AJUSTE', 'Entrada', '1', '1')",
        "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, "
        "GERA_CUSTO_MENSAL) VALUES (1, 5, 'SAIDA PERDA', 'Saída', '1', '2')",
        "INSERT INTO CAD_MOVIMENTACAO_ESTOQUE (EMPRESA, CADASTRO, DESCRICAO, "
        "TIPO_MOVIMENTACAO_ESTOQUE, INATIVO, "
        "GERA_CUSTO_MENSAL) VALUES (1, 6, 'DOACAO ANTIGA', 'Saída', '2', '1')",
    };
    for (const char* s : sql) {
        executa(s);
    }
    // Codes are typed as plain product codes unless a test changes this; the call also loads the
    // session now that the rows exist.
    empresa("USA_REFERENCIA_COMPRA_VENDA = '1', TIPO_CODIGO_BARRAS = NULL");
    // Read after the inserts and before any movement, since confereSaldo() measures every change
    // from these values.
    for (int p : {kParafuso, kArame, kCamisa, kKit}) {
        inicial_[p] = estoque(p);
    }
}

void MovimentacaoEstoqueTest::TearDown() {
    numero_documento = 0;
    JanelaTest::TearDown();
}

// The text goes into the UPDATE unquoted, so callers write complete SQL assignments with their own
// quotes. Without the reload, the session would still hold the earlier column values.
void MovimentacaoEstoqueTest::empresa(const std::string& atribuicoes) {
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

// The number is set before the constructor runs. Activating the window and draining the event
// queue let the simulated keys that follow find a focused widget.
std::unique_ptr<estoque::Tfrmmov_movimentacao_estoque> MovimentacaoEstoqueTest::abre(int numero) {
    numero_documento = numero;
    auto j = std::make_unique<estoque::Tfrmmov_movimentacao_estoque>();
    j->show();
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    return j;
}

// The head is inserted before its lines, which are numbered from 1 in the order given. The product
// code also serves as CODIGO_BARRA. std::to_string writes six decimals, so 1.23456 arrives whole
// but anything finer would be cut.
void MovimentacaoEstoqueTest::guarda(int numero,
                                     const std::vector<std::tuple<int, double, int>>& linhas) {
    executa(
        "INSERT INTO MOV_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, DATA, FUNCIONARIO, STATUS) VALUES "
        "(1, " +
        std::to_string(numero) + ", CURRENT_DATE, 40, 'Pendente')");
    int seq = 0;
    for (const auto& [produto, quantidade, motivo] : linhas) {
        executa(
            "INSERT INTO MOV_IT_MOVIMENTACAO_ESTOQUE (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
            "QUANTIDADE, "
            "MOTIVO_MOVIMENTACAO_ESTOQUE) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(++seq) + ", " + std::to_string(produto) +
            ", '" + std::to_string(produto) + "', " + std::to_string(quantidade) + ", " +
            std::to_string(motivo) + ")");
    }
}

// A product that isn't there reads as 0, because value(0) on an empty list gives an empty string;
// a 0 alone doesn't prove that the row exists.
double MovimentacaoEstoqueTest::estoque(int produto) {
    return linhas(
               QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1")
                   .arg(produto))
        .value(0)
        .toDouble();
}

double MovimentacaoEstoqueTest::estoqueGrade(const QString& codigo) {
    return linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_IT_PRODUTO_CODIGO_BARRA WHERE EMPRESA = "
                                 "1 AND CODIGO_BARRA = '%1'")
                      .arg(codigo))
        .value(0)
        .toDouble();
}

void MovimentacaoEstoqueTest::confereSaldo(int produto) {
    // Own lines of a stock-controlled product, and its share of every kit line.
    const QString sinal =
        QStringLiteral("CASE WHEN M.TIPO_MOVIMENTACAO_ESTOQUE = 'Saída' THEN -1 ELSE 1 END");
    // COALESCE turns the NULL that SUM gives without rows into 0. The sign fills %1 first and the
    // product %2.
    const double proprias =
        linhas(QStringLiteral(
                   "SELECT COALESCE(SUM(I.QUANTIDADE * %1), 0) FROM MOV_IT_MOVIMENTACAO_ESTOQUE I "
                   "JOIN CAD_MOVIMENTACAO_ESTOQUE M ON M.EMPRESA = I.EMPRESA AND M.CADASTRO = "
                   "I.MOTIVO_MOVIMENTACAO_ESTOQUE JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                   "P.CADASTRO = I.PRODUTO WHERE I.EMPRESA = 1 AND I.PRODUTO = %2 AND "
                   "P.CONTROLA_ESTOQUE = '2'")
                   .arg(sinal)
                   .arg(produto))
            .value(0)
            .toDouble();
    // Here the product is looked up as a component, while the flag tested belongs to the kit on
    // the line.
    const double componentes =
        linhas(QStringLiteral(
                   "SELECT COALESCE(SUM(I.QUANTIDADE * C.PERCENTUAL * %1), 0) FROM "
                   "MOV_IT_MOVIMENTACAO_ESTOQUE I "
                   "JOIN CAD_MOVIMENTACAO_ESTOQUE M ON M.EMPRESA = I.EMPRESA AND M.CADASTRO = "
                   "I.MOTIVO_MOVIMENTACAO_ESTOQUE JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND "
                   "P.CADASTRO = I.PRODUTO JOIN CAD_IT_PRODUTO_COMPOSICAO C ON C.EMPRESA = "
                   "I.EMPRESA AND "
                   "C.PRODUTO = I.PRODUTO WHERE I.EMPRESA = 1 AND C.PRODUTO_COMPOSICAO = %2 AND "
                   "P.BAIXA_ESTOQUE_COMPOSICAO = '2'")
                   .arg(sinal)
                   .arg(produto))
            .value(0)
            .toDouble();
    // The tolerance absorbs binary rounding in the sums. A product SetUp didn't record would count
    // as opening at 0, since operator[] inserts it.
    EXPECT_NEAR(estoque(produto), inicial_[produto] + proprias + componentes, 1e-9)
        << "product " << produto;
}

}  // namespace zx::test
