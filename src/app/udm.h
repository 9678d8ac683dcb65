#pragma once

#include <functional>

#include "app/consulta_registro.h"
#include "platform/db/clientdataset.h"
#include "platform/db/connection.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"

namespace zx {

// The main data module: the three connections of the main and audit databases, alive from
// start-up to the end of the run. Every window reads and writes through it.
class Tdm {
public:
    Tdm();
    ~Tdm();
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // Builds the connection settings and opens them (unless the till works off-line). A failure
    // is only recorded in `falha_conexao_servidor` / `erro_conexao_servidor`; the start-up
    // reports it.
    void DataModuleCreate();

    // How the audit and report connections open: at once (the program: a server that refuses
    // one is a start-up failure), on their first use (tests that may never touch them), or not
    // at all (a till working off-line).
    enum class Abertura { Imediata, SobDemanda, Nenhuma };
    // Attaches the module to the main and audit databases (the reports read the main one) and
    // readies the audit trail on the audit connection. The program's start-up and every test
    // that works as a logged-in user come through here. A connection error passes on, the
    // later connections left unconfigured.
    void conecta(const db::ConnectionParams& dados, const db::ConnectionParams& historico,
                 Abertura abertura = Abertura::Imediata);
    // Settles the saves a crash left half committed across the two databases.
    void resolvePendencias(Abertura abertura);

    db::Connection Firebird;           // DADOS.FDB, the main path
    db::Connection Historico_Sistema;  // HISTORICO_SISTEMA.FDB, the audit trail
    db::Connection Relatorios;         // DADOS.FDB again, for reports
    db::Transaction trgeral;           // the reports' long read-committed transaction

    // The rows of the logged-in company, its system parameters, the user and the software
    // house, (re)opened by carrega_dados_sessao. Each holds every column of its table, so
    // switches are read by name.
    db::Provider dspempresa{Firebird, "CAD_EMPRESA"};
    db::ClientDataSet qryempresa;  // [CADASTRO]
    db::Provider dspparametro_sistema{Firebird, "PARAMETRO_SISTEMA"};
    db::ClientDataSet qryparametro_sistema;  // [CADASTRO]
    db::Provider dspusuario_sistema{Firebird, "CAD_USUARIO_SISTEMA"};
    db::ClientDataSet qryusuario_sistema;  // [EMPRESA, CADASTRO], with the company's names
    db::Provider dspsoftware_house{Firebird, "CAD_SOFTWARE_HOUSE"};
    db::ClientDataSet qrysoftware_house;

    // A city with its state's IBGE code (abre_consulta_cidade).
    db::Provider dspcidade{Firebird, "CAD_CIDADE"};
    db::ClientDataSet qrycidade;  // [CADASTRO]

    // In-memory grids the document windows type into: instalments, and sizes of a purchase
    // item (with a second cursor for scans).
    db::ClientDataSet cdstemp_vencimento_a_prazo;
    db::ClientDataSet tbtemp_it_nota_fiscal_compra_grade;
    db::ClientDataSet tbclone_temp_it_nota_fiscal_compra_grade;

    // What the invoice tax rules read: the operation nature [EMPRESA, CADASTRO], a state's rate
    // [ESTADO], a classification's rate in a state [CADASTRO, ESTADO], the destination's rates
    // seen from an origin [ESTADO_ORIGEM, ESTADO_DESTINO]; and the product [EMPRESA, CADASTRO]
    // and customer [CADASTRO] of an invoice line.
    db::Transaction trconsulta;  // read committed, read only: the lookups below
    ConsultaRegistro dspnatureza_operacao{Firebird, trconsulta};
    db::ClientDataSet qrynatureza_operacao;
    ConsultaRegistro dspaliquota_icms{Firebird, trconsulta};
    db::ClientDataSet qryaliquota_icms;
    ConsultaRegistro dspclassificacao_fiscal_aliquota{Firebird, trconsulta};
    db::ClientDataSet qryclassificacao_fiscal_aliquota;
    ConsultaRegistro dspaliquota_icms_destino{Firebird, trconsulta};
    db::ClientDataSet qryaliquota_icms_destino;
    ConsultaRegistro dspproduto{Firebird, trconsulta};
    db::ClientDataSet qryproduto;
    ConsultaRegistro dspcliente{Firebird, trconsulta};
    db::ClientDataSet qrycliente;

    // The sales invoice shared by the invoice window and the importers [EMPRESA, SERIE,
    // NUMERO]: header, product lines (taxes computed on every post, header sums after it),
    // service lines and referenced documents.
    db::Provider MOV_NOTA_FISCAL_VENDA{Firebird, "MOV_NOTA_FISCAL_VENDA"};
    db::ClientDataSet cdsnota_fiscal_venda;
    db::Provider MOV_IT_NOTA_VENDA_PRODUTO{Firebird, "MOV_IT_NOTA_VENDA_PRODUTO"};
    db::ClientDataSet cdsit_nota_venda_produto;
    db::Provider MOV_IT_NOTA_VENDA_SERVICO{Firebird, "MOV_IT_NOTA_VENDA_SERVICO"};
    db::ClientDataSet cdsit_nota_venda_servico;
    db::Provider MOV_IT_NOTA_VENDA_REFERENCIADA{Firebird, "MOV_IT_NOTA_VENDA_REFERENCIADA"};
    db::ClientDataSet cdsit_nota_venda_referenciada;
    // Movement rows several windows fill and save: received cheques [EMPRESA, NUMERO] and
    // Z-reductions [EMPRESA, NUMERO] with their totaliser lines. Inserted rows store blank texts
    // as NULL; an inserted Z-reduction is audited.
    db::Provider MOV_CHEQUE_RECEBIDO{Firebird, "MOV_CHEQUE_RECEBIDO"};
    db::ClientDataSet cdscheque_recebido;
    db::Provider MOV_CUPOM_FISCAL_REDUCAO_Z{Firebird, "MOV_CUPOM_FISCAL_REDUCAO_Z"};
    db::ClientDataSet cdscupom_fiscal_reducao_z;
    db::Provider MOV_IT_CUPOM_FISCAL_REDUCAO_Z{Firebird, "MOV_IT_CUPOM_FISCAL_REDUCAO_Z"};
    db::ClientDataSet cdsit_cupom_fiscal_reducao_z;
    // The titles of one receivable document [EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, SERIE]
    // by instalment, with the names of customer, chart of accounts, cost centre, collection
    // instruction, seller and agreement; and the payments of one of them [+ PARCELA] by SEQ,
    // with the payment form's and the account's descriptions.
    db::Provider MOV_CONTAS_RECEBER{Firebird, "MOV_CONTAS_RECEBER"};
    db::ClientDataSet cdscontas_receber;
    db::Provider MOV_IT_CONTAS_RECEBER{Firebird, "MOV_IT_CONTAS_RECEBER"};
    db::ClientDataSet cdsit_contas_receber;
    // The received cheques that paid instalments PARCELA_INICIAL to PARCELA_FINAL of a
    // receivable document, and the issued ones of a payable document [EMPRESA, DOCUMENTO,
    // FORNECEDOR, NUMERO, SERIE, ...]: written to the cheque tables and audited under the
    // cheque windows' screens.
    db::Provider MOV_CHEQUE_RECEBIDO_AUX{Firebird, "MOV_CHEQUE_RECEBIDO_AUX"};
    db::ClientDataSet cdscheque_recebido_aux;
    db::Provider MOV_CHEQUE_EMITIDO_AUX{Firebird, "MOV_CHEQUE_EMITIDO_AUX"};
    db::ClientDataSet cdscheque_emitido_aux;
    // A fiscal receipt [EMPRESA, CAIXA, ANO, NUMERO] with its lines and its payments (with the
    // payment condition's description).
    db::Provider MOV_CUPOM_FISCAL{Firebird, "MOV_CUPOM_FISCAL"};
    db::ClientDataSet cdscupom_fiscal;
    db::Provider MOV_IT_CUPOM_FISCAL{Firebird, "MOV_IT_CUPOM_FISCAL"};
    db::ClientDataSet cdsit_cupom_fiscal;
    db::Provider MOV_CUPOM_FISCAL_CONDICAO_PAGTO{Firebird, "MOV_CUPOM_FISCAL_CONDICAO_PAGTO"};
    db::ClientDataSet cdscupom_fiscal_condicao_pagto;
    // One mirror row of a receipt, its payment or line, a Z-reduction or its line, by its full key.
    db::Provider MOV_CUPOM_FISCAL_ESPELHO{Firebird, "MOV_CUPOM_FISCAL_ESPELHO"};
    db::ClientDataSet cdscupom_fiscal_espelho;
    db::Provider MOV_CUPOM_FISCAL_PAGTO_ESPELHO{Firebird, "MOV_CUPOM_FISCAL_PAGTO_ESPELHO"};
    db::ClientDataSet cdscupom_fiscal_pagto_espelho;
    db::Provider MOV_IT_CUPOM_FISCAL_ESPELHO{Firebird, "MOV_IT_CUPOM_FISCAL_ESPELHO"};
    db::ClientDataSet cdsit_cupom_fiscal_espelho;
    db::Provider MOV_CUPOM_REDUCAO_Z_ESPELHO{Firebird, "MOV_CUPOM_REDUCAO_Z_ESPELHO"};
    db::ClientDataSet cdscupom_reducao_z_espelho;
    db::Provider MOV_IT_CUPOM_REDUCAO_Z_ESPELHO{Firebird, "MOV_IT_CUPOM_REDUCAO_Z_ESPELHO"};
    db::ClientDataSet cdsit_cupom_reducao_z_espelho;
    // The register of NF-e addressed to the company [EMPRESA, NUMERO], 30 rows a packet; a
    // refused row is shown with the register's own text and not logged.
    db::Provider MOV_REGISTRO_NF_DESTINADA{Firebird, "MOV_REGISTRO_NF_DESTINADA"};
    db::ClientDataSet cdsregistro_nf_destinada;

    // What the sales routines read: a customer's receivables through PRO_MOV_CONTAS_RECEBER
    // [EVENTO, EMPRESA, CLIENTE], a product's price in a sales price table [EMPRESA, NUMERO,
    // PRODUTO], a product's quantity price steps [EMPRESA, PRODUTO] and the discount of the
    // highest step a quantity reaches [EMPRESA, PRODUTO, QUANTIDADE].
    db::Provider dspcontas_receber_aux{Firebird, "PRO_MOV_CONTAS_RECEBER"};
    db::ClientDataSet qrycontas_receber_aux;
    db::Provider dspit_tabela_preco_venda{Firebird, "MOV_IT_TABELA_PRECO_VENDA"};
    db::ClientDataSet qryit_tabela_preco_venda;
    db::Provider dspproduto_preco_por_quantidade{Firebird, "CAD_IT_PRODUTO_PRECO_POR_QTDE"};
    db::ClientDataSet qryproduto_preco_por_quantidade;
    db::Provider dspproduto_busca_percentual_desconto_por_quantidade{Firebird, "CAD_IT_PRODUTO_PRECO_POR_QTDE"};
    db::ClientDataSet qryproduto_busca_percentual_desconto_por_quantidade;
    // The shared product search: PRO_BUSCA_PRODUTO with its eight parameters (VEMPRESA, VPRODUTO,
    // VREFERENCIA, VCODIGO_BARRA, VCODIGO_BARRA_2, VFORNECEDOR, VCODIGO_PRODUTO_FORNECEDOR,
    // VDESCRICAO_PRODUTO_FORNECEDOR), every row read at once; after a search the current row is
    // the product settled on.
    db::Provider qrybusca_produto{Firebird, "PRO_BUSCA_PRODUTO"};
    db::ClientDataSet cdsbusca_produto;

    // Opens the invoice with its three kinds of lines (0, 0: an empty one to type into).
    void abre_nota_fiscal_venda(int serie, int numero);
    // Applies header, lines and referenced documents in one transaction (see salva_alteracoes).
    bool grava_nota_fiscal_venda();

private:
    void preparaNotaVenda();
    void preparaMovimentos();
    void preparaVendas();
    bool temAgregadosItens_ = false;
    bool limbo_registrado_ = false;  // this module settles limbo its statements meet
    void criaGradesTemporarias();
    void preparaConsultasSessao();
};

inline Tdm* dm = nullptr;
// Runs after every opening of the company row: the fiscal components take their settings from
// it (set at start-up by the fiscal layer, which this one may not reach).
inline std::function<void()> ao_abrir_empresa;

// A product's quantity price steps and the discount a quantity earns, as both data modules
// hold them.
void prepara_consultas_preco_quantidade(db::Provider& passos, db::ClientDataSet& qrypassos, db::Provider& busca,
                                        db::ClientDataSet& qrybusca);

}  // namespace zx
