/*
 * Prepares the master records that purchase invoice tests refer to and offers helpers that store
 * invoices and items, open the purchase window and read stock back. SetUp lets the base fixture
 * prepare the database first, then inserts the records, and sets the company's columns through
 * empresa(), which also refreshes the session. The window learns which entry to show from the
 * global numero_documento, so abre() writes it before building the window, and SetUp and TearDown
 * both put it back to zero. The guarda helpers write straight to the tables, and estoque() and
 * somaMovimentos() read straight from them, so a test can compare the two sides without going
 * through a window.
 */
#include "purchasing/fixture_nota_compra.h"

#include "app/sessao.h"
#include "common/uglobal.h"
#include "purchasing/umov_nota_fiscal_compra.h"

#include <QApplication>

namespace zx::test {

void NotaCompraTest::SetUp() {
    JanelaTest::SetUp();
    // A fatal failure or a skip in the base SetUp only returns from that function, so it has to be
    // tested here; otherwise the inserts would run without the set-up they depend on.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    // These globals outlive a test: a number left by an earlier one would make the next window
    // open on a stored entry.
    numero_documento = 0;
    data_recebimento_padrao = QDate();
    // The document models use UPDATE OR INSERT, which matches on the primary key and so accepts
    // rows already there, while the plain INSERTs expect theirs to be absent. Both products start
    // with zero stock and cost.
    const char* sql[] = {
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('01', 'NOTA FISCAL', '1')",
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES ('06', 'NOTA FISCAL/CONTA DE ENERGIA ELETRICA', '1')",
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) VALUES ('55', 'NF-E', '1')",
        "UPDATE OR INSERT INTO CAD_MODELO_DOCUMENTO_FISCAL (CADASTRO, DESCRICAO, INATIVO) "
        "VALUES ('57', 'CONHECIMENTO DE TRANSPORTE ELETRONICO - CT-E', '1')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TIPO_CONTROLE_ESTOQUE, "
        "MOVIMENTA_ESTOQUE, GERA_DUPLICATA, USA_NOTA_FISCAL_REFERENCIADA, TRIBUTO_ICMS, TRIBUTO_IPI, TRIBUTO_PIS, "
        "TRIBUTO_COFINS, GERA_FATURAMENTO_OPERACIONAL) VALUES "
        "(1, '1.102.01', 'COMPRA PARA COMERCIALIZACAO', 'Entrada', '1', 'Entrada', '2', '2', '1', '000', '49', '50', "
        "'50', '2')",
        "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, TIPO, INATIVO, TIPO_CONTROLE_ESTOQUE, "
        "MOVIMENTA_ESTOQUE) VALUES (1, '5.102.01', 'VENDA DE MERCADORIA', 'Saída', '1', 'Saída', '2')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_FORNECEDOR, CNPJ_CPF) VALUES "
        "(20, '1', '1', '1', 'DISTRIBUIDORA NORTE', '2', '11.444.777/0001-61')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
        "(21, '1', '1', '1', 'TRANSPORTES RAPIDOS', '2', '1')",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_CLIENTE) VALUES (22, '1', '1', '1', 'CLIENTE APENAS', '2')",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES "
        "(1, 31, '1', '1', 'PARAFUSO', 'UN', '2', 0, 0, 0)",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES "
        "(1, 32, '1', '1', 'ARRUELA', 'CX', '2', 0, 0, 0)",
    };
    for (const char* s : sql) {
        executa(s);
    }
    // Comes after the inserts because the company now points to nature 1.102.01, created above.
    empresa("CFOP_COMPRA_INTERNA = '1.102.01', GERA_SPED_FISCAL = '1'");
}

void NotaCompraTest::TearDown() {
    numero_documento = 0;
    data_recebimento_padrao = QDate();
    JanelaTest::TearDown();
}

void NotaCompraTest::empresa(const std::string& atribuicoes) {
    // The text is pasted into the statement as it is, so character values must bring their own
    // quotes, as in "GERA_SPED_FISCAL = '1'".
    executa("UPDATE CAD_EMPRESA SET " + atribuicoes + " WHERE CADASTRO = 1");
    carrega_dados_sessao();
}

std::unique_ptr<Tfrmmov_nota_fiscal_compra> NotaCompraTest::abre(int numero) {
    numero_documento = numero;
    auto j = std::make_unique<Tfrmmov_nota_fiscal_compra>();
    j->show();
    // Activates the window and handles the pending events, so that the caller gets it already
    // shown and ready for keys and focus.
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    return j;
}

void NotaCompraTest::guardaNota(int numero, int numero_nota, const char* serie, const char* status,
                                const std::string& colunas, const std::string& valores) {
    // `colunas` and `valores` are appended inside the parentheses, so both must start with a comma
    // and hold the same number of entries, for example ", IDENTIFICACAO_ARQUIVO_XML" with ",
    // '3524...'". Left empty, they change nothing.
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, STATUS, "
            "TIPO_NOTA_FISCAL, FORNECEDOR, NATUREZA_OPERACAO, MODELO_DOCUMENTO_FISCAL" +
            colunas + ") VALUES (1, " + std::to_string(numero) + ", " + std::to_string(numero_nota) + ", '" + serie +
            "', '" + status + "', 'Compra', 20, '1.102.01', '55'" + valores + ")");
}

void NotaCompraTest::guardaItem(int numero, int seq, int produto, double quantidade, double valor, const char* status) {
    // TOTAL is worked out here: 10 at 2.5 is stored as 25.000000.
    executa("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
            "NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) +
            ", 'ITEM', 'UN', '1.102.01', " + std::to_string(quantidade) + ", " + std::to_string(valor) + ", " +
            std::to_string(quantidade * valor) + ", '" + status + "')");
}

double NotaCompraTest::estoque(int produto) {
    const QStringList l = linhas(QStringLiteral("SELECT ESTOQUE FROM CAD_PRODUTO WHERE EMPRESA = 1 AND CADASTRO = %1").arg(produto));
    // A product that does not exist also gives 0, so a mistyped code looks like empty stock.
    return l.isEmpty() ? 0 : l.first().toDouble();
}

double NotaCompraTest::somaMovimentos(int produto) {
    // SUM over no rows is null, which COALESCE turns into 0. Lines with a status other than
    // 'Lançada' are left out.
    const QStringList l = linhas(QStringLiteral("SELECT COALESCE(SUM(QUANTIDADE), 0) FROM MOV_IT_NOTA_FISCAL_COMPRA "
                                                "WHERE EMPRESA = 1 AND PRODUTO = %1 AND STATUS = 'Lançada'")
                                     .arg(produto));
    return l.isEmpty() ? 0 : l.first().toDouble();
}

}  // namespace zx::test
