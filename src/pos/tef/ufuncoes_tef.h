#pragma once
// The till's card and cheque payments through the TEF manager (Cielo or Convcard): requests
// written as exchange files into the manager's request folder, its replies read from the reply
// folder, the transaction confirmed or undone, and the local marker files through which a
// transaction interrupted half-way is settled later. Everything runs on the interface thread.

#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class QLabel;

namespace zx {

// The transaction in hand, one record shared by the payment dialog and these routines. The
// TEF discount read from a reply is the fiscal printer layer's `desconto_tef`.
struct TransacaoTef {
    // When the request was made; its "hhmmss" identifies the request and its reply.
    QDateTime hora_requisicao_tef;
    QString documento_tef;  // the sale's COO
    QString valor_tef;      // centavos, at least three digits
    QString rede_tef;
    QString campo_200_tef = QStringLiteral("0");
    // The last reply left voucher text to print.
    bool comprovante_tef_disponivel = false;
    // The operator asked to print the vouchers again as a management report.
    bool reimprimir_comprovante_tef = false;
    QString tipo_pessoa_cheque_tef;
    QString cnpj_cpf_cheque_tef;
    QString vencimento_cheque_tef;
    QString banco_cheque_tef;
    QString agencia_cheque_tef;
    QString digito_agencia_cheque_tef;
    QString conta_cheque_tef;
    QString digito_conta_cheque_tef;
    QString numero_cheque_tef;
    QString digito_cheque_tef;
    QString comprovante_cliente_cappta;
    QString comprovante_loja_cappta;
    QString numero_controle_cappta;
};
inline TransacaoTef transacao_tef;

// The names the coupon and service-order windows know these fields by.
inline QString& valor_transacao_tef = transacao_tef.valor_tef;
inline QString& rede_cartao_tef = transacao_tef.rede_tef;
inline QString& numero_cupom_transacao_tef = transacao_tef.documento_tef;
inline QDateTime& data_hora_transacao_tef = transacao_tef.hora_requisicao_tef;
inline bool& reimprime_comprovante_tef = transacao_tef.reimprimir_comprovante_tef;
inline QString& cappta_comprovante_cliente = transacao_tef.comprovante_cliente_cappta;
inline QString& cappta_comprovante_loja = transacao_tef.comprovante_loja_cappta;
inline QString& cappta_numero_controle = transacao_tef.numero_controle_cappta;

// "Cielo", "Convcard", "Cappta", or empty when the till does not use TEF.
QString obtem_operadora_tef();
inline QString identifica_provedor_tef() {
    return obtem_operadora_tef();
}

// Folders and file names of a file-exchange provider; all empty for any other name.
struct PerfilTef {
    QString provedor;
    QString pasta_requisicao;
    QString pasta_resposta;
    QString arquivo;         // the request and the reply: "INTPOS.001" or "crtsol.001"
    QString arquivo_status;  // "INTPOS.STS" or "crtsol.STS"
    QString arquivo_ativo;   // "ativo.001" (Cielo only)
    QString copia_resposta;  // where the last approved reply is kept
    bool valido() const { return !arquivo.isEmpty(); }
    QString requisicao() const;
    QString resposta() const;
    QString status() const;
};
PerfilTef perfil_tef(const QString& provedor);

// The company's TEF kind ("Nenhum", "TEF Discado", "TEF Dedicado") and voucher variants.
QString tipo_tef();
QString tipo_recibo_tef_discado();

// The till's own working folder, where the local TEF files lie; empty: the process's one.
inline QString diretorio_trabalho_tef;
QString caminho_local_tef(const QString& arquivo);
// Folder of the backup copy of an approved reply: INI [TEF] Pasta_Copia_Resposta, by default
// the program's folder.
QString pasta_copia_resposta_tef();

inline const QString kArquivoTef = QStringLiteral("TEF.TXT");
inline const QString kArquivoPendenteTef = QStringLiteral("PENDENTE.TXT");
inline const QString kTransacaoPendenteTef = QStringLiteral("TRANSACAO PENDENTE");
// The answer (CNF or NCN) handed to the manager for the reply in the reply folder: its operation
// and identification, one a line, written before it is sent and removed once the reply is let go.
inline const QString kArquivoEnvioTef = QStringLiteral("ENVIO_TEF.TXT");
inline const QString kCancelamentoPendenteTef = QStringLiteral("CANCELAMENTO PENDENTE");
inline const QString kGerenciadorInativoTef = QStringLiteral("GERENCIADOR PADRÃO NÃO ESTÁ ATIVO!");
// The main voucher, then the 710, 712 and 714 variants.
inline const QStringList kComprovantesTef = {
    QStringLiteral("COMPROVANTE_TEF.TXT"), QStringLiteral("COMPROVANTE_TEF_710.TXT"),
    QStringLiteral("COMPROVANTE_TEF_712.TXT"), QStringLiteral("COMPROVANTE_TEF_714.TXT")};

// Every pause and every reading of the clock of the exchange goes through here, so that tests
// put their own clock in its place and never sleep. `aguardado` names the file the pause waits
// for, when there is one.
class RelogioTef {
public:
    virtual ~RelogioTef() = default;
    virtual QDateTime agora();
    virtual void espera(int milissegundos, const QString& aguardado = {});
};
RelogioTef& relogio_tef();
// Puts a clock in place for the rest of the run; returns the one it replaces.
std::unique_ptr<RelogioTef> define_relogio_tef(std::unique_ptr<RelogioTef> relogio);
// How long a wait for the manager's answer lasts before it counts as no answer.
inline constexpr int kLimiteEsperaTefMs = 30000;

// Forces a written file to disk; errors are ignored.
void descarrega_arquivo(const QString& caminho);
inline void descarrega_arquivo_disco(const QString& caminho) {
    descarrega_arquivo(caminho);
}
// Copies (replacing) source onto target; says "Erro ao copiar arquivo" when it cannot.
void copia_arquivo(const QString& origem, const QString& destino);

// Tells whether the TEF manager answers (about seven seconds when it does not).
bool verifica_tef_ativo();
inline bool verifica_gerenciador_tef_ativo() {
    return verifica_tef_ativo();
}

// An amount in centavos as the requests carry it: 5 is "005".
QString formata_valor_tef(qint64 centavos);

// A cheque as the payment dialog holds it (columns of the cheque being entered).
struct ChequeTef {
    QString banco;
    QString agencia;
    QString digito_agencia;
    QString conta;
    QString digito_conta;
    QString numero;
    QString digito_cheque;
    QString cnpj_cpf;
    QString vencimento;  // dd/mm/yyyy
};
// Fills the cheque fields of the transaction the way the company's TEF kind sends them.
void define_cheque_tef(const ChequeTef& cheque);

// Write the card-sale or cheque-query request from the transaction; they do not wait for the
// answer. A cancellation still pending is sent first; false when nothing was written (no
// file-exchange provider, an undo still undelivered, or an approved transaction still awaiting
// its caller's decision).
bool envia_requisicao_cartao_tef();
inline bool solicita_transacao_cartao_tef() {
    return envia_requisicao_cartao_tef();
}
bool envia_requisicao_cheque_tef();
inline bool solicita_consulta_cheque_tef() {
    return envia_requisicao_cheque_tef();
}

// Waits for and reads the manager's reply: 1 approved, -1 declined or refused, 0 no answer.
// The operator message goes on the label handed in when there are vouchers to print.
int le_resposta_tef(QLabel* lblmensagem_tef_operador = nullptr);
inline int aguarda_resposta_tef(QLabel* lblmensagem_tef_operador = nullptr) {
    return le_resposta_tef(lblmensagem_tef_operador);
}
int le_resposta_tef_cielo(QLabel* lblmensagem_tef_operador = nullptr);
int le_resposta_tef_convcard(QLabel* lblmensagem_tef_operador = nullptr);

// Confirms the transaction whose reply is in the reply folder; true once the manager took the
// confirmation. Without an answer everything stays for a later try.
bool confirma_transacao_tef();
// Undoes the transaction whose reply is in the reply folder; true when that reply existed. An
// undo the manager did not take leaves "CANCELAMENTO PENDENTE" and the reply for a later try.
bool nao_confirma_transacao_tef();
// Send the body as a confirmation (non-confirmation); true once the manager's status came.
bool envia_confirmacao_tef(const QString& corpo);
bool envia_nao_confirmacao_tef(const QString& corpo);

// What "PENDENTE.TXT" holds: "TRANSACAO PENDENTE", "CANCELAMENTO PENDENTE" or empty.
QString pendencia_tef();
// Settles what an interrupted transaction left behind. An approved transaction is confirmed or
// undone as the caller decides (confirm only when its sale was recorded with its vouchers); a
// pending cancellation is always undone. True when nothing is left pending.
bool resolve_transacao_pendente_tef(bool confirmar);
// An approved card reply a dead run never marked (killed between the manager's answer and its
// reading) is marked "TRANSACAO PENDENTE", so that it is settled like any other. Only when no
// transaction is under way: at start and before a sale.
void adota_resposta_aprovada_tef();

// ---- The vouchers on the fiscal printer ------------------------------------------------------

// Print inside a linked voucher (false) or as a management report (true); the payment dialog
// sets it before each print.
inline bool imprime_como_relatorio_gerencial = false;
inline bool& reimprimir_comprovante_tef = transacao_tef.reimprimir_comprovante_tef;
// The coupon windows' name for "the last reply left vouchers to print".
inline bool& comprovante_tef_disponivel = transacao_tef.comprovante_tef_disponivel;
// The voucher record's names for what the printer layer reads while the vouchers print.
inline QString& data_inicio_comprovante = ecf::data_emissao_comprovante;
inline QString& hora_inicio_comprovante = ecf::hora_emissao_comprovante;
inline QString& data_fim_comprovante = ecf::data_final_emissao_comprovante;
inline QString& hora_fim_comprovante = ecf::hora_final_emissao_comprovante;
inline int& contador_comprovante_cdc = ecf::contador_comprovante_credito;

// Prints the approved transaction's vouchers in their copies: the voucher files (Cielo,
// Convcard) or the Cappta texts. `forma` "CARTAO" or "CHEQUE", `valor` in "0.00", `documento`
// the sale's COO. Writes "TEF.TXT" first. True when printed or when there was nothing to print;
// false when the printer failed, with `reimprimir_comprovante_tef` telling whether the operator
// wants them printed again as a management report. The operator's messages go on the label.
bool imprime_comprovante_tef(const QString& forma, const QString& valor, const QString& documento,
                             QLabel* lblmensagem_tef_operador = nullptr);
// Closes the voucher left open by a failed print, asking again while the printer does not
// answer and the operator wants the vouchers printed again.
void fecha_comprovante_tef();
inline void encerra_comprovante_tef() {
    fecha_comprovante_tef();
}

// The Cappta client (provider "Cappta"): card payments through the client library named in the
// workstation's settings (INI [TEF] Biblioteca_Cappta, an absolute path) instead of exchange
// files. The payment dialog sets the payment kind (4 credit card, 5 debit card) and the
// installments chosen before le_resposta_tef.
inline int forma_pagamento_cappta = 0;
inline int parcelas_cappta = 1;
// Runs the payment on the client: 1 approved (vouchers and control number in the transaction
// state), -1 declined, 0 another outcome, -2 not a card payment kind.
int efetua_transacao_cappta();
// Asks the client to reprint a past transaction; its vouchers and control number come back into
// the transaction state.
void reimprime_transacao_cappta(const QString& numero_controle);
// Cancels a past card transaction with the administrative password: "Aprovada", "Recusada",
// "Pendente" or empty (nothing done: no password, or no outcome).
QString cancela_transacao_cappta(const QString& numero_controle, const QString& senha);
// Confirms ("Sim") or undoes ("Nao") the open Cappta payment; nothing when none is open.
void finaliza_transacao_cappta(const QString& resposta);

}  // namespace zx
