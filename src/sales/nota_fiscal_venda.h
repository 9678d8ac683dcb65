#pragma once
// The sales invoice as its window holds it: header, product lines, service lines and
// referenced documents in client datasets over key-only providers, the line post with its
// checks and taxes, the header sums, and the one routine that writes it all.

#include "app/consulta_registro.h"
#include "common/hash_registros.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/transaction.h"

#include <QString>

#include <functional>
#include <vector>

namespace zx {

// What each document kind the menu passes ("NFe", "NFCe", "NFSe") means for the record.
struct TipoDocumentoNota {
    QString legenda;
    QString tela;
    QString coluna_serie;  // company column holding the kind's series
    QString tipo_nota;
    QString modelo;
    QString status_pendente;
};
// `utiliza_nfe`: the company's UTILIZA_NFE is "2"; without it an "NFe" is a paper invoice.
TipoDocumentoNota tipo_documento_nota(const QString& modelo_documento_fiscal, bool utiliza_nfe);
// The kind's status word: prefix "NFE", "NFCE" or "NFSE" and the state ("Gerada" ...); the
// paper invoice has the bare word.
QString status_nota(const QString& modelo_documento_fiscal, bool utiliza_nfe, const QString& estado);
bool status_permite_exclusao(const QString& status);  // a "Pendente" word
bool status_permite_alteracao(const QString& status);
// The XML file of an NF-e or NFC-e under the server folder, by its key's year and month.
QString caminho_xml_nota(const QString& diretorio, int empresa, const QString& identificacao, bool mensal);

// The customer's final-consumer flag and IE kind when the registration leaves them empty:
// a CPF (14 characters as stored) is a final consumer and no taxpayer.
QString obtem_consumidor_final_cliente(const QString& consumidor_final, const QString& cnpj_cpf);
QString obtem_tipo_ie_cliente(const QString& tipo_ie, const QString& ie_rg, const QString& cnpj_cpf);

// Rows whose digests a save of an invoice rewrites (`registros_hash`, appended): a product
// line's product, and the sales order and order line it came from, whose rows the triggers
// change; and a stored invoice with those of its stored product lines.
void lista_hash_linha_produto(int produto, int pedido, int seq);
void lista_hash_nota_gravada(int serie, int numero);
// The entry of a stored invoice's header among the rows whose digests a write rewrites.
RegistroHash registro_hash_nota_venda(int serie, int numero);

// The cheques recorded against the settlements of the invoice row `nota` (its receivables; its
// payables for an entry invoice), opened in the data module's shared cheque dataset.
db::ClientDataSet& abre_cheques_nota(db::ClientDataSet& nota, bool entrada);
// Deletes the open cheques (abre_cheques_nota) the invoice still owns: a cheque no longer
// "Pendente" is the bank's or another holder's now and stays.
void exclui_cheques_pendentes(db::ClientDataSet& cheques);

// The cheque-situation gate of an invoice's cancellation or deletion: its screen and caption.
struct TelaChequesNota {
    QString tela;
    QString titulo;
};
// Hands the invoice row `nota` over to the gate (customer side, or supplier side for an entry
// invoice), the movement word included, and answers the gate to open.
TelaChequesNota entrega_chave_cheques_nota(db::ClientDataSet& nota);
// Why the invoice row `nota` may not be cancelled, voided or deleted (`acao`: "Cancelar",
// "Inutilizar", "Excluir") because a title of its own now belongs to a renegotiation or a
// receivables closing, whose undo gives it back; empty when none does.
QString recusa_titulos_vinculados_nota(db::Connection& banco, db::ClientDataSet& nota, const QString& acao);

class NotaFiscalVenda {
public:
    explicit NotaFiscalVenda(db::Connection& firebird);
    NotaFiscalVenda(const NotaFiscalVenda&) = delete;
    NotaFiscalVenda& operator=(const NotaFiscalVenda&) = delete;

    db::Provider MOV_NOTA_FISCAL_VENDA;
    db::ClientDataSet cdsnota_fiscal_venda;
    db::Provider MOV_IT_NOTA_VENDA_PRODUTO;
    db::ClientDataSet cdsit_nota_venda_produto;
    db::Provider MOV_IT_NOTA_VENDA_SERVICO;
    db::ClientDataSet cdsit_nota_venda_servico;
    db::Provider MOV_IT_NOTA_VENDA_REFERENCIADA;
    db::ClientDataSet cdsit_nota_venda_referenciada;
    db::Transaction trconsulta;  // read committed, read only: the lookups below
    ConsultaRegistro dspproduto;
    db::ClientDataSet qryproduto;
    ConsultaRegistro dspnatureza_operacao;
    db::ClientDataSet qrynatureza_operacao;
    ConsultaRegistro dspcliente;
    db::ClientDataSet qrycliente;

    // 0 a stored invoice; 1 a new one numbered when saved; 2 a new one under a typed free number.
    int estado_registro_nota = 0;
    bool gravar_focado = false;              // "Gravar" has the focus: header weights stay as typed
    bool atualizando_natureza_itens = false;  // the header is left in edit while lines are renatured
    bool erro_gravacao = false;
    // Takes the invoice's row lock again after a line post; throws when another holds it.
    std::function<void()> bloqueia_registro_nota_fiscal_venda;
    // Clears the window to a new invoice ("Limpar"), when the record is in one.
    std::function<void()> limpa_nota;
    // Cheque rows a deletion or cancellation touched, saved with the invoice when given.
    db::ClientDataSet* cheque_recebido_aux = nullptr;
    db::ClientDataSet* cheque_emitido_aux = nullptr;
    // Datasets applied first in the save's transaction (rows the invoice names), in order.
    std::vector<db::ClientDataSet*> gravar_antes;
    // Runs inside the save's transaction just before it commits; a throw undoes the save.
    std::function<void()> antes_confirmar_gravacao;

    // Opens the invoice and its lines (series and number 0: an empty one).
    void abre(int serie, int numero);
    // MAX + 1 of the series, read in the save's transaction when one is open.
    int obtem_proximo_numero_nota_fiscal_venda();
    // Writes every pending change in one transaction; the outcome is in erro_gravacao.
    void grava_nota_fiscal_venda();
    // The save of a deletion or cancellation: the invoice's own cheques of its settlements
    // (exclui_cheques_pendentes) are deleted in the same transaction. `antes` runs once they are open,
    // while the header still reads (a deletion deletes the row there). A refused save leaves
    // the cheques as they were.
    void grava_excluindo_cheques(bool entrada, const std::function<void()>& antes = {});

    // Field rules of the invoice window.
    // The customer of the header is of the company's state, or abroad ("EX"): only then do the
    // carrier's plates apply.
    bool cliente_mesmo_estado();
    bool cliente_exterior();
    bool placas_aplicaveis() { return cliente_mesmo_estado() || cliente_exterior(); }
    void limpa_placas();
    // VALOR_ISS = BASE_ISS / 100 x ALIQUOTA_ISS to the cent (0 when it cannot be worked out).
    void calcula_valor_iss();
    // An NCM typed into a product line: kept when registered and active, else emptied silently.
    void aceita_ncm_item(const QString& ncm);
    // Whether the line's product may be entered: a nature that moves no stock skips the test.
    bool verifica_estoque_item(const QString& descricao, const QString& controla_estoque, const QString& tipo_item,
                               double quantidade, double estoque_minimo, double estoque_empenhado, double estoque);
    // The header's first nature takes its line taxes by hand.
    bool natureza_utiliza_imposto_manual();

    // The customer typed or chosen (code as text): checked, then copied with its addresses,
    // observations and discount into the header; false when refused (a person that is no
    // customer, supplier or agreement empties the customer part). May abort after telling why.
    bool carrega_cliente(const QString& codigo);
    // Empties the header's customer part (NFS-e: its service nature too).
    void esvazia_cliente();
    // The company's substitute-taxpayer registration in the customer's state (empty: none).
    void carrega_inscricao_estadual_st();

private:
    void antesGravarLinha(db::ClientDataSet& it);
    void somaNota(int casasQuantidade, bool pesos);
    void mostraLinhaAberta();
    void auditaItens(db::DeltaRecord& delta, db::UpdateKind kind);
    void listaHashNota();
    void listaHashItens(db::ClientDataSet& itens, const char* tabela);
    db::Connection& firebird_;
    bool temSomas_ = false;
    bool somaAberta_ = false;  // the header shows a line not yet posted
};

}  // namespace zx
