// Quantity price steps and barcode rows of a product.
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "sales/rotinas_venda.h"

#include <cmath>
#include <memory>
#include <string>

namespace zx {
namespace {

// The point of sale reads its own database while it works from it.
bool leFrenteCaixa() {
    // The data module pointer is part of the test because callers dereference dm_frente_caixa when
    // this returns true. With no such module loaded, even an offline session reads through dm.
    return (modo_off_line || falha_conexao_servidor) && dm_frente_caixa;
}

// Closes the query whatever happens to the caller.
struct Fecha {
    db::ClientDataSet& q;
    ~Fecha() { q.close(); }
};

}  // namespace

// Returns 0 when no step matches, so a caller cannot tell a missing step from one registered with
// a zero percentage.
double obtem_percentual_desconto_quantidade(int produto, double quantidade) {
    const bool caixa = leFrenteCaixa();
    db::Provider& p = caixa ? dm_frente_caixa->dspproduto_busca_percentual_desconto_por_quantidade
                            : dm->dspproduto_busca_percentual_desconto_por_quantidade;
    db::ClientDataSet& q = caixa ? dm_frente_caixa->qryproduto_busca_percentual_desconto_por_quantidade
                                 : dm->qryproduto_busca_percentual_desconto_por_quantidade;
    // The return expression reads PERCENTUAL before this guard's destructor closes the query, so
    // the value is already out when the dataset goes away.
    Fecha fecha{q};
    // The dataset belongs to a shared data module and may still be open from an earlier use;
    // closing it first makes the open below read with the parameters set here.
    q.close();
    p.param("EMPRESA") = empresa_atual;
    p.param("PRODUTO") = produto;
    // Steps are looked up by whole units: 9.99 is searched as 9, so a fraction does not reach the
    // next step.
    p.param("QUANTIDADE") = std::trunc(quantidade);
    q.open();
    return q.isEmpty() ? 0.0 : q.fieldByName("PERCENTUAL").asFloat();
}

bool verifica_preco_por_quantidade(int produto) {
    const bool caixa = leFrenteCaixa();
    db::Provider& p = caixa ? dm_frente_caixa->dspproduto_preco_por_quantidade : dm->dspproduto_preco_por_quantidade;
    db::ClientDataSet& q = caixa ? dm_frente_caixa->qryproduto_preco_por_quantidade : dm->qryproduto_preco_por_quantidade;
    Fecha fecha{q};
    q.close();
    p.param("EMPRESA") = empresa_atual;
    p.param("PRODUTO") = produto;
    q.open();
    return !q.isEmpty();
}

// The helper object lives for this one call, so its statement is built and dropped each time. A
// loop over many barcodes should hold one InsercaoCodigoBarraProduto and call insere on it.
bool insere_codigo_barra_produto(int produto, int fornecedor, const QString& codigo_barra, const QString& unidade,
                                 const QString& referencia, db::Transaction* transacao) {
    return InsercaoCodigoBarraProduto(transacao).insere(produto, fornecedor, codigo_barra, unidade, referencia);
}

InsercaoCodigoBarraProduto::InsercaoCodigoBarraProduto(db::Transaction* transacao) : transacao_(transacao) {}

InsercaoCodigoBarraProduto::~InsercaoCodigoBarraProduto() = default;

bool InsercaoCodigoBarraProduto::insere(int produto, int fornecedor, const QString& codigo_barra,
                                        const QString& unidade, const QString& referencia) {
    const bool com_fornecedor = fornecedor > 0;
    std::unique_ptr<db::Statement>& st = com_fornecedor ? com_fornecedor_ : sem_fornecedor_;
    try {
        // The SQL differs by the FORNECEDOR column, so each form has its own slot. It is built at
        // first use and kept for later rows.
        if (!st) {
            std::string sql =
                "INSERT INTO CAD_IT_PRODUTO_CODIGO_BARRA (EMPRESA, PRODUTO, SEQ, CODIGO_BARRA, REFERENCIA, ESTOQUE, "
                "UNIDADE, UNIDADE_CONVERSAO, PRECO_CUSTO, PRECO_VENDA";
            sql += com_fornecedor ? ", FORNECEDOR) " : ") ";
            // SEQ is taken inside the insert as the product's highest number plus one: a product
            // with no rows gets 1, one whose highest is 4 gets 5.
            sql +=
                "VALUES (:EMPRESA, :PRODUTO, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM CAD_IT_PRODUTO_CODIGO_BARRA "
                "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO), :CODIGO_BARRA, :REFERENCIA, 0, :UNIDADE, 0, 0, 0";
            sql += com_fornecedor ? ", :FORNECEDOR)" : ")";
            st = std::make_unique<db::Statement>(dm->Firebird, sql, transacao_);
        }
        st->param("EMPRESA") = empresa_atual;
        st->param("PRODUTO") = produto;
        st->param("CODIGO_BARRA") = codigo_barra;
        st->param("REFERENCIA") = referencia.left(50);
        st->param("UNIDADE") = unidade.left(3);
        if (com_fornecedor) {
            st->param("FORNECEDOR") = fornecedor;
        }
        st->execute();
        return true;
    } catch (const db::Error& e) {
        // A database error is shown and turned into false. Nothing is rolled back here, so the
        // caller decides what becomes of the transaction.
        mostra_mensagem(QStringLiteral("Erro ao gravar o código de barras por fornecedor: \r\r") + e.message());
        return false;
    }
}

}  // namespace zx
