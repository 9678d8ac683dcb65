/*
 * Prepares the data and the keyboard steps shared by the purchase order window's tests, on top of
 * the purchase invoice fixture. SetUp adds to the base's records and TearDown clears the globals
 * that lookups and imports leave behind. Orders are stored by SQL with guardaPedido and then
 * guardaItemPedido, and abrePedido opens the window on one of them through the global
 * numero_documento. The grid helpers need the window open and entraGrade called first, because
 * they send keys to whatever widget has the focus.
 */
#include "purchasing/pedido_compra_fixture.h"

#include "common/geradores.h"
#include "common/uglobal.h"
#include "platform/ui/grade_itens.h"
#include "platform/ui/modelo_grade.h"
#include "purchasing/umov_pedido_compra.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace zx::test {

void PedidoCompraTest::SetUp() {
    NotaCompraTest::SetUp();
    // A fatal failure or a skip in the base only ends the base's own SetUp, so it is checked here
    // before any SQL runs.
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    texto_retorno.clear();
    fornecedor_selecionado = 0;
    // The order counts: the city comes before the supplier that points to it, and the units before
    // the products that use them. Supplier 20 and products 31 and 32 must already exist from the
    // base, as an UPDATE that finds no row changes nothing and raises no error.
    const char* sql[] = {
        "INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9001, 'CAMPINAS', 'SP')",
        "UPDATE CAD_PESSOA SET CIDADE = 9001, CEP = '13010-000', ENDERECO = 'RUA A', BAIRRO = 'CENTRO', "
        "FONE_01 = '(19)3333-4444', FOR_OBSERVACAO = 'ENTREGAR PELA MANHA' WHERE CADASTRO = 20",
        "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
        "TRA_ENVIAR_COMUNICADO_NFE, NOME, TIPO_TRANSPORTADORA, TRA_INATIVO) VALUES "
        "(23, '1', '1', '1', 'TRANSPORTES PARADOS', '2', '2')",
        "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
        "VALUES (1, 'UN', 'UNIDADE', '1')",
        "UPDATE OR INSERT INTO CAD_UNIDADE_MEDIDA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, PERMITE_QUANTIDADE_FRACIONARIA) "
        "VALUES (1, 'KG', 'QUILO', '2')",
        "UPDATE CAD_PRODUTO SET UNIDADE = 'UN', PRECO_CUSTO = 2.5, ALIQUOTA_ICMS = 18, ALIQUOTA_IPI = 5, "
        "PESO_BRUTO = 0.25, PESO_LIQUIDO = 0.2, VOLUME = 0.00125, CUBAGEM = 0.1, CLASSIFICACAO_FISCAL = '73181500' "
        "WHERE CADASTRO = 31",
        "UPDATE CAD_PRODUTO SET UNIDADE = 'KG', PRECO_CUSTO = 10 WHERE CADASTRO = 32",
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, BAIXA_ESTOQUE_COMPOSICAO, ENTRADA_ESTOQUE_COMPOSICAO, DESCRICAO, "
        "UNIDADE, UNIDADE_PRODUTO, CONTROLA_ESTOQUE, ESTOQUE, PRECO_CUSTO, CUSTO_MEDIO) VALUES "
        "(1, 25, '1', '1', 'PORCA', 'UN', 'UN', '2', 0, 1.2345, 0)",
        "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA) VALUES (1, 31, 1, '0000000000789')",
    };
    for (const char* s : sql) {
        executa(s);
    }
}

void PedidoCompraTest::TearDown() {
    texto_retorno.clear();
    fornecedor_selecionado = 0;
    // The import dataset is a global too, so it is released before the base takes its own setup
    // down.
    cds_importacao.reset();
    NotaCompraTest::TearDown();
}

std::unique_ptr<Tfrmmov_pedido_compra> PedidoCompraTest::abrePedido(int numero) {
    // Must be set before the window is built and shown, since this global is how it learns which
    // order to open.
    numero_documento = numero;
    auto j = std::make_unique<Tfrmmov_pedido_compra>();
    j->show();
    // QApplication::focusWidget() follows the active window, and the typing helpers depend on it.
    QApplication::setActiveWindow(j.get());
    QCoreApplication::processEvents();
    return j;
}

void PedidoCompraTest::guardaPedido(int numero, const char* status) {
    executa("INSERT INTO MOV_PEDIDO_COMPRA (EMPRESA, NUMERO, FORNECEDOR, NOME_FORNECEDOR, CIDADE_FORNECEDOR, EMISSAO, "
            "STATUS, VALOR_DESCONTO, VALOR_DESPESA, VALOR_FRETE, FORMA_PAGAMENTO, TRANSPORTADORA) VALUES (1, " +
            std::to_string(numero) + ", 20, 'DISTRIBUIDORA NORTE', '13010-000 - CAMPINAS - SP', '2026-01-05', '" + status +
            "', 0, 0, 0, '30 DIAS', 21)");
    // Moves the generator past the stored number so that a new order cannot get it again. With
    // order 5 and a next number of 3, it draws 3, 4 and 5 and stops at 6; a generator already
    // beyond does not move.
    while (consulta_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_COMPRA")) <= numero) {
        gera_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_COMPRA"));
    }
}

// comprada goes into the SQL without quotes, so it must be a number or NULL. The order's header
// should be stored first with the same number.
void PedidoCompraTest::guardaItemPedido(int numero, int seq, int produto, double quantidade, double valor,
                                        const char* comprada) {
    executa("INSERT INTO MOV_IT_PEDIDO_COMPRA (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, DESCRICAO_PRODUTO, "
            "UNIDADE_PRODUTO, QUANTIDADE, VALOR, TOTAL, STATUS, ITEM_CANCELADO, QUANTIDADE_COMPRADA) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(seq) + ", " + std::to_string(produto) + ", '" +
            std::to_string(produto) + "', 'ITEM " + std::to_string(seq) + "', 'UN', " + std::to_string(quantidade) + ", " +
            std::to_string(valor) + ", " + std::to_string(quantidade * valor) + ", 'Pendente', 'Não', " + comprada + ")");
}

QStringList PedidoCompraTest::itensGravados(int numero, const QString& colunas) {
    return linhas(QStringLiteral("SELECT %1 FROM MOV_IT_PEDIDO_COMPRA WHERE EMPRESA = 1 AND NUMERO = %2 ORDER BY SEQ")
                      .arg(colunas)
                      .arg(numero));
}

int PedidoCompraTest::proximoGerador() {
    return static_cast<int>(consulta_proximo_codigo(banco(), QStringLiteral("MOV_PEDIDO_COMPRA")));
}

void PedidoCompraTest::entraGrade(Tfrmmov_pedido_compra& j) {
    QApplication::setActiveWindow(&j);
    j.tabela(0)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void PedidoCompraTest::digitaCelula(Tfrmmov_pedido_compra& j, int coluna, const QString& texto) {
    QTableView* t = j.tabela(0);
    if (t->currentIndex().column() != coluna) {
        j.grade(0).vaiParaColuna(coluna);
    }
    QCoreApplication::processEvents();
    // The focus is asked for again at each character, because the first key can open a cell editor
    // that takes the focus; the remaining keys must go to that editor and not to the table.
    for (const QChar c : texto) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

void PedidoCompraTest::digitaLinha(Tfrmmov_pedido_compra& j, const QString& codigo, const QString& quantidade) {
    db::ClientDataSet& it = j.pedido().cdsit_pedido_compra;
    const int antes = it.recordCount();
    digitaCelula(j, 0, codigo);
    digitaCelula(j, 4, quantidade);
    // Return walks through the remaining columns until the row is posted, seen as one record more.
    // The limit of 12 keeps a row that is never accepted from looping forever; the check below
    // then fails.
    for (int n = 0; n < 12 && it.recordCount() == antes; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(it.recordCount(), antes + 1);
}

int PedidoCompraTest::colunaAtual(Tfrmmov_pedido_compra& j) {
    return j.tabela(0)->currentIndex().column();
}

void PedidoCompraTest::fornecedorValido(Tfrmmov_pedido_compra& j) {
    Driver d(&j);
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("20"));
    // Leaving the supplier field is what makes the window look supplier 20 up, so the focus has to
    // move on.
    d.foca(QStringLiteral("edtnome_contato"));
}

}  // namespace zx::test
