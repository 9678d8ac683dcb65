#pragma once
// The receipt generator: turns a finished invoice or service order into a fiscal coupon on the
// till's printer, item by item, and cancels the till's last coupon. It is created, never shown;
// creating it prepares the coupon (opening balance, seller, the coupon left open, a new head),
// and the caller then drives it operation by operation. The coupon is written to the till
// database; the transfer moves it to the server afterwards.

#include <QDialog>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace zx {

class Tfrmmov_gera_cupom_fiscal : public QDialog {
    Q_OBJECT

public:
    // Runs FormCreate: afterwards `cupom_interrompido` tells whether the coupon is ready.
    explicit Tfrmmov_gera_cupom_fiscal(QWidget* parent = nullptr);
    ~Tfrmmov_gera_cupom_fiscal() override;

    void FormCreate();
    // A valid seller in `vendedor_cupom`, asked for in the person lookup when none is set.
    bool seleciona_vendedor_cupom();
    void prepara_novo_cupom();
    // Appends the item row, unposted. `tipo` "Produto" or "Prestação de Serviço"; `pis_cofins`
    // "2" when PIS and COFINS apply.
    void adiciona_item_cupom(int produto, const QString& codigo_barra, const QString& descricao,
                             const QString& referencia, const QString& unidade,
                             const QString& tributo_icms, const QString& pis_cofins,
                             const QString& tipo, const QString& indicador_calculo,
                             const QString& mercadoria_manufaturada, double valor_unitario,
                             double quantidade, double percentual_desconto, double aliquota_icms,
                             double preco_custo, double custo_medio);
    void vende_item_cupom();
    void cancela_ultimo_item();
    void totaliza_cupom(double valor_desconto, double valor_acrescimo);
    // True when the open or the last coupon of the till was cancelled.
    bool cancela_ultimo_cupom();
    void marca_cupom_cancelado_frente_caixa();
    void marca_cupom_cancelado_servidor();

    // The coupon is recorded as paid: what a caller checks before it links the coupon to its
    // document (a coupon left on the payment screen stays "Aberto").
    bool cupom_faturado() const;

    // Items of the source document already on a resumed coupon: the caller's first items, sent
    // again in the document's order, are passed over instead of being sold twice.
    int itens_ja_vendidos = 0;

private:
    void retoma_cupom();
    // Cancels the head the data module holds, on the printer and in the till; false when the
    // printer refused.
    bool cancela_cupom_aberto();
    void abre_cupom_frente_caixa(int numero);
    void salva_cupom_frente_caixa(bool todos_itens);
    bool autoriza_cancelamento();
    bool cancela_ultimo_cupom_servidor();
    void abre_cupom_servidor(int numero);

    bool pula_item_ = false;
    int itens_pulados_ = 0;
};

// The till's account shows today's opening or a positive balance (or the check does not apply).
bool verifica_saldo_abertura_caixa();

// Every product of a document (code, description) has an origin digit in its CST, read where
// the sale's lookups read; the first that has none is refused with its message (a silent abort
// follows). A caller runs it over the whole document before its first item is printed.
void verifica_situacao_tributaria_produtos(const std::vector<std::pair<int, QString>>& produtos);

// Marks the till's coupon head (current in the till module) cancelled and saves it alone; the
// consumer takes a coupon without customer, and on-line its sales orders go back to "Pendente".
// `na_mesma_transacao` runs inside the save, before its commit. The outcome is in erro_gravacao.
void marca_cupom_cancelado_caixa(const std::function<void()>& na_mesma_transacao = {});

// The coupon's money rule: two decimals, cut when the company truncates sales, else rounded.
double valor_cupom_duas_casas(double valor);

}  // namespace zx
