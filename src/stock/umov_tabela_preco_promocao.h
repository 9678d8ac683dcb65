#pragma once
// The promotion price tables ("Tabela de Preço de Promoção dos Produtos"): a numbered table
// with its period and the promotion price of each product, pushed into the products on
// request, printed as a list and as shelf labels.

#include "forms/janela_movimento.h"

#include <memory>
#include <optional>

namespace zx::estoque {

// What identifies a product in the table's items, by the company's switches.
enum class IdentificacaoPromocao { Referencia, CodigoBarra, Grade, Produto };
IdentificacaoPromocao identificacao_promocao();

class Tfrmmov_tabela_preco_promocao : public forms::JanelaMovimento {
    Q_OBJECT

public:
    struct Produto;
    explicit Tfrmmov_tabela_preco_promocao(QWidget* pai = nullptr);
    ~Tfrmmov_tabela_preco_promocao() override;

    void btnetiquetasClick();
    void btnimprimirClick();
    void btnexcluirClick();
    // The table's prices and period into its products, all in one transaction; false when the
    // database refused one (named) and none changed.
    bool atualiza_produtos(int numero);

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    void preparaItens();
    void preencheItem(const std::optional<Produto>& p, const QString& identificacao);
    void digitaIdentificacao(const QString& texto);
    void digitaPreco(const std::string& coluna, const QString& texto);
    void antesPostarItem();
    void importa_produtos_mesma_linha(double preco);
    void consultaProduto();
    bool abreGravada(int numero);
    void imprimeLista(int numero);
    void imprimeEtiquetas(int numero);

    IdentificacaoPromocao modo_;
    bool importando_linha_ = false;
};

std::unique_ptr<QDialog> cria_mov_tabela_preco_promocao(QWidget* pai);
void registra_tabela_preco_promocao();

}  // namespace zx::estoque
