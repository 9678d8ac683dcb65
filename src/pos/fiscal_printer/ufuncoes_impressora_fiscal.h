#pragma once
// The till's fiscal printer layer: one set of routines over the three brands' libraries
// (Bematech BEMAFI32 with BemaMFD, Daruma32, InterfaceEpson) and the DP-20 cheque printer.
// Every operation switches on `marca_impressora_fiscal` ("BEMATECH", "DARUMA", "EPSON"; any
// other brand does nothing and succeeds unless said otherwise) and on the model family, stores
// each call's result in `retorno_impressora_fiscal`, and hands the function's name to the
// brand's status analysis. A failure is reported in one of three ways, fixed per operation:
// the retry question "A impressora não responde!\rDeseja imprimir novamente?" (Sim sets
// `confirmado`; the caller repeats while `confirmado` is set after the call), the silent abort
// (zx::Abort) after the analysis showed its message, or `erro_impressora_fiscal` with a false
// (or 0) result.
//
// The state already held process-wide (common/uglobal.h: brand, model, type, serial, user,
// ECF number, COO, `erro_impressora_fiscal`, `cupom_interrompido`, `confirmado`,
// `texto_retorno`, `codigo_retorno`) is used from there; the rate table is sales'
// `aliquotas_impressora`.

#include "common/uglobal.h"
#include "pos/fiscal_printer/UnitBemaMFD.h"
#include "pos/fiscal_printer/chamada_ecf.h"
#include "pos/fiscal_printer/ufuncoes_bematech.h"
#include "pos/fiscal_printer/ufuncoes_bematech_dp.h"
#include "pos/fiscal_printer/ufuncoes_daruma.h"
#include "pos/fiscal_printer/ufuncoes_epson.h"
#include "sales/rotinas_venda.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <memory>
#include <utility>

namespace zx::ecf {

// ---- The loaded libraries -------------------------------------------------------------------

inline Bematech bematech;
inline Daruma daruma;
inline Epson epson;
inline Dp20 dp20;
// BemaMFD, held from carrega_impressora_fiscal to descarrega_impressora_fiscal.
inline std::unique_ptr<TDLLBemaMFD> dll_bema_mfd;

// Reads the workstation's printer settings (the INI's [Impressora_Fiscal]: Marca, Modelo, the
// libraries' paths BEMAFI32, BemaMFD, Daruma32, InterfaceEpson, BemaDP32, and the cheque
// printer's Dispositivo_<port>) into `marca_impressora_fiscal` and `modelo_impressora_fiscal`
// and loads the brand's libraries (BEMATECH: BEMAFI32 and BemaMFD). False, after one message
// naming what is missing, when a library of the brand does not load.
bool carrega_impressora_fiscal();
// Releases every library loaded by carrega_impressora_fiscal.
void descarrega_impressora_fiscal();
// The device path the settings give for a cheque printer's port name ("COM1"); the port name
// itself when none is set.
QString dispositivo_porta_impressora(const QString& porta);

// ---- Printer state --------------------------------------------------------------------------

// Result of the last library call, examined by the brand's status analysis.
inline int retorno_impressora_fiscal = 0;
// The text block being printed: closing message, vouchers, reports.
inline QString texto_impressao;
// Set by the Bematech and Daruma analyses when the printer reports an open fiscal coupon.
inline bool cupom_aberto_detectado = false;
// The analyses log and beep but show no box (the payment screen during a TEF payment).
inline bool oculta_mensagem_impressora = false;
inline bool& silencia_erro_impressora = oculta_mensagem_impressora;
// A coupon is open on the printer (abre_cupom_fiscal).
inline bool cupom_aberto = false;
// Discount in cents the TEF returned for this sale; applied by an MFD coupon's closing.
inline QString desconto_tef;
// Identity read by the reads below.
inline QString versao_firmware_impressora;
inline QString cnpj_usuario_impressora;
inline QString ie_usuario_impressora;
inline QString data_impressora;  // "dd/mm/yy" (Epson "dd/mm/yyyy")
inline QString hora_impressora;  // "hh:mm:ss"
// The printer's programmed rates, positions 1 to 20 (0 unused): the sales rate array itself.
inline std::array<double, 21>& tabela_aliquotas_impressora = aliquotas_impressora;
// How many warning beeps the analyses have sounded (a NAK sounds none).
inline int avisos_sonoros_impressora = 0;

// The non-fiscal receipt of a settlement and the vouchers, for the point-of-sale record.
inline QString data_emissao_comprovante;
inline QString hora_emissao_comprovante;
inline QString data_final_emissao_comprovante;
inline QString hora_final_emissao_comprovante;
inline int contador_operacao_nao_fiscal = 0;
inline int contador_relatorio_gerencial = 0;
inline int contador_comprovante_credito = 0;
inline bool registro_comprovante_nao_fiscal = false;
inline bool mostra_forma_pagamento = false;

// ---- Model families -------------------------------------------------------------------------

bool marca_bematech();
bool marca_daruma();
bool marca_epson();
// Bematech "MP-20 FI", "MP-25 FI", "MP-40 FI", "MP-50 FI"; every other Bematech model is MFD.
bool bematech_familia_fi();
bool bematech_mfd();

// The retry question; Sim sets `confirmado`.
void pergunta_imprimir_novamente();

// ---- Access and status analysis --------------------------------------------------------------

// True when the call whose name is given is taken as successful; the message (if any) is
// logged under that name, beeped and shown unless hidden.
bool analisa_retorno_bematech(const QString& funcao);
bool analisa_retorno_daruma(const QString& funcao);
bool analisa_retorno_epson(const QString& funcao);
// The analysis of the brand in use; true for a brand that is none of the three.
bool analisa_retorno(const QString& funcao);

// Only when the company's TIPO_TEF is "TEF Discado".
void inicia_modo_tef_impressora_fiscal();
void finaliza_modo_tef_impressora_fiscal();

// 40, 57, 56 or 48 characters.
int retorna_colunas_impressora_fiscal();

// ---- Identity, counters, clock and rates ----------------------------------------------------

bool le_numero_serie_impressora_fiscal();
bool le_grande_total_impressora_fiscal();
bool le_tipo_impressora_fiscal();
bool le_versao_firmware_impressora_fiscal();
bool le_numero_caixa_impressora_fiscal();
bool le_cnpj_ie_usuario_impressora_fiscal();
bool le_numero_usuario_impressora_fiscal();
bool le_tabela_aliquotas_impressora_fiscal();
void le_truncamento_impressora_fiscal(QString& truncamento);
void le_numero_cupom_impressora_fiscal(QString& numero_cupom);
int le_contador_cupom_fiscal_impressora();
int le_contador_operacoes_nao_fiscais();
int le_contador_comprovantes_credito();
int le_contador_relatorios_gerenciais();
bool le_data_hora_impressora_fiscal();
// The printer's date and time read now, or the computer's clock when the printer cannot tell
// (the records of vouchers and receipts take one or the other).
QDateTime momento_impressora_fiscal();
bool verifica_data_hora_impressora_fiscal();

// ---- Fiscal coupon --------------------------------------------------------------------------

void abre_cupom_fiscal();
// `tipo_item`: "Prestação de Serviço" or "Produto"; `aliquota` in percent.
void vende_item_cupom_fiscal(int produto, const QString& codigo_barras, const QString& descricao,
                             const QString& unidade, const QString& tipo_item, const QString& cst,
                             double quantidade, double valor_unitario, double desconto,
                             double aliquota);
void inicia_fechamento_cupom_fiscal(double acrescimo, double desconto);
void efetua_forma_pagamento_cupom_fiscal(const QString& forma_pagamento, int parcelas,
                                         double valor);
// The last four reals (each tax as a fraction of the coupon total) and the postcode are not
// used.
void termina_fechamento_cupom_fiscal(
    const QString& codigo_vendedor, const QString& nome_vendedor, const QString& codigo_cliente,
    const QString& nome_cliente, const QString& cnpj_cpf_cliente, const QString& endereco_cliente,
    const QString& bairro_cliente, const QString& cep_cliente, const QString& cidade_cliente,
    const QString& uf_cliente, const QString& observacao, double valor_crediario,
    double valor_convenio, int dia_fechamento_convenio, double percentual_fidelidade,
    double pontos_resgatados, double pontos_disponiveis, double pontos_bloqueados,
    double imposto_nacional, double imposto_importado, double imposto_estadual,
    double imposto_municipal, double percentual_nacional, double percentual_importado,
    double percentual_estadual, double percentual_municipal);
void cancela_ultimo_item_cupom_fiscal();
bool cancela_cupom_fiscal();
void abre_gaveta_impressora_fiscal();

// ---- Linked vouchers, management reports and paper cut --------------------------------------

// `valor`: a text holding a decimal number.
void abre_comprovante_nao_fiscal_vinculado(const QString& forma_pagamento, const QString& valor,
                                           const QString& numero_cupom);
void imprime_comprovante_nao_fiscal_vinculado(const QString& texto);
void imprime_relatorio_gerencial(const QString& texto);
void fecha_comprovante_nao_fiscal_vinculado();
void fecha_relatorio_gerencial();
void aciona_guilhotina_impressora_fiscal();

// ---- Credit-sale, agreement and loyalty vouchers --------------------------------------------

void imprime_comprovante_venda_prazo(const QString& cliente, const QString& endereco,
                                     const QString& bairro, const QString& cnpj_cpf,
                                     const QString& numero_cupom,
                                     const QString& tipo_documento_origem,
                                     int numero_documento_origem, double valor_prazo);
void imprime_comprovante_venda_convenio(const QString& convenio, const QString& cliente,
                                        const QString& endereco, const QString& bairro,
                                        const QString& cnpj_cpf, const QString& numero_cupom,
                                        double valor_convenio, int dia_fechamento);
void imprime_comprovante_resgate_pontuacao(const QString& cliente, const QString& endereco,
                                           const QString& bairro, const QString& cnpj_cpf,
                                           const QString& numero_cupom, double pontos_resgatados,
                                           double pontos_disponiveis, double pontos_bloqueados);

// ---- Non-fiscal receipt of a title settlement -----------------------------------------------

void abre_comprovante_nao_fiscal(const QString& cnpj_cpf, const QString& nome,
                                 const QString& endereco);
void emite_comprovante_nao_fiscal_baixa_titulo(const QString& indice_totalizador,
                                               int forma_pagamento, double valor_titulo,
                                               double valor_pago, double valor_juros,
                                               double valor_desconto);
void efetua_recebimento_nao_fiscal(const QString& indice_totalizador, double valor);
void inicia_fechamento_recebimento_nao_fiscal(double acrescimo, double desconto);
void fecha_recebimento_nao_fiscal(const QString& mensagem);
void efetua_pagamento_nao_fiscal_epson(const QString& forma_pagamento, double valor);

// ---- Fiscal-memory reading and programming --------------------------------------------------

// `tipo`: "Completa" for the complete reading, anything else for the simplified one.
void le_memoria_fiscal_data(const QString& data_inicial, const QString& data_final,
                            const QString& tipo);
bool le_memoria_fiscal_mes_anterior();
// `tipo`: "ICMS" or "ISS".
void programa_aliquota_impressora_fiscal(const QString& tipo, double aliquota);
// `permite_tef`: "0" or "1".
void programa_forma_pagamento_impressora_fiscal(const QString& descricao,
                                                const QString& permite_tef);
void programa_forma_pagamento_cnfv(const QString& descricao);
void programa_forma_pagamento_cnfnv(const QString& descricao);
void nomeia_totalizador_nao_fiscal(int indice, const QString& descricao);
void programa_truncamento_impressora_fiscal();
void programa_horario_verao_impressora_fiscal();
// `opcao`: "0" off, "1" on.
void programa_reducao_z_automatica(const QString& opcao);

// ---- Cheque printing ------------------------------------------------------------------------

void abre_porta_impressora_cheque();
void imprime_cheque(const QString& banco, const QString& valor, const QString& favorecido,
                    const QString& cidade, const QString& data, const QString& mensagem);
void fecha_porta_impressora_cheque();
void mensagem_retorno_bematech_dp(int codigo, QString& texto);

// ---- The names other windows know these operations by ---------------------------------------

// clang-format off
inline void abre_cupom_impressora_fiscal() { abre_cupom_fiscal(); }
inline void vende_item_impressora_fiscal(auto&&... a) { vende_item_cupom_fiscal(std::forward<decltype(a)>(a)...); }
inline void cancela_item_impressora_fiscal() { cancela_ultimo_item_cupom_fiscal(); }
inline bool cancela_cupom_impressora_fiscal() { return cancela_cupom_fiscal(); }
inline void efetua_forma_pagamento_impressora(auto&&... a) { efetua_forma_pagamento_cupom_fiscal(std::forward<decltype(a)>(a)...); }
inline void aciona_gaveta_impressora_fiscal() { abre_gaveta_impressora_fiscal(); }
inline void fecha_relatorio_gerencial_impressora() { fecha_relatorio_gerencial(); }
inline void imprime_comprovante_crediario(auto&&... a) { imprime_comprovante_venda_prazo(std::forward<decltype(a)>(a)...); }
inline void imprime_comprovante_convenio(auto&&... a) { imprime_comprovante_venda_convenio(std::forward<decltype(a)>(a)...); }
inline void imprime_comprovante_resgate_pontos(auto&&... a) { imprime_comprovante_resgate_pontuacao(std::forward<decltype(a)>(a)...); }
inline void abre_impressora_cheque() { abre_porta_impressora_cheque(); }
inline void fecha_impressora_cheque() { fecha_porta_impressora_cheque(); }
inline void programa_forma_pagamento_cnfv_impressora_fiscal(const QString& d) { programa_forma_pagamento_cnfv(d); }
inline void programa_forma_pagamento_cnfnv_impressora_fiscal(const QString& d) { programa_forma_pagamento_cnfnv(d); }
inline void programa_totalizador_nao_fiscal_impressora_fiscal(int i, const QString& d) { nomeia_totalizador_nao_fiscal(i, d); }
inline void programa_reducao_z_automatica_impressora_fiscal(const QString& o) { programa_reducao_z_automatica(o); }
// clang-format on

// ---- The till's start-up --------------------------------------------------------------------

// What a till does with its printer when the program starts (frente_caixa_impressora.cpp).
void inicia_impressora_fiscal_frente_caixa();

// What the printer held open at start (documento_aberto_ecf.cpp).
enum class DocumentoAbertoEcf {
    Nenhum,
    Vinculado,    // a linked voucher, now closed
    Gerencial,    // a management report, now closed
    CupomFiscal,  // a fiscal coupon, left open for the caller
    SemResposta,  // the printer did not answer: nothing known
};
// Closes the linked voucher or management report a dead run left open (nothing shown, nothing
// logged); an open fiscal coupon is only reported.
DocumentoAbertoEcf fecha_documento_aberto_impressora_fiscal();
// Fills the till data module's hooks (printer start-up and exit, COO and CCF reads); the
// program calls it once before prepara_sistema.
void registra_frente_caixa();

// Fills the entries through which the settlement windows print their non-fiscal receipt
// (app/pos/comprovante_nao_fiscal.h); the program calls it once at start-up.
void registra_comprovante_nao_fiscal();

}  // namespace zx::ecf
