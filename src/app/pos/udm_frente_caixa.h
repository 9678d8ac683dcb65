#pragma once

#include "app/pos/estado_cupom.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"

#include <QString>

#include <functional>

namespace zx {

// The cash-register data module: the till's own database FRENTE_CAIXA.FDB in the server data
// folder (caminho_banco_frente_caixa), which it sells from while the server is in maintenance.
// Alive from start-up to the end of the run; connected only on a till.
class Tdm_frente_caixa {
public:
    Tdm_frente_caixa();
    ~Tdm_frente_caixa();
    Tdm_frente_caixa(const Tdm_frente_caixa&) = delete;
    Tdm_frente_caixa& operator=(const Tdm_frente_caixa&) = delete;

    // On a till (`usa_impressora_fiscal` "Sim") connects to the till database; elsewhere the
    // connection stays closed. A failure propagates to the start-up.
    void DataModuleCreate();

    db::Connection Firebird;

    // The login rows of the till database, (re)opened by carrega_dados_sessao_frente_caixa;
    // each holds every column of its table, so switches are read by name.
    db::Provider dspempresa{Firebird, "CAD_EMPRESA"};
    db::ClientDataSet qryempresa;  // [CADASTRO]
    db::Provider dspparametro_sistema{Firebird, "PARAMETRO_SISTEMA"};
    db::ClientDataSet qryparametro_sistema;  // [CADASTRO]
    db::Provider dspusuario_sistema{Firebird, "CAD_USUARIO_SISTEMA"};
    db::ClientDataSet qryusuario_sistema;  // [EMPRESA, CADASTRO], with NOME_EMPRESA
    // The till's own configuration row.
    db::Provider CAD_FRENTE_CAIXA{Firebird, "CAD_FRENTE_CAIXA"};
    db::ClientDataSet cdsfrente_caixa;  // [EMPRESA, CADASTRO]

    // The coupon being recorded, its items and payment lines [EMPRESA, CAIXA, ANO, NUMERO].
    db::Provider MOV_CUPOM_FISCAL{Firebird, "MOV_CUPOM_FISCAL"};
    db::ClientDataSet cdscupom_fiscal;
    db::Provider MOV_IT_CUPOM_FISCAL{Firebird, "MOV_IT_CUPOM_FISCAL"};
    db::ClientDataSet cdsit_cupom_fiscal;  // + SEQ; aggregate SEQUENCIA = MAX(SEQ)
    db::Provider MOV_CUPOM_FISCAL_CONDICAO_PAGTO{Firebird, "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"};
    db::ClientDataSet cdscupom_fiscal_condicao_pagto;
    // What a coupon's payment produces: receivable titles [EMPRESA, CAIXA, DOCUMENTO, CLIENTE,
    // NUMERO, SERIE] by instalment, their settlements [the title's seven key columns] by SEQ and
    // the customer cheques [EMPRESA, NUMERO]; names and descriptions are joined, read only.
    db::Provider MOV_CONTAS_RECEBER{Firebird, "MOV_CONTAS_RECEBER"};
    db::ClientDataSet cdscontas_receber;
    db::Provider MOV_IT_CONTAS_RECEBER{Firebird, "MOV_IT_CONTAS_RECEBER"};
    db::ClientDataSet cdsit_contas_receber;
    db::Provider MOV_CHEQUE_RECEBIDO{Firebird, "MOV_CHEQUE_RECEBIDO"};
    db::ClientDataSet cdscheque_recebido;
    // Read-only lookups of the sale: the active payment conditions numbered up to 19
    // [EMPRESA], a loyalty card's customer [NUMERO_CARTAO_FIDELIDADE], a product's quantity
    // price steps [EMPRESA, PRODUTO] and the discount of the highest step a quantity reaches
    // [EMPRESA, PRODUTO, QUANTIDADE, all 0 until set].
    db::Provider dspcondicao_pagamento{Firebird, "CAD_CONDICAO_PAGAMENTO"};
    db::ClientDataSet qrycondicao_pagamento;
    db::Provider dsppessoa_cartao_fidelidade{Firebird, "CAD_IT_PESSOA_CARTAO_FIDELIDADE"};
    db::ClientDataSet qrypessoa_cartao_fidelidade;
    db::Provider dspproduto_preco_por_quantidade{Firebird, "CAD_IT_PRODUTO_PRECO_POR_QTDE"};
    db::ClientDataSet qryproduto_preco_por_quantidade;
    db::Provider dspproduto_busca_percentual_desconto_por_quantidade{
        Firebird, "CAD_IT_PRODUTO_PRECO_POR_QTDE"};
    db::ClientDataSet qryproduto_busca_percentual_desconto_por_quantidade;
    // Z reductions and their lines [EMPRESA, NUMERO].
    db::Provider MOV_CUPOM_FISCAL_REDUCAO_Z{Firebird, "MOV_CUPOM_FISCAL_REDUCAO_Z"};
    db::ClientDataSet cdscupom_fiscal_reducao_z;
    db::Provider MOV_IT_CUPOM_FISCAL_REDUCAO_Z{Firebird, "MOV_IT_CUPOM_FISCAL_REDUCAO_Z"};
    db::ClientDataSet cdsit_cupom_fiscal_reducao_z;

    // Moves the coupons "Faturado" or "Cancelado" with their own rows, the other titles,
    // settlements and cheques, and the Z reductions to the server in one server transaction and,
    // once the server committed, deletes here only the rows it carried; a coupon still being
    // sold stays whole. Safe to run again after a kill between the two commits. Nothing happens
    // while the server cannot be reached.
    void transfere_dados_servidor();

private:
    void preparaCupom();
    void preparaTitulos();
    void preparaConsultas();
    void cdscupom_fiscalNewRecord();
    void cdscupom_fiscalBeforePost();
    void cdsit_cupom_fiscalNewRecord();
    void cdsit_cupom_fiscalBeforePost();
    void cdsit_cupom_fiscalAfterPost();
    void cdscupom_fiscal_reducao_zNewRecord();
};

// What the fiscal-printer layer reads for a new sale coupon; each sets erro_impressora_fiscal
// when the printer fails. Without a printer layer a sale coupon cannot start.
inline std::function<int()> le_contador_cupom_fiscal_impressora;
inline std::function<QString()> le_numero_cupom_impressora_fiscal;
// The till's fiscal printer at start-up (after this module is created, on a till only) and at
// exit; set by the point-of-sale layer.
inline std::function<void()> inicia_impressora_frente_caixa;
inline std::function<void()> encerra_impressora_frente_caixa;

// A text enciphered with the keyed text transform under the row-hash key, as the fiscal
// identification columns and the mirror tables store it.
db::Value criptografa_texto_registro(const QString& texto);

// Set when any apply of the last coupon save, payment sum or transfer reported an error.
inline bool erro_gravacao = false;

inline Tdm_frente_caixa* dm_frente_caixa = nullptr;

}  // namespace zx
