#pragma once
// What the sales and point-of-sale windows ask before they take an item or a customer, and
// what they do with a coupon: customer balances, the fiscal printer's tax code of an item, the
// unit price, stock and cheque-credit checks, customer checks, quantity discounts, barcode rows,
// the write-off of a return invoice on the sale's titles, and the coupon save with its payment
// sums.

#include "app/preco_venda.h"

#include <QString>

#include <array>
#include <memory>

namespace zx {

namespace db {
class Statement;
class Transaction;
}

// The rates programmed in the fiscal printer, positions 1 to 20 (0: empty); filled by the
// fiscal-printer layer.
inline std::array<double, 21> aliquotas_impressora{};
// The credit-limit analysis of the customer's financial situation, cleared by the block checks.
inline bool analisa_limite_cheque = false;
inline bool analisa_limite_crediario = false;
// Raised while the financial-situation window judges a sale, with the sale's cheque and
// store-credit amounts.
inline bool situacao_financeira_na_venda = false;
inline double valor_venda_cheque = 0;
inline double valor_venda_crediario = 0;

// Balances of `cliente_selecionado` in `empresa_atual`: pending ordinary titles plus late
// interest; the agreement titles of the closing period ending on `dia_fechamento` (1 to 28,
// else 0); the fidelity card's available and blocked balances.
double calcula_saldo_devedor_cliente();
double calcula_saldo_convenio_cliente(int dia_fechamento);
double busca_saldo_disponivel_cartao();
double busca_saldo_bloqueado_cartao();

// The fiscal printer's code for an item: "Prestação de Serviço" items by the ISS rate,
// otherwise by the ICMS CST and rate ("F1", "N1", "I1", "nnT1700"); empty when the printer has
// no such rate.
QString monta_codigo_aliquota_ecf(const QString& tipo, const QString& cst, double aliquota);

// Whether the item may be added with the stock the product has.
bool verifica_estoque_produto_venda(const QString& descricao, const QString& controla_estoque,
                                    const QString& tipo_item, double estoque, double estoque_empenhado,
                                    double estoque_minimo, double quantidade);
// The cheque credit still open to the customer (0 at least).
double calcula_saldo_disponivel_cheque(int cliente, double limite);
// A reminder when the customer has bought nothing for the company's number of days.
void verifica_ultima_compra_cliente(int cliente);

// Customer checks: each true when the sale may go on.
bool verifica_cadastro_cliente_atualizado(int cliente);
bool verifica_atualizacao_cadastro_cliente(int cliente);
bool verifica_bloqueio_crediario_cliente(int cliente);
bool verifica_bloqueio_cheque_cliente(int cliente);
// Authorised return invoices of the customer not yet received: "Quantidade" their count,
// "Número" the number of one of them; 0 otherwise.
int consulta_devolucao_pendente_cliente(int cliente, const QString& o_que);

// The discount percentage a quantity earns (0 without a step), and whether the product has
// steps at all; in point-of-sale mode from the till's database.
double obtem_percentual_desconto_quantidade(int produto, double quantidade);
bool verifica_preco_por_quantidade(int produto);
// A barcode row for the product (supplier 0: none), committed by itself unless `transacao` is
// given (a refusal then undoes only this row, and the caller's transaction goes on).
bool insere_codigo_barra_produto(int produto, int fornecedor, const QString& codigo_barra, const QString& unidade,
                                 const QString& referencia, db::Transaction* transacao = nullptr);
// The same for many rows in a row: the statements are prepared once.
class InsercaoCodigoBarraProduto {
public:
    explicit InsercaoCodigoBarraProduto(db::Transaction* transacao = nullptr);
    ~InsercaoCodigoBarraProduto();
    InsercaoCodigoBarraProduto(const InsercaoCodigoBarraProduto&) = delete;
    InsercaoCodigoBarraProduto& operator=(const InsercaoCodigoBarraProduto&) = delete;
    bool insere(int produto, int fornecedor, const QString& codigo_barra, const QString& unidade,
                const QString& referencia);

private:
    db::Transaction* transacao_;
    std::unique_ptr<db::Statement> com_fornecedor_;
    std::unique_ptr<db::Statement> sem_fornecedor_;
};

// Takes an authorised return's value off the open titles of the sale it refers to, in one
// transaction.
void abate_devolucao_titulos_nota(const QString& serie, int numero, int cliente, double valor_devolucao,
                                  int pagador);

// Saves the till's coupon, items, payments, titles, cheques and title items in one
// transaction; the outcome is in erro_gravacao.
void grava_cupom_fiscal();
// Takes an amount off (puts it back on) the received value of a coupon's payment row.
void subtrai_valor_recebido_cupom(const QString& caixa, int ano, int numero, double valor);
// The same inside the caller's transaction, so that it stands or falls with the caller's save;
// the row's digest is made again in that transaction (one already broken stays so) and its
// entry, marked, is queued in registros_hash for the caller's stamp after its commit.
void subtrai_valor_recebido_cupom(db::Transaction& transacao, const QString& caixa, int ano, int numero,
                                  double valor);
void soma_valor_recebido_cupom(const QString& caixa, int ano, int numero, double valor);
// Puts an amount back on a coupon's payment row inside the caller's transaction (the row queued in
// registros_hash); the original value is dropped once the row is whole again.
void soma_valor_recebido_cupom(db::Transaction& transacao, const QString& caixa, int ano, int numero,
                               double valor);

}  // namespace zx
