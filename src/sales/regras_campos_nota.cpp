// The small field rules of the invoice window that lean on the record: plates by the
// customer's state, the ISS value, a typed NCM, the stock test and the manual-tax nature.

#include "sales/nota_fiscal_venda.h"

#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "sales/rotinas_venda.h"

#include <cmath>

namespace zx {
namespace {

// One column of one row, read on the invoice's connection; empty when there is none.
QString le_coluna(db::Connection& banco, const char* sql, std::initializer_list<std::pair<const char*, db::Value>> params) {
    db::Statement st(banco, sql);
    for (const auto& [nome, valor] : params) {
        st.param(nome) = valor;
    }
    st.execute();
    const QString v = st.next() ? st.field(0).asString() : QString();
    st.close();
    return v;
}

}  // namespace

bool NotaFiscalVenda::cliente_mesmo_estado() {
    const db::Field* estado = dm->qryempresa.findField("ESTADO");
    return estado && cdsnota_fiscal_venda.fieldByName("ESTADO_CLIENTE").asString() == estado->asString();
}

bool NotaFiscalVenda::cliente_exterior() {
    return cdsnota_fiscal_venda.fieldByName("ESTADO_CLIENTE").asString() == QLatin1String("EX");
}

void NotaFiscalVenda::limpa_placas() {
    for (const char* c : {"PLACA", "UF_PLACA", "PLACA_REBOQUE", "UF_PLACA_REBOQUE"}) {
        cdsnota_fiscal_venda.fieldByName(c).setValue(db::Value());
    }
}

void NotaFiscalVenda::calcula_valor_iss() {
    db::ClientDataSet& n = cdsnota_fiscal_venda;
    const double valor = n.fieldByName("BASE_ISS").asFloat() / 100.0 * n.fieldByName("ALIQUOTA_ISS").asFloat();
    // Two decimals as the text "0.00" would carry them.
    n.fieldByName("VALOR_ISS").setValue(std::isfinite(valor) ? std::round(valor * 100.0) / 100.0 : 0.0);
}

void NotaFiscalVenda::aceita_ncm_item(const QString& ncm) {
    const QString inativo = le_coluna(firebird_, "SELECT COALESCE(INATIVO, '') FROM CAD_CLASSIFICACAO_FISCAL WHERE CADASTRO = :CADASTRO",
                                      {{"CADASTRO", db::Value(ncm.trimmed())}});
    cdsit_nota_venda_produto.fieldByName("CLASSIFICACAO_FISCAL")
        .setValue(inativo == QLatin1String("1") ? db::Value(ncm.trimmed()) : db::Value());
}

bool NotaFiscalVenda::verifica_estoque_item(const QString& descricao, const QString& controla_estoque, const QString& tipo_item,
                                            double quantidade, double estoque_minimo, double estoque_empenhado, double estoque) {
    // "X" marks a registered nature; one not registered counts as moving stock.
    const QString movimenta = le_coluna(firebird_,
                                        "SELECT 'X' || MOVIMENTA_ESTOQUE FROM CAD_NATUREZA_OPERACAO "
                                        "WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                                        {{"EMPRESA", db::Value(empresa_atual)},
                                         {"CADASTRO", db::Value(cdsit_nota_venda_produto.fieldByName("NATUREZA_OPERACAO").asString().trimmed())}});
    if (movimenta.startsWith(QLatin1Char('X')) && movimenta != QLatin1String("X2")) {
        return true;
    }
    return verifica_estoque_produto_venda(descricao, controla_estoque, tipo_item, estoque, estoque_empenhado, estoque_minimo,
                                          quantidade);
}

bool NotaFiscalVenda::natureza_utiliza_imposto_manual() {
    const QString natureza = cdsnota_fiscal_venda.fieldByName("NATUREZA_OPERACAO_01").asString().trimmed();
    return le_coluna(firebird_,
                     "SELECT UTILIZA_IMPOSTO_MANUAL FROM CAD_NATUREZA_OPERACAO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO",
                     {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(natureza)}}) == QLatin1String("2");
}

}  // namespace zx
