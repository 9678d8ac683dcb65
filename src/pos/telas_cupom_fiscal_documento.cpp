#include "pos/telas_cupom_fiscal_documento.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "sales/cupom_fiscal_documento.h"
#include "sales/repasse_titulos.h"

#include <memory>
#include <optional>

namespace zx {
namespace cupom_fiscal_documento {

// The "Faturado" coupon of the document in one database (the till keeps it until the transfer).
std::optional<CupomDocumento> cupom_existente(db::Connection& banco, const DocumentoCupom& d) {
    if (!banco.connected()) {
        return std::nullopt;
    }
    db::Statement st(
        banco,
        "SELECT FIRST 1 CAIXA, ANO, NUMERO, NUMERO_CUPOM_FISCAL, NUMERO_CONTADOR_CUPOM_FISCAL "
        "FROM MOV_CUPOM_FISCAL WHERE EMPRESA = :EMPRESA AND DOCUMENTO = :DOCUMENTO "
        "AND SERIE_DOCUMENTO = :SERIE AND NUMERO_DOCUMENTO = :NUMERO AND STATUS = 'Faturado' "
        "AND COALESCE(TIPO_DOCUMENTO, 'RV') = 'RV' ORDER BY ANO DESC, NUMERO DESC");
    st.param("EMPRESA") = empresa_atual;
    st.param("DOCUMENTO") = d.tipo_documento;
    st.param("SERIE") = d.serie.toInt();
    st.param("NUMERO") = d.numero;
    st.execute();
    if (!st.next()) {
        return std::nullopt;
    }
    CupomDocumento c;
    c.faturado = c.existente = true;
    c.caixa = st.field(0).asString();
    c.ano = st.field(1).asInteger();
    c.numero = st.field(2).asInteger();
    c.numero_cupom_fiscal = st.field(3).asInteger();
    c.numero_contador_cupom_fiscal = st.field(4).asInteger();
    return c;
}

// The protocol of a sale: the document's state handed over, its items sold one by one, the
// totals with its discount and surcharge, the transfer; the coupon's key when it was paid.
CupomDocumento emite(const DocumentoCupom& d) {
    if (std::optional<CupomDocumento> c = cupom_existente(dm_frente_caixa->Firebird, d)) {
        // Still on the till: the server must hold it before the document refers to it.
        dm_frente_caixa->transfere_dados_servidor();
        return *c;
    }
    if (std::optional<CupomDocumento> c = cupom_existente(dm->Firebird, d)) {
        return *c;
    }
    tipo_documento = d.tipo_documento;
    serie_documento = d.serie;
    numero_documento = d.numero;
    cliente_selecionado = d.cliente;
    valor_total_documento = d.valor_total;
    vendedor_cupom = d.vendedor;
    observacao_documento = d.observacao;
    ecf::mostra_forma_pagamento = d.mostra_forma_pagamento;
    erro_impressora_fiscal = false;
    CupomDocumento c;
    {
        auto gerador = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
        if (cupom_interrompido) {
            return c;
        }
        for (const ItemCupomDocumento& i : d.itens) {
            gerador->adiciona_item_cupom(i.codigo, i.codigo_barra, i.descricao, i.referencia,
                                         i.unidade, i.tributo_icms, i.pis_cofins, i.tipo,
                                         i.indicador_calculo, i.mercadoria_manufaturada,
                                         i.valor_unitario, i.quantidade, i.percentual_desconto,
                                         i.aliquota_icms, i.preco_custo, i.custo_medio);
            gerador->vende_item_cupom();
        }
        gerador->totaliza_cupom(d.valor_desconto, d.valor_acrescimo);
        // Read before the transfer takes the coupon off the till, from the coupon's own row:
        // the vouchers printed after it moved the printer's numbers on.
        if (gerador->cupom_faturado()) {
            if (std::optional<CupomDocumento> vendido =
                    cupom_existente(dm_frente_caixa->Firebird, d)) {
                c = *vendido;
                c.existente = false;
                if (c.numero_contador_cupom_fiscal <= 0) {
                    c.numero_contador_cupom_fiscal = contador_cupom_fiscal_impressora + 1;
                }
            }
        }
        dm_frente_caixa->transfere_dados_servidor();
    }
    if (!c.faturado || erro_impressora_fiscal || cupom_interrompido) {
        c.faturado = false;
    }
    return c;
}

}  // namespace cupom_fiscal_documento

void registra_cupom_fiscal_documento() {
    emite_cupom_fiscal_documento = [](const DocumentoCupom& d) {
        return cupom_fiscal_documento::emite(d);
    };
}

}  // namespace zx
