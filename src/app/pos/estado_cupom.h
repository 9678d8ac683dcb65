#pragma once
// The till's coupon being recorded, as the receipt generator, the payment screen, the till's
// payment dialogs and the till data module share it. Only the interface thread reads and writes it.
//
// What the coupon shares with the rest of the system stays where it already lives and is not
// repeated here: the source document (`tipo_documento`, `serie_documento`, `numero_documento`,
// `cliente_selecionado`, `vendedor_cupom`, `observacao_documento`, `ano_atual`, `numero_caixa`,
// `numero_cupom_impressora`, `erro_impressora_fiscal`, `cupom_interrompido`: common/uglobal.h),
// `origem_dados` (common/origem_dados.h), `registros_hash` (common/hash_registros.h),
// `valor_desconto_item` and `documento_referencia` (app/regras_nfe.h), `vendedor_selecionado`,
// `valor_total_documento` and `tipo_movimento_cheque` (sales/repasse_titulos.h), `quantidade_item`
// (sales/unidade_conversao.h), `percentual_desconto_item` (sales/campos_item_nota.h),
// `valor_venda_crediario` (sales/rotinas_venda.h), `erro_gravacao` (app/pos/udm_frente_caixa.h),
// and the printer's `cupom_aberto`, `silencia_erro_impressora` and `mostra_forma_pagamento`
// (pos/fiscal_printer/ufuncoes_impressora_fiscal.h).

#include <QString>

#include <array>

namespace zx {

// Positions of the running totals, one per total column of the coupon head.
enum TotalCupom : int {
    kTotalBaseIcms,
    kTotalValorIcms,
    kTotalBasePis,
    kTotalValorPis,
    kTotalBaseCofins,
    kTotalValorCofins,
    kTotalBaseIss,
    kTotalValorIss,
    kTotalImpostoNacional,
    kTotalImpostoImportacao,
    kTotalImpostoEstadual,
    kTotalImpostoMunicipal,
    kTotalProduto,
    kTotalServico,
    kQuantidadeTotaisCupom
};

// The head columns the running totals mirror, in the order of TotalCupom.
inline constexpr std::array<const char*, kQuantidadeTotaisCupom> kColunasTotaisCupom{
    "BASE_ICMS",
    "VALOR_ICMS",
    "BASE_PIS",
    "VALOR_PIS",
    "BASE_COFINS",
    "VALOR_COFINS",
    "BASE_ISS",
    "VALOR_ISS",
    "VALOR_IMPOSTO_NACIONAL",
    "VALOR_IMPOSTO_IMPORTACAO",
    "VALOR_IMPOSTO_ESTADUAL",
    "VALOR_IMPOSTO_MUNICIPAL",
    "TOTAL_PRODUTO",
    "TOTAL_SERVICO"};

struct EstadoCupom {
    // NUMERO of the coupon row being recorded, set when the till data module creates the row.
    int numero_cupom_frente_caixa = 0;
    // The printer's fiscal-coupon counter (CCF) as read when the row was created.
    int contador_cupom_fiscal_impressora = 0;
    // Running totals of the open coupon (TotalCupom positions): zeroed for a new coupon,
    // loaded when an open one is resumed, kept by the till's item handlers.
    std::array<double, kQuantidadeTotaisCupom> totais_acumulados_cupom{};
    // TIPO_DOCUMENTO of the next coupon row: "RV" sale, "RG" management report, "CC" credit
    // voucher, "CN" non-fiscal receipt.
    QString tipo_documento_cupom;
    // The next coupon row is no fiscal sale: its creation reads no printer counters.
    bool ignora_contadores_cupom = false;
    // The next added item takes its quantity and discount from the item discount dialog.
    bool solicita_desconto_item = false;
    // The manually issued document typed on the payment screen (blank series, 0: none).
    QString serie_documento_nao_fiscal;
    int numero_documento_nao_fiscal = 0;
    // The TEF voucher is being printed for this coupon.
    bool estado_comprovante_tef = false;
};

inline EstadoCupom estado_cupom;

// The names the windows use, bound to the record.
inline int& numero_cupom_frente_caixa = estado_cupom.numero_cupom_frente_caixa;
inline int& contador_cupom_fiscal_impressora = estado_cupom.contador_cupom_fiscal_impressora;
inline std::array<double, kQuantidadeTotaisCupom>& totais_acumulados_cupom =
    estado_cupom.totais_acumulados_cupom;
inline QString& tipo_documento_cupom = estado_cupom.tipo_documento_cupom;
inline bool& ignora_contadores_cupom = estado_cupom.ignora_contadores_cupom;
inline bool& solicita_desconto_item = estado_cupom.solicita_desconto_item;
inline QString& serie_documento_nao_fiscal = estado_cupom.serie_documento_nao_fiscal;
inline int& numero_documento_nao_fiscal = estado_cupom.numero_documento_nao_fiscal;
inline bool& estado_comprovante_tef = estado_cupom.estado_comprovante_tef;

}  // namespace zx
