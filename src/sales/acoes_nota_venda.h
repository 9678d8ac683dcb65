#pragma once
// What the sales invoice window does with a saved invoice: the follow-up of a save by kind and
// status (due dates, XML generation or billing, printing), the batch number, "Vencimento",
// "Cancelar", "Imprimir" and "Visualizar". The routines work on the window's record and ask the
// window, through its hooks, for what only it knows (tabs, focus, lock, "Limpar").

#include <QString>

#include <functional>

class QWidget;

namespace zx {

class NotaFiscalVenda;
namespace db {
class ClientDataSet;
}

// The window's side. An empty hook is skipped.
struct JanelaNotaVenda {
    QWidget* janela = nullptr;  // parent of the windows opened
    QString modelo;             // "NFe", "NFCe" or "NFSe"; empty: modelo_documento_fiscal
    // A refused check: the focus on the control named (switching to its tab).
    std::function<void(const QString& controle)> foca;
    // Re-reads the invoice of `serie_documento` and `numero_documento` into the record.
    std::function<void()> rele;
    // bloqueia_registro_nota_fiscal_venda: throws when another workstation holds the invoice.
    std::function<void()> bloqueia;
    std::function<void()> libera;         // libera_bloqueio_registro
    std::function<void()> libera_edicao;  // libera_edicao_campos_nota
    std::function<void()> limpar;         // "Limpar"
    std::function<void()> imprimir;       // "Imprimir" (its checks, question and printouts)
    // "Cupom" (the fiscal coupon of the invoice), clicked when it is enabled.
    std::function<void()> cupom;
    // Whether the invoice has referenced documents shown in its grid.
    std::function<bool()> tem_referenciada;
};

// The legal texts of OBSERVACAO_LEGISLACAO from the header (legislation, Simples Nacional,
// tax substitution), each ending in "; ;"; the billing joins them in that order, the save in the
// reverse one.
struct TextosLegaisNota {
    QString legislacao;
    QString simples_nacional;
    QString substituicao_tributaria;
};
TextosLegaisNota textos_legais_nota(db::ClientDataSet& nota);

// The sales order the order-option dialog is asked about (its number as text).
inline QString numero_pedido_venda_opcao;

// The batch a generated invoice of the kind joins: the one waiting to be sent, else the
// highest of the kind + 1.
int obtem_numero_lote_nfe(const QString& modelo_documento_fiscal);

class AcoesNotaVenda {
public:
    AcoesNotaVenda(NotaFiscalVenda& nota, JanelaNotaVenda janela);

    // After the save's apply: nothing when it failed (the changes stay pending in the window);
    // otherwise the steps of the kind and saved status. The window clears itself afterwards.
    void apos_gravacao();

    void gera_arquivo_xml_nota_fiscal();
    // A return invoice asks, for each sales order behind the items of the invoices it returns,
    // what becomes of the order.
    void trata_devolucao_pedidos_venda();
    void fatura_nota_fiscal_venda();
    void btnvencimentoClick();
    void btncancelarClick();
    // The printouts of "Imprimir" and "Visualizar", past the window's checks and question.
    void imprime_nota_faturada();
    bool imprime_danfe();  // true when printed
    void visualiza_danfe();

private:
    bool releNota(bool mantem_numero_novo);
    bool releNotaOuLimpa(bool mantem_numero_novo, const QString& mensagem);
    QString status() const;
    QString modeloNota() const;
    void recusa(const QString& mensagem);
    void editaBloqueado();
    bool abreJanela(const QString& tela, const QString& legenda, bool espera_resposta);
    NotaFiscalVenda& nf_;
    JanelaNotaVenda j_;
};

}  // namespace zx
