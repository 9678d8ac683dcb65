/*
 * Loads a purchase order and its items into two client datasets, saves both together and records
 * the change in the audit history. The save applies the header before the items: the header's
 * handler settles the order number in numero_documento, and the items' handler copies it for a new
 * order. The same header handler calls audita, which has to compare the stored items with the
 * window's before the item changes are written. The order's total is computed apart, on the header
 * dataset passed in, and is left unposted.
 */
#include "purchasing/pedido_compra.h"

#include "app/tributos_item_nota.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/historico.h"
#include "common/salvamento.h"
#include "common/uglobal.h"
#include "forms/movimento.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"

#include <vector>

namespace zx {

namespace {

// The supplier's name, address and phone are columns of the order itself, while the tax numbers
// and the e-mail come from the current CAD_PESSOA record. The carrier is read entirely from there.
// A null CEP, city or state makes the whole CIDADE_TRANSPORTADORA null, as || does in SQL.
const char* const kCabecalhoPedidoSql = R"sql(SELECT P.EMPRESA, P.NUMERO, P.FORNECEDOR, P.NOME_FORNECEDOR, P.ENDERECO_FORNECEDOR, P.BAIRRO_FORNECEDOR,
       P.CIDADE_FORNECEDOR, P.FONE_01_FORNECEDOR, P.FAX_FORNECEDOR, P.EMISSAO, P.NOME_CONTATO,
       P.BASE_ICMS, P.VALOR_ICMS, P.BASE_IPI, P.VALOR_IPI, P.VALOR_DESCONTO, P.VALOR_DESPESA, P.VALOR_FRETE,
       P.PESO_BRUTO, P.PESO_LIQUIDO, P.VOLUME, P.CUBAGEM, P.TOTAL_PRODUTO, P.TOTAL_PEDIDO, P.FORMA_PAGAMENTO,
       P.STATUS, P.OBSERVACAO, P.PREVISAO_ENTREGA, P.TRANSPORTADORA,
       F.CNPJ_CPF CNPJ_CPF_FORNECEDOR, F.IE_RG IE_RG_FORNECEDOR, F.EMAIL EMAIL_FORNECEDOR,
       TR.NOME NOME_TRANSPORTADORA, TR.ENDERECO ENDERECO_TRANSPORTADORA, TR.BAIRRO BAIRRO_TRANSPORTADORA,
       TR.CEP || '-' || CI.NOME || '-' || CI.ESTADO CIDADE_TRANSPORTADORA,
       TR.CNPJ_CPF CNPJ_CPF_TRANSPORTADORA, TR.IE_RG IE_RG_TRANSPORTADORA, TR.TRA_CONTATO CONTATO_TRANSPORTADORA,
       TR.EMAIL EMAIL_TRANSPORTADORA, TR.FONE_01 FONE_01_TRANSPORTADORA, TR.FONE_02 FAX_TRASNPORTADORA,
       TR.FANTASIA NOME_FANTASIA_TRANSPORTADORA
  FROM MOV_PEDIDO_COMPRA P
  LEFT OUTER JOIN CAD_PESSOA F ON (F.CADASTRO = P.FORNECEDOR)
  LEFT OUTER JOIN CAD_PESSOA TR ON (TR.CADASTRO = P.TRANSPORTADORA)
  LEFT OUTER JOIN CAD_CIDADE CI ON (CI.CADASTRO = TR.CIDADE)
 WHERE P.EMPRESA = :EMPRESA
   AND P.NUMERO = :NUMERO)sql";

// The outer joins keep an item in the grid even if its product or location has no record.
const char* const kItensPedidoSql = R"sql(SELECT I.EMPRESA, I.NUMERO, I.SEQ, I.PRODUTO, I.CODIGO_BARRA, I.DESCRICAO_PRODUTO, I.UNIDADE_PRODUTO,
       I.QUANTIDADE, I.VALOR, I.TOTAL, I.ALIQUOTA_ICMS, I.BASE_ICMS, I.VALOR_ICMS, I.ALIQUOTA_IPI, I.BASE_IPI,
       I.VALOR_IPI, I.PESO_BRUTO, I.PESO_LIQUIDO, I.VOLUME, I.CUBAGEM, I.QUANTIDADE_COMPRADA, I.STATUS,
       I.ITEM_CANCELADO, I.NUMERO_ORDEM_COMPRA,
       P.CLASSIFICACAO_FISCAL, P.REFERENCIA, L.DESCRICAO LOCALIZACAO_PRODUTO
  FROM MOV_IT_PEDIDO_COMPRA I
  LEFT OUTER JOIN CAD_PRODUTO P ON (P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO)
  LEFT OUTER JOIN CAD_LOCALIZACAO_PRODUTO L ON (L.EMPRESA = P.EMPRESA AND L.CADASTRO = P.LOCALIZACAO_PRODUTO)
 WHERE I.EMPRESA = :EMPRESA
   AND I.NUMERO = :NUMERO
 ORDER BY I.SEQ)sql";

// audita reads these columns by position and relies on the order by SEQ for its merge.
const char* const kItensGravadosSql = R"sql(SELECT SEQ, PRODUTO, QUANTIDADE, VALOR FROM MOV_IT_PEDIDO_COMPRA
 WHERE EMPRESA = :EMPRESA
   AND NUMERO = :NUMERO
 ORDER BY SEQ)sql";

// Returns an empty text if the company query is closed or has no such column, so a setting that
// cannot be read counts as not set.
QString colunaEmpresaPedido(const char* coluna) {
    const db::Field* f = dm->qryempresa.active() ? dm->qryempresa.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

struct ItemComparado {
    int seq = 0;
    int produto = 0;
    double quantidade = 0;
    double valor = 0;
};

}  // namespace

PedidoCompra::PedidoCompra(db::Connection& firebird)
    : MOV_PEDIDO_COMPRA(firebird, "MOV_PEDIDO_COMPRA"),
      MOV_IT_PEDIDO_COMPRA(firebird, "MOV_IT_PEDIDO_COMPRA"),
      firebird_(firebird) {
    MOV_PEDIDO_COMPRA.setSql(kCabecalhoPedidoSql);
    cdspedido_compra.setProvider(&MOV_PEDIDO_COMPRA);
    MOV_IT_PEDIDO_COMPRA.setSql(kItensPedidoSql);
    cdsit_pedido_compra.setProvider(&MOV_IT_PEDIDO_COMPRA);
    registra_tratamento_erro(cdspedido_compra, QStringLiteral("MOV_PEDIDO_COMPRA"));
    registra_tratamento_erro(cdsit_pedido_compra, QStringLiteral("MOV_IT_PEDIDO_COMPRA"));
    // A new order takes its number from the generator only now; its items follow it.
    MOV_PEDIDO_COMPRA.beforeUpdateRecord = [this](db::Provider& p, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert && modo_inclusao == 1) {
            const int numero = static_cast<int>(gera_proximo_codigo(p.connection(), QStringLiteral("MOV_PEDIDO_COMPRA")));
            delta.setNewValue("NUMERO", numero);
            numero_documento = numero;
        } else {
            // A deleted row is identified by its old values, so its number is taken from there.
            numero_documento = (kind == db::UpdateKind::Delete ? delta.oldValue("NUMERO") : delta.newValue("NUMERO")).asInteger();
        }
        monta_historico_alteracoes(delta);
        audita(delta, kind);
    };
    // If the generator gave 88 to the header, each item inserted with the new order is stored
    // under 88. In other modes an item keeps the NUMERO it carries.
    MOV_IT_PEDIDO_COMPRA.beforeUpdateRecord = [this](db::Provider&, db::DeltaRecord& delta, db::UpdateKind kind, bool&) {
        if (kind == db::UpdateKind::Insert && modo_inclusao == 1) {
            delta.setNewValue("NUMERO", numero_documento);
        }
    };
}

// The items come second because they depend on the header: a number not found opens them under 0,
// which leaves the dataset open.
void PedidoCompra::abre(int numero) {
    cdspedido_compra.close();
    MOV_PEDIDO_COMPRA.param("EMPRESA") = empresa_atual;
    MOV_PEDIDO_COMPRA.param("NUMERO") = numero;
    cdspedido_compra.open();
    cdsit_pedido_compra.close();
    MOV_IT_PEDIDO_COMPRA.param("EMPRESA") = empresa_atual;
    MOV_IT_PEDIDO_COMPRA.param("NUMERO") = cdspedido_compra.isEmpty() ? 0 : numero;
    cdsit_pedido_compra.open();
}

int PedidoCompra::proximo_numero() {
    return static_cast<int>(consulta_proximo_codigo(firebird_, QStringLiteral("MOV_PEDIDO_COMPRA")));
}

void PedidoCompra::cancela_alteracoes() {
    forms::descarta_pendentes(cdsit_pedido_compra);
    forms::descarta_pendentes(cdspedido_compra);
}

bool PedidoCompra::pendente() const {
    for (const db::ClientDataSet* ds : {&cdspedido_compra, &cdsit_pedido_compra}) {
        if (ds->active() && ds->changeCount() > 0) {
            return true;
        }
    }
    return false;
}

// With nothing pending it reports success without starting a save. The header stands first in the
// list because its handler must run before the items'.
bool PedidoCompra::grava_pedido_compra() {
    if (!pendente()) {
        return true;
    }
    // One attempt: the generator's number is never taken twice, and a typed free number stored
    // meanwhile by another workstation is refused by the key for the user to see.
    return salva_alteracoes(firebird_, {&cdspedido_compra, &cdsit_pedido_compra}, RepeticaoGravacao{1});
}

// Runs inside the save, once for each header row being written. With the company's setting at "2"
// the differing items are logged along with the order; with another value, or none, just the order
// is.
void PedidoCompra::audita(db::DeltaRecord& delta, db::UpdateKind kind) {
    const QString tabela = QStringLiteral("MOV_PEDIDO_COMPRA");
    if (colunaEmpresaPedido("GRAVA_HIST_ITEM_PEDIDO_COMPRA") != QLatin1String("2")) {
        grava_historico_sistema(tabela, static_cast<int>(kind));
        return;
    }
    // The stored items, read before the window's item changes are applied; a new order has none.
    std::vector<ItemComparado> gravados;
    if (kind != db::UpdateKind::Insert) {
        db::Statement st(firebird_, kItensGravadosSql, firebird_.openTransaction());
        st.param("EMPRESA") = empresa_atual;
        // The old number is the key under which the stored items stand.
        st.param("NUMERO") = delta.oldValue("NUMERO");
        st.execute();
        while (st.next()) {
            gravados.push_back({st.field(0).asInteger(), st.field(1).asInteger(), st.field(2).asDouble(), st.field(3).asDouble()});
        }
    }
    std::vector<ItemComparado> naJanela;
    {
        // The clone shares the rows but has its own cursor, so the walk does not move the window's
        // grid from its current item.
        db::ClientDataSet c;
        c.cloneCursor(cdsit_pedido_compra);
        for (c.first(); !c.eof(); c.next()) {
            naJanela.push_back({c.fieldByName("SEQ").asInteger(), c.fieldByName("PRODUTO").asInteger(),
                                c.fieldByName("QUANTIDADE").asFloat(), c.fieldByName("VALOR").asFloat()});
        }
    }
    ItensAlterados itens;
    // Adds one entry to each list, empty ones for natureza and status too, so that the same index
    // means the same item in all of them.
    const auto anota = [&itens](const ItemComparado& l, const QString& operacao) {
        itens.seq << QString::number(l.seq);
        itens.produto << QString::number(l.produto);
        itens.quantidade << ui::formataNumero(l.quantidade, 2);
        itens.valor << ui::formataNumero(l.valor, 2);
        itens.natureza << QString();
        itens.status << QString();
        itens.operacao << operacao;
    };
    // Merged by SEQ, the window's items in their list order; a side ends past its last row or
    // at a SEQ below 1.
    std::size_t j = 0;
    // Window items 1, 3, 4 against stored 1, 2, 3: item 1 is compared, 2 is logged as "Exclusão",
    // 3 is compared and 4 is logged as "Inclusão".
    std::size_t g = 0;
    const auto fimJanela = [&] { return j >= naJanela.size() || naJanela[j].seq < 1; };
    const auto fimGravados = [&] { return g >= gravados.size() || gravados[g].seq < 1; };
    // Each pass moves at least one side forward, so the loop ends once both sides have ended.
    while (!fimJanela() || !fimGravados()) {
        if (!fimJanela() && !fimGravados() && naJanela[j].seq == gravados[g].seq) {
            const ItemComparado& a = naJanela[j];
            const ItemComparado& b = gravados[g];
            // Quantity and value are compared as text with three decimals, so the rounding noise
            // of doubles is not taken for a change: 0.1 + 0.2 and 0.3 give the same text.
            if (a.produto != b.produto || ui::formataNumero(a.quantidade, 3) != ui::formataNumero(b.quantidade, 3) ||
                ui::formataNumero(a.valor, 3) != ui::formataNumero(b.valor, 3)) {
                anota(a, QStringLiteral("Alteração"));
            }
            ++j;
            ++g;
        } else if ((!fimJanela() && (fimGravados() || naJanela[j].seq < gravados[g].seq))) {
            anota(naJanela[j++], QStringLiteral("Inclusão"));
        } else {
            // Reached just when the stored side still has an item: either the window's side has
            // ended or its SEQ is higher.
            anota(gravados[g++], QStringLiteral("Exclusão"));
        }
    }
    grava_historico_sistema_itens(tabela, static_cast<int>(kind), itens);
}

// Products plus IPI, expenses and freight, less the discount, rounded to two decimals: 1000 + 50 +
// 20 + 30 - 100 gives 1000.00. The ICMS is not added.
void calcula_total_pedido(db::ClientDataSet& pedido) {
    // A new order not yet posted can leave the dataset empty, so the Insert state lets it through.
    if (!pedido.active() || (pedido.isEmpty() && pedido.state() != db::ClientDataSet::State::Insert)) {
        return;
    }
    // A row already in edit or insert goes on as it is. The row stays in edit afterwards, and
    // posting it is up to the caller.
    if (pedido.state() == db::ClientDataSet::State::Browse) {
        pedido.edit();
    }
    const auto v = [&pedido](const char* c) { return pedido.fieldByName(c).asFloat(); };
    pedido.fieldByName("TOTAL_PEDIDO")
        .setValue(arredonda_valor(v("TOTAL_PRODUTO") + v("VALOR_IPI") + v("VALOR_DESPESA") + v("VALOR_FRETE") -
                                  v("VALOR_DESCONTO"),
                                  2));
}

}  // namespace zx
