#pragma once
// The process-wide login state: who works, where the data lives, how this workstation works.
// Only the interface thread reads and writes it.

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace zx {
namespace db {
class ClientDataSet;
}

// Start-up configuration (the INI file).
inline int empresa_atual = 0;
inline QString cliente_ini;
inline QString diretorio_servidor;
inline QString diretorio_linux;
inline QString porta_servidor;
inline QString porta_ecf;
inline QString porta_lpt1;
inline QString porta_lpt2;
inline QString porta_lpt3;
inline QString diretorio_temp;
inline QString numero_caixa;
inline QString usuario_padrao;
inline QString abrir_cupom_fiscal;

// The program's folder (Temp, picture, Skins and, by default, zentorix.ini lie there).
inline QString diretorio_programa;
// The program's version text, shown in the status bar.
inline const QString versao_sistema = QStringLiteral("3.03.01");
// Name of the edition the program runs as.
inline QString edicao_sistema;

// Workstation mode.
inline QString usa_impressora_fiscal;
inline bool modo_off_line = false;
inline bool falha_conexao_servidor = false;
inline QString erro_conexao_servidor;
// The fiscal printer's state, as the fiscal-printer layer last read it.
inline QString marca_impressora_fiscal;
inline QString modelo_impressora_fiscal;
inline QString tipo_impressora_fiscal;
inline QString numero_serie_autorizado;
inline int numero_usuario_impressora = 0;
inline int numero_caixa_impressora = 0;
inline QString mf_adicional_impressora;
inline int numero_cupom_impressora = 0;
inline bool erro_impressora_fiscal = false;
inline bool cupom_interrompido = false;
// How this station prints a DAV: "Impresso em ECF" on the fiscal printer, anything else on paper.
inline QString opcao_impressao_dav;
// What a sale hands to the coupon it opens.
inline int vendedor_cupom = 0;
inline QString observacao_documento;
inline QString tipo_documento;
inline QString serie_documento;
inline int ano_atual = 0;
// The warning that the network dropped was shown; cleared while the server can be used.
inline bool queda_conexao_avisada = false;
inline bool modo_atualizacao_ativo = false;
inline bool modo_atualizacao_desta_estacao = false;

// Database login, kept as Base64 text and decoded where a connection is made.
inline QString usuario_banco_base64;
inline QString senha_banco_base64;

// Login.
inline bool login_efetuado = false;
inline int usuario_logado = 0;
inline QString login_usuario;
inline QString nome_usuario_logado;  // NOME of the user row, for the audit trail
inline QString fantasia_empresa;
// Answers of the report destination dialog. The paper is given twice, in the numbering of
// each report engine the layouts were drawn for: 1/9 (Letter/A4) and 83/4.
inline int papel_relatorio_codigo = 0;
inline int papel_relatorio_tipo = 0;
inline int destino_impressao = 0;
inline int contador_linhas_impressao = 0;
inline int quantidade_copias = 0;
// Header texts of the report printing now: title and the three columns of the filter band.
inline QString titulo_relatorio;
inline QString rotulos_filtro_relatorio;
inline QString complemento_filtro_relatorio;
inline QString valores_filtro_relatorio;

// The window in use and its rights (set by the privilege check).
inline int tela_sistema_atual = 0;
inline QString titulo_tela_atual;
inline bool permite_gravar_tela = false;
inline bool permite_excluir_tela = false;
inline bool usa_senha_prevencao_tela = false;
inline QString tipo_envio_email_tela;
inline QString campo_inicial_tela;
inline bool senha_prevencao_confirmada = false;

// Dialog results.
inline bool confirmado = false;
inline QString texto_retorno;
inline int codigo_retorno = 0;
inline QString opcao_impressao;

// Hand-over fields the menu sets before it opens a window.
inline bool mostra_botao_novo_consulta = false;
inline int numero_documento = 0;
// Screen codes of the received- and issued-cheque windows: a cheque changed elsewhere is audited
// under them.
inline int tela_cheque_recebido = 0;
inline int tela_cheque_emitido = 0;
inline QString modelo_documento_fiscal;
inline int cliente_selecionado = 0;
// The vehicle whose customers the customers-of-vehicle lookup lists.
inline int veiculo_selecionado = 0;
inline int fornecedor_selecionado = 0;
// The BNDES card's creditor under whom a card purchase's instalments were written (0: none).
inline int fornecedor_cartao_bndes = 0;
inline bool cadastra_fornecedor = false;
inline bool altera_fornecedor = false;
inline bool cadastra_transportadora = false;
inline bool altera_transportadora = false;
// The person registration's opening: save at once and close, or a new customer pre-filled.
inline bool gravacao_automatica_pessoa = false;
inline bool cadastra_cliente = false;
// What a window clears before it opens the person registration on a new, empty person: a code
// or a flag another window left behind would open that person, or a supplier, instead.
inline void limpa_selecao_pessoa() {
    cliente_selecionado = fornecedor_selecionado = 0;
    cadastra_fornecedor = altera_fornecedor = cadastra_transportadora = altera_transportadora = false;
    gravacao_automatica_pessoa = cadastra_cliente = false;
}
// The same selection as it stands, put back when the scope ends: for a window that opens the
// registration on a new person while its own caller still works on the selection.
struct SelecaoPessoaGuardada {
    int cliente = cliente_selecionado, fornecedor = fornecedor_selecionado;
    bool cf = cadastra_fornecedor, af = altera_fornecedor, ct = cadastra_transportadora,
         at = altera_transportadora, automatica = gravacao_automatica_pessoa, cc = cadastra_cliente;
    SelecaoPessoaGuardada() = default;
    SelecaoPessoaGuardada(const SelecaoPessoaGuardada&) = delete;
    SelecaoPessoaGuardada& operator=(const SelecaoPessoaGuardada&) = delete;
    ~SelecaoPessoaGuardada() {
        cliente_selecionado = cliente;
        fornecedor_selecionado = fornecedor;
        cadastra_fornecedor = cf;
        altera_fornecedor = af;
        cadastra_transportadora = ct;
        altera_transportadora = at;
        gravacao_automatica_pessoa = automatica;
        cadastra_cliente = cc;
    }
};
// The sales order whose customer service entries the S.A.C. window works on (0: none).
inline int pedido_atendimento = 0;
// The supplier or carrier of an incoming document, as the purchase import read it.
inline QString cnpj_cpf_pessoa_importacao, ie_pessoa_importacao, descricao_pessoa_importacao,
    fantasia_pessoa_importacao, endereco_pessoa_importacao, numero_endereco_pessoa_importacao,
    complemento_pessoa_importacao, bairro_pessoa_importacao, cep_pessoa_importacao, fone_pessoa_importacao;
inline int cidade_pessoa_importacao = 0;
inline int regime_tributario_pessoa_importacao = 0;
// A new customer's values handed by the caller (blank: left empty).
inline QString cnpj_cpf_cliente_importacao, ie_cliente_importacao, nome_cliente_importacao,
    endereco_cliente_importacao, numero_endereco_cliente_importacao, complemento_cliente_importacao,
    observacao_cliente_importacao, bairro_cliente_importacao, cep_cliente_importacao, cidade_cliente_importacao,
    fone_cliente_importacao, fone_02_cliente_importacao, celular_cliente_importacao;
inline int produto_selecionado = 0;
inline bool importacao_em_andamento = false;
inline int numero_recibo = 0;
inline int pessoa_historico = 0;
// The interest date and monthly rate (percent) of the person history, read by the receivables
// settlement opened from it; the balances of the sales routines leave their rate here too.
inline QDate data_pagamento;
inline double valor_juros_calculado = 0;
inline int parcela_titulo = 0;
inline int produto_historico = 0;
inline int conta_email_envio = 0;
inline QString filtro_relatorio;
// "0" goods, "1" services: what the NCM lookup lists (blank: every classification).
inline QString tipo_classificacao_consulta;

// Issue date (dd/mm/yyyy) of the document whose instalments are being typed.
inline QString data_emissao_titulos;

// The invoice importers' hand-over: the invoice window sets the inputs before it opens an
// importer, the importer the outputs ("Sim" in texto_retorno after an import).
inline int quantidade_itens_produto_nota = 0;
inline int quantidade_itens_servico_nota = 0;
// Every row the importer offered, marked (REGISTRO_SELECIONADO "2") or not; freed by its user.
inline std::shared_ptr<db::ClientDataSet> cds_importacao;
inline double valor_frete = 0;
inline double valor_despesa = 0;
// The nature of operation a window hands to the sales invoice it opens (a service order's).
inline QString cfop_documento;
// The imported documents, one entry each (no bound: any number of documents may be marked).
inline std::vector<int> numeros_documentos_importados;
inline std::vector<QString> ordens_compra_importadas;
struct CupomImportado {
    QString caixa;
    QString observacao;
    int ano = 0;
    int numero = 0;
    int numero_cupom_fiscal = 0;
    int numero_contador_cupom_fiscal = 0;
};
inline std::vector<CupomImportado> cupons_importados;
inline QString identificacao_arquivo_xml_importado;

// The receivables' hand-overs: settlement totals and results, the money a cash or cheque run
// collected, the cheque a lookup picked, an advance to record, the account a dialog chose.
inline bool baixa_gravada = false;  // raised only after a settlement's commit
inline int tela_contas_receber = 0;
inline double total_pago_dia = 0;
inline double valor_saldo = 0;
inline double total_baixa = 0;
inline double total_juros = 0;
inline double total_desconto = 0;
inline double valor_pago_titulo = 0;
inline double desconto_titulo = 0;
inline double valor_recebido_baixa = 0;
inline int opcao_valor_maior_saldo = 0;  // 0 none, 1 interest, 2 change, 3 advance
inline std::shared_ptr<db::ClientDataSet> cds_cheques_pagamento;
// The company cheques a payables cheque dialog hands back (new ones without NUMERO).
inline std::shared_ptr<db::ClientDataSet> cds_cheques_emitidos_pagamento;
inline int banco_cheque_selecionado = 0;
inline QString agencia_cheque_selecionado;
inline QString conta_cheque_selecionado;
inline int numero_cheque_selecionado = 0;
inline double valor_adiantamento = 0;
inline QString historico_adiantamento;
inline bool adiantamento_por_cheque = false;
inline int cartao_selecionado = 0;
inline QString forma_pagamento_ecf;
inline int conta_selecionada = 0;
inline QString descricao_conta_selecionada;
// The withdrawal letters print, per payment, the amount received instead of the principal.
inline bool imprime_valor_recebido_parcial = false;
inline bool cobranca_13_salario = false;
inline QString mensagem_restricoes;
inline QString usuario_prevencao_confirmada;

// The employees window's total of an item's working periods, "hh:mm:ss" (hours may pass 24);
// empty when it was left without "Gravar".
inline QString total_horas_funcionarios;

// The date of a document handed to the window that prints it, as "dd/mm/yyyy".
inline QString data_documento;
// The purchase entry whose items the product-label window lists when shown (0: none).
inline int numero_nota_compra_etiqueta = 0;

// What the credit-bureau listing windows hand to the period letters: the letters build their
// own statements from these values (never from a text another window wrote).
struct SelecaoTitulosSpc {
    QDate inicial, final;  // entry dates (send), exit or payment dates (withdrawal)
    int cliente = 0;       // 0: every customer
    bool impressos = false;  // "Listar os Títulos já Impressos"
    bool numerica = true;    // by customer code, else by customer name
};
inline SelecaoTitulosSpc selecao_titulos_spc;

// "7" becomes "007"; longer texts stay as they are.
QString completa_zeros_esquerda(const QString& texto, int tamanho);

}  // namespace zx
