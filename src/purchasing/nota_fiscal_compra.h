#pragma once
// The purchase invoice as its window holds it: header, items, referenced documents and
// legislation rows in client datasets over key-only providers, with the status of an imported
// goods receipt or purchase order, and the one routine that writes them all.

#include "common/arquivos_processos.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace zx {

// Handed over by the window that opens a purchase invoice: the receipt date of a new one.
inline QDate data_recebimento_padrao;
// The stored XML file of an invoice (its folder is diretorio_xml_compra).
inline QString arquivo_xml_compra;

class NotaFiscalCompra {
public:
    explicit NotaFiscalCompra(db::Connection& firebird);
    NotaFiscalCompra(const NotaFiscalCompra&) = delete;
    NotaFiscalCompra& operator=(const NotaFiscalCompra&) = delete;

    db::Provider MOV_NOTA_FISCAL_COMPRA;
    db::ClientDataSet cdsnota_fiscal_compra;
    db::Provider MOV_IT_NOTA_FISCAL_COMPRA;
    db::ClientDataSet cdsit_nota_fiscal_compra;
    db::Provider MOV_IT_NOTA_COMPRA_REFERENCIADA;
    db::ClientDataSet cdsit_nota_compra_referenciada;
    db::Provider MOV_IT_NOTA_COMPRA_LEGISLACAO;
    db::ClientDataSet cdsit_nota_compra_legislacao;
    db::Provider MOV_RECEBIMENTO_MERCADORIA;
    db::ClientDataSet cdsrecebimento_mercadoria;
    db::Provider MOV_PEDIDO_COMPRA;
    db::ClientDataSet cdspedido_compra;
    // The freight bills that reference this invoice (read only).
    db::Provider CONHECIMENTO_FRETE_VINCULADO;
    db::ClientDataSet qryconhecimento_frete_vinculado;

    // 0 a stored invoice; 1 a new one numbered from the generator at the save; 2 a new one
    // under a free number typed below the generator's next value.
    int modo_inclusao = 0;
    bool erro_gravacao = false;
    // Cheques issued against the invoice's payables, deleted in the deletion's transaction.
    db::ClientDataSet* cheque_emitido_aux = nullptr;
    // Run inside the save's transaction around the items' apply (row digests of the products).
    std::function<void()> antes_aplicar_itens;
    std::function<void()> depois_aplicar_itens;

    // The supplier's file an import kept a copy of, while the invoice is not saved: a dropped
    // invoice takes back the copy it made, and the file itself goes (when the company asks)
    // only once the invoice is stored, so that a discarded import can be done again.
    struct XmlImportado {
        QString origem, copia;
        bool copia_nova = false;
        bool apaga_origem = false;
    };
    void guarda_xml_importado(XmlImportado x) { xml_importado_ = std::move(x); }
    void confirma_xml_importado();
    void descarta_xml_importado();

    // Opens the invoice with that number and its lines (0: empty).
    void abre(int numero);
    // Reopens items, referenced documents and legislation by (EMPRESA, numero).
    void abre_detalhes(int numero);
    // The goods receipt and the purchase order an import settles (0: none). The orders whose
    // new status is not saved yet stay with it, and the cursor stands on `numero` when found.
    void abre_recebimento_mercadoria(int numero);
    void abre_pedido_compra(int numero);
    // The freight bills referencing the invoice shown; the first row's number (0: none).
    int abre_conhecimento_frete_vinculado();
    // The generator's next value for a new invoice, without taking it.
    int proximo_numero();
    // Any of the six datasets with something not yet saved.
    bool pendente() const;
    // Cancels the row being edited and every pending change of each dataset.
    void cancela_alteracoes();
    // Writes every pending change in one transaction (header, items, referenced documents,
    // legislation, receipt, order, cheques), audit rows after the main commit. Every item goes
    // with the header's status. The outcome is in erro_gravacao; a refusal keeps every change.
    void grava_nota_fiscal_compra();

private:
    void acompanha_status_itens();
    db::Connection& firebird_;
    XmlImportado xml_importado_;
};

// The products whose rows the lines' rules write (stock, cost, last purchase): those of every
// line added, changed or removed, before and after the change, in the change log's order.
std::vector<int> produtos_itens_alterados(db::ClientDataSet& itens);

}  // namespace zx
